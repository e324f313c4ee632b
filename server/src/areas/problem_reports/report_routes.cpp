/*
 * Binds the problem-report endpoints to member-level routes, whose handlers get a plain Actor
 * instead of a ClubActor. Listing answers 200, sending 201 and a status change 200. Role checks
 * are left to ReportService, and register_area keeps a SqlReportStore and the service built on it.
 */
#include "areas/problem_reports/report_area.h"
#include "areas/problem_reports/report_service.h"
#include "areas/problem_reports/sql_report_store.h"
#include "http/item_routes.h"

namespace quarvo::areas::problem_reports {
namespace {

using http::body_object;
using http::id_of;
using http::Method;
using http::send_json;

void add_routes(http::Routes& routes, ReportService& service) {
  routes.member(Method::get, "/reportar", [&service](const Actor& actor, const httplib::Request&, httplib::Response& res) {
    send_json(res, 200, service.list(actor));
  });

  routes.member(Method::post, "/reportar",
                [&service](const Actor& actor, const httplib::Request& req, httplib::Response& res) {
                  service.send(actor, read_report(body_object(req)));
                  send_json(res, 201, {{"ok", true}});
                });

  routes.member(Method::patch, "/reportar/{id}",
                [&service](const Actor& actor, const httplib::Request& req, httplib::Response& res) {
                  // read_status runs before the service is called, so a bad status gets a 422
                  // before the role check or the lookup of the id.
                  service.set_status(actor, id_of(req), read_status(body_object(req)));
                  send_json(res, 200, {{"ok", true}});
                });
}

void register_area(app::Registry& reg) {
  auto& store = reg.keep(std::make_unique<SqlReportStore>(reg.db()));
  add_routes(reg.api(), reg.keep(std::make_unique<ReportService>(store)));
}

}  // namespace

app::Area area() { return {"problem_reports", migrations(), register_area, seed_demo}; }

}  // namespace quarvo::areas::problem_reports
