/*
 * Declares the SQL-backed SessionStore: each operation is one statement or one transaction on a
 * borrowed connection that must outlive the store. Times and expiries pass as ISO text, not
 * numbers.
 */
#pragma once
#include "areas/auth/session_store.h"
#include "db/connection.h"

namespace quarvo::areas::auth {

class SqlSessionStore final : public SessionStore {
 public:
  explicit SqlSessionStore(db::Connection& db) : db_(db) {}
  void create(const std::string& token_hash, std::int64_t matricula, const std::string& origem,
              const std::string& expira_em) override;
  std::optional<std::int64_t> member_of(const std::string& token_hash, const std::string& now) override;
  void remove_expired(const std::string& now) override;
  void remove(const std::string& token_hash) override;
  void replace_password(std::int64_t matricula, const std::string& senha_hash,
                        const std::string& keep_token_hash) override;
  void set_active(std::int64_t matricula, bool ativo) override;

 private:
  db::Connection& db_;
};

}  // namespace quarvo::areas::auth
