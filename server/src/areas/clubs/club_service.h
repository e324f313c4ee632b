#pragma once
#include <nlohmann/json.hpp>

#include "areas/clubs/club_store.h"
#include "core/actor.h"

namespace quarvo::areas::clubs {

// Reads of the signed-in member's own club.
class ClubService {
 public:
  ClubService(ClubStore& clubs, MemberStore& members) : clubs_(clubs), members_(members) {}

  nlohmann::json my_club(const ClubActor& actor);
  nlohmann::json units(const ClubActor& actor);
  nlohmann::json members(const ClubActor& actor);

 private:
  ClubStore& clubs_;
  MemberStore& members_;
};

}  // namespace quarvo::areas::clubs
