#pragma once
#include "areas/auth/two_step_store.h"
#include "db/connection.h"

namespace quarvo::areas::auth {

class SqlTwoStepStore final : public TwoStepStore {
 public:
  explicit SqlTwoStepStore(db::Connection& db) : db_(db) {}
  TwoStepState state(std::int64_t matricula) override;
  bool begin(std::int64_t matricula, const std::string& secret) override;
  bool enable(std::int64_t matricula, const std::string& secret, std::int64_t step) override;
  bool spend_step(std::int64_t matricula, std::int64_t step) override;
  void disable(std::int64_t matricula) override;

 private:
  db::Connection& db_;
};

}  // namespace quarvo::areas::auth
