/*
 * Tests the class-progress routes under /desbravadores/{matricula} and the club's class report.
 * Each test gets a freshly seeded database and its own server. The fixture caches one token per
 * account and sends JSON as a chosen account. Refused writes are checked by comparing the whole
 * progress answer before and after. The tests cover who may read or modify, the start-tick-status
 * flow, input validation, grouped starts, concurrent starts, and isolation from a second club
 * seeded into the same file.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "foreign_club.h"
#include "test_server.h"
#include "util/dates.h"

using namespace quarvo;
using namespace quarvo::testing;
using nlohmann::json;

namespace {

constexpr long long kDirector = 2024000001;
constexpr long long kCounsellor = 2024000005;
constexpr long long kScout = 2024000006;
constexpr long long kAna = 2024000011;
constexpr long long kLucas = 2024000012;
constexpr long long kSofia = 2024000021;

// Credentials of the demo accounts the tests can sign in as. token() adds the password they all
// share.
struct Account {
  long long matricula;
  const char* email;
  const char* birth;
};
constexpr Account kAccounts[] = {
    {2024000001, "diretor@demo.quarvo.test", "12/03/1985"},
    {2024000002, "secretario@demo.quarvo.test", "05/07/1990"},
    {2024000005, "conselheiro@demo.quarvo.test", "14/02/1998"},
    {2024000006, "desbravador@demo.quarvo.test", "09/09/2012"},
    {2024000007, "capitao@demo.quarvo.test", "17/06/2011"},
    {2024000008, "padioleiro@demo.quarvo.test", "03/04/1995"},
    {2024000009, "admin@demo.quarvo.test", "25/12/1975"},
};

std::string progress_path(long long matricula) { return "/desbravadores/" + std::to_string(matricula) + "/progresso"; }

class Classes : public ::testing::Test {
 protected:
  void SetUp() override { start(); }

  // Replacing server_ and api_ destroys the previous objects. The token cache is kept, so tokens
  // issued before a restart stay in use after it.
  void start() {
    server_ = ServerProcess::start(dir_.file("db.sqlite3"), true);
    api_ = std::make_unique<httplib::Client>(server_->api());
  }

  // The demo club is seeded only into an empty database, so the second club joins
  // it afterwards, with the server stopped.
  void add_foreign_club() {
    // The server stops before the second club is written, so no process holds the file during
    // seeding. start() then opens a new server on the same file.
    server_->stop();
    ForeignClub::seed(dir_.file("db.sqlite3"));
    start();
  }

  // Signs in once per account; password hashing makes every sign-in slow.
  std::string token(long long matricula) {
    // The reference creates an empty entry on first use, and `t = ...` stores the token. A failed
    // sign-in stores an empty string, so the next call tries again.
    auto& t = tokens_[matricula];
    if (!t.empty()) return t;
    if (matricula == ForeignClub::kDirector)
      return t = sign_in(*api_, matricula, ForeignClub::kEmail, ForeignClub::kBirth, ForeignClub::kPassword);
    for (const auto& a : kAccounts)
      if (a.matricula == matricula) return t = sign_in(*api_, matricula, a.email, a.birth, "quarvo123");
    ADD_FAILURE() << "no demo account " << matricula;
    return {};
  }

  // The default body is a null json, so POST, PUT and PATCH without a body send "null". Any method
  // other than GET, POST or PUT is sent as PATCH.
  httplib::Result send(const std::string& method, const std::string& path, long long who, const json& body = {}) {
    httplib::Headers h{{"Authorization", "Bearer " + token(who)}};
    if (method == "GET") return api_->Get(path.c_str(), h);
    if (method == "POST") return api_->Post(path.c_str(), h, body.dump(), "application/json");
    if (method == "PUT") return api_->Put(path.c_str(), h, body.dump(), "application/json");
    return api_->Patch(path.c_str(), h, body.dump(), "application/json");
  }

  json progress(long long matricula, long long who) {
    auto r = send("GET", progress_path(matricula), who);
    EXPECT_TRUE(r && r->status == 200) << (r ? r->body : "no answer");
    return json_of(r);
  }

  // Throws when the class is missing, so the test ends as failed instead of reading a missing
  // element.
  static const json& class_named(const json& answer, const std::string& nome) {
    for (const auto& c : answer["classes"])
      if (c["classe"]["nome"] == nome) return c;
    throw std::runtime_error("no class " + nome);
  }

  // Collects ids across every section, keeping only those whose avancada flag matches. The count
  // of non-advanced ids is what total_obrigatorios must equal.
  static std::vector<long long> requirement_ids(const json& cls, bool avancada) {
    std::vector<long long> out;
    for (const auto& s : cls["secoes"])
      for (const auto& r : s["requisitos"])
        if (r["avancada"].get<bool>() == avancada) out.push_back(r["id"].get<long long>());
    return out;
  }

  TempDir dir_;
  std::unique_ptr<ServerProcess> server_;
  std::unique_ptr<httplib::Client> api_;
  std::map<long long, std::string> tokens_;
};

TEST_F(Classes, MemberReadsTheWholeCatalogueWithTheirOwnProgress) {
  const auto answer = progress(kScout, kScout);
  EXPECT_EQ(answer["pode_modificar"], false);
  EXPECT_EQ(answer["desbravador"]["nome"], "Desbravador Demo");
  EXPECT_EQ(answer["desbravador"]["unidade"], "Águias");
  // Born on 2012-09-09.
  const auto today = dates::utc_today();
  // Age on today's UTC date: the years since 2012, minus one before the September 9 birthday. For
  // example, on 2026-03-01, "03-01" < "09-09" gives 2026 - 2012 - 1 = 13.
  const int age = std::stoi(today.substr(0, 4)) - 2012 - (today.substr(5) < "09-09" ? 1 : 0);
  EXPECT_EQ(answer["desbravador"]["idade"], age);
  const char* by_age[] = {"Amigo", "Companheiro", "Pesquisador", "Pioneiro", "Excursionista", "Guia"};
  // The suggested class is the age minus 10, clamped to 0..5. Age 13 gives index 3, Pioneiro, and
  // any age from 15 up gives Guia.
  EXPECT_EQ(answer["classe_sugerida"], by_age[std::min(5, std::max(0, age - 10))]);

  // Six classes, listed by ascending minimum age from 10. Each class has at least one advanced
  // requirement, and its required total equals its non-advanced requirements.
  ASSERT_EQ(answer["classes"].size(), 6u);
  int idade = 10;
  for (const auto& c : answer["classes"]) {
    SCOPED_TRACE(c["classe"]["nome"].get<std::string>());
    EXPECT_EQ(c["classe"]["idade_minima"], idade++);
    EXPECT_EQ(c["classe"]["cor"].get<std::string>().size(), 7u);
    EXPECT_EQ(c["total_obrigatorios"].get<std::size_t>(), requirement_ids(c, false).size());
    EXPECT_FALSE(requirement_ids(c, true).empty());
  }
  const auto& amigo = class_named(answer, "Amigo");
  EXPECT_EQ(amigo["status"], "NAO_INICIADO");
  EXPECT_FALSE(amigo.contains("progresso_id"));
  EXPECT_EQ(amigo["requisitos_concluidos"], 0);

  const auto& companheiro = class_named(answer, "Companheiro");
  EXPECT_EQ(companheiro["status"], "EM_ANDAMENTO");
  EXPECT_TRUE(companheiro["progresso_id"].is_number_integer());
  EXPECT_EQ(companheiro["requisitos_concluidos"], 2);
  int done = 0;
  for (const auto& s : companheiro["secoes"])
    for (const auto& r : s["requisitos"]) done += r["status"] == "CONCLUIDO";
  EXPECT_EQ(done, 2);
}

TEST_F(Classes, OnlyLeadersAndTheUnitCounsellorMayModify) {
  struct Case {
    long long viewer;
    long long member;
    int status;
    bool pode_modificar;
  };
  // Each case names the viewer, the member read, the expected status, and pode_modificar when the
  // status is 200. A 403 must carry a detail.
  const Case cases[] = {
      {kDirector, kScout, 200, true},     {2024000002, kScout, 200, true},  // secretary of the club
      {2024000009, kScout, 200, true},    {kCounsellor, kScout, 200, true},  // master admin; own unit
      {kCounsellor, kLucas, 200, false},  // counsellor of another unit: reads only
      {kScout, kScout, 200, false},       {2024000007, kScout, 403, false},  // the captain
      {2024000008, kScout, 403, false},   {kScout, kAna, 403, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.viewer) + " on " + std::to_string(c.member));
    const auto r = send("GET", progress_path(c.member), c.viewer);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, c.status);
    if (c.status == 200) {
      EXPECT_EQ(json_of(r)["pode_modificar"], c.pode_modificar);
    } else {
      EXPECT_FALSE(json_of(r)["detail"].get<std::string>().empty());
    }
  }
}

TEST_F(Classes, CounsellorStartsTicksAndChangesTheStatus) {
  // The catalogue is read three times as the counsellor: once for the class id, once for its
  // required ids and once for its advanced ids.
  const auto amigo_id = class_named(progress(kScout, kCounsellor), "Amigo")["classe"]["id"].get<long long>();
  const auto ids = requirement_ids(class_named(progress(kScout, kCounsellor), "Amigo"), false);
  const auto advanced = requirement_ids(class_named(progress(kScout, kCounsellor), "Amigo"), true);
  const auto req = [&](long long id) { return "/desbravadores/2024000006/requisitos/" + std::to_string(id); };
  const auto status_path = progress_path(kScout) + "/" + std::to_string(amigo_id);

  // Nothing can be marked before the class starts.
  auto r = send("PATCH", req(ids[0]), kCounsellor, {{"concluido", true}, {"observacoes", ""}});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 409);
  r = send("PUT", status_path, kCounsellor, {{"status", "CONCLUIDO"}});
  EXPECT_EQ(r->status, 409);

  r = send("POST", progress_path(kScout), kCounsellor, {{"classe_id", amigo_id}, {"observacoes", ""}, {"agrupada", false}});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 201) << r->body;
  // A second start of the same class is a 409 with a fixed detail, and it creates no second
  // progress.
  r = send("POST", progress_path(kScout), kCounsellor, {{"classe_id", amigo_id}, {"observacoes", ""}, {"agrupada", false}});
  EXPECT_EQ(r->status, 409);
  EXPECT_EQ(json_of(r)["detail"], "Esta classe já foi iniciada para este membro.");

  // Ticks two required requirements and one advanced requirement. The count afterwards is 2,
  // because only required ones count. Unticking one brings it down to 1.
  for (const auto id : {ids[0], ids[1], advanced[0]})
    EXPECT_EQ(send("PATCH", req(id), kCounsellor, {{"concluido", true}, {"observacoes", ""}})->status, 200);
  auto amigo = class_named(progress(kScout, kScout), "Amigo");
  EXPECT_EQ(amigo["status"], "EM_ANDAMENTO");
  EXPECT_EQ(amigo["requisitos_concluidos"], 2);  // the advanced one does not count

  EXPECT_EQ(send("PATCH", req(ids[1]), kCounsellor, {{"concluido", false}, {"observacoes", ""}})->status, 200);
  EXPECT_EQ(class_named(progress(kScout, kScout), "Amigo")["requisitos_concluidos"], 1);

  // The status change keeps only the date of the timestamp: 2026-11-28T18:30:00.000Z is read back
  // as 2026-11-28. Moving on to CONCLUIDO clears it to null.
  r = send("PUT", status_path, kCounsellor, {{"status", "INVESTIDO"}, {"data_investidura", "2026-11-28T18:30:00.000Z"}});
  EXPECT_EQ(r->status, 200) << r->body;
  amigo = class_named(progress(kScout, kScout), "Amigo");
  EXPECT_EQ(amigo["status"], "INVESTIDO");
  EXPECT_EQ(amigo["data_investidura"], "2026-11-28");
  EXPECT_EQ(send("PUT", status_path, kCounsellor, {{"status", "CONCLUIDO"}})->status, 200);
  amigo = class_named(progress(kScout, kScout), "Amigo");
  EXPECT_EQ(amigo["status"], "CONCLUIDO");
  EXPECT_TRUE(amigo["data_investidura"].is_null());
}

TEST_F(Classes, BadInputIsRefusedWithADetailAndChangesNothing) {
  const auto before = progress(kScout, kScout);
  const auto amigo_id = class_named(before, "Amigo")["classe"]["id"].get<long long>();
  const auto companheiro_id = class_named(before, "Companheiro")["classe"]["id"].get<long long>();
  const auto done = requirement_ids(class_named(before, "Companheiro"), false)[0];
  struct Case {
    const char* method;
    std::string path;
    json body;
    int status;
  };
  const auto req = "/desbravadores/2024000006/requisitos/";
  // Every case is sent by the director, who may modify. A string classe_id or "true" is refused
  // rather than converted, and a 2001-character observacoes is too long. Unknown classes, members,
  // progress ids and requirements are 404, and NAO_INICIADO is not accepted as a status to set.
  const Case cases[] = {
      {"POST", progress_path(kScout), json::object(), 422},
      {"POST", progress_path(kScout), {{"classe_id", "1"}}, 422},
      {"POST", progress_path(kScout), {{"classe_id", amigo_id}, {"agrupada", "sim"}}, 422},
      {"POST", progress_path(kScout), {{"classe_id", amigo_id}, {"observacoes", std::string(2001, 'x')}}, 422},
      {"POST", progress_path(kScout), {{"classe_id", 999999}}, 404},
      {"POST", progress_path(2099000001), {{"classe_id", amigo_id}}, 404},
      {"PUT", progress_path(kScout) + "/" + std::to_string(companheiro_id), {{"status", "NAO_INICIADO"}}, 422},
      {"PUT", progress_path(kScout) + "/" + std::to_string(companheiro_id), json::object(), 422},
      {"PUT", progress_path(kScout) + "/" + std::to_string(companheiro_id),
       {{"status", "INVESTIDO"}, {"data_investidura", "ontem"}}, 422},
      {"PUT", progress_path(kScout) + "/999999", {{"status", "CONCLUIDO"}}, 404},
      {"PATCH", req + std::to_string(done), json::object(), 422},
      {"PATCH", req + std::to_string(done), {{"concluido", "true"}}, 422},
      {"PATCH", std::string(req) + "999999", {{"concluido", true}}, 404},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.path + " " + c.body.dump().substr(0, 60));
    const auto r = send(c.method, c.path, kDirector, c.body);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, c.status);
    EXPECT_FALSE(json_of(r)["detail"].get<std::string>().empty());
  }
  // The whole progress answer must be identical after all these refusals, so no case wrote part of
  // its change.
  EXPECT_EQ(progress(kScout, kScout), before);
}

TEST_F(Classes, PlainMembersAndOtherClubsCannotWrite) {
  add_foreign_club();
  const auto before = progress(kScout, kScout);
  const auto amigo_id = class_named(before, "Amigo")["classe"]["id"].get<long long>();
  const auto companheiro = class_named(before, "Companheiro");
  const auto req = "/desbravadores/2024000006/requisitos/" + std::to_string(requirement_ids(companheiro, false)[5]);
  const auto status_path = progress_path(kScout) + "/" + companheiro["classe"]["id"].dump();
  struct Case {
    long long who;
    int status;
  };
  // Members of the same club without the right get 403. The other club's director gets 404 for all
  // three writes, so the member is treated as unknown rather than forbidden.
  for (const auto& c : {Case{kScout, 403}, Case{2024000007, 403}, Case{ForeignClub::kDirector, 404}}) {
    SCOPED_TRACE(c.who);
    EXPECT_EQ(send("POST", progress_path(kScout), c.who, {{"classe_id", amigo_id}})->status, c.status);
    EXPECT_EQ(send("PUT", status_path, c.who, {{"status", "CONCLUIDO"}})->status, c.status);
    EXPECT_EQ(send("PATCH", req, c.who, {{"concluido", true}})->status, c.status);
  }
  EXPECT_EQ(progress(kScout, kScout), before);

  // Another club's director sees the demo members as unknown, and the demo
  // director sees the other club's director the same way.
  EXPECT_EQ(send("GET", progress_path(kScout), ForeignClub::kDirector)->status, 404);
  EXPECT_EQ(send("GET", progress_path(ForeignClub::kDirector), kDirector)->status, 404);
  // The other club's report holds only its own director.
  const auto report = json_of(send("GET", "/clubes/relatorio-classes", ForeignClub::kDirector));
  ASSERT_EQ(report["desbravadores"].size(), 1u);
  EXPECT_EQ(report["desbravadores"][0]["matricula"], ForeignClub::kDirector);
}

TEST_F(Classes, GroupedStartOpensTheEarlierClassesNotStartedYet) {
  // Sofia already has Amigo; starting Pioneiro grouped adds Companheiro and Pesquisador.
  const auto before = progress(kSofia, kDirector);
  const auto pioneiro_id = class_named(before, "Pioneiro")["classe"]["id"].get<long long>();
  const auto r = send("POST", progress_path(kSofia), kDirector, {{"classe_id", pioneiro_id}, {"observacoes", ""}, {"agrupada", true}});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 201) << r->body;
  const auto after = progress(kSofia, kDirector);
  // Amigo was started before the grouped start, so it keeps agrupada false. Only the classes the
  // grouped start opened are marked as grouped.
  EXPECT_EQ(class_named(after, "Amigo")["agrupada"], false);
  for (const char* nome : {"Companheiro", "Pesquisador", "Pioneiro"}) {
    SCOPED_TRACE(nome);
    EXPECT_EQ(class_named(after, nome)["status"], "EM_ANDAMENTO");
    EXPECT_EQ(class_named(after, nome)["agrupada"], true);
  }
  for (const char* nome : {"Excursionista", "Guia"}) EXPECT_EQ(class_named(after, nome)["status"], "NAO_INICIADO");
}

TEST_F(Classes, TwoStartsAtOnceMakeOneProgress) {
  const auto guia_id = class_named(progress(kScout, kDirector), "Guia")["classe"]["id"].get<long long>();
  // The token is fetched before the threads start, so they never touch the token cache. Each
  // thread makes its own client.
  const auto director = token(kDirector);
  std::atomic<int> created{0}, conflicts{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 6; ++i)
    threads.emplace_back([&] {
      auto api = server_->api();
      const auto r = api.Post(progress_path(kScout).c_str(), {{"Authorization", "Bearer " + director}},
                              json{{"classe_id", guia_id}}.dump(), "application/json");
      if (r && r->status == 201) ++created;
      if (r && r->status == 409) ++conflicts;
    });
  for (auto& t : threads) t.join();
  // Six simultaneous starts of the same class give exactly one 201 and five 409s, which rules out
  // any duplicate progress or other status.
  EXPECT_EQ(created, 1);
  EXPECT_EQ(conflicts, 5);
}

TEST_F(Classes, ClubReportListsTheClubForLeadersOnly) {
  const auto r = send("GET", "/clubes/relatorio-classes", kCounsellor);
  ASSERT_TRUE(r);
  ASSERT_EQ(r->status, 200);
  const auto report = json_of(r);
  bool found_ana = false;
  for (const auto& m : report["desbravadores"]) {
    // Ana's entry lists four classes. The first is INVESTIDO with every required requirement done,
    // and the fourth is in progress with 5 done.
    if (m["matricula"] != kAna) continue;
    found_ana = true;
    EXPECT_EQ(m["nome"], "Ana Beatriz Souza");
    EXPECT_EQ(m["unidade"], "Águias");
    ASSERT_EQ(m["classes"].size(), 4u);
    EXPECT_EQ(m["classes"][0]["nome"], "Amigo");
    EXPECT_EQ(m["classes"][0]["status"], "INVESTIDO");
    EXPECT_EQ(m["classes"][0]["requisitos_concluidos"], m["classes"][0]["total_obrigatorios"]);
    EXPECT_EQ(m["classes"][3]["status"], "EM_ANDAMENTO");
    EXPECT_EQ(m["classes"][3]["requisitos_concluidos"], 5);
  }
  EXPECT_TRUE(found_ana);
  // The scout and the captain are refused the report with 403.
  for (const long long who : {kScout, 2024000007LL}) EXPECT_EQ(send("GET", "/clubes/relatorio-classes", who)->status, 403);
}

}  // namespace
