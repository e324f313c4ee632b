/*
 * Backs AttemptStore with SQL through a db::Connection held by reference, so the connection must
 * outlive the store; that reference is the only state admit and succeeded share.
 */
#pragma once
#include "areas/auth/attempt_store.h"
#include "db/connection.h"

namespace quarvo::areas::auth {

class SqlAttemptStore final : public AttemptStore {
 public:
  explicit SqlAttemptStore(db::Connection& db) : db_(db) {}
  std::optional<long long> admit(AttemptKind kind, std::optional<std::int64_t> matricula,
                                 const std::string& endereco, long long now, std::optional<AttemptLimit> per_number,
                                 AttemptLimit per_address) override;
  void succeeded(AttemptKind kind, std::int64_t matricula) override;

 private:
  db::Connection& db_;
};

}  // namespace quarvo::areas::auth
