/*
 * Thin wrappers over libsodium for password hashing and checking, random bearer tokens and SHA-256
 * digests; init must succeed before any other call.
 */
#include "core/secrets.h"

#include <sodium.h>

#include <mutex>
#include <stdexcept>

namespace quarvo::secrets {

void init() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
}

std::string hash_password(std::string_view password) {
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw std::runtime_error("out of memory while hashing a password");
  return out;
}

bool verify_password(const std::string& stored_hash, std::string_view password) {
  // An empty stored hash never verifies and skips the costly check.
  if (stored_hash.empty()) return false;
  return crypto_pwhash_str_verify(stored_hash.c_str(), password.data(), password.size()) == 0;
}

void verify_dummy(std::string_view password) {
  static std::once_flag once;
  static std::string dummy;
  // The dummy hash is made once, on first use, and call_once keeps that safe across threads; the
  // verification result is thrown away.
  std::call_once(once, [] { dummy = hash_password("quarvo-dummy-password"); });
  (void)verify_password(dummy, password);
}

std::string new_token() {
  unsigned char raw[32];
  randombytes_buf(raw, sizeof raw);
  // ENCODED_LEN counts the terminating NUL, so `out` converts directly to a std::string.
  char out[sodium_base64_ENCODED_LEN(32, sodium_base64_VARIANT_URLSAFE_NO_PADDING)];
  sodium_bin2base64(out, sizeof out, raw, sizeof raw, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  sodium_memzero(raw, sizeof raw);
  return out;
}

std::string digest(std::string_view value) {
  unsigned char h[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(h, reinterpret_cast<const unsigned char*>(value.data()), value.size());
  char hex[crypto_hash_sha256_BYTES * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, h, sizeof h);
  // 64 lowercase hex characters plus the NUL.
  return hex;
}

}  // namespace quarvo::secrets
