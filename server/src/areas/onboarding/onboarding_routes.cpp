/*
 * Wires the onboarding HTTP routes to OnboardingService and packs the area for the app. Every
 * route is a member route: it reads the request body or query with the http helpers, calls one
 * service method and sends its JSON. register_area builds four SQL stores on the registry's
 * connection and keeps them and the service alive in the registry. area() hands the name,
 * migrations, register_area and seed_demo to the app.
 */
#include "areas/auth/sql_attempt_store.h"
#include "areas/clubs/sql_club_store.h"
#include "areas/join_requests/sql_join_request_store.h"
#include "areas/onboarding/onboarding_area.h"
#include "areas/onboarding/onboarding_service.h"
#include "areas/onboarding/sql_onboarding_store.h"
#include "http/item_routes.h"

namespace quarvo::areas::onboarding {
namespace {

using http::body_object;
using http::body_or_empty;
using http::line_or_empty;
using http::Method;
using http::send_json;

void add_routes(http::Routes& routes, OnboardingService& service) {
  routes.member(Method::get, "/onboarding/profile",
                [&service](const Actor& actor, const httplib::Request&, httplib::Response& res) {
                  // In the order the page shows the fields.
                  res.status = 200;
                  // The profile is an ordered_json, dumped here directly so its keys keep that
                  // order.
                  res.set_content(service.profile(actor).dump(), "application/json; charset=utf-8");
                });

  routes.member(Method::post, "/onboarding/profile",
                [&service](const Actor& actor, const httplib::Request& req, httplib::Response& res) {
                  send_json(res, 200, service.save_profile(actor, body_object(req)));
                });

  // One send and one verify route per channel, each under /account/verification/ followed by
  // channel_name.
  for (const auto canal : {Channel::email, Channel::sms}) {
    const std::string base = std::string("/account/verification/") + channel_name(canal);
    routes.member(Method::post, base + "/send",
                  [&service, canal](const Actor& actor, const httplib::Request& req, httplib::Response& res) {
                    body_or_empty(req);
                    // remote_addr feeds the per-address attempt limit.
                    send_json(res, 200, service.send_code(actor, canal, req.remote_addr));
                  });
    routes.member(Method::post, base + "/verify",
                  [&service, canal](const Actor& actor, const httplib::Request& req, httplib::Response& res) {
                    const auto body = body_object(req);
                    send_json(res, 200,
                              service.verify_code(actor, canal, line_or_empty(body, "codigo", http::kMaxShortTextChars)));
                  });
  }

  routes.member(Method::get, "/onboarding/clubs",
                [&service](const Actor& actor, const httplib::Request& req, httplib::Response& res) {
                  // Without a scope the search is by city; other values are checked by the
                  // service.
                  const auto scope = req.has_param("scope") ? req.get_param_value("scope") : std::string("cidade");
                  send_json(res, 200, service.clubs(actor, scope));
                });

  routes.member(Method::post, "/onboarding/clubs/join",
                [&service](const Actor& actor, const httplib::Request& req, httplib::Response& res) {
                  const auto body = body_object(req);
                  // 201 because a join request is created; an empty funcao becomes "Desbravador"
                  // in the service.
                  send_json(res, 201,
                            service.join(actor, line_or_empty(body, "clube_codigo", http::kMaxShortTextChars),
                                         line_or_empty(body, "codigo_convite", http::kMaxShortTextChars),
                                         line_or_empty(body, "funcao", http::kMaxNameChars), req.remote_addr));
                });

  routes.member(Method::post, "/onboarding/clubs/activate",
                [&service](const Actor& actor, const httplib::Request& req, httplib::Response& res) {
                  const auto body = body_object(req);
                  send_json(res, 200,
                            service.activate(actor, line_or_empty(body, "codigo_ativacao", http::kMaxShortTextChars),
                                             req.remote_addr));
                });
}

void register_area(app::Registry& reg) {
  // keep() returns a reference to what the registry now owns; the service holds references to
  // these stores, so they must live in the registry as long as it does.
  auto& store = reg.keep(std::make_unique<SqlOnboardingStore>(reg.db()));
  auto& requests = reg.keep(std::make_unique<join_requests::SqlJoinRequestStore>(reg.db()));
  auto& clubs = reg.keep(std::make_unique<clubs::SqlClubStore>(reg.db()));
  auto& attempts = reg.keep(std::make_unique<auth::SqlAttemptStore>(reg.db()));
  add_routes(reg.api(), reg.keep(std::make_unique<OnboardingService>(store, requests, clubs, attempts)));
}

}  // namespace

app::Area area() { return {"onboarding", migrations(), register_area, seed_demo}; }

}  // namespace quarvo::areas::onboarding
