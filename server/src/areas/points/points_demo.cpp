/*
 * Seeds a demo club's points ledger. Each scripted move is matched to a unit of the seeded club by
 * name, turned into a LedgerEntry signed by the demo director and stamped that many days before
 * now, then written through SqlPointsStore in the array's order.
 */
#include "app/demo.h"
#include "areas/clubs/sql_club_store.h"
#include "areas/points/points_area.h"
#include "areas/points/sql_points_store.h"
#include "util/dates.h"

namespace quarvo::areas::points {

void seed_demo(app::DemoSeed& seed) {
  SqlPointsStore store(seed.db);
  clubs::SqlClubStore clubs(seed.db);
  struct DemoMove {
    int days_ago;
    const char* unidade;
    std::int64_t quantidade;
    const char* tipo;
    const char* motivo;
  };
  // Six weeks of club life, oldest first.
  const DemoMove moves[] = {
      {41, "Águias", 30, "atividade", "Abertura do ano com a unidade completa"},
      {40, "Leões", 25, "atividade", "Abertura do ano com a unidade completa"},
      {39, "Falcões", 20, "atividade", "Abertura do ano"},
      {34, "Leões", 15, "teste", "Especialidade de Nós e Amarras concluída"},
      {33, "Falcões", -5, "penalidade", "Atraso na formatura"},
      {27, "Águias", 20, "evento", "Vitória na gincana do distrito"},
      {26, "Falcões", 10, "teste", "Especialidade de Primeiros Socorros concluída"},
      {20, "Leões", -10, "penalidade", "Uniforme incompleto na inspeção"},
      {19, "Águias", 12, "atividade", "Limpeza do pátio da igreja"},
      {13, "Falcões", 18, "evento", "Apresentação no culto jovem"},
      {12, "Leões", 14, "atividade", "Visita ao asilo"},
      {6, "Águias", -4, "penalidade", "Falta sem justificativa"},
      {5, "Leões", 16, "teste", "Especialidade de Acampamento concluída"},
      {2, "Falcões", 9, "atividade", "Organização do almoxarifado"},
  };
  for (const auto& d : moves) {
    const auto unit = clubs.unit_by_name(seed.clube_id, d.unidade);
    // A unit name missing from the seeded club drops only that move; the rest of the ledger is
    // still written.
    if (!unit) continue;
    LedgerEntry e;
    e.clube_id = seed.clube_id;
    e.unidade_id = unit->id;
    e.quantidade = d.quantidade;
    e.motivo = d.motivo;
    e.tipo = d.tipo;
    e.registrado_por = app::kDemoDirector;
    // Days become a negative offset in seconds from now: 41 days gives -41 × 86400 = -3542400. The
    // cast makes the multiply run in long long.
    e.criado_em = dates::utc_now_iso(-static_cast<long long>(d.days_ago) * 86400);
    store.record(e);
  }
}

}  // namespace quarvo::areas::points
