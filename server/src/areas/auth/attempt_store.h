#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace quarvo::areas::auth {

// How many attempts a key may make within a sliding window.
struct AttemptLimit {
  int most = 0;
  long long window_seconds = 0;
};

// What an attempt tried. Each kind is counted apart from the others.
enum class AttemptKind {
  sign_in,       // a password (and authenticator code) typed; failures count
  registration,  // a new account; every one counts
  code_sent,     // a confirmation code sent by e-mail or SMS; every one counts
  invitation,    // an invitation code typed to join a club; failures count
  activation,    // an activation code typed to take over a club; failures count
};

// Attempts by registration number and client address, kept in the database so
// that a restart forgets nothing. Times are Unix seconds.
class AttemptStore {
 public:
  virtual ~AttemptStore() = default;
  // In one step, so that parallel guesses cannot all slip under the limit: when
  // the number (if `per_number` is given) or the address has used up its limit
  // for this kind, gives the seconds until it may try again; otherwise records
  // this attempt and gives nothing. A recorded attempt counts until it leaves the
  // window or `succeeded` forgets it.
  virtual std::optional<long long> admit(AttemptKind kind, std::optional<std::int64_t> matricula,
                                         const std::string& endereco, long long now,
                                         std::optional<AttemptLimit> per_number, AttemptLimit per_address) = 0;
  // `matricula` got it right: its attempts of this kind are forgotten, whichever
  // address they came from.
  virtual void succeeded(AttemptKind kind, std::int64_t matricula) = 0;

  // A sign-in counts as a failure until the right credentials clear it.
  std::optional<long long> admit_sign_in(std::int64_t matricula, const std::string& endereco, long long now,
                                         AttemptLimit per_number, AttemptLimit per_address) {
    return admit(AttemptKind::sign_in, matricula, endereco, now, per_number, per_address);
  }
  void sign_in_succeeded(std::int64_t matricula) { succeeded(AttemptKind::sign_in, matricula); }
  // A registration from `endereco` is kept whatever its outcome.
  std::optional<long long> admit_registration(const std::string& endereco, long long now,
                                              AttemptLimit per_address) {
    return admit(AttemptKind::registration, std::nullopt, endereco, now, std::nullopt, per_address);
  }
};

}  // namespace quarvo::areas::auth
