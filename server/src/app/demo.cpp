/*
 * Provides the demo data the areas share: fixed first-aid questions, unit names and registration
 * numbers for the extra copies of a grown demo club, and seed_demo_if_empty. That function runs
 * each area's seed_demo in list order inside one transaction, all through one shared DemoSeed.
 */
#include "app/demo.h"

#include "app/areas.h"

namespace quarvo::app {

nlohmann::json demo_first_aid_questions() {
  return nlohmann::json::array({
      {{"enunciado", "Em uma queimadura leve, deve-se resfriar o local com água corrente."},
       {"tipo", "verdadeiro_falso"},
       {"pontos", 3},
       {"resposta_correta", "Verdadeiro"}},
      {{"enunciado", "Classifique cada item do kit."},
       {"tipo", "classificacao"},
       {"pontos", 3},
       {"opcoes", {"Gaze", "Soro fisiológico"}},
       {"classificadores", {"Curativo", "Limpeza"}},
       {"respostas_classificacao", {"Curativo", "Limpeza"}}},
      {{"enunciado", "Explique o que fazer diante de uma torção no tornozelo."},
       {"tipo", "subjetiva"},
       {"pontos", 4}},
  });
}

std::vector<std::string> demo_copy_units(int copy) {
  const auto n = " " + std::to_string(copy);
  return {"Águias" + n, "Leões" + n, "Falcões" + n};
}

// Numbers stay distinct per copy only while i is below 100. For example, copy 2 with i 5 gives
// 2025000205.
std::int64_t demo_copy_member(int copy, int i) {
  return 2025000000 + static_cast<std::int64_t>(copy) * 100 + i;
}

bool seed_demo_if_empty(db::Connection& db, int size) {
  const auto empty = [&db] {
    return db.scalar("SELECT COUNT(*) FROM clubes") == 0 && db.scalar("SELECT COUNT(*) FROM membros") == 0;
  };
  // A first check without a lock lets a filled database return at once, with no write transaction.
  if (!empty()) return false;
  bool seeded = false;
  db.transaction([&] {
    // Checked again under the write lock: another process may have filled it.
    db.lock_for_writes("clubes");
    if (!empty()) return;
    // clube_id starts at 0. The clubs area is first in the list, so its step sets clube_id before
    // the later steps read it.
    DemoSeed seed{db};
    seed.size = size;
    for (const auto& area : areas())
      if (area.seed_demo) area.seed_demo(seed);
    // This is reached only when every step ran; if the tables were no longer empty under the lock,
    // the function returns false.
    seeded = true;
  });
  return seeded;
}

}  // namespace quarvo::app
