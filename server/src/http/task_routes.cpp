#include <string>

#include "http/json_io.h"
#include "http/services.h"

namespace quarvo::http {
namespace {

std::int64_t id_of(const httplib::Request& req) { return std::stoll(req.matches[1].str()); }

// An action that takes no data accepts an empty body as well as "{}".
nlohmann::json body_or_empty(const httplib::Request& req) {
  return req.body.empty() ? nlohmann::json::object() : body_object(req);
}

}  // namespace

void add_task_routes(httplib::Server& server, Services& services) {
  // Ids are digits only (at most 18, so they fit), which keeps "create" literal.
  constexpr const char* kId = R"(/tasks/(\d{1,18}))";
  const std::string id_path = kId;

  server.Get("/tasks", guarded([&services](const httplib::Request& req, httplib::Response& res) {
    const auto actor = services.auth.authenticate(bearer_token(req));
    send_json(res, 200, services.tasks.list(actor));
  }));

  server.Post("/tasks/create", guarded([&services](const httplib::Request& req, httplib::Response& res) {
    const auto actor = services.auth.authenticate(bearer_token(req));
    services.tasks.create(actor, body_object(req));
    send_json(res, 201, {{"ok", true}});
  }));

  server.Get(id_path, guarded([&services](const httplib::Request& req, httplib::Response& res) {
    const auto actor = services.auth.authenticate(bearer_token(req));
    send_json(res, 200, services.tasks.detail(actor, id_of(req)));
  }));

  server.Put(id_path, guarded([&services](const httplib::Request& req, httplib::Response& res) {
    const auto actor = services.auth.authenticate(bearer_token(req));
    services.tasks.update(actor, id_of(req), body_object(req));
    send_json(res, 200, {{"ok", true}});
  }));

  server.Delete(id_path, guarded([&services](const httplib::Request& req, httplib::Response& res) {
    const auto actor = services.auth.authenticate(bearer_token(req));
    services.tasks.remove(actor, id_of(req));
    send_json(res, 200, {{"ok", true}});
  }));

  server.Post(id_path + "/response", guarded([&services](const httplib::Request& req, httplib::Response& res) {
    const auto actor = services.auth.authenticate(bearer_token(req));
    services.tasks.answer(actor, id_of(req), body_object(req), /*edit=*/false);
    send_json(res, 201, {{"ok", true}});
  }));

  server.Put(id_path + "/response", guarded([&services](const httplib::Request& req, httplib::Response& res) {
    const auto actor = services.auth.authenticate(bearer_token(req));
    services.tasks.answer(actor, id_of(req), body_object(req), /*edit=*/true);
    send_json(res, 200, {{"ok", true}});
  }));

  server.Post(id_path + "/response/submit-for-review",
              guarded([&services](const httplib::Request& req, httplib::Response& res) {
                const auto actor = services.auth.authenticate(bearer_token(req));
                body_or_empty(req);
                services.tasks.submit_for_review(actor, id_of(req));
                send_json(res, 200, {{"ok", true}});
              }));

  server.Get(id_path + "/responses", guarded([&services](const httplib::Request& req, httplib::Response& res) {
    const auto actor = services.auth.authenticate(bearer_token(req));
    send_json(res, 200, services.tasks.responses(actor, id_of(req)));
  }));

  server.Post(id_path + "/response/grade",
              guarded([&services](const httplib::Request& req, httplib::Response& res) {
                const auto actor = services.auth.authenticate(bearer_token(req));
                services.tasks.grade(actor, id_of(req), body_object(req));
                send_json(res, 200, {{"ok", true}});
              }));
}

}  // namespace quarvo::http
