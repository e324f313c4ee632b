#pragma once
// The demo club and the other club on one server per suite, with newcomers
// without a club made on demand, for the join-request, onboarding and access tests.
#include <gtest/gtest.h>

#include <string>

#include "areas/clubs/sql_club_store.h"
#include "core/secrets.h"
#include "db/connection.h"
#include "unit_officers.h"

namespace quarvo::testing {

class ClubEntryTest : public OfficersClubTest {
 protected:
  std::unique_ptr<db::Connection> open() { return db::open(test_database(db_file())); }

  // A member without a club, who signs in with "quarvo123" and the birth date 01/01/2010.
  DemoAccount newcomer(long long matricula, const char* email, bool confirmed = false) {
    secrets::init();
    auto db = open();
    areas::clubs::SqlMemberStore members(*db);
    MemberRecord m;
    m.matricula = matricula;
    m.nome = "Novato " + std::to_string(matricula);
    m.email = email;
    m.telefone = "(11) 95555-" + std::to_string(matricula % 10000);
    m.data_nascimento = "2010-01-01";
    m.bairro = "Centro";
    m.cidade = "São Paulo";
    m.estado = "SP";
    m.verificado_email = confirmed;
    m.senha_hash = secrets::hash_password("quarvo123");
    members.insert(m);
    return {matricula, email, "01/01/2010"};
  }

  httplib::Result call(const char* method, const std::string& path, const std::string& tok,
                       const nlohmann::json& body = nlohmann::json::object()) {
    auto c = api();
    return send(c, method, path, tok, body.dump());
  }
  nlohmann::json me(const DemoAccount& who) { return get("/auth/me", token(who)); }
};

}  // namespace quarvo::testing
