#pragma once
// The demo club, the other club of foreign_club.h and two officers whose rights end
// at their own unit, for the treasury and inventory tests.
#include <gtest/gtest.h>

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

class OfficersClubTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_path_ = dir_.file("db.sqlite3");
    { ServerProcess::start(db_path_, true)->stop(); }
    ForeignClub::seed(db_path_);
    add_member(kUnitTreasurer, "Tesoureira das Águias", "Tesoureiro de Unidade", "Águias");
    add_member(kUnitStorekeeper, "Almoxarife dos Leões", "Almoxarife de Unidade", "Leões");
    server_ = ServerProcess::start(db_path_, false);
    auto c = api();
    foreign_ = sign_in(c, ForeignClub::kDirector, ForeignClub::kEmail, ForeignClub::kBirth, ForeignClub::kPassword);
    ASSERT_FALSE(foreign_.empty());
  }

  httplib::Client api() { return server_->api(); }
  std::string token(const DemoAccount& who) {
    auto c = api();
    const auto t = token_of(c, who);
    EXPECT_FALSE(t.empty()) << who.matricula;
    return t;
  }
  nlohmann::json get(const std::string& path, const std::string& tok) {
    auto c = api();
    return json_of(send(c, "GET", path, tok));
  }
  // Reads the database beside the running server (WAL lets both in).
  std::int64_t count(const std::string& sql, const db::Params& params = {}) {
    auto db = db::open(db_path_);
    return db->scalar(sql, params);
  }

  TempDir dir_;
  std::string db_path_;
  std::unique_ptr<ServerProcess> server_;
  std::string foreign_;

 private:
  void add_member(const DemoAccount& who, const char* nome, const char* funcao, const char* unidade) {
    secrets::init();
    auto db = app::open_database(db_path_);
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
