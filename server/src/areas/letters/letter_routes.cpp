/*
 * Exposes the letters area under /oficios. register_area creates the letter and club stores on the
 * registry database and one LetterService over them, and add_routes maps listing, creating,
 * changing, deleting and the two PDF endpoints onto it. Handlers only convert the request:
 * read_letter validates bodies and id_of takes the path id, while the service checks the actor's
 * role and club.
 */
#include "areas/clubs/sql_club_store.h"
#include "areas/letters/letter_area.h"
#include "areas/letters/letter_service.h"
#include "areas/letters/sql_letter_store.h"
#include "documents/document.h"
#include "http/item_routes.h"

namespace quarvo::areas::letters {
namespace {

using http::body_object;
using http::body_or_empty;
using http::id_of;
using http::Method;
using http::send_json;

void add_routes(http::Routes& routes, LetterService& service) {
  routes.club(Method::get, "/oficios", [&service](const ClubActor& actor, const httplib::Request&, httplib::Response& res) {
    send_json(res, 200, service.list(actor));
  });
  routes.club(Method::post, "/oficios",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                // A created letter answers 201; every other JSON route here answers 200.
                send_json(res, 201, service.create(actor, read_letter(body_object(req))));
              });
  routes.club(Method::put, "/oficios/{id}",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                send_json(res, 200, service.update(actor, id_of(req), read_letter(body_object(req))));
              });
  routes.club(Method::del, "/oficios/{id}",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                service.remove(actor, id_of(req));
                send_json(res, 200, {{"ok", true}});
              });
  routes.club(Method::post, "/oficios/{id}/pdf",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                // The body is read and its value discarded. This POST draws the letter and marks
                // it as generated, but answers only with the file name.
                body_or_empty(req);
                send_json(res, 200, service.render(actor, id_of(req)));
              });
  routes.club(Method::get, "/oficios/{id}/pdf",
              [&service](const ClubActor& actor, const httplib::Request& req, httplib::Response& res) {
                // The GET draws the PDF again on every call and sends its bytes under the
                // service's file name. It is registered as Load::heavy.
                auto [pdf, name] = service.pdf(actor, id_of(req));
                documents::answer_pdf(res, std::move(pdf), name);
              },
              http::Load::heavy);
}

void register_area(app::Registry& reg) {
  auto& letters = reg.keep(std::make_unique<SqlLetterStore>(reg.db()));
  auto& clubs = reg.keep(std::make_unique<clubs::SqlClubStore>(reg.db()));
  // The service keeps references to both stores, so they are held through reg.keep alongside it.
  add_routes(reg.api(), reg.keep(std::make_unique<LetterService>(letters, clubs)));
}

}  // namespace

app::Area area() { return {"letters", migrations(), register_area, seed_demo}; }

}  // namespace quarvo::areas::letters
