/*
 * Wires the classes area into the HTTP API. Each club route reads its path numbers and JSON body,
 * checks them into the service's input structs, calls ClassService and sends back the JSON it
 * returns. register_area builds the SQL class store, the member store and the service, passes each
 * to the registry, and uses the reference it gets back for the next step. area() bundles the name,
 * the schema steps, this registration and the demo seed.
 */
#include <string>

#include "areas/classes/class_area.h"
#include "areas/classes/class_service.h"
#include "areas/classes/sql_class_store.h"
#include "areas/clubs/sql_club_store.h"
#include "core/api_error.h"
#include "http/json_io.h"

namespace quarvo::areas::classes {
namespace {

using http::body_object;
using http::Method;
using http::send_json;
using http::text_or_empty;

// Length cap passed to text_or_empty for the free-text notes of both a class start and a
// requirement.
constexpr std::size_t kMaxNotesChars = 2000;

// A path number (registration or record id): the route pattern admits digits only.
std::int64_t path_number(const std::string& digits) {
  // The route pattern lets only digits through, so the only failure caught is a number too large
  // for int64. That case is answered as an unknown record, not as a bad request.
  try {
    return std::stoll(digits);
  } catch (const std::out_of_range&) {
    fail_not_found("Registro não encontrado.");
  }
}

// A boolean the body must carry. When it is absent or null, the request fails with the caller's
// message. Any other non-boolean, such as 1 or "true", fails with a type message instead.
bool required_flag(const nlohmann::json& body, const char* key, const std::string& missing) {
  const auto it = body.find(key);
  if (it == body.end() || it->is_null()) fail_invalid(missing);
  if (!it->is_boolean()) fail_invalid(std::string("O campo ") + key + " deve ser verdadeiro ou falso.");
  return it->get<bool>();
}

// Same checks as required_flag, except that absent or null reads as false.
bool optional_flag(const nlohmann::json& body, const char* key) {
  const auto it = body.find(key);
  if (it == body.end() || it->is_null()) return false;
  if (!it->is_boolean()) fail_invalid(std::string("O campo ") + key + " deve ser verdadeiro ou falso.");
  return it->get<bool>();
}

// classe_id must be a JSON integer, so 2.0 or "2" is refused. agrupada defaults to false, so a
// plain start opens a single class.
StartInput read_start(const nlohmann::json& body) {
  StartInput in;
  const auto it = body.find("classe_id");
  if (it == body.end() || it->is_null()) fail_invalid("Informe a classe a iniciar.");
  if (!it->is_number_integer()) fail_invalid("O campo classe_id deve ser um número inteiro.");
  in.classe_id = it->get<std::int64_t>();
  in.observacoes = text_or_empty(body, "observacoes", kMaxNotesChars);
  in.agrupada = optional_flag(body, "agrupada");
  return in;
}

// Only the presence of status is checked here; the service decides whether a leader may set it.
// data_investidura stays as sent and is parsed later, and only for an investiture.
StatusInput read_status(const nlohmann::json& body) {
  StatusInput in;
  in.status = text_or_empty(body, "status", http::kMaxShortTextChars);
  if (in.status.empty()) fail_invalid("Informe a nova situação da classe.");
  in.data_investidura = http::opt_text(body, "data_investidura", http::kMaxShortTextChars);
  return in;
}

RequirementInput read_requirement(const nlohmann::json& body) {
  return {required_flag(body, "concluido", "Informe se o requisito foi concluído."),
          text_or_empty(body, "observacoes", kMaxNotesChars)};
}

// Every route is a club route, so each handler receives the caller as a ClubActor. matches[1] is
// the registration and matches[2] the second path number, in the order they appear in the pattern.
void add_routes(http::Routes& routes, ClassService& service) {
  routes.club(Method::get, "/clubes/relatorio-classes",
              [&service](const ClubActor& actor, const httplib::Request&, httplib::Response& res) {
                send_json(res, 200, service.club_report(actor));
              });

  routes.club(Method::get, "/desbravadores/{matricula}/progresso",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                send_json(res, 200, service.progress(actor, path_number(req.matches[1])));
              });

  routes.club(Method::post, "/desbravadores/{matricula}/progresso",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                // The body is read and checked before the path number. A start answers 201 because
                // it creates progress rows.
                const auto in = read_start(body_object(req));
                send_json(res, 201, service.start(actor, path_number(req.matches[1]), in));
              });

  // The {id} of this path is passed to set_status as the class id, which is what the store's
  // update matches on.
  routes.club(Method::put, "/desbravadores/{matricula}/progresso/{id}",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                const auto in = read_status(body_object(req));
                send_json(res, 200,
                          service.set_status(actor, path_number(req.matches[1]), path_number(req.matches[2]), in));
              });

  // The service checks that the requirement exists, and the store checks that the member has
  // started its class.
  routes.club(Method::patch, "/desbravadores/{matricula}/requisitos/{id}",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                const auto in = read_requirement(body_object(req));
                send_json(res, 200,
                          service.set_requirement(actor, path_number(req.matches[1]), path_number(req.matches[2]), in));
              });
}

void register_area(app::Registry& reg) {
  auto& classes = reg.keep(std::make_unique<SqlClassStore>(reg.db()));
  auto& members = reg.keep(std::make_unique<clubs::SqlMemberStore>(reg.db()));
  add_routes(reg.api(), reg.keep(std::make_unique<ClassService>(classes, members)));
}

}  // namespace

app::Area area() { return {"classes", migrations(), register_area, seed_demo}; }

}  // namespace quarvo::areas::classes
