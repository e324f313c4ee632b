#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "areas/auth/attempt_store.h"
#include "areas/auth/session_store.h"
#include "areas/settings/settings_store.h"
#include "core/actor.h"

namespace quarvo::areas::settings {

// The basic data a member asks the direction to change.
struct BasicData {
  std::string nome, email, telefone, endereco;
};

struct PasswordChange {
  std::string senha_atual;
  std::string nova_senha;
};

// The address parts of a member's record as one line: "Rua A, 12 - Centro - Cidade/UF".
std::string address_of(const MemberRecord& m);

// The signed-in member's own account. Nothing here answers a password hash or an
// authenticator key; the personal data answered and accepted are kPersonalFields
// only.
class SettingsService {
 public:
  SettingsService(SettingsStore& store, auth::SessionStore& sessions, auth::AttemptStore& attempts)
      : store_(store), sessions_(sessions), attempts_(attempts) {}

  nlohmann::json account(const Actor& actor);
  nlohmann::json personal_data(const Actor& actor);
  // Fields not of kPersonalFields are refused (422) and nothing is saved.
  nlohmann::json update_personal_data(const Actor& actor, const nlohmann::json& body);
  // The fields that differ from the record become one request in the club's
  // queue; nothing changes on the record until the direction approves it.
  nlohmann::json request_basic_change(const Actor& actor, const BasicData& data);
  // Checks the current password (its failures count against the sign-in
  // guessing limits) and the new one's length; every other session of the
  // member ends, the one of `token` stays.
  nlohmann::json change_password(const Actor& actor, const PasswordChange& change, const std::string& token,
                                 const std::string& endereco);

 private:
  SettingsStore& store_;
  auth::SessionStore& sessions_;
  auth::AttemptStore& attempts_;
};

}  // namespace quarvo::areas::settings
