/*
 * Wires up the access-recovery area. register_area builds the SQL stores it needs on the
 * registry's database and keeps them, together with an AccessService, in the registry so they live
 * as long as the listeners. It then adds three club routes that check their input and pass it to
 * the service. Each route goes through routes.club, which hands the handler a ClubActor; the
 * direction-role check happens inside the service. area() names the area "access" and gives it no
 * schema steps of its own and no demo step.
 */
#include "areas/access/access_area.h"
#include "areas/access/access_service.h"
#include "areas/access/sql_access_store.h"
#include "areas/auth/sql_session_store.h"
#include "areas/auth/sql_two_step_store.h"
#include "areas/clubs/sql_club_store.h"
#include "areas/join_requests/sql_join_request_store.h"
#include "http/item_routes.h"

namespace quarvo::areas::access {
namespace {

using http::body_object;
using http::Method;
using http::send_json;

// matches[1] is the {matricula} segment. A segment longer than ten characters gets the same
// not-found answer as an absent member instead of reaching stoll.
std::int64_t matricula_of(const httplib::Request& req) {
  const auto digits = req.matches[1].str();
  if (digits.size() > 10) fail_not_found("Membro não encontrado neste clube.");
  return std::stoll(digits);
}

void add_routes(http::Routes& routes, AccessService& service) {
  routes.club(Method::get, "/direcao/usuarios/buscar",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                const auto q = req.has_param("q") ? req.get_param_value("q") : std::string();
                // A missing or empty q passes. Length is counted in UTF-8 characters against the
                // name limit, and any control character is refused.
                if (http::utf8_length(q) > http::kMaxNameChars || http::has_control_char(q))
                  fail_invalid("Busca inválida.");
                send_json(res, 200, service.search(actor, q));
              });

  routes.club(Method::put, "/direcao/usuarios/{matricula}/email",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                const auto body = body_object(req);
                send_json(res, 200,
                          service.correct_email(actor, matricula_of(req),
                                                http::line_or_empty(body, "email", http::kMaxShortTextChars)));
              });

  routes.club(Method::post, "/direcao/usuarios/{matricula}/reset-acesso",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                const auto body = body_object(req);
                send_json(res, 200,
                          service.reset(actor, matricula_of(req),
                                        http::line_or_empty(body, "mes_ano_nascimento", http::kMaxShortTextChars)));
              });
}

void register_area(app::Registry& reg) {
  // The registry owns every store, and only references are handed on, so the service's references
  // stay valid for as long as the registry lives.
  auto& store = reg.keep(std::make_unique<SqlAccessStore>(reg.db()));
  auto& members = reg.keep(std::make_unique<clubs::SqlMemberStore>(reg.db()));
  auto& records = reg.keep(std::make_unique<join_requests::SqlJoinRequestStore>(reg.db()));
  auto& sessions = reg.keep(std::make_unique<auth::SqlSessionStore>(reg.db()));
  // The two-step store also receives the sealer, the key that seals the secrets kept in the
  // database.
  auto& two_step = reg.keep(std::make_unique<auth::SqlTwoStepStore>(reg.db(), reg.sealer()));
  add_routes(reg.api(), reg.keep(std::make_unique<AccessService>(store, members, records, sessions, two_step)));
}

}  // namespace

// The empty last field means the area has no demo step; migrations() returns no steps, so the area
// records nothing in the schema.
app::Area area() { return {"access", migrations(), register_area, {}}; }

}  // namespace quarvo::areas::access
