/*
 * Exposes the account settings HTTP routes and wires them to SettingsService. register_area
 * creates the settings, session and attempt stores on the registry's database, hands their
 * ownership to the registry, and builds the service over them. area() packages the area's name,
 * its migrations and this registration. Each route parses the JSON body where there is one and
 * sends the service's answer as JSON with status 200.
 */
#include "areas/auth/sql_attempt_store.h"
#include "areas/auth/sql_session_store.h"
#include "areas/settings/settings_area.h"
#include "areas/settings/settings_service.h"
#include "areas/settings/sql_settings_store.h"
#include "http/item_routes.h"

namespace quarvo::areas::settings {
namespace {

using http::body_object;
using http::line_or_empty;
using http::Method;
using http::send_json;
using http::text_or_empty;

// Builds BasicData in the order nome, email, telefone, endereco. The name has its own character
// limit; the other fields share the short-text limit.
BasicData read_basic(const nlohmann::json& body) {
  return {line_or_empty(body, "nome", http::kMaxNameChars), line_or_empty(body, "email", http::kMaxShortTextChars),
          line_or_empty(body, "telefone", http::kMaxShortTextChars),
          line_or_empty(body, "endereco", http::kMaxShortTextChars)};
}

// Passwords are only limited in length: any character may be part of one.
PasswordChange read_password_change(const nlohmann::json& body) {
  return {text_or_empty(body, "senha_atual", http::kMaxShortTextChars),
          text_or_empty(body, "nova_senha", http::kMaxShortTextChars)};
}

void add_routes(http::Routes& routes, SettingsService& service) {
  // Every route is registered through routes.member, which hands the handler the Actor.
  routes.member(Method::get, "/settings", [&service](const Actor& actor, const httplib::Request&, httplib::Response& res) {
    send_json(res, 200, service.account(actor));
  });

  routes.member(Method::put, "/settings",
                [&service](const Actor& actor, const httplib::Request& req, httplib::Response& res) {
                  send_json(res, 200, service.request_basic_change(actor, read_basic(body_object(req))));
                });

  routes.member(Method::get, "/settings/dados-pessoais",
                [&service](const Actor& actor, const httplib::Request&, httplib::Response& res) {
                  send_json(res, 200, service.personal_data(actor));
                });

  routes.member(Method::put, "/settings/dados-pessoais",
                [&service](const Actor& actor, const httplib::Request& req, httplib::Response& res) {
                  // Personal data passes the whole body object to the service, unlike the basic
                  // change, which goes through read_basic.
                  send_json(res, 200, service.update_personal_data(actor, body_object(req)));
                });

  // The token is read only to keep its own session open.
  routes.member(Method::post, "/settings/change-password",
                [&service](const Actor& actor, const httplib::Request& req, httplib::Response& res) {
                  // Besides the two passwords, the service receives the bearer token and the
                  // caller's remote address.
                  send_json(res, 200,
                            service.change_password(actor, read_password_change(body_object(req)),
                                                    http::bearer_token(req), req.remote_addr));
                });
}

void register_area(app::Registry& reg) {
  // The stores are created first because the service takes references to them. reg.keep takes
  // ownership of each unique_ptr and hands back a reference.
  auto& store = reg.keep(std::make_unique<SqlSettingsStore>(reg.db()));
  auto& sessions = reg.keep(std::make_unique<auth::SqlSessionStore>(reg.db()));
  auto& attempts = reg.keep(std::make_unique<auth::SqlAttemptStore>(reg.db()));
  add_routes(reg.api(), reg.keep(std::make_unique<SettingsService>(store, sessions, attempts)));
}

}  // namespace

app::Area area() { return {"settings", migrations(), register_area, {}}; }

}  // namespace quarvo::areas::settings
