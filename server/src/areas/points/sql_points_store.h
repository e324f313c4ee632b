/*
 * PointsStore over a db::Connection that it references without owning, so the connection must
 * outlive the store.
 */
#pragma once
#include "areas/points/points_store.h"
#include "db/connection.h"

namespace quarvo::areas::points {

class SqlPointsStore final : public PointsStore {
 public:
  explicit SqlPointsStore(db::Connection& db) : db_(db) {}
  std::vector<UnitBalance> balances(std::int64_t clube_id) override;
  void record(const LedgerEntry& e) override;
  std::vector<UnitMovement> recent(std::int64_t clube_id, int limit) override;
  std::vector<UnitAttendance> attendance(std::int64_t clube_id) override;

 private:
  db::Connection& db_;
};

}  // namespace quarvo::areas::points
