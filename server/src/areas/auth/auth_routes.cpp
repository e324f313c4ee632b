/*
 * Builds the sign-in area. register_area creates the SQL stores and the services over them, has
 * the registry keep each one, sweeps expired sessions, gives the API its token authenticator, and
 * adds the JSON routes and the chat sign-in page. Open routes read a JSON body, call AuthService
 * or TwoStepService and answer with JSON; member routes also receive the Actor for the bearer
 * token. Only login catches an error itself, and anything else a service throws leaves the
 * handler.
 */
#include "areas/auth/auth_area.h"
#include "areas/auth/sql_attempt_store.h"
#include "areas/auth/sql_session_store.h"
#include "areas/auth/sql_two_step_store.h"
#include "areas/clubs/sql_club_store.h"
#include "core/api_error.h"
#include "core/member_json.h"
#include "http/item_routes.h"
#include "util/dates.h"

namespace quarvo::areas::auth {
namespace {

using http::body_object;
using http::line_or_empty;
using http::opt_matricula;
using http::send_json;
using http::text_or_empty;

// The answer to both login and registration, and the one time the token goes out in clear,
// together with the member's fields.
nlohmann::json session_json(const IssuedSession& s) {
  return {{"access_token", s.access_token}, {"token_type", "bearer"},
          {"usuario", member_json(s.member)}};
}

// The form's texts are one line each; the password is only limited in length
// (any character may be part of it).
LoginInput read_login(const nlohmann::json& body) {
  LoginInput in;
  const auto matricula = opt_matricula(body, "matricula");
  in.email = line_or_empty(body, "email", http::kMaxShortTextChars);
  in.nascimento = line_or_empty(body, "ano_nascimento", http::kMaxShortTextChars);
  in.senha = text_or_empty(body, "senha", http::kMaxShortTextChars);
  in.code = line_or_empty(body, "code", http::kMaxShortTextChars);
  // Every field is read before the number is checked. Only a number that opt_matricula cannot give
  // is refused here; wrong or empty other fields are left to AuthService::login's single refusal.
  if (!matricula) fail_invalid("Informe a matrícula.");
  in.matricula = *matricula;
  return in;
}

// Reads every field without requiring any. register_member decides which are required, so cpf,
// cep, rua and numero may stay empty.
RegisterInput read_registration(const nlohmann::json& body) {
  RegisterInput in;
  in.nome = line_or_empty(body, "nome", http::kMaxNameChars);
  in.email = line_or_empty(body, "email", http::kMaxShortTextChars);
  in.telefone = line_or_empty(body, "telefone", http::kMaxShortTextChars);
  in.data_nascimento = line_or_empty(body, "data_nascimento", http::kMaxShortTextChars);
  in.cpf = line_or_empty(body, "cpf", http::kMaxShortTextChars);
  in.cep = line_or_empty(body, "cep", http::kMaxShortTextChars);
  in.rua = line_or_empty(body, "rua", http::kMaxShortTextChars);
  in.numero = line_or_empty(body, "numero", http::kMaxShortTextChars);
  in.bairro = line_or_empty(body, "bairro", http::kMaxNameChars);
  in.cidade = line_or_empty(body, "cidade", http::kMaxNameChars);
  in.estado = line_or_empty(body, "estado", http::kMaxShortTextChars);
  in.senha = text_or_empty(body, "senha", http::kMaxShortTextChars);
  return in;
}

// The authenticator code for the 2fa routes, trimmed and held to one line. A missing code becomes
// an empty string and is left to TwoStepService.
std::string code_of(const httplib::Request& req) {
  return text::trim(line_or_empty(body_object(req), "code", http::kMaxShortTextChars));
}

void add_routes(http::Routes& routes, AuthService& auth, TwoStepService& two_step) {
  routes.open(http::Method::post, "/auth/login", [&auth](const httplib::Request& req, httplib::Response& res) {
    try {
      // "senha" records the way in, just as the chat page passes "discord".
      send_json(res, 200, session_json(auth.login(read_login(body_object(req)), req.remote_addr, "senha")));
    } catch (const SecondStepRequired& e) {
      // The same call, sent again with `code`, completes the sign-in.
      send_json(res, e.status(), {{"detail", e.detail()}, {"totp_required", true}});
    }
  });

  routes.open(http::Method::post, "/onboarding/register", [&auth](const httplib::Request& req,
                                                                  httplib::Response& res) {
    // 201: a new account, already signed in with the session that register_member issued.
    send_json(res, 201, session_json(auth.register_member(read_registration(body_object(req)), req.remote_addr)));
  });

  routes.member(http::Method::get, "/auth/me",
                [](const Actor& actor, const httplib::Request&, httplib::Response& res) {
                  send_json(res, 200, member_json(actor.member));
                });

  // The wrapper has checked the token; this ends its session, and only it.
  routes.member(http::Method::post, "/auth/logout",
                [&auth](const Actor&, const httplib::Request& req, httplib::Response& res) {
                  http::body_or_empty(req);
                  // The Actor is not used here; the session to end is found from the bearer token
                  // itself.
                  auth.logout(http::bearer_token(req));
                  send_json(res, 200, {{"ok", true}, {"message", "Sessão encerrada."}});
                });

  routes.member(http::Method::post, "/auth/2fa/setup",
                [&two_step](const Actor& actor, const httplib::Request& req, httplib::Response& res) {
                  http::body_or_empty(req);
                  // The secret and its provisioning URI go back to the member; a later
                  // /auth/2fa/verify with a code from them answers totp_enabled true.
                  const auto e = two_step.setup(actor.member);
                  send_json(res, 200, {{"secret", e.secret}, {"provisioning_uri", e.provisioning_uri}});
                });

  routes.member(http::Method::post, "/auth/2fa/verify",
                [&two_step](const Actor& actor, const httplib::Request& req, httplib::Response& res) {
                  two_step.verify(actor.member, code_of(req), req.remote_addr);
                  send_json(res, 200, {{"ok", true}, {"totp_enabled", true}});
                });

  routes.member(http::Method::post, "/auth/2fa/disable",
                [&two_step](const Actor& actor, const httplib::Request& req, httplib::Response& res) {
                  two_step.disable(actor.member, code_of(req), req.remote_addr);
                  send_json(res, 200, {{"ok", true}, {"totp_enabled", false}});
                });
}

void register_area(app::Registry& reg) {
  // Stores come first, then the services that hold references to them. keep returns a reference
  // the registry owns, and the lambdas and routes below capture it.
  auto& members = reg.keep(std::make_unique<clubs::SqlMemberStore>(reg.db()));
  auto& sessions = reg.keep(std::make_unique<SqlSessionStore>(reg.db()));
  auto& attempts = reg.keep(std::make_unique<SqlAttemptStore>(reg.db()));
  auto& two_step_store = reg.keep(std::make_unique<SqlTwoStepStore>(reg.db(), reg.sealer()));
  // Called on the new store before any service is built on it.
  two_step_store.seal_clear_keys();
  auto& two_step = reg.keep(std::make_unique<TwoStepService>(two_step_store, attempts));
  auto& auth = reg.keep(std::make_unique<AuthService>(members, sessions, attempts, two_step));
  // Sessions that ended while the server was down are swept once at start.
  sessions.remove_expired(dates::utc_now_iso());
  // Captures auth by reference, which stays valid because the registry keeps the service.
  reg.api().set_authenticator([&auth](const std::string& token) { return auth.authenticate(token); });
  add_routes(reg.api(), auth, two_step);
  add_chat_sign_in_routes(reg.chat(), auth);
}

}  // namespace

// The area's name, its migrations, the function that wires it, and an empty last member.
app::Area area() { return {"auth", migrations(), register_area, {}}; }

}  // namespace quarvo::areas::auth
