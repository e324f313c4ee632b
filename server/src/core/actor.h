#pragma once
#include <cstdint>

#include "core/member.h"

namespace quarvo {

// Who a signed-in request acts for, handed to the handler by the route wrapper
// (http/routes.h) after the bearer token was checked.
struct Actor {
  MemberRecord member;
};

// The same on routes that read or write a club's records: the wrapper has also
// checked that the member belongs to a club, and `clube_id` is that club. Every
// record a club owns is reached through it, never through an id the caller sends.
struct ClubActor {
  MemberRecord member;
  std::int64_t clube_id = 0;
};

}  // namespace quarvo
