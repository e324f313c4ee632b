#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace quarvo::dates {

// Reads a calendar date typed as "DD/MM/AAAA" or sent as "YYYY-MM-DD" and gives it
// as "YYYY-MM-DD"; nothing when the text is neither or names no real day.
std::optional<std::string> parse_date(std::string_view text);
// "YYYY-MM-DD" -> "DD/MM/AAAA" (the form members type at sign-in).
std::string to_br(std::string_view iso);
// Current UTC instant as "YYYY-MM-DDTHH:MM:SSZ", optionally shifted by seconds.
std::string utc_now_iso(long long shift_seconds = 0);
// Today's UTC calendar date, "YYYY-MM-DD".
std::string utc_today();

}  // namespace quarvo::dates
