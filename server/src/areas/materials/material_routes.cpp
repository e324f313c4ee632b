/*
 * Wires the materials area into the HTTP API. `register_area` builds the SQL stores and the
 * service and keeps them in the registry, so they live as long as the routes that capture them by
 * reference. `add_routes` binds listing, publishing and deleting under /materiais to club-scoped
 * handlers. The handlers only translate: the body is checked in `read_material`, the role in the
 * service, and anything either throws leaves before the success reply.
 */
#include <string>

#include "areas/clubs/sql_club_store.h"
#include "areas/materials/material_area.h"
#include "areas/materials/material_service.h"
#include "areas/materials/sql_material_store.h"
#include "http/item_routes.h"

namespace quarvo::areas::materials {
namespace {

using http::body_object;
using http::id_of;
using http::Method;
using http::send_json;

void add_routes(http::Routes& routes, MaterialService& service) {
  routes.club(Method::get, "/materiais",
              [&service](const ClubActor& actor, const httplib::Request&, httplib::Response& res) {
                send_json(res, 200, service.list(actor));
              });

  routes.club(Method::post, "/materiais",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                // `read_material` runs before `publish`, so a malformed body fails with 422 even
                // for a member who may not publish.
                service.publish(actor, read_material(body_object(req)));
                send_json(res, 201, {{"ok", true}});
              });

  routes.club(Method::del, "/materiais/{id}",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                service.remove(actor, id_of(req));
                send_json(res, 200, {{"ok", true}});
              });
}

void register_area(app::Registry& reg) {
  auto& store = reg.keep(std::make_unique<SqlMaterialStore>(reg.db()));
  auto& clubs = reg.keep(std::make_unique<clubs::SqlClubStore>(reg.db()));
  add_routes(reg.api(), reg.keep(std::make_unique<MaterialService>(store, clubs)));
}

}  // namespace

// Bundles the area's name, migrations, route registration and demo seed.
app::Area area() { return {"materials", migrations(), register_area, seed_demo}; }

}  // namespace quarvo::areas::materials
