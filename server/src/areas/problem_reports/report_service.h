#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "areas/problem_reports/report_rules.h"
#include "areas/problem_reports/report_store.h"
#include "core/actor.h"

namespace quarvo::areas::problem_reports {

// Any signed-in member sends a report, with or without a club; only the master
// administrator, who follows the reports of every club, lists them and moves
// them through their statuses.
class ReportService {
 public:
  explicit ReportService(ReportStore& store) : store_(store) {}

  void send(const Actor& actor, const ReportDraft& draft);
  nlohmann::json list(const Actor& actor);
  void set_status(const Actor& actor, std::int64_t id, const std::string& status);

 private:
  ReportStore& store_;
};

}  // namespace quarvo::areas::problem_reports
