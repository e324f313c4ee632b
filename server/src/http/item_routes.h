#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "core/api_error.h"
#include "http/json_io.h"
#include "http/routes.h"
#include "util/text.h"

namespace quarvo::http {

// The path parameter of a "{id}" route ({id} is digits only, at most 18, so it fits).
inline std::int64_t id_of(const httplib::Request& req) { return std::stoll(req.matches[1].str()); }

// An action that takes no data accepts an empty body as well as "{}".
inline nlohmann::json body_or_empty(const httplib::Request& req) {
  return req.body.empty() ? nlohmann::json::object() : body_object(req);
}

// A text field of an editor's body, at most `max_chars`, trimmed; absent or null
// gives empty text.
inline std::string trimmed_text(const nlohmann::json& body, const char* key, std::size_t max_chars) {
  return text::trim(text_or_empty(body, key, max_chars));
}
// The same for a one-line text (names, titles): control characters are a 422.
inline std::string trimmed_line(const nlohmann::json& body, const char* key, std::size_t max_chars) {
  return text::trim(line_or_empty(body, key, max_chars));
}

// The highest grade an editor sets; absent or null gives nothing, a value that is
// not a number is a 422 (whether it is above zero is the service's rule).
inline std::optional<double> opt_nota_maxima(const nlohmann::json& body) {
  const auto it = body.find("nota_maxima");
  if (it == body.end() || it->is_null()) return std::nullopt;
  if (!it->is_number()) fail_invalid("A nota máxima deve ser um número maior que zero.");
  return it->get<double>();
}

// The list/create/detail/update/delete surface that tasks and specialty tests
// share: `base` lists, `base`/create creates, `base`/{id} reads, replaces and
// deletes. `read_input` turns the request body into the service's typed input.
// "/create" is registered before the id paths so that the literal wins.
template <class Service, class ReadInput>
void add_item_routes(Routes& routes, Service& service, const std::string& base, ReadInput read_input) {
  const std::string item = base + "/{id}";

  routes.club(Method::get, base, [&service](const ClubActor& actor, const httplib::Request& req,
                                            httplib::Response& res) {
    send_json_text(res, 200, service.list(actor, page_of(req)));
  }, Load::heavy_unless_paged);

  routes.club(Method::post, base + "/create", [&service, read_input](const ClubActor& actor,
                                                                   const httplib::Request& req,
                                                                   httplib::Response& res) {
    service.create(actor, read_input(body_object(req)));
    send_json(res, 201, {{"ok", true}});
  });

  routes.club(Method::get, item, [&service](const ClubActor& actor, const httplib::Request& req,
                                            httplib::Response& res) {
    send_json_text(res, 200, service.detail(actor, id_of(req)));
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
