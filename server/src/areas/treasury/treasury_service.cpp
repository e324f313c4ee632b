/*
 * Serves the club's cash book and monthly fees as JSON and applies edits to them. Every public
 * call first resolves a scope from the actor's role: an empty UnitScope means the whole club, an
 * own-unit scope applies to unit treasurers, and any other role gets a thrown 403. The scope's
 * unidade_id narrows list reads, covers() guards single records, and place() settles the unit of a
 * new or edited movement. Refusals are thrown through the noreturn fail_* helpers, so nothing
 * after a failed check runs. Amounts stay in cents and are sent both raw and as reais.
 */
#include "areas/treasury/treasury_service.h"

#include "areas/treasury/money.h"
#include "core/api_error.h"
#include "util/dates.h"

namespace quarvo::areas::treasury {
namespace {

using nlohmann::json;

constexpr const char* kNoMovement = "Movimentação não encontrada.";
// The refusal text that create and update hand to scope.place.
constexpr const char* kOtherUnit = "Você só pode lançar movimentações da sua unidade.";

json movement_json(const Movement& m) {
  return {{"id", m.id},
          {"tipo", m.tipo},
          {"valor", money::reais(m.valor_centavos)},
          {"valor_centavos", m.valor_centavos},
          {"categoria", m.categoria},
          {"descricao", m.descricao},
          {"unidade", m.unidade},
          {"data", m.data}};
}

json fee_json(const FeePayment& f) {
  return {{"id", f.id},
          {"matricula", f.matricula},
          {"nome", f.nome},
          {"unidade", f.unidade},
          {"periodo", f.periodo},
          {"pago_em", f.pago_em},
          {"valor", money::reais(f.valor_centavos)},
          {"valor_centavos", f.valor_centavos}};
}

}  // namespace

// Every tipo other than "receita" counts as an expense. For example, a receita of 5000 and a
// despesa of 1200 give receitas 5000, despesas 1200 and saldo 3800.
Totals totals_of(const std::vector<Movement>& movements) {
  Totals t;
  for (const auto& m : movements) (m.tipo == "receita" ? t.receitas : t.despesas) += m.valor_centavos;
  return t;
}

// The whole-club test runs first, so a role that passes both tests reads the whole club.
// fail_forbidden never returns, so the function needs no final return.
clubs::UnitScope TreasuryService::read_scope(const ClubActor& actor) {
  if (reads_club_books(actor.member.funcao)) return {};
  if (is_unit_treasurer(actor.member.funcao)) return clubs::UnitScope::own_unit_of(actor.member);
  fail_forbidden("Apenas a tesouraria e a direção do clube podem consultar o caixa.");
}

// Uses keeps_club_books rather than reads_club_books. A role that fails it falls to the
// unit-treasurer test or is refused, even if it may read the whole club.
clubs::UnitScope TreasuryService::write_scope(const ClubActor& actor) {
  if (keeps_club_books(actor.member.funcao)) return {};
  if (is_unit_treasurer(actor.member.funcao)) return clubs::UnitScope::own_unit_of(actor.member);
  fail_forbidden("Apenas o tesoureiro e a direção do clube podem alterar o caixa.");
}

// The lookup is keyed by the actor's club, so an id from another club gives 404 rather than 403.
// Only a found movement gets the unit check.
Movement TreasuryService::movement_in_scope(const ClubActor& actor, const clubs::UnitScope& scope, std::int64_t id) {
  auto m = store_.movement(actor.clube_id, id);
  if (!m) fail_not_found(kNoMovement);
  if (!scope.covers(m->unidade_id)) fail_forbidden("Você só pode alterar movimentações da sua unidade.");
  return std::move(*m);
}

// The summary is summed from the same list as the rows, so its totals and registros always match
// what is listed.
json TreasuryService::movements(const ClubActor& actor) {
  const auto scope = read_scope(actor);
  const auto list = store_.movements(actor.clube_id, scope.unidade_id);
  json out = json::array();
  for (const auto& m : list) out.push_back(movement_json(m));
  const auto t = totals_of(list);
  return {{"transacoes", out},
          {"resumo",
           {{"receitas", money::reais(t.receitas)},
            {"despesas", money::reais(t.despesas)},
            {"saldo", money::reais(t.saldo())},
            {"receitas_centavos", t.receitas},
            {"despesas_centavos", t.despesas},
            {"saldo_centavos", t.saldo()},
            {"registros", list.size()}}}};
}

// The unit is resolved by scope.place from the draft's unit name rather than taken as given, and
// the author is always the actor.
void TreasuryService::create(const ClubActor& actor, const MovementDraft& d) {
  const auto scope = write_scope(actor);
  Movement m;
  m.clube_id = actor.clube_id;
  m.tipo = d.tipo;
  m.valor_centavos = d.valor_centavos;
  m.categoria = d.categoria;
  m.descricao = d.descricao;
  m.criado_por = actor.member.matricula;
  m.unidade_id = scope.place(clubs_, actor.clube_id, d.unidade, kOtherUnit);
  store_.insert_movement(m);
}

// The stored movement's unit is checked before overwriting, and place() checks the destination
// unit. A false from the store, meaning the club no longer has the movement, becomes a 404.
void TreasuryService::update(const ClubActor& actor, std::int64_t id, const MovementDraft& d) {
  const auto scope = write_scope(actor);
  auto m = movement_in_scope(actor, scope, id);
  m.tipo = d.tipo;
  m.valor_centavos = d.valor_centavos;
  m.categoria = d.categoria;
  m.descricao = d.descricao;
  m.unidade_id = scope.place(clubs_, actor.clube_id, d.unidade, kOtherUnit);
  if (!store_.update_movement(m)) fail_not_found(kNoMovement);
}

void TreasuryService::remove(const ClubActor& actor, std::int64_t id) {
  const auto scope = write_scope(actor);
  // Called only for its not-found and scope refusals; the returned movement is discarded.
  movement_in_scope(actor, scope, id);
  if (!store_.remove_movement(actor.clube_id, id)) fail_not_found(kNoMovement);
}

json TreasuryService::fees(const ClubActor& actor) {
  const auto scope = read_scope(actor);
  json out = json::array();
  for (const auto& f : store_.fees(actor.clube_id, scope.unidade_id)) out.push_back(fee_json(f));
  return {{"mensalidades", out}};
}

void TreasuryService::register_fee(const ClubActor& actor, const FeeDraft& d) {
  const auto scope = write_scope(actor);
  // An unknown matricula is treated as bad input (422), not as a missing resource. The scope test
  // then applies to the member's unit.
  const auto member = store_.member(actor.clube_id, d.matricula);
  if (!member) fail_invalid("Nenhum membro do seu clube tem a matrícula " + std::to_string(d.matricula) + ".");
  if (!scope.covers(member->unidade_id))
    fail_forbidden("Você só pode registrar mensalidades de membros da sua unidade.");

  FeePayment fee;
  fee.clube_id = actor.clube_id;
  fee.matricula = d.matricula;
  fee.periodo = d.periodo;
  fee.valor_centavos = d.valor_centavos;
  fee.registrado_por = actor.member.matricula;
  const auto month = period_br(d.periodo);
  MemberNotice notice;
  notice.matricula = d.matricula;
  notice.titulo = "Mensalidade registrada";
  notice.mensagem = "Recebemos o pagamento da sua mensalidade de " + month + " no valor de " +
                    money::brl(d.valor_centavos) + ". Obrigado!";
  notice.tipo = "info";
  notice.enviado_por = actor.member.matricula;
  notice.nome_enviado = actor.member.nome;
  // The notice is written in the same store transaction as the payment. On a duplicate, neither is
  // written and the caller gets 409.
  if (store_.register_fee(fee, notice) == FeeOutcome::duplicate)
    fail_conflict("A mensalidade de " + month + " da matrícula " + std::to_string(d.matricula) +
                  " já foi registrada.");
}

json TreasuryService::notify_renewals(const ClubActor& actor) {
  const auto scope = write_scope(actor);
  // The first seven characters of today's UTC date, matched against fee periods.
  const auto periodo = dates::utc_today().substr(0, 7);
  const auto month = period_br(periodo);
  MemberNotice notice;
  notice.titulo = "Renovação da mensalidade de " + month;
  notice.mensagem = "Sua mensalidade de " + month +
                    " ainda não consta como paga. Procure a tesouraria do clube para regularizar.";
  notice.tipo = "prazo";
  notice.enviado_por = actor.member.matricula;
  notice.nome_enviado = actor.member.nome;
  // The store skips members who already got a notice with the same type and title. Since the title
  // carries the month, a second run in the same month sends nothing new.
  const auto tally = store_.notify_unpaid(actor.clube_id, scope.unidade_id, periodo, notice);
  std::string message;
  // For example, sent 0 and already 3 chooses the "already warned" text, while sent 0 and already
  // 0 means nobody is unpaid.
  if (tally.sent > 0)
    message = "Avisos de renovação de " + month + " enviados para " + std::to_string(tally.sent) + " membro(s).";
  else if (tally.already > 0)
    message = "Todos os membros com a mensalidade de " + month + " em aberto já foram avisados.";
  else
    message = "Todos os membros estão com a mensalidade de " + month + " em dia.";
  return {{"message", message}, {"enviados", tally.sent}, {"ja_avisados", tally.already}};
}

}  // namespace quarvo::areas::treasury
