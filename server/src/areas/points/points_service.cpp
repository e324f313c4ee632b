/*
 * Validates and records Zezozuvorod movements and builds the club's views of them. read_points
 * turns a body into a PointsDraft, and add and remove both go through record, which checks the
 * direction role, resolves the unit name and signs the amount. summary is limited to roles allowed
 * to list members. ranking checks no role and pairs classify's attendance table with the latest
 * movements, shown without amounts.
 */
#include "areas/points/points_service.h"

#include <algorithm>

#include "areas/clubs/unit_lookup.h"
#include "core/api_error.h"
#include "core/roles.h"
#include "http/item_routes.h"
#include "util/dates.h"

namespace quarvo::areas::points {
namespace {

using nlohmann::json;

// How many of the latest movements the ranking sends (the page lists ten).
constexpr int kRecentMovements = 20;
constexpr std::size_t kMaxReasonChars = 500;

// Gives the whole percent rounded half up in integer arithmetic. For example, 1 of 8 gives (200 +
// 8) / 16 = 13 for 12.5%, and 2 of 3 gives 403 / 6 = 67. A zero whole gives 0 instead of a
// division by zero.
std::int64_t whole_percent(std::int64_t part, std::int64_t whole) {
  return whole == 0 ? 0 : (200 * part + whole) / (2 * whole);
}

}  // namespace

PointsDraft read_points(const json& body, bool removal) {
  PointsDraft d;
  d.unidade = http::trimmed_line(body, "unidade", http::kMaxNameChars);
  if (d.unidade.empty()) fail_invalid("Informe a unidade.");
  const auto q = body.find("quantidade");
  const auto bad_quantity = "A quantidade deve ser um número inteiro entre 1 e " +
                            std::to_string(kMaxPointsPerMovement) + ".";
  if (q == body.end() || !q->is_number()) fail_invalid(bad_quantity);
  // The value is read as a double so that 2.5 or 1e6 reach the range and whole-number checks. A
  // value of 3.0 passes and is stored as 3.
  const double v = q->get<double>();
  if (v < 1 || v > static_cast<double>(kMaxPointsPerMovement) || v != static_cast<double>(static_cast<std::int64_t>(v)))
    fail_invalid(bad_quantity);
  d.quantidade = static_cast<std::int64_t>(v);
  d.motivo = http::trimmed_text(body, "motivo", kMaxReasonChars);
  if (http::utf8_length(d.motivo) < 3) fail_invalid("Explique o motivo da movimentação (ao menos 3 caracteres).");
  if (removal) {
    d.tipo = "penalidade";
  } else {
    d.tipo = http::trimmed_line(body, "tipo", 20);
    // An absent or blank kind becomes atividade. penalidade is refused here and only comes from
    // removal.
    if (d.tipo.empty()) d.tipo = "atividade";
    if (d.tipo != "atividade" && d.tipo != "teste" && d.tipo != "evento")
      fail_invalid("Tipo de movimentação inválido: use atividade, teste ou evento.");
  }
  return d;
}

std::vector<RankingRow> classify(const std::vector<UnitAttendance>& units) {
  std::vector<RankingRow> rows;
  for (const auto& u : units)
    if (u.registros > 0) rows.push_back({u.nome, whole_percent(u.presentes, u.registros), u.membros, u.registros});
  // Two units at 80% with 20 and 10 records put the 20 first. Names are compared byte by byte.
  std::stable_sort(rows.begin(), rows.end(), [](const RankingRow& a, const RankingRow& b) {
    if (a.presenca != b.presenca) return a.presenca > b.presenca;
    if (a.registros != b.registros) return a.registros > b.registros;
    return a.unidade < b.unidade;
  });
  return rows;
}

json PointsService::summary(const ClubActor& actor) {
  if (!roles::may_list_club_members(actor.member.funcao))
    fail_forbidden("Seu cargo não permite ver os saldos de Zezozuvorod das unidades.");
  json list = json::array();
  for (const auto& b : store_.balances(actor.clube_id))
    list.push_back({{"id", b.unidade_id}, {"nome", b.nome}, {"saldo_total", b.saldo}});
  return {{"unidades", list}};
}

void PointsService::record(const ClubActor& actor, const PointsDraft& draft, std::int64_t sign) {
  if (!roles::is_direction(actor.member.funcao))
    fail_forbidden("Apenas a direção do clube pode movimentar Zezozuvorod.");
  LedgerEntry e;
  e.clube_id = actor.clube_id;
  e.unidade_id = clubs::unit_id_or_fail(clubs_, actor.clube_id, draft.unidade);
  // add passes a sign of 1 and remove passes -1, so removing 15 stores -15 and a balance stays a
  // plain sum.
  e.quantidade = sign * draft.quantidade;
  e.motivo = draft.motivo;
  e.tipo = draft.tipo;
  e.registrado_por = actor.member.matricula;
  e.criado_em = dates::utc_now_iso();
  store_.record(e);
}

void PointsService::add(const ClubActor& actor, const PointsDraft& draft) { record(actor, draft, 1); }
void PointsService::remove(const ClubActor& actor, const PointsDraft& draft) { record(actor, draft, -1); }

json PointsService::ranking(const ClubActor& actor) {
  json rows = json::array();
  for (const auto& r : classify(store_.attendance(actor.clube_id)))
    rows.push_back({{"unidade", r.unidade}, {"presenca", r.presenca}, {"membros", r.membros}, {"registros", r.registros}});
  // The amounts stay out: the ranking cheers the units on without showing them.
  json moves = json::array();
  for (const auto& m : store_.recent(actor.clube_id, kRecentMovements))
    moves.push_back({{"unidade", m.unidade},
                     {"acao", m.quantidade >= 0 ? "ganhou" : "perdeu"},
                     {"motivo", m.motivo},
                     {"data", m.criado_em.substr(0, 10)}});
  return {{"ranking", rows}, {"movimentacoes", moves}};
}

}  // namespace quarvo::areas::points
