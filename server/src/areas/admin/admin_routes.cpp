#include "areas/admin/admin_area.h"
#include "areas/admin/admin_service.h"
#include "areas/admin/sql_admin_store.h"
#include "http/item_routes.h"

namespace quarvo::areas::admin {
namespace {

using http::Method;
using http::send_json;

void add_routes(http::Routes& routes, AdminService& service) {
  // Not a club route: the master administrator oversees every club, and the
  // service refuses everyone else.
  routes.member(Method::get, "/admin/clubes",
                [&service](const Actor& actor, const httplib::Request&, httplib::Response& res) {
                  send_json(res, 200, service.clubs(actor));
                });
}

void register_area(app::Registry& reg) {
  auto& store = reg.keep(std::make_unique<SqlAdminStore>(reg.db()));
  add_routes(reg.api(), reg.keep(std::make_unique<AdminService>(store)));
}

}  // namespace

app::Area area() { return {"admin", migrations(), register_area, nullptr}; }

}  // namespace quarvo::areas::admin
