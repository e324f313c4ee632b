#pragma once
#include <cstdint>
#include <string>

namespace quarvo::areas::auth {

// A member's authenticator key and whether sign-in asks for its codes. A key
// with `enabled` false is one handed out at setup and not yet confirmed.
struct TwoStepState {
  std::string secret;  // base32; empty when none
  bool enabled = false;
};

class TwoStepStore {
 public:
  virtual ~TwoStepStore() = default;
  virtual TwoStepState state(std::int64_t matricula) = 0;
  // Keeps a new key waiting for its first code, replacing an earlier waiting one;
  // false (nothing changed) while two-step authentication is on.
  virtual bool begin(std::int64_t matricula, const std::string& secret) = 0;
  // Turns two-step authentication on with the waiting key `secret`, whose first
  // code was of `step`; false when `secret` is no longer the waiting key.
  virtual bool enable(std::int64_t matricula, const std::string& secret, std::int64_t step) = 0;
  // Records `step` as spent; false when it, or a later step, already was, so that
  // each code opens the account once.
  virtual bool spend_step(std::int64_t matricula, std::int64_t step) = 0;
  // Drops the key and turns two-step authentication off.
  virtual void disable(std::int64_t matricula) = 0;
};

}  // namespace quarvo::areas::auth
