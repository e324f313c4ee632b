/*
 * Exercises the join-request queue end to end. Each test inserts its own requests straight through
 * SqlJoinRequestStore, approves or denies them over HTTP with different members' tokens, and reads
 * the result back from the solicitacoes table and from the member's own profile. The fixture's
 * helpers wrap those steps: request writes a row for a club code, approve and deny post to the
 * request's path, and status reads the stored state. Two plain tests check the rank comparison and
 * the address splitter directly, without a server.
 */
#include <gtest/gtest.h>

#include <string>

#include "areas/join_requests/join_request_service.h"
#include "areas/join_requests/role_rank.h"
#include "areas/join_requests/sql_join_request_store.h"
#include "club_entry.h"

using namespace quarvo::testing;
using nlohmann::json;
namespace jr = quarvo::areas::join_requests;

namespace {

// Demo account without a club; the refusal test denies a request for this matricula and then
// checks that the account still has no club code.
constexpr DemoAccount kClubless{2024000010, "semclube@demo.quarvo.test", "11/08/2013"};

// Each test makes the requests and the newcomers it decides, so the tests do not
// depend on their order.
class JoinRequestsTest : public ClubEntryTest {
 protected:
  // Looks up a club's row id from its code; the scalar query expects the code to exist.
  std::int64_t club_id(const char* codigo) {
    return open()->scalar("SELECT id FROM clubes WHERE codigo = ?", {codigo});
  }

  // Writes a request through the store rather than the API, so a test can queue any kind for any
  // member. Extras are stored as their JSON text, and the name is derived from the matricula, so
  // 2024000951 gives "Pedido de 2024000951". Returns the new row's id.
  std::int64_t request(const char* tipo, long long matricula, const json& extras, const char* club = "DEMO01") {
    auto db = open();
    jr::SqlJoinRequestStore store(*db);
    jr::JoinRequest r;
    r.clube_id = club_id(club);
    r.tipo = tipo;
    r.matricula = matricula;
    r.nome = "Pedido de " + std::to_string(matricula);
    r.dados_extras = extras.dump();
    return store.insert(r);
  }

  httplib::Result post(const std::string& path, const std::string& tok, const json& body) {
    return call("POST", path, tok, body);
  }
  httplib::Result approve(std::int64_t id, const std::string& tok, const json& body = json::object()) {
    return post("/join-requests/" + std::to_string(id) + "/approve", tok, body);
  }
  httplib::Result deny(std::int64_t id, const std::string& tok, const std::string& motivo) {
    return post("/join-requests/" + std::to_string(id) + "/deny", tok, {{"motivo", motivo}});
  }

  // Reads the stored state straight from the table, so checks do not depend on the listing
  // endpoint; an unknown id leaves the result empty.
  std::string status(std::int64_t id) {
    std::string out;
    open()->run("SELECT status FROM solicitacoes WHERE id = ?", {id},
                [&](const quarvo::db::Row& r) { out = r.text(0); });
    return out;
  }
};

// Pathfinder, counsellor, secretary and treasurer each get 403 on listing, approving and denying,
// and the request is still pending afterwards.
TEST_F(JoinRequestsTest, OnlyTheDirectionReadsAndDecidesTheQueue) {
  const auto id = request(jr::kClubEntry, 2024000010, json::object());
  for (const auto& who : {kPathfinder, kCounsellor, kSecretary, kTreasurer}) {
    SCOPED_TRACE(who.matricula);
    auto c = api();
    EXPECT_EQ(status_of(send(c, "GET", "/join-requests", token(who))), 403);
    EXPECT_EQ(status_of(approve(id, token(who))), 403);
    EXPECT_EQ(status_of(deny(id, token(who), "motivo qualquer")), 403);
  }
  EXPECT_EQ(status(id), "pendente");

  // The demo queue holds one waiting request of each kind; the newcomer's extra
  // data travels as an object, its markup untouched (the page shows it as text).
  const auto list = get("/join-requests", token(kDirector))["solicitacoes"];
  // The director's list must hold at least one pending entry of each of the four kinds.
  for (const char* tipo : {jr::kClubEntry, jr::kUnitEntry, jr::kClubExit, jr::kDataChange}) {
    SCOPED_TRACE(tipo);
    EXPECT_TRUE(std::any_of(list.begin(), list.end(), [&](const json& r) {
      return r["tipo"] == tipo && r["status"] == "pendente";
    }));
  }
  const auto demo = std::find_if(list.begin(), list.end(), [](const json& r) {
    return r["matricula"] == 2024000010 && r["nome"] == "Sem Clube Demo";
  });
  ASSERT_NE(demo, list.end());
  // The markup comes back as the same characters, neither escaped nor stripped.
  EXPECT_EQ((*demo)["dados_extras"]["mensagem"], "Quero participar do <b>clube</b>!");
  EXPECT_EQ((*demo)["dados_extras"]["unidade"], "Águias");
  // The other club's director sees none of it.
  expect_no_foreign_data(*std::make_unique<httplib::Client>(api()), foreign_, "/join-requests", demo_club_markers());
}

TEST_F(JoinRequestsTest, ApprovedClubEntryShowsAtTheNextAuthMeAndIsDecidedOnce) {
  const auto who = newcomer(2024000951, "novato951@demo.quarvo.test");
  // Before approval the newcomer's profile shows an empty club code.
  EXPECT_EQ(me(who)["codigo_clube"], "");
  const auto id = request(jr::kClubEntry, who.matricula, {{"funcao", "Desbravador"}});

  // The body's unidade and cargo win over the funcao asked for in the request: Conselheiro, not
  // Desbravador, ends up in the profile.
  ASSERT_EQ(status_of(approve(id, token(kDirector), {{"unidade", "Leões"}, {"cargo", "Conselheiro"}})), 200);
  const auto after = me(who);
  EXPECT_EQ(after["codigo_clube"], "DEMO01");
  EXPECT_EQ(after["unidade"], "Leões");
  EXPECT_EQ(after["funcao"], "Conselheiro");
  EXPECT_EQ(status(id), "aprovado");

  // A second decision either way is refused and changes nothing.
  EXPECT_EQ(status_of(approve(id, token(kDirector), {{"cargo", "Desbravador"}})), 409);
  EXPECT_EQ(status_of(deny(id, token(kDirector), "mudei de ideia")), 409);
  // Neither the stored status nor the role granted first is touched by the refused attempts.
  EXPECT_EQ(status(id), "aprovado");
  EXPECT_EQ(me(who)["funcao"], "Conselheiro");
}

TEST_F(JoinRequestsTest, NobodyGrantsARoleAboveTheirOwn) {
  const auto who = newcomer(2024000952, "novato952@demo.quarvo.test");
  const auto id = request(jr::kClubEntry, who.matricula, json::object());
  // Both spellings are refused, so the rank check does not hinge on letter case; each attempt
  // leaves the request pending and the newcomer without a club.
  for (const char* cargo : {"Administrador Master", "administrador master"}) {
    SCOPED_TRACE(cargo);
    EXPECT_EQ(status_of(approve(id, token(kDirector), {{"cargo", cargo}})), 403);
    EXPECT_EQ(status(id), "pendente");
    EXPECT_EQ(me(who)["codigo_clube"], "");
  }
  // An unknown unit is refused before anything is written.
  EXPECT_EQ(status_of(approve(id, token(kDirector), {{"unidade", "Tubarões"}, {"cargo", "Desbravador"}})), 422);
  // Still without a club, so the 422 came before any write to the member.
  EXPECT_EQ(me(who)["codigo_clube"], "");
  // The master administrator may; null unit and role give a pathfinder without a unit.
  ASSERT_EQ(status_of(approve(id, token(kAdmin), {{"unidade", nullptr}, {"cargo", nullptr}})), 200);
  // Null unidade and cargo from the master administrator yield Desbravador with an empty unit.
  const auto after = me(who);
  EXPECT_EQ(after["funcao"], "Desbravador");
  EXPECT_EQ(after["unidade"], "");
  EXPECT_EQ(after["codigo_clube"], "DEMO01");
}

// Another club's request answers 404 rather than 403, in both directions, and both requests stay
// pending.
TEST_F(JoinRequestsTest, AnotherClubsRequestIsNotFound) {
  const auto demo = request(jr::kClubEntry, 2024000010, json::object());
  const auto foreign = request(jr::kClubExit, ForeignClub::kDirector, json::object(), "OUTRO1");
  EXPECT_EQ(status_of(approve(demo, foreign_, {{"cargo", "Desbravador"}})), 404);
  EXPECT_EQ(status_of(deny(demo, foreign_, "não é daqui")), 404);
  EXPECT_EQ(status_of(approve(foreign, token(kDirector))), 404);
  EXPECT_EQ(status_of(deny(foreign, token(kDirector), "não é daqui")), 404);
  EXPECT_EQ(status(demo), "pendente");
  EXPECT_EQ(status(foreign), "pendente");
}

TEST_F(JoinRequestsTest, RefusalNeedsAReasonAndRecordsIt) {
  const auto id = request(jr::kClubEntry, 2024000010, json::object());
  // Empty, blank and two-character reasons are all refused; " ab " failing too shows the length is
  // counted after trimming.
  for (const char* motivo : {"", "   ", "ab", " ab "}) {
    SCOPED_TRACE(motivo);
    EXPECT_EQ(status_of(deny(id, token(kDirector), motivo)), 422);
    EXPECT_EQ(status(id), "pendente");
  }
  ASSERT_EQ(status_of(deny(id, token(kDirector), "  Sem vaga nesta época.  ")), 200);
  const auto list = get("/join-requests", token(kDirector))["solicitacoes"];
  const auto it = std::find_if(list.begin(), list.end(), [&](const json& r) { return r["id"] == id; });
  ASSERT_NE(it, list.end());
  EXPECT_EQ((*it)["status"], "recusado");
  // The stored reason is trimmed: the accepted text's leading and trailing spaces are gone.
  EXPECT_EQ((*it)["motivo_recusa"], "Sem vaga nesta época.");
  // The denied request was for kClubless's matricula, and that account still has no club.
  EXPECT_EQ(me(kClubless)["codigo_clube"], "");
}

TEST_F(JoinRequestsTest, ApprovalsOfTheOtherKindsChangeTheMembersRecord) {
  // A unit move, with the unit the member asked for when the direction names none.
  add_member({2024000953, "mover953@demo.quarvo.test", "01/01/2010"}, "Membro em Mudança", "Conselheiro", "Águias");
  const DemoAccount mover{2024000953, "mover953@demo.quarvo.test", "01/01/2010"};
  const auto move = request(jr::kUnitEntry, mover.matricula, {{"unidade", "Falcões"}});
  // With unidade null the member lands in Falcões, the unit from the request's extras, and the
  // cargo sent in the body does not change the role.
  ASSERT_EQ(status_of(approve(move, token(kDirector), {{"unidade", nullptr}, {"cargo", "Desbravador"}})), 200);
  EXPECT_EQ(me(mover)["unidade"], "Falcões");
  EXPECT_EQ(me(mover)["funcao"], "Conselheiro") << "a unit move keeps the role";

  // A data change writes the waiting values and asks for the changed contact again.
  const auto change = request(jr::kDataChange, mover.matricula, json::object());
  // The pending values of a data change live in their own table, keyed by the request id.
  open()->execute(
      "INSERT INTO alteracoes_pendentes (solicitacao_id, matricula, campos, criado_em) VALUES (?, ?, ?, '2025-01-01')",
      {change, std::int64_t{mover.matricula},
       json{{"telefone", "(11) 97777-0000"}, {"endereco", "Rua Nova, 12 - Vila Mariana - São Paulo/SP"}}.dump()});
  // Both flags are set first so the test can tell which one the approval clears: only the phone
  // changed, so only verificado_sms drops.
  open()->execute("UPDATE membros SET verificado_sms = 1, verificado_email = 1 WHERE matricula = ?",
                  {std::int64_t{mover.matricula}});
  ASSERT_EQ(status_of(approve(change, token(kDirector))), 200);
  const auto changed = me(mover);
  EXPECT_EQ(changed["telefone"], "(11) 97777-0000");
  EXPECT_EQ(changed["verificado_sms"], false);
  EXPECT_EQ(changed["verificado_email"], true);
  // The one-line endereco is stored split into rua, numero, bairro, cidade and estado, as the
  // address test below traces.
  EXPECT_EQ(open()->scalar("SELECT COUNT(*) FROM membros WHERE matricula = ? AND rua = 'Rua Nova' AND numero = '12'"
                           " AND bairro = 'Vila Mariana' AND cidade = 'São Paulo' AND estado = 'SP'",
                           {std::int64_t{mover.matricula}}),
            1);

  // A departure ends the membership.
  const auto leave = request(jr::kClubExit, mover.matricula, json::object());
  // Approving an exit clears both the club code and the unit.
  ASSERT_EQ(status_of(approve(leave, token(kDirector))), 200);
  EXPECT_EQ(me(mover)["codigo_clube"], "");
  EXPECT_EQ(me(mover)["unidade"], "");
}

TEST(JoinRequestRules, RoleRanks) {
  struct Case {
    const char* actor;
    const char* granted;
    bool allowed;
  };
  // Each case is actor, role granted and expected answer. Desbravador granting "desbravador" shows
  // names compare regardless of case, and a club director may grant their own rank but not the
  // master administrator's.
  const Case cases[] = {
      {"Diretor de Clube", "Administrador Master", false}, {"Diretor de Clube", "Diretor de Clube", true},
      {"Diretor de Clube", "Secretário de Clube", true},   {"Diretor Associado", "Conselheiro", true},
      {"Administrador Master", "Administrador Master", true}, {"Secretário de Clube", "Diretor de Clube", false},
      {"Conselheiro", "Tesoureiro de Clube", false},       {"Conselheiro", "Capitão", true},
      {"Capitão", "Conselheiro", false},                   {"Desbravador", "Capitão", false},
      {"Desbravador", "desbravador", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.actor) + " -> " + c.granted);
    EXPECT_EQ(jr::reaches(c.actor, c.granted), c.allowed);
  }
}

TEST(JoinRequestRules, OneLineAddressSplitsBackIntoItsColumns) {
  struct Case {
    const char* endereco;
    const char *rua, *numero, *bairro, *cidade, *estado;
  };
  // Parts are cut on " - ", and the last part's "/UF" gives the state. The street part's last
  // comma separates the number, so "Rua B, 5, fundos" gives rua "Rua B, 5" and numero "fundos". A
  // text with no separators stays whole in rua.
  const Case cases[] = {
      {"Rua A, 10 - Centro - São Paulo/SP", "Rua A", "10", "Centro", "São Paulo", "SP"},
      {"Rua A - Centro - Campinas", "Rua A", "", "Centro", "Campinas", ""},
      {"Rua B, 5, fundos - Jardim - Recife/PE", "Rua B, 5", "fundos", "Jardim", "Recife", "PE"},
      {"Caixa Postal 12", "Caixa Postal 12", "", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.endereco);
    const auto d = jr::basic_data_of({{"endereco", c.endereco}});
    EXPECT_EQ(d.rua, c.rua);
    EXPECT_EQ(d.numero, c.numero);
    EXPECT_EQ(d.bairro, c.bairro);
    EXPECT_EQ(d.cidade, c.cidade);
    EXPECT_EQ(d.estado, c.estado);
    // Only address fields are filled from an endereco-only input; nome and email stay unset.
    EXPECT_FALSE(d.nome);
    EXPECT_FALSE(d.email);
  }
}

}  // namespace
