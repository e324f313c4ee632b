#include "areas/inventory/inventory_area.h"

namespace quarvo::areas::inventory {

// The tables came with the first schema (planned area); this area adds what its
// reads need.
std::vector<db::Migration> migrations() {
  return {
      {1, "item and withdrawal lookups", R"SQL(
CREATE INDEX almoxarifado_itens_clube ON almoxarifado_itens(clube_id);
CREATE INDEX almoxarifado_retiradas_clube ON almoxarifado_retiradas(clube_id, criado_em);
)SQL"},
  };
}

}  // namespace quarvo::areas::inventory
