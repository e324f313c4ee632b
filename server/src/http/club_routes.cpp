/*
 * Adds three read-only club routes; each authenticates the bearer token first and passes the
 * resulting member to the clubs service, answering its JSON with 200.
 */
#include "http/json_io.h"
#include "http/services.h"

namespace quarvo::http {

void add_club_routes(httplib::Server& server, Services& services) {
  server.Get("/usuarios/me/clube", guarded([&services](const httplib::Request& req,
                                                        httplib::Response& res) {
    // Authentication comes before any club lookup, so the service only ever sees an authenticated
    // actor.
    const auto actor = services.auth.authenticate(bearer_token(req));
    send_json(res, 200, services.clubs.my_club(actor));
  }));

  server.Get("/usuarios/clube", guarded([&services](const httplib::Request& req,
                                                     httplib::Response& res) {
    const auto actor = services.auth.authenticate(bearer_token(req));
    send_json(res, 200, services.clubs.members(actor));
  }));

  server.Get("/unidades", guarded([&services](const httplib::Request& req,
                                               httplib::Response& res) {
    const auto actor = services.auth.authenticate(bearer_token(req));
    send_json(res, 200, services.clubs.units(actor));
  }));
}

}  // namespace quarvo::http
