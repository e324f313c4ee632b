#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>

#include "areas/clubs/club_store.h"
#include "areas/materials/material_rules.h"
#include "areas/materials/material_store.h"
#include "core/actor.h"

namespace quarvo::areas::materials {

// The materials of the signed-in member's club: every member lists those of the
// club and of their own unit; the direction lists all and publishes and removes.
class MaterialService {
 public:
  MaterialService(MaterialStore& store, clubs::ClubStore& clubs) : store_(store), clubs_(clubs) {}

  nlohmann::json list(const ClubActor& actor);
  void publish(const ClubActor& actor, const MaterialDraft& draft);
  void remove(const ClubActor& actor, std::int64_t id);

 private:
  MaterialStore& store_;
  clubs::ClubStore& clubs_;
};

}  // namespace quarvo::areas::materials
