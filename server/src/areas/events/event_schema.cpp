#include "areas/events/event_area.h"

namespace quarvo::areas::events {

// The tables themselves came with the first schema (planned area); this area
// adds what its reads need.
std::vector<db::Migration> migrations() {
  return {
      {1, "event and saved guardian lookups", R"SQL(
CREATE INDEX eventos_clube ON eventos(clube_id, data);
CREATE INDEX responsaveis_salvos_membro ON responsaveis_salvos(matricula);
)SQL"},
  };
}

}  // namespace quarvo::areas::events
