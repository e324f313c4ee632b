/*
 * Rules of class progress that need no database. Dates are split into year, month and day for
 * age_on, and its result picks the suggested class. Role-text checks decide a viewer's access
 * level and who may read the report. count_mandatory and grouped_start work on plain vectors that
 * the service builds from the catalogue.
 */
#include "areas/classes/class_rules.h"

#include "core/roles.h"
#include "util/dates.h"

namespace quarvo::areas::classes {
namespace {

struct Ymd {
  int y = 0, m = 0, d = 0;
};

// A date is accepted only when parse_date returns text equal to the input, so the fixed offsets 0,
// 5 and 8 read year, month and day.
std::optional<Ymd> ymd(std::string_view iso) {
  const auto parsed = dates::parse_date(iso);
  if (!parsed || *parsed != iso) return std::nullopt;
  return Ymd{std::stoi(parsed->substr(0, 4)), std::stoi(parsed->substr(5, 2)), std::stoi(parsed->substr(8, 2))};
}

}  // namespace

std::optional<int> age_on(std::string_view birth, std::string_view today) {
  const auto b = ymd(birth);
  const auto t = ymd(today);
  if (!b || !t) return std::nullopt;
  // Example: born 2010-06-15 and today 2024-06-14 gives 2024 - 2010 = 14. The birthday has not
  // come yet, so one is taken off, giving 13.
  int age = t->y - b->y;
  // The birthday of this year has not come yet; someone born on 29 February
  // turns a year older on 1 March in other years.
  if (t->m < b->m || (t->m == b->m && t->d < b->d)) --age;
  // A birth date after the day gives a negative age, which is reported as no age.
  if (age < 0) return std::nullopt;
  return age;
}

std::optional<std::string> suggested_class(const std::vector<ClassAge>& classes, std::optional<int> age) {
  if (!age) return std::nullopt;
  const ClassAge* best = nullptr;
  for (const auto& c : classes)
    if (c.idade_minima <= *age && (!best || c.idade_minima > best->idade_minima)) best = &c;
  if (!best) return std::nullopt;
  return best->nome;
}

bool is_class_leader(std::string_view funcao) {
  return roles::has_any(funcao, {"diretor", "administrador master", "de clube"});
}

bool is_counsellor(std::string_view funcao) { return roles::has_any(funcao, {"conselheiro"}); }

bool may_read_club_report(std::string_view funcao) { return is_class_leader(funcao) || is_counsellor(funcao); }

// The club check comes first, so even a leader of another club sees only their own record. A
// viewer with no club can read only themself.
Access progress_access(const Person& viewer, const Person& member) {
  const bool same_club = viewer.clube_id && member.clube_id && *viewer.clube_id == *member.clube_id;
  const bool self = viewer.matricula == member.matricula;
  if (!same_club) return self ? Access::Read : Access::Hidden;
  if (is_class_leader(viewer.funcao)) return Access::Modify;
  if (is_counsellor(viewer.funcao)) {
    const bool own_unit = viewer.unidade_id && member.unidade_id && *viewer.unidade_id == *member.unidade_id;
    // A counsellor follows the whole club (the selector offers everyone) but signs
    // off only the members of their own unit.
    return own_unit && !self ? Access::Modify : Access::Read;
  }
  // Only a plain member of the same club gets here. Looking at someone else is refused rather than
  // hidden.
  return self ? Access::Read : Access::Refused;
}

bool is_settable_status(std::string_view status) {
  return status == "EM_ANDAMENTO" || status == "CONCLUIDO" || status == "INVESTIDO";
}

MandatoryCount count_mandatory(const std::vector<RequirementState>& requirements) {
  MandatoryCount out;
  for (const auto& r : requirements) {
    if (r.avancada) continue;
    ++out.total;
    if (r.concluido) ++out.concluidos;
  }
  return out;
}

// Lists the earlier positions not yet started, then the chosen one, even if it is already started.
// Example: started {T,F,F,F} with chosen 3 gives {1,2,3}. A chosen position out of range gives an
// empty list.
std::vector<std::size_t> grouped_start(const std::vector<bool>& started, std::size_t chosen) {
  std::vector<std::size_t> out;
  if (chosen >= started.size()) return out;
  for (std::size_t i = 0; i < chosen; ++i)
    if (!started[i]) out.push_back(i);
  out.push_back(chosen);
  return out;
}

}  // namespace quarvo::areas::classes
