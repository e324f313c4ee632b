/*
 * Connects the health area to HTTP. register_area builds the SQL health store, a club store and
 * the service, all kept by the registry, and adds two club routes. The GET route checks the
 * optional unit name and returns the service's entries. The POST route reads and trims the body
 * into a draft, and the service then checks permissions and saves it. area() hands the migrations
 * and this registration to the app.
 */
#include "areas/clubs/sql_club_store.h"
#include "areas/health/health_area.h"
#include "areas/health/health_service.h"
#include "areas/health/sql_health_store.h"
#include "http/item_routes.h"

namespace quarvo::areas::health {
namespace {

using http::body_object;
using http::Method;
using http::send_json;
using http::trimmed_line;
using http::trimmed_text;

// Notes on a condition are a few paragraphs at most.
constexpr std::size_t kMaxNoteChars = 4000;

HealthDraft read_draft(const nlohmann::json& body) {
  HealthDraft d;
  const auto matricula = http::opt_matricula(body, "matricula");
  auto& f = d.record;
  f.tipo_sanguineo = trimmed_line(body, "tipo_sanguineo", http::kMaxShortTextChars);
  f.plano_saude = trimmed_line(body, "plano_saude", http::kMaxShortTextChars);
  // Free-text notes are capped at kMaxNoteChars, while single-line fields use the shared
  // short-text and name limits.
  f.alergias = trimmed_text(body, "alergias", kMaxNoteChars);
  f.medicamentos = trimmed_text(body, "medicamentos", kMaxNoteChars);
  f.doencas_cronicas = trimmed_text(body, "doencas_cronicas", kMaxNoteChars);
  f.cirurgias = trimmed_text(body, "cirurgias", kMaxNoteChars);
  f.contato_emergencia = trimmed_line(body, "contato_emergencia", http::kMaxNameChars);
  f.telefone_emergencia = trimmed_line(body, "telefone_emergencia", http::kMaxShortTextChars);
  f.observacoes = trimmed_text(body, "observacoes", kMaxNoteChars);
  if (!matricula) fail_invalid("Informe a matrícula do membro.");
  d.matricula = *matricula;
  return d;
}

void add_routes(http::Routes& routes, HealthService& service) {
  routes.club(Method::get, "/member-health",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                // An absent parameter comes back as an empty string, which the service treats as
                // the caller's whole reach.
                const auto unidade = req.get_param_value("unidade");
                // A unit name longer than a name may be, or one containing control characters, is
                // rejected before any lookup.
                if (http::utf8_length(unidade) > http::kMaxNameChars || http::has_control_char(unidade))
                  fail_invalid("Unidade inválida.");
                send_json(res, 200, service.entries(actor, unidade));
              });

  routes.club(Method::post, "/health", [&service](const ClubActor& actor, const httplib::Request& req,
                                                  httplib::Response& res) {
    service.save(actor, read_draft(body_object(req)));
    send_json(res, 200, {{"ok", true}, {"message", "Ficha de saúde atualizada com sucesso."}});
  });
}

void register_area(app::Registry& reg) {
  // The registry keeps each object and returns a reference to it; the service and the route
  // lambdas hold those references.
  auto& store = reg.keep(std::make_unique<SqlHealthStore>(reg.db()));
  auto& clubs = reg.keep(std::make_unique<clubs::SqlClubStore>(reg.db()));
  add_routes(reg.api(), reg.keep(std::make_unique<HealthService>(store, clubs)));
}

}  // namespace

app::Area area() { return {"health", migrations(), register_area, {}}; }

}  // namespace quarvo::areas::health
