#pragma once
// What a member's authenticator application shows, for the tests that sign in
// with two-step authentication on.
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <string>

#include "areas/auth/totp.h"

namespace quarvo::testing {

// The code an authenticator shows now (or `offset_steps` steps away) for a base32 key.
inline std::string code_now(const std::string& secret, long long offset_steps = 0) {
  namespace totp = areas::auth::totp;
  const auto key = totp::base32_decode(secret);
  EXPECT_TRUE(key);
  if (!key) return "";
  const auto step = totp::step_at(static_cast<long long>(std::time(nullptr))) + offset_steps;
  return totp::hotp(*key, static_cast<std::uint64_t>(step));
}

}  // namespace quarvo::testing
