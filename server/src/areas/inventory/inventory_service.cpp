/*
 * Carries out inventory requests for a signed-in club member: it checks the actor's role before
 * touching InventoryStore and turns store results into API errors. Item writes take a unit scope
 * from write_scope; item_in_scope checks an existing item against that scope, and UnitScope::place
 * resolves the unit name sent. Withdrawals are checked against stock when requested. When the
 * store's Decision on an approval or rejection is not done, it goes through refuse.
 */
#include "areas/inventory/inventory_service.h"

#include "core/api_error.h"

namespace quarvo::areas::inventory {
namespace {

using nlohmann::json;

constexpr const char* kNoItem = "Item não encontrado no almoxarifado.";
constexpr const char* kOtherUnit = "Você só pode cadastrar itens da sua unidade.";

json item_json(const Item& i) {
  return {{"id", i.id},
          {"nome", i.nome},
          {"descricao", i.descricao},
          {"quantidade", i.quantidade},
          {"unidade", i.unidade}};
}

// item_id goes out as JSON null when the withdrawal's item id is empty.
json withdrawal_json(const Withdrawal& w) {
  return {{"id", w.id},
          {"item_id", w.item_id ? json(*w.item_id) : json(nullptr)},
          {"item_nome", w.item_nome},
          {"membro_matricula", w.membro_matricula},
          {"membro_nome", w.membro_nome},
          {"quantidade", w.quantidade},
          {"unidade", w.unidade},
          {"nome_solicitante", w.nome_solicitante},
          {"criado_em", w.criado_em},
          {"status", w.status},
          {"decidido_em", w.decidido_em},
          {"nome_decisor", w.nome_decisor}};
}

std::string units_text(std::int64_t n) { return std::to_string(n) + " unidade(s)"; }

// The refusal of a decision that the store did not carry out.
[[noreturn]] void refuse(const Decision& d) {
  // For example, short_stock with 2 in stock of Panela and a request of 5 gives 'Estoque
  // insuficiente: há 2 unidade(s) de Panela e a retirada pede 5.' item_gone and done fall through
  // to the final conflict.
  switch (d.outcome) {
    case Decision::missing:
      fail_not_found("Retirada não encontrada.");
    case Decision::decided:
      fail_conflict(d.status == "aprovado" ? "Esta retirada já foi aprovada." : "Esta retirada já foi rejeitada.");
    case Decision::short_stock:
      fail_conflict("Estoque insuficiente: há " + units_text(d.in_stock) + " de " + d.item_nome +
                    " e a retirada pede " + std::to_string(d.quantidade) + ".");
    case Decision::item_gone:
    case Decision::done:
      break;
  }
  fail_conflict("O item desta retirada não está mais no almoxarifado.");
}

}  // namespace

// A club-stock keeper gets a default scope and a unit storekeeper gets one built from their own
// unit; every other role is forbidden before any lookup.
clubs::UnitScope InventoryService::write_scope(const ClubActor& actor) {
  if (keeps_club_stock(actor.member.funcao)) return {};
  if (is_unit_storekeeper(actor.member.funcao)) return clubs::UnitScope::own_unit_of(actor.member);
  fail_forbidden("Apenas o almoxarife e a direção do clube podem alterar o estoque.");
}

// Existence is checked before scope, and the store reads only within the actor's club, so another
// club's item reports not found.
Item InventoryService::item_in_scope(const ClubActor& actor, const clubs::UnitScope& scope, std::int64_t id) {
  auto item = store_.item(actor.clube_id, id);
  if (!item) fail_not_found(kNoItem);
  if (!scope.covers(item->unidade_id)) fail_forbidden("Você só pode alterar itens da sua unidade.");
  return std::move(*item);
}

void InventoryService::require_approver(const ClubActor& actor) {
  if (!approves_withdrawals(actor.member.funcao))
    fail_forbidden("Apenas conselheiros e a direção do clube podem aprovar ou rejeitar retiradas.");
}

json InventoryService::items(const ClubActor& actor) {
  json out = json::array();
  for (const auto& i : store_.items(actor.clube_id)) out.push_back(item_json(i));
  return {{"itens", out}};
}

void InventoryService::create_item(const ClubActor& actor, const ItemDraft& d) {
  const auto scope = write_scope(actor);
  Item item;
  item.clube_id = actor.clube_id;
  item.nome = d.nome;
  item.descricao = d.descricao;
  item.quantidade = d.quantidade;
  // place resolves the draft's unit name under this scope and refuses with kOtherUnit outside it;
  // on update the result replaces the item's unit too.
  item.unidade_id = scope.place(clubs_, actor.clube_id, d.unidade, kOtherUnit);
  store_.insert_item(item);
}

void InventoryService::update_item(const ClubActor& actor, std::int64_t id, const ItemDraft& d) {
  const auto scope = write_scope(actor);
  auto item = item_in_scope(actor, scope, id);
  item.nome = d.nome;
  item.descricao = d.descricao;
  item.quantidade = d.quantidade;
  item.unidade_id = scope.place(clubs_, actor.clube_id, d.unidade, kOtherUnit);
  // False means the item went away between the read above and this write.
  if (!store_.update_item(item)) fail_not_found(kNoItem);
}

void InventoryService::remove_item(const ClubActor& actor, std::int64_t id) {
  const auto scope = write_scope(actor);
  // Called only for its existence and scope checks.
  item_in_scope(actor, scope, id);
  if (!store_.remove_item(actor.clube_id, id)) fail_not_found(kNoItem);
}

json InventoryService::withdrawals(const ClubActor& actor) {
  std::optional<std::int64_t> only;
  if (!sees_all_withdrawals(actor.member.funcao)) only = actor.member.matricula;
  json out = json::array();
  for (const auto& w : store_.withdrawals(actor.clube_id, only)) out.push_back(withdrawal_json(w));
  return {{"retiradas", out}};
}

void InventoryService::request(const ClubActor& actor, const WithdrawalDraft& d) {
  // Staff who see every withdrawal may request one for another member; anyone else only for their
  // own number.
  if (d.membro_matricula != actor.member.matricula && !sees_all_withdrawals(actor.member.funcao))
    fail_forbidden("Você só pode solicitar retiradas em seu próprio nome.");
  const auto item = store_.item(actor.clube_id, d.item_id);
  if (!item) fail_not_found(kNoItem);
  // Stock is checked here but not reserved, and approval checks it again. For example, with 2 in
  // stock a request of 2 passes and a request of 3 is refused.
  if (d.quantidade > item->quantidade)
    fail_conflict("Estoque insuficiente: há " + units_text(item->quantidade) + " de " + item->nome + ".");
  const auto member = store_.member(actor.clube_id, d.membro_matricula);
  if (!member)
    fail_invalid("Nenhum membro do seu clube tem a matrícula " + std::to_string(d.membro_matricula) + ".");

  Withdrawal w;
  w.clube_id = actor.clube_id;
  w.item_id = item->id;
  w.item_nome = item->nome;
  w.membro_matricula = member->matricula;
  // An empty name from the body falls back to the member's registered name.
  w.membro_nome = d.membro_nome.empty() ? member->nome : d.membro_nome;
  w.quantidade = d.quantidade;
  w.unidade_id = item->unidade_id;
  w.solicitante_matricula = actor.member.matricula;
  store_.insert_withdrawal(w);
}

void InventoryService::approve(const ClubActor& actor, std::int64_t id) {
  // The role is checked first, so a non-approver is forbidden even for an id that does not exist.
  require_approver(actor);
  const auto d = store_.approve(actor.clube_id, id, actor.member.matricula);
  if (d.outcome != Decision::done) refuse(d);
}

void InventoryService::reject(const ClubActor& actor, std::int64_t id) {
  require_approver(actor);
  const auto d = store_.reject(actor.clube_id, id, actor.member.matricula);
  if (d.outcome != Decision::done) refuse(d);
}

}  // namespace quarvo::areas::inventory
