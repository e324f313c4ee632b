/*
 * Wires the clubs area into the application. `register_area` creates the club store, the member
 * store and a ClubService over them, all kept by the registry. It then binds each club route to a
 * handler that receives the signed-in ClubActor, reads path and body, calls the service and sends
 * JSON. Rule failures surface from the service or the readers as thrown errors, not as return
 * values. `area()` bundles the area name, its migrations, this registration and the demo seeder.
 */
#include "areas/clubs/club_area.h"
#include "areas/clubs/club_service.h"
#include "areas/clubs/sql_club_store.h"
#include "http/item_routes.h"

namespace quarvo::areas::clubs {
namespace {

// The handlers capture `service` by reference, which stays valid because the registry owns the
// object that `keep` returns.
void register_area(app::Registry& reg) {
  auto& clubs = reg.keep(std::make_unique<SqlClubStore>(reg.db()));
  auto& members = reg.keep(std::make_unique<SqlMemberStore>(reg.db()));
  // Created after both stores, since the service holds references to them.
  auto& service = reg.keep(std::make_unique<ClubService>(clubs, members));
  using http::Method;

  reg.api().club(Method::get, "/usuarios/me/clube",
                 [&service](const ClubActor& actor, const httplib::Request&, httplib::Response& res) {
                   http::send_json(res, 200, service.my_club(actor));
                 });
  reg.api().club(Method::get, "/usuarios/clube",
                 [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                   // Passes the optional page from the request; `heavy_unless_paged` marks the
                   // unpaged full listing as a heavy load.
                   http::send_json_text(res, 200, service.members(actor, http::page_of(req)));
                 },
                 http::Load::heavy_unless_paged);
  // A second path with the same handler and load class as "/usuarios/clube".
  reg.api().club(Method::get, "/usuarios",
                 [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                   http::send_json_text(res, 200, service.members(actor, http::page_of(req)));
                 },
                 http::Load::heavy_unless_paged);
  reg.api().club(Method::put, "/usuarios/{matricula}/editar",
                 [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                   // The path segment is wrapped in a one-field JSON object so it is parsed by the
                   // same `opt_matricula` rule used for body fields.
                   const auto matricula = http::opt_matricula(nlohmann::json{{"matricula", req.matches[1].str()}}, "matricula");
                   service.edit_member(actor, *matricula, read_member_edit(http::body_object(req)));
                   http::send_json(res, 200, {{"ok", true}});
                 });
  reg.api().club(Method::get, "/unidades",
                 [&service](const ClubActor& actor, const httplib::Request&, httplib::Response& res) {
                   http::send_json(res, 200, service.units(actor));
                 });
  reg.api().club(Method::post, "/unidades/criar",
                 [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                   service.create_unit(actor, read_unit_draft(http::body_object(req)));
                   http::send_json(res, 201, {{"ok", true}});
                 });
  reg.api().club(Method::put, "/unidades/{unidade}/editar",
                 [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                   // The raw segment may be either a unit id or a unit name; ClubService resolves
                   // it.
                   service.edit_unit(actor, req.matches[1].str(), read_unit_draft(http::body_object(req)));
                   http::send_json(res, 200, {{"ok", true}});
                 });
  // Answers 200 only when the delete goes through; a unit that still has members makes the service
  // throw a conflict.
  reg.api().club(Method::del, "/unidades/{unidade}",
                 [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                   service.delete_unit(actor, req.matches[1].str());
                   http::send_json(res, 200, {{"ok", true}});
                 });
}

}  // namespace

// The fourth member lets the application call `seed_demo` when it builds demo data.
app::Area area() { return {"clubs", migrations(), register_area, seed_demo}; }

}  // namespace quarvo::areas::clubs
