#include "areas/specialties/specialty_area.h"
#include "areas/specialties/specialty_service.h"
#include "areas/specialties/sql_specialty_store.h"
#include "http/item_routes.h"

namespace quarvo::areas::specialties {
namespace {

using http::Method;
using http::send_json;

void add_routes(http::Routes& routes, SpecialtyService& service) {
  // Earned specialties stay the member's own when they change clubs, so the route
  // needs a signed-in member, not a club.
  routes.member(Method::get, "/especialidades/atribuidas",
                [&service](const Actor& actor, const httplib::Request&, httplib::Response& res) {
                  send_json(res, 200, service.earned(actor));
                });
}

void register_area(app::Registry& reg) {
  auto& store = reg.keep(std::make_unique<SqlSpecialtyStore>(reg.db()));
  add_routes(reg.api(), reg.keep(std::make_unique<SpecialtyService>(store)));
}

}  // namespace

app::Area area() { return {"specialties", migrations(), register_area, seed_demo}; }

}  // namespace quarvo::areas::specialties
