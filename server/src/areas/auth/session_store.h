#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace quarvo::areas::auth {

// Sessions by the digest of their bearer token; the token itself is never stored.
class SessionStore {
 public:
  virtual ~SessionStore() = default;
  virtual void create(const std::string& token_hash, std::int64_t matricula, const std::string& origem,
                      const std::string& expira_em) = 0;
  // The member of a session that has not expired at `now` (ISO text).
  virtual std::optional<std::int64_t> member_of(const std::string& token_hash, const std::string& now) = 0;
  virtual void remove_expired(const std::string& now) = 0;
};

}  // namespace quarvo::areas::auth
