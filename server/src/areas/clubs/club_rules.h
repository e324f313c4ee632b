#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

// What the direction may change in its club's members and units, and what an edit
// must look like before anything is stored. Readers throw ApiError 422 with a
// Portuguese `detail`.
namespace quarvo::areas::clubs {

// The weight of a role text when one member sets another's: the master administrator
// above the directors, the directors above everyone else. Nobody gives a role, or
// edits a member, above their own.
int role_rank(std::string_view funcao);

// The role a member is left with when the editor clears the field.
inline constexpr const char* kDefaultRole = "Desbravador";

struct MemberEdit {
  std::string nome;
  std::string funcao;   // empty: kDefaultRole
  std::string unidade;  // a unit's name, any case and accents; empty: no unit
};

MemberEdit read_member_edit(const nlohmann::json& body);

struct UnitDraft {
  std::string nome;
  std::string descricao;
  std::optional<std::int64_t> lider;  // a member's registration number
  std::string clube;                  // the club code the page believes it works in; may be empty
};

UnitDraft read_unit_draft(const nlohmann::json& body);

}  // namespace quarvo::areas::clubs
