#include "areas/join_requests/role_rank.h"

#include "core/roles.h"
#include "util/text.h"

namespace quarvo::areas::join_requests {

int role_rank(std::string_view funcao) {
  if (roles::is_master_admin(funcao)) return 5;
  if (roles::has_any(funcao, {"diretor"})) return 4;
  if (roles::has_any(funcao, {"de clube"})) return 3;
  if (roles::has_any(funcao, {"conselheiro", "instrutor"})) return 2;
  // An empty role is a pathfinder's; any other title sits with the unit officers.
  if (text::trim(funcao).empty() || roles::has_any(funcao, {"desbravador", "aventureiro"})) return 0;
  return 1;
}

}  // namespace quarvo::areas::join_requests
