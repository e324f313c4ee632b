/*
 * Fills a demo club's stock with eight items and five withdrawals, writing through
 * SqlInventoryStore directly rather than the service, so none of the request-time checks run.
 * Items give their unit by name, which is looked up among the club's units. Withdrawals point at
 * items by their position in the item list. Each decided withdrawal is inserted as pending and
 * then approved or rejected through the store, so its stock changes as a real decision's would.
 */
#include <string>

#include "app/demo.h"
#include "areas/clubs/sql_club_store.h"
#include "areas/inventory/inventory_area.h"
#include "areas/inventory/sql_inventory_store.h"
#include "util/dates.h"

namespace quarvo::areas::inventory {
namespace {

// Member number recorded as the requester of the first demo withdrawal, which is made on another
// member's behalf.
constexpr std::int64_t kStorekeeper = 2024000004;

struct DemoItem {
  const char* nome;
  const char* descricao;
  std::int64_t quantidade;
  const char* unidade;  // empty: the club's
};

}  // namespace

void seed_demo(app::DemoSeed& seed) {
  SqlInventoryStore s(seed.db);
  const auto club = seed.clube_id;
  clubs::SqlClubStore clubs(seed.db);
  // Maps a unit name to its id in this club; a name with no matching unit gives nullopt, which
  // leaves the item as the club's.
  const auto unit_id = [&](const char* nome) -> std::optional<std::int64_t> {
    const auto unit = clubs.unit_by_name(club, nome);
    return unit ? std::optional(unit->id) : std::nullopt;
  };

  const DemoItem items[] = {
      {"Barraca para 4 pessoas", "Barracas iglu com sobreteto, guardadas na sala do clube.", 6, ""},
      {"Lona 4x6 m", "", 0, ""},
      {"Lanterna de cabeça", "Usar pilhas AAA; devolver com as pilhas.", 12, "Águias"},
      {"Kit de primeiros socorros", "Conferido em todo início de semestre.", 3, "Leões"},
      {"Panela de 20 litros", "", 2, ""},
      {"Corda de 15 m", "Corda estática para nós e amarras.", 0, "Falcões"},
      {"Bandeira do clube", "", 1, ""},
      {"Cantil de alumínio", "", 20, ""},
  };
  // Items with their new ids, in the same order as items, so a withdrawal's item index picks the
  // item it means.
  std::vector<Item> stored;
  for (const auto& d : items) {
    Item i;
    i.clube_id = club;
    i.nome = d.nome;
    i.descricao = d.descricao;
    i.quantidade = d.quantidade;
    if (*d.unidade) i.unidade_id = unit_id(d.unidade);
    i.id = s.insert_item(i);
    stored.push_back(i);
  }

  struct DemoWithdrawal {
    std::size_t item;
    std::int64_t membro;
    const char* nome;
    std::int64_t quantidade;
    std::int64_t solicitante;
    int days_ago;
    const char* decision;  // empty: still pending
    std::int64_t decidido_por;
  };
  const DemoWithdrawal withdrawals[] = {
      {0, app::kDemoAna, "Ana Beatriz Souza", 1, kStorekeeper, 21, "aprovado", app::kDemoCounsellor},
      {7, app::kDemoLucas, "Lucas Henrique Oliveira", 5, app::kDemoLucas, 14, "rejeitado", app::kDemoDirector},
      {3, 2024000008, "Padioleiro Demo", 1, 2024000008, 6, "aprovado", app::kDemoDirector},
      {2, app::kDemoPathfinder, "Desbravador Demo", 2, app::kDemoPathfinder, 2, "", 0},
      {4, 2024000007, "", 1, app::kDemoCounsellor, 1, "", 0},
  };
  for (const auto& d : withdrawals) {
    const auto& item = stored[d.item];
    Withdrawal w;
    w.clube_id = club;
    w.item_id = item.id;
    w.item_nome = item.nome;
    w.membro_matricula = d.membro;
    w.membro_nome = d.nome;
    w.quantidade = d.quantidade;
    w.unidade_id = item.unidade_id;
    w.solicitante_matricula = d.solicitante;
    // Backdates creation: days_ago 21 gives an offset of -1,814,400, the seconds in 21 days.
    w.criado_em = dates::utc_now_iso(-static_cast<long long>(d.days_ago) * 86400);
    const auto id = s.insert_withdrawal(w);
    // Decided through the store, so an approval takes its units out of stock as a real one does.
    if (std::string(d.decision) == "aprovado") s.approve(club, id, d.decidido_por);
    if (std::string(d.decision) == "rejeitado") s.reject(club, id, d.decidido_por);
  }
}

}  // namespace quarvo::areas::inventory
