/*
 * Tests member, unit and points rules in two layers. The first calls pure functions from the
 * points service: classify for the attendance ranking and read_points for checking a points body.
 * The second sends HTTP requests to the officers' demo club. The Members fixture's call keeps the
 * last reply's detail in last_detail_, so a failing status can show the server's reason. member,
 * unit and balance re-read state as the director to confirm what each request changed, and tests
 * use them after refused writes to check that members, units and balances are untouched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "areas/points/points_service.h"
#include "core/api_error.h"
#include "unit_officers.h"

using namespace quarvo::testing;
using nlohmann::json;
namespace points = quarvo::areas::points;

namespace {

// ---- rules without a server ------------------------------------------------------------

TEST(UnitRanking, BestAttendanceFirstRoundedHalfUpAndUnitsWithoutRollCallsLeftOut) {
  // The fields are unit, members, records and presences. The percentage is presences over records:
  // 7 of 8 gives 87.5, rounded half up to 88, and 1 of 200 gives 0.5, rounded up to 1.
  const std::vector<points::UnitAttendance> units = {
      {"Águias", 8, 8, 7},    // 87.5 -> 88
      {"Leões", 9, 3, 2},     // 66.7 -> 67
      {"Falcões", 7, 0, 0},   // no roll call yet
      {"Corujas", 5, 16, 14},  // 87.5 -> 88, more records than Águias
      {"Tigres", 4, 200, 1},  // 0.5 -> 1
  };
  // Falcões, with zero records, is dropped, leaving four rows.
  const auto rows = points::classify(units);
  ASSERT_EQ(rows.size(), 4u);
  // At an equal rounded 88, Corujas with 16 records comes before Águias with 8.
  const std::vector<std::pair<std::string, std::int64_t>> expected = {
      {"Corujas", 88}, {"Águias", 88}, {"Leões", 67}, {"Tigres", 1}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].unidade, expected[i].first);
    EXPECT_EQ(rows[i].presenca, expected[i].second);
  }
  // rows[1] is Águias, whose member and record counts pass through unchanged.
  EXPECT_EQ(rows[1].membros, 8);
  EXPECT_EQ(rows[1].registros, 8);
}

TEST(PointsBody, QuantityReasonAndKindAreCheckedAndRemovalIsAlwaysAPenalty) {
  // The unit and reason are trimmed, and an explicit "evento" kind is kept when the second
  // argument is false.
  const auto ok = points::read_points({{"unidade", " Águias "}, {"quantidade", 10}, {"motivo", "  Gincana  "}, {"tipo", "evento"}}, false);
  EXPECT_EQ(ok.unidade, "Águias");
  EXPECT_EQ(ok.quantidade, 10);
  EXPECT_EQ(ok.motivo, "Gincana");
  EXPECT_EQ(ok.tipo, "evento");
  // With the second argument true, the kind becomes "penalidade" whatever the body says.
  EXPECT_EQ(points::read_points({{"unidade", "Leões"}, {"quantidade", 5}, {"motivo", "Falta"}, {"tipo", "evento"}}, true).tipo,
            "penalidade");
  // A whole-number double such as 2.0 is accepted, and a missing kind defaults to "atividade".
  EXPECT_EQ(points::read_points({{"unidade", "Leões"}, {"quantidade", 2.0}, {"motivo", "Ajuda"}}, false).tipo, "atividade");

  // The refused bodies have a quantity that is zero, negative, fractional, a string, above
  // kMaxPointsPerMovement or missing; a blank reason, or one that is only two characters after
  // trimming; an explicit "penalidade" on a non-removal; or a blank unit. Each must throw
  // ApiError.
  const json refused[] = {
      {{"unidade", "Águias"}, {"quantidade", 0}, {"motivo", "Gincana"}},
      {{"unidade", "Águias"}, {"quantidade", -3}, {"motivo", "Gincana"}},
      {{"unidade", "Águias"}, {"quantidade", 1.5}, {"motivo", "Gincana"}},
      {{"unidade", "Águias"}, {"quantidade", "10"}, {"motivo", "Gincana"}},
      {{"unidade", "Águias"}, {"quantidade", points::kMaxPointsPerMovement + 1}, {"motivo", "Gincana"}},
      {{"unidade", "Águias"}, {"motivo", "Gincana"}},
      {{"unidade", "Águias"}, {"quantidade", 10}, {"motivo", "   "}},
      {{"unidade", "Águias"}, {"quantidade", 10}, {"motivo", " ab "}},
      {{"unidade", "Águias"}, {"quantidade", 10}, {"motivo", "Gincana"}, {"tipo", "penalidade"}},
      {{"unidade", "  "}, {"quantidade", 10}, {"motivo", "Gincana"}},
  };
  for (const auto& body : refused) {
    SCOPED_TRACE(body.dump());
    EXPECT_THROW(points::read_points(body, false), quarvo::ApiError);
  }
}

// ---- over HTTP ---------------------------------------------------------------------

class Members : public OfficersClubTest {
 protected:
  int call(const std::string& method, const std::string& path, const std::string& tok, const json& body = json::object()) {
    auto c = api();
    const auto r = send(c, method, path, tok, body.dump());
    // Overwritten on every call, so last_detail_ holds only the reason for the most recent
    // request.
    last_detail_ = detail_of(r);
    return status_of(r);
  }
  json member(long long matricula) {
    const auto all = get("/usuarios/clube", token(kDirector));
    // Reports a reply without "usuarios", cut to 300 characters.
    if (!all.contains("usuarios")) ADD_FAILURE() << all.dump().substr(0, 300);
    for (const auto& m : all["usuarios"])
      if (m["matricula"] == matricula) return m;
    return nullptr;
  }
  json unit(const std::string& nome) {
    const auto all = get("/unidades", token(kDirector));
    for (const auto& u : all["unidades"])
      if (u["nome"] == nome) return u;
    return nullptr;
  }
  // Reads saldo_total for the named unit from the summary; a missing unit records a failure and
  // returns 0.
  std::int64_t balance(const std::string& nome) {
    const auto all = get("/zezozuvorod/resumo", token(kDirector));
    for (const auto& u : all["unidades"])
      if (u["nome"] == nome) return u["saldo_total"].get<std::int64_t>();
    ADD_FAILURE() << "no balance for " << nome << ": " << all.dump();
    return 0;
  }
  static json edit(const char* nome, const char* funcao, const char* unidade) {
    return {{"nome", nome}, {"funcao", funcao}, {"unidade", unidade}};
  }
  static json points_body(const char* unidade, int quantidade, const char* motivo, const char* tipo = "atividade") {
    return {{"unidade", unidade}, {"quantidade", quantidade}, {"motivo", motivo}, {"tipo", tipo}};
  }
  std::string last_detail_;
};

TEST_F(Members, RightsFollowTheRoleWhateverThePageOffers) {
  struct Case {
    DemoAccount who;
    bool reads_balances;
    bool writes;
  };
  // Director and admin write; secretary, treasurer and counsellor only read balances; the captain
  // and the pathfinder do neither.
  const Case cases[] = {
      {kDirector, true, true},    {kAdmin, true, true},        {kSecretary, true, false},
      {kTreasurer, true, false},  {kCounsellor, true, false},  {kCaptain, false, false},
      {kPathfinder, false, false},
  };
  const long long lucas = kLucas.matricula;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.who.matricula);
    const auto tok = token(k.who);
    EXPECT_EQ(call("GET", "/zezozuvorod/resumo", tok), k.reads_balances ? 200 : 403);
    // The ranking is open to every account.
    EXPECT_EQ(call("GET", "/ranking", tok), 200);
    // The last three digits of the registration number make each account's rename and unit name
    // distinct, so one account's success cannot satisfy another account's check.
    const auto suffix = std::to_string(k.who.matricula % 1000);
    EXPECT_EQ(call("PUT", "/usuarios/" + std::to_string(lucas) + "/editar", tok,
                   edit(("Lucas " + suffix).c_str(), "Desbravador", "Leões")),
              k.writes ? 200 : 403);
    EXPECT_EQ(call("POST", "/unidades/criar", tok, {{"nome", "Direito " + suffix}, {"descricao", "x"}}),
              k.writes ? 201 : 403);
    EXPECT_EQ(call("POST", "/zezozuvorod/unidade/adicionar", tok, points_body("Falcões", 1, "Teste de direito")),
              k.writes ? 201 : 403);
    // The rename shows and the new unit exists exactly when the account may write.
    EXPECT_EQ(member(lucas)["nome"] == "Lucas " + suffix, k.writes);
    EXPECT_EQ(unit("Direito " + suffix).is_null(), !k.writes);
  }
}

TEST_F(Members, NobodyGrantsOrTouchesARoleAboveTheirOwn) {
  const auto director = token(kDirector);
  const auto admin = token(kAdmin);
  const auto ana = std::to_string(kAna.matricula);
  struct Case {
    const char* who;
    std::string tok;
    std::string path;
    json body;
    int status;
  };
  // The cases run in order and share state. Ana's role changes along the way, so "director edits a
  // master now" is refused only because the case before it made her Administrador Master. The
  // first case shows that the role check ignores letter case.
  const Case cases[] = {
      {"director makes a master", director, "/usuarios/" + ana + "/editar",
       edit("Ana Beatriz Souza", "administrador MASTER", "Águias"), 403},
      {"director edits the master", director, "/usuarios/" + std::to_string(kAdmin.matricula) + "/editar",
       edit("Administrador Demo", "Desbravador", ""), 403},
      {"director makes a director", director, "/usuarios/" + ana + "/editar",
       edit("Ana Beatriz Souza", "Diretora Associada", "Águias"), 200},
      {"master makes a master", admin, "/usuarios/" + ana + "/editar",
       edit("Ana Beatriz Souza", "Administrador Master", "Águias"), 200},
      {"director edits a master now", director, "/usuarios/" + ana + "/editar",
       edit("Ana Beatriz Souza", "Desbravador", "Águias"), 403},
      {"master puts it back", admin, "/usuarios/" + ana + "/editar", edit("Ana Beatriz Souza", "Desbravador", "Águias"),
       200},
  };
  std::string expected_role = "Desbravador";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.who);
    EXPECT_EQ(call("PUT", c.path, c.tok, c.body), c.status) << last_detail_;
    // The expected role follows only successful edits of Ana.
    if (c.status == 200 && c.path.find(ana) != std::string::npos) expected_role = c.body["funcao"];
    EXPECT_EQ(member(kAna.matricula)["funcao"], expected_role);
  }
  EXPECT_EQ(member(kAdmin.matricula)["funcao"], "Administrador Master");
}

TEST_F(Members, TheDirectionMovesAMemberAndBadEditsChangeNothing) {
  const auto tok = token(kDirector);
  const auto path = "/usuarios/" + std::to_string(kPathfinder.matricula) + "/editar";
  ASSERT_EQ(call("PUT", path, tok, edit("  Desbravador Demo ", "", "falcoes")), 200) << last_detail_;
  auto m = member(kPathfinder.matricula);
  EXPECT_EQ(m["nome"], "Desbravador Demo");
  EXPECT_EQ(m["unidade"], "Falcões");  // written as the club names it
  EXPECT_EQ(m["funcao"], "Desbravador");  // a cleared role falls back to the base one
  // The refused bodies are an empty name, two unknown units, and a body whose name is a number.
  const json bad[] = {edit("", "Desbravador", "Águias"), edit("Nome", "Desbravador", "Unidade Fantasma"),
                      edit("Nome", "Desbravador", "Corujas Secretas"), json{{"nome", 7}}};
  for (const auto& body : bad) {
    SCOPED_TRACE(body.dump());
    EXPECT_EQ(call("PUT", path, tok, body), 422);
    EXPECT_FALSE(last_detail_.empty());
  }
  // The refused edits leave the member exactly as it was after the first edit.
  EXPECT_EQ(member(kPathfinder.matricula), m);
  // An empty unit takes the member out of any unit.
  ASSERT_EQ(call("PUT", path, tok, edit("Desbravador Demo", "Desbravador", "")), 200);
  EXPECT_EQ(member(kPathfinder.matricula)["unidade"], "");
  // An unknown registration number gets 404.
  EXPECT_EQ(call("PUT", "/usuarios/2024009999/editar", tok, edit("Ninguém", "Desbravador", "")), 404);
  // Puts the pathfinder back in Águias.
  ASSERT_EQ(call("PUT", path, tok, edit("Desbravador Demo", "Desbravador", "Águias")), 200);
}

TEST_F(Members, AUnitRenameCarriesOverToItsMembersAndRollCalls) {
  const auto tok = token(kDirector);
  // The leader is sent as a string registration number and comes back as a number; the club code
  // is given in lower case.
  ASSERT_EQ(call("POST", "/unidades/criar", tok,
                 {{"nome", "Panteras"}, {"descricao", "Nova unidade"}, {"lider", std::to_string(kLion.matricula)}, {"clube", "demo01"}}),
            201)
      << last_detail_;
  const auto created = unit("Panteras");
  ASSERT_FALSE(created.is_null());
  EXPECT_EQ(created["lider"], kLion.matricula);
  const auto key = std::to_string(created["id"].get<long long>());
  ASSERT_EQ(call("PUT", "/usuarios/" + std::to_string(kLion.matricula) + "/editar", tok,
                 edit("Padioleiro Demo", "Padioleiro", "Panteras")),
            200);
  // A roll call of the unit, as its counsellor would take it.
  ASSERT_EQ(call("POST", "/frequency/register", tok,
                 {{"data", "2031-05-10"}, {"unidade", "Panteras"}, {"tipo", "culto"}, {"presentes", {kLion.matricula}},
                  {"faltosos", json::array()}}),
            201)
      << last_detail_;
  // Points are given to the unit named in lower case.
  ASSERT_EQ(call("POST", "/zezozuvorod/unidade/adicionar", tok, points_body("panteras", 4, "Estreia")), 201);

  // Renaming with an empty leader clears it, so it reads back as null.
  ASSERT_EQ(call("PUT", "/unidades/" + key + "/editar", tok, {{"nome", "Panteras Negras"}, {"descricao", "Renomeada"}, {"lider", ""}}),
            200)
      << last_detail_;
  EXPECT_TRUE(unit("Panteras").is_null());
  const auto renamed = unit("Panteras Negras");
  EXPECT_EQ(renamed["descricao"], "Renomeada");
  EXPECT_TRUE(renamed["lider"].is_null());
  // The rename reaches the member's unit, the roll-call history, the points balance and the
  // ranking.
  EXPECT_EQ(member(kLion.matricula)["unidade"], "Panteras Negras");
  const auto history = get("/frequency/unidade/Panteras%20Negras", tok);
  ASSERT_FALSE(history["frequencias"].empty()) << history.dump();
  EXPECT_EQ(history["frequencias"][0]["unidade"], "Panteras Negras");
  EXPECT_EQ(balance("Panteras Negras"), 4);
  const auto ranking = get("/ranking", tok);
  bool ranked = false;
  for (const auto& r : ranking["ranking"]) ranked |= r["unidade"] == "Panteras Negras";
  EXPECT_TRUE(ranked) << ranking.dump() << history.dump();

  // Names stay unique in the club whatever the case and accents; the key may be the name.
  EXPECT_EQ(call("PUT", "/unidades/" + key + "/editar", tok, {{"nome", "aguias"}, {"descricao", "x"}}), 409);
  EXPECT_EQ(call("POST", "/unidades/criar", tok, {{"nome", "LEÕES"}, {"descricao", "x"}}), 409);
  // The unit can be addressed by its URL-encoded name instead of its id, and renaming it to its
  // own name is allowed.
  EXPECT_EQ(call("PUT", "/unidades/Panteras%20Negras/editar", tok, {{"nome", "Panteras Negras"}, {"descricao", "Pelo nome"}}), 200);
  EXPECT_EQ(unit("Panteras Negras")["descricao"], "Pelo nome");

  // A unit with members is not deleted; once empty it is.
  EXPECT_EQ(call("DELETE", "/unidades/" + key, tok), 409);
  // The refusal detail counts the members still in the unit, here one.
  EXPECT_NE(last_detail_.find("1 membro"), std::string::npos) << last_detail_;
  EXPECT_FALSE(unit("Panteras Negras").is_null());
  ASSERT_EQ(call("PUT", "/usuarios/" + std::to_string(kLion.matricula) + "/editar", tok,
                 edit("Padioleiro Demo", "Padioleiro", "Leões")),
            200);
  EXPECT_EQ(call("DELETE", "/unidades/" + key, tok), 200);
  EXPECT_TRUE(unit("Panteras Negras").is_null());
  // Once deleted, the same id gets 404.
  EXPECT_EQ(call("DELETE", "/unidades/" + key, tok), 404);
}

TEST_F(Members, BalancesAreTheSumOfTheLedger) {
  const auto tok = token(kDirector);
  const auto before = balance("Águias");
  ASSERT_EQ(call("POST", "/zezozuvorod/unidade/adicionar", tok, points_body("águias", 10, "  Gincana de outono  ", "evento")), 201)
      << last_detail_;
  ASSERT_EQ(call("POST", "/zezozuvorod/unidade/remover", tok, points_body("Águias", 3, "Atraso na formatura", "evento")), 201);
  // 10 added and 3 removed, so the balance rises by 7.
  EXPECT_EQ(balance("Águias"), before + 7);
  // The answer is the ledger's sum, not a counter beside it.
  const auto aguias = unit("Águias")["id"].get<std::int64_t>();
  EXPECT_EQ(count("SELECT COALESCE(SUM(quantidade), 0) FROM zezozuvorod_movimentos WHERE unidade_id = ?", {aguias}),
            before + 7);
  // The removal is stored as a negative quantity with kind "penalidade", although the body said
  // "evento".
  EXPECT_EQ(count("SELECT COUNT(*) FROM zezozuvorod_movimentos WHERE unidade_id = ? AND motivo = 'Atraso na formatura'"
                  " AND tipo = 'penalidade' AND quantidade = -3",
                  {aguias}),
            1);

  // The ranking shows the movements newest first, without the amounts.
  const auto moves = get("/ranking", token(kPathfinder))["movimentacoes"];
  ASSERT_GE(moves.size(), 2u);
  EXPECT_EQ(moves[0]["unidade"], "Águias");
  EXPECT_EQ(moves[0]["acao"], "perdeu");
  EXPECT_EQ(moves[0]["motivo"], "Atraso na formatura");
  EXPECT_EQ(moves[1]["acao"], "ganhou");
  EXPECT_EQ(moves[1]["motivo"], "Gincana de outono");
  // The date is ten characters, as in YYYY-MM-DD.
  EXPECT_EQ(moves[0]["data"].get<std::string>().size(), 10u);
  EXPECT_FALSE(moves[0].contains("quantidade"));

  // The refused adds are zero points, a blank reason and two unknown units; the balance stays at
  // the earlier +7.
  for (const auto& body : {points_body("Águias", 0, "Nada"), points_body("Águias", 5, "  "),
                           points_body("Unidade Fantasma", 5, "Gincana"), points_body("Corujas Secretas", 5, "Gincana")}) {
    SCOPED_TRACE(body.dump());
    EXPECT_EQ(call("POST", "/zezozuvorod/unidade/adicionar", tok, body), 422);
  }
  EXPECT_EQ(balance("Águias"), before + 7);
}

TEST_F(Members, AnotherClubIsRefusedEverywhere) {
  const auto tok = token(kDirector);
  const auto path = "/usuarios/" + std::to_string(kAna.matricula) + "/editar";
  const auto ana = member(kAna.matricula);
  const auto aguias = unit("Águias");
  const auto key = std::to_string(aguias["id"].get<long long>());
  const auto balance_before = balance("Águias");
  struct Case {
    const char* what;
    std::string tok;
    std::string method, path;
    json body;
    int status;
  };
  // Another club's token gets 404 on demo members and units, and 422 when naming a demo unit for
  // points. The demo director gets 403 when creating a unit in the other club, 422 when naming a
  // foreign leader, and 404 when editing the foreign director.
  const Case cases[] = {
      {"foreign edits a demo member", foreign_, "PUT", path, edit("Intrusa", "Desbravador", ""), 404},
      {"foreign edits a demo unit by id", foreign_, "PUT", "/unidades/" + key + "/editar", {{"nome", "Tomada"}, {"descricao", "x"}}, 404},
      {"foreign edits a demo unit by name", foreign_, "PUT", "/unidades/%C3%81guias/editar", {{"nome", "Tomada"}, {"descricao", "x"}}, 404},
      {"foreign deletes a demo unit", foreign_, "DELETE", "/unidades/" + key, json::object(), 404},
      {"foreign gives points to a demo unit", foreign_, "POST", "/zezozuvorod/unidade/adicionar", points_body("Águias", 50, "Presente"), 422},
      {"demo creates a unit in the other club", tok, "POST", "/unidades/criar", {{"nome", "Infiltrada"}, {"descricao", "x"}, {"clube", "OUTRO1"}}, 403},
      {"demo names a foreign leader", tok, "POST", "/unidades/criar", {{"nome", "Infiltrada"}, {"descricao", "x"}, {"lider", std::to_string(ForeignClub::kDirector)}}, 422},
      {"demo edits the foreign director", tok, "PUT", "/usuarios/" + std::to_string(ForeignClub::kDirector) + "/editar", edit("Tomada", "Desbravador", ""), 404},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(call(c.method, c.path, c.tok, c.body), c.status) << last_detail_;
  }
  // Nothing changed on either side, and the other club's first member is still its own director.
  EXPECT_EQ(member(kAna.matricula), ana);
  EXPECT_EQ(unit("Águias"), aguias);
  EXPECT_TRUE(unit("Infiltrada").is_null());
  EXPECT_EQ(balance("Águias"), balance_before);
  const auto foreign_members = get("/usuarios/clube", foreign_)["usuarios"];
  ASSERT_FALSE(foreign_members.empty());
  EXPECT_EQ(foreign_members[0]["nome"], "Forasteira Outro Clube");
}

TEST_F(Members, TheDemoClubHasWeeksOfPointMovementsAndARanking) {
  const auto answer = get("/ranking", token(kPathfinder));
  const auto& rows = answer["ranking"];
  ASSERT_GE(rows.size(), 2u);
  // Rows are ordered by presence, highest first, and each row has at least one record and a
  // presence within 0..100.
  for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_GE(rows[i - 1]["presenca"], rows[i]["presenca"]);
  for (const auto& r : rows) {
    EXPECT_GT(r["registros"].get<int>(), 0);
    EXPECT_GE(r["presenca"].get<int>(), 0);
    EXPECT_LE(r["presenca"].get<int>(), 100);
  }
  std::set<std::string> days, actions;
  for (const auto& m : answer["movimentacoes"]) {
    days.insert(m["data"].get<std::string>());
    actions.insert(m["acao"].get<std::string>());
  }
  // The demo movements span at least five distinct days and include both gains and losses, and
  // every unit's balance is non-zero.
  EXPECT_GE(days.size(), 5u);
  EXPECT_EQ(actions, (std::set<std::string>{"ganhou", "perdeu"}));
  for (const auto& u : get("/zezozuvorod/resumo", token(kDirector))["unidades"]) EXPECT_NE(u["saldo_total"], 0) << u["nome"];
}

}  // namespace
