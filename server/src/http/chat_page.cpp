/*
 * Builds the HTML sign-in page that stands in for the Discord authorization screen, and the deep
 * link that returns a session to the desktop application. The page is one string built by
 * concatenation; every value placed in it passes through html::escape, and the form posts back to
 * kChatAuthorizePath carrying source and state as hidden fields.
 */
#include "http/chat_page.h"

#include "util/html.h"

namespace quarvo::http {

std::string chat_sign_in_page(const ChatRequest& request, const ChatSignInTyped& typed, const std::string& error) {
  std::string p;
  p += "<!doctype html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n";
  p += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  p += "<title>QUARVO — Entrar com Discord</title>\n";
  p += "<style>body{font-family:system-ui,sans-serif;background:#14121f;color:#eee;"
       "display:flex;justify-content:center;padding:48px}main{max-width:420px;"
       "background:#201d31;padding:32px;border-radius:16px}label{display:block;margin-top:16px}"
       "input{width:100%;padding:8px;margin-top:4px;box-sizing:border-box}"
       "button{margin-top:24px;padding:10px 16px;width:100%}.erro{color:#ff8a8a}</style>\n";
  p += "</head>\n<body>\n<main>\n<h1>Entrar com Discord</h1>\n";
  p += "<p>Esta página substitui a autorização do Discord neste ambiente. "
       "Informe os mesmos dados do login do QUARVO para voltar ao aplicativo.</p>\n";
  // The error line appears only when a refusal message was given; role="alert" marks it for screen
  // readers.
  if (!error.empty()) p += "<p class=\"erro\" role=\"alert\">" + html::escape(error) + "</p>\n";
  p += "<form method=\"post\" action=\"";
  p += kChatAuthorizePath;
  p += "\">\n<input type=\"hidden\" name=\"source\" value=\"" + html::escape(request.source) + "\">\n";
  p += "<input type=\"hidden\" name=\"state\" value=\"" + html::escape(request.state) + "\">\n";
  p += "<label>Matrícula<input name=\"matricula\" inputmode=\"numeric\" autocomplete=\"username\" required value=\"" +
       html::escape(typed.matricula) + "\"></label>\n";
  p += "<label>E-mail<input name=\"email\" type=\"email\" autocomplete=\"email\" required value=\"" +
       html::escape(typed.email) + "\"></label>\n";
  p += "<label>Data de nascimento<input name=\"nascimento\" placeholder=\"DD/MM/AAAA\" required value=\"" +
       html::escape(typed.nascimento) + "\"></label>\n";
  // The password field never gets a value, so a redrawn page does not echo the password back.
  p += "<label>Senha<input name=\"senha\" type=\"password\" autocomplete=\"current-password\" required></label>\n";
  // The six-digit code field is added only when ask_code is set; its pattern accepts exactly six
  // digits.
  if (typed.ask_code)
    p += "<label>Código de seis dígitos<input name=\"code\" inputmode=\"numeric\" autocomplete=\"one-time-code\""
         " maxlength=\"6\" pattern=\"[0-9]{6}\" required></label>\n";
  p += "<button type=\"submit\">Autorizar e voltar ao QUARVO</button>\n</form>\n</main>\n";
  p += "</body>\n</html>\n";
  return p;
}

std::string chat_return_address(const std::string& access_token, const std::string& usuario_json,
                                const std::string& state) {
  auto address = "quarvo://auth#access_token=" + html::form_encode(access_token) +
                 "&usuario=" + html::form_encode(usuario_json);
  // An empty state adds nothing, so the link then ends after the usuario pair.
  if (!state.empty()) address += "&state=" + html::form_encode(state);
  return address;
}

}  // namespace quarvo::http
