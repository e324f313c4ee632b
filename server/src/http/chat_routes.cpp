#include <cstdint>

#include "http/chat_page.h"
#include "http/json_io.h"
#include "http/services.h"
#include "services/api_error.h"
#include "services/members_json.h"
#include "util/html.h"
#include "util/text.h"

namespace quarvo::http {
namespace {

// no-store keeps pages carrying typed data or a session link out of caches.
void send_page(httplib::Response& res, int status, const std::string& page) {
  res.status = status;
  res.set_header("Cache-Control", "no-store");
  res.set_content(page, "text/html; charset=utf-8");
}

// Trims, then accepts only plain digits: " 1234 " gives 1234, while "-5" and "12a" give nothing.
// The 18-character cap keeps the value inside int64, since 999999999999999999 is below
// 9223372036854775807.
std::optional<std::int64_t> parse_matricula(const std::string& s) {
  const auto t = text::trim(s);
  if (t.empty() || t.size() > 18) return std::nullopt;
  std::int64_t v = 0;
  for (const char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

}  // namespace

void add_chat_routes(httplib::Server& server, Services& services) {
  server.Get(kChatAuthorizePath, [](const httplib::Request& req, httplib::Response& res) {
    send_page(res, 200, chat_sign_in_page(req.get_param_value("source"), "", ""));
  });

  server.Post(kChatAuthorizePath, [&services](const httplib::Request& req, httplib::Response& res) {
    const auto source = req.get_param_value("source");
    const auto typed = req.get_param_value("matricula");
    const auto matricula = parse_matricula(typed);
    // A bad matrícula is refused with 400 before the auth service is called.
    if (!matricula) {
      send_page(res, 400, chat_sign_in_page(source, typed, "Informe uma matrícula válida."));
      return;
    }
    try {
      const auto s = services.auth.login_with_password(*matricula, req.get_param_value("senha"),
                                                       "discord");
      const auto address = chat_return_address(s.access_token, member_json(s.member).dump());
      // The body repeats the address as an escaped link for a browser that shows the page instead
      // of following the redirect.
      res.status = 302;
      res.set_header("Location", address);
      res.set_header("Cache-Control", "no-store");
      res.set_content(
          "<!doctype html><html lang=\"pt-BR\"><meta charset=\"utf-8\"><title>QUARVO</title>"
          "<p>Autorizado. <a href=\"" + html::escape(address) +
              "\">Voltar ao aplicativo QUARVO</a></p></html>",
          "text/html; charset=utf-8");
    } catch (const ApiError& e) {
      // The form is redrawn with the error's own status and detail, keeping the typed matrícula.
      send_page(res, e.status(), chat_sign_in_page(source, typed, e.detail()));
    }
  });
}

}  // namespace quarvo::http
