#include "areas/meeting_control/programme_area.h"

namespace quarvo::areas::meeting_control {

// The tables came with the first schema (planned area); this area adds what its
// reads need.
std::vector<db::Migration> migrations() {
  return {
      {1, "programmes by club and date", R"SQL(
CREATE INDEX programas_reuniao_clube_data ON programas_reuniao(clube_id, data);
)SQL"},
  };
}

}  // namespace quarvo::areas::meeting_control
