/*
 * Exposes the notification service over HTTP. Each route is registered as a club route, so its
 * handler receives the caller's ClubActor, turns the path, query and body into arguments, and
 * answers with JSON. Publishing passes the body through read_notification before the service sees
 * it.
 */
#include <optional>
#include <string>

#include "areas/clubs/sql_club_store.h"
#include "areas/notifications/notification_area.h"
#include "areas/notifications/notification_service.h"
#include "areas/notifications/sql_notification_store.h"
#include "http/item_routes.h"

namespace quarvo::areas::notifications {
namespace {

using http::body_object;
using http::body_or_empty;
using http::id_of;
using http::Method;
using http::send_json;

void add_routes(http::Routes& routes, NotificationService& service) {
  // Item routes carry the notification id in the path, where id_of reads it.
  const std::string item = "/notifications/{id}";

  routes.club(Method::get, "/notifications",
              [&service](const ClubActor& actor, const httplib::Request&, httplib::Response& res) {
                send_json(res, 200, service.list(actor));
              });

  routes.club(Method::post, "/notifications",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                service.publish(actor, read_notification(body_object(req)));
                // A created notification answers 201; the other writes answer 200.
                send_json(res, 201, {{"ok", true}});
              });

  routes.club(Method::del, item, [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
    service.remove(actor, id_of(req));
    send_json(res, 200, {{"ok", true}});
  });

  routes.club(Method::post, item + "/lida",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                // The result is discarded; the route acts on the id in the path alone.
                body_or_empty(req);
                service.mark_read(actor, id_of(req));
                send_json(res, 200, {{"ok", true}});
              });

  routes.club(Method::post, item + "/interesse",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                body_or_empty(req);
                // An absent parameter becomes nullopt, which read_interest rejects just like any
                // value other than true or false.
                const auto given = req.has_param("interessado")
                                       ? std::optional<std::string>(req.get_param_value("interessado"))
                                       : std::nullopt;
                service.declare_interest(actor, id_of(req), read_interest(given));
                send_json(res, 200, {{"ok", true}});
              });

  routes.club(Method::post, item + "/responder",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                // The whole body object is passed to the service without being read here.
                service.answer(actor, id_of(req), body_object(req));
                send_json(res, 200, {{"ok", true}});
              });
}

void register_area(app::Registry& reg) {
  // reg.keep takes ownership and returns a reference. The routes capture the service by reference,
  // so it must live as long as they do.
  auto& store = reg.keep(std::make_unique<SqlNotificationStore>(reg.db()));
  auto& clubs = reg.keep(std::make_unique<clubs::SqlClubStore>(reg.db()));
  add_routes(reg.api(), reg.keep(std::make_unique<NotificationService>(store, clubs)));
}

}  // namespace

// Gives the area's name, migrations, route registrar and demo seeder.
app::Area area() { return {"notifications", migrations(), register_area, seed_demo}; }

}  // namespace quarvo::areas::notifications
