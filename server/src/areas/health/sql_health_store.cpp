/*
 * Reads and writes health records in SQL. One shared column list joins each member to their unit
 * and their record. read_entry turns a row into an entry, attaching the record only when one
 * exists. entries and entry add the club, active-member and unit filters to that list, and save
 * writes a record as an upsert keyed by matrícula.
 */
#include "areas/health/sql_health_store.h"

#include "util/dates.h"

namespace quarvo::areas::health {
namespace {

// Left joins keep members who have no unit or no record, and COALESCE turns a missing unit name
// into an empty string. f.matricula at position 4 is null exactly when the member has no record.
constexpr const char* kEntryColumns =
    "SELECT m.matricula, m.nome, m.unidade_id, COALESCE(u.nome, ''), f.matricula, f.tipo_sanguineo, f.plano_saude,"
    " f.alergias, f.medicamentos, f.doencas_cronicas, f.cirurgias, f.contato_emergencia, f.telefone_emergencia,"
    " f.observacoes, f.atualizado_por, f.atualizado_em"
    " FROM membros m"
    " LEFT JOIN unidades u ON u.id = m.unidade_id"
    " LEFT JOIN fichas_saude f ON f.matricula = m.matricula ";

HealthEntry read_entry(const db::Row& r) {
  HealthEntry e;
  e.matricula = r.int64(0);
  e.nome = r.text(1);
  e.unidade_id = r.opt_int64(2);
  e.unidade = r.text(3);
  // Tested on the record's key column rather than a data column, because a stored record's text
  // fields may all be empty.
  if (!r.is_null(4)) {
    HealthRecord f;
    f.tipo_sanguineo = r.text(5);
    f.plano_saude = r.text(6);
    f.alergias = r.text(7);
    f.medicamentos = r.text(8);
    f.doencas_cronicas = r.text(9);
    f.cirurgias = r.text(10);
    f.contato_emergencia = r.text(11);
    f.telefone_emergencia = r.text(12);
    f.observacoes = r.text(13);
    f.atualizado_por = r.opt_int64(14);
    f.atualizado_em = r.text(15);
    e.dados = f;
  }
  return e;
}

}  // namespace

std::vector<HealthEntry> SqlHealthStore::entries(std::int64_t clube_id, std::optional<std::int64_t> unidade_id) {
  // ativo = 1 leaves inactive members out of the listing.
  std::string sql = std::string(kEntryColumns) + "WHERE m.clube_id = ? AND m.ativo = 1";
  db::Params params{clube_id};
  if (unidade_id) {
    sql += " AND m.unidade_id = ?";
    params.emplace_back(*unidade_id);
  }
  // Names are ordered case-insensitively through the dialect, and the matrícula breaks ties
  // between equal names.
  return db_.list<HealthEntry>(sql + " ORDER BY " + db_.dialect().order_nocase("m.nome") + ", m.matricula", params,
                               read_entry);
}

std::optional<HealthEntry> SqlHealthStore::entry(std::int64_t clube_id, std::int64_t matricula) {
  return db_.one<HealthEntry>(std::string(kEntryColumns) + "WHERE m.clube_id = ? AND m.ativo = 1 AND m.matricula = ?",
                              {clube_id, matricula}, read_entry);
}

void SqlHealthStore::save(std::int64_t matricula, const HealthRecord& f, std::int64_t por) {
  // Inserts a new record or, when the member already has one, overwrites every field. Fields left
  // empty in the draft therefore clear the stored values, and the author and UTC timestamp are
  // replaced as well.
  db_.execute(
      "INSERT INTO fichas_saude (matricula, tipo_sanguineo, plano_saude, alergias, medicamentos, doencas_cronicas,"
      " cirurgias, contato_emergencia, telefone_emergencia, observacoes, atualizado_por, atualizado_em)"
      " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
      " ON CONFLICT (matricula) DO UPDATE SET tipo_sanguineo = excluded.tipo_sanguineo,"
      " plano_saude = excluded.plano_saude, alergias = excluded.alergias, medicamentos = excluded.medicamentos,"
      " doencas_cronicas = excluded.doencas_cronicas, cirurgias = excluded.cirurgias,"
      " contato_emergencia = excluded.contato_emergencia, telefone_emergencia = excluded.telefone_emergencia,"
      " observacoes = excluded.observacoes, atualizado_por = excluded.atualizado_por,"
      " atualizado_em = excluded.atualizado_em",
      {matricula, f.tipo_sanguineo, f.plano_saude, f.alergias, f.medicamentos, f.doencas_cronicas, f.cirurgias,
       f.contato_emergencia, f.telefone_emergencia, f.observacoes, por, dates::utc_now_iso()});
}

}  // namespace quarvo::areas::health
