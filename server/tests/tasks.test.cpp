/*
 * Exercises the task endpoints end to end against a server process seeded with the demo club. It
 * covers the life of one member's answer (first answer, one edit, sending for correction,
 * grading), what each role may create, edit, delete and see, and the isolation between clubs. Each
 * TEST_F gets its own server and database from DemoClubTest, so the writes of one test never reach
 * another. Requests carry bearer tokens from sign-in, and the tests check that the answering
 * member comes from the token, not from the body.
 */
#include <gtest/gtest.h>

#include "foreign_club.h"
#include "tasks_http.h"
#include "test_server.h"

using namespace quarvo::testing;
using nlohmann::json;

namespace {

class Tasks : public DemoClubTest {
 protected:
  // Lists the tasks the token's member can see, taken from the tarefas array of GET /tasks.
  json tasks_for(const std::string& token) { return list_of("/tasks", "tarefas", token); }
};

TEST_F(Tasks, AnswerOnceEditOnceThenEveryWriteIsRefused) {
  auto c = api();
  const auto me = token_of(c, kPathfinder);
  const auto ana = token_of(c, kAna);
  // Finds the seeded task by its title rather than by a fixed id; the result is -1 when the member
  // cannot see it, which the next assertion turns into a stop.
  const auto id = id_where(tasks_for(me), "titulo", "Relatório da caminhada ecológica");
  ASSERT_GT(id, 0);
  const auto base = "/tasks/" + std::to_string(id);

  // The body names another member: the answer is still the token's member's.
  const json first{{"matricula", kAna.matricula}, {"resposta", "Vi um tucano."}};
  EXPECT_EQ(status_of(send(c, "POST", base + "/response", me, first.dump())), 201);
  const auto mine = json_of(send(c, "GET", base, me))["tarefa"];
  ASSERT_EQ(mine["respostas"].size(), 1u);
  EXPECT_EQ(mine["respostas"][0]["matricula"], kPathfinder.matricula);
  EXPECT_EQ(mine["respostas"][0]["editada"], false);
  // Another plain member's view of the same task shows no answers, so answers are filtered per
  // member.
  EXPECT_TRUE(json_of(send(c, "GET", base, ana))["tarefa"]["respostas"].empty());

  // A second first answer is refused; the single edit goes through once.
  EXPECT_EQ(status_of(send(c, "POST", base + "/response", me, first.dump())), 409);
  const json edit{{"resposta", "Vi um tucano e um sagui."}};
  EXPECT_EQ(status_of(send(c, "PUT", base + "/response", me, edit.dump())), 200);
  const auto edited = json_of(send(c, "GET", base, me))["tarefa"]["respostas"][0];
  EXPECT_EQ(edited["resposta"], "Vi um tucano e um sagui.");
  EXPECT_EQ(edited["editada"], true);

  // Third write: refused, and the stored text stays.
  const json third{{"resposta", "Outra coisa."}};
  // 409 is the refusal for a write that the answer's state no longer allows, here a second edit.
  EXPECT_EQ(status_of(send(c, "PUT", base + "/response", me, third.dump())), 409);
  EXPECT_EQ(json_of(send(c, "GET", base, me))["tarefa"]["respostas"][0]["resposta"], "Vi um tucano e um sagui.");

  // Sending for correction works once, and then nothing changes the answer.
  EXPECT_EQ(status_of(send(c, "POST", base + "/response/submit-for-review", me)), 200);
  EXPECT_EQ(json_of(send(c, "GET", base, me))["tarefa"]["respostas"][0]["status"], "em_correcao");
  // Once the answer is em_correcao, sending it again is a conflict as well.
  EXPECT_EQ(status_of(send(c, "POST", base + "/response/submit-for-review", me)), 409);
}

TEST_F(Tasks, AnUneditedAnswerIsLockedOnceSentForCorrection) {
  auto c = api();
  const auto me = token_of(c, kPathfinder);
  const auto id = id_where(tasks_for(me), "titulo", "Relatório da caminhada ecológica");
  const auto base = "/tasks/" + std::to_string(id);
  ASSERT_EQ(status_of(send(c, "POST", base + "/response", me, json{{"resposta", "a"}}.dump())), 201);
  ASSERT_EQ(status_of(send(c, "POST", base + "/response/submit-for-review", me)), 200);
  // The one edit a member normally has is gone once the answer is sent, even if it was never used.
  EXPECT_EQ(status_of(send(c, "PUT", base + "/response", me, json{{"resposta", "b"}}.dump())), 409);
}

TEST_F(Tasks, PlainMembersReceiveNoAnswerKeysNorOtherMembersAnswers) {
  auto c = api();
  const auto me = token_of(c, kPathfinder);
  const auto director = token_of(c, kDirector);
  const auto listed = send(c, "GET", "/tasks", me);
  ASSERT_EQ(status_of(listed), 200);
  // The raw body is searched, so the keys are absent at any depth, not just at the top level.
  EXPECT_EQ(listed->body.find("resposta_correta"), std::string::npos);
  EXPECT_EQ(listed->body.find("respostas_classificacao"), std::string::npos);

  const auto id = id_where(tasks_for(me), "titulo", "Nós e amarras");
  ASSERT_GT(id, 0);
  const auto base = "/tasks/" + std::to_string(id);
  // The list of all answers is for reviewers, so a plain member gets 403, and the detail view
  // holds only the member's own answer.
  EXPECT_EQ(status_of(send(c, "GET", base + "/responses", me)), 403);
  const auto detail = json_of(send(c, "GET", base, me))["tarefa"];
  for (const auto& a : detail["respostas"]) EXPECT_EQ(a["matricula"], kPathfinder.matricula);

  // Administrators edit tasks, so they do receive the keys.
  EXPECT_NE(send(c, "GET", "/tasks", director)->body.find("resposta_correta"), std::string::npos);
}

TEST_F(Tasks, ReviewerGradesTheSubjectivePartAndTheServerComputesTheGrade) {
  auto c = api();
  const auto counsellor = token_of(c, kCounsellor);
  const auto me = token_of(c, kPathfinder);
  // Question 0 is multiple choice, worth 4 points, with B right; question 1 is subjective and
  // worth 6, so a full mark is 10.
  const json task{
      {"titulo", "Fixture de correção"},
      {"enviado_para", {"Águias"}},
      {"nota_maxima", 10},
      {"questoes",
       {{{"enunciado", "Qual?"}, {"tipo", "multipla"}, {"pontos", 4}, {"opcoes", {"A", "B"}}, {"resposta_correta", "B"}},
        {{"enunciado", "Explique."}, {"tipo", "subjetiva"}, {"pontos", 6}}}}};
  ASSERT_EQ(status_of(send(c, "POST", "/tasks/create", counsellor, task.dump())), 201);
  const auto id = id_where(tasks_for(me), "titulo", "Fixture de correção");
  ASSERT_GT(id, 0);
  const auto base = "/tasks/" + std::to_string(id);

  // The top-level answer text is empty and the per-question answers carry the content; the right B
  // earns the 4 automatic points.
  const json answer{{"resposta", ""},
                    {"respostas_questoes", {{{"questao_idx", 0}, {"resposta", "B"}}, {{"questao_idx", 1}, {"resposta", "Porque sim."}}}}};
  ASSERT_EQ(status_of(send(c, "POST", base + "/response", me, answer.dump())), 201);
  ASSERT_EQ(status_of(send(c, "POST", base + "/response/submit-for-review", me)), 200);

  const auto review = json_of(send(c, "GET", base + "/responses", counsellor));
  ASSERT_EQ(review["respostas"].size(), 1u);
  // indice_resposta from the reviewer list is the handle that the grade request takes as
  // resposta_index.
  const auto index = review["respostas"][0]["indice_resposta"];
  EXPECT_EQ(review["respostas"][0]["status"], "em_correcao");

  // A mark above the question's points is refused; a right one completes the grade.
  EXPECT_EQ(status_of(send(c, "POST", base + "/response/grade", counsellor,
                           json{{"resposta_index", index}, {"notas_subjetivas", {{"1", 7}}}}.dump())), 422);
  // Here the mark fits within question 1's 6 points, so the 403 comes from the pathfinder's role
  // alone.
  EXPECT_EQ(status_of(send(c, "POST", base + "/response/grade", me,
                           json{{"resposta_index", index}, {"notas_subjetivas", {{"1", 6}}}}.dump())), 403);
  ASSERT_EQ(status_of(send(c, "POST", base + "/response/grade", counsellor,
                           json{{"resposta_index", index}, {"notas_subjetivas", {{"1", 4.5}}}}.dump())), 200);
  const auto graded = json_of(send(c, "GET", base, me))["tarefa"]["respostas"][0];
  EXPECT_EQ(graded["status"], "corrigida");
  EXPECT_DOUBLE_EQ(graded["nota"].get<double>(), 8.5);  // 4 automatic + 4.5
}

TEST_F(Tasks, NobodyGradesTheirOwnAnswerNorOneNotYetSent) {
  auto c = api();
  const auto counsellor = token_of(c, kCounsellor);
  const auto director = token_of(c, kDirector);
  const auto me = token_of(c, kPathfinder);
  // These are two seeded tasks: the walk task is sent to the whole club, and the knots task
  // already holds a saved, unsent answer from the pathfinder.
  const auto walk = "/tasks/" + std::to_string(id_where(tasks_for(me), "titulo", "Relatório da caminhada ecológica"));
  const auto knots = "/tasks/" + std::to_string(id_where(tasks_for(me), "titulo", "Nós e amarras"));
  // The counsellor, a reviewer, answers a task sent to the whole club and sends it.
  ASSERT_EQ(status_of(send(c, "POST", walk + "/response", counsellor, json{{"resposta", "Vi garças."}}.dump())), 201);
  ASSERT_EQ(status_of(send(c, "POST", walk + "/response/submit-for-review", counsellor)), 200);
  // Finds an author's answer index through the director's reviewer list; it returns -1 when the
  // author has no answer there, which the later ASSERT_GT stops.
  const auto index_of = [&](const std::string& task, long long matricula) {
    const auto listed = json_of(send(c, "GET", task + "/responses", director));
    for (const auto& a : listed["respostas"])
      if (a["matricula"] == matricula) return a["indice_resposta"].get<long long>();
    return -1LL;
  };

  struct Case {
    const char* name;
    std::string grader;
    std::string task;
    long long author;
    const char* marks;
    int status;
  };
  // There are two refusals and one pass: grading one's own sent answer is 403, grading an unsent
  // answer is 409, and the director grading the counsellor's sent answer succeeds. Keys in the
  // marks are question indexes written as strings.
  const Case cases[] = {
      {"own answer, sent", counsellor, walk, kCounsellor.matricula, R"({"0":10})", 403},
      {"the scout's demo answer, saved but not sent", counsellor, knots, kPathfinder.matricula, R"({"1":6})", 409},
      {"another's answer, sent", director, walk, kCounsellor.matricula, R"({"0":8})", 200},
  };
  for (const auto& k : cases) {
    // SCOPED_TRACE names the case in any failure message raised inside the loop.
    SCOPED_TRACE(k.name);
    const auto index = index_of(k.task, k.author);
    ASSERT_GT(index, 0);
    const auto r = send(c, "POST", k.task + "/response/grade", k.grader,
                        json{{"resposta_index", index}, {"notas_subjetivas", json::parse(k.marks)}}.dump());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, k.status) << r->body;
    // Each refusal carries a text detail field, so it is explained and not just coded.
    if (k.status != 200) EXPECT_TRUE(json_of(r)["detail"].is_string());
  }
  // The refusal took nothing from the scout: the one edit, then the sending, then the grade.
  const auto mine = [&] { return json_of(send(c, "GET", knots, me))["tarefa"]["respostas"][0]; };
  // The 409 left the answer salva with its edit unspent, so the edit, the sending and the grade
  // all still go through.
  EXPECT_EQ(mine()["status"], "salva");
  EXPECT_EQ(status_of(send(c, "PUT", knots + "/response", me, json{{"resposta", "Revisada."}}.dump())), 200);
  ASSERT_EQ(status_of(send(c, "POST", knots + "/response/submit-for-review", me)), 200);
  EXPECT_EQ(status_of(send(c, "POST", knots + "/response/grade", counsellor,
                           json{{"resposta_index", index_of(knots, kPathfinder.matricula)},
                                {"notas_subjetivas", {{"1", 6}}}}.dump())), 200);
  EXPECT_EQ(mine()["status"], "corrigida");
  // The stored grade is the director's, because the counsellor's earlier 403 wrote nothing.
  const auto own = json_of(send(c, "GET", walk, counsellor))["tarefa"]["respostas"][0];
  EXPECT_EQ(own["status"], "corrigida");
  EXPECT_DOUBLE_EQ(own["nota"].get<double>(), 8.0) << "the director's grade, not the counsellor's own 10";
}

TEST_F(Tasks, RolesAndUnitsDecideWhoCreatesEditsAndSees) {
  auto c = api();
  const auto me = token_of(c, kPathfinder);
  const auto counsellor = token_of(c, kCounsellor);
  const auto lion = token_of(c, kLion);
  const auto director = token_of(c, kDirector);

  // A plain member cannot create a task (403), and a reviewer's title made only of spaces is
  // refused as invalid (422).
  EXPECT_EQ(status_of(send(c, "POST", "/tasks/create", me, json{{"titulo", "x"}}.dump())), 403);
  EXPECT_EQ(status_of(send(c, "POST", "/tasks/create", counsellor, json{{"titulo", "  "}}.dump())), 422);

  const auto canteen = id_where(tasks_for(director), "titulo", "Escala da cantina");
  ASSERT_GT(canteen, 0);
  const auto base = "/tasks/" + std::to_string(canteen);
  // A task sent to another unit is absent from the list, and its detail and answer routes give 404
  // rather than 403, so the pathfinder cannot tell that the task exists.
  EXPECT_EQ(id_where(tasks_for(me), "titulo", "Escala da cantina"), -1) << "sent to Leões only";
  EXPECT_EQ(status_of(send(c, "GET", base, me)), 404);
  EXPECT_EQ(status_of(send(c, "POST", base + "/response", me, json{{"resposta", "x"}}.dump())), 404);
  EXPECT_EQ(id_where(tasks_for(lion), "titulo", "Escala da cantina"), canteen);

  // The counsellor creates but neither edits nor deletes.
  EXPECT_EQ(status_of(send(c, "PUT", base, counsellor, json{{"titulo", "y"}}.dump())), 403);
  EXPECT_EQ(status_of(send(c, "DELETE", base, counsellor)), 403);
  // Deletion is left to the director; afterwards the task is gone even from the director's own
  // list.
  EXPECT_EQ(status_of(send(c, "DELETE", base, director)), 200);
  EXPECT_EQ(id_where(tasks_for(director), "titulo", "Escala da cantina"), -1);
}

TEST(TasksAcrossClubs, AnotherClubsDirectorCannotReachTheDemoTasksOrTests) {
  TempDir dir;
  const auto db = dir.file("db.sqlite3");
  { ServerProcess::start(db, true)->stop(); }
  // The first start, with --demo, seeds the demo club. The foreign club is then written into the
  // same database while no server holds it. The second start, without --demo, serves both clubs.
  ForeignClub::seed(db);
  auto server = ServerProcess::start(db, false);
  auto c = server->api();
  const auto foreign = sign_in(c, ForeignClub::kDirector, ForeignClub::kEmail, ForeignClub::kBirth,
                               ForeignClub::kPassword);
  ASSERT_FALSE(foreign.empty());
  EXPECT_TRUE(json_of(send(c, "GET", "/tasks", foreign))["tarefas"].empty());
  EXPECT_TRUE(json_of(send(c, "GET", "/tests", foreign))["testes"].empty());
  // For each id from 1 to 4, every write to task and test routes gives 404 to the foreign
  // director, so the other club's records look absent rather than forbidden.
  for (int id = 1; id <= 4; ++id) {
    const auto t = "/tasks/" + std::to_string(id);
    const auto s = "/tests/" + std::to_string(id);
    EXPECT_EQ(status_of(send(c, "POST", t + "/response", foreign, json{{"resposta", "x"}}.dump())), 404) << t;
    EXPECT_EQ(status_of(send(c, "PUT", t, foreign, json{{"titulo", "x"}}.dump())), 404) << t;
    EXPECT_EQ(status_of(send(c, "DELETE", t, foreign)), 404) << t;
    EXPECT_EQ(status_of(send(c, "POST", s + "/submit", foreign, "[]")), 404) << s;
    EXPECT_EQ(status_of(send(c, "POST", s + "/liberar", foreign)), 404) << s;
  }
}

}  // namespace
