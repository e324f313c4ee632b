/*
 * Registers the task routes on the REST listener: the list, create, detail, update and delete
 * routes shared with specialty tests, then the routes for a member's answer, its review, the list
 * of answers and grading. Each handler checks the bearer token with the auth service, reads the
 * task id from the first path match and hands the work to the task service, whose ApiError becomes
 * the status and detail through guarded().
 */
#include <string>

#include "http/json_io.h"
#include "http/services.h"
#include "http/training_routes.h"

namespace quarvo::http {

using training::body_or_empty;
using training::id_of;

void add_task_routes(httplib::Server& server, Services& services) {
  const std::string id_path = training::id_path("/tasks");
  // add_item_routes puts "/tasks/create" ahead of the id paths, so "create" never reaches an id
  // handler.
  training::add_item_routes(server, services, &Services::tasks, "/tasks");

  server.Post(id_path + "/response", guarded([&services](const httplib::Request& req, httplib::Response& res) {
    const auto actor = services.auth.authenticate(bearer_token(req));
    // POST and PUT reach the same service call and differ only in the edit flag and in answering
    // 201 or 200.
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
                // This takes no data, but the body must still be empty or a JSON object; its value
                // is discarded.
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
                // The task service reads the grade from the whole body object.
                services.tasks.grade(actor, id_of(req), body_object(req));
                send_json(res, 200, {{"ok", true}});
              }));
}

}  // namespace quarvo::http
