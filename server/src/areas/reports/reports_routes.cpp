/*
 * Exposes the club's PDF reports. Each GET route reads its ids and filters from the path or query
 * string, asks ReportsService for the document and passes it to documents::answer_pdf with a
 * download name. Every route is marked http::Load::heavy. register_area builds a Stores bundle of
 * eight SQL stores over reg.db() and one ReportsService on it, and area() registers the area with
 * no demo seed.
 */
#include "areas/attendance/sql_attendance_store.h"
#include "areas/classes/sql_class_store.h"
#include "areas/clubs/sql_club_store.h"
#include "areas/events/sql_event_store.h"
#include "areas/inventory/sql_inventory_store.h"
#include "areas/reports/reports_area.h"
#include "areas/reports/reports_service.h"
#include "areas/reports/sql_reports_store.h"
#include "areas/treasury/sql_treasury_store.h"
#include "core/api_error.h"
#include "documents/document.h"
#include "http/item_routes.h"

namespace quarvo::areas::reports {
namespace {

using http::id_of;
using http::Method;

// A registration number from a path segment or a query value: digits only.
std::int64_t matricula_of(const std::string& text) {
  // opt_matricula reads a JSON value, so the raw text is wrapped in a one-key object to reuse its
  // parsing.
  const nlohmann::json holder = {{"matricula", text}};
  const auto m = http::opt_matricula(holder, "matricula");
  // When opt_matricula yields no number, the request fails with 422 before the service runs.
  if (!m) fail_invalid("Informe a matrícula do membro.");
  return *m;
}

void add_routes(http::Routes& routes, ReportsService& service) {
  routes.club(Method::get, "/relatorios/ras/{id}",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                // The path id and the matricula query value together select the authorisation. An
                // absent query value comes from get_param_value as an empty string.
                const auto matricula = matricula_of(req.get_param_value("matricula"));
                documents::answer_pdf(res, service.exit_authorisation(actor, id_of(req), matricula),
                                      "autorizacao-saida.pdf");
              },
              http::Load::heavy);
  routes.club(Method::get, "/relatorios/rfc",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                // The unit and both dates pass as raw strings, empty when absent, with no parsing
                // here.
                documents::answer_pdf(res,
                                      service.cash_flow(actor, req.get_param_value("unidade"),
                                                        req.get_param_value("data_inicio"),
                                                        req.get_param_value("data_fim")),
                                      "fluxo-caixa.pdf");
              },
              http::Load::heavy);
  routes.club(Method::get, "/relatorios/rp",
              [&service](const ClubActor& actor, const httplib::Request&, httplib::Response& res) {
                documents::answer_pdf(res, service.stock(actor), "patrimonio.pdf");
              },
              http::Load::heavy);
  routes.club(Method::get, "/relatorios/raa",
              [&service](const ClubActor& actor, const httplib::Request&, httplib::Response& res) {
                documents::answer_pdf(res, service.minutes_book(actor), "livro-atas-atos.pdf");
              },
              http::Load::heavy);
  routes.club(Method::get, "/relatorios/rgd/{matricula}",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                // req.matches[1] holds the first captured path segment, here the matricula, which
                // gets the same check as a query value.
                documents::answer_pdf(res, service.member_report(actor, matricula_of(req.matches[1].str())),
                                      "relatorio-desbravador.pdf");
              },
              http::Load::heavy);
  routes.club(Method::get, "/relatorios/rm",
              [&service](const ClubActor& actor, const httplib::Request&, httplib::Response& res) {
                documents::answer_pdf(res, service.fees(actor), "mensalidades.pdf");
              },
              http::Load::heavy);
  routes.club(Method::get, "/clubes/relatorio-classes-pdf",
              [&service](const ClubActor& actor, const httplib::Request&, httplib::Response& res) {
                documents::answer_pdf(res, service.class_report(actor), "progresso-classes.pdf");
              },
              http::Load::heavy);
}

void register_area(app::Registry& reg) {
  auto& db = reg.db();
  // The stores are passed to Stores by position, so this list must keep the order of its members.
  Stores stores{reg.keep(std::make_unique<clubs::SqlClubStore>(db)),
                reg.keep(std::make_unique<clubs::SqlMemberStore>(db)),
                reg.keep(std::make_unique<treasury::SqlTreasuryStore>(db)),
                reg.keep(std::make_unique<inventory::SqlInventoryStore>(db)),
                reg.keep(std::make_unique<events::SqlEventStore>(db)),
                reg.keep(std::make_unique<classes::SqlClassStore>(db)),
                reg.keep(std::make_unique<attendance::SqlAttendanceStore>(db)),
                reg.keep(std::make_unique<SqlReportsStore>(db))};
  add_routes(reg.api(), reg.keep(std::make_unique<ReportsService>(stores)));
}

}  // namespace

// The empty braces leave the demo seed unset, so this area adds no demo data.
app::Area area() { return {"reports", migrations(), register_area, {}}; }

}  // namespace quarvo::areas::reports
