#include "areas/auth/auth_area.h"
#include "areas/auth/sql_session_store.h"
#include "areas/clubs/sql_club_store.h"
#include "core/api_error.h"
#include "core/member_json.h"
#include "http/json_io.h"
#include "util/dates.h"

namespace quarvo::areas::auth {
namespace {

using http::body_object;
using http::opt_matricula;
using http::send_json;
using http::text_or_empty;

nlohmann::json session_json(const IssuedSession& s) {
  return {{"access_token", s.access_token}, {"token_type", "bearer"},
          {"usuario", member_json(s.member)}};
}

void add_routes(http::Routes& routes, AuthService& auth) {
  routes.open(http::Method::post, "/auth/login", [&auth](const httplib::Request& req, httplib::Response& res) {
    const auto body = body_object(req);
    LoginInput in;
    const auto matricula = opt_matricula(body, "matricula");
    in.email = text_or_empty(body, "email");
    in.nascimento = text_or_empty(body, "ano_nascimento");
    in.senha = text_or_empty(body, "senha");
    if (!matricula) fail_invalid("Informe a matrícula.");
    in.matricula = *matricula;
    send_json(res, 200, session_json(auth.login(in)));
  });

  routes.open(http::Method::post, "/onboarding/register", [&auth](const httplib::Request& req,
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
    send_json(res, 201, session_json(auth.register_member(in)));
  });

  routes.member(http::Method::get, "/auth/me",
                [](const Actor& actor, const httplib::Request&, httplib::Response& res) {
                  send_json(res, 200, member_json(actor.member));
                });
}

void register_area(app::Registry& reg) {
  auto& members = reg.keep(std::make_unique<clubs::SqlMemberStore>(reg.db()));
  auto& sessions = reg.keep(std::make_unique<SqlSessionStore>(reg.db()));
  auto& auth = reg.keep(std::make_unique<AuthService>(members, sessions));
  // Sessions that ended while the server was down are swept once at start.
  sessions.remove_expired(dates::utc_now_iso());
  reg.api().set_authenticator([&auth](const std::string& token) { return auth.authenticate(token); });
  add_routes(reg.api(), auth);
  add_chat_sign_in_routes(reg.chat(), auth);
}

}  // namespace

app::Area area() { return {"auth", migrations(), register_area, {}}; }

}  // namespace quarvo::areas::auth
