/*
 * Turns the bridge's JSON request description into an `http::RequestRecord`, and a response head
 * into the JSON the page reads. Each malformed field is refused with an "invalid request: "
 * failure that names the field.
 */
#include "invoke_wire.h"

namespace quarvo::wire {
namespace {

Outcome<http::RequestRecord> invalid(const std::string& what) {
  return Outcome<http::RequestRecord>::failure("invalid request: " + what);
}

}  // namespace

Outcome<http::RequestRecord> request_from_json(const nlohmann::json& j) {
  if (!j.is_object()) return invalid("not an object");
  http::RequestRecord r;
  // The method is optional: an absent or null method leaves the record's default.
  if (auto it = j.find("method"); it != j.end() && !it->is_null()) {
    if (!it->is_string()) return invalid("method");
    r.method = it->get<std::string>();
  }
  auto url = j.find("url");
  if (url == j.end() || !url->is_string()) return invalid("url");
  r.url = url->get<std::string>();
  if (auto it = j.find("headers"); it != j.end() && !it->is_null()) {
    if (!it->is_array()) return invalid("headers");
    for (const auto& pair : *it) {
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
        return invalid("headers");
      r.headers.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
    }
  }
  // Both numeric fields share one test. An absent or null field keeps the default; 1.5 or -1 is
  // refused with the field's own name.
  for (auto [key, field] : {std::pair{"connectTimeout", &r.connect_timeout_ms},
                            std::pair{"maxRedirections", &r.max_redirections}}) {
    if (auto it = j.find(key); it != j.end() && !it->is_null()) {
      if (!it->is_number_integer() || it->get<long>() < 0) return invalid(key);
      *field = it->get<long>();
    }
  }
  return Outcome<http::RequestRecord>::success(std::move(r));
}

nlohmann::json head_to_json(const http::ResponseHead& head) {
  nlohmann::json headers = nlohmann::json::array();
  // Headers go back as [name, value] arrays, the same shape the request form uses.
  for (const auto& [name, value] : head.headers) headers.push_back({name, value});
  return {{"status", head.status}, {"statusText", head.status_text}, {"url", head.url},
          {"headers", std::move(headers)}, {"rid", head.rid}};
}

}  // namespace quarvo::wire
