/*
 * Wires the meeting programme area into the HTTP API under /controle-reuniao. `register_area`
 * keeps the SQL store and the service in the registry, so they outlive the route handlers that
 * capture them. Bodies are parsed and validated by `read_new` and `read_patch` before the service
 * runs. Errors thrown there or in the service skip the success reply.
 */
#include "areas/meeting_control/programme_area.h"
#include "areas/meeting_control/programme_rules.h"
#include "areas/meeting_control/programme_service.h"
#include "areas/meeting_control/sql_programme_store.h"
#include "http/item_routes.h"

namespace quarvo::areas::meeting_control {
namespace {

using http::body_object;
using http::id_of;
using http::Method;
using http::send_json;

void add_routes(http::Routes& routes, ProgrammeService& service) {
  const std::string base = "/controle-reuniao";
  const std::string item = base + "/{id}";

  routes.club(Method::get, base, [&service](const ClubActor& actor, const httplib::Request&, httplib::Response& res) {
    send_json(res, 200, service.list(actor));
  });

  // The body is fully validated by `read_new` before `create` runs, so an invalid programme never
  // reaches the service.
  routes.club(Method::post, base, [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
    service.create(actor, read_new(body_object(req)));
    send_json(res, 201, {{"ok", true}});
  });

  routes.club(Method::patch, item,
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                // The body is parsed by `read_patch` before the service sees the id, so an empty
                // or malformed patch fails with 422 whether or not the programme exists.
                service.patch(actor, id_of(req), read_patch(body_object(req)));
                send_json(res, 200, {{"ok", true}});
              });

  routes.club(Method::del, item, [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
    service.remove(actor, id_of(req));
    send_json(res, 200, {{"ok", true}});
  });
}

void register_area(app::Registry& reg) {
  auto& store = reg.keep(std::make_unique<SqlProgrammeStore>(reg.db()));
  add_routes(reg.api(), reg.keep(std::make_unique<ProgrammeService>(store)));
}

}  // namespace

// Passes an empty seed, so this area adds no demo data.
app::Area area() { return {"meeting_control", migrations(), register_area, {}}; }

}  // namespace quarvo::areas::meeting_control
