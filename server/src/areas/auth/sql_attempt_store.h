#pragma once
#include "areas/auth/attempt_store.h"
#include "db/connection.h"

namespace quarvo::areas::auth {

class SqlAttemptStore final : public AttemptStore {
 public:
  explicit SqlAttemptStore(db::Connection& db) : db_(db) {}
  std::optional<long long> admit_sign_in(std::int64_t matricula, const std::string& endereco, long long now,
                                         AttemptLimit per_number, AttemptLimit per_address) override;
  void sign_in_succeeded(std::int64_t matricula) override;
  std::optional<long long> admit_registration(const std::string& endereco, long long now,
                                              AttemptLimit per_address) override;

 private:
  db::Connection& db_;
};

}  // namespace quarvo::areas::auth
