/*
 * Seeds the demo club's tasks and specialty tests through the store, then answers and grades some
 * of them so every state shows up. Each question list goes through questions::normalize before it
 * is stored. The ids returned by the insert calls feed the answers, so a task or test must be
 * inserted before its answers, and an answer before it is submitted or graded. Ana's test grade is
 * computed with questions::grade from the same normalized questions and marks that are stored with
 * it, so the saved nota matches what grading yields.
 */
#include "demo/demo_tasks_tests.h"

#include <string>
#include <vector>

#include "services/questions.h"

namespace quarvo::demo {
namespace {

using nlohmann::json;

// Registration numbers that the records below use as authors, answerers and graders (the matricula
// and criado_por fields).
constexpr std::int64_t kDirector = 2024000001;
constexpr std::int64_t kCounsellor = 2024000005;
constexpr std::int64_t kPathfinder = 2024000006;
constexpr std::int64_t kAna = 2024000011;
constexpr std::int64_t kLucas = 2024000012;

// Fills a TaskRecord and returns the id from insert, which callers keep only when they attach
// answers to the task. `via` is stored as criado_via; only the hymn task passes something other
// than the default.
std::int64_t add_task(store::Store& s, std::int64_t clube_id, const std::string& titulo,
                      const std::string& descricao, const std::string& prazo,
                      std::vector<std::string> destinos, json questoes, std::int64_t autor,
                      const std::string& via = "quarvo") {
  store::TaskRecord t;
  t.clube_id = clube_id;
  t.titulo = titulo;
  t.descricao = descricao;
  t.prazo = prazo;
  t.destinos = std::move(destinos);
  t.questoes = questions::normalize(questoes);
  // The kind of answer is decided from the normalized list, not the raw input: no questions means
  // a free-text task ("texto"), any question means per-question answers ("questoes").
  t.tipo_resposta = t.questoes.empty() ? "texto" : "questoes";
  t.criado_via = via;
  t.criado_por = autor;
  return s.tasks().insert(t);
}

// Pairs each text with its position. For example, {"Nó direito", "Para amarrar"} gives
// [{questao_idx:0, resposta:"Nó direito"}, {questao_idx:1, resposta:"Para amarrar"}].
json answers_of(const std::vector<std::string>& texts) {
  json out = json::array();
  for (std::size_t i = 0; i < texts.size(); ++i)
    out.push_back({{"questao_idx", i}, {"resposta", texts[i]}});
  return out;
}

// Saves an answer, and sends it for correction when `status` says so.
void add_task_answer(store::Store& s, std::int64_t tarefa_id, std::int64_t matricula,
                     const std::vector<std::string>& texts, const std::string& status) {
  store::TaskAnswerRecord a;
  a.tarefa_id = tarefa_id;
  a.matricula = matricula;
  a.respostas_questoes = answers_of(texts);
  // The id from insert_answer is needed by submit_answer on the next line.
  const auto id = s.tasks().insert_answer(a);
  // Only "em_correcao" submits the answer; any other status, such as "salva", leaves it as
  // inserted.
  if (status == "em_correcao") s.tasks().submit_answer(id, status, std::nullopt);
}

}  // namespace

void seed_tasks_and_tests(store::Store& s, std::int64_t clube_id) {
  // Used by the knots task; the first-aid list below is shared by the first-aid task and the draft
  // test.
  const json knots = json::array({
      {{"enunciado", "Qual nó é usado para unir duas cordas de mesma espessura?"},
       {"tipo", "multipla"},
       {"pontos", 4},
       {"opcoes", {"Nó direito", "Lais de guia", "Volta do fiel"}},
       {"resposta_correta", "Nó direito"}},
      {{"enunciado", "Descreva uma situação de acampamento em que você usaria o lais de guia."},
       {"tipo", "subjetiva"},
       {"pontos", 6}},
  });
  const json first_aid = json::array({
      {{"enunciado", "Em uma queimadura leve, deve-se resfriar o local com água corrente."},
       {"tipo", "verdadeiro_falso"},
       {"pontos", 3},
       {"resposta_correta", "Verdadeiro"}},
      {{"enunciado", "Classifique cada item do kit."},
       {"tipo", "classificacao"},
       {"pontos", 3},
       {"opcoes", {"Gaze", "Soro fisiológico"}},
       {"classificadores", {"Curativo", "Limpeza"}},
       {"respostas_classificacao", {"Curativo", "Limpeza"}}},
      {{"enunciado", "Explique o que fazer diante de uma torção no tornozelo."},
       {"tipo", "subjetiva"},
       {"pontos", 4}},
  });

  // Five tasks: "clube" addresses the whole club, while "Águias" and "Leões" address one unit.
  // Tasks with "" as prazo have no deadline. Only the three tasks that receive answers keep their
  // ids.
  add_task(s, clube_id, "Relatório da caminhada ecológica",
           "Escreva o que você observou na caminhada de sábado.", "2030-06-30", {"clube"},
           json::array(), kDirector);
  const auto knots_task = add_task(s, clube_id, "Nós e amarras", "Revisão para a especialidade.",
                                   "2030-05-10", {"Águias"}, knots, kCounsellor);
  const auto aid_task = add_task(s, clube_id, "Primeiros socorros básicos", "", "", {"clube"},
                                 first_aid, kDirector);
  const auto hymn_task = add_task(s, clube_id, "Hino dos Desbravadores",
                                  "Escreva a primeira estrofe do hino.", "2030-04-01", {"clube"},
                                  json::array(), kDirector, "discord");
  add_task(s, clube_id, "Escala da cantina", "Combinem a escala da unidade para o mês.", "",
           {"Leões"}, json::array(), kDirector);

  // Desbravador Demo: one saved answer, one in correction, one graded.
  add_task_answer(s, knots_task, kPathfinder, {"Nó direito", "No acampamento da unidade, para resgatar alguém."},
                  "salva");
  // The classification answer is a JSON text keyed by the option's index, because every answer is
  // passed as a string.
  add_task_answer(s, aid_task, kPathfinder, {"Verdadeiro", R"({"0":"Curativo","1":"Limpeza"})",
                                              "Imobilizar e aplicar gelo."}, "em_correcao");
  {
    // The hymn task has no questions, so this answer is written by hand into `resposta` rather
    // than built with answers_of. It is then inserted, submitted and graded, in that order.
    store::TaskAnswerRecord a;
    a.tarefa_id = hymn_task;
    a.matricula = kPathfinder;
    a.resposta = "Nós somos os Desbravadores, os servos do Rei dos reis…";
    const auto id = s.tasks().insert_answer(a);
    s.tasks().submit_answer(id, "em_correcao", std::nullopt);
    // One mark for question key "0" of 9 points, with 9 as the total, graded by the counsellor.
    s.tasks().grade_answer(id, json{{"0", 9}}, 9, kCounsellor);
  }
  add_task_answer(s, knots_task, kAna, {"Lais de guia", "Para amarrar a lona."}, "em_correcao");
  // Lucas's answer classifies only one of the two items and leaves the essay empty; it stays saved
  // and is never submitted.
  add_task_answer(s, aid_task, kLucas, {"Falso", R"({"0":"Limpeza"})", ""}, "salva");

  // Tests: one released with every kind of question, one draft, one scheduled.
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
  // This record is kept in scope after insert because its normalized questions and nota_maxima are
  // reused to grade Ana's answer at the end.
  store::TestRecord knots_test;
  knots_test.clube_id = clube_id;
  // The chained assignment gives the specialty and the test name the same text.
  knots_test.especialidade = knots_test.nome_teste = "Nós e Amarras";
  knots_test.liberado = true;
  knots_test.criado_por = kDirector;
  knots_test.questoes = questions::normalize(every_kind);
  const auto knots_id = s.tests().insert(knots_test);

  store::TestRecord stories;
  stories.clube_id = clube_id;
  stories.especialidade = stories.nome_teste = "Arte de Contar Histórias";
  stories.liberado = true;
  stories.criado_por = kDirector;
  stories.criado_via = "discord";
  stories.questoes = questions::normalize(json::array({
      {{"enunciado", "Uma boa história tem começo, meio e fim."},
       {"tipo", "verdadeiro_falso"}, {"pontos", 5}, {"resposta_correta", "Verdadeiro"}},
      {{"enunciado", "Qual recurso prende a atenção das crianças?"},
       {"tipo", "multipla"}, {"pontos", 5},
       {"opcoes", {"Mudar a voz dos personagens", "Ler sem pausas"}},
       {"resposta_correta", "Mudar a voz dos personagens"}},
  }));
  s.tests().insert(stories);

  // Not released and without a release date, so it stays a draft. It reuses the first-aid
  // questions.
  store::TestRecord draft;
  draft.clube_id = clube_id;
  draft.especialidade = draft.nome_teste = "Primeiros Socorros";
  draft.criado_por = kDirector;
  draft.questoes = questions::normalize(first_aid);
  s.tests().insert(draft);

  // liberado is not set; the test carries only a release date and time.
  store::TestRecord scheduled;
  scheduled.clube_id = clube_id;
  scheduled.especialidade = scheduled.nome_teste = "Astronomia";
  scheduled.data_liberacao = "2030-03-15";
  scheduled.hora_liberacao = "19:30";
  scheduled.criado_por = kDirector;
  scheduled.questoes = questions::normalize(json::array({
      {{"enunciado", "Cite três constelações visíveis no hemisfério sul."}, {"tipo", "subjetiva"}, {"pontos", 10}},
  }));
  s.tests().insert(scheduled);

  // Ana took the released test: graded, with the reviewer's observation.
  store::TestAnswerRecord ana;
  ana.teste_id = knots_id;
  ana.matricula = kAna;
  // One answer per question of every_kind, in the same order, seven in all. Multi-part answers
  // (true/false items, column matching, classification, subjective items) are JSON texts keyed by
  // item index.
  ana.respostas = json::array({"Lais de guia", "Falso", R"({"0":"V","1":"V"})",
                               R"({"0":"Unir cordas iguais","1":"Prender a um poste","2":"Alça fixa"})",
                               R"({"0":"Emenda","1":"Amarra"})", "Para poder soltar depressa em uma emergência.",
                               R"({"0":"Unir cordas","1":"Resgate"})"});
  const auto answer_id = s.tests().insert_answer(ana);
  std::vector<std::string> texts;
  // questions::grade takes plain strings, so each JSON element is read back as text. Every element
  // above is a string, which get<std::string> needs.
  for (const auto& v : ana.respostas) texts.push_back(v.get<std::string>());
  // Marks for the questions graded by hand, keyed by question index as text: "5" is the subjective
  // question and "6" the itemized subjective one, each worth 1 point. Ana gets the full point on
  // the first and half on the second.
  const json marks{{"5", 1}, {"6", 0.5}};
  // The score combines these marks with the automatically graded questions, scaled by the test's
  // nota_maxima, which is left at the TestRecord default.
  const auto g = questions::grade(knots_test.questoes, texts, marks, knots_test.nota_maxima);
  s.tests().grade_answer(answer_id, marks, g.nota, "Muito bem! Revise o nó de escota.", kCounsellor);
}

}  // namespace quarvo::demo
