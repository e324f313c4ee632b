#pragma once
#include <cstdint>

#include "store/store.h"

namespace quarvo::demo {

// Twelve weeks of Sunday roll calls for every unit of the club, with individual
// reports on the meeting-kind ones, so the attendance figures are not all zero.
void seed_attendance(store::Store& store, std::int64_t clube_id);

}  // namespace quarvo::demo
