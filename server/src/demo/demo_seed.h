#pragma once
#include "store/store.h"

namespace quarvo::demo {

inline constexpr const char* kDemoPassword = "quarvo123";
inline constexpr const char* kDemoClubCode = "DEMO01";
inline constexpr const char* kDemoInvitationCode = "CONVITE-DEMO01";

// Seeds the demo club only into a database that holds no club and no member, so a
// club's own data is never touched. Returns whether it seeded.
bool seed_if_empty(store::Store& store);

}  // namespace quarvo::demo
