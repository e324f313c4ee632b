#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Rules of class progress that need no database: ages, the suggested class, who
// may see or change a member's progress, and the statuses a leader may set.
namespace quarvo::areas::classes {

// Whole years between a birth date and a day, both "YYYY-MM-DD"; nothing when
// either text is not such a date or the birth lies after the day.
std::optional<int> age_on(std::string_view birth, std::string_view today);

struct ClassAge {
  std::string nome;
  int idade_minima = 0;
};

// The most advanced class whose minimum age the member has reached; nothing for a
// member too young for every class or of unknown age.
std::optional<std::string> suggested_class(const std::vector<ClassAge>& classes, std::optional<int> age);

// Who is asking, and whose progress.
struct Person {
  std::int64_t matricula = 0;
  std::optional<std::int64_t> clube_id;
  std::optional<std::int64_t> unidade_id;
  std::string funcao;
};

enum class Access {
  Hidden,    // another club (or no club): answered as if the member did not exist
  Refused,   // same club, but a plain member looking at someone else
  Read,
  Modify,
};

// Leaders of a club's classes: direction, the master administrator and the club's
// officers ("… de Clube").
bool is_class_leader(std::string_view funcao);
bool is_counsellor(std::string_view funcao);
// Who may fetch the club's class report: the leaders and every counsellor.
bool may_read_club_report(std::string_view funcao);

Access progress_access(const Person& viewer, const Person& member);

// The statuses a leader may set on a started class.
bool is_settable_status(std::string_view status);

// Mandatory requirements done, and in all; advanced ones count for neither.
struct RequirementState {
  bool avancada = false;
  bool concluido = false;
};
struct MandatoryCount {
  int concluidos = 0;
  int total = 0;
};
MandatoryCount count_mandatory(const std::vector<RequirementState>& requirements);

// A grouped start lets a member who joined late work on the classes below their
// age together: it opens the chosen class and every earlier one not started yet.
// `started` follows the catalogue order; the answer lists positions in that order.
std::vector<std::size_t> grouped_start(const std::vector<bool>& started, std::size_t chosen);

}  // namespace quarvo::areas::classes
