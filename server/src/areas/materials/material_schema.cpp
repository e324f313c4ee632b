#include "areas/materials/material_area.h"

namespace quarvo::areas::materials {

// The table came with the first schema (planned area); this area adds what its
// list needs.
std::vector<db::Migration> migrations() {
  return {
      {1, "materials of a club, newest first", R"SQL(
CREATE INDEX materiais_clube ON materiais(clube_id, criado_em);
)SQL"},
  };
}

}  // namespace quarvo::areas::materials
