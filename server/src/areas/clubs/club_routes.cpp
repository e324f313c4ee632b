#include "areas/clubs/club_area.h"
#include "areas/clubs/club_service.h"
#include "areas/clubs/sql_club_store.h"
#include "http/json_io.h"

namespace quarvo::areas::clubs {
namespace {

void register_area(app::Registry& reg) {
  auto& clubs = reg.keep(std::make_unique<SqlClubStore>(reg.db()));
  auto& members = reg.keep(std::make_unique<SqlMemberStore>(reg.db()));
  auto& service = reg.keep(std::make_unique<ClubService>(clubs, members));
  using http::Method;

  reg.api().club(Method::get, "/usuarios/me/clube",
                 [&service](const ClubActor& actor, const httplib::Request&, httplib::Response& res) {
                   http::send_json(res, 200, service.my_club(actor));
                 });
  reg.api().club(Method::get, "/usuarios/clube",
                 [&service](const ClubActor& actor, const httplib::Request&, httplib::Response& res) {
                   http::send_json(res, 200, service.members(actor));
                 });
  reg.api().club(Method::get, "/unidades",
                 [&service](const ClubActor& actor, const httplib::Request&, httplib::Response& res) {
                   http::send_json(res, 200, service.units(actor));
                 });
}

}  // namespace

app::Area area() { return {"clubs", migrations(), register_area, seed_demo}; }

}  // namespace quarvo::areas::clubs
