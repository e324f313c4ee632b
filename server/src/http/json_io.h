#pragma once
#include <httplib.h>

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace quarvo::http {

inline constexpr std::size_t kMaxBodyBytes = 2 * 1024 * 1024;

void send_json(httplib::Response& res, int status, const nlohmann::json& body);
void send_detail(httplib::Response& res, int status, const std::string& detail);

// The request body as a JSON object; ApiError 422 when it is not one.
nlohmann::json body_object(const httplib::Request& req);

// Field readers: absent (or null) gives nothing / the fallback; a value of the
// wrong type is a 422 naming the field.
std::optional<std::string> opt_text(const nlohmann::json& obj, const char* key);
std::string text_or_empty(const nlohmann::json& obj, const char* key);
// A registration number sent as a number or as a text of digits.
std::optional<std::int64_t> opt_matricula(const nlohmann::json& obj, const char* key);

// The token of an "Authorization: Bearer ..." header, or empty text.
std::string bearer_token(const httplib::Request& req);

using JsonHandler = std::function<void(const httplib::Request&, httplib::Response&)>;
// Turns ApiError into its status and `detail`, and anything else into a 500 that
// reveals nothing of the request.
httplib::Server::Handler guarded(JsonHandler handler);

}  // namespace quarvo::http
