#include "areas/reports/reports_area.h"

namespace quarvo::areas::reports {

// The reports only read the tables of the areas above them.
std::vector<db::Migration> migrations() { return {}; }

}  // namespace quarvo::areas::reports
