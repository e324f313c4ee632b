#pragma once
#include <nlohmann/json.hpp>

#include "store/records.h"
#include "store/store.h"

namespace quarvo {

// Reads of the signed-in member's own club. Every record a club owns is reached
// through the caller's `clube_id`, never through an id the caller sends.
class ClubService {
 public:
  explicit ClubService(store::Store& store) : store_(store) {}

  nlohmann::json my_club(const store::MemberRecord& actor);
  nlohmann::json units(const store::MemberRecord& actor);
  nlohmann::json members(const store::MemberRecord& actor);

 private:
  std::int64_t require_club(const store::MemberRecord& actor);
  store::Store& store_;
};

}  // namespace quarvo
