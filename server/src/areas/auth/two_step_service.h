#pragma once
#include <cstdint>
#include <string>

#include "areas/auth/attempt_store.h"
#include "areas/auth/two_step_store.h"
#include "core/api_error.h"
#include "core/member.h"

namespace quarvo::areas::auth {

// A sign-in whose four fields were right but whose member has two-step
// authentication on and sent no code, or a wrong one: a 401 that the sign-in
// routes answer with `totp_required`, so the form asks for the code.
class SecondStepRequired : public ApiError {
 public:
  explicit SecondStepRequired(std::string detail) : ApiError(401, std::move(detail)) {}
};

// What setup hands out, once: the key and the address an authenticator reads.
struct Enrolment {
  std::string secret;
  std::string provisioning_uri;
};

// Two-step authentication with an authenticator application. The key is given
// out only by setup and read back only to check codes; it is in no other answer.
// Wrong codes count against the member's sign-in guessing limits, so that a
// stolen session cannot guess its way to turning the protection off.
class TwoStepService {
 public:
  TwoStepService(TwoStepStore& store, AttemptStore& attempts) : store_(store), attempts_(attempts) {}

  Enrolment setup(const MemberRecord& member);
  // Confirms the key of setup with a first code and turns the protection on.
  void verify(const MemberRecord& member, const std::string& code, const std::string& endereco);
  // Turns it off; a current code is required.
  void disable(const MemberRecord& member, const std::string& code, const std::string& endereco);
  // Part of a sign-in already counted against the guessing limits and whose
  // four fields were right: nothing when the member has the protection off, else
  // SecondStepRequired unless `code` is a current code not used before.
  void check_sign_in(std::int64_t matricula, const std::string& code, long long now);

 private:
  void admit(std::int64_t matricula, const std::string& endereco, long long now);
  TwoStepStore& store_;
  AttemptStore& attempts_;
};

}  // namespace quarvo::areas::auth
