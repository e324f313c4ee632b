/*
 * Seeds a demo club with two direction meetings through the SQL store. The first is two weeks
 * past, with three attendees, two topics and a decision on each, and is then finalised. The second
 * is a week ahead, with one topic and no attendees. Dates are counted from today, so the demo
 * stays current.
 */
#include "areas/meetings/meeting_area.h"
#include "areas/meetings/sql_meeting_store.h"
#include "util/dates.h"

namespace quarvo::areas::meetings {
namespace {

constexpr std::int64_t kDirector = 2024000001;
constexpr std::int64_t kSecretary = 2024000002;
constexpr std::int64_t kTreasurer = 2024000003;

// UTC time shifted by the given number of days and cut to its YYYY-MM-DD part; for example, -14
// gives the date two weeks back.
std::string day_from_today(int days) { return dates::utc_now_iso(static_cast<long long>(days) * 86400).substr(0, 10); }

}  // namespace

void seed_demo(app::DemoSeed& seed) {
  SqlMeetingStore s(seed.db);
  const auto club = seed.clube_id;

  NewMeeting past;
  past.clube_id = club;
  past.criado_por = kDirector;
  past.info = {"Planejamento do acampamento de inverno", day_from_today(-14), "19:30", "21:00",
               "Secretário Demo", "Diretor Demo", "Salmo 23: o cuidado do pastor"};
  past.presentes = {{kDirector, "Diretor Demo"}, {kSecretary, "Secretário Demo"}, {kTreasurer, "Tesoureiro Demo"}};
  past.topicos = {{"Local do acampamento", "Sítio da igreja ou camping municipal.", "Diretor Demo"},
                  {"Orçamento", "Transporte, alimentação e material de cozinha.", "Tesoureiro Demo"}};
  const auto past_id = s.create(past);
  s.set_decision(club, past_id, 0, "Camping municipal, com reserva feita até o fim do mês.");
  s.set_decision(club, past_id, 1, "Taxa de R$ 120,00 por desbravador, em até duas vezes.");
  // Decisions are set before finalising, since set_decision can report a meeting as already
  // finalised.
  s.finalise(club, past_id);

  NewMeeting next;
  next.clube_id = club;
  next.criado_por = kDirector;
  next.info = {"Reunião mensal da diretoria", day_from_today(7), "19:30", "", "", "", ""};
  next.topicos = {{"Investidura de classes", "Datas e padrinhos.", "Secretário Demo"}};
  s.create(next);
}

}  // namespace quarvo::areas::meetings
