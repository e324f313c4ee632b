/*
 * Checks the club storeroom: items under /almoxarifado/itens and withdrawal requests under
 * /almoxarifado/retiradas, each decided through an "aprovar" or "rejeitar" action. The Inventory
 * fixture adds helpers to OfficersClubTest. Its list readers always show what one token can see.
 * add_item and request create a record and then find its id again from those lists. The tests
 * follow a withdrawal from pending to approved or rejected, and check that stock drops only on
 * approval and never below zero, even when approvals race. They also check the rights of each
 * role, unit-limited storekeepers, input checks, and that another club's stock is out of reach.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "unit_officers.h"

using namespace quarvo::testing;
using nlohmann::json;

namespace {

class Inventory : public OfficersClubTest {
 protected:
  json items(const std::string& tok) { return get("/almoxarifado/itens", tok)["itens"]; }
  json withdrawals(const std::string& tok) { return get("/almoxarifado/retiradas", tok)["retiradas"]; }
  // Gives null json when the token cannot see that id, so an item of another club reads as absent
  // instead of throwing.
  json item(const std::string& tok, long long id) {
    for (const auto& i : items(tok))
      if (i["id"] == id) return i;
    return nullptr;
  }
  json withdrawal(const std::string& tok, long long id) {
    for (const auto& w : withdrawals(tok))
      if (w["id"] == id) return w;
    return nullptr;
  }
  // The body defaults to an empty object, so "{}" is sent even for DELETE.
  httplib::Result call(const std::string& method, const std::string& path, const std::string& tok,
                       const json& body = json::object()) {
    auto c = api();
    return send(c, method, path, tok, body.dump());
  }
  // Adds an item as `tok` and gives its id.
  long long add_item(const std::string& tok, const std::string& nome, long long quantidade, const char* unidade = "") {
    const json body{{"nome", nome}, {"descricao", ""}, {"quantidade", quantidade}, {"unidade", unidade}};
    EXPECT_EQ(status_of(call("POST", "/almoxarifado/itens", tok, body)), 201);
    // The id is found again by name through id_where, which gives -1 when no visible item has that
    // name. Names must therefore be unique among what tok sees.
    return id_where(items(tok), "nome", nome);
  }
  // Requests a withdrawal as `tok` and gives its id (the newest the requester sees).
  long long request(const std::string& tok, long long item_id, long long membro, long long quantidade) {
    const json body{{"item_id", item_id}, {"membro_matricula", membro}, {"membro_nome", ""}, {"quantidade", quantidade}};
    const auto r = call("POST", "/almoxarifado/retiradas", tok, body);
    EXPECT_EQ(status_of(r), 201) << detail_of(r);
    // The new withdrawal is taken as the first one the requester sees, which relies on the list
    // putting the newest first.
    return withdrawals(tok)[0]["id"].get<long long>();
  }
  static std::string path(long long id, const char* action) {
    // For example, path(12, "aprovar") gives "/almoxarifado/retiradas/12/aprovar".
    return "/almoxarifado/retiradas/" + std::to_string(id) + "/" + action;
  }
};

TEST_F(Inventory, TheDemoClubHasStockOutOfStockAndWithdrawalsInEachState) {
  const auto tok = token(kStorekeeper);
  const auto list = items(tok);
  ASSERT_GE(list.size(), 6u);
  bool empty = false, stocked = false, of_unit = false;
  for (const auto& i : list) {
    // The demo data must hold an item at zero, one in stock and one tied to a unit. At least six
    // items are required.
    empty = empty || i["quantidade"] == 0;
    stocked = stocked || i["quantidade"].get<long long>() > 0;
    of_unit = of_unit || i["unidade"] != "";
  }
  EXPECT_TRUE(empty && stocked && of_unit);
  std::set<std::string> states;
  for (const auto& w : withdrawals(tok)) {
    states.insert(w["status"].get<std::string>());
    EXPECT_FALSE(w["item_nome"].get<std::string>().empty());
  }
  // Comparing sets also rules out any status outside these three.
  EXPECT_EQ(states, (std::set<std::string>{"pendente", "aprovado", "rejeitado"}));
  // The approved demo withdrawal of one tent already left the stock: six bought, five left.
  const auto tents = id_where(list, "nome", "Barraca para 4 pessoas");
  EXPECT_EQ(item(tok, tents)["quantidade"], 5);
}

TEST_F(Inventory, AStorekeeperAddsAMemberAsksAnApproverApprovesAndTheStockDrops) {
  const auto keeper = token(kStorekeeper);
  const auto me = token(kPathfinder);
  const auto counsellor = token(kCounsellor);
  const auto id = add_item(keeper, "Fogareiro a gás", 5, "Águias");
  ASSERT_GT(id, 0);
  // An item tied to a unit is still listed to an ordinary member, who here is the one asking for
  // it.
  EXPECT_EQ(item(me, id)["unidade"], "Águias");

  const auto asked = request(me, id, kPathfinder.matricula, 2);
  auto w = withdrawal(me, asked);
  EXPECT_EQ(w["status"], "pendente");
  EXPECT_EQ(w["item_nome"], "Fogareiro a gás");
  EXPECT_EQ(w["membro_nome"], "Desbravador Demo");  // the empty name fell back to the member's
  EXPECT_EQ(w["nome_solicitante"], "Desbravador Demo");
  EXPECT_EQ(w["unidade"], "Águias");
  EXPECT_EQ(item(me, id)["quantidade"], 5);  // nothing leaves before approval

  ASSERT_EQ(status_of(call("POST", path(asked, "aprovar"), counsellor)), 200);
  // Approval takes the requested 2 off the 5, leaving 3.
  EXPECT_EQ(item(me, id)["quantidade"], 3);
  w = withdrawal(keeper, asked);
  EXPECT_EQ(w["status"], "aprovado");
  EXPECT_EQ(w["nome_decisor"], "Conselheiro Demo");
  EXPECT_FALSE(w["decidido_em"].get<std::string>().empty());

  // Decided is decided: neither a second approval nor a rejection changes it or the stock.
  const auto again = call("POST", path(asked, "aprovar"), counsellor);
  EXPECT_EQ(status_of(again), 409);
  EXPECT_EQ(detail_of(again), "Esta retirada já foi aprovada.");
  // A director's rejection of an approved withdrawal gets the same refusal as the second approval.
  // The message follows the withdrawal's state, not the action asked for.
  EXPECT_EQ(detail_of(call("POST", path(asked, "rejeitar"), token(kDirector))), "Esta retirada já foi aprovada.");
  EXPECT_EQ(item(me, id)["quantidade"], 3);

  // A rejection leaves the stock alone and is final too.
  const auto other = request(me, id, kPathfinder.matricula, 1);
  ASSERT_EQ(status_of(call("POST", path(other, "rejeitar"), counsellor)), 200);
  EXPECT_EQ(withdrawal(me, other)["status"], "rejeitado");
  EXPECT_EQ(detail_of(call("POST", path(other, "aprovar"), counsellor)), "Esta retirada já foi rejeitada.");
  EXPECT_EQ(item(me, id)["quantidade"], 3);
  // An id that no withdrawal has gives 404, not 409.
  EXPECT_EQ(status_of(call("POST", path(999999, "aprovar"), counsellor)), 404);
}

TEST_F(Inventory, OfTwoApprovalsAtOnceExactlyOneTakesTheStock) {
  const auto keeper = token(kStorekeeper);
  const auto me = token(kPathfinder);
  // The counsellor's token appears twice, so the race also covers one person approving twice at
  // once.
  const std::vector<std::string> approvers{token(kCounsellor), token(kDirector), token(kAdmin), token(kCounsellor)};
  const auto id = add_item(keeper, "Machadinha", 10);

  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    const auto asked = request(me, id, kPathfinder.matricula, 2);
    // Threads spin on go until the main thread has started all four, then send together. Each has
    // its own client built before the wait.
    std::atomic<bool> go{false};
    std::atomic<int> approved{0}, conflicts{0}, other{0};
    std::vector<std::thread> threads;
    for (const auto& t : approvers) {
      threads.emplace_back([&, t] {
        auto own = api();
        while (!go) std::this_thread::yield();
        const auto s = status_of(send(own, "POST", path(asked, "aprovar"), t, "{}"));
        (s == 200 ? approved : s == 409 ? conflicts : other) += 1;
      });
    }
    go = true;
    for (auto& th : threads) th.join();
    EXPECT_EQ(approved, 1);
    EXPECT_EQ(conflicts, 3);
    EXPECT_EQ(other, 0);
    // Stock after each round: 8, 6, 4, 2.
    EXPECT_EQ(item(keeper, id)["quantidade"], 10 - 2 * (round + 1));
  }

  // Two different withdrawals that the stock covers only one at a time: one goes
  // through, the other is refused and stays pending, and the stock never goes below zero.
  const auto first = request(me, id, kPathfinder.matricula, 2);
  // Both requests are accepted because each fits the current stock of 2 on its own. Requests are
  // checked against stock, not against other pending requests.
  const auto second = request(me, id, kPathfinder.matricula, 2);
  ASSERT_EQ(item(keeper, id)["quantidade"], 2);
  std::atomic<bool> go{false};
  std::vector<int> statuses(2);
  std::vector<std::thread> threads;
  for (int k = 0; k < 2; ++k) {
    threads.emplace_back([&, k] {
      auto own = api();
      while (!go) std::this_thread::yield();
      // approvers[0] is the counsellor and approvers[1] the director, so the two racing approvals
      // come from different people.
      statuses[k] = status_of(send(own, "POST", path(k == 0 ? first : second, "aprovar"), approvers[k], "{}"));
    });
  }
  go = true;
  for (auto& th : threads) th.join();
  EXPECT_EQ((std::multiset<int>{statuses[0], statuses[1]}), (std::multiset<int>{200, 409}));
  EXPECT_EQ(item(keeper, id)["quantidade"], 0);
  const auto loser = statuses[0] == 409 ? first : second;
  // statuses[0] belongs to first, so the withdrawal that got 409 is the one that must still be
  // pending.
  EXPECT_EQ(withdrawal(keeper, loser)["status"], "pendente");
}

TEST_F(Inventory, ShortStockIsRefusedAndChangesNothing) {
  const auto keeper = token(kStorekeeper);
  const auto me = token(kPathfinder);
  const auto director = token(kDirector);
  const auto id = add_item(keeper, "Saco de dormir", 4);

  // More than there is cannot even be asked for.
  const auto too_many = call("POST", "/almoxarifado/retiradas", me,
                             {{"item_id", id}, {"membro_matricula", kPathfinder.matricula}, {"quantidade", 5}});
  // Asking for more than the stock is refused when the request is made, and the message names the
  // 4 on hand.
  EXPECT_EQ(status_of(too_many), 409);
  EXPECT_EQ(detail_of(too_many), "Estoque insuficiente: há 4 unidade(s) de Saco de dormir.");

  const auto first = request(me, id, kPathfinder.matricula, 3);
  const auto second = request(me, id, kPathfinder.matricula, 3);
  // Both requests of 3 were accepted against 4. Approving the first leaves 1, so the second is
  // refused with "há 1 … pede 3" and stays pending.
  ASSERT_EQ(status_of(call("POST", path(first, "aprovar"), director)), 200);
  const auto short_stock = call("POST", path(second, "aprovar"), director);
  EXPECT_EQ(status_of(short_stock), 409);
  EXPECT_EQ(detail_of(short_stock), "Estoque insuficiente: há 1 unidade(s) de Saco de dormir e a retirada pede 3.");
  EXPECT_EQ(withdrawal(keeper, second)["status"], "pendente");
  EXPECT_EQ(item(keeper, id)["quantidade"], 1);

  // Restocked, it goes through; an item deleted meanwhile cannot be handed out.
  ASSERT_EQ(status_of(call("PUT", "/almoxarifado/itens/" + std::to_string(id), keeper,
                           {{"nome", "Saco de dormir"}, {"descricao", ""}, {"quantidade", 3}, {"unidade", ""}})),
            200);
  EXPECT_EQ(status_of(call("POST", path(second, "aprovar"), director)), 200);
  EXPECT_EQ(item(keeper, id)["quantidade"], 0);
  const auto third_item = add_item(keeper, "Isolante térmico", 2);
  const auto third = request(me, third_item, kPathfinder.matricula, 1);
  ASSERT_EQ(status_of(call("DELETE", "/almoxarifado/itens/" + std::to_string(third_item), keeper)), 200);
  const auto gone = call("POST", path(third, "aprovar"), director);
  EXPECT_EQ(status_of(gone), 409);
  EXPECT_EQ(detail_of(gone), "O item desta retirada não está mais no almoxarifado.");
  EXPECT_EQ(withdrawal(keeper, third)["item_nome"], "Isolante térmico");  // the history keeps the name
  // A withdrawal whose item was deleted cannot be approved but can still be rejected, so it does
  // not stay pending forever.
  EXPECT_EQ(status_of(call("POST", path(third, "rejeitar"), director)), 200);
}

TEST_F(Inventory, RightsFollowTheRoleWhateverThePageOffers) {
  // keeps_items means the role may create, edit and delete items. approves means it may decide
  // withdrawals. sees_all means it may ask for another member and sees every withdrawal.
  struct Case {
    DemoAccount who;
    bool keeps_items;
    bool approves;
    bool sees_all;
  };
  const Case cases[] = {
      {kDirector, true, true, true},       {kAdmin, true, true, true},
      {kStorekeeper, true, false, true},   {kCounsellor, false, true, true},
      {kSecretary, false, false, true},    {kTreasurer, false, false, true},
      {kPathfinder, false, false, false},  {kCaptain, false, false, false},
  };
  const auto keeper = token(kStorekeeper);
  const auto shared = add_item(keeper, "Apito", 50);
  // The storekeeper's count before the loop. Staff roles must later list more than this, since
  // each case adds at least its own request.
  const auto all = withdrawals(keeper).size();
  for (const auto& k : cases) {
    SCOPED_TRACE(k.who.matricula);
    const auto tok = token(k.who);
    const auto name = "Item de " + std::to_string(k.who.matricula);
    const auto created = call("POST", "/almoxarifado/itens", tok, {{"nome", name}, {"quantidade", 1}});
    EXPECT_EQ(status_of(created), k.keeps_items ? 201 : 403);
    if (!k.keeps_items) {
      EXPECT_EQ(detail_of(created), "Apenas o almoxarife e a direção do clube podem alterar o estoque.");
      const auto item_path = "/almoxarifado/itens/" + std::to_string(shared);
      // A refused role also fails to edit or delete the shared item, which must survive for the
      // remaining cases.
      EXPECT_EQ(status_of(call("PUT", item_path, tok, {{"nome", "X"}, {"quantidade", 0}})), 403);
      EXPECT_EQ(status_of(call("DELETE", item_path, tok)), 403);
    }
    EXPECT_EQ(items(tok).size(), items(keeper).size());  // every member sees the stock

    // Everyone may ask for themself; only the staff for someone else.
    const auto own = request(tok, shared, k.who.matricula, 1);
    const auto for_other = call("POST", "/almoxarifado/retiradas", tok,
                                {{"item_id", shared}, {"membro_matricula", kLucas.matricula}, {"quantidade", 1}});
    // Each case asks for the member whose matricula is kLucas.matricula, and only the roles with
    // sees_all are accepted.
    EXPECT_EQ(status_of(for_other), k.sees_all ? 201 : 403);
    const auto listed = withdrawals(tok);
    if (k.sees_all) {
      EXPECT_GT(listed.size(), all);
    } else {
      for (const auto& w : listed) EXPECT_EQ(w["membro_matricula"], k.who.matricula);
    }
    // Each role tries to reject its own request. For roles without the right the request stays
    // pending.
    const auto decided = call("POST", path(own, "rejeitar"), tok);
    EXPECT_EQ(status_of(decided), k.approves ? 200 : 403);
    if (!k.approves) {
      EXPECT_EQ(detail_of(decided), "Apenas conselheiros e a direção do clube podem aprovar ou rejeitar retiradas.");
    }
  }
  // Nothing in the loop is approved, so neither pending requests nor rejections have touched the
  // shared 50.
  EXPECT_EQ(item(keeper, shared)["quantidade"], 50);
}

TEST_F(Inventory, AUnitStorekeeperKeepsOnlyTheOwnUnitsItems) {
  const auto unit = token(kUnitStorekeeper);
  const auto keeper = token(kStorekeeper);
  const auto own = add_item(unit, "Bandeirola dos Leões", 2);
  ASSERT_GT(own, 0);
  // No "unidade" was sent, yet the item is stored under the unit storekeeper's own unit.
  EXPECT_EQ(item(unit, own)["unidade"], "Leões");
  const auto other_unit = call("POST", "/almoxarifado/itens", unit, {{"nome", "Y"}, {"quantidade", 1}, {"unidade", "Águias"}});
  EXPECT_EQ(status_of(other_unit), 403);
  EXPECT_EQ(detail_of(other_unit), "Você só pode cadastrar itens da sua unidade.");
  const auto club_item = add_item(keeper, "Mastro", 1);
  const auto club_path = "/almoxarifado/itens/" + std::to_string(club_item);
  // An item with no unit, created by the club storekeeper, is out of the unit storekeeper's reach
  // for both edits and deletes.
  EXPECT_EQ(status_of(call("PUT", club_path, unit, {{"nome", "Mastro"}, {"quantidade", 9}})), 403);
  EXPECT_EQ(status_of(call("DELETE", club_path, unit)), 403);
  EXPECT_EQ(item(keeper, club_item)["quantidade"], 1);
  EXPECT_EQ(status_of(call("PUT", "/almoxarifado/itens/" + std::to_string(own), unit,
                           {{"nome", "Bandeirola dos Leões"}, {"quantidade", 3}, {"unidade", "Leões"}})),
            200);
  EXPECT_EQ(item(keeper, own)["quantidade"], 3);
}

TEST_F(Inventory, BadInputIsRefusedWithAReasonAndChangesNothing) {
  const auto keeper = token(kStorekeeper);
  const auto id = add_item(keeper, "Bússola", 3);
  // Row counts are read from the database directly, so even a refused request that wrote a row
  // would show up.
  const auto items_before = count("SELECT COUNT(*) FROM almoxarifado_itens");
  const auto asked_before = count("SELECT COUNT(*) FROM almoxarifado_retiradas");
  struct Case {
    const char* path;
    json body;
    int status;
    const char* detail;
  };
  // Items allow 0 (out of stock) while withdrawals need at least 1, as the two bounds in the
  // messages show.
  const std::string q = "A quantidade deve ser um número inteiro entre 0 e 1000000.";
  const Case cases[] = {
      {"/almoxarifado/itens", {{"nome", "  "}, {"quantidade", 1}}, 422, "Informe o nome do item."},
      {"/almoxarifado/itens", {{"nome", "X"}, {"quantidade", -1}}, 422, q.c_str()},
      {"/almoxarifado/itens", {{"nome", "X"}, {"quantidade", 1.5}}, 422, q.c_str()},
      {"/almoxarifado/itens", {{"nome", "X"}, {"quantidade", "três"}}, 422, q.c_str()},
      {"/almoxarifado/itens", {{"nome", "X"}}, 422, "Informe a quantidade."},
      {"/almoxarifado/itens", {{"nome", "X"}, {"quantidade", 1}, {"unidade", "Corujas Secretas"}}, 422,
       "Unidade não encontrada no clube: Corujas Secretas."},
      {"/almoxarifado/retiradas", {{"item_id", id}, {"membro_matricula", 2024000006}, {"quantidade", 0}}, 422,
       "A quantidade deve ser um número inteiro entre 1 e 1000000."},
      {"/almoxarifado/retiradas", {{"membro_matricula", 2024000006}, {"quantidade", 1}}, 422,
       "Selecione o item da retirada."},
      {"/almoxarifado/retiradas", {{"item_id", id}, {"membro_matricula", "20240x0006"}, {"quantidade", 1}}, 422,
       "O campo membro_matricula deve ser um número de matrícula."},
      {"/almoxarifado/retiradas", {{"item_id", id}, {"membro_matricula", nullptr}, {"quantidade", 1}}, 422,
       "Informe a matrícula do membro."},
      {"/almoxarifado/retiradas", {{"item_id", id}, {"membro_matricula", 2025000001}, {"quantidade", 1}}, 422,
       "Nenhum membro do seu clube tem a matrícula 2025000001."},
      {"/almoxarifado/retiradas", {{"item_id", 987654}, {"membro_matricula", 2024000006}, {"quantidade", 1}}, 404,
       "Item não encontrado no almoxarifado."},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.body.dump());
    const auto r = call("POST", k.path, keeper, k.body);
    EXPECT_EQ(status_of(r), k.status);
    EXPECT_EQ(detail_of(r), k.detail);
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM almoxarifado_itens"), items_before);
  EXPECT_EQ(count("SELECT COUNT(*) FROM almoxarifado_retiradas"), asked_before);
}

TEST_F(Inventory, AnotherClubsStockCannotBeSeenOrReached) {
  const auto keeper = token(kStorekeeper);
  const auto director = token(kDirector);
  const auto theirs = add_item(foreign_, "Estandarte das Corujas", 3);
  ASSERT_GT(theirs, 0);
  // Exactly one item shows that the new club sees its own item and none of the demo stock.
  ASSERT_EQ(items(foreign_).size(), 1u);
  const auto their_ask = request(foreign_, theirs, ForeignClub::kDirector, 1);

  EXPECT_EQ(id_where(items(keeper), "nome", "Estandarte das Corujas"), -1);
  const auto their_item = "/almoxarifado/itens/" + std::to_string(theirs);
  // Every reach into the other club answers 404, as if the item or withdrawal did not exist,
  // rather than 403.
  EXPECT_EQ(status_of(call("PUT", their_item, keeper, {{"nome", "X"}, {"quantidade", 0}})), 404);
  EXPECT_EQ(status_of(call("DELETE", their_item, keeper)), 404);
  EXPECT_EQ(status_of(call("POST", "/almoxarifado/retiradas", director,
                           {{"item_id", theirs}, {"membro_matricula", kDirector.matricula}, {"quantidade", 1}})),
            404);
  EXPECT_EQ(status_of(call("POST", path(their_ask, "aprovar"), director)), 404);
  EXPECT_EQ(status_of(call("POST", path(their_ask, "rejeitar"), director)), 404);
  // The refused decisions left the other club's withdrawal pending and its stock at 3.
  EXPECT_EQ(withdrawal(foreign_, their_ask)["status"], "pendente");
  EXPECT_EQ(item(foreign_, theirs)["quantidade"], 3);

  // And the other way round: the demo stock and withdrawals are out of the other club's reach.
  const auto demo = items(keeper)[0]["id"].get<long long>();
  const auto demo_ask = withdrawals(keeper)[0]["id"].get<long long>();
  EXPECT_EQ(status_of(call("DELETE", "/almoxarifado/itens/" + std::to_string(demo), foreign_)), 404);
  EXPECT_EQ(status_of(call("POST", path(demo_ask, "aprovar"), foreign_)), 404);
  // The other club's refused approval added nothing to its own list of withdrawals.
  EXPECT_EQ(withdrawals(foreign_).size(), 1u);
}

}  // namespace
