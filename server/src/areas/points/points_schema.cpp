#include "areas/points/points_area.h"

namespace quarvo::areas::points {

// The ledger table came with the first schema (planned area).
std::vector<db::Migration> migrations() {
  return {
      {1, "latest movements of a club", R"SQL(
CREATE INDEX zezozuvorod_recentes ON zezozuvorod_movimentos(clube_id, criado_em, id);
)SQL"},
  };
}

}  // namespace quarvo::areas::points
