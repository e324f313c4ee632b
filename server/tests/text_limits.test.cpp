// Text limits and control characters on every route that stores a name, title,
// description or answer: refused with a 422 whose detail says what, before
// anything is stored; a text exactly at its limit still goes through.
#include <gtest/gtest.h>

#include <string>

#include "core/api_error.h"
#include "http/json_io.h"
#include "tasks_http.h"
#include "test_server.h"

using namespace quarvo::testing;
using nlohmann::json;
namespace qh = quarvo::http;

namespace {

// Builds n copies of "é", two bytes each in UTF-8, so chars(200) is 400 bytes long. The at-limit
// cases below pass only if the limits count characters, not bytes.
std::string chars(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += "é";  // two bytes each: limits count characters
  return s;
}

// A complete registration the server accepts as it is. Each registration case changes one field of
// it, so a refusal points at that field.
json registration() {
  return {{"nome", "Conta Nova"}, {"email", "conta.nova@exemplo.test"}, {"telefone", "(81) 99999-0000"},
          {"data_nascimento", "2011-04-09"}, {"bairro", "Boa Vista"}, {"cidade", "Recife"},
          {"estado", "PE"}, {"senha", "segredo1"}};
}

// Takes the body by value, so the shared templates below stay untouched between cases. On a
// non-const json the pointer adds a key that is absent, which is how /enviado_para enters the task
// body; it also reaches into arrays, as in /questoes/0/enunciado.
json with(json body, const json::json_pointer& at, json value) {
  body[at] = std::move(value);
  return body;
}

}  // namespace

// Runs the real server on a SQLite file seeded with the demo club. Its accounts and its seeded
// tasks and tests are what the cases post as and post to.
TEST(TextLimits, EveryRouteThatStoresTextRefusesTooLongAndControlCharacters) {
  TempDir dir;
  auto server = ServerProcess::start(dir.file("db.sqlite3"), true);
  auto c = server->api();
  const auto director = token_of(c, kDirector);
  const auto scout = token_of(c, kPathfinder);
  // The answer case posts to this task. Its id is looked up by title in the list the pathfinder's
  // own token gets, so the task is one that account is sent.
  const auto walk = "/tasks/" + std::to_string(id_where(json_of(send(c, "GET", "/tasks", scout))["tarefas"],
                                                        "titulo", "Relatório da caminhada ecológica"));
  // This test and the next are posted to after the loop: a bare array of answers to this one,
  // correction observations to the other.
  const auto stories = "/tests/" + std::to_string(id_where(json_of(send(c, "GET", "/tests", scout))["testes"],
                                                          "especialidade", "Arte de Contar Histórias"));
  const auto knots = "/tests/" + std::to_string(id_where(json_of(send(c, "GET", "/tests", scout))["testes"],
                                                        "especialidade", "Nós e Amarras"));
  // The template description already holds a line feed. Since the at-limit task cases reuse it and
  // expect 201, a description must accept line breaks while a title refuses them.
  const json task{{"titulo", "Tarefa"}, {"descricao", "linha 1\nlinha 2"},
                  {"questoes", {{{"enunciado", "Explique."}, {"tipo", "subjetiva"}, {"opcoes", json::array()}}}}};
  const json test{{"especialidade", "Teste"},
                  {"questoes", {{{"enunciado", "Qual?"}, {"tipo", "multipla"}, {"opcoes", {"A", "B"}}}}}};
  const json roll{{"data", "2025-01-01"}, {"unidade", "Águias"}, {"tipo", "culto"}, {"presentes", {2024000006}}};
  const json event{{"titulo", "Acampamento"}, {"descricao", "Levar barraca."}, {"local", "Sítio"}};
  const json answer{{"resposta", "Vi garças."}};

  // An empty path stands for the answer route of `walk`, which is only known at run time.
  struct Case {
    const char* name;
    std::string token;  // empty: an open route
    const char* path;   // POST to it
    json body;
    int status;
  };
  // The NUL cases pass an explicit length, since building from the bare literal would stop at the
  // NUL and leave "Rec" or "Nós". The refusals come first and the cases expecting 201 last.
  const Case cases[] = {
      {"registration: name of 121 characters", "", "/onboarding/register", with(registration(), "/nome"_json_pointer, chars(121)), 422},
      {"registration: line feed in the name", "", "/onboarding/register", with(registration(), "/nome"_json_pointer, "Ana\nLu"), 422},
      {"registration: NUL in the city", "", "/onboarding/register", with(registration(), "/cidade"_json_pointer, std::string("Rec\0ife", 7)), 422},
      {"registration: password of 255 characters", "", "/onboarding/register", with(registration(), "/senha"_json_pointer, chars(255)), 422},
      {"sign-in: e-mail of 255 characters", "", "/auth/login",
       {{"matricula", 2024000001}, {"email", chars(255)}, {"ano_nascimento", "12/03/1985"}, {"senha", "x"}}, 422},
      {"task: title of 201 characters", director, "/tasks/create", with(task, "/titulo"_json_pointer, chars(201)), 422},
      {"task: carriage return in the title", director, "/tasks/create", with(task, "/titulo"_json_pointer, "Tarefa\rX"), 422},
      {"task: description of 20001 characters", director, "/tasks/create", with(task, "/descricao"_json_pointer, chars(20001)), 422},
      {"task: question of 20001 characters", director, "/tasks/create", with(task, "/questoes/0/enunciado"_json_pointer, chars(20001)), 422},
      {"task: unit name with a line feed", director, "/tasks/create", with(task, "/enviado_para"_json_pointer, {"Águias\n"}), 422},
      {"task: answer of 20001 characters", scout, "", with(answer, "/resposta"_json_pointer, chars(20001)), 422},
      {"test: NUL in the specialty", director, "/tests/create", with(test, "/especialidade"_json_pointer, std::string("Nós\0x", 6)), 422},
      {"test: option of 20001 characters", director, "/tests/create", with(test, "/questoes/0/opcoes/1"_json_pointer, chars(20001)), 422},
      {"roll call: line feed in the kind", director, "/frequency/register", with(roll, "/tipo"_json_pointer, "culto\nforjado"), 422},
      {"roll call: unit name of 121 characters", director, "/frequency/register", with(roll, "/unidade"_json_pointer, chars(121)), 422},
      {"event: tab in the title", director, "/eventos", with(event, "/titulo"_json_pointer, "Acampa\tmento"), 422},
      // At the limits, and multi-line where a description may be.
      {"task: title of 200 characters", director, "/tasks/create", with(task, "/titulo"_json_pointer, chars(200)), 201},
      {"task: description of 20000 characters", director, "/tasks/create", with(task, "/descricao"_json_pointer, chars(20000)), 201},
      {"test: specialty of 200 characters", director, "/tests/create", with(test, "/especialidade"_json_pointer, chars(200)), 201},
      {"event: description over two lines", director, "/eventos", with(event, "/descricao"_json_pointer, "Levar:\nbarraca"), 201},
      {"registration: name of 120 characters", "", "/onboarding/register", with(registration(), "/nome"_json_pointer, chars(120)), 201},
  };
  for (const auto& k : cases) {
    // All cases share one loop, so the trace names the case in every failure.
    SCOPED_TRACE(k.name);
    const std::string path = *k.path ? k.path : walk + "/response";
    // An empty token sends the body through post_json without credentials; otherwise send carries
    // the bearer token.
    const auto r = k.token.empty() ? post_json(c, path, k.body) : send(c, "POST", path, k.token, k.body.dump());
    // The lines below dereference the result, so a failed request ends the test here.
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, k.status) << r->body.substr(0, 300);
    // Every refusal must explain itself with a non-empty string detail.
    if (k.status == 422) {
      const auto detail = json_of(r)["detail"];
      ASSERT_TRUE(detail.is_string());
      EXPECT_FALSE(detail.get<std::string>().empty());
    }
  }
  // Bare-list and correction bodies.
  EXPECT_EQ(status_of(send(c, "POST", stories + "/submit", scout, json::array({chars(20001), "x"}).dump())), 422);
  // An observation one character over the long-text limit is refused on the correction route,
  // while the next call shows that line feeds are allowed there.
  EXPECT_EQ(status_of(send(c, "POST", knots + "/corrigir", director,
                           json{{"matricula", 2024000011}, {"observacao", chars(20001)}}.dump())),
            422);
  EXPECT_EQ(status_of(send(c, "POST", knots + "/corrigir", director,
                           json{{"matricula", 2024000011}, {"observacao", "Linha 1\nLinha 2"}}.dump())),
            200);
}

// Calls the check directly. Two 20000-character texts in one question pass, so each text is
// measured alone, not summed. A 21-character text three levels down, or a 21-character object key,
// is refused at a limit of 20. A bare number passes even at a limit of 1.
TEST(TextLimits, NestedTextsAreCountedOneByOne) {
  const json ok = {{{"enunciado", chars(20000)}, {"opcoes", {chars(20000), "b"}}}};
  EXPECT_NO_THROW(qh::check_nested_texts(ok, "questoes", qh::kMaxLongTextChars));
  const json deep = {{{"colunas", {{{"x", {chars(21)}}}}}}};
  EXPECT_THROW(qh::check_nested_texts(deep, "questoes", 20), quarvo::ApiError);
  const json long_key = {{{chars(21), 1}}};
  EXPECT_THROW(qh::check_nested_texts(long_key, "questoes", 20), quarvo::ApiError);
  EXPECT_NO_THROW(qh::check_nested_texts(json(12), "questoes", 1));
}
