#pragma once
#include <initializer_list>
#include <string_view>

// Role tests on a member's `funcao`, with the same words the page searches for.
// Matching ignores case and accents, so "Capitão" and "capitao" are one word.
namespace quarvo::roles {

bool has_any(std::string_view funcao, std::initializer_list<std::string_view> words);

// The only role that works across clubs.
bool is_master_admin(std::string_view funcao);
// The `direction` access rule: "diretor" or "administrador master".
bool is_direction(std::string_view funcao);
// The `club` access rule: "clube" or "master" (club officers and the administrator).
bool is_club_officer(std::string_view funcao);
// Who may see the whole member list of their club: direction, club officers and
// counsellors, who need it for attendance, classes and reports.
bool may_list_club_members(std::string_view funcao);

}  // namespace quarvo::roles
