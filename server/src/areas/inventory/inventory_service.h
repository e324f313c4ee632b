#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "areas/clubs/unit_scope.h"
#include "areas/inventory/inventory_rules.h"
#include "areas/inventory/inventory_store.h"
#include "core/actor.h"

namespace quarvo::areas::inventory {

// The signed-in member's club stock. Every member reads the items and asks for
// withdrawals (for themself; the club's staff also for others). The direction and
// the club's storekeeper keep the items, a unit storekeeper their unit's only;
// approvers decide withdrawals, and approving one takes its quantity out of stock.
class InventoryService {
 public:
  InventoryService(InventoryStore& store, clubs::ClubStore& clubs) : store_(store), clubs_(clubs) {}

  nlohmann::json items(const ClubActor& actor);
  void create_item(const ClubActor& actor, const ItemDraft& draft);
  void update_item(const ClubActor& actor, std::int64_t id, const ItemDraft& draft);
  void remove_item(const ClubActor& actor, std::int64_t id);

  nlohmann::json withdrawals(const ClubActor& actor);
  void request(const ClubActor& actor, const WithdrawalDraft& draft);
  void approve(const ClubActor& actor, std::int64_t id);
  void reject(const ClubActor& actor, std::int64_t id);

 private:
  clubs::UnitScope write_scope(const ClubActor& actor);
  Item item_in_scope(const ClubActor& actor, const clubs::UnitScope& scope, std::int64_t id);
  void require_approver(const ClubActor& actor);

  InventoryStore& store_;
  clubs::ClubStore& clubs_;
};

}  // namespace quarvo::areas::inventory
