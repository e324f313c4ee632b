/*
 * SQL-backed ReportsStore. It holds a reference to a database connection, which must therefore
 * outlive the store, and runs every query on that connection.
 */
#pragma once
#include "areas/reports/reports_store.h"
#include "db/connection.h"

namespace quarvo::areas::reports {

class SqlReportsStore final : public ReportsStore {
 public:
  explicit SqlReportsStore(db::Connection& db) : db_(db) {}
  std::vector<MeetingRecord> meetings(std::int64_t clube_id) override;
  std::optional<RegistrationDetail> registration(std::int64_t clube_id, std::int64_t evento_id,
                                                 std::int64_t matricula) override;
  std::vector<EarnedSpecialty> specialties(std::int64_t matricula) override;

 private:
  db::Connection& db_;
};

}  // namespace quarvo::areas::reports
