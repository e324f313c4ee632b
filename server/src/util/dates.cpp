/*
 * Converts between the typed DD/MM/YYYY date and ISO YYYY-MM-DD text, and formats the current UTC
 * time. parse_date splits the text at fixed positions and checks that each piece is all digits. It
 * then hands the numbers to make, which checks them against the calendar and zero-pads the result.
 */
#include "util/dates.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace quarvo::dates {
namespace {

bool all_digits(std::string_view s) {
  if (s.empty()) return false;
  for (const char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Only called on pieces that all_digits has accepted, each at most four digits long, so it cannot
// overflow.
int to_int(std::string_view s) {
  int v = 0;
  for (const char c : s) v = v * 10 + (c - '0');
  return v;
}

std::optional<std::string> make(int y, int m, int d) {
  // Years outside 1900 to 2999 are refused before the calendar check. ok() then rejects days a
  // month lacks: 29/02/2023 gives nothing, while 29/02/2024 gives 2024-02-29.
  if (y < 1900 || y > 2999 || m < 1 || m > 12 || d < 1) return std::nullopt;
  const std::chrono::year_month_day ymd{std::chrono::year{y},
                                        std::chrono::month{static_cast<unsigned>(m)},
                                        std::chrono::day{static_cast<unsigned>(d)}};
  if (!ymd.ok()) return std::nullopt;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
  return std::string(buf);
}

}  // namespace

std::optional<std::string> parse_date(std::string_view t) {
  if (t.size() == 10 && t[2] == '/' && t[5] == '/') {
    const auto d = t.substr(0, 2), m = t.substr(3, 2), y = t.substr(6, 4);
    if (all_digits(d) && all_digits(m) && all_digits(y)) return make(to_int(y), to_int(m), to_int(d));
    return std::nullopt;
  }
  if (t.size() == 10 && t[4] == '-' && t[7] == '-') {
    const auto y = t.substr(0, 4), m = t.substr(5, 2), d = t.substr(8, 2);
    if (all_digits(d) && all_digits(m) && all_digits(y)) return make(to_int(y), to_int(m), to_int(d));
  }
  return std::nullopt;
}

std::string to_br(std::string_view iso) {
  // Text shorter than a date comes back unchanged. From longer text, such as a full instant, only
  // the first ten characters are used.
  if (iso.size() < 10) return std::string(iso);
  std::string out;
  out.append(iso.substr(8, 2)).push_back('/');
  out.append(iso.substr(5, 2)).push_back('/');
  out.append(iso.substr(0, 4));
  return out;
}

std::string utc_now_iso(long long shift_seconds) {
  const std::time_t t = std::time(nullptr) + static_cast<std::time_t>(shift_seconds);
  std::tm tm{};
  // gmtime_r is the POSIX variant that writes into the caller's tm instead of shared static
  // storage.
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

std::string utc_today() { return utc_now_iso().substr(0, 10); }

}  // namespace quarvo::dates
