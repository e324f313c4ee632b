#include "areas/health/health_area.h"

namespace quarvo::areas::health {

// The records' table came with the first schema (planned area), keyed by member;
// nothing to add yet.
std::vector<db::Migration> migrations() { return {}; }

}  // namespace quarvo::areas::health
