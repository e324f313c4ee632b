#include "areas/access/access_area.h"

namespace quarvo::areas::access {

// Reads and writes only the members' own records (clubs area).
std::vector<db::Migration> migrations() { return {}; }

}  // namespace quarvo::areas::access
