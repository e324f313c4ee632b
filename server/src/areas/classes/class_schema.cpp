/*
 * Lists the area's schema steps; the only one, step 1, inserts the regular catalogue.
 */
#include "areas/classes/class_area.h"
#include "areas/classes/class_catalogue.h"

namespace quarvo::areas::classes {

std::vector<db::Migration> migrations() {
  return {
      {1, "regular class catalogue", catalogue_sql()},
  };
}

}  // namespace quarvo::areas::classes
