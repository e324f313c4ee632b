/*
 * Resolves a unit name typed by a person to a unit of one club, trying the exact stored name first
 * and then comparing folded forms of every unit's name.
 */
#include "areas/clubs/unit_lookup.h"

#include <string>

#include "core/api_error.h"
#include "util/text.h"

namespace quarvo::areas::clubs {

std::optional<UnitRecord> unit_named(ClubStore& clubs, std::int64_t clube_id, std::string_view typed) {
  const auto name = text::trim(typed);
  if (name.empty()) return std::nullopt;
  if (auto exact = clubs.unit_by_name(clube_id, name)) return exact;
  const auto folded = text::fold(name);
  for (auto& u : clubs.units(clube_id))
    if (text::fold(u.nome) == folded) return u;
  return std::nullopt;
}

std::int64_t unit_id_or_fail(ClubStore& clubs, std::int64_t clube_id, std::string_view typed) {
  const auto unit = unit_named(clubs, clube_id, typed);
  // fail_invalid does not return here, which is why unit is dereferenced unchecked. The message
  // repeats the trimmed text the person typed.
  if (!unit) fail_invalid("Unidade não encontrada no clube: " + text::trim(typed) + ".");
  return unit->id;
}

}  // namespace quarvo::areas::clubs
