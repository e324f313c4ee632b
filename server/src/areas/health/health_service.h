#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "areas/clubs/club_store.h"
#include "areas/health/health_store.h"
#include "core/actor.h"

namespace quarvo::areas::health {

// How far a member's care reaches: the club's stretcher-bearers (padioleiros) and
// its direction look after every member of the club, a counsellor after the
// members of their own unit, nobody else after anyone.
enum class Reach { none, own_unit, club };
Reach reach_of(const MemberRecord& member);

// Sent to POST /health: whose record, and its fields.
struct HealthDraft {
  std::int64_t matricula = 0;
  HealthRecord record;
};

// Blood types a record may hold (or none).
bool valid_blood_type(const std::string& tipo);

class HealthService {
 public:
  HealthService(HealthStore& store, clubs::ClubStore& clubs) : store_(store), clubs_(clubs) {}

  // The members of `unidade` (a unit name; empty: the caretaker's whole reach).
  nlohmann::json entries(const ClubActor& actor, const std::string& unidade);
  void save(const ClubActor& actor, const HealthDraft& draft);

 private:
  HealthStore& store_;
  clubs::ClubStore& clubs_;
};

}  // namespace quarvo::areas::health
