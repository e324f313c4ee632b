/*
 * Computes six-digit time-based codes with HMAC-SHA1 through OpenSSL and converts keys to and from
 * base32 text. matching_step turns a Unix time into a step, derives a code with hotp for each step
 * of the drift window and compares it to the sent code. new_secret and provisioning_uri produce
 * the key and the address handed to an authenticator at setup.
 */
#include "areas/auth/totp.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <sodium.h>

#include <stdexcept>

#include "util/html.h"

namespace quarvo::areas::auth::totp {
namespace {

constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
// 20 bytes are 160 bits, which base32_encode turns into exactly 32 characters with no leftover
// bits.
constexpr std::size_t kSecretBytes = 20;

// Case is ignored; '0', '1', '8', '9' and all other characters give -1.
int base32_value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a';
  if (c >= '2' && c <= '7') return c - '2' + 26;
  return -1;
}

}  // namespace

std::string hotp(const std::vector<unsigned char>& key, std::uint64_t counter, int digits) {
  unsigned char message[8];
  // The counter is written big-endian: counter 1 becomes seven zero bytes and then 0x01.
  for (int i = 7; i >= 0; --i) {
    message[i] = static_cast<unsigned char>(counter & 0xff);
    counter >>= 8;
  }
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int mac_len = 0;
  // At least 20 bytes are required because the offset read below can reach 15 and then reads up to
  // byte 18.
  if (!HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), message, sizeof message, mac, &mac_len) ||
      mac_len < 20)
    throw std::runtime_error("HMAC-SHA1 failed");
  // Dynamic truncation (RFC 4226, 5.3).
  const int offset = mac[mac_len - 1] & 0x0f;
  // Four bytes from `offset`, with the top bit cleared, so the value fits in 31 bits whatever the
  // key.
  const std::uint32_t binary = (static_cast<std::uint32_t>(mac[offset] & 0x7f) << 24) |
                               (static_cast<std::uint32_t>(mac[offset + 1]) << 16) |
                               (static_cast<std::uint32_t>(mac[offset + 2]) << 8) |
                               static_cast<std::uint32_t>(mac[offset + 3]);
  std::uint32_t modulus = 1;
  for (int i = 0; i < digits; ++i) modulus *= 10;
  // With six digits the modulus is 1,000,000: a value of 1234567 gives "234567", and one of 42 is
  // padded below to "000042".
  auto code = std::to_string(binary % modulus);
  if (code.size() < static_cast<std::size_t>(digits)) code.insert(0, static_cast<std::size_t>(digits) - code.size(), '0');
  sodium_memzero(mac, sizeof mac);
  return code;
}

bool well_formed(std::string_view code) {
  if (code.size() != static_cast<std::size_t>(kDigits)) return false;
  for (const char c : code)
    if (c < '0' || c > '9') return false;
  return true;
}

std::optional<std::int64_t> matching_step(const std::vector<unsigned char>& key, std::string_view code,
                                          long long now) {
  if (!well_formed(code) || key.empty()) return std::nullopt;
  const auto current = step_at(now);
  std::optional<std::int64_t> found;
  // Every step of the window is computed and compared in constant time, so the
  // answer time tells nothing about which one matched.
  for (auto step = current - kDriftSteps; step <= current + kDriftSteps; ++step) {
    // Near the Unix epoch the window would reach negative steps, which have no counter.
    if (step < 0) continue;
    const auto expected = hotp(key, static_cast<std::uint64_t>(step));
    // The loop runs on after a match, and `!found` keeps the earliest matching step.
    if (sodium_memcmp(expected.data(), code.data(), expected.size()) == 0 && !found) found = step;
  }
  return found;
}

std::string base32_encode(const std::vector<unsigned char>& bytes) {
  std::string out;
  unsigned buffer = 0;
  int bits = 0;
  for (const unsigned char b : bytes) {
    // Bits older than the pending ones shift out of `buffer` harmlessly, since only its low bits
    // are ever read.
    buffer = (buffer << 8) | b;
    bits += 8;
    while (bits >= 5) {
      out += kAlphabet[(buffer >> (bits - 5)) & 31];
      bits -= 5;
    }
  }
  // Leftover bits are padded with zeros on the right: the single byte 0xFF gives "7" and then "4".
  if (bits > 0) out += kAlphabet[(buffer << (5 - bits)) & 31];
  return out;
}

std::optional<std::vector<unsigned char>> base32_decode(std::string_view text) {
  std::vector<unsigned char> out;
  unsigned buffer = 0;
  int bits = 0;
  for (const char c : text) {
    // Separators are skipped before lookup, so "ABCD EFGH" and "abcd-efgh" decode the same.
    if (c == ' ' || c == '=' || c == '-') continue;
    const int v = base32_value(c);
    if (v < 0) return std::nullopt;
    buffer = (buffer << 5) | static_cast<unsigned>(v);
    bits += 5;
    // Trailing bits that do not fill a byte are dropped, and empty text gives an empty vector, not
    // nothing.
    if (bits >= 8) {
      out.push_back(static_cast<unsigned char>((buffer >> (bits - 8)) & 0xff));
      bits -= 8;
    }
  }
  return out;
}

std::string new_secret() {
  std::vector<unsigned char> raw(kSecretBytes);
  randombytes_buf(raw.data(), raw.size());
  auto text = base32_encode(raw);
  // The raw bytes are wiped once the text form exists; only the base32 copy leaves.
  sodium_memzero(raw.data(), raw.size());
  return text;
}

std::string provisioning_uri(std::string_view secret, std::string_view issuer, std::string_view account) {
  // The secret goes in unencoded, which base32 text allows since it holds only capital letters and
  // the digits 2 to 7.
  const auto label = html::form_encode(std::string(issuer) + ":" + std::string(account));
  return "otpauth://totp/" + label + "?secret=" + std::string(secret) + "&issuer=" +
         html::form_encode(std::string(issuer)) + "&algorithm=SHA1&digits=" + std::to_string(kDigits) +
         "&period=" + std::to_string(kStepSeconds);
}

}  // namespace quarvo::areas::auth::totp
