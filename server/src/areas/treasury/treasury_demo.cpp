/*
 * Fills a demo club's treasury through the same SQL stores the server uses: ten movements spread
 * over the last months and three months of fees for a handful of members. Every date is computed
 * from the current time, so the demo always looks recent.
 */
#include <string>

#include "app/demo.h"
#include "areas/clubs/sql_club_store.h"
#include "areas/treasury/sql_treasury_store.h"
#include "areas/treasury/treasury_area.h"
#include "util/dates.h"

namespace quarvo::areas::treasury {
namespace {

constexpr std::int64_t kTreasurer = 2024000003;

// utc_now_iso takes an offset in seconds, so days are multiplied by 86400; the cast keeps the
// product in long long.
std::string days_ago(int days) { return dates::utc_now_iso(-static_cast<long long>(days) * 86400); }

// "YYYY-MM" of the month `back` months before the current one.
std::string month_back(int back) {
  // Year and month come from the leading "YYYY-MM" of today; a month at or below zero wraps into
  // the year before, so back 2 in January gives November of the previous year.
  const auto today = dates::utc_today();
  int year = std::stoi(today.substr(0, 4));
  int month = std::stoi(today.substr(5, 2)) - back;
  while (month < 1) {
    month += 12;
    --year;
  }
  // Single-digit months are padded so the text keeps the "YYYY-MM" form valid_period expects.
  return std::to_string(year) + (month < 10 ? "-0" : "-") + std::to_string(month);
}

struct DemoMovement {
  int days_ago;
  const char* tipo;
  std::int64_t centavos;
  const char* categoria;
  const char* descricao;
  const char* unidade;  // empty: the club
};

}  // namespace

void seed_demo(app::DemoSeed& seed) {
  SqlTreasuryStore s(seed.db);
  const auto club = seed.clube_id;
  clubs::SqlClubStore clubs(seed.db);
  const auto unit_id = [&](const char* nome) -> std::optional<std::int64_t> {
    const auto unit = clubs.unit_by_name(club, nome);
    return unit ? std::optional(unit->id) : std::nullopt;
  };

  const DemoMovement movements[] = {
      {96, "receita", 150000, "Doações", "Oferta especial da igreja para o clube", ""},
      {88, "despesa", 42000, "Material", "Lenços e prendedores para a investidura", ""},
      {74, "receita", 38500, "Eventos", "Venda de pizzas da unidade", "Águias"},
      {61, "despesa", 95000, "Transporte", "Ônibus para o campori regional", ""},
      {52, "receita", 45000, "Mensalidades", "Mensalidades recebidas no mês", ""},
      {40, "despesa", 18990, "Material", "Kit de primeiros socorros", "Leões"},
      {27, "despesa", 12550, "Alimentação", "Lanche da reunião de pais", ""},
      {19, "receita", 45000, "Mensalidades", "Mensalidades recebidas no mês", ""},
      {9, "despesa", 67000, "Acampamento", "Reserva do sítio para o acampamento", ""},
      {3, "receita", 21000, "Eventos", "Bazar beneficente", "Falcões"},
  };
  for (const auto& d : movements) {
    Movement m;
    m.clube_id = club;
    m.tipo = d.tipo;
    m.valor_centavos = d.centavos;
    m.categoria = d.categoria;
    m.descricao = d.descricao;
    // An empty unit name leaves the movement club-wide; a name with no matching unit gives
    // nullopt, also club-wide.
    if (*d.unidade) m.unidade_id = unit_id(d.unidade);
    m.data = days_ago(d.days_ago);
    m.criado_por = kTreasurer;
    s.insert_movement(m);
  }

  // Three months of fees: most members paid the earlier months, fewer the current
  // one, so "Notificar renovações" has someone to remind.
  struct DemoFee {
    std::int64_t matricula;
    const char* paid;  // two months ago, last month, this month: 'x' paid, '-' not
  };
  const DemoFee fees[] = {
      {app::kDemoPathfinder, "xxx"}, {2024000011, "xxx"}, {2024000012, "xx-"}, {2024000013, "xxx"},
      {2024000014, "x--"},           {2024000015, "-x-"}, {2024000017, "xxx"}, {2024000018, "xx-"},
  };
  for (int back = 2; back >= 0; --back) {
    const auto periodo = month_back(back);
    for (const auto& f : fees) {
      // back 2 reads paid[0] and back 0 reads paid[2], so each string runs from the oldest month
      // to the current one.
      if (f.paid[2 - back] != 'x') continue;
      FeePayment p;
      p.clube_id = club;
      p.matricula = f.matricula;
      p.periodo = periodo;
      p.valor_centavos = 2500;
      // Earlier months are paid on the 10th at 19:30 UTC; the current month today, so no payment
      // lies in the future.
      p.pago_em = back == 0 ? days_ago(0) : periodo + "-10T19:30:00Z";
      p.registrado_por = kTreasurer;
      // No notice is written, and a duplicate outcome is ignored, so seeding over existing fees
      // does not fail.
      s.register_fee(p, std::nullopt);
    }
  }
}

}  // namespace quarvo::areas::treasury
