#pragma once
#include <string_view>

// How far up the club a role reaches, so that nobody hands out, or acts on, a
// role above their own: the master administrator, then the direction, the club
// officers, the counsellors and instructors, the unit officers, the pathfinders.
namespace quarvo::areas::join_requests {

int role_rank(std::string_view funcao);

// Whether `actor_funcao` reaches at least as high as `other_funcao`.
inline bool reaches(std::string_view actor_funcao, std::string_view other_funcao) {
  return role_rank(actor_funcao) >= role_rank(other_funcao);
}

}  // namespace quarvo::areas::join_requests
