#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "areas/clubs/unit_scope.h"
#include "areas/treasury/treasury_rules.h"
#include "areas/treasury/treasury_store.h"
#include "core/actor.h"

namespace quarvo::areas::treasury {

// Sums over a list of movements, in cents: anything that is not income is an expense.
struct Totals {
  std::int64_t receitas = 0;
  std::int64_t despesas = 0;
  std::int64_t saldo() const { return receitas - despesas; }
};
Totals totals_of(const std::vector<Movement>& movements);

// The signed-in member's club books. The direction and the club's treasurer keep
// them; the club's officers read them; a unit treasurer reads and keeps only their
// own unit's movements and the fees of their unit's members. Nobody else sees them.
class TreasuryService {
 public:
  TreasuryService(TreasuryStore& store, clubs::ClubStore& clubs) : store_(store), clubs_(clubs) {}

  nlohmann::json movements(const ClubActor& actor);
  void create(const ClubActor& actor, const MovementDraft& draft);
  void update(const ClubActor& actor, std::int64_t id, const MovementDraft& draft);
  void remove(const ClubActor& actor, std::int64_t id);

  nlohmann::json fees(const ClubActor& actor);
  void register_fee(const ClubActor& actor, const FeeDraft& draft);
  nlohmann::json notify_renewals(const ClubActor& actor);

 private:
  clubs::UnitScope read_scope(const ClubActor& actor);
  clubs::UnitScope write_scope(const ClubActor& actor);
  Movement movement_in_scope(const ClubActor& actor, const clubs::UnitScope& scope, std::int64_t id);

  TreasuryStore& store_;
  clubs::ClubStore& clubs_;
};

}  // namespace quarvo::areas::treasury
