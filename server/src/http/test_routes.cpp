#include <string>

#include "http/json_io.h"
#include "http/services.h"
#include "services/api_error.h"

namespace quarvo::http {
namespace {

std::int64_t id_of(const httplib::Request& req) { return std::stoll(req.matches[1].str()); }

nlohmann::json body_or_empty(const httplib::Request& req) {
  return req.body.empty() ? nlohmann::json::object() : body_object(req);
}

}  // namespace

void add_test_routes(httplib::Server& server, Services& services) {
  constexpr const char* kId = R"(/tests/(\d{1,18}))";
  const std::string id_path = kId;

  server.Get("/tests", guarded([&services](const httplib::Request& req, httplib::Response& res) {
    const auto actor = services.auth.authenticate(bearer_token(req));
    send_json(res, 200, services.tests.list(actor));
  }));

  server.Post("/tests/create", guarded([&services](const httplib::Request& req, httplib::Response& res) {
    const auto actor = services.auth.authenticate(bearer_token(req));
    services.tests.create(actor, body_object(req));
    send_json(res, 201, {{"ok", true}});
  }));

  server.Get(id_path, guarded([&services](const httplib::Request& req, httplib::Response& res) {
    const auto actor = services.auth.authenticate(bearer_token(req));
    send_json(res, 200, services.tests.detail(actor, id_of(req)));
  }));

  server.Put(id_path, guarded([&services](const httplib::Request& req, httplib::Response& res) {
    const auto actor = services.auth.authenticate(bearer_token(req));
    services.tests.update(actor, id_of(req), body_object(req));
    send_json(res, 200, {{"ok", true}});
  }));

  server.Delete(id_path, guarded([&services](const httplib::Request& req, httplib::Response& res) {
    const auto actor = services.auth.authenticate(bearer_token(req));
    services.tests.remove(actor, id_of(req));
    send_json(res, 200, {{"ok", true}});
  }));

  // The body is a bare JSON list: one answer per question, in order.
  server.Post(id_path + "/submit", guarded([&services](const httplib::Request& req, httplib::Response& res) {
    const auto actor = services.auth.authenticate(bearer_token(req));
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
    const auto matricula = opt_matricula(body, "matricula");
    if (!matricula) fail_invalid("Informe a matrícula da resposta.");
    services.tests.correct(actor, id_of(req), *matricula, body);
    send_json(res, 200, {{"ok", true}});
  }));

  server.Post(id_path + "/liberar", guarded([&services](const httplib::Request& req, httplib::Response& res) {
    const auto actor = services.auth.authenticate(bearer_token(req));
    body_or_empty(req);
    services.tests.release(actor, id_of(req));
    send_json(res, 200, {{"ok", true}});
  }));

  server.Post(id_path + "/programar-liberacao",
              guarded([&services](const httplib::Request& req, httplib::Response& res) {
                const auto actor = services.auth.authenticate(bearer_token(req));
                body_or_empty(req);
                services.tests.schedule(actor, id_of(req), req.get_param_value("data_liberacao"),
                                        req.get_param_value("hora_liberacao"));
                send_json(res, 200, {{"ok", true}});
              }));
}

}  // namespace quarvo::http
