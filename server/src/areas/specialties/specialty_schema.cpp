#include "areas/specialties/specialty_area.h"

namespace quarvo::areas::specialties {

// The table came with the first schema (planned area); this area adds what its
// list needs.
std::vector<db::Migration> migrations() {
  return {
      {1, "a member's earned specialties, newest first", R"SQL(
CREATE INDEX especialidades_atribuidas_membro ON especialidades_atribuidas(matricula, concluida_em);
)SQL"},
  };
}

}  // namespace quarvo::areas::specialties
