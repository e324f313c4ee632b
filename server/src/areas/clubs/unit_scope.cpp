/*
 * Decides which unit a record may be placed in, depending on whether the officer is limited to one
 * unit or acts club-wide.
 */
#include "areas/clubs/unit_scope.h"

#include "areas/clubs/unit_lookup.h"
#include "core/api_error.h"
#include "util/text.h"

namespace quarvo::areas::clubs {

UnitScope UnitScope::own_unit_of(const MemberRecord& member) {
  if (!member.unidade_id)
    fail_forbidden("Seu cadastro não está ligado a uma unidade; peça à direção para corrigi-lo.");
  return {member.unidade_id, member.unidade};
}

std::optional<std::int64_t> UnitScope::place(ClubStore& clubs, std::int64_t clube_id, const std::string& typed,
                                             const std::string& elsewhere) const {
  if (unidade_id) {
    // Names are compared folded, so typing "aguias" for an own unit "Águias" passes, while any
    // other name gets 403.
    if (!typed.empty() && text::fold(typed) != text::fold(unidade)) fail_forbidden(elsewhere);
    return unidade_id;
  }
  // Club-wide, empty text places the record on the club itself, with no unit.
  if (typed.empty()) return std::nullopt;
  return unit_id_or_fail(clubs, clube_id, typed);
}

}  // namespace quarvo::areas::clubs
