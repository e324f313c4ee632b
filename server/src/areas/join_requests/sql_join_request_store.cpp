/*
 * SQL implementation of JoinRequestStore over a db::Connection. Rows of solicitacoes are read
 * through one shared column list and read_request, whose indexes must follow kColumns' order. A
 * decision updates solicitacoes and the linked alteracoes_pendentes rows. attach, move_to_unit,
 * detach and write_basic_data update the member's row in membros and stamp atualizado_em with the
 * current UTC time. Values from callers are bound as parameters.
 */
#include "areas/join_requests/sql_join_request_store.h"

#include <nlohmann/json.hpp>

#include "util/dates.h"

namespace quarvo::areas::join_requests {
namespace {

// Ends with a space so that a WHERE clause can be appended directly.
constexpr const char* kColumns =
    "SELECT id, clube_id, tipo, status, matricula, nome, email, dados_extras, motivo_recusa, criado_em,"
    " decidido_em FROM solicitacoes ";

// Indexes 0 to 10 follow kColumns. matricula and decidido_em may be NULL and are read as
// optionals.
JoinRequest read_request(const db::Row& r) {
  JoinRequest q;
  q.id = r.int64(0);
  q.clube_id = r.int64(1);
  q.tipo = r.text(2);
  q.status = r.text(3);
  q.matricula = r.opt_int64(4);
  q.nome = r.text(5);
  q.email = r.text(6);
  q.dados_extras = r.text(7);
  q.motivo_recusa = r.text(8);
  q.criado_em = r.text(9);
  q.decidido_em = r.opt_text(10);
  return q;
}

}  // namespace

std::vector<JoinRequest> SqlJoinRequestStore::list(std::int64_t clube_id) {
  // Requests created at the same time are ordered by id, highest first.
  return db_.list<JoinRequest>(std::string(kColumns) + "WHERE clube_id = ? ORDER BY criado_em DESC, id DESC",
                               {clube_id}, read_request);
}

std::int64_t SqlJoinRequestStore::insert(const JoinRequest& r) {
  return db_.insert(
      "INSERT INTO solicitacoes (clube_id, tipo, status, matricula, nome, email, dados_extras, criado_em)"
      " VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING id",
      {r.clube_id, r.tipo, r.status, r.matricula, r.nome, r.email, r.dados_extras,
       r.criado_em.empty() ? dates::utc_now_iso() : r.criado_em});
}

std::optional<JoinRequest> SqlJoinRequestStore::find_locked(std::int64_t clube_id, std::int64_t id) {
  // The dialect's row-lock suffix is appended, so the lock lasts only as long as the transaction
  // opened through transaction().
  return db_.one<JoinRequest>(std::string(kColumns) + "WHERE clube_id = ? AND id = ?" +
                                  std::string(db_.dialect().for_update()),
                              {clube_id, id}, read_request);
}

bool SqlJoinRequestStore::decide(std::int64_t id, const std::string& status, const std::string& motivo,
                                 std::int64_t decidido_por) {
  // The test and the change are one statement, so a request is decided once.
  const auto changed = db_.execute(
      "UPDATE solicitacoes SET status = ?, motivo_recusa = ?, decidido_por = ?, decidido_em = ?"
      " WHERE id = ? AND status = 'pendente'",
      {status, motivo, decidido_por, dates::utc_now_iso(), id});
  // When no pending row matched, the linked pending changes are left untouched.
  if (changed == 0) return false;
  // The linked data-change rows take the same status as the request, "aprovado" or "recusado".
  db_.execute("UPDATE alteracoes_pendentes SET status = ? WHERE solicitacao_id = ?", {status, id});
  return true;
}

FieldValues SqlJoinRequestStore::pending_change(std::int64_t solicitacao_id) {
  FieldValues out;
  // Rows are merged in id order, so when two rows set the same field the later one wins. Rows
  // whose JSON is not an object are skipped, and so are values that are not strings.
  db_.run("SELECT campos FROM alteracoes_pendentes WHERE solicitacao_id = ? ORDER BY id", {solicitacao_id},
          [&](const db::Row& r) {
            const auto campos = nlohmann::json::parse(r.text(0), nullptr, false);
            if (!campos.is_object()) return;
            for (const auto& [k, v] : campos.items())
              if (v.is_string()) out[k] = v.get<std::string>();
          });
  return out;
}

void SqlJoinRequestStore::attach(std::int64_t matricula, std::int64_t clube_id,
                                 std::optional<std::int64_t> unidade_id, const std::string& funcao) {
  db_.execute("UPDATE membros SET clube_id = ?, unidade_id = ?, funcao = ?, atualizado_em = ? WHERE matricula = ?",
              {clube_id, unidade_id, funcao, dates::utc_now_iso(), matricula});
}

void SqlJoinRequestStore::move_to_unit(std::int64_t matricula, std::optional<std::int64_t> unidade_id) {
  db_.execute("UPDATE membros SET unidade_id = ?, atualizado_em = ? WHERE matricula = ?",
              {unidade_id, dates::utc_now_iso(), matricula});
}

void SqlJoinRequestStore::detach(std::int64_t matricula) {
  // Leaving a club also clears the unit and resets the role to "Desbravador".
  db_.execute(
      "UPDATE membros SET clube_id = NULL, unidade_id = NULL, funcao = 'Desbravador', atualizado_em = ?"
      " WHERE matricula = ?",
      {dates::utc_now_iso(), matricula});
}

void SqlJoinRequestStore::write_basic_data(std::int64_t matricula, const BasicData& d) {
  // Column names come from this fixed list only; the values are bound.
  const std::pair<const char*, const std::optional<std::string>*> fields[] = {
      {"nome", &d.nome},     {"email", &d.email},   {"telefone", &d.telefone}, {"cep", &d.cep},    {"rua", &d.rua},
      {"numero", &d.numero}, {"bairro", &d.bairro}, {"cidade", &d.cidade},     {"estado", &d.estado}};
  // sets collects "column = ?, " for present fields only, in the same order as params.
  std::string sets;
  db::Params params;
  for (const auto& [column, value] : fields) {
    if (!*value) continue;
    sets += std::string(column) + " = ?, ";
    params.emplace_back(**value);
  }
  // With no field present, nothing is written and atualizado_em does not change.
  if (params.empty()) return;
  // Each CASE placeholder is pushed right after its clause, so placeholders and parameters stay in
  // step. The confirmation flag survives only when the CASE comparison with the new contact holds;
  // otherwise it becomes 0.
  if (d.email) sets += "verificado_email = CASE WHEN LOWER(email) = LOWER(?) THEN verificado_email ELSE 0 END, ";
  if (d.email) params.emplace_back(*d.email);
  if (d.telefone) sets += "verificado_sms = CASE WHEN telefone = ? THEN verificado_sms ELSE 0 END, ";
  if (d.telefone) params.emplace_back(*d.telefone);
  // The last two placeholders are atualizado_em and the matricula in WHERE.
  params.emplace_back(dates::utc_now_iso());
  params.emplace_back(matricula);
  db_.execute("UPDATE membros SET " + sets + "atualizado_em = ? WHERE matricula = ?", params);
}

bool SqlJoinRequestStore::email_taken(const std::string& email, std::int64_t matricula) {
  // The column compares without regard to case (see the clubs schema).
  return db_.scalar("SELECT COUNT(*) FROM membros WHERE email = ? AND matricula <> ?", {email, matricula}) > 0;
}

}  // namespace quarvo::areas::join_requests
