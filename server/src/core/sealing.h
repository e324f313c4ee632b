#pragma once
#include <optional>
#include <string>
#include <string_view>

// Secrets the server must read back (an authenticator key, unlike a password) are
// kept sealed with a key that lives outside the database, so that a copy of the
// database, a backup or a reader of the PostgreSQL tables alone cannot use them.
namespace quarvo::sealing {

inline constexpr std::size_t kKeyBytes = 32;

class Sealer {
 public:
  // `key` holds kKeyBytes raw bytes; anything else throws std::invalid_argument.
  explicit Sealer(std::string key);
  ~Sealer();
  Sealer(const Sealer&) = delete;
  Sealer& operator=(const Sealer&) = delete;

  // XChaCha20-Poly1305 with a fresh nonce; `context` (say, the owner's number) is
  // bound to the result, so a sealed value moved to another row does not open.
  std::string seal(std::string_view plain, std::string_view context) const;
  // The plain text, or nothing when `sealed` was not made by seal() with this key
  // and context (tampered, another key, another row, or not sealed at all).
  std::optional<std::string> open(std::string_view sealed, std::string_view context) const;
  // Whether a stored value has the form seal() gives (older rows may not).
  static bool is_sealed(std::string_view stored);

 private:
  std::string key_;
};

// The key kept in the file at `path`: read when the file exists, else made from
// random bytes and written with mode 0600 (two servers starting at once end up
// with the same file). Throws std::runtime_error when the file cannot be read or
// made, or does not hold a key.
std::string load_or_create_key(const std::string& path);

}  // namespace quarvo::sealing
