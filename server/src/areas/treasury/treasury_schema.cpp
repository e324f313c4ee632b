#include "areas/treasury/treasury_area.h"

namespace quarvo::areas::treasury {

// The tables came with the first schema (planned area); this area adds what its
// reads need.
std::vector<db::Migration> migrations() {
  return {
      {1, "monthly fee lookups", R"SQL(
CREATE INDEX mensalidades_clube ON mensalidades(clube_id, pago_em);
)SQL"},
  };
}

}  // namespace quarvo::areas::treasury
