#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Time-based one-time codes as authenticator applications make them (RFC 6238 over
// RFC 4226): HMAC-SHA1, 30-second steps, six digits. Keys travel as base32 text,
// the form those applications accept typed in or inside an otpauth:// address.
namespace quarvo::areas::auth::totp {

inline constexpr long long kStepSeconds = 30;
inline constexpr int kDigits = 6;
// Steps accepted on either side of the current one, for clocks that drift a little.
inline constexpr long long kDriftSteps = 1;

// The code of one counter value, `digits` long with leading zeros.
std::string hotp(const std::vector<unsigned char>& key, std::uint64_t counter, int digits = kDigits);
// The step a Unix time falls in.
inline std::int64_t step_at(long long unix_seconds) { return unix_seconds / kStepSeconds; }

// The step within the drift window around `now` whose code is `code`, or nothing.
// `code` must be exactly kDigits digits; any other text matches nothing.
std::optional<std::int64_t> matching_step(const std::vector<unsigned char>& key, std::string_view code,
                                          long long now);
// True for exactly kDigits ASCII digits.
bool well_formed(std::string_view code);

// RFC 4648 base32, upper case, without padding; decoding ignores case, blanks
// and padding and gives nothing for any other character.
std::string base32_encode(const std::vector<unsigned char>& bytes);
std::optional<std::vector<unsigned char>> base32_decode(std::string_view text);

// A fresh random 160-bit key, base32.
std::string new_secret();
// The enrolment address an authenticator reads: otpauth://totp/ISSUER:ACCOUNT?...
std::string provisioning_uri(std::string_view secret, std::string_view issuer, std::string_view account);

}  // namespace quarvo::areas::auth::totp
