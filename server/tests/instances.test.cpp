// Two server instances on one database behave as one server: what a request
// leaves behind is in the database, and the rules that must hold once hold across
// instances. On PostgreSQL this is the many-clubs set-up; on SQLite two processes
// on one file.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tasks_http.h"
#include "test_server.h"

using namespace quarvo::testing;
using nlohmann::json;

namespace {

// Each account is a matricula, email and birth date, which sign_in_at sends together with the
// shared demo password.
constexpr DemoAccount kDirector{2024000001, "diretor@demo.quarvo.test", "12/03/1985"};
constexpr DemoAccount kStorekeeper{2024000004, "almoxarife@demo.quarvo.test", "30/01/1979"};
constexpr DemoAccount kCounsellor{2024000005, "conselheiro@demo.quarvo.test", "14/02/1998"};
constexpr DemoAccount kPathfinder{2024000006, "desbravador@demo.quarvo.test", "09/09/2012"};

class TwoInstances : public ::testing::Test {
 protected:
  // Both processes open the same database path. a_ starts first, with the flag set, and b_ without
  // it; both must then serve the demo accounts.
  void SetUp() override {
    const auto db = dir_.file("db.sqlite3");
    a_ = ServerProcess::start(db, true);
    b_ = ServerProcess::start(db, false);
  }
  std::string sign_in_at(ServerProcess& s, const DemoAccount& who) {
    auto api = s.api();
    const auto t = sign_in(api, who.matricula, who.email, who.nascimento, "quarvo123");
    // EXPECT, not ASSERT, so a failed sign-in returns an empty token and the test carries on until
    // a later call fails.
    EXPECT_FALSE(t.empty()) << who.matricula;
    return t;
  }
  // The two answers of the same request sent at the same moment through each instance.
  std::multiset<int> at_once(const std::string& method, const std::string& path, const std::string& token_a,
                             const std::string& token_b, const json& body_a = json::object(),
                             const json& body_b = json::object()) {
    // Each thread counts itself in and then spins until both have. This way the two requests leave
    // as close together as the threads allow.
    std::atomic<int> ready{0};
    std::vector<int> statuses(2);
    std::vector<std::thread> threads;
    for (int k = 0; k < 2; ++k) {
      threads.emplace_back([&, k] {
        // Each thread builds its own client before the barrier, so setting up the client happens
        // before the race.
        auto api = (k == 0 ? a_ : b_)->api();
        const auto& body = k == 0 ? body_a : body_b;
        ++ready;
        while (ready < 2) std::this_thread::yield();
        statuses[k] = status_of(send(api, method, path, k == 0 ? token_a : token_b, body.dump()));
      });
    }
    for (auto& t : threads) t.join();
    // A multiset drops which instance got which answer, so only the pair of statuses is compared,
    // e.g. {200, 409}.
    return {statuses[0], statuses[1]};
  }

  TempDir dir_;
  std::unique_ptr<ServerProcess> a_, b_;
};

TEST_F(TwoInstances, ASessionBegunOnOneIsValidOnTheOtherAndEndsOnBoth) {
  const auto token = sign_in_at(*a_, kPathfinder);
  auto api_a = a_->api();
  auto api_b = b_->api();
  const auto me = get_with(api_b, "/auth/me", token);
  ASSERT_EQ(status_of(me), 200);
  EXPECT_EQ(json_of(me)["matricula"], kPathfinder.matricula);
  // The logout goes through b_ and the later check through a_. The 401 there shows that ending a
  // session reaches the other process too.
  ASSERT_EQ(status_of(send(api_b, "POST", "/auth/logout", token)), 200);
  EXPECT_EQ(status_of(get_with(api_a, "/auth/me", token)), 401);
}

TEST_F(TwoInstances, GuessesCountOnBothTogether) {
  auto api_a = a_->api();
  auto api_b = b_->api();
  for (int i = 0; i < 5; ++i) {
    // With i = 0..4, odd i uses b_, so a_ sees three wrong passwords and b_ two. Neither alone saw
    // all five, yet both now answer 429.
    auto& api = i % 2 ? api_b : api_a;
    EXPECT_EQ(sign_in(api, kCounsellor.matricula, kCounsellor.email, kCounsellor.nascimento, "errada"), "");
  }
  const json body{{"matricula", kCounsellor.matricula},
                  {"email", kCounsellor.email},
                  {"ano_nascimento", kCounsellor.nascimento},
                  {"senha", "quarvo123"}};
  EXPECT_EQ(status_of(post_json(api_a, "/auth/login", body)), 429);
  EXPECT_EQ(status_of(post_json(api_b, "/auth/login", body)), 429);
}

TEST_F(TwoInstances, OfTwoApprovalsOfOneWithdrawalThroughEachExactlyOneSucceeds) {
  const auto keeper = sign_in_at(*a_, kStorekeeper);
  const auto asker = sign_in_at(*b_, kPathfinder);
  const auto director = sign_in_at(*a_, kDirector);
  const auto counsellor = sign_in_at(*b_, kCounsellor);
  auto api = a_->api();
  ASSERT_EQ(status_of(send(api, "POST", "/almoxarifado/itens", keeper,
                           json{{"nome", "Bússola"}, {"descricao", ""}, {"quantidade", 10}, {"unidade", ""}}.dump())),
            201);
  const auto items = [&] { return json_of(send(api, "GET", "/almoxarifado/itens", keeper))["itens"]; };
  long long item = 0;
  for (const auto& i : items())
    if (i["nome"] == "Bússola") item = i["id"].get<long long>();
  ASSERT_NE(item, 0);
  // stock re-reads the whole list each time and gives -1 when the item has vanished, which never
  // matches an expected count.
  const auto stock = [&] {
    for (const auto& i : items())
      if (i["id"] == item) return i["quantidade"].get<long long>();
    return -1LL;
  };

  for (int round = 1; round <= 5; ++round) {
    SCOPED_TRACE(round);
    const json asked{{"item_id", item}, {"membro_matricula", kPathfinder.matricula}, {"membro_nome", ""},
                     {"quantidade", 2}};
    ASSERT_EQ(status_of(send(api, "POST", "/almoxarifado/retiradas", asker, asked.dump())), 201);
    // The withdrawal just made is taken as the first one listed, which relies on the list putting
    // the newest first.
    const auto id = json_of(send(api, "GET", "/almoxarifado/retiradas", asker))["retiradas"][0]["id"].get<long long>();
    const auto path = "/almoxarifado/retiradas/" + std::to_string(id) + "/aprovar";
    EXPECT_EQ(at_once("POST", path, director, counsellor), (std::multiset<int>{200, 409}));
    // Only the approval that wins takes stock: after round r it is 10 − 2r, reaching 0 in round 5.
    EXPECT_EQ(stock(), 10 - 2 * round);
  }
}

TEST_F(TwoInstances, RegistrationsAtOnceGetNumbersOfTheirOwn) {
  const auto form = [](const std::string& email) {
    return json{{"nome", "Nova Conta"}, {"email", email},   {"telefone", "(81) 99999-0000"},
                {"data_nascimento", "2011-04-09"}, {"cpf", ""}, {"cep", "50000-000"},
                {"rua", "Rua Um"}, {"numero", "10"}, {"bairro", "Boa Vista"},
                {"cidade", "Recife"}, {"estado", "PE"}, {"senha", "segredo1"}};
  };
  std::set<long long> numbers;
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    std::vector<json> answers(2);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int k = 0; k < 2; ++k) {
      threads.emplace_back([&, k] {
        auto api = (k == 0 ? a_ : b_)->api();
        const auto body = form("conta" + std::to_string(round) + "." + std::to_string(k) + "@exemplo.test");
        ++ready;
        while (ready < 2) std::this_thread::yield();
        const auto r = post_json(api, "/onboarding/register", body);
        // Only 201 answers are parsed. A refusal leaves the slot as null json, which the check
        // below then reports.
        if (r && r->status == 201) answers[k] = json::parse(r->body);
      });
    }
    for (auto& t : threads) t.join();
    for (const auto& a : answers) {
      ASSERT_TRUE(a.contains("usuario")) << "a registration was refused";
      numbers.insert(a["usuario"]["matricula"].get<long long>());
    }
  }
  // Four rounds of two registrations must give 8 distinct matriculas. A number handed out twice
  // across the instances shrinks the set.
  EXPECT_EQ(numbers.size(), 8u);
}

// The whole demo club into a second database and back: through a SQLite file
// and back into PostgreSQL when the suite runs on PostgreSQL. The command checks
// the row counts; the copy must also serve.
TEST(CopyDb, ARoundTripKeepsEveryRowAndTheCopyServes) {
  TempDir dir;
  const auto source = dir.file("source.sqlite3");
  { ServerProcess::start(source, true)->stop(); }
  const auto middle = dir.file("middle.sqlite3");  // a file whatever the suite runs on
  const auto back = dir.file("back.sqlite3");
  const auto copy = [&](const std::string& from, const std::string& to) {
    // Paths are single-quoted for the shell, and stderr is merged so the command's messages reach
    // the failure output.
    const std::string cmd = std::string(QUARVO_SERVER_EXE) + " copy-db '" + from + "' '" + to + "' 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    while (p && fgets(buf, sizeof buf, p)) out += buf;
    // A failed popen reads nothing and reports -1, which fails the ASSERT that follows.
    const int status = p ? pclose(p) : -1;
    return std::make_pair(status, out);
  };
  const auto [there, there_out] = copy(test_database(source), middle);
  ASSERT_EQ(there, 0) << there_out;
  EXPECT_NE(there_out.find("membros: 40 rows"), std::string::npos) << there_out;
  const auto [home, home_out] = copy(middle, test_database(back));
  ASSERT_EQ(home, 0) << home_out;
  // The report on the way back must match the one on the way there line for line, so every table
  // kept its row count both ways.
  EXPECT_EQ(home_out, there_out);

  // Into a database that already holds a club: refused, nothing written.
  const auto [again, again_out] = copy(middle, test_database(back));
  // The copy into a database that already holds the club must exit non-zero, with a message that
  // mentions "empty".
  EXPECT_NE(again, 0);
  EXPECT_NE(again_out.find("empty"), std::string::npos) << again_out;

  // A server on the copy signs in, and new records get ids past the copied ones.
  auto server = ServerProcess::start(back, false);
  auto api = server->api();
  const auto token = sign_in(api, kStorekeeper.matricula, kStorekeeper.email, kStorekeeper.nascimento, "quarvo123");
  ASSERT_FALSE(token.empty());
  EXPECT_EQ(status_of(send(api, "POST", "/almoxarifado/itens", token,
                           json{{"nome", "Lanterna nova"}, {"descricao", ""}, {"quantidade", 1}, {"unidade", ""}}.dump())),
            201);
}

}  // namespace
