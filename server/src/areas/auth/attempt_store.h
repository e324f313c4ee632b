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

// Sign-in attempts and registrations by registration number and client address,
// kept in the database so that a restart forgets nothing. Times are Unix seconds.
class AttemptStore {
 public:
  virtual ~AttemptStore() = default;
  // In one step, so that parallel guesses cannot all slip under the limit: when
  // the number or the address has used up its limit, gives the seconds until it
  // may try again; otherwise records this attempt as a failure (cleared by
  // sign_in_succeeded) and gives nothing.
  virtual std::optional<long long> admit_sign_in(std::int64_t matricula, const std::string& endereco,
                                                 long long now, AttemptLimit per_number,
                                                 AttemptLimit per_address) = 0;
  // The right credentials were given for `matricula`: its failures are forgotten,
  // whichever address they came from.
  virtual void sign_in_succeeded(std::int64_t matricula) = 0;
  // The same for a registration from `endereco`; the attempt is kept whatever
  // its outcome.
  virtual std::optional<long long> admit_registration(const std::string& endereco, long long now,
                                                      AttemptLimit per_address) = 0;
};

}  // namespace quarvo::areas::auth
