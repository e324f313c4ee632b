/*
 * Maps the treasury and monthly-fee HTTP paths onto TreasuryService for a signed-in club actor.
 * Request bodies go through read_movement and read_fee, which throw a 422 on bad input before the
 * service is called. register_area builds the stores and the service, keeps them in the registry
 * so the references captured by the routes stay valid, and wires the routes.
 */
#include "areas/clubs/sql_club_store.h"
#include "areas/treasury/sql_treasury_store.h"
#include "areas/treasury/treasury_area.h"
#include "areas/treasury/treasury_service.h"
#include "http/item_routes.h"

namespace quarvo::areas::treasury {
namespace {

using http::body_object;
using http::body_or_empty;
using http::id_of;
using http::Method;
using http::send_json;

void add_routes(http::Routes& routes, TreasuryService& service) {
  // Shared by update and delete; id_of reads its {id}.
  const std::string item = "/treasury/{id}";

  routes.club(Method::get, "/treasury", [&service](const ClubActor& actor, const httplib::Request&, httplib::Response& res) {
    send_json(res, 200, service.movements(actor));
  });

  routes.club(Method::post, "/treasury",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                // Answers 201 with a plain ok; the new movement's id is not returned.
                service.create(actor, read_movement(body_object(req)));
                send_json(res, 201, {{"ok", true}});
              });

  routes.club(Method::put, item, [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
    service.update(actor, id_of(req), read_movement(body_object(req)));
    send_json(res, 200, {{"ok", true}});
  });

  routes.club(Method::del, item, [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
    service.remove(actor, id_of(req));
    send_json(res, 200, {{"ok", true}});
  });

  routes.club(Method::get, "/mensalidades",
              [&service](const ClubActor& actor, const httplib::Request&, httplib::Response& res) {
                send_json(res, 200, service.fees(actor));
              });

  routes.club(Method::post, "/mensalidades",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                service.register_fee(actor, read_fee(body_object(req)));
                send_json(res, 201, {{"ok", true}});
              });

  routes.club(Method::post, "/mensalidades/notificar-renovacao",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                // The result is discarded; the reminder is built from the actor alone.
                body_or_empty(req);
                send_json(res, 200, service.notify_renewals(actor));
              });
}

void register_area(app::Registry& reg) {
  // The registry keeps each object and returns a reference to it; the lambdas capture the service
  // by reference, so it must live as long as the routes.
  auto& store = reg.keep(std::make_unique<SqlTreasuryStore>(reg.db()));
  auto& clubs = reg.keep(std::make_unique<clubs::SqlClubStore>(reg.db()));
  add_routes(reg.api(), reg.keep(std::make_unique<TreasuryService>(store, clubs)));
}

}  // namespace

// The area's name, migrations, route setup and demo seeding, handed to the app as one value.
app::Area area() { return {"treasury", migrations(), register_area, seed_demo}; }

}  // namespace quarvo::areas::treasury
