#include "areas/notifications/notification_area.h"

namespace quarvo::areas::notifications {

// The tables came with the first schema (planned area); this area adds what its
// reads and the removal of a unit need.
std::vector<db::Migration> migrations() {
  return {
      {1, "notification lookups by unit and recipient", R"SQL(
CREATE INDEX notificacoes_unidade ON notificacoes(unidade_id);
CREATE INDEX notificacoes_destinatario ON notificacoes(destinatario_matricula);
)SQL"},
  };
}

}  // namespace quarvo::areas::notifications
