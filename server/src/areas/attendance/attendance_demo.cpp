/*
 * Seeds the demo club with twelve weekly roll calls per unit, dated back from the last Sunday
 * before today. Each roll call gets one row per member of that unit. Presence and report answers
 * come from a fixed spread of registration number, week and salt, so every run writes the same
 * marks.
 */
#include "app/demo.h"
#include "areas/attendance/attendance_area.h"
#include "areas/attendance/sql_attendance_store.h"
#include "areas/clubs/sql_club_store.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "util/dates.h"

namespace quarvo::areas::attendance {
namespace {

constexpr int kWeeks = 12;

std::string iso(std::chrono::sys_days day) {
  const std::chrono::year_month_day ymd{day};
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
  return buf;
}

// A fixed spread, so every run of the seed gives the same figures.
unsigned spread(std::int64_t matricula, int week, int salt) {
  return static_cast<unsigned>((static_cast<std::uint64_t>(matricula) * 2654435761ULL +
                                static_cast<std::uint64_t>(week) * 97ULL + static_cast<std::uint64_t>(salt) * 31ULL) %
                               100ULL);
}

}  // namespace

void seed_demo(app::DemoSeed& seed) {
  const auto clube_id = seed.clube_id;
  clubs::SqlClubStore clubs(seed.db);
  clubs::SqlMemberStore member_store(seed.db);
  SqlAttendanceStore attendance(seed.db);
  using namespace std::chrono;
  const auto today = floor<days>(system_clock::now());
  // The last Sunday strictly before today.
  const weekday wd{today};
  // c_encoding is 0 for Sunday, so a Sunday steps back a full week. Today on a Sunday gives a step
  // of 7; a Wednesday gives 3.
  const auto back = wd.c_encoding() == 0 ? 7u : wd.c_encoding();
  const sys_days last_sunday = today - days{back};

  const auto members = member_store.list_by_club(clube_id);
  for (const auto& unit : clubs.units(clube_id)) {
    // Weeks count down so roll calls are inserted oldest first. Week 12 falls eleven weeks before
    // last Sunday, and week 1 is last Sunday itself.
    for (int week = kWeeks; week >= 1; --week) {
      const auto day = last_sunday - days{7 * (week - 1)};
      AttendanceRecord r;
      r.clube_id = clube_id;
      r.unidade_id = unit.id;
      r.unidade_nome = unit.nome;
      r.data = iso(day);
      // Weeks 4, 8 and 12 are evening culto roll calls and week 7 is an evento. All other weeks
      // are morning reuniao roll calls.
      const bool culto = week % 4 == 0;
      r.tipo = culto ? "culto" : week == 7 ? "evento" : "reuniao";
      r.horario_inicio = culto ? "19:30" : "09:00";
      r.horario_fim = culto ? "21:00" : "11:30";
      // Some roll calls came from the chat bot, which records no author.
      r.criado_por = week % 5 == 2 ? 0 : unit.nome == "Águias" ? app::kDemoCounsellor : app::kDemoDirector;
      r.relatorios_ate = iso(day + days{3}) + "T23:59:59Z";
      const bool meeting = r.tipo == "reuniao";
      for (const auto& m : members) {
        if (!m.unidade_id || *m.unidade_id != unit.id) continue;
        AttendanceRow w;
        w.matricula = m.matricula;
        // spread yields 0 to 99, so the threshold 78 marks about 78 in 100 member-weeks present.
        // Each report answer uses its own salt and threshold in the same way.
        w.presente = spread(m.matricula, week, 1) < 78;
        if (meeting && w.presente) {
          w.tem_relatorio = true;
          w.classe_em_dia = spread(m.matricula, week, 2) < 70;
          w.ano_biblico = spread(m.matricula, week, 3) < 55;
          w.trouxe_biblia = spread(m.matricula, week, 4) < 80;
          w.farda_completa = spread(m.matricula, week, 5) < 65;
          w.material_completo = spread(m.matricula, week, 6) < 75;
        }
        r.rows.push_back(w);
      }
      // A unit with no members gets no roll call.
      if (!r.rows.empty()) attendance.insert(r);
    }
  }
}

}  // namespace quarvo::areas::attendance
