#pragma once
#include <nlohmann/json.hpp>

#include "core/json_writer.h"
#include "core/member.h"

namespace quarvo {

// The Member as the page stores it: the fields every screen reads plus a few safe
// extras. Never a hash, a TOTP secret or a code.
nlohmann::json member_json(const MemberRecord& m);
// A fellow member as list screens show it (no contact or address data).
void write_member_summary(JsonWriter& w, const MemberSummary& m);

}  // namespace quarvo
