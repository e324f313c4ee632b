#pragma once
#include "areas/auth/two_step_store.h"
#include "core/sealing.h"
#include "db/connection.h"

namespace quarvo::areas::auth {

// Keys are kept sealed (sealing::Sealer, bound to the member's number); a key
// of an older database still in the clear is sealed at start by seal_clear_keys().
class SqlTwoStepStore final : public TwoStepStore {
 public:
  SqlTwoStepStore(db::Connection& db, const sealing::Sealer& sealer) : db_(db), sealer_(sealer) {}
  TwoStepState state(std::int64_t matricula) override;
  bool begin(std::int64_t matricula, const std::string& secret) override;
  bool enable(std::int64_t matricula, const std::string& secret, std::int64_t step) override;
  bool spend_step(std::int64_t matricula, std::int64_t step) override;
  void disable(std::int64_t matricula) override;
  // Seals every key still kept in the clear; gives how many there were.
  int seal_clear_keys();

 private:
  // The stored (sealed) key and the key it holds; the key is empty when none is
  // stored or the stored one does not open with this server's key.
  struct Stored {
    std::string sealed;
    std::string key;
    bool enabled = false;
  };
  Stored stored(std::int64_t matricula);

  db::Connection& db_;
  const sealing::Sealer& sealer_;
};

}  // namespace quarvo::areas::auth
