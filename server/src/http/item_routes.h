#pragma once
#include <cstdint>
#include <string>

#include "http/json_io.h"
#include "http/routes.h"

namespace quarvo::http {

// The path parameter of a "{id}" route ({id} is digits only, at most 18, so it fits).
inline std::int64_t id_of(const httplib::Request& req) { return std::stoll(req.matches[1].str()); }

// An action that takes no data accepts an empty body as well as "{}".
inline nlohmann::json body_or_empty(const httplib::Request& req) {
  return req.body.empty() ? nlohmann::json::object() : body_object(req);
}

// The list/create/detail/update/delete surface that tasks and specialty tests
// share: `base` lists, `base`/create creates, `base`/{id} reads, replaces and
// deletes. `read_input` turns the request body into the service's typed input.
// "/create" is registered before the id paths so that the literal wins.
template <class Service, class ReadInput>
void add_item_routes(Routes& routes, Service& service, const std::string& base, ReadInput read_input) {
  const std::string item = base + "/{id}";

  routes.club(Method::get, base, [&service](const ClubActor& actor, const httplib::Request&,
                                            httplib::Response& res) {
    send_json(res, 200, service.list(actor));
  });

  routes.club(Method::post, base + "/create", [&service, read_input](const ClubActor& actor,
                                                                   const httplib::Request& req,
                                                                   httplib::Response& res) {
    service.create(actor, read_input(body_object(req)));
    send_json(res, 201, {{"ok", true}});
  });

  routes.club(Method::get, item, [&service](const ClubActor& actor, const httplib::Request& req,
                                            httplib::Response& res) {
    send_json(res, 200, service.detail(actor, id_of(req)));
  });

  routes.club(Method::put, item, [&service, read_input](const ClubActor& actor, const httplib::Request& req,
                                                        httplib::Response& res) {
    service.update(actor, id_of(req), read_input(body_object(req)));
    send_json(res, 200, {{"ok", true}});
  });

  routes.club(Method::del, item, [&service](const ClubActor& actor, const httplib::Request& req,
                                            httplib::Response& res) {
    service.remove(actor, id_of(req));
    send_json(res, 200, {{"ok", true}});
  });
}

}  // namespace quarvo::http
