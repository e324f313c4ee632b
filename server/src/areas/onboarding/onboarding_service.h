#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "areas/auth/attempt_store.h"
#include "areas/clubs/club_store.h"
#include "areas/join_requests/join_request_store.h"
#include "areas/onboarding/onboarding_store.h"
#include "core/actor.h"

namespace quarvo::areas::onboarding {

inline constexpr int kCodeMinutes = 15;
inline constexpr int kCodeAttempts = 5;

// Guessing limits (counted in the database with the sign-in attempts). Each code
// sent allows five guesses, so limiting the sending limits the guessing of
// confirmation codes, and stops the outbox being used to flood an address. The
// address limits are wider: every member comes through the one machine or proxy.
inline constexpr auth::AttemptLimit kCodesSentPerMember{5, 60 * 60};
inline constexpr auth::AttemptLimit kCodesSentPerAddress{50, 60 * 60};
// Wrong invitation codes (on joining) and activation codes (on activating), each
// kind apart; the right code clears the member's count of its kind.
inline constexpr auth::AttemptLimit kCodeGuessesPerMember{5, 15 * 60};
inline constexpr auth::AttemptLimit kCodeGuessesPerAddress{20, 15 * 60};

// The fields of the onboarding profile a member edits, in the order shown.
inline constexpr const char* kProfileFields[] = {"nome", "email", "telefone", "cep", "rua",
                                                 "numero", "bairro", "cidade", "estado"};

// Whether `club` is near `member` for a search scope ("bairro", "cidade",
// "estado", "todos"): the same place, compared without case or accents. A
// member who has not filled in the place is near nothing but for "todos".
bool near(const clubs::ClubRecord& club, const MemberRecord& member, const std::string& scope);

// A fresh activation code, as the master administrator hands it to a director:
// three groups of four letters and digits that cannot be mistaken for one another.
std::string new_activation_code();

// The code as the director typed it, read the way it was printed: letters in any
// case, spaces anywhere, and the dashes optional.
std::string activation_code_as_typed(const std::string& typed);

struct IssuedActivation {
  std::string codigo_ativacao;  // shown once; only its digest is kept
  std::string nome_clube;
  bool clube_criado = false;
};

// The operator's way to a club's activation: a new code for the club `wanted.codigo`
// that nobody has activated yet, replacing its earlier code; when there is no
// such club, it is created from `wanted` (which then needs a `nome`), inactive and
// out of the search until a director activates it. Throws std::invalid_argument
// with the reason otherwise.
IssuedActivation issue_activation_code(OnboardingStore& store, clubs::ClubStore& clubs, clubs::ClubRecord wanted);

// A member's own way into a club: the profile, contact confirmation, the search,
// the join request and the activation of the club they direct.
class OnboardingService {
 public:
  OnboardingService(OnboardingStore& store, join_requests::JoinRequestStore& requests, clubs::ClubStore& clubs,
                    auth::AttemptStore& attempts)
      : store_(store), requests_(requests), clubs_(clubs), attempts_(attempts) {}

  nlohmann::ordered_json profile(const Actor& actor);
  nlohmann::json save_profile(const Actor& actor, const nlohmann::json& body);

  // `endereco`: the client's address, for the guessing limits.
  nlohmann::json send_code(const Actor& actor, Channel canal, const std::string& endereco);
  nlohmann::json verify_code(const Actor& actor, Channel canal, const std::string& codigo);

  nlohmann::json clubs(const Actor& actor, const std::string& scope);
  nlohmann::json join(const Actor& actor, const std::string& clube_codigo, const std::string& codigo_convite,
                      const std::string& funcao, const std::string& endereco);
  nlohmann::json activate(const Actor& actor, const std::string& codigo_ativacao, const std::string& endereco);

 private:
  OnboardingStore& store_;
  join_requests::JoinRequestStore& requests_;
  clubs::ClubStore& clubs_;
  auth::AttemptStore& attempts_;
};

}  // namespace quarvo::areas::onboarding
