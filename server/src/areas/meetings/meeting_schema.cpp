#include "areas/meetings/meeting_area.h"

namespace quarvo::areas::meetings {

// The tables came with the first schema (planned area); this area adds what its
// reads need.
std::vector<db::Migration> migrations() {
  return {
      {1, "meetings by club and date", R"SQL(
CREATE INDEX reunioes_clube_data ON reunioes(clube_id, data);
)SQL"},
  };
}

}  // namespace quarvo::areas::meetings
