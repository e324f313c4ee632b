/*
 * Handles a club's tasks: listing, detail, creating, editing, deleting, answering once plus one
 * edit, sending an answer for correction, and grading. Every entry point first resolves the
 * actor's club. visible_task loads a task by that club and id, and a task the actor may not see
 * gets the same not-found error as a missing one. task_from_body checks request bodies for create
 * and update. answers_by_question and graded_questions turn a stored answer into one text per
 * question for questions::grade, which runs both when an answer is sent for correction and when a
 * reviewer grades. The store enforces the answer's state: insert_answer throws ConstraintError on
 * a second answer, and edit_answer_once and submit_answer return false when the change is no
 * longer allowed.
 */
#include "services/task_service.h"

#include <algorithm>

#include "services/api_error.h"
#include "services/questions.h"
#include "services/roles.h"
#include "store/sqlite_db.h"
#include "util/dates.h"
#include "util/text.h"

namespace quarvo {
namespace {

using nlohmann::json;

// Same rule as the club service: no club means a forbidden error, otherwise the id scopes every
// lookup.
std::int64_t require_club(const store::MemberRecord& actor) {
  if (!actor.clube_id) fail_forbidden("Você ainda não faz parte de um clube.");
  return *actor.clube_id;
}

// An empty destination list reaches the whole club. Otherwise each destination is trimmed and
// folded, then compared with "clube" and with the actor's folded unit. A member with an empty unit
// is reached only through "clube" or an empty list.
bool sent_to(const store::TaskRecord& t, const store::MemberRecord& actor) {
  if (t.destinos.empty()) return true;
  for (const auto& d : t.destinos) {
    const auto f = text::fold(text::trim(d));
    if (f == "clube") return true;
    if (!actor.unidade.empty() && f == text::fold(actor.unidade)) return true;
  }
  return false;
}

// Admin roles see every task of the club, the author always sees their own task, and everyone else
// sees only tasks sent to them.
bool may_see(const store::TaskRecord& t, const store::MemberRecord& actor) {
  return is_task_admin(actor.funcao) || (t.criado_por && *t.criado_por == actor.matricula) ||
         sent_to(t, actor);
}

// A task without questions is graded as one subjective question worth its maximum.
json graded_questions(const store::TaskRecord& t) {
  // Example: a task with no questions, an empty description and `nota_maxima` 0 becomes one
  // subjective question with the statement "Resposta", worth 10 points.
  if (!t.questoes.empty()) return t.questoes;
  return json::array({{{"tipo", "subjetiva"},
                       {"enunciado", t.descricao.empty() ? "Resposta" : t.descricao},
                       {"pontos", t.nota_maxima > 0 ? t.nota_maxima : 10.0}}});
}

// The answer of question i: the element of `respostas_questoes` for i, else the
// free text for question 0 and nothing for the others.
std::vector<std::string> answers_by_question(const store::TaskRecord& t, const store::TaskAnswerRecord& a) {
  // There is at least one slot, so a task without questions still has slot 0 for the free text,
  // matching the single question from graded_questions.
  const auto n = std::max<std::size_t>(t.questoes.size(), 1);
  std::vector<std::string> out(n);
  std::vector<bool> found(n, false);
  for (const auto& e : a.respostas_questoes) {
    if (!e.is_object() || !e.contains("questao_idx")) continue;
    const auto& idx = e["questao_idx"];
    long long i = -1;
    if (idx.is_number_integer()) i = idx.get<long long>();
    else if (idx.is_string()) try { i = std::stoll(idx.get<std::string>()); } catch (...) {}
    // Out-of-range indices are dropped quietly here, because stored answers are only read. answer
    // refuses them when they come in.
    if (i < 0 || static_cast<std::size_t>(i) >= n) continue;
    out[static_cast<std::size_t>(i)] = questions::answer_text(e.value("resposta", json()));
    found[static_cast<std::size_t>(i)] = true;
  }
  // Example: two questions, with an entry only for index 1, give [resposta, text of entry 1].
  if (!found[0]) out[0] = a.resposta;
  return out;
}

// `indice_resposta` carries the answer's record id, which grade expects back as `resposta_index`.
// `editada` turns true after the first edit.
json answer_json(const store::TaskAnswerRecord& a) {
  return {{"matricula", a.matricula},
          {"nome", a.nome},
          {"unidade", a.unidade},
          {"indice_resposta", a.id},
          {"resposta", a.resposta},
          {"respostas_questoes", a.respostas_questoes},
          {"status", a.status},
          {"nota", a.nota ? json(*a.nota) : json()},
          {"notas_subjetivas", a.notas_subjetivas},
          {"editada", a.edicoes > 0}};
}

json task_json(const store::TaskRecord& t, const store::MemberRecord& actor,
               const std::vector<store::TaskAnswerRecord>& answers) {
  // Reviewers get the real count of answers. Everyone else gets 1 or 0, depending only on their
  // own answer.
  const bool reviewer = is_task_reviewer(actor.funcao);
  const bool own = std::any_of(answers.begin(), answers.end(),
                               [&](const auto& a) { return a.matricula == actor.matricula; });
  json destinos = json::array();
  for (const auto& d : t.destinos) destinos.push_back(d);
  // An empty deadline is sent as null. Answer keys stay only for admin roles, so a reviewer who is
  // not an admin, such as a conselheiro, gets the questions without keys.
  return {{"id", t.id},
          {"titulo", t.titulo},
          {"descricao", t.descricao},
          {"prazo", t.prazo.empty() ? json() : json(t.prazo)},
          {"enviado_para", destinos},
          {"nota_maxima", t.nota_maxima},
          {"tipo_resposta", t.tipo_resposta},
          {"questoes", is_task_admin(actor.funcao) ? t.questoes : questions::without_keys_all(t.questoes)},
          {"criado_via", t.criado_via},
          {"respondida", own},
          {"total_respostas", reviewer ? answers.size() : (own ? 1u : 0u)}};
}

// Builds a task from a request body. A missing or null text field counts as empty, a non-string
// one is refused, and strings are trimmed. Fields the body leaves out keep the TaskRecord
// defaults, and update stores this record as the new task.
store::TaskRecord task_from_body(const json& body) {
  store::TaskRecord t;
  const auto text_field = [&](const char* key) -> std::string {
    const auto it = body.find(key);
    if (it == body.end() || it->is_null()) return {};
    if (!it->is_string()) fail_invalid(std::string("O campo ") + key + " deve ser um texto.");
    return text::trim(it->get<std::string>());
  };
  t.titulo = text_field("titulo");
  if (t.titulo.empty()) fail_invalid("Informe o título da tarefa.");
  t.descricao = text_field("descricao");
  const auto prazo = text_field("prazo");
  if (!prazo.empty()) {
    // Only the first ten characters go to parse_date, so a date followed by a time keeps just the
    // day. The stored deadline is what parse_date returns.
    const auto day = dates::parse_date(prazo.substr(0, 10));
    if (!day) fail_invalid("O prazo deve ser uma data válida.");
    t.prazo = *day;
  }
  if (const auto it = body.find("enviado_para"); it != body.end() && !it->is_null()) {
    if (!it->is_array()) fail_invalid("O campo enviado_para deve ser uma lista.");
    for (const auto& d : *it) {
      if (!d.is_string()) fail_invalid("O campo enviado_para deve listar textos.");
      const auto name = text::trim(d.get<std::string>());
      // Blank names are dropped, so a list of only blanks ends up as the whole club.
      if (!name.empty()) t.destinos.push_back(name);
    }
  }
  // The whole club is stored explicitly as "clube" rather than left as an empty list.
  if (t.destinos.empty()) t.destinos.push_back("clube");
  t.questoes = questions::normalize(body.contains("questoes") ? body["questoes"] : json());
  // The answer type follows whether any question survives questions::normalize.
  t.tipo_resposta = t.questoes.empty() ? "texto" : "questoes";
  if (const auto it = body.find("nota_maxima"); it != body.end() && !it->is_null()) {
    // Only a positive number is accepted. A missing or null value keeps the record's default.
    if (!it->is_number() || it->get<double>() <= 0) fail_invalid("A nota máxima deve ser um número maior que zero.");
    t.nota_maxima = it->get<double>();
  }
  return t;
}

}  // namespace

// The reviewer list includes "conselheiro" and the admin list does not. A counselor may therefore
// create and grade tasks but not edit or delete them.
bool is_task_reviewer(std::string_view funcao) {
  return roles::has_any(funcao, {"conselheiro", "diretor", "administrador master", "de clube"});
}

bool is_task_admin(std::string_view funcao) {
  // Both spellings of the secretary role are listed, with and without the accent.
  return roles::has_any(funcao, {"diretor", "administrador master", "secretário de clube",
                                 "secretario de clube", "tesoureiro de clube", "almoxarife de clube"});
}

// The task is fetched with the actor's club id, so a task of another club also comes back as not
// found.
store::TaskRecord TaskService::visible_task(const store::MemberRecord& actor, std::int64_t id) {
  const auto t = store_.tasks().find(require_club(actor), id);
  if (!t || !may_see(*t, actor)) fail_not_found("Tarefa não encontrada.");
  return *t;
}

// Runs one answers query per visible task to fill `respondida` and `total_respostas`.
json TaskService::list(const store::MemberRecord& actor) {
  const auto clube_id = require_club(actor);
  json out = json::array();
  for (const auto& t : store_.tasks().list(clube_id)) {
    if (!may_see(t, actor)) continue;
    out.push_back(task_json(t, actor, store_.tasks().answers(t.id)));
  }
  return {{"tarefas", out}};
}

json TaskService::detail(const store::MemberRecord& actor, std::int64_t id) {
  const auto t = visible_task(actor, id);
  const auto answers = store_.tasks().answers(t.id);
  auto j = task_json(t, actor, answers);
  // The detail carries the member's own answer only; reviewers read the others
  // through /responses.
  json own = json::array();
  for (const auto& a : answers)
    if (a.matricula == actor.matricula) own.push_back(answer_json(a));
  j["respostas"] = own;
  return {{"tarefa", j}};
}

void TaskService::create(const store::MemberRecord& actor, const json& body) {
  const auto clube_id = require_club(actor);
  // The role check comes after the club check. Storing `criado_por` lets the author see the task
  // whatever its destinations.
  if (!is_task_reviewer(actor.funcao)) fail_forbidden("Seu cargo não permite criar tarefas.");
  auto t = task_from_body(body);
  t.clube_id = clube_id;
  t.criado_por = actor.matricula;
  store_.tasks().insert(t);
}

void TaskService::update(const store::MemberRecord& actor, std::int64_t id, const json& body) {
  const auto clube_id = require_club(actor);
  if (!is_task_admin(actor.funcao)) fail_forbidden("Seu cargo não permite editar tarefas.");
  // The existence check uses the actor's club, so another club's task looks missing. The whole
  // task is then replaced by the new body.
  if (!store_.tasks().find(clube_id, id)) fail_not_found("Tarefa não encontrada.");
  auto t = task_from_body(body);
  t.id = id;
  t.clube_id = clube_id;
  store_.tasks().update(t);
}

void TaskService::remove(const store::MemberRecord& actor, std::int64_t id) {
  const auto clube_id = require_club(actor);
  if (!is_task_admin(actor.funcao)) fail_forbidden("Seu cargo não permite excluir tarefas.");
  // Same club-scoped existence check as update, before the delete.
  if (!store_.tasks().find(clube_id, id)) fail_not_found("Tarefa não encontrada.");
  store_.tasks().remove(clube_id, id);
}

void TaskService::answer(const store::MemberRecord& actor, std::int64_t id, const json& body, bool edit) {
  // visible_task makes sure the actor may see the task before any answer is stored.
  const auto t = visible_task(actor, id);
  store::TaskAnswerRecord a;
  a.tarefa_id = t.id;
  a.matricula = actor.matricula;  // never the `matricula` of the body
  if (const auto it = body.find("resposta"); it != body.end() && !it->is_null()) {
    if (!it->is_string()) fail_invalid("O campo resposta deve ser um texto.");
    // The free text is kept as sent, without trimming.
    a.resposta = it->get<std::string>();
  }
  if (const auto it = body.find("respostas_questoes"); it != body.end() && !it->is_null()) {
    if (!it->is_array()) fail_invalid("O campo respostas_questoes deve ser uma lista.");
    for (const auto& e : *it) {
      if (!e.is_object()) fail_invalid("Cada resposta de questão deve ser um objeto.");
      const auto& idx = e.contains("questao_idx") ? e["questao_idx"] : json();
      long long i = -1;
      if (idx.is_number_integer()) i = idx.get<long long>();
      else if (idx.is_string()) try { i = std::stoll(idx.get<std::string>()); } catch (...) {}
      // Unlike answers_by_question, an unknown index is refused. Example: with three questions, an
      // index of 3 or "3" fails. A task without questions refuses any entry here.
      if (i < 0 || static_cast<std::size_t>(i) >= t.questoes.size())
        fail_invalid("Resposta para uma questão que a tarefa não tem.");
      a.respostas_questoes.push_back(
          {{"questao_idx", i}, {"resposta", questions::answer_text(e.value("resposta", json()))}});
    }
  }
  // For a first answer, the store's uniqueness constraint detects a second one and turns it into a
  // conflict.
  if (!edit) {
    try {
      store_.tasks().insert_answer(a);
    } catch (const store::ConstraintError&) {
      fail_conflict("Você já respondeu esta tarefa. Use a edição única.");
    }
    return;
  }
  // An edit needs an existing answer. A false result from edit_answer_once means the one edit is
  // used up or the answer was already sent, and gives a conflict.
  const auto own = store_.tasks().answer_of(t.id, actor.matricula);
  if (!own) fail_not_found("Você ainda não respondeu esta tarefa.");
  if (!store_.tasks().edit_answer_once(own->id, a.resposta, a.respostas_questoes))
    fail_conflict("Esta resposta não pode mais ser alterada.");
}

void TaskService::submit_for_review(const store::MemberRecord& actor, std::int64_t id) {
  const auto t = visible_task(actor, id);
  const auto own = store_.tasks().answer_of(t.id, actor.matricula);
  if (!own) fail_not_found("Você ainda não respondeu esta tarefa.");
  // Grades with no reviewer marks. If nothing waits for a reviewer, the answer is stored as
  // "corrigida" with its score; otherwise it is stored as "em_correcao" with no score.
  const auto g = questions::grade(graded_questions(t), answers_by_question(t, *own), json::object(), t.nota_maxima);
  const bool done = !g.awaits_reviewer;
  // A false result means the answer was already sent, so a repeat submit is a conflict.
  if (!store_.tasks().submit_answer(own->id, done ? "corrigida" : "em_correcao",
                                    done ? std::optional<double>(g.nota) : std::nullopt))
    fail_conflict("Esta resposta já foi enviada para correção.");
}

json TaskService::responses(const store::MemberRecord& actor, std::int64_t id) {
  // The role is checked before the task is loaded, so a non-reviewer is refused even for a missing
  // task.
  if (!is_task_reviewer(actor.funcao)) fail_forbidden("Seu cargo não permite ver as respostas.");
  const auto t = visible_task(actor, id);
  json list = json::array();
  for (const auto& a : store_.tasks().answers(t.id)) list.push_back(answer_json(a));
  return {{"respostas", list},
          {"questoes", is_task_admin(actor.funcao) ? t.questoes : questions::without_keys_all(t.questoes)}};
}

void TaskService::grade(const store::MemberRecord& actor, std::int64_t id, const json& body) {
  if (!is_task_reviewer(actor.funcao)) fail_forbidden("Seu cargo não permite corrigir tarefas.");
  const auto t = visible_task(actor, id);
  const auto idx = body.find("resposta_index");
  if (idx == body.end() || !idx->is_number_integer()) fail_invalid("Informe a resposta a corrigir.");
  // The answer is looked up within this task, so an answer id of another task is not found.
  const auto a = store_.tasks().answer_by_id(t.id, idx->get<std::int64_t>());
  if (!a) fail_not_found("Resposta não encontrada.");
  const auto qs = graded_questions(t);
  auto marks = a->notas_subjetivas;
  // New marks are checked against the questions and merged over the stored ones, so a reviewer can
  // grade subjective questions across several calls. The whole score is then worked out again and
  // saved with the grader's number.
  const auto fresh = questions::checked_marks(qs, body.value("notas_subjetivas", json()));
  for (const auto& [k, v] : fresh.items()) marks[k] = v;
  const auto g = questions::grade(qs, answers_by_question(t, *a), marks, t.nota_maxima);
  store_.tasks().grade_answer(a->id, marks, g.nota, actor.matricula);
}

}  // namespace quarvo
