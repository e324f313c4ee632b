/*
 * Registers the attendance routes, each wrapped in guarded so that a thrown ApiError or other
 * error becomes a JSON answer with a status. Every handler first authenticates the bearer token,
 * then reads and checks its input, calls the attendance service and sends the service's result as
 * JSON. The anonymous helpers build a RollCallInput from the roll-call body: text fields, two
 * lists of registration numbers, and a map from registration number to six yes/no report answers.
 * The order in which the routes are registered matters where one path pattern also matches
 * another's paths.
 */
#include <string>

#include "http/json_io.h"
#include "http/services.h"
#include "services/api_error.h"
#include "services/attendance_service.h"

namespace quarvo::http {
namespace {

// Absent or null counts as false; any value that is not a JSON boolean, such as 1 or "true", is a
// 422 naming the field.
bool flag(const nlohmann::json& obj, const char* key) {
  const auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return false;
  if (!it->is_boolean()) fail_invalid(std::string("O campo ") + key + " deve ser verdadeiro ou falso.");
  return it->get<bool>();
}

// The braces fill ReportAnswers in member order, so the order of these six keys must follow its
// fields.
ReportAnswers read_report(const nlohmann::json& obj) {
  if (!obj.is_object()) fail_invalid("Cada relatório deve ser um objeto.");
  return {flag(obj, "presente"),      flag(obj, "classe_em_dia"),  flag(obj, "ano_biblico"),
          flag(obj, "trouxe_biblia"), flag(obj, "farda_completa"), flag(obj, "material_completo")};
}

// A registration number as a path segment or a map key: digits only.
std::int64_t matricula_text(const std::string& s) {
  // The text is wrapped in a one-key object so that opt_matricula's string branch checks it: empty
  // text, more than 18 characters or any non-digit is a 422, and "0042" gives 42. The key is
  // always present and never null, so the dereference has a value.
  const nlohmann::json holder = {{"matricula", s}};
  return *opt_matricula(holder, "matricula");
}

// Absent or null gives an empty list and a non-array is a 422. Each element may be a whole number
// or a text of digits, so 12.0 gives 12, while 12.5 or a null element is a 422.
std::vector<std::int64_t> matricula_list(const nlohmann::json& body, const char* key) {
  std::vector<std::int64_t> out;
  const auto it = body.find(key);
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
  in.data = text_or_empty(body, "data");
  in.unidade = text_or_empty(body, "unidade");
  in.tipo = text_or_empty(body, "tipo");
  in.horario_inicio = text_or_empty(body, "horario_inicio");
  in.horario_fim = text_or_empty(body, "horario_fim");
  in.presentes = matricula_list(body, "presentes");
  in.faltosos = matricula_list(body, "faltosos");
  // JSON object keys are always text, so each key goes through matricula_text. Keys such as "7"
  // and "07" land on the same entry, and the one visited later overwrites the earlier one.
  if (const auto it = body.find("relatorios"); it != body.end() && !it->is_null()) {
    if (!it->is_object()) fail_invalid("O campo relatorios deve ser um objeto.");
    for (const auto& [key, value] : it->items()) in.relatorios[matricula_text(key)] = read_report(value);
  }
  return in;
}

}  // namespace

void add_frequency_routes(httplib::Server& server, Services& services) {
  server.Post("/frequency/register", guarded([&services](const httplib::Request& req,
                                                          httplib::Response& res) {
    const auto actor = services.auth.authenticate(bearer_token(req));
    const auto in = read_roll_call(body_object(req));
    send_json(res, 201, services.attendance.register_roll_call(actor, in));
  }));

  // The second group accepts any segment, but matricula_text answers 422 to anything but 1 to 18
  // digits. An id of more than 18 digits is refused the same way.
  server.Post(R"(/frequency/(\d+)/relatorio/([^/]+))", guarded([&services](const httplib::Request& req,
                                                                           httplib::Response& res) {
    const auto actor = services.auth.authenticate(bearer_token(req));
    const auto id = matricula_text(req.matches[1]);
    const auto matricula = matricula_text(req.matches[2]);
    const auto answers = read_report(body_object(req));
    send_json(res, 200, services.attendance.update_report(actor, id, matricula, answers));
  }));

  // This route is registered before the plain unit route because "(.+)" would also match
  // ".../stats-membros", and the first route that matches answers.
  server.Get(R"(/frequency/unidade/(.+)/stats-membros)", guarded([&services](const httplib::Request& req,
                                                                             httplib::Response& res) {
    const auto actor = services.auth.authenticate(bearer_token(req));
    send_json(res, 200, services.attendance.unit_member_stats(actor, req.matches[1]));
  }));

  server.Get(R"(/frequency/unidade/(.+))", guarded([&services](const httplib::Request& req,
                                                               httplib::Response& res) {
    const auto actor = services.auth.authenticate(bearer_token(req));
    send_json(res, 200, services.attendance.unit_history(actor, req.matches[1]));
  }));

  server.Get(R"(/frequency/membros/(.+))", guarded([&services](const httplib::Request& req,
                                                               httplib::Response& res) {
    const auto actor = services.auth.authenticate(bearer_token(req));
    send_json(res, 200, services.attendance.unit_members(actor, req.matches[1]));
  }));

  server.Get(R"(/frequency/(\d+))", guarded([&services](const httplib::Request& req,
                                                        httplib::Response& res) {
    const auto actor = services.auth.authenticate(bearer_token(req));
    send_json(res, 200, services.attendance.member_history(actor, matricula_text(req.matches[1])));
  }));
}

}  // namespace quarvo::http
