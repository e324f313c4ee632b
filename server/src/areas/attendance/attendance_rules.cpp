/*
 * Implements the role and roll-call-kind checks as word tests through roles::has_any. It also
 * holds the arithmetic for the time-of-day format, the report window and the presence percentage.
 */
#include "areas/attendance/attendance_rules.h"

#include "core/roles.h"

namespace quarvo::areas::attendance {

bool is_roll_taker(std::string_view funcao) {
  return roles::has_any(funcao, {"capitão", "conselheiro", "diretor", "master", "secretário de clube",
                                 "tesoureiro de clube", "almoxarife de clube"});
}

bool works_on_all_units(std::string_view funcao) {
  return roles::has_any(funcao, {"conselheiro", "diretor", "secretário de clube", "tesoureiro de clube",
                                 "almoxarife de clube", "administrador master"});
}

bool is_unit_leader(std::string_view funcao) {
  return roles::has_any(funcao, {"conselheiro", "capitão", "secretário de unidade"});
}

bool is_meeting_kind(std::string_view tipo) { return roles::has_any(tipo, {"reunião", "clube"}); }

bool is_time_of_day(std::string_view t) {
  // Requires exactly two digits, a colon and two digits. "9:30" fails on length, "24:00" fails on
  // the hour, and "23:59" passes.
  if (t.size() != 5 || t[2] != ':') return false;
  for (const std::size_t i : {0u, 1u, 3u, 4u})
    if (t[i] < '0' || t[i] > '9') return false;
  const int h = (t[0] - '0') * 10 + (t[1] - '0');
  const int m = (t[3] - '0') * 10 + (t[4] - '0');
  return h < 24 && m < 60;
}

bool reports_open(std::string_view relatorios_ate, std::string_view now) {
  // Both are "YYYY-MM-DDTHH:MM:SSZ", so text order is time order.
  return now < relatorios_ate;
}

std::int64_t presence_percent(std::int64_t presences, std::int64_t absences) {
  const auto total = presences + absences;
  // A zero or negative total answers 0 instead of dividing by zero.
  if (total <= 0) return 0;
  // Rounds halves up using integers only. 2 of 3 gives (400+3)/6 = 67. 1 of 8 gives (200+8)/16 =
  // 13, so 12.5 becomes 13.
  return (presences * 200 + total) / (2 * total);
}

}  // namespace quarvo::areas::attendance
