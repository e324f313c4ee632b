#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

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
  explicit TreasuryService(TreasuryStore& store) : store_(store) {}

  nlohmann::json movements(const ClubActor& actor);
  void create(const ClubActor& actor, const MovementDraft& draft);
  void update(const ClubActor& actor, std::int64_t id, const MovementDraft& draft);
  void remove(const ClubActor& actor, std::int64_t id);

  nlohmann::json fees(const ClubActor& actor);
  void register_fee(const ClubActor& actor, const FeeDraft& draft);
  nlohmann::json notify_renewals(const ClubActor& actor);

 private:
  // The unit whose books the member is limited to; none for the whole club.
  struct Scope {
    std::optional<std::int64_t> unidade_id;
    std::string unidade;
  };
  Scope read_scope(const ClubActor& actor);
  Scope write_scope(const ClubActor& actor);
  Movement movement_in_scope(const ClubActor& actor, const Scope& scope, std::int64_t id);
  // The stored form of a draft's unit within the member's scope.
  void place(const ClubActor& actor, const Scope& scope, const std::string& unidade, Movement& m);

  TreasuryStore& store_;
};

}  // namespace quarvo::areas::treasury
