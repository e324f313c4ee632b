#pragma once
#include <string>
#include <string_view>

namespace quarvo::text {

std::string trim(std::string_view s);
// Lower-cases ASCII and the accented Latin letters Portuguese uses (UTF-8).
std::string lower_pt(std::string_view s);
// Lower-cases and drops the accents of Portuguese letters: "Capitão" -> "capitao".
std::string fold(std::string_view s);
// Case- and accent-insensitive substring test.
bool contains_folded(std::string_view haystack, std::string_view needle);
// A plain shape test: one "@", a non-empty local part, a dotted domain, no blanks.
bool looks_like_email(std::string_view s);

}  // namespace quarvo::text
