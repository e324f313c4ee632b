#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace quarvo::areas::auth {

// Sessions by the digest of their bearer token; the token itself is never stored.
//
// It is also the one door for the two changes that must end a member's sessions:
// a new password and a deactivation. An area that offers either (account settings,
// member management, access recovery) writes it through here, so that no token
// issued before outlives it, not even after a reactivation.
class SessionStore {
 public:
  virtual ~SessionStore() = default;
  virtual void create(const std::string& token_hash, std::int64_t matricula, const std::string& origem,
                      const std::string& expira_em) = 0;
  // The member of a session that has not expired at `now` (ISO text).
  virtual std::optional<std::int64_t> member_of(const std::string& token_hash, const std::string& now) = 0;
  virtual void remove_expired(const std::string& now) = 0;
  // Sign-out: ends the one session of that token.
  virtual void remove(const std::string& token_hash) = 0;
  // In one transaction with the ending of every session of the member but the one
  // of `keep_token_hash` (the member changing their own password stays signed in
  // there; empty ends them all).
  virtual void replace_password(std::int64_t matricula, const std::string& senha_hash,
                                const std::string& keep_token_hash) = 0;
  // Deactivating ends every session of the member, in the same transaction.
  virtual void set_active(std::int64_t matricula, bool ativo) = 0;
};

}  // namespace quarvo::areas::auth
