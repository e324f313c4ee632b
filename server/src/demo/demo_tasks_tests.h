#pragma once
#include <cstdint>

#include "store/store.h"

namespace quarvo::demo {

// Demo tasks (pending, answered, in correction, graded, one for another unit) and
// specialty tests (draft, released, scheduled) of the demo club.
void seed_tasks_and_tests(store::Store& store, std::int64_t clube_id);

}  // namespace quarvo::demo
