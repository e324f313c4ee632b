/*
 * Seeds the demo club with five events relative to today: a winter camp with 30 places, a walk
 * whose 4 places are all taken, a past health fair, a talent night in three days, and an undated
 * regional camporee. Registrations are added straight through SqlEventStore. Only the Pathfinder's
 * fair registration saves its guardian, so "Carla Demo" exists as a saved guardian; the
 * Pathfinder's later talent-night registration also names her.
 */
#include <string>
#include <vector>

#include "areas/events/event_area.h"
#include "areas/events/sql_event_store.h"
#include "util/dates.h"

namespace quarvo::areas::events {
namespace {

// Demo registration numbers, created in the clubs area's demo data. kDirector is recorded as every
// event's creator.
constexpr std::int64_t kDirector = 2024000001;
constexpr std::int64_t kPathfinder = 2024000006;

// A calendar day counted from today, so the demo always has past and coming events.
std::string day_from_today(int days) { return dates::utc_now_iso(static_cast<long long>(days) * 86400).substr(0, 10); }

// One registrant for add_people. An empty responsavel gives an empty guardian name.
struct DemoPerson {
  std::int64_t matricula;
  const char* nome;
  const char* responsavel;  // empty: none
};

// Only the fields listed are set; everything else in EventRecord keeps its default. The store's
// insert returns the new event id.
std::int64_t add_event(SqlEventStore& s, std::int64_t clube_id, const char* titulo, const char* descricao,
                       std::string data, const char* hora, const char* local, std::int64_t vagas, bool onibus) {
  EventRecord e;
  e.clube_id = clube_id;
  e.titulo = titulo;
  e.descricao = descricao;
  e.data = std::move(data);
  e.hora = hora;
  e.local = local;
  e.vagas = vagas;
  e.onibus = onibus;
  e.criado_por = kDirector;
  return s.insert(e);
}

// Each person is registered with save=false, so none of these guardians are kept for reuse.
void add_people(SqlEventStore& s, std::int64_t clube_id, std::int64_t evento_id, const std::vector<DemoPerson>& people) {
  for (const auto& p : people) {
    NewRegistration r;
    r.evento_id = evento_id;
    r.matricula = p.matricula;
    r.participante.nome = p.nome;
    r.responsavel.nome = p.responsavel;
    s.register_member(clube_id, r, /*save=*/false);
  }
}

}  // namespace

void seed_demo(app::DemoSeed& seed) {
  SqlEventStore s(seed.db);
  const auto club = seed.clube_id;

  // The Desbravador's mother, saved while registering for the health fair.
  NewRegistration fair_own;
  fair_own.matricula = kPathfinder;
  fair_own.participante = {"Desbravador Demo", "", "", "2012-09-09"};
  fair_own.responsavel = {"Carla Demo", "", "(11) 98888-0000", ""};

  // day_from_today(24) shifts the current time by 24 × 86400 seconds and keeps the YYYY-MM-DD
  // prefix.
  const auto camp = add_event(s, club, "Acampamento de Inverno",
                              "Três dias de acampamento com especialidades de vida ao ar livre.", day_from_today(24),
                              "08:00", "Sítio Recanto Verde", 30, true);
  add_people(s, club, camp,
             {{2024000011, "Ana Beatriz Souza", "Maria Souza"},
              {2024000012, "Lucas Henrique Oliveira", "Paulo Oliveira"},
              {2024000007, "Capitão Demo", ""},
              {2024000014, "Pedro Augusto Santos", "Rita Santos"},
              {2024000017, "Larissa Gomes Ribeiro", ""}});

  // Four places and the four people below fill the walk completely.
  const auto walk = add_event(s, club, "Caminhada Ecológica", "Trilha de 8 km com coleta de lixo pelo caminho.",
                              day_from_today(10), "07:30", "Parque Estadual da Serra", 4, false);
  add_people(s, club, walk,
             {{2024000013, "Mariana Costa Lima", "Sandra Lima"},
              {2024000015, "Júlia Ferreira Alves", ""},
              {2024000016, "Gabriel Rodrigues Pereira", ""},
              {2024000018, "Matheus Carvalho Martins", "Carlos Martins"}});

  const auto fair = add_event(s, club, "Feira de Saúde na Praça", "Aferição de pressão e orientação sobre hábitos saudáveis.",
                              day_from_today(-20), "09:00", "Praça Central", 0, false);
  fair_own.evento_id = fair;
  // save=true stores this guardian, which is where /responsaveis-salvos gets its demo entry.
  s.register_member(club, fair_own, /*save=*/true);
  add_people(s, club, fair,
             {{2024000019, "Isabela Rocha Barbosa", ""}, {2024000020, "Rafael Almeida Araújo", "Tânia Araújo"}});

  const auto talents = add_event(s, club, "Noite de Talentos", "", day_from_today(3), "19:30", "Salão da igreja", 0, false);
  add_people(s, club, talents,
             {{kPathfinder, "Desbravador Demo", "Carla Demo"}, {2024000021, "Sofia Mendes Cardoso", ""}});

  // Empty date, time and place leave the event undated.
  add_event(s, club, "Campori Regional", "Data e local ainda serão confirmados pela associação.", "", "", "", 0, true);
}

}  // namespace quarvo::areas::events
