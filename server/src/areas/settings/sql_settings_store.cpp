/*
 * Stores a member's personal data and basic-data change requests in SQL. Column lists come from
 * kPersonalFields and the member's values are bound as parameters. A change request is written to
 * solicitacoes and alteracoes_pendentes in one transaction.
 */
#include "areas/settings/sql_settings_store.h"

#include <nlohmann/json.hpp>

#include "util/dates.h"

namespace quarvo::areas::settings {
namespace {

constexpr const char* kDataChange = "alteracao_dados";

}  // namespace

FieldValues SqlSettingsStore::personal_data(std::int64_t matricula) {
  std::string sql = "SELECT ";
  // Builds "SELECT cpf, rg, sexo, nome_responsavel, telefone_responsavel"; column i of the row is
  // read back as kPersonalFields[i]. When no member matches, the map stays empty.
  for (std::size_t i = 0; i < kPersonalFields.size(); ++i) sql += (i ? ", " : "") + std::string(kPersonalFields[i]);
  FieldValues out;
  db_.run(sql + " FROM membros WHERE matricula = ?", {matricula}, [&](const db::Row& r) {
    for (std::size_t i = 0; i < kPersonalFields.size(); ++i)
      out[std::string(kPersonalFields[i])] = r.text(static_cast<int>(i));
  });
  return out;
}

void SqlSettingsStore::update_personal_data(std::int64_t matricula, const FieldValues& values) {
  // Column names come from the fixed list only; what the member typed is bound.
  std::string sets;
  db::Params params;
  // Walking the fixed list rather than values keeps SET and params in the same order and ignores
  // any other key. For rg and sexo the statement reads "SET rg = ?, sexo = ?, atualizado_em = ?".
  for (const auto field : kPersonalFields) {
    const auto it = values.find(std::string(field));
    if (it == values.end()) continue;
    sets += std::string(field) + " = ?, ";
    params.emplace_back(it->second);
  }
  // With nothing to set, atualizado_em is left unchanged as well.
  if (params.empty()) return;
  params.emplace_back(dates::utc_now_iso());
  params.emplace_back(matricula);
  db_.execute("UPDATE membros SET " + sets + "atualizado_em = ? WHERE matricula = ?", params);
}

bool SqlSettingsStore::email_taken(const std::string& email, std::int64_t matricula) {
  // The column compares without regard to case (see the clubs schema).
  return db_.scalar("SELECT COUNT(*) FROM membros WHERE email = ? AND matricula <> ?", {email, matricula}) > 0;
}

std::int64_t SqlSettingsStore::request_change(std::int64_t clube_id, std::int64_t matricula, const std::string& nome,
                                              const std::string& email, const FieldValues& campos) {
  const auto now = dates::utc_now_iso();
  // The map serializes to a JSON object of field to new value, which both tables store.
  const auto changes = nlohmann::json(campos).dump();
  std::int64_t id = 0;
  db_.transaction([&] {
    // Its pending changes go with it (ON DELETE CASCADE).
    db_.execute("DELETE FROM solicitacoes WHERE matricula = ? AND tipo = ? AND status = 'pendente'",
                {matricula, kDataChange});
    id = db_.insert(
        "INSERT INTO solicitacoes (clube_id, tipo, status, matricula, nome, email, dados_extras, criado_em)"
        " VALUES (?, ?, 'pendente', ?, ?, ?, ?, ?) RETURNING id",
        {clube_id, kDataChange, matricula, nome, email, changes, now});
    db_.execute("INSERT INTO alteracoes_pendentes (solicitacao_id, matricula, campos, criado_em) VALUES (?, ?, ?, ?)",
                {id, matricula, changes, now});
  });
  return id;
}

}  // namespace quarvo::areas::settings
