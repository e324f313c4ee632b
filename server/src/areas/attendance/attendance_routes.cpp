/*
 * Wires the attendance HTTP routes to AttendanceService and turns JSON bodies and path segments
 * into the service's input types. Any field of the wrong shape fails with an invalid-input error
 * before the service runs. register_area builds the SQL stores and the service once and keeps them
 * in the registry, so the references captured by the routes outlive each request. area() then
 * hands the migrations, this registration and the demo seed over together.
 */
#include <string>

#include "areas/attendance/attendance_area.h"
#include "areas/attendance/attendance_service.h"
#include "areas/attendance/sql_attendance_store.h"
#include "areas/clubs/sql_club_store.h"
#include "core/api_error.h"
#include "http/json_io.h"

namespace quarvo::areas::attendance {
namespace {

using http::body_object;
using http::Method;
using http::opt_matricula;
using http::send_json;
using http::send_json_text;
using http::line_or_empty;

// A missing or null key reads as false. Any other value that is not a boolean is rejected rather
// than coerced.
bool flag(const nlohmann::json& obj, const char* key) {
  const auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return false;
  if (!it->is_boolean()) fail_invalid(std::string("O campo ") + key + " deve ser verdadeiro ou falso.");
  return it->get<bool>();
}

// The six answers follow ReportAnswers' field order: presente first, then the five report
// questions.
ReportAnswers read_report(const nlohmann::json& obj) {
  if (!obj.is_object()) fail_invalid("Cada relatório deve ser um objeto.");
  return {flag(obj, "presente"),      flag(obj, "classe_em_dia"),  flag(obj, "ano_biblico"),
          flag(obj, "trouxe_biblia"), flag(obj, "farda_completa"), flag(obj, "material_completo")};
}

// A registration number as a path segment or a map key: digits only.
std::int64_t matricula_text(const std::string& s) {
  // Wraps the text in a one-key object, so path segments and map keys pass the same
  // registration-number rules as body fields.
  const nlohmann::json holder = {{"matricula", s}};
  return *opt_matricula(holder, "matricula");
}

std::vector<std::int64_t> matricula_list(const nlohmann::json& body, const char* key) {
  std::vector<std::int64_t> out;
  const auto it = body.find(key);
  // A missing or null list is simply empty. Any element that is not a registration number fails
  // the whole list.
  if (it == body.end() || it->is_null()) return out;
  if (!it->is_array()) fail_invalid(std::string("O campo ") + key + " deve ser uma lista de matrículas.");
  for (const auto& v : *it) {
    const nlohmann::json holder = {{key, v}};
    const auto m = opt_matricula(holder, key);
    if (!m) fail_invalid(std::string("O campo ") + key + " deve ser uma lista de matrículas.");
    out.push_back(*m);
  }
  return out;
}

RollCallInput read_roll_call(const nlohmann::json& body) {
  RollCallInput in;
  in.data = line_or_empty(body, "data", http::kMaxShortTextChars);
  in.unidade = line_or_empty(body, "unidade", http::kMaxNameChars);
  in.tipo = line_or_empty(body, "tipo", http::kMaxTitleChars);
  in.horario_inicio = line_or_empty(body, "horario_inicio", http::kMaxShortTextChars);
  in.horario_fim = line_or_empty(body, "horario_fim", http::kMaxShortTextChars);
  in.presentes = matricula_list(body, "presentes");
  in.faltosos = matricula_list(body, "faltosos");
  // relatorios must be an object whose keys are registration numbers as text, each mapped to one
  // report object.
  if (const auto it = body.find("relatorios"); it != body.end() && !it->is_null()) {
    if (!it->is_object()) fail_invalid("O campo relatorios deve ser um objeto.");
    for (const auto& [key, value] : it->items()) in.relatorios[matricula_text(key)] = read_report(value);
  }
  return in;
}

void add_routes(http::Routes& routes, AttendanceService& service) {
  routes.club(Method::post, "/frequency/register",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                // A new roll call answers 201 with the service's prebuilt JSON text.
                send_json_text(res, 201, service.register_roll_call(actor, read_roll_call(body_object(req))));
              });

  routes.club(Method::post, "/frequency/{id}/relatorio/{matricula}",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                // Both segments go through the registration-number parser, so the roll call id
                // must be digits as well.
                const auto id = matricula_text(req.matches[1]);
                const auto matricula = matricula_text(req.matches[2]);
                const auto answers = read_report(body_object(req));
                send_json_text(res, 200, service.update_report(actor, id, matricula, answers));
              });

  routes.club(Method::get, "/frequency/unidade/{unidade}/stats-membros",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                send_json(res, 200, service.unit_member_stats(actor, req.matches[1]));
              });

  // Marked heavy_unless_paged, since without a page the unit's whole history is written out.
  routes.club(Method::get, "/frequency/unidade/{unidade}",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                send_json_text(res, 200, service.unit_history(actor, req.matches[1], http::page_of(req)));
              },
              http::Load::heavy_unless_paged);

  routes.club(Method::get, "/frequency/membros/{unidade}",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                send_json(res, 200, service.unit_members(actor, req.matches[1]));
              });

  // The segment must parse as a registration number; any other text fails as invalid input.
  routes.club(Method::get, "/frequency/{matricula}",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                send_json_text(res, 200, service.member_history(actor, matricula_text(req.matches[1]), http::page_of(req)));
              },
              http::Load::heavy_unless_paged);
}

// The service keeps references to these three stores, so each store is kept in the registry before
// the service is built.
void register_area(app::Registry& reg) {
  auto& attendance = reg.keep(std::make_unique<SqlAttendanceStore>(reg.db()));
  auto& clubs = reg.keep(std::make_unique<clubs::SqlClubStore>(reg.db()));
  auto& members = reg.keep(std::make_unique<clubs::SqlMemberStore>(reg.db()));
  add_routes(reg.api(), reg.keep(std::make_unique<AttendanceService>(attendance, clubs, members)));
}

}  // namespace

app::Area area() { return {"attendance", migrations(), register_area, seed_demo}; }

}  // namespace quarvo::areas::attendance
