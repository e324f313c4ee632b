#include "areas/admin/admin_area.h"

namespace quarvo::areas::admin {

// Reads only the tables of the areas above it; nothing of its own to lay down.
std::vector<db::Migration> migrations() { return {}; }

}  // namespace quarvo::areas::admin
