#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "areas/meeting_control/programme_store.h"

// What a programme and its activities must look like before anything is stored,
// and the durations the club's standard activities keep. Readers throw ApiError
// 422 with a Portuguese `detail`.
namespace quarvo::areas::meeting_control {

// The bounds of an activity's minutes: a standard activity of fixed length keeps
// whatever it has (an old zero runs as one minute), the unit's corner runs 20 to
// 40, anything else 1 to 180.
struct MinuteBounds {
  std::int64_t min = 1;
  std::int64_t max = 180;
};
// By the name as written: lower-cased and without accents, but not trimmed, so
// "Meditação " is a free activity.
MinuteBounds bounds_for(std::string_view nome);

// `titulo`, `data` and `atividades` of a new programme (all required).
Programme read_new(const nlohmann::json& body);
// Only the fields present.
ProgrammePatch read_patch(const nlohmann::json& body);

}  // namespace quarvo::areas::meeting_control
