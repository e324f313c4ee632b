/*
 * Tests specialty tests over HTTP: when a test can be taken, which answer keys plain members see,
 * automatic and reviewer grading, and who may build, change or delete tests. Each test starts its
 * own server on a new database in a temporary directory, so submissions never carry over between
 * tests. Tests are found by specialty name in the /tests list. Answers are sent as a JSON array by
 * question position, and reviewer marks as an object keyed by question index.
 */
#include <gtest/gtest.h>

#include "tasks_http.h"
#include "test_server.h"

using namespace quarvo::testing;
using nlohmann::json;

namespace {

class SpecialtyTests : public ::testing::Test {
 protected:
  void SetUp() override { server_ = ServerProcess::start(dir_.file("db.sqlite3"), true); }
  httplib::Client api() { return server_->api(); }
  json tests_for(const std::string& token) {
    auto c = api();
    return json_of(send(c, "GET", "/tests", token))["testes"];
  }
  // Returns -1 when no listed test has that specialty, which the delete test relies on.
  long long test_id(const std::string& token, const std::string& name) {
    return id_where(tests_for(token), "especialidade", name);
  }
  TempDir dir_;
  std::unique_ptr<ServerProcess> server_;
};

TEST_F(SpecialtyTests, ATestIsTakenOnceAndOnlyWhileReleased) {
  auto c = api();
  const auto me = token_of(c, kPathfinder);
  const auto director = token_of(c, kDirector);
  const auto draft = "/tests/" + std::to_string(test_id(me, "Primeiros Socorros"));
  const auto scheduled = "/tests/" + std::to_string(test_id(me, "Astronomia"));
  const auto released = "/tests/" + std::to_string(test_id(me, "Arte de Contar Histórias"));

  // A draft can be neither answered nor opened by a member.
  EXPECT_EQ(status_of(send(c, "POST", draft + "/submit", me, "[]")), 403);
  EXPECT_EQ(status_of(send(c, "GET", draft, me)), 403);
  EXPECT_EQ(status_of(send(c, "POST", scheduled + "/submit", me, R"([""])")), 403) << "scheduled for 2030";

  // Both objective: graded at submission; a second submission is refused.
  const auto first = send(c, "POST", released + "/submit", me, R"(["Verdadeiro", "Mudar a voz dos personagens"])");
  ASSERT_EQ(status_of(first), 200);
  // Both questions are objective and answered right, so the grade is set at once at the full 10.0.
  EXPECT_DOUBLE_EQ(json_of(first)["nota"].get<double>(), 10.0);
  // A second submission is refused with 409 even though the first one counts.
  EXPECT_EQ(status_of(send(c, "POST", released + "/submit", me, R"(["Falso", ""])")), 409);
  const auto mine = json_of(send(c, "GET", released, me))["teste"];
  EXPECT_EQ(mine["respondido"], true);
  // The member's stored answers come back with the test, in question order.
  EXPECT_EQ(mine["minha_resposta"]["respostas"][0], "Verdadeiro");

  // A scheduled release whose moment has passed opens the test without a click.
  EXPECT_EQ(status_of(send(c, "POST", draft + "/programar-liberacao?data_liberacao=2020-01-01&hora_liberacao=08:00",
                           director)), 200);
  EXPECT_EQ(status_of(send(c, "POST", draft + "/submit", me, R"(["Verdadeiro"])")), 200);
  // A day that does not exist in its month is rejected with 422.
  EXPECT_EQ(status_of(send(c, "POST", scheduled + "/programar-liberacao?data_liberacao=2030-02-30&hora_liberacao=08:00",
                           director)), 422);
  // A plain member cannot release a test. The director can.
  EXPECT_EQ(status_of(send(c, "POST", scheduled + "/liberar", me)), 403);
  EXPECT_EQ(status_of(send(c, "POST", scheduled + "/liberar", director)), 200);
  EXPECT_EQ(status_of(send(c, "POST", scheduled + "/submit", me, R"(["Órion, Cruzeiro do Sul, Escorpião"])")), 200);
}

TEST_F(SpecialtyTests, PlainMembersReceiveNoAnswerKeys) {
  auto c = api();
  const auto me = token_of(c, kPathfinder);
  const auto director = token_of(c, kDirector);
  const auto listed = send(c, "GET", "/tests", me);
  ASSERT_EQ(status_of(listed), 200);
  for (const char* key : {"resposta_correta", "respostas_vf", "respostas_classificacao"})
    EXPECT_EQ(listed->body.find(key), std::string::npos) << key;

  const auto knots = json_of(send(c, "GET", "/tests/" + std::to_string(test_id(me, "Nós e Amarras")), me))["teste"];
  const auto& matching = knots["questoes"][3];
  ASSERT_EQ(matching["tipo"], "associar_coluna");
  EXPECT_NE(matching["colunas_direita"], json({"Unir cordas iguais", "Prender a um poste", "Alça fixa"}))
      << "the stored order is the key";
  EXPECT_EQ(matching["colunas_direita"].size(), 3u);
  for (const auto& t : tests_for(me)) {
    if (t["especialidade"] == "Primeiros Socorros") {
      EXPECT_TRUE(t["questoes"].empty()) << "draft";
    }
  }

  EXPECT_EQ(status_of(send(c, "GET", "/tests/1/responses", me)), 403);
  EXPECT_NE(send(c, "GET", "/tests", director)->body.find("resposta_correta"), std::string::npos);
}

TEST_F(SpecialtyTests, GradingArithmeticOnTheDemoTestWithEveryKind) {
  auto c = api();
  const auto me = token_of(c, kPathfinder);
  const auto counsellor = token_of(c, kCounsellor);
  const auto base = "/tests/" + std::to_string(test_id(me, "Nós e Amarras"));
  // multipla 2 (right), V/F 1 (wrong), multipla_vf 2 (one of two), matching 2 (two of
  // three), classification 1 (both), subjective 1 + 1 for the reviewer.
  const json answers = json::array({" lais de guia ", "Verdadeiro", R"({"0":"V","1":"V"})",
                                    R"({"0":"Unir cordas iguais","1":"Alça fixa","2":"Alça fixa"})",
                                    R"({"0":"Emenda","1":"Amarra"})", "Para soltar depressa.",
                                    R"({"0":"Emendar","1":"Resgatar"})"});
  const auto sent = send(c, "POST", base + "/submit", me, answers.dump());
  ASSERT_EQ(status_of(sent), 200);
  EXPECT_TRUE(json_of(sent)["nota"].is_null()) << "subjective questions wait for a reviewer";

  EXPECT_EQ(status_of(send(c, "POST", base + "/corrigir", counsellor,
                           json{{"matricula", kPathfinder.matricula}, {"notas_subjetivas", {{"5", 1.5}}}}.dump())), 422);
  // Here the member number is sent as a string and is accepted. The observation is stored with the
  // marks.
  ASSERT_EQ(status_of(send(c, "POST", base + "/corrigir", counsellor,
                           json{{"matricula", std::to_string(kPathfinder.matricula)},
                                {"notas_subjetivas", {{"5", 1}, {"6", 0.5}, {"0", 2}}},
                                {"observacao", "Bom trabalho."}}.dump())),
            200);
  const auto review = json_of(send(c, "GET", base + "/responses", counsellor));
  json mine;
  // Picks this member's row out of every submission to the test.
  for (const auto& a : review["respostas"])
    if (a["matricula"] == kPathfinder.matricula) mine = a;
  ASSERT_TRUE(mine.is_object());
  // 2 + 0 + 1 + 4/3 + 1 + 1 + 0.5 = 6.8333… -> 6.83; the mark sent for the
  // automatic question 0 counts nothing.
  EXPECT_DOUBLE_EQ(mine["nota"].get<double>(), 6.83);
  EXPECT_EQ(mine["corrigido"], true);
  EXPECT_EQ(mine["status_correcao"], "corrigido");
  EXPECT_EQ(mine["observacao"], "Bom trabalho.");
  // The member sees the same final grade on the test itself.
  EXPECT_DOUBLE_EQ(json_of(send(c, "GET", base, me))["teste"]["nota"].get<double>(), 6.83);
}

TEST_F(SpecialtyTests, NobodyGradesTheirOwnSubmission) {
  auto c = api();
  const auto counsellor = token_of(c, kCounsellor);
  const auto director = token_of(c, kDirector);
  const auto base = "/tests/" + std::to_string(test_id(counsellor, "Nós e Amarras"));
  // The counsellor answers only the subjective question and leaves every other answer empty.
  ASSERT_EQ(status_of(send(c, "POST", base + "/submit", counsellor, R"(["", "", "", "", "", "Eu sei.", ""])")), 200);
  const json own{{"matricula", kCounsellor.matricula}, {"notas_subjetivas", {{"5", 1}, {"6", 1}}}};
  const auto refused = send(c, "POST", base + "/corrigir", counsellor, own.dump());
  ASSERT_TRUE(refused);
  // A reviewer cannot mark their own submission, and the refusal carries a detail string.
  EXPECT_EQ(refused->status, 403);
  EXPECT_TRUE(json_of(refused)["detail"].is_string());
  // The director may send the very same marks for the counsellor's submission.
  EXPECT_EQ(status_of(send(c, "POST", base + "/corrigir", director, own.dump())), 200);
  const auto mine = json_of(send(c, "GET", base, counsellor))["teste"]["minha_resposta"];
  EXPECT_EQ(mine["corrigido"], true);
  EXPECT_DOUBLE_EQ(mine["nota"].get<double>(), 2.0) << "the director's marks only";
}

TEST_F(SpecialtyTests, OnlyTestAdministratorsBuildAndDelete) {
  auto c = api();
  const auto counsellor = token_of(c, kCounsellor);
  const auto director = token_of(c, kDirector);
  const json test{{"especialidade", "Cães"}, {"nome_teste", "Cães"}, {"nota_maxima", 5}, {"liberado", false},
                  {"questoes", {{{"enunciado", "?"}, {"tipo", "subjetiva"}, {"pontos", 5}}}}};
  // A counsellor may not create a test. The director's valid body gives 201 Created.
  EXPECT_EQ(status_of(send(c, "POST", "/tests/create", counsellor, test.dump())), 403);
  ASSERT_EQ(status_of(send(c, "POST", "/tests/create", director, test.dump())), 201);
  const auto id = test_id(director, "Cães");
  ASSERT_GT(id, 0);
  json bad = test;
  // A negative point value on a question makes the update fail with 422.
  bad["questoes"][0]["pontos"] = -1;
  EXPECT_EQ(status_of(send(c, "PUT", "/tests/" + std::to_string(id), director, bad.dump())), 422);
  EXPECT_EQ(status_of(send(c, "DELETE", "/tests/" + std::to_string(id), counsellor)), 403);
  EXPECT_EQ(status_of(send(c, "DELETE", "/tests/" + std::to_string(id), director)), 200);
  // After the delete, the test is no longer listed, so the lookup gives -1.
  EXPECT_EQ(test_id(director, "Cães"), -1);
}

}  // namespace
