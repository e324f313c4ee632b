#include "areas/problem_reports/report_area.h"

namespace quarvo::areas::problem_reports {

// The table came with the first schema (planned area); this area adds what its
// list needs.
std::vector<db::Migration> migrations() {
  return {
      {1, "problem reports, newest first", R"SQL(
CREATE INDEX reportes_criado ON reportes(criado_em);
)SQL"},
  };
}

}  // namespace quarvo::areas::problem_reports
