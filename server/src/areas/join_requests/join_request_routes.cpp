/*
 * Wires the join-request queue into the HTTP API. register_area builds the SQL stores for
 * requests, clubs and members on the registry's database and hands them to one JoinRequestService.
 * add_routes then binds three club-scoped endpoints to that service. Each handler only takes the
 * path id and body and sends the service's JSON with status 200; role checks and refusals happen
 * inside the service.
 */
#include "areas/clubs/sql_club_store.h"
#include "areas/join_requests/join_request_area.h"
#include "areas/join_requests/join_request_service.h"
#include "areas/join_requests/sql_join_request_store.h"
#include "http/item_routes.h"

namespace quarvo::areas::join_requests {
namespace {

using http::body_object;
using http::id_of;
using http::Method;
using http::send_json;

// Both fields are optional lines capped at kMaxNameChars; what an absent or blank one means is
// decided in JoinRequestService::apply.
Approval read_approval(const nlohmann::json& body) {
  return {http::opt_line(body, "unidade", http::kMaxNameChars), http::opt_line(body, "cargo", http::kMaxNameChars)};
}

// The lambdas capture the service by reference, so it must live as long as the routes;
// register_area passes one held through reg.keep.
void add_routes(http::Routes& routes, JoinRequestService& service) {
  routes.club(Method::get, "/join-requests",
              [&service](const ClubActor& actor, const httplib::Request&, httplib::Response& res) {
                send_json(res, 200, service.list(actor));
              });

  routes.club(Method::post, "/join-requests/{id}/approve",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                send_json(res, 200, service.approve(actor, id_of(req), read_approval(body_object(req))));
              });

  routes.club(Method::post, "/join-requests/{id}/deny",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                const auto body = body_object(req);
                // The refusal reason is read as text of up to 2000 characters, empty when absent;
                // deny then refuses it when it has fewer than three characters after trimming.
                send_json(res, 200, service.deny(actor, id_of(req), http::text_or_empty(body, "motivo", 2000)));
              });
}

void register_area(app::Registry& reg) {
  auto& store = reg.keep(std::make_unique<SqlJoinRequestStore>(reg.db()));
  auto& clubs = reg.keep(std::make_unique<clubs::SqlClubStore>(reg.db()));
  auto& members = reg.keep(std::make_unique<clubs::SqlMemberStore>(reg.db()));
  // The service keeps references to these three stores, so they are held through reg.keep
  // alongside it.
  add_routes(reg.api(), reg.keep(std::make_unique<JoinRequestService>(store, clubs, members)));
}

}  // namespace

app::Area area() { return {"join_requests", migrations(), register_area, seed_demo}; }

}  // namespace quarvo::areas::join_requests
