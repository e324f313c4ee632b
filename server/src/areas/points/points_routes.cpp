/*
 * Wires the points area into the server. register_area builds the SQL stores and a PointsService
 * that holds references to them, then add_routes binds four club-scoped endpoints, each handing
 * the acting club member to the service. The two reads answer 200 and the two writes answer 201.
 * area() bundles the area's name, migrations, this registration and the demo seed.
 */
#include "areas/clubs/sql_club_store.h"
#include "areas/points/points_area.h"
#include "areas/points/points_service.h"
#include "areas/points/sql_points_store.h"
#include "http/json_io.h"

namespace quarvo::areas::points {
namespace {

using http::body_object;
using http::Method;
using http::send_json;

void add_routes(http::Routes& routes, PointsService& service) {
  routes.club(Method::get, "/zezozuvorod/resumo",
              [&service](const ClubActor& actor, const httplib::Request&, httplib::Response& res) {
                send_json(res, 200, service.summary(actor));
              });
  routes.club(Method::post, "/zezozuvorod/unidade/adicionar",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                service.add(actor, read_points(body_object(req), false));
                send_json(res, 201, {{"ok", true}});
              });
  routes.club(Method::post, "/zezozuvorod/unidade/remover",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                // The body has the same shape as for adding, but removal is set, so the kind is
                // forced to penalidade and the service stores the amount negated.
                service.remove(actor, read_points(body_object(req), true));
                send_json(res, 201, {{"ok", true}});
              });
  routes.club(Method::get, "/ranking", [&service](const ClubActor& actor, const httplib::Request&, httplib::Response& res) {
    send_json(res, 200, service.ranking(actor));
  });
}

void register_area(app::Registry& reg) {
  // reg.keep takes each unique_ptr and hands back a reference to the kept object, and the service
  // is built from those references.
  auto& store = reg.keep(std::make_unique<SqlPointsStore>(reg.db()));
  auto& clubs = reg.keep(std::make_unique<clubs::SqlClubStore>(reg.db()));
  add_routes(reg.api(), reg.keep(std::make_unique<PointsService>(store, clubs)));
}

}  // namespace

app::Area area() { return {"points", migrations(), register_area, seed_demo}; }

}  // namespace quarvo::areas::points
