#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "areas/clubs/club_store.h"
#include "core/member.h"

namespace quarvo::areas::clubs {

// Where an officer's records may go: anywhere in the club, or only the officer's own
// unit (a unit treasurer, a unit storekeeper). Areas whose records carry a unit read
// the typed unit name through it.
struct UnitScope {
  std::optional<std::int64_t> unidade_id;  // none: the whole club
  std::string unidade;

  // The own unit of a unit officer; 403 when their record has none.
  static UnitScope own_unit_of(const MemberRecord& member);

  // Whether a record of that unit is within reach.
  bool covers(std::optional<std::int64_t> record_unit) const { return !unidade_id || record_unit == unidade_id; }

  // The unit a record goes to when `typed` (a unit name, any case and accents) is
  // asked for. A unit officer's records stay in the own unit, named or left empty;
  // another unit is refused with 403 `elsewhere`. Club-wide, empty text is the club
  // itself, and a name is looked up as unit_lookup.h does (422 when unknown).
  std::optional<std::int64_t> place(ClubStore& clubs, std::int64_t clube_id, const std::string& typed,
                                    const std::string& elsewhere) const;
};

}  // namespace quarvo::areas::clubs
