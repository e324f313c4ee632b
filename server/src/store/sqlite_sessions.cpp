/*
 * Stores session rows keyed by token hash and compares their expiry as text against a now the
 * caller supplies, so both values must use the same sortable format.
 */
#include "store/sqlite_engine.h"
#include "util/dates.h"

namespace quarvo::store {

void SqliteSessions::create(const std::string& token_hash, std::int64_t matricula,
                            const std::string& origem, const std::string& expira_em) {
  auto g = db_.lock();
  db_.prepare(
         "INSERT INTO sessoes (token_hash, matricula, origem, criado_em, expira_em)"
         " VALUES (?, ?, ?, ?, ?)")
      .bind(1, token_hash)
      .bind(2, matricula)
      .bind(3, origem)
      .bind(4, dates::utc_now_iso())
      .bind(5, expira_em)
      .run();
}

std::optional<std::int64_t> SqliteSessions::member_of(const std::string& token_hash,
                                                      const std::string& now) {
  auto g = db_.lock();
  auto st = db_.prepare("SELECT matricula FROM sessoes WHERE token_hash = ? AND expira_em > ?");
  st.bind(1, token_hash).bind(2, now);
  if (!st.step()) return std::nullopt;
  return st.int64(0);
}

void SqliteSessions::remove_expired(const std::string& now) {
  auto g = db_.lock();
  // Uses <= as the complement of member_of's >, so at any given now a session is either accepted
  // or deleted.
  db_.prepare("DELETE FROM sessoes WHERE expira_em <= ?").bind(1, now).run();
}

}  // namespace quarvo::store
