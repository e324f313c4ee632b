/*
 * Keeps sign-in sessions in the sessoes table, keyed by a token hash, and ties password and
 * active-flag changes on membros to ending sessions. Expiry times are compared as text against the
 * caller's `now`, so both must be written in the same ISO form as dates::utc_now_iso() for that
 * order to hold.
 */
#include "areas/auth/sql_session_store.h"

#include "util/dates.h"

namespace quarvo::areas::auth {

void SqlSessionStore::create(const std::string& token_hash, std::int64_t matricula,
                             const std::string& origem, const std::string& expira_em) {
  db_.execute(
      "INSERT INTO sessoes (token_hash, matricula, origem, criado_em, expira_em) VALUES (?, ?, ?, ?, ?)",
      {token_hash, matricula, origem, dates::utc_now_iso(), expira_em});
}

std::optional<std::int64_t> SqlSessionStore::member_of(const std::string& token_hash,
                                                       const std::string& now) {
  // A session expiring exactly at `now` is already gone here, matching the <= of remove_expired,
  // so no moment counts as both live and expired.
  return db_.one<std::int64_t>("SELECT matricula FROM sessoes WHERE token_hash = ? AND expira_em > ?",
                               {token_hash, now}, [](const db::Row& r) { return r.int64(0); });
}

void SqlSessionStore::remove_expired(const std::string& now) {
  db_.execute("DELETE FROM sessoes WHERE expira_em <= ?", {now});
}

void SqlSessionStore::remove(const std::string& token_hash) {
  db_.execute("DELETE FROM sessoes WHERE token_hash = ?", {token_hash});
}

void SqlSessionStore::replace_password(std::int64_t matricula, const std::string& senha_hash,
                                       const std::string& keep_token_hash) {
  // Both statements share one transaction, so the new hash never takes effect while the member's
  // other sessions stay open.
  db_.transaction([&] {
    db_.execute("UPDATE membros SET senha_hash = ?, atualizado_em = ? WHERE matricula = ?",
                {senha_hash, dates::utc_now_iso(), matricula});
    // Every other session of the member ends; only the caller's own token survives the change.
    db_.execute("DELETE FROM sessoes WHERE matricula = ? AND token_hash <> ?", {matricula, keep_token_hash});
  });
}

void SqlSessionStore::set_active(std::int64_t matricula, bool ativo) {
  db_.transaction([&] {
    db_.execute("UPDATE membros SET ativo = ?, atualizado_em = ? WHERE matricula = ?",
                {ativo, dates::utc_now_iso(), matricula});
    // Only deactivation ends sessions; turning a member back on restores none, so they must sign
    // in again.
    if (!ativo) db_.execute("DELETE FROM sessoes WHERE matricula = ?", {matricula});
  });
}

}  // namespace quarvo::areas::auth
