/*
 * Registers the specialty test routes: the shared item routes, then submitting answers, listing
 * answers, correcting one member's answer and releasing or scheduling a test. Every handler first
 * authenticates the bearer token with the auth service and takes the test id from the first path
 * match. The body formats differ by route: a bare list, an object with a matricula, or none with
 * its data in the query.
 */
#include <string>

#include "http/json_io.h"
#include "http/services.h"
#include "http/training_routes.h"
#include "services/api_error.h"

namespace quarvo::http {

using training::body_or_empty;
using training::id_of;

void add_test_routes(httplib::Server& server, Services& services) {
  const std::string id_path = training::id_path("/tests");
  training::add_item_routes(server, services, &Services::tests, "/tests");

  // The body is a bare JSON list: one answer per question, in order.
  server.Post(id_path + "/submit", guarded([&services](const httplib::Request& req, httplib::Response& res) {
    const auto actor = services.auth.authenticate(bearer_token(req));
    // Parsing without exceptions gives a discarded value on bad JSON, which is turned into an
    // invalid-request error here; body_object is not used because the body is a list.
    const auto answers = nlohmann::json::parse(req.body, nullptr, false);
    if (answers.is_discarded()) fail_invalid("O corpo da requisição não é um JSON válido.");
    send_json(res, 200, services.tests.submit(actor, id_of(req), answers));
  }));

  server.Get(id_path + "/responses", guarded([&services](const httplib::Request& req, httplib::Response& res) {
    const auto actor = services.auth.authenticate(bearer_token(req));
    send_json(res, 200, services.tests.responses(actor, id_of(req)));
  }));

  server.Post(id_path + "/corrigir", guarded([&services](const httplib::Request& req, httplib::Response& res) {
    const auto actor = services.auth.authenticate(bearer_token(req));
    const auto body = body_object(req);
    // The matricula picks whose answer is corrected; without it the request fails before the
    // service is called, and the service then receives the whole body.
    const auto matricula = opt_matricula(body, "matricula");
    if (!matricula) fail_invalid("Informe a matrícula da resposta.");
    services.tests.correct(actor, id_of(req), *matricula, body);
    send_json(res, 200, {{"ok", true}});
  }));

  server.Post(id_path + "/liberar", guarded([&services](const httplib::Request& req, httplib::Response& res) {
    const auto actor = services.auth.authenticate(bearer_token(req));
    // No data is needed, but a body that is neither empty nor a JSON object is still refused.
    body_or_empty(req);
    services.tests.release(actor, id_of(req));
    send_json(res, 200, {{"ok", true}});
  }));

  server.Post(id_path + "/programar-liberacao",
              guarded([&services](const httplib::Request& req, httplib::Response& res) {
                const auto actor = services.auth.authenticate(bearer_token(req));
                body_or_empty(req);
                // The date and time come from the query string, not the body; httplib gives an
                // empty string for a missing one, and the service decides what that means.
                services.tests.schedule(actor, id_of(req), req.get_param_value("data_liberacao"),
                                        req.get_param_value("hora_liberacao"));
                send_json(res, 200, {{"ok", true}});
              }));
}

}  // namespace quarvo::http
