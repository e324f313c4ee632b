#pragma once
// The demo club, the other club of foreign_club.h and two officers whose rights end
// at their own unit, for the treasury and inventory tests.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/areas.h"
#include "areas/clubs/sql_club_store.h"
#include "core/secrets.h"
#include "db/connection.h"
#include "util/dates.h"
#include "foreign_club.h"
#include "tasks_http.h"
#include "test_server.h"

namespace quarvo::testing {

inline constexpr DemoAccount kSecretary{2024000002, "secretario@demo.quarvo.test", "05/07/1990"};
inline constexpr DemoAccount kTreasurer{2024000003, "tesoureiro@demo.quarvo.test", "21/11/1988"};
inline constexpr DemoAccount kStorekeeper{2024000004, "almoxarife@demo.quarvo.test", "30/01/1979"};
inline constexpr DemoAccount kCaptain{2024000007, "capitao@demo.quarvo.test", "17/06/2011"};
inline constexpr DemoAccount kAdmin{2024000009, "admin@demo.quarvo.test", "25/12/1975"};
inline constexpr DemoAccount kLucas{2024000012, "lucas.oliveira@demo.quarvo.test", "19/07/2009"};
// Added by the fixture below.
inline constexpr DemoAccount kUnitTreasurer{2024000901, "tesoureiro.aguias@demo.quarvo.test", "01/05/1992"};
inline constexpr DemoAccount kUnitStorekeeper{2024000902, "almoxarife.leoes@demo.quarvo.test", "02/06/1993"};

// One server per test suite: setting the clubs up (the demo's passwords are hashed on
// purpose slowly) costs far more than a test. Each test works on records of its own
// (its own items, categories and months), so they do not depend on their order.
class OfficersClubTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    shared_ = new Shared;
    shared_->db_path = shared_->dir.file("db.sqlite3");
    { ServerProcess::start(shared_->db_path, true)->stop(); }
    ForeignClub::seed(shared_->db_path);
    add_member(kUnitTreasurer, "Tesoureira das Águias", "Tesoureiro de Unidade", "Águias");
    add_member(kUnitStorekeeper, "Almoxarife dos Leões", "Almoxarife de Unidade", "Leões");
    shared_->server = ServerProcess::start(shared_->db_path, false);
  }
  static void TearDownTestSuite() {
    delete shared_;
    shared_ = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(shared_ && shared_->server);
    foreign_ = token_for(ForeignClub::kDirector, ForeignClub::kEmail, ForeignClub::kBirth, ForeignClub::kPassword);
    ASSERT_FALSE(foreign_.empty());
  }

  httplib::Client api() { return shared_->server->api(); }
  std::string token(const DemoAccount& who) {
    const auto t = token_for(who.matricula, who.email, who.nascimento, "quarvo123");
    EXPECT_FALSE(t.empty()) << who.matricula;
    return t;
  }
  nlohmann::json get(const std::string& path, const std::string& tok) {
    auto c = api();
    return json_of(send(c, "GET", path, tok));
  }
  // Reads the database beside the running server (WAL lets both in).
  std::int64_t count(const std::string& sql, const db::Params& params = {}) {
    auto db = db::open(test_database(shared_->db_path));
    return db->scalar(sql, params);
  }

  std::string foreign_;

 private:
  struct Shared {
    TempDir dir;
    std::string db_path;
    std::unique_ptr<ServerProcess> server;
    std::map<long long, std::string> tokens;  // one sign-in per account and suite
  };
  static inline Shared* shared_ = nullptr;

 protected:
  static std::string db_file() { return shared_->db_path; }
  static std::string server_output() { return shared_->server->output(); }
  // Stops the suite's server and starts it again on the same database; the
  // sessions live there, so the tokens stay good.
  static void restart_server() {
    ASSERT_EQ(shared_->server->stop(), 0);
    shared_->server = ServerProcess::start(shared_->db_path, false);
  }
  std::string token_for(long long matricula, const std::string& email, const std::string& birth,
                        const std::string& password) {
    auto& t = shared_->tokens[matricula];
    if (t.empty()) {
      auto c = api();
      t = sign_in(c, matricula, email, birth, password);
    }
    return t;
  }

  static void add_member(const DemoAccount& who, const char* nome, const char* funcao, const char* unidade) {
    secrets::init();
    auto db = app::open_database(test_database(shared_->db_path));
    areas::clubs::SqlClubStore clubs(*db);
    areas::clubs::SqlMemberStore members(*db);
    const auto club = clubs.find_by_code("DEMO01");
    ASSERT_TRUE(club);
    const auto unit = clubs.unit_by_name(club->id, unidade);
    ASSERT_TRUE(unit);
    MemberRecord m;
    m.matricula = who.matricula;
    m.nome = nome;
    m.email = who.email;
    m.funcao = funcao;
    m.clube_id = club->id;
    m.unidade_id = unit->id;
    m.data_nascimento = dates::parse_date(who.nascimento).value_or("");
    m.senha_hash = secrets::hash_password("quarvo123");
    members.insert(m);
  }
};

inline std::string detail_of(const httplib::Result& r) {
  return r ? json_of(r).value("detail", std::string()) : std::string();
}

}  // namespace quarvo::testing
