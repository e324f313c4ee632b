#include "areas/letters/letter_area.h"

namespace quarvo::areas::letters {

// The table came with the first schema (planned area), numbering rule included.
std::vector<db::Migration> migrations() { return {}; }

}  // namespace quarvo::areas::letters
