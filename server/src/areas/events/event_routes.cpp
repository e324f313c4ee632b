/*
 * Wires the events HTTP routes to EventService and registers the area. Club routes receive a
 * ClubActor, while the saved-guardians route is member-level and receives an Actor. Bodies are
 * parsed by event_rules before the service runs, so the service sees validated drafts.
 * register_area creates the store and service and hands each to reg.keep; the route lambdas
 * capture the service by reference and rely on reg.keep holding it.
 */
#include <string>

#include "areas/events/event_area.h"
#include "areas/events/event_rules.h"
#include "areas/events/event_service.h"
#include "areas/events/sql_event_store.h"
#include "core/api_error.h"
#include "http/item_routes.h"
#include "util/dates.h"

namespace quarvo::areas::events {
namespace {

using http::body_object;
using http::id_of;
using http::Method;
using http::send_json;

// The registration number in the path; one too long to be anyone's finds nobody.
std::int64_t matricula_of(const httplib::Request& req) {
  // Capture 2 is the {matricula} segment; capture 1 is the event id.
  const auto text = req.matches[2].str();
  // Eighteen digits always fit in int64_t (whose maximum has 19), so std::stoll cannot overflow on
  // the lengths that get through.
  if (text.size() > 18) fail_not_found("Esta pessoa não está na lista do evento.");
  return std::stoll(text);
}

void add_routes(http::Routes& routes, EventService& service) {
  const std::string item = "/eventos/{id}";

  routes.club(Method::get, "/eventos",
              [&service](const ClubActor& actor, const httplib::Request&, httplib::Response& res) {
                send_json(res, 200, service.list(actor));
              });

  routes.club(Method::post, "/eventos",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                // read_event throws 422 on a bad body before the service is called.
                service.create(actor, read_event(body_object(req)));
                send_json(res, 201, {{"ok", true}});
              });

  routes.club(Method::get, item, [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
    send_json(res, 200, service.detail(actor, id_of(req)));
  });

  routes.club(Method::del, item, [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
    service.remove(actor, id_of(req));
    send_json(res, 200, {{"ok", true}});
  });

  routes.club(Method::post, item + "/interesse",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                // The actor's own name fills in the participant name when none is sent. Today's
                // date is passed so future birth dates are refused.
                const auto draft = read_registration(body_object(req), actor.member.nome,
                                                                     dates::utc_today());
                service.register_interest(actor, id_of(req), draft);
                send_json(res, 201, {{"ok", true}});
              });

  routes.club(Method::del, item + "/interesse",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                service.withdraw(actor, id_of(req));
                send_json(res, 200, {{"ok", true}});
              });

  routes.club(Method::del, item + "/interessados/{matricula}",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                service.remove_person(actor, id_of(req), matricula_of(req));
                send_json(res, 200, {{"ok", true}});
              });

  routes.member(Method::get, "/responsaveis-salvos",
                [&service](const Actor& actor, const httplib::Request&, httplib::Response& res) {
                  send_json(res, 200, service.saved_guardians(actor));
                });
}

void register_area(app::Registry& reg) {
  // reg.keep takes ownership and returns a reference, which the service then stores.
  auto& store = reg.keep(std::make_unique<SqlEventStore>(reg.db()));
  add_routes(reg.api(), reg.keep(std::make_unique<EventService>(store)));
}

}  // namespace

// Bundles the area name, its migrations, the route setup and the demo seeder.
app::Area area() { return {"events", migrations(), register_area, seed_demo}; }

}  // namespace quarvo::areas::events
