/*
 * ReportStore over a db::Connection that it references without owning, so the connection must
 * outlive the store.
 */
#pragma once
#include "areas/problem_reports/report_store.h"
#include "db/connection.h"

namespace quarvo::areas::problem_reports {

class SqlReportStore final : public ReportStore {
 public:
  explicit SqlReportStore(db::Connection& db) : db_(db) {}
  std::vector<ReportRecord> list() override;
  std::int64_t insert(const ReportRecord& r) override;
  bool set_status(std::int64_t id, const std::string& status) override;

 private:
  db::Connection& db_;
};

}  // namespace quarvo::areas::problem_reports
