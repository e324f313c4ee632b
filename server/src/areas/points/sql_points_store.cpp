/*
 * Runs the ledger's SQL. Balances are summed from the movement rows on every read, recent joins
 * movements to unit names, and attendance counts members and roll-call rows per active unit with
 * correlated subqueries.
 */
#include "areas/points/sql_points_store.h"

namespace quarvo::areas::points {

std::vector<UnitBalance> SqlPointsStore::balances(std::int64_t clube_id) {
  // COALESCE makes a unit with no movements report 0 instead of NULL. Inactive units are listed
  // too, since no ativa filter applies.
  return db_.list<UnitBalance>(
      "SELECT u.id, u.nome, (SELECT COALESCE(SUM(z.quantidade), 0) FROM zezozuvorod_movimentos z"
      "   WHERE z.clube_id = u.clube_id AND z.unidade_id = u.id)"
      " FROM unidades u WHERE u.clube_id = ? ORDER BY u.id",
      {clube_id}, [](const db::Row& r) { return UnitBalance{r.int64(0), r.text(1), r.int64(2)}; });
}

void SqlPointsStore::record(const LedgerEntry& e) {
  // matricula is written as NULL because these movements belong to a unit, not to a member.
  db_.execute(
      "INSERT INTO zezozuvorod_movimentos (clube_id, unidade_id, matricula, quantidade, motivo, tipo,"
      " registrado_por, criado_em) VALUES (?, ?, NULL, ?, ?, ?, ?, ?)",
      {e.clube_id, e.unidade_id, e.quantidade, e.motivo, e.tipo, e.registrado_por, e.criado_em});
}

std::vector<UnitMovement> SqlPointsStore::recent(std::int64_t clube_id, int limit) {
  // Rows with the same criado_em are ordered by id descending. The join drops movements whose unit
  // row is gone.
  return db_.list<UnitMovement>(
      "SELECT u.nome, z.quantidade, z.motivo, z.criado_em FROM zezozuvorod_movimentos z"
      " JOIN unidades u ON u.id = z.unidade_id"
      " WHERE z.clube_id = ? ORDER BY z.criado_em DESC, z.id DESC LIMIT ?",
      {clube_id, limit},
      [](const db::Row& r) { return UnitMovement{r.text(0), r.int64(1), r.text(2), r.text(3)}; });
}

std::vector<UnitAttendance> SqlPointsStore::attendance(std::int64_t clube_id) {
  // registros counts one row per member per roll call, so two roll calls of five members give 10.
  // presentes sums presente over the same rows, or 0 when there are none.
  return db_.list<UnitAttendance>(
      "SELECT u.nome,"
      " (SELECT COUNT(*) FROM membros m WHERE m.unidade_id = u.id AND m.ativo = 1),"
      " (SELECT COUNT(*) FROM frequencias f JOIN frequencia_membros fm ON fm.frequencia_id = f.id"
      "   WHERE f.clube_id = u.clube_id AND f.unidade_id = u.id),"
      " (SELECT COALESCE(SUM(fm.presente), 0) FROM frequencias f"
      "   JOIN frequencia_membros fm ON fm.frequencia_id = f.id"
      "   WHERE f.clube_id = u.clube_id AND f.unidade_id = u.id)"
      " FROM unidades u WHERE u.clube_id = ? AND u.ativa = 1 ORDER BY u.id",
      {clube_id},
      [](const db::Row& r) { return UnitAttendance{r.text(0), r.int64(1), r.int64(2), r.int64(3)}; });
}

}  // namespace quarvo::areas::points
