/*
 * Wires the sign-in, sign-up and current-member routes onto the server, each wrapped in guarded.
 * Login and registration fill an input struct from the JSON body, hand it to the auth service and
 * answer the same session object; /auth/me answers only the member behind the bearer token.
 */
#include "http/json_io.h"
#include "http/services.h"
#include "services/api_error.h"
#include "services/members_json.h"

namespace quarvo::http {
namespace {

// Shared by login and registration so both answer the same shape: the token, the fixed type
// "bearer" and the member under "usuario".
nlohmann::json session_json(const IssuedSession& s) {
  return {{"access_token", s.access_token}, {"token_type", "bearer"},
          {"usuario", member_json(s.member)}};
}

}  // namespace

void add_auth_routes(httplib::Server& server, Services& services) {
  server.Post("/auth/login", guarded([&services](const httplib::Request& req,
                                                  httplib::Response& res) {
    const auto body = body_object(req);
    LoginInput in;
    // The matrícula is optional at parse time, so an absent one reaches the explicit check below
    // rather than failing inside the body helpers.
    const auto matricula = opt_matricula(body, "matricula");
    in.email = text_or_empty(body, "email");
    in.nascimento = text_or_empty(body, "ano_nascimento");
    in.senha = text_or_empty(body, "senha");
    // This check has to stay ahead of the dereference on the next line.
    if (!matricula) fail_invalid("Informe a matrícula.");
    in.matricula = *matricula;
    send_json(res, 200, session_json(services.auth.login(in)));
  }));

  server.Post("/onboarding/register", guarded([&services](const httplib::Request& req,
                                                           httplib::Response& res) {
    const auto body = body_object(req);
    RegisterInput in;
    in.nome = text_or_empty(body, "nome");
    in.email = text_or_empty(body, "email");
    in.telefone = text_or_empty(body, "telefone");
    in.data_nascimento = text_or_empty(body, "data_nascimento");
    in.cpf = text_or_empty(body, "cpf");
    in.cep = text_or_empty(body, "cep");
    in.rua = text_or_empty(body, "rua");
    in.numero = text_or_empty(body, "numero");
    in.bairro = text_or_empty(body, "bairro");
    in.cidade = text_or_empty(body, "cidade");
    in.estado = text_or_empty(body, "estado");
    in.senha = text_or_empty(body, "senha");
    // Registration answers 201 instead of 200, but with the same session body as login, so the new
    // member is signed in at once.
    send_json(res, 201, session_json(services.auth.register_member(in)));
  }));

  server.Get("/auth/me", guarded([&services](const httplib::Request& req,
                                              httplib::Response& res) {
    // No token is issued here; the member is re-read from the bearer token on every call.
    send_json(res, 200, member_json(services.auth.authenticate(bearer_token(req))));
  }));
}

}  // namespace quarvo::http
