#include "http/json_io.h"

#include <iostream>

#include "core/api_error.h"

namespace quarvo::http {

void send_json(httplib::Response& res, int status, const nlohmann::json& body) {
  res.status = status;
  res.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                  "application/json; charset=utf-8");
}

void send_detail(httplib::Response& res, int status, const std::string& detail) {
  send_json(res, status, {{"detail", detail}});
}

nlohmann::json body_object(const httplib::Request& req) {
  nlohmann::json j = nlohmann::json::parse(req.body, nullptr, false);
  if (j.is_discarded()) fail_invalid("O corpo da requisição não é um JSON válido.");
  if (!j.is_object()) fail_invalid("O corpo da requisição deve ser um objeto JSON.");
  return j;
}

std::optional<std::string> opt_text(const nlohmann::json& obj, const char* key) {
  const auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) fail_invalid(std::string("O campo ") + key + " deve ser um texto.");
  return it->get<std::string>();
}

std::string text_or_empty(const nlohmann::json& obj, const char* key) {
  return opt_text(obj, key).value_or(std::string());
}

std::optional<std::int64_t> opt_matricula(const nlohmann::json& obj, const char* key) {
  const auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return std::nullopt;
  const std::string bad = std::string("O campo ") + key + " deve ser um número de matrícula.";
  if (it->is_number_integer()) return it->get<std::int64_t>();
  if (it->is_number_float()) {
    const double d = it->get<double>();
    const auto i = static_cast<std::int64_t>(d);
    if (static_cast<double>(i) != d) fail_invalid(bad);
    return i;
  }
  if (it->is_string()) {
    const auto& s = it->get_ref<const std::string&>();
    if (s.empty() || s.size() > 18) fail_invalid(bad);
    std::int64_t v = 0;
    for (const char c : s) {
      if (c < '0' || c > '9') fail_invalid(bad);
      v = v * 10 + (c - '0');
    }
    return v;
  }
  fail_invalid(bad);
}

std::string bearer_token(const httplib::Request& req) {
  const auto h = req.get_header_value("Authorization");
  constexpr std::string_view kPrefix = "Bearer ";
  if (h.size() <= kPrefix.size() || h.compare(0, kPrefix.size(), kPrefix) != 0) return {};
  return h.substr(kPrefix.size());
}

httplib::Server::Handler guarded(JsonHandler handler) {
  return [handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
    try {
      // A chunked body carries no length to refuse up front; the library reads it
      // whole, so the limit is applied here.
      if (req.body.size() > kMaxBodyBytes) throw ApiError(413, "O corpo da requisição excede o limite de 2 MB.");
      handler(req, res);
    } catch (const ApiError& e) {
      send_detail(res, e.status(), e.detail());
    } catch (const std::exception& e) {
      std::cerr << "error in " << req.method << ' ' << req.path << ": " << e.what() << std::endl;
      send_detail(res, 500, "Erro interno do servidor. Tente novamente.");
    }
  };
}

}  // namespace quarvo::http
