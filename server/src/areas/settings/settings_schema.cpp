#include "areas/settings/settings_area.h"

namespace quarvo::areas::settings {

// The request queue and pending changes came with the first schema (planned
// area); a member's own waiting request is looked up by number.
std::vector<db::Migration> migrations() {
  return {
      {1, "a member's waiting requests", R"SQL(
CREATE INDEX solicitacoes_membro ON solicitacoes(matricula, tipo, status);
)SQL"},
  };
}

}  // namespace quarvo::areas::settings
