/*
 * Wires the direction meetings area into the HTTP API. It builds one SQL store and one service,
 * both kept by the registry, and maps each meetings path to a service call whose JSON or PDF it
 * sends back. Request bodies are read and validated as call arguments, so a malformed body is
 * refused before the service checks the actor's role. area() bundles the area's name, migrations,
 * route registration and demo seed.
 */
#include "areas/meetings/meeting_area.h"
#include "areas/meetings/meeting_minutes.h"
#include "areas/meetings/meeting_rules.h"
#include "areas/meetings/meeting_service.h"
#include "areas/meetings/sql_meeting_store.h"
#include "documents/document.h"
#include "http/item_routes.h"

namespace quarvo::areas::meetings {
namespace {

using http::body_object;
using http::body_or_empty;
using http::id_of;
using http::Method;
using http::send_json;

// The topic's position, the second number of the path.
std::int64_t position_of(const httplib::Request& req) { return std::stoll(req.matches[2].str()); }

void add_routes(http::Routes& routes, MeetingService& service) {
  // In a topic path the first {id} is the meeting and the second is the topic's position, which
  // position_of reads from the second capture.
  const std::string item = "/meetings/{id}";
  // A topic is named by its position in the meeting's list, counted from zero.
  const std::string topic = item + "/topicos/{id}";

  routes.club(Method::get, "/meetings",
              [&service](const ClubActor& actor, const httplib::Request&, httplib::Response& res) {
                send_json(res, 200, service.list(actor));
              });

  routes.club(Method::post, "/meetings",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                const auto body = body_object(req);
                // Answers 201 with the new meeting's full detail, as the service reads it back
                // after storing.
                send_json(res, 201,
                          service.create(actor, read_info(body), read_attendees(body), read_first_topics(body)));
              });

  routes.club(Method::get, item, [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
    send_json(res, 200, service.detail(actor, id_of(req)));
  });

  routes.club(Method::del, item, [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
    service.remove(actor, id_of(req));
    send_json(res, 200, {{"ok", true}});
  });

  routes.club(Method::get, item + "/pdf",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                const auto id = id_of(req);
                // The club name comes from the acting member, and the file is named by the meeting
                // id, so meeting 7 downloads as "ata-7.pdf".
                documents::answer_pdf(res, minutes_pdf(service.minutes(actor, id), actor.member.nome_clube),
                                      "ata-" + std::to_string(id) + ".pdf");
              },
              http::Load::heavy);

  routes.club(Method::put, item + "/info",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                send_json(res, 200, service.update(actor, id_of(req), read_info(body_object(req))));
              });

  routes.club(Method::post, item + "/finalizar",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                body_or_empty(req);
                service.finalise(actor, id_of(req));
                send_json(res, 200, {{"ok", true}});
              });

  routes.club(Method::post, item + "/topicos",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                service.add_topic(actor, id_of(req), read_topic(body_object(req)));
                send_json(res, 201, {{"ok", true}});
              });

  routes.club(Method::del, topic, [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
    service.remove_topic(actor, id_of(req), position_of(req));
    send_json(res, 200, {{"ok", true}});
  });

  routes.club(Method::put, topic + "/decisao",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                service.set_decision(actor, id_of(req), position_of(req), read_decision(body_object(req)));
                send_json(res, 200, {{"ok", true}});
              });
}

void register_area(app::Registry& reg) {
  // The registry keeps both objects, and the routes capture the service by reference, so they
  // depend on the registry owning it for as long as routes run.
  auto& store = reg.keep(std::make_unique<SqlMeetingStore>(reg.db()));
  add_routes(reg.api(), reg.keep(std::make_unique<MeetingService>(store)));
}

}  // namespace

// The area's name, its migrations, its registration and its demo seed, in the order app::Area
// takes them.
app::Area area() { return {"meetings", migrations(), register_area, seed_demo}; }

}  // namespace quarvo::areas::meetings
