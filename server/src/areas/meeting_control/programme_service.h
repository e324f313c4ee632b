#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>

#include "areas/meeting_control/programme_store.h"
#include "core/actor.h"

namespace quarvo::areas::meeting_control {

// The programmes of the weekly club meeting. Only the direction plans and runs them.
class ProgrammeService {
 public:
  explicit ProgrammeService(ProgrammeStore& store) : store_(store) {}

  nlohmann::json list(const ClubActor& actor);
  void create(const ClubActor& actor, Programme programme);
  void patch(const ClubActor& actor, std::int64_t id, const ProgrammePatch& change);
  void remove(const ClubActor& actor, std::int64_t id);

 private:
  ProgrammeStore& store_;
};

}  // namespace quarvo::areas::meeting_control
