/*
 * Serves the browser sign-in page for the chat app on its own listener. GET shows an empty form;
 * POST checks the typed fields and signs in through AuthService::login. On success it redirects to
 * the address from chat_return_address, which carries the token, the member and the caller's
 * state. On a refusal it renders the form again with the error and the typed values.
 */
#include <cstdint>
#include <initializer_list>

#include "areas/auth/auth_area.h"
#include "core/api_error.h"
#include "core/member_json.h"
#include "http/chat_page.h"
#include "http/json_io.h"
#include "util/html.h"
#include "util/text.h"

namespace quarvo::areas::auth {
namespace {

void send_page(httplib::Response& res, int status, const std::string& page) {
  res.status = status;
  // no-store, since a page may hold what the member typed.
  res.set_header("Cache-Control", "no-store");
  res.set_content(page, "text/html; charset=utf-8");
}

std::optional<std::int64_t> parse_matricula(const std::string& s) {
  const auto t = text::trim(s);
  // Digits only, at most 18 of them, so the value stays below 10^18 and cannot overflow int64. For
  // example, " 0042 " gives 42, while "", "-5" and "12a" give nothing.
  if (t.empty() || t.size() > 18) return std::nullopt;
  std::int64_t v = 0;
  for (const char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

http::ChatRequest request_of(const httplib::Request& req) {
  return {req.get_param_value("source"), req.get_param_value("state")};
}

}  // namespace

void add_chat_sign_in_routes(httplib::Server& server, AuthService& auth) {
  server.Get(http::kChatAuthorizePath, [](const httplib::Request& req, httplib::Response& res) {
    send_page(res, 200, http::chat_sign_in_page(request_of(req), {}, ""));
  });

  // The same four fields, the same refusal text and the same guessing limits as
  // POST /auth/login: this page is no easier a way in.
  server.Post(http::kChatAuthorizePath, [&auth](const httplib::Request& req, httplib::Response& res) {
    const auto source = request_of(req);
    http::ChatSignInTyped typed{req.get_param_value("matricula"), req.get_param_value("email"),
                                req.get_param_value("nascimento")};
    const auto senha = req.get_param_value("senha");
    const auto code = req.get_param_value("code");
    // Each of the six texts, state included, is held to kMaxShortTextChars. When one is too long,
    // the form is shown without echoing anything that was typed.
    for (const std::string* field : std::initializer_list<const std::string*>{
             &typed.matricula, &typed.email, &typed.nascimento, &senha, &code, &source.state}) {
      if (http::utf8_length(*field) > http::kMaxShortTextChars) {
        send_page(res, 400, http::chat_sign_in_page(source, {}, "Os dados informados são longos demais."));
        return;
      }
    }
    const auto matricula = parse_matricula(typed.matricula);
    if (!matricula) {
      send_page(res, 400, http::chat_sign_in_page(source, typed, "Informe uma matrícula válida."));
      return;
    }
    try {
      const LoginInput in{*matricula, typed.email, typed.nascimento, senha, code};
      const auto s = auth.login(in, req.remote_addr, "discord");
      const auto address = http::chat_return_address(s.access_token, member_json(s.member).dump(), source.state);
      res.status = 302;
      res.set_header("Location", address);
      res.set_header("Cache-Control", "no-store");
      // The Location header does the redirect; this body is a fallback link, with the address
      // escaped for HTML.
      res.set_content(
          "<!doctype html><html lang=\"pt-BR\"><meta charset=\"utf-8\"><title>QUARVO</title>"
          "<p>Autorizado. <a href=\"" + html::escape(address) +
              "\">Voltar ao aplicativo QUARVO</a></p></html>",
          "text/html; charset=utf-8");
    } catch (const SecondStepRequired& e) {
      // Shows the code field and keeps the typed values, so the member only has to add the code.
      typed.ask_code = true;
      send_page(res, e.status(), http::chat_sign_in_page(source, typed, e.detail()));
    } catch (const ApiError& e) {
      send_page(res, e.status(), http::chat_sign_in_page(source, typed, e.detail()));
      // Retry-After is set only for a positive wait, which the 429 from the guessing limits
      // carries.
      if (e.retry_after() > 0) res.set_header("Retry-After", std::to_string(e.retry_after()));
    }
  });
}

}  // namespace quarvo::areas::auth
