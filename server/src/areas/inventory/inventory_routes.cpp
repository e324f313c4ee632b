/*
 * Exposes the inventory service over HTTP, with listing and upkeep of items under
 * /almoxarifado/itens and listing, requesting and deciding withdrawals under
 * /almoxarifado/retiradas. Each handler is registered through routes.club, which hands it the
 * signed-in ClubActor. read_item and read_withdrawal parse and validate bodies before the service
 * applies permissions and store changes. A handler sends its success JSON only if the reader and
 * service calls return without throwing.
 */
#include "areas/clubs/sql_club_store.h"
#include "areas/inventory/inventory_area.h"
#include "areas/inventory/inventory_service.h"
#include "areas/inventory/sql_inventory_store.h"
#include "http/item_routes.h"

namespace quarvo::areas::inventory {
namespace {

using http::body_object;
using http::body_or_empty;
using http::id_of;
using http::Method;
using http::send_json;

// Every handler captures the service by reference, so the service must outlive the routes;
// register_area takes it from the registry's keep.
void add_routes(http::Routes& routes, InventoryService& service) {
  const std::string items = "/almoxarifado/itens";
  const std::string withdrawals = "/almoxarifado/retiradas";

  routes.club(Method::get, items, [&service](const ClubActor& actor, const httplib::Request&, httplib::Response& res) {
    send_json(res, 200, service.items(actor));
  });

  routes.club(Method::post, items, [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
    service.create_item(actor, read_item(body_object(req)));
    send_json(res, 201, {{"ok", true}});
  });

  routes.club(Method::put, items + "/{id}",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                service.update_item(actor, id_of(req), read_item(body_object(req)));
                send_json(res, 200, {{"ok", true}});
              });

  routes.club(Method::del, items + "/{id}",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                service.remove_item(actor, id_of(req));
                send_json(res, 200, {{"ok", true}});
              });

  routes.club(Method::get, withdrawals,
              [&service](const ClubActor& actor, const httplib::Request&, httplib::Response& res) {
                send_json(res, 200, service.withdrawals(actor));
              });

  routes.club(Method::post, withdrawals,
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                service.request(actor, read_withdrawal(body_object(req)));
                send_json(res, 201, {{"ok", true}});
              });

  routes.club(Method::post, withdrawals + "/{id}/aprovar",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                // The body is read but its contents go unused; approve and reject take only the id
                // from the path.
                body_or_empty(req);
                service.approve(actor, id_of(req));
                send_json(res, 200, {{"ok", true}});
              });

  routes.club(Method::post, withdrawals + "/{id}/rejeitar",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                body_or_empty(req);
                service.reject(actor, id_of(req));
                send_json(res, 200, {{"ok", true}});
              });
}

// The registry takes ownership of the store, the club store and the service through keep and
// returns references, which the service and the handlers hold.
void register_area(app::Registry& reg) {
  auto& store = reg.keep(std::make_unique<SqlInventoryStore>(reg.db()));
  auto& clubs = reg.keep(std::make_unique<clubs::SqlClubStore>(reg.db()));
  add_routes(reg.api(), reg.keep(std::make_unique<InventoryService>(store, clubs)));
}

}  // namespace

app::Area area() { return {"inventory", migrations(), register_area, seed_demo}; }

}  // namespace quarvo::areas::inventory
