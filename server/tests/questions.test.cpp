/*
 * Unit tests for question grading, run on a fixed set of six questions with one per kind. They
 * check per-question automatic scoring, the final grade combining automatic points with reviewer
 * marks under a maximum, validation of reviewer marks, and removal of answer keys before questions
 * are shown.
 */
#include <gtest/gtest.h>

#include "core/api_error.h"
#include "core/questions.h"

using nlohmann::json;
namespace q = quarvo::questions;

namespace {

// The questions are worth 2, 1, 2, 3, 1 and 1, ten points in all. Only index 5 is subjective.
const json kKnots = json::array({
    {{"tipo", "multipla"}, {"pontos", 2}, {"opcoes", {"Lais de guia", "Nó corrediço"}}, {"resposta_correta", "Lais de guia"}},
    {{"tipo", "verdadeiro_falso"}, {"pontos", 1}, {"resposta_correta", "Falso"}},
    {{"tipo", "multipla_vf"}, {"pontos", 2}, {"opcoes", {"a", "b"}}, {"respostas_vf", {true, false}}},
    {{"tipo", "associar_coluna"}, {"pontos", 3}, {"colunas_esquerda", {"x", "y", "z"}}, {"colunas_direita", {"1", "2", "3"}}},
    {{"tipo", "classificacao"}, {"pontos", 1}, {"opcoes", {"p", "q"}}, {"classificadores", {"A", "B"}},
     {"respostas_classificacao", {"A", "B"}}},
    {{"tipo", "subjetiva"}, {"pontos", 1}},
});

struct Case {
  std::size_t question;
  const char* answer;
  double points;
};

TEST(QuestionGrading, EachObjectiveKindEarnsItsPoints) {
  const Case cases[] = {
      {0, " LAIS de guia ", 2},  {0, "Nó corrediço", 0},   {0, "", 0},
      {1, "Falso", 1},           {1, "F", 1},              {1, "Verdadeiro", 0},  {1, "", 0},
      {2, R"({"0":"V","1":"F"})", 2}, {2, R"({"0":"V","1":"V"})", 1}, {2, R"({"1":"F"})", 1},
      {2, "não é JSON", 0},
      {3, R"({"0":"1","1":"2","2":"3"})", 3}, {3, R"({"0":"1","1":"3","2":"2"})", 1},
      {3, R"({"0":"","1":"","2":""})", 0},
      {4, R"({"0":"A","1":"A"})", 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.question) + " " + c.answer);
    const auto s = q::auto_score(kKnots[c.question], c.answer);
    ASSERT_TRUE(s.has_value());
    EXPECT_DOUBLE_EQ(*s, c.points);
  }
}

TEST(QuestionGrading, SubjectiveQuestionsAreLeftToReviewersWhateverTheirCase) {
  // A subjective question gets no automatic score. The kind is matched regardless of case, and a
  // question with no kind counts as subjective.
  EXPECT_FALSE(q::auto_score(kKnots[5], "x").has_value());
  EXPECT_TRUE(q::is_subjective(json{{"tipo", "Subjetiva_Itens"}}));
  EXPECT_TRUE(q::is_subjective(json{{"enunciado", "sem tipo"}}));
  EXPECT_FALSE(q::is_subjective(json{{"tipo", "multipla"}}));
}

TEST(QuestionGrading, FinalGradeAddsMarksAndIsCappedAtTheMaximum) {
  const std::vector<std::string> answers{"Lais de guia", "Falso", R"({"0":"V","1":"F"})",
                                         R"({"0":"1","1":"2","2":"3"})", R"({"0":"A","1":"B"})", "texto"};
  // Objective answers all right give 2+1+2+3+1 = 9. The subjective one is unmarked, so the grade
  // waits for a reviewer. A mark of 0.5 on question 5 makes it 9.5.
  auto g = q::grade(kKnots, answers, json::object(), 10);
  EXPECT_TRUE(g.awaits_reviewer);
  EXPECT_DOUBLE_EQ(g.nota, 9);
  g = q::grade(kKnots, answers, json{{"5", 0.5}}, 10);
  EXPECT_FALSE(g.awaits_reviewer);
  EXPECT_DOUBLE_EQ(g.nota, 9.5);
  // Extra credit cannot lift the grade over the maximum.
  EXPECT_DOUBLE_EQ(q::grade(kKnots, answers, json{{"5", 1}}, 9.5).nota, 9.5);
}

TEST(QuestionGrading, MarksAreCheckedAgainstEachSubjectiveQuestion) {
  // Only keys naming a subjective question survive: "0" is objective and "x" is not an index.
  EXPECT_EQ(q::checked_marks(kKnots, json{{"5", 1}, {"0", 2}, {"x", 1}}), (json{{"5", 1}}));
  // Marks above the question's points, negative marks and non-numeric marks throw `ApiError`.
  EXPECT_THROW(q::checked_marks(kKnots, json{{"5", 1.5}}), quarvo::ApiError);
  EXPECT_THROW(q::checked_marks(kKnots, json{{"5", -0.1}}), quarvo::ApiError);
  EXPECT_THROW(q::checked_marks(kKnots, json{{"5", "1"}}), quarvo::ApiError);
  // A question worth nothing may be marked up to 10, as the grading form offers.
  EXPECT_NO_THROW(q::checked_marks(json::array({{{"tipo", "subjetiva"}}}), json{{"0", 10}}));
}

TEST(QuestionGrading, KeysAreRemovedAndTheRightColumnLosesItsKeyOrder) {
  const auto shown = q::without_keys(kKnots[3]);
  EXPECT_FALSE(q::without_keys(kKnots[0]).contains("resposta_correta"));
  EXPECT_FALSE(q::without_keys(kKnots[2]).contains("respostas_vf"));
  EXPECT_FALSE(q::without_keys(kKnots[4]).contains("respostas_classificacao"));
  const auto right = q::without_keys(json{{"colunas_direita", {"c", "a", "b"}}})["colunas_direita"];
  // The right column comes back sorted, so its order no longer follows the answer key. The left
  // column is unchanged.
  EXPECT_EQ(right, json({"a", "b", "c"}));
  EXPECT_EQ(shown["colunas_esquerda"], kKnots[3]["colunas_esquerda"]);
}

}  // namespace
