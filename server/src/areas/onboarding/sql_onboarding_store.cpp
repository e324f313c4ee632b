/*
 * SQL implementation of OnboardingStore on a db::Connection, covering confirmation codes in
 * codigos_verificacao, queued messages in caixa_saida, club activation in clubes, and the member's
 * club and confirmation flags in membros. Steps that write more than one row run inside
 * db_.transaction so they land together. Single-row checks live in the WHERE clause of the UPDATE
 * that acts on them, so a concurrent request cannot slip between the test and the write. Each
 * method takes its timestamp once, so every row a call writes carries the same time.
 */
#include "areas/onboarding/sql_onboarding_store.h"

#include "core/api_error.h"
#include "util/dates.h"

namespace quarvo::areas::onboarding {

// Every value other than email maps to "sms". These two strings are what the canal column holds
// and what the queries below filter on, so renaming them leaves existing rows unmatched.
const char* channel_name(Channel c) { return c == Channel::email ? "email" : "sms"; }

void SqlOnboardingStore::replace_code(std::int64_t matricula, Channel canal, const std::string& destino_hash,
                                      const std::string& codigo_hash, const std::string& expira_em,
                                      const std::string& destino, const std::string& mensagem) {
  // One timestamp serves as the spend time of the older codes and as criado_em of both new rows.
  const auto now = dates::utc_now_iso();
  db_.transaction([&] {
    // Spending every open code of the channel first leaves the new code as the only usable one.
    // count_attempt then refuses the older ids because their usado_em is set.
    db_.execute("UPDATE codigos_verificacao SET usado_em = ? WHERE matricula = ? AND canal = ? AND usado_em IS NULL",
                {now, matricula, channel_name(canal)});
    // tentativas starts at zero, and the cap is applied later by count_attempt. Only destino_hash
    // is kept here; the plain address goes to the outbox row alone.
    db_.execute(
        "INSERT INTO codigos_verificacao (matricula, canal, destino_hash, codigo_hash, tentativas, criado_em,"
        " expira_em) VALUES (?, ?, ?, ?, 0, ?, ?)",
        {matricula, channel_name(canal), destino_hash, codigo_hash, now, expira_em});
    // Written in the same transaction as the code, so a message is never queued for a code that
    // was rolled back, and no code is kept without its message.
    db_.execute("INSERT INTO caixa_saida (canal, destino, mensagem, matricula, criado_em) VALUES (?, ?, ?, ?, ?)",
                {channel_name(canal), destino, mensagem, matricula, now});
  });
}

std::optional<StoredCode> SqlOnboardingStore::latest_code(std::int64_t matricula, Channel canal) {
  // The newest row by id, whether spent or not, so a spent latest code shows as spent instead of
  // an older code being used. The result is empty when the member never got a code on that
  // channel.
  return db_.one<StoredCode>(
      "SELECT id, destino_hash, codigo_hash, tentativas, expira_em, usado_em IS NOT NULL FROM codigos_verificacao"
      " WHERE matricula = ? AND canal = ? ORDER BY id DESC LIMIT 1",
      {matricula, channel_name(canal)}, [](const db::Row& r) {
        // Column 5 is the boolean expression usado_em IS NOT NULL, read into usado.
        return StoredCode{r.int64(0), r.text(1), r.text(2), static_cast<int>(r.int64(3)), r.text(4), r.boolean(5)};
      });
}

bool SqlOnboardingStore::count_attempt(std::int64_t code_id, int max) {
  // The affected-row count is the answer: zero when the id is unknown, the code is spent, or max
  // is reached. With max 5 and tentativas 4, the row moves to 5 and the call returns true; the
  // next call finds 5 < 5 false and returns false, even when two guesses arrive at once.
  return db_.execute(
             "UPDATE codigos_verificacao SET tentativas = tentativas + 1"
             " WHERE id = ? AND tentativas < ? AND usado_em IS NULL",
             {code_id, max}) > 0;
}

void SqlOnboardingStore::confirm(std::int64_t code_id, std::int64_t matricula, Channel canal) {
  const auto now = dates::utc_now_iso();
  db_.transaction([&] {
    // The code is spent by id alone, in the same transaction as the member flag, so one never
    // lands without the other.
    db_.execute("UPDATE codigos_verificacao SET usado_em = ? WHERE id = ?", {now, code_id});
    // The column comes from the channel, never from the request.
    const std::string column = canal == Channel::email ? "verificado_email" : "verificado_sms";
    // Sets the chosen flag to 1 and bumps atualizado_em. The affected-row count is not read, so an
    // unknown matricula changes nothing and raises nothing here.
    db_.execute("UPDATE membros SET " + column + " = 1, atualizado_em = ? WHERE matricula = ?", {now, matricula});
  });
}

std::vector<clubs::ClubRecord> SqlOnboardingStore::active_clubs() {
  // Only clubs with ativo = 1 are listed, sorted by name through the dialect's case-insensitive
  // expression. The id breaks ties, so clubs with equal names keep a stable order. Only the
  // selected columns are filled; the other ClubRecord fields keep their defaults.
  return db_.list<clubs::ClubRecord>(
      "SELECT id, codigo, nome, tipo, bairro, cidade, estado FROM clubes WHERE ativo = 1 ORDER BY " +
          db_.dialect().order_nocase("nome") + ", id",
      {}, [](const db::Row& r) {
        clubs::ClubRecord c;
        c.id = r.int64(0);
        c.codigo = r.text(1);
        c.nome = r.text(2);
        c.tipo = r.text(3);
        c.bairro = r.text(4);
        c.cidade = r.text(5);
        c.estado = r.text(6);
        return c;
      });
}

void SqlOnboardingStore::withdraw_club_entries(std::int64_t matricula) {
  // Removes only pending requests of type entrada_clube, in every club. Approved or refused
  // requests stay as they are.
  db_.execute("DELETE FROM solicitacoes WHERE matricula = ? AND tipo = 'entrada_clube' AND status = 'pendente'",
              {matricula});
}

std::optional<std::string> SqlOnboardingStore::activate(const std::string& codigo_ativacao_hash,
                                                        std::int64_t matricula, const std::string& funcao) {
  std::optional<std::string> codigo;
  db_.transaction([&] {
      // now is taken inside the transaction, so ativado_em and the member's atualizado_em match.
      const auto now = dates::utc_now_iso();
      // Spent by the same statement that checks it, so two activations cannot both pass.
      const auto club = db_.one<std::pair<std::int64_t, std::string>>(
          "UPDATE clubes SET ativado_em = ?, ativado_por = ?, ativo = 1"
          " WHERE codigo_ativacao_hash = ? AND ativado_em IS NULL RETURNING id, codigo",
          {now, matricula, codigo_ativacao_hash},
          [](const db::Row& r) { return std::make_pair(r.int64(0), r.text(1)); });
      // An unknown hash, or a code whose club already has ativado_em, returns from the lambda
      // without writing anything, and codigo stays empty.
      if (!club) return;
      // The member is attached only while clube_id is still NULL, and unidade_id is cleared. When
      // no row changes, fail_conflict is reached inside the transaction, after the club row was
      // already updated and before codigo is set.
      if (db_.execute("UPDATE membros SET clube_id = ?, unidade_id = NULL, funcao = ?, atualizado_em = ?"
                      " WHERE matricula = ? AND clube_id IS NULL",
                      {club->first, funcao, now, matricula}) == 0)
        fail_conflict("Você já faz parte de um clube.");
      // Set last, only once both UPDATE statements have run.
      codigo = club->second;
  });
  return codigo;
}

bool SqlOnboardingStore::replace_activation_code(const std::string& clube_codigo,
                                                 const std::string& codigo_ativacao_hash) {
  // Tested and written in one statement, so an activation in between cannot be undone.
  return db_.execute("UPDATE clubes SET codigo_ativacao_hash = ? WHERE codigo = ? AND ativado_em IS NULL",
                     {codigo_ativacao_hash, clube_codigo}) > 0;
}

std::vector<OutboxMessage> SqlOnboardingStore::outbox(int limit) {
  // Newest first by id, with the row limit passed as a bound parameter.
  return db_.list<OutboxMessage>(
      "SELECT id, canal, destino, mensagem, criado_em FROM caixa_saida ORDER BY id DESC LIMIT ?", {limit},
      [](const db::Row& r) { return OutboxMessage{r.int64(0), r.text(1), r.text(2), r.text(3), r.text(4)}; });
}

}  // namespace quarvo::areas::onboarding
