#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "areas/clubs/club_store.h"

namespace quarvo::areas::clubs {

// The club's unit a member typed by name: the exact name first, else the one whose
// name matches ignoring case and accents ("aguias" finds "Águias"), so a unit is
// found however the direction wrote it, but never one of another club.
std::optional<UnitRecord> unit_named(ClubStore& clubs, std::int64_t clube_id, std::string_view typed);
// The id of that unit, for a record meant for it; ApiError 422 naming what was typed
// when the club has no such unit.
std::int64_t unit_id_or_fail(ClubStore& clubs, std::int64_t clube_id, std::string_view typed);

}  // namespace quarvo::areas::clubs
