#pragma once
#include <cstdint>
#include <string>

#include "http/json_io.h"
#include "http/services.h"

namespace quarvo::http::training {

inline std::int64_t id_of(const httplib::Request& req) { return std::stoll(req.matches[1].str()); }

// An action that takes no data accepts an empty body as well as "{}".
inline nlohmann::json body_or_empty(const httplib::Request& req) {
  return req.body.empty() ? nlohmann::json::object() : body_object(req);
}

// Ids are digits only (at most 18, so they fit), which keeps "/create" literal.
inline std::string id_path(const std::string& base) { return base + R"(/(\d{1,18}))"; }

// Tasks and specialty tests expose the same list/create/detail/update/delete
// surface; only the path and the service behind it differ. "/create" is
// registered before the id paths so that the literal wins.
template <class Service>
void add_item_routes(httplib::Server& server, Services& services, Service Services::*service,
                     const std::string& base) {
  const std::string item = id_path(base);

  server.Get(base, guarded([&services, service](const httplib::Request& req, httplib::Response& res) {
    const auto actor = services.auth.authenticate(bearer_token(req));
    send_json(res, 200, (services.*service).list(actor));
  }));

  server.Post(base + "/create", guarded([&services, service](const httplib::Request& req, httplib::Response& res) {
    const auto actor = services.auth.authenticate(bearer_token(req));
    (services.*service).create(actor, body_object(req));
    send_json(res, 201, {{"ok", true}});
  }));

  server.Get(item, guarded([&services, service](const httplib::Request& req, httplib::Response& res) {
    const auto actor = services.auth.authenticate(bearer_token(req));
    send_json(res, 200, (services.*service).detail(actor, id_of(req)));
  }));

  server.Put(item, guarded([&services, service](const httplib::Request& req, httplib::Response& res) {
    const auto actor = services.auth.authenticate(bearer_token(req));
    (services.*service).update(actor, id_of(req), body_object(req));
    send_json(res, 200, {{"ok", true}});
  }));

  server.Delete(item, guarded([&services, service](const httplib::Request& req, httplib::Response& res) {
    const auto actor = services.auth.authenticate(bearer_token(req));
    (services.*service).remove(actor, id_of(req));
    send_json(res, 200, {{"ok", true}});
  }));
}

}  // namespace quarvo::http::training
