/*
 * Test helpers for cross-club isolation. They list the server's routes with every path parameter
 * filled with sample values from both clubs, seed a second club into a database file, and check
 * that an answer holds none of a club's marker texts. The route lists come from building an
 * app::Installation over a throwaway database and reading its registered routes, so no server
 * process runs for them. markers() names texts found only in the records that seed() writes.
 */
#include "foreign_club.h"

#include <gtest/gtest.h>

#include <map>

#include "app/areas.h"
#include "areas/clubs/sql_club_store.h"
#include "core/secrets.h"
#include "test_server.h"

namespace quarvo::testing {

namespace {

// Values for each path parameter name of http/routes.h: the demo club's and the
// other club's, and "todas" for the all-units reads.
const std::map<std::string, std::vector<std::string>>& samples() {
  // Keys keep their braces, because expand() looks up the placeholder exactly as cut from the
  // path. The registration numbers are the demo club's and kDirector. The units are "todas" and
  // one percent-encoded unit name from each club.
  static const std::map<std::string, std::vector<std::string>> values{
      {"{id}", {"1"}},
      {"{matricula}", {"2024000006", "2025000001"}},
      {"{unidade}", {"todas", "%C3%81guias", "Corujas%20Secretas"}},
  };
  return values;
}

// Fills the first placeholder with each of its values and recurses on the rest, giving the cross
// product of all values. A path with {unidade} and {id} yields 3 × 1 = 3 paths; a path with no
// braces comes back unchanged.
std::vector<std::string> expand(const std::string& path) {
  const auto open = path.find('{');
  if (open == std::string::npos) return {path};
  const auto close = path.find('}', open);
  const auto name = path.substr(open, close - open + 1);
  const auto it = samples().find(name);
  // An unknown placeholder yields no paths, so its route drops out of the walk, while the recorded
  // failure still fails the suite.
  if (it == samples().end()) {
    ADD_FAILURE() << "no values for the path parameter " << name << " of " << path
                  << "; add them to samples() in foreign_club.cpp";
    return {};
  }
  std::vector<std::string> out;
  for (const auto& value : it->second)
    for (auto& rest : expand(path.substr(close + 1))) out.push_back(path.substr(0, open) + value + rest);
  return out;
}

}  // namespace

std::vector<SignedInRead> signed_in_reads() {
  TempDir dir;
  auto db = app::open_database(dir.file("routes.sqlite3"));
  httplib::Server api, chat;
  const sealing::Sealer sealer(std::string(sealing::kKeyBytes, 'k'));  // only the routes are read
  const app::Installation installed(*db, api, chat, sealer);
  std::vector<SignedInRead> out;
  // Every filled path of a route copies that route's club flag.
  for (const auto& get : installed.api_routes().signed_in_gets())
    for (auto& path : expand(get.path)) out.push_back({std::move(path), get.club});
  return out;
}

std::vector<RouteCall> every_route() {
  TempDir dir;
  auto db = app::open_database(dir.file("routes.sqlite3"));
  httplib::Server api, chat;
  const sealing::Sealer sealer(std::string(sealing::kKeyBytes, 'k'));  // only the routes are read
  const app::Installation installed(*db, api, chat, sealer);
  static const std::map<http::Method, const char*> kNames{{http::Method::get, "GET"},
                                                          {http::Method::post, "POST"},
                                                          {http::Method::put, "PUT"},
                                                          {http::Method::patch, "PATCH"},
                                                          {http::Method::del, "DELETE"}};
  std::vector<RouteCall> out;
  for (const auto& route : installed.api_routes().registered())
    for (auto& path : expand(route.path))
      out.push_back({kNames.at(route.method), route.path, std::move(path), route.access == http::Access::open,
                     route.access == http::Access::club});
  return out;
}

std::vector<std::string> ForeignClub::markers() {
  return {"OUTRO1", "Clube Forasteiro", "Corujas Secretas", "Forasteira Outro Clube",
          "2025000001", "forasteira@outro.quarvo.test"};
}

void ForeignClub::seed(const std::string& db_path) {
  secrets::init();
  auto db = app::open_database(test_database(db_path));
  areas::clubs::SqlClubStore clubs(*db);
  areas::clubs::SqlMemberStore members(*db);
  // The three inserts share one transaction, since the unit needs the club's new id and the member
  // needs both ids.
  db->transaction([&] {
    areas::clubs::ClubRecord c;
    c.codigo = "OUTRO1";
    c.nome = "Clube Forasteiro";
    c.cidade = "Recife";
    c.estado = "PE";
    const auto clube_id = clubs.insert(c);
    areas::clubs::UnitRecord u;
    u.clube_id = clube_id;
    u.nome = "Corujas Secretas";
    const auto unidade_id = clubs.insert_unit(u);
    MemberRecord m;
    m.matricula = kDirector;
    m.nome = "Forasteira Outro Clube";
    m.email = kEmail;
    m.funcao = "Diretor de Clube";
    m.clube_id = clube_id;
    m.unidade_id = unidade_id;
    m.data_nascimento = "1980-02-02";
    // The stored hash is of kPassword, so the seeded director can sign in with that constant.
    m.senha_hash = secrets::hash_password(kPassword);
    members.insert(m);
  });
}

std::vector<std::string> demo_club_markers() {
  return {"DEMO01", "Clube de Desbravadores Demo", "Águias", "Diretor Demo", "2024000006"};
}

void expect_no_foreign_data(httplib::Client& api, const std::string& token,
                            const std::string& path, const std::vector<std::string>& markers) {
  const auto r = get_with(api, path, token);
  ASSERT_TRUE(r) << path;
  // Refusing counts as passing. Any non-4xx status other than 200 fails, and a 200 body must not
  // contain any marker, even as a substring.
  if (r->status >= 400 && r->status < 500) return;
  ASSERT_EQ(r->status, 200) << path << ' ' << r->body;
  for (const auto& m : markers)
    EXPECT_EQ(r->body.find(m), std::string::npos) << path << " leaks \"" << m << "\": " << r->body;
}

}  // namespace quarvo::testing
