/*
 * Role checks by substring: has_any folds the role and each word with text::fold, then answers
 * true on the first word found anywhere in it.
 */
#include "core/roles.h"

#include "util/text.h"

namespace quarvo::roles {

bool has_any(std::string_view funcao, std::initializer_list<std::string_view> words) {
  const auto folded = text::fold(funcao);
  for (const auto w : words)
    if (folded.find(text::fold(w)) != std::string::npos) return true;
  return false;
}

bool is_master_admin(std::string_view funcao) { return has_any(funcao, {"administrador master"}); }

bool is_direction(std::string_view funcao) {
  return has_any(funcao, {"diretor", "administrador master"});
}

// "master" alone also matches "administrador master", and "clube" matches any role containing that
// word.
bool is_club_officer(std::string_view funcao) { return has_any(funcao, {"clube", "master"}); }

bool may_list_club_members(std::string_view funcao) {
  return has_any(funcao, {"diretor", "administrador master", "de clube", "conselheiro"});
}

}  // namespace quarvo::roles
