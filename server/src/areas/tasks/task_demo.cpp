/*
 * Fills the demo club with tasks and answers through the same SqlTaskStore the API uses, so seeded
 * questions go through the same normalization. Tasks are created first and their ids kept so that
 * answers can point at them. Each answer is inserted as saved and then moved to correction or
 * graded by further store calls, in that order. Past the fixed set, each extra copy of the club up
 * to seed.size adds five tasks answered by its generated members.
 */
#include <string>
#include <vector>

#include "app/demo.h"
#include "areas/tasks/sql_task_store.h"
#include "areas/tasks/task_area.h"
#include "core/questions.h"

namespace quarvo::areas::tasks {
namespace {

using nlohmann::json;

// Builds the task the way the service does from input: questions are normalized and then stored as
// texts, and the answer type follows from whether any question survived, so an empty array gives a
// "texto" task.
std::int64_t add_task(TaskStore& s, std::int64_t clube_id, const std::string& titulo,
                      const std::string& descricao, const std::string& prazo,
                      std::vector<std::string> destinos, json questoes, std::int64_t autor,
                      const std::string& via = "quarvo") {
  TaskRecord t;
  t.clube_id = clube_id;
  t.titulo = titulo;
  t.descricao = descricao;
  t.prazo = prazo;
  t.destinos = std::move(destinos);
  t.questoes = questions::to_texts(questions::normalize(questoes));
  t.tipo_resposta = t.questoes.empty() ? "texto" : "questoes";
  t.criado_via = via;
  t.criado_por = autor;
  return s.insert(t);
}

// Numbers the texts by position, so text i answers question i; e.g. {"a","b"} gives {0,"a"} and
// {1,"b"}.
std::vector<QuestionAnswer> answers_of(const std::vector<std::string>& texts) {
  std::vector<QuestionAnswer> out;
  for (std::size_t i = 0; i < texts.size(); ++i) out.push_back({static_cast<std::int64_t>(i), texts[i]});
  return out;
}

// Saves an answer, and sends it for correction when `status` says so.
void add_task_answer(TaskStore& s, std::int64_t tarefa_id, std::int64_t matricula,
                     const std::vector<std::string>& texts, const std::string& status) {
  TaskAnswerRecord a;
  a.tarefa_id = tarefa_id;
  a.matricula = matricula;
  a.respostas_questoes = answers_of(texts);
  const auto id = s.insert_answer(a);
  // A new answer starts saved, so only "em_correcao" needs a second call; any other status leaves
  // it saved.
  if (status == "em_correcao") s.submit_answer(id, status, std::nullopt);
}

}  // namespace

void seed_demo(app::DemoSeed& seed) {
  SqlTaskStore s(seed.db);
  const auto clube_id = seed.clube_id;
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
  const json first_aid = app::demo_first_aid_questions();

  add_task(s, clube_id, "Relatório da caminhada ecológica",
           "Escreva o que você observou na caminhada de sábado.", "2030-06-30", {"clube"},
           json::array(), app::kDemoDirector);
  const auto knots_task = add_task(s, clube_id, "Nós e amarras", "Revisão para a especialidade.",
                                   "2030-05-10", {"Águias"}, knots, app::kDemoCounsellor);
  const auto aid_task = add_task(s, clube_id, "Primeiros socorros básicos", "", "", {"clube"},
                                 first_aid, app::kDemoDirector);
  const auto hymn_task = add_task(s, clube_id, "Hino dos Desbravadores",
                                  "Escreva a primeira estrofe do hino.", "2030-04-01", {"clube"},
                                  json::array(), app::kDemoDirector, "discord");
  add_task(s, clube_id, "Escala da cantina", "Combinem a escala da unidade para o mês.", "",
           {"Leões"}, json::array(), app::kDemoDirector);

  // Desbravador Demo: one saved answer, one in correction, one graded.
  add_task_answer(s, knots_task, app::kDemoPathfinder, {"Nó direito", "No acampamento da unidade, para resgatar alguém."},
                  "salva");
  // The second answer is a JSON object kept as one string, since each question's answer is stored
  // as text.
  add_task_answer(s, aid_task, app::kDemoPathfinder, {"Verdadeiro", R"({"0":"Curativo","1":"Limpeza"})",
                                              "Imobilizar e aplicar gelo."}, "em_correcao");
  {
    // The hymn task has no questions, so this answer uses the free text, which graded_questions
    // treats as one subjective question; that is why its mark is keyed "0".
    TaskAnswerRecord a;
    a.tarefa_id = hymn_task;
    a.matricula = app::kDemoPathfinder;
    a.resposta = "Nós somos os Desbravadores, os servos do Rei dos reis…";
    const auto id = s.insert_answer(a);
    // Handing in before grading follows the order TaskService::grade requires, since it refuses
    // saved answers.
    s.submit_answer(id, "em_correcao", std::nullopt);
    s.grade_answer(id, {{"0", 9}}, 9, app::kDemoCounsellor);
  }
  add_task_answer(s, knots_task, app::kDemoAna, {"Lais de guia", "Para amarrar a lona."}, "em_correcao");
  add_task_answer(s, aid_task, app::kDemoLucas, {"Falso", R"({"0":"Limpeza"})", ""}, "salva");

  // A grown club: five tasks per copy, four for the whole club and one for a
  // unit, answered by the copy's members (saved, in correction or graded).
  for (int copy = 2; copy <= seed.size; ++copy) {
    // The fifth task of each copy goes to units[1] only.
    const auto units = app::demo_copy_units(copy);
    const auto n = " " + std::to_string(copy);
    const std::vector<std::int64_t> ids{
        add_task(s, clube_id, "Nós e amarras" + n, "Revisão para a especialidade.", "2030-05-10", {"clube"}, knots,
                 app::kDemoCounsellor),
        add_task(s, clube_id, "Primeiros socorros" + n, "", "", {"clube"}, first_aid, app::kDemoDirector),
        add_task(s, clube_id, "Relatório da caminhada" + n, "Conte o que viu na trilha.", "", {"clube"},
                 json::array(), app::kDemoDirector),
        add_task(s, clube_id, "Hino" + n, "Escreva a letra do hino.", "", {"clube"}, json::array(),
                 app::kDemoDirector, "discord"),
        add_task(s, clube_id, "Escala da cantina" + n, "Combinem a escala da unidade.", "", {units[1]},
                 json::array(), app::kDemoDirector)};
    for (int i = 0; i < app::kDemoCopyMembers; ++i) {
      const auto matricula = app::demo_copy_member(copy, i);
      for (std::size_t k = 0; k < ids.size(); ++k) {
        // Only members with i % 3 == 1 answer the unit task, e.g. i = 1, 4, 7.
        if (k == 4 && i % 3 != 1) continue;  // only the unit it was sent to
        TaskAnswerRecord a;
        a.tarefa_id = ids[k];
        a.matricula = matricula;
        a.resposta = "Resposta de " + std::to_string(matricula);
        const auto id = s.insert_answer(a);
        // The status rotates by member and task: for i = 0, task k = 0 stays saved, k = 1 goes to
        // correction and k = 2 is graded; i = 1 shifts each by one.
        const auto turn = (i + static_cast<int>(k)) % 3;
        if (turn == 1) s.submit_answer(id, "em_correcao", std::nullopt);
        if (turn == 2) {
          s.submit_answer(id, "em_correcao", std::nullopt);
          // Grades run from 7 to 10 as i % 4 cycles, with no subjective marks.
          s.grade_answer(id, {}, 7 + static_cast<double>(i % 4), app::kDemoCounsellor);
        }
      }
    }
  }
}

}  // namespace quarvo::areas::tasks
