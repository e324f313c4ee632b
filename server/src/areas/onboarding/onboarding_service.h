#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "areas/clubs/club_store.h"
#include "areas/join_requests/join_request_store.h"
#include "areas/onboarding/onboarding_store.h"
#include "core/actor.h"

namespace quarvo::areas::onboarding {

inline constexpr int kCodeMinutes = 15;
inline constexpr int kCodeAttempts = 5;

// The fields of the onboarding profile a member edits, in the order shown.
inline constexpr const char* kProfileFields[] = {"nome", "email", "telefone", "cep", "rua",
                                                 "numero", "bairro", "cidade", "estado"};

// Whether `club` is near `member` for a search scope ("bairro", "cidade",
// "estado", "todos"): the same place, compared without case or accents. A
// member who has not filled in the place is near nothing but for "todos".
bool near(const clubs::ClubRecord& club, const MemberRecord& member, const std::string& scope);

// A member's own way into a club: the profile, contact confirmation, the search,
// the join request and the activation of the club they direct.
class OnboardingService {
 public:
  OnboardingService(OnboardingStore& store, join_requests::JoinRequestStore& requests, clubs::ClubStore& clubs)
      : store_(store), requests_(requests), clubs_(clubs) {}

  nlohmann::ordered_json profile(const Actor& actor);
  nlohmann::json save_profile(const Actor& actor, const nlohmann::json& body);

  nlohmann::json send_code(const Actor& actor, Channel canal);
  nlohmann::json verify_code(const Actor& actor, Channel canal, const std::string& codigo);

  nlohmann::json clubs(const Actor& actor, const std::string& scope);
  nlohmann::json join(const Actor& actor, const std::string& clube_codigo, const std::string& codigo_convite,
                      const std::string& funcao);
  nlohmann::json activate(const Actor& actor, const std::string& codigo_ativacao);

 private:
  OnboardingStore& store_;
  join_requests::JoinRequestStore& requests_;
  clubs::ClubStore& clubs_;
};

}  // namespace quarvo::areas::onboarding
