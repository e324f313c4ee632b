// Every route the server registers, any method, walked by every kind of caller:
// nobody, each demo role, a member without a club and the director of another
// club. Whatever a route's own rules are, some hold for all of them: the gates
// answer first, nothing fails with a 5xx, and no caller reads or changes the
// records of a club that is not theirs.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "foreign_club.h"
#include "pdf_text.h"
#include "tasks_http.h"
#include "test_server.h"

using namespace quarvo::testing;
using nlohmann::json;

namespace {

struct Identity {
  const char* name;
  long long matricula;
  const char* email;
  const char* nascimento;
  const char* senha;
};

constexpr Identity kClubless{"sem clube", 2024000010, "semclube@demo.quarvo.test", "11/08/2013", "quarvo123"};
constexpr Identity kForeign{"diretora de outro clube", ForeignClub::kDirector, ForeignClub::kEmail,
                            ForeignClub::kBirth, ForeignClub::kPassword};
constexpr Identity kDemoDirector{"Diretor", 2024000001, "diretor@demo.quarvo.test", "12/03/1985", "quarvo123"};
// Least rights first, so that the director's writes come last.
constexpr Identity kDemoRoles[] = {
    {"Desbravador", 2024000006, "desbravador@demo.quarvo.test", "09/09/2012", "quarvo123"},
    {"Padioleiro", 2024000008, "padioleiro@demo.quarvo.test", "03/04/1995", "quarvo123"},
    {"Capitão", 2024000007, "capitao@demo.quarvo.test", "17/06/2011", "quarvo123"},
    {"Conselheiro", 2024000005, "conselheiro@demo.quarvo.test", "14/02/1998", "quarvo123"},
    {"Almoxarife", 2024000004, "almoxarife@demo.quarvo.test", "30/01/1979", "quarvo123"},
    {"Tesoureiro", 2024000003, "tesoureiro@demo.quarvo.test", "21/11/1988", "quarvo123"},
    {"Secretário", 2024000002, "secretario@demo.quarvo.test", "05/07/1990", "quarvo123"},
    {"Administrador Master", 2024000009, "admin@demo.quarvo.test", "25/12/1975", "quarvo123"},
    kDemoDirector,
};

// Bodies a route would accept from someone allowed to use it, so that a missing
// right check shows as a change rather than hiding behind a 422. Others get "{}".
const std::map<std::string, std::string>& bodies() {
  static const std::map<std::string, std::string> b{
      {"POST /tasks/create", R"({"titulo":"Tarefa da ronda"})"},
      {"PUT /tasks/{id}", R"({"titulo":"Tarefa alterada na ronda"})"},
      {"POST /tasks/{id}/response", R"({"resposta":"ronda"})"},
      {"PUT /tasks/{id}/response", R"({"resposta":"ronda alterada"})"},
      {"POST /tasks/{id}/response/grade", R"({"resposta_index":1,"notas_subjetivas":{"0":1}})"},
      {"POST /tests/create", R"({"especialidade":"Teste da ronda"})"},
      {"PUT /tests/{id}", R"({"especialidade":"Teste alterado na ronda"})"},
      {"POST /tests/{id}/submit", R"(["ronda"])"},
      {"POST /tests/{id}/corrigir", R"({"matricula":2024000011,"observacao":"ronda"})"},
      {"POST /frequency/register",
       R"({"data":"2025-01-01","unidade":"Águias","tipo":"culto","presentes":[2024000006],"faltosos":[]})"},
      {"POST /frequency/{id}/relatorio/{matricula}", R"({"presente":true})"},
      {"POST /eventos", R"({"titulo":"Evento da ronda","data":"2030-01-01"})"},
      {"POST /desbravadores/{matricula}/progresso", R"({"classe_id":1})"},
      {"PUT /desbravadores/{matricula}/progresso/{id}", R"({"status":"CONCLUIDO"})"},
      {"PATCH /desbravadores/{matricula}/requisitos/{id}", R"({"concluido":true})"},
  };
  return b;
}

httplib::Result call(httplib::Client& api, const RouteCall& r, const std::string& token) {
  httplib::Headers h;
  if (!token.empty()) h.emplace("Authorization", "Bearer " + token);
  if (r.method == "GET") return api.Get(r.path, h);
  if (r.method == "DELETE") return api.Delete(r.path, h);
  const auto it = bodies().find(r.method + " " + r.pattern);
  const std::string body = it == bodies().end() ? "{}" : it->second;
  if (r.method == "POST") return api.Post(r.path, h, body, "application/json");
  if (r.method == "PUT") return api.Put(r.path, h, body, "application/json");
  return api.Patch(r.path, h, body, "application/json");
}

bool is_logout(const RouteCall& r) { return r.pattern == "/auth/logout"; }

// The one read that crosses clubs on purpose: the master administrator's list of
// every club on the server (its own test checks what it may and may not hold).
bool oversees_every_club(const Identity& who, const RouteCall& r) {
  return who.matricula == 2024000009 && r.method == "GET" && r.pattern == "/admin/clubes";
}

void expect_unchanged(const std::map<std::string, std::string>& before,
                      const std::map<std::string, std::string>& after) {
  ASSERT_EQ(before.size(), after.size());
  for (const auto& [path, answer] : before) {
    const auto now = after.at(path);
    EXPECT_TRUE(now == answer) << path << " changed:\n  before " << answer.substr(0, 300) << "\n  after  "
                               << now.substr(0, 300);
  }
}

class Authorisation : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto db = dir_.file("db.sqlite3");
    { ServerProcess::start(db, true)->stop(); }
    ForeignClub::seed(db);
    server_ = ServerProcess::start(db, false);
    api_ = std::make_unique<httplib::Client>(server_->api());
    routes_ = every_route();
    // Sign-out ends the walker's session, so it is walked last.
    std::stable_partition(routes_.begin(), routes_.end(), [](const RouteCall& r) { return !is_logout(r); });
  }

  std::string token(const Identity& who) {
    const auto t = sign_in(*api_, who.matricula, who.email, who.nascimento, who.senha);
    EXPECT_FALSE(t.empty()) << who.name;
    return t;
  }

  // Every signed-in read as `token` sees it: what must stay the same while
  // others walk.
  std::map<std::string, std::string> snapshot(const std::string& token) {
    std::map<std::string, std::string> out;
    for (const auto& r : routes_)
      if (r.method == "GET" && !r.open) {
        const auto a = get_with(*api_, r.path, token);
        // A document carries the instant it was drawn; what it says is what must stay.
        const bool pdf = a && a->get_header_value("Content-Type") == "application/pdf";
        out[r.path] = a ? std::to_string(a->status) + " " + (pdf ? read_pdf(a->body).text : a->body) : "no answer";
      }
    return out;
  }

  // Walks every route as `token` (none when empty); `check` sees each answer.
  template <class Check>
  void walk(const std::string& who, const std::string& token, Check check) {
    for (const auto& r : routes_) {
      SCOPED_TRACE(who + ": " + r.method + " " + r.path);
      const auto a = call(*api_, r, token);
      ASSERT_TRUE(a) << "no answer";
      EXPECT_LT(a->status, 500) << a->body;
      if (a->status == 200 && a->get_header_value("Content-Type") == "application/pdf") {
        // A document: the checks read its text as a viewer shows it.
        auto shown = *a;
        const auto pdf = read_pdf(a->body);
        EXPECT_TRUE(pdf.valid);
        shown.body = pdf.text;
        check(r, shown);
        continue;
      }
      const auto body = json_of(a);
      if (a->status >= 400) {
        EXPECT_TRUE(body.contains("detail") && body["detail"].is_string()) << a->body;
      }
      check(r, *a);
    }
  }

  TempDir dir_;
  std::unique_ptr<ServerProcess> server_;
  std::unique_ptr<httplib::Client> api_;
  std::vector<RouteCall> routes_;
};

}  // namespace

TEST_F(Authorisation, EveryRouteAsEveryKindOfCaller) {
  // The walk must not pass vacuously: writes of every area are in it.
  for (const char* route : {"POST /frequency/register", "PUT /tasks/{id}", "POST /tests/{id}/corrigir",
                            "DELETE /eventos/{id}", "PATCH /desbravadores/{matricula}/requisitos/{id}",
                            "POST /auth/logout", "POST /auth/login"})
    EXPECT_TRUE(std::any_of(routes_.begin(), routes_.end(),
                            [&](const RouteCall& r) { return r.method + " " + r.pattern == route; }))
        << route;

  const auto demo_watch = token(kDemoDirector);
  const auto foreign_watch = token(kForeign);
  const auto demo_before = snapshot(demo_watch);

  walk("sem token", "", [](const RouteCall& r, const httplib::Response& a) {
    if (!r.open) {
      EXPECT_EQ(a.status, 401) << a.body;
    }
  });

  const auto clubless = token(kClubless);
  walk(kClubless.name, clubless, [](const RouteCall& r, const httplib::Response& a) {
    if (r.club) {
      EXPECT_EQ(a.status, 403) << a.body;
      EXPECT_EQ(json::parse(a.body)["detail"], "Você ainda não faz parte de um clube.");
    }
  });

  const auto foreign = token(kForeign);
  walk(kForeign.name, foreign, [](const RouteCall&, const httplib::Response& a) {
    if (a.status / 100 != 2) return;
    for (const auto& m : demo_club_markers())
      EXPECT_EQ(a.body.find(m), std::string::npos) << "answers \"" << m << "\": " << a.body;
  });
  // Nothing the other club's director sent changed anything the demo club reads.
  expect_unchanged(demo_before, snapshot(demo_watch));

  const auto foreign_before = snapshot(foreign_watch);
  for (const auto& who : kDemoRoles) {
    const auto t = token(who);
    walk(who.name, t, [&who](const RouteCall& r, const httplib::Response& a) {
      if (a.status / 100 != 2 || oversees_every_club(who, r)) return;
      for (const auto& m : ForeignClub::markers())
        EXPECT_EQ(a.body.find(m), std::string::npos) << "answers \"" << m << "\": " << a.body;
    });
    // The walk ended with POST /auth/logout: that session is over, no other one.
    EXPECT_EQ(status_of(get_with(*api_, "/auth/me", t)), 401) << who.name;
  }
  expect_unchanged(foreign_before, snapshot(foreign_watch));
  EXPECT_EQ(status_of(get_with(*api_, "/auth/me", demo_watch)), 200);
  EXPECT_EQ(status_of(get_with(*api_, "/auth/me", foreign)), 401);
  EXPECT_EQ(status_of(get_with(*api_, "/auth/me", clubless)), 401);
}
