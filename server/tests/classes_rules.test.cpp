/*
 * Checks the pure class-progress rules with no database or server. The rules covered are an age
 * from two ISO dates, the class an age points to, who may read or change a member's progress, who
 * may read the club report, which statuses may be set, how mandatory requirements are counted,
 * which classes a grouped start opens, and the shape of the class catalogue. Each test feeds a
 * table of cases to one free function. SCOPED_TRACE names the failing row.
 */
#include <gtest/gtest.h>

#include <set>

#include "areas/classes/class_catalogue.h"
#include "areas/classes/class_rules.h"

using namespace quarvo::areas::classes;

// age_on adds a year only once the birthday has been reached: born 2012-09-09, the age is 13 on
// 2026-09-08 and 14 from 2026-09-09. For a 29 February birth in a non-leap year, the birthday
// counts as reached on 1 March, not on 28 February. Malformed, empty, non-ISO or future births
// give no age at all.
TEST(ClassRules, AgeCountsOnlyBirthdaysAlreadyReached) {
  struct Case {
    const char* birth;
    const char* today;
    std::optional<int> age;
  };
  const Case cases[] = {
      {"2012-09-09", "2026-09-08", 13},
      {"2012-09-09", "2026-09-09", 14},
      {"2012-09-09", "2026-12-15", 14},
      {"2012-02-29", "2026-02-28", 13},
      {"2012-02-29", "2026-03-01", 14},
      {"2026-12-16", "2026-12-15", std::nullopt},  // born after the day
      {"09/09/2012", "2026-12-15", std::nullopt},  // stored dates are ISO only
      {"", "2026-12-15", std::nullopt},
      {"2012-13-01", "2026-12-15", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.birth) + " on " + c.today);
    EXPECT_EQ(age_on(c.birth, c.today), c.age);
  }
}

// suggested_class keeps the classes whose minimum age is at most the given age and returns the one
// with the highest minimum. Age 13 allows Amigo (10), Companheiro (11) and Pesquisador (12), so
// the answer is Pesquisador. An age below every minimum, or an unknown age, gives nullopt.
TEST(ClassRules, SuggestsTheMostAdvancedClassTheAgeAllows) {
  // Out of catalogue order on purpose: the choice goes by minimum age.
  const std::vector<ClassAge> classes = {{"Companheiro", 11}, {"Amigo", 10}, {"Guia", 15}, {"Pesquisador", 12}};
  struct Case {
    std::optional<int> age;
    std::optional<std::string> nome;
  };
  const Case cases[] = {
      {9, std::nullopt}, {10, "Amigo"}, {11, "Companheiro"}, {13, "Pesquisador"},
      {15, "Guia"},      {40, "Guia"},  {std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.age ? std::to_string(*c.age) : "unknown");
    EXPECT_EQ(suggested_class(classes, c.age), c.nome);
  }
  // An empty class list suggests nothing, even for an age that any class would allow.
  EXPECT_EQ(suggested_class({}, 12), std::nullopt);
}

// Viewers outside the member's club, or with no club, get Hidden. Director, associate director,
// master admin and secretary get Modify. A counsellor gets Modify only in their own unit, Read
// elsewhere and Read on themselves. Two counsellors without a unit do not count as sharing one.
// Captain and unit treasurer are Refused. Anyone reads their own record, even without a club. Role
// names match regardless of case.
TEST(ClassRules, AccessDependsOnClubRoleAndUnit) {
  constexpr std::int64_t kClub = 1, kOther = 2, kAguias = 10, kLeoes = 11;
  // The member looked at in most cases below: a pathfinder of kClub in the Águias unit.
  const Person desbravador{2024000006, kClub, kAguias, "Desbravador"};
  struct Case {
    const char* name;
    Person viewer;
    Person member;
    Access access;
  };
  const Case cases[] = {
      {"member on self", desbravador, desbravador, Access::Read},
      {"director", {2024000001, kClub, std::nullopt, "Diretor de Clube"}, desbravador, Access::Modify},
      {"associate director", {1, kClub, std::nullopt, "Diretora Associada"}, desbravador, Access::Modify},
      {"master admin", {2024000009, kClub, std::nullopt, "Administrador Master"}, desbravador, Access::Modify},
      {"club secretary", {2024000002, kClub, std::nullopt, "Secretário de Clube"}, desbravador, Access::Modify},
      {"own counsellor", {2024000005, kClub, kAguias, "Conselheiro"}, desbravador, Access::Modify},
      {"counsellor, upper case", {3, kClub, kAguias, "CONSELHEIRO"}, desbravador, Access::Modify},
      {"other unit's counsellor", {4, kClub, kLeoes, "Conselheiro"}, desbravador, Access::Read},
      {"counsellor on self", {2024000005, kClub, kAguias, "Conselheiro"}, {2024000005, kClub, kAguias, "Conselheiro"}, Access::Read},
      {"counsellor without unit", {5, kClub, std::nullopt, "Conselheiro"}, {6, kClub, std::nullopt, "Desbravador"}, Access::Read},
      {"captain of the unit", {2024000007, kClub, kAguias, "Capitão"}, desbravador, Access::Refused},
      {"unit treasurer", {7, kClub, kAguias, "Tesoureiro de Unidade"}, desbravador, Access::Refused},
      {"director of another club", {8, kOther, std::nullopt, "Diretor de Clube"}, desbravador, Access::Hidden},
      {"master admin of another club", {9, kOther, std::nullopt, "Administrador Master"}, desbravador, Access::Hidden},
      {"viewer without club", {10, std::nullopt, std::nullopt, "Diretor"}, desbravador, Access::Hidden},
      {"member without club on self", {11, std::nullopt, std::nullopt, "Desbravador"}, {11, std::nullopt, std::nullopt, "Desbravador"}, Access::Read},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(progress_access(c.viewer, c.member), c.access);
  }
}

// Club leadership roles and counsellors pass; unit-level roles, pathfinders and the empty role do
// not.
TEST(ClassRules, ClubReportIsForLeadersAndCounsellors) {
  for (const char* f : {"Diretor de Clube", "Administrador Master", "Secretário de Clube", "Conselheiro"})
    EXPECT_TRUE(may_read_club_report(f)) << f;
  for (const char* f : {"Desbravador", "Capitão", "Tesoureiro de Unidade", ""})
    EXPECT_FALSE(may_read_club_report(f)) << f;
}

TEST(ClassRules, SettableStatusesAndMandatoryCounts) {
  // Statuses match exactly: lower case or a trailing space is refused, and NAO_INICIADO is not
  // settable.
  for (const char* s : {"EM_ANDAMENTO", "CONCLUIDO", "INVESTIDO"}) EXPECT_TRUE(is_settable_status(s)) << s;
  for (const char* s : {"NAO_INICIADO", "investido", "", "CONCLUIDO "}) EXPECT_FALSE(is_settable_status(s)) << s;

  // Each pair reads {advanced, concluded}. The two advanced entries are left out, which leaves
  // three mandatory requirements, two of them concluded: 2 of 3.
  const auto counts = count_mandatory({{false, true}, {false, false}, {true, true}, {false, true}, {true, false}});
  EXPECT_EQ(counts.concluidos, 2);
  EXPECT_EQ(counts.total, 3);
  // A class whose requirements are all advanced counts 0 of 0.
  const auto none = count_mandatory({{true, true}});
  EXPECT_EQ(none.concluidos, 0);
  EXPECT_EQ(none.total, 0);
}

// grouped_start takes which classes are already started and a target index. It returns every index
// up to the target that is not yet started. With index 0 started and target 2 the result is {1,
// 2}. A target past the end of the list opens nothing.
TEST(ClassRules, GroupedStartOpensTheEarlierClassesNotStarted) {
  using V = std::vector<std::size_t>;
  EXPECT_EQ(grouped_start({false, false, false}, 2), (V{0, 1, 2}));
  EXPECT_EQ(grouped_start({true, false, false}, 2), (V{1, 2}));
  EXPECT_EQ(grouped_start({false, false, false}, 0), (V{0}));
  EXPECT_EQ(grouped_start({false, true}, 5), V{});
}

// The catalogue comes in ascending age order, so entry i has minimum age 10+i. It holds six
// distinct seven-character colours, and every section is named and non-empty. Each class has at
// least eight mandatory requirements and one advanced requirement.
TEST(ClassCatalogue, SixClassesFromTenToFifteenWithBothKindsOfRequirement) {
  const auto& classes = regular_classes();
  ASSERT_EQ(classes.size(), 6u);
  const char* names[] = {"Amigo", "Companheiro", "Pesquisador", "Pioneiro", "Excursionista", "Guia"};
  std::set<std::string> colours;
  for (std::size_t i = 0; i < classes.size(); ++i) {
    const auto& c = classes[i];
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(c.nome, names[i]);
    EXPECT_EQ(c.idade_minima, 10 + static_cast<int>(i));
    EXPECT_FALSE(c.descricao.empty());
    EXPECT_EQ(c.cor.size(), 7u);
    colours.insert(c.cor);
    int mandatory = 0, advanced = 0;
    for (const auto& s : c.secoes) {
      EXPECT_FALSE(s.nome.empty());
      EXPECT_FALSE(s.requisitos.empty());
      // The conditional picks which counter, by reference, gets incremented.
      for (const auto& r : s.requisitos) (r.avancada ? advanced : mandatory)++;
    }
    EXPECT_GE(mandatory, 8);
    EXPECT_GE(advanced, 1);
  }
  EXPECT_EQ(colours.size(), 6u);
}
