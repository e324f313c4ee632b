#pragma once
#include <nlohmann/json.hpp>

#include "areas/specialties/specialty_store.h"
#include "core/actor.h"

namespace quarvo::areas::specialties {

// What a member has earned is read by that member only: the list answers for
// the signed-in member and takes no registration number from the caller.
class SpecialtyService {
 public:
  explicit SpecialtyService(SpecialtyStore& store) : store_(store) {}

  nlohmann::json earned(const Actor& actor);

 private:
  SpecialtyStore& store_;
};

}  // namespace quarvo::areas::specialties
