/*
 * Seeds the demo club's specialty tests: a released test with every question kind, a released test
 * created from the chat, a draft and a test scheduled for a fixed date. It adds Ana's graded
 * answer to the first test. For larger demos it clones the first test and Ana's graded submission
 * into each extra copy. Questions are normalized and stored as texts, and grading reads them back
 * with from_texts.
 */
#include <string>
#include <vector>

#include "app/demo.h"
#include "areas/specialty_tests/specialty_test_area.h"
#include "areas/specialty_tests/sql_specialty_test_store.h"
#include "core/questions.h"

namespace quarvo::areas::specialty_tests {
using nlohmann::json;

void seed_demo(app::DemoSeed& seed) {
  SqlSpecialtyTestStore s(seed.db);
  const auto clube_id = seed.clube_id;
  // One released with every kind of question, one draft, one scheduled.
  const json every_kind = json::array({
      {{"enunciado", "Qual nó forma uma alça que não corre?"},
       {"tipo", "multipla"}, {"pontos", 2},
       {"opcoes", {"Lais de guia", "Nó corrediço", "Nó de escota"}},
       {"resposta_correta", "Lais de guia"}},
      {{"enunciado", "O nó direito serve para unir cordas de espessuras muito diferentes."},
       {"tipo", "verdadeiro_falso"}, {"pontos", 1}, {"resposta_correta", "Falso"}},
      {{"enunciado", "Julgue as afirmações."},
       {"tipo", "multipla_vf"}, {"pontos", 2},
       {"opcoes", {"A volta do fiel prende uma corda a um poste.", "O nó de escota é um nó de emenda para cordas iguais."}},
       {"respostas_vf", {true, false}}},
      {{"enunciado", "Associe cada nó ao seu uso."},
       {"tipo", "associar_coluna"}, {"pontos", 2},
       {"colunas_esquerda", {"Nó direito", "Volta do fiel", "Lais de guia"}},
       {"colunas_direita", {"Unir cordas iguais", "Prender a um poste", "Alça fixa"}}},
      {{"enunciado", "Classifique os nós."},
       {"tipo", "classificacao"}, {"pontos", 1},
       {"opcoes", {"Nó de escota", "Volta redonda"}},
       {"classificadores", {"Emenda", "Amarra"}},
       {"respostas_classificacao", {"Emenda", "Amarra"}}},
      {{"enunciado", "Por que é importante saber desatar um nó com facilidade?"},
       {"tipo", "subjetiva"}, {"pontos", 1}},
      {{"enunciado", "Explique o uso de cada nó em um acampamento."},
       {"tipo", "subjetiva_itens"}, {"pontos", 1},
       {"itens_subjetivos", {"Nó direito", "Lais de guia"}}},
  });
  SpecialtyTestRecord knots_test;
  knots_test.clube_id = clube_id;
  // The specialty and the test share one name.
  knots_test.especialidade = knots_test.nome_teste = "Nós e Amarras";
  knots_test.liberado = true;
  knots_test.criado_por = app::kDemoDirector;
  // normalize followed by to_texts gives the stored form; grading below reads these same texts
  // back.
  knots_test.questoes = questions::to_texts(questions::normalize(every_kind));
  // The id is kept so Ana's submission can point at this test.
  const auto knots_id = s.insert(knots_test);

  SpecialtyTestRecord stories;
  stories.clube_id = clube_id;
  stories.especialidade = stories.nome_teste = "Arte de Contar Histórias";
  stories.liberado = true;
  stories.criado_por = app::kDemoDirector;
  // Marked as created through the chat, unlike the other tests.
  stories.criado_via = "discord";
  stories.questoes = questions::to_texts(questions::normalize(json::array({
      {{"enunciado", "Uma boa história tem começo, meio e fim."},
       {"tipo", "verdadeiro_falso"}, {"pontos", 5}, {"resposta_correta", "Verdadeiro"}},
      {{"enunciado", "Qual recurso prende a atenção das crianças?"},
       {"tipo", "multipla"}, {"pontos", 5},
       {"opcoes", {"Mudar a voz dos personagens", "Ler sem pausas"}},
       {"resposta_correta", "Mudar a voz dos personagens"}},
  })));
  s.insert(stories);

  // liberado is left unset here, unlike the two released tests.
  SpecialtyTestRecord draft;
  draft.clube_id = clube_id;
  draft.especialidade = draft.nome_teste = "Primeiros Socorros";
  draft.criado_por = app::kDemoDirector;
  draft.questoes = questions::to_texts(questions::normalize(app::demo_first_aid_questions()));
  s.insert(draft);

  SpecialtyTestRecord scheduled;
  scheduled.clube_id = clube_id;
  scheduled.especialidade = scheduled.nome_teste = "Astronomia";
  // This test gets a release date and time instead of liberado.
  scheduled.data_liberacao = "2030-03-15";
  scheduled.hora_liberacao = "19:30";
  scheduled.criado_por = app::kDemoDirector;
  scheduled.questoes = questions::to_texts(questions::normalize(json::array({
      {{"enunciado", "Cite três constelações visíveis no hemisfério sul."}, {"tipo", "subjetiva"}, {"pontos", 10}},
  })));
  s.insert(scheduled);

  // Ana took the released test: graded, with the reviewer's observation.
  SubmissionRecord ana;
  ana.teste_id = knots_id;
  ana.matricula = app::kDemoAna;
  // There is one answer per question, in order. The multi-part kinds are JSON objects keyed by
  // item position as text, for example "0" and "1" for the two true/false statements.
  ana.respostas = {"Lais de guia", "Falso", R"({"0":"V","1":"V"})",
                   R"({"0":"Unir cordas iguais","1":"Prender a um poste","2":"Alça fixa"})",
                   R"({"0":"Emenda","1":"Amarra"})", "Para poder soltar depressa em uma emergência.",
                   R"({"0":"Unir cordas","1":"Resgate"})"};
  const auto answer_id = s.insert_submission(ana);
  // Marks for the two subjective questions, keyed by position: "5" is the subjetiva question and
  // "6" the subjetiva_itens question.
  const questions::Marks marks{{"5", 1}, {"6", 0.5}};
  // The grade is computed once and reused for every cloned submission below, since they carry the
  // same questions and answers.
  const auto g = questions::grade(questions::from_texts(knots_test.questoes), ana.respostas,
                                  questions::marks_json(marks), knots_test.nota_maxima);
  s.grade_submission(answer_id, marks, g.nota, "Muito bem! Revise o nó de escota.", app::kDemoCounsellor);

  // A grown club: four released tests per copy, each taken by twenty of the
  // copy's members, half of them graded.
  for (int copy = 2; copy <= seed.size; ++copy) {
    for (int k = 0; k < 4; ++k) {
      // Copying knots_test keeps its questions, release state and club.
      SpecialtyTestRecord t = knots_test;
      // For copy 3 and k 1 the name is "Nós e Amarras 3.2".
      t.nome_teste = knots_test.nome_teste + " " + std::to_string(copy) + "." + std::to_string(k + 1);
      const auto id = s.insert(t);
      for (int i = 0; i < 20; ++i) {
        SubmissionRecord a = ana;
        a.teste_id = id;
        a.matricula = app::demo_copy_member(copy, i);
        const auto sid = s.insert_submission(a);
        // Only even i are graded, which is 10 of each test's 20 submissions.
        if (i % 2 == 0) s.grade_submission(sid, marks, g.nota, "Bom trabalho.", app::kDemoCounsellor);
      }
    }
  }
}

}  // namespace quarvo::areas::specialty_tests
