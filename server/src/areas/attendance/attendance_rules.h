#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The attendance rules that need no store: role words, meeting kind, the
// report-correction window and the presence percentage.
namespace quarvo::areas::attendance {

// Days after a roll call during which its individual reports may be corrected.
inline constexpr int kReportWindowDays = 3;

// Who takes the roll: captains, counsellors, direction, club officers, the master.
bool is_roll_taker(std::string_view funcao);
// Who works on every unit of the club rather than only on their own.
bool works_on_all_units(std::string_view funcao);
// Who leads the unit they belong to: counsellors, captains, unit secretaries.
bool is_unit_leader(std::string_view funcao);
// Roll calls of meeting kind carry the six-question individual reports.
bool is_meeting_kind(std::string_view tipo);

// "HH:MM" with a real hour and minute.
bool is_time_of_day(std::string_view text);

// Reports may change while `now` (ISO instant) is before `relatorios_ate`.
bool reports_open(std::string_view relatorios_ate, std::string_view now);

// Whole percent of presences, halves rounded up; 0 when nothing was counted.
std::int64_t presence_percent(std::int64_t presences, std::int64_t absences);

}  // namespace quarvo::areas::attendance
