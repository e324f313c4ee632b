/*
 * Enforces the rules of the tasks area over a TaskStore: who may see, create, edit, remove, answer
 * and grade a task, and how the JSON replies are shaped. Each entry point takes a ClubActor and
 * scopes store calls by its clube_id. Most pass through visible_task first, which fails with not
 * found rather than forbidden when the member may not see the task. An answer moves from saved to
 * either in correction or graded in submit_for_review, and a reviewer's grade then merges
 * subjective marks and recomputes the whole grade through questions::grade.
 */
#include "areas/tasks/task_service.h"

#include <algorithm>

#include "core/api_error.h"
#include "core/questions.h"
#include "core/roles.h"
#include "db/connection.h"
#include "util/dates.h"
#include "util/text.h"

namespace quarvo::areas::tasks {
namespace {

using nlohmann::json;

// An empty list or a "clube" entry reaches everyone. Otherwise the member's unit must equal an
// entry after both are folded by text::fold, so a member without a unit sees only club-wide tasks.
bool sent_to(const TaskRecord& t, const MemberRecord& member) {
  if (t.destinos.empty()) return true;
  for (const auto& d : t.destinos) {
    const auto f = text::fold(text::trim(d));
    if (f == "clube") return true;
    if (!member.unidade.empty() && f == text::fold(member.unidade)) return true;
  }
  return false;
}

// Task admins see every task and authors see their own, whatever the destinations.
bool may_see(const TaskRecord& t, const MemberRecord& member) {
  return is_task_admin(member.funcao) || (t.criado_por && *t.criado_por == member.matricula) ||
         sent_to(t, member);
}

// A task without questions is graded as one subjective question worth its maximum.
json graded_questions(const TaskRecord& t) {
  if (!t.questoes.empty()) return questions::from_texts(t.questoes);
  // A non-positive maximum falls back to 10 points.
  return json::array({{{"tipo", "subjetiva"},
                       {"enunciado", t.descricao.empty() ? "Resposta" : t.descricao},
                       {"pontos", t.nota_maxima > 0 ? t.nota_maxima : 10.0}}});
}

// The answer of question i: the element of `respostas_questoes` for i, else the
// free text for question 0 and nothing for the others.
std::vector<std::string> answers_by_question(const TaskRecord& t, const TaskAnswerRecord& a) {
  // There is always at least one slot, so a task without questions still has room for the free
  // text. E.g. with two questions, entries {1,"x"} and resposta "livre" give {"livre","x"};
  // out-of-range indices are skipped.
  const auto n = std::max<std::size_t>(t.questoes.size(), 1);
  std::vector<std::string> out(n);
  std::vector<bool> found(n, false);
  for (const auto& e : a.respostas_questoes) {
    if (e.questao_idx < 0 || static_cast<std::size_t>(e.questao_idx) >= n) continue;
    out[static_cast<std::size_t>(e.questao_idx)] = e.resposta;
    found[static_cast<std::size_t>(e.questao_idx)] = true;
  }
  if (!found[0]) out[0] = a.resposta;
  return out;
}

json answer_json(const TaskAnswerRecord& a) {
  json by_question = json::array();
  for (const auto& e : a.respostas_questoes)
    by_question.push_back({{"questao_idx", e.questao_idx}, {"resposta", e.resposta}});
  // The answer id goes out as indice_resposta, which read_grade takes back as resposta_index.
  return {{"matricula", a.matricula},
          {"nome", a.nome},
          {"unidade", a.unidade},
          {"indice_resposta", a.id},
          {"resposta", a.resposta},
          {"respostas_questoes", by_question},
          {"status", a.status},
          {"nota", a.nota ? json(*a.nota) : json()},
          {"notas_subjetivas", questions::marks_json(a.notas_subjetivas)},
          {"editada", a.edicoes > 0}};
}

// The task's fields as every reader gets them, inside an object the caller opened.
void write_task_fields(JsonWriter& w, const TaskRecord& t, const MemberRecord& member, const AnswerCount& answers) {
  // Non-reviewers get 0 or 1 in total_respostas, so they learn nothing of other members' answers;
  // respondida says whether the member has one.
  const bool reviewer = is_task_reviewer(member.funcao);
  const bool own = answers.own;
  w.field("id", t.id).field("titulo", t.titulo).field("descricao", t.descricao).text_or_null("prazo", t.prazo);
  w.key("enviado_para").begin_array();
  for (const auto& d : t.destinos) w.value(d);
  w.end_array();
  w.field("nota_maxima", t.nota_maxima).field("tipo_resposta", t.tipo_resposta);
  w.key("questoes");
  // The flag is whether the member is a task admin, the same split responses makes with
  // without_keys_all.
  questions::write_questions(w, t.questoes, is_task_admin(member.funcao));
  w.field("criado_via", t.criado_via)
      .field("respondida", own)
      .field("total_respostas", reviewer ? answers.total : (own ? 1 : 0));
}

TaskRecord task_from_input(const TaskInput& in) {
  TaskRecord t;
  t.titulo = in.titulo;
  if (t.titulo.empty()) fail_invalid("Informe o título da tarefa.");
  t.descricao = in.descricao;
  if (!in.prazo.empty()) {
    // Only the first ten characters are parsed, so "2030-05-10T08:00" is read as "2030-05-10";
    // what is stored is what parse_date returns.
    const auto day = dates::parse_date(in.prazo.substr(0, 10));
    if (!day) fail_invalid("O prazo deve ser uma data válida.");
    t.prazo = *day;
  }
  t.destinos = in.enviado_para;
  // No destination means the whole club.
  if (t.destinos.empty()) t.destinos.push_back("clube");
  const auto qs = questions::normalize(in.questoes);
  t.questoes = questions::to_texts(qs);
  t.tipo_resposta = qs.empty() ? "texto" : "questoes";
  // Without a value, nota_maxima stays as TaskRecord sets it.
  if (in.nota_maxima) {
    if (*in.nota_maxima <= 0) fail_invalid("A nota máxima deve ser um número maior que zero.");
    t.nota_maxima = *in.nota_maxima;
  }
  return t;
}

}  // namespace

// Matches funcao against the listed role names with roles::has_any. Reviewers may create tasks,
// list answers and grade.
bool is_task_reviewer(std::string_view funcao) {
  return roles::has_any(funcao, {"conselheiro", "diretor", "administrador master", "de clube"});
}

// Admins may edit and remove tasks, see every task and get questions written with the admin flag.
bool is_task_admin(std::string_view funcao) {
  return roles::has_any(funcao, {"diretor", "administrador master", "secretário de clube",
                                 "secretario de clube", "tesoureiro de clube", "almoxarife de clube"});
}

TaskRecord TaskService::visible_task(const ClubActor& actor, std::int64_t id) {
  const auto t = tasks_.find(actor.clube_id, id);
  // Missing and hidden tasks fail alike, so a member cannot tell one from the other.
  if (!t || !may_see(*t, actor.member)) fail_not_found("Tarefa não encontrada.");
  return *t;
}

JsonText TaskService::list(const ClubActor& actor, OptPage page) {
  const auto clube_id = actor.clube_id;
  // Answer counts for the whole club come in one call before the loop. Filtering happens before
  // paging, so pages count only visible tasks.
  const auto counts = tasks_.answer_counts(clube_id, actor.member.matricula);
  std::vector<const TaskRecord*> visible;
  const auto tasks = tasks_.list(clube_id);
  for (const auto& t : tasks)
    if (may_see(t, actor.member)) visible.push_back(&t);
  const auto [first, last] = page_bounds(visible.size(), page);
  JsonText out;
  JsonWriter w(out.text);
  w.begin_object().key("tarefas").begin_array();
  for (auto i = first; i < last; ++i) {
    const auto c = counts.find(visible[i]->id);
    w.begin_object();
    write_task_fields(w, *visible[i], actor.member, c == counts.end() ? AnswerCount{} : c->second);
    w.end_object();
  }
  w.end_array();
  // tem_mais is sent only when a page was asked for.
  if (page) w.field("tem_mais", last < visible.size());
  w.end_object();
  return out;
}

JsonText TaskService::detail(const ClubActor& actor, std::int64_t id) {
  const auto t = visible_task(actor, id);
  JsonText out;
  JsonWriter w(out.text);
  w.begin_object().key("tarefa").begin_object();
  write_task_fields(w, t, actor.member, tasks_.answer_count(t.id, actor.member.matricula));
  // The detail carries the member's own answer only; reviewers read the others
  // through /responses.
  w.key("respostas").begin_array();
  if (const auto a = tasks_.answer_of(t.id, actor.member.matricula)) w.value(answer_json(*a));
  w.end_array().end_object().end_object();
  return out;
}

void TaskService::create(const ClubActor& actor, const TaskInput& in) {
  const auto clube_id = actor.clube_id;
  // Reviewers may create tasks; recording the author lets them see it later through may_see.
  if (!is_task_reviewer(actor.member.funcao)) fail_forbidden("Seu cargo não permite criar tarefas.");
  auto t = task_from_input(in);
  t.clube_id = clube_id;
  t.criado_por = actor.member.matricula;
  tasks_.insert(t);
}

void TaskService::update(const ClubActor& actor, std::int64_t id, const TaskInput& in) {
  const auto clube_id = actor.clube_id;
  if (!is_task_admin(actor.member.funcao)) fail_forbidden("Seu cargo não permite editar tarefas.");
  if (!tasks_.find(clube_id, id)) fail_not_found("Tarefa não encontrada.");
  // The task is rebuilt whole from the input, so fields left out fall back to what task_from_input
  // sets.
  auto t = task_from_input(in);
  t.id = id;
  t.clube_id = clube_id;
  tasks_.update(t);
}

void TaskService::remove(const ClubActor& actor, std::int64_t id) {
  const auto clube_id = actor.clube_id;
  if (!is_task_admin(actor.member.funcao)) fail_forbidden("Seu cargo não permite excluir tarefas.");
  if (!tasks_.find(clube_id, id)) fail_not_found("Tarefa não encontrada.");
  tasks_.remove(clube_id, id);
}

void TaskService::answer(const ClubActor& actor, std::int64_t id, const AnswerInput& in, bool edit) {
  const auto t = visible_task(actor, id);
  TaskAnswerRecord a;
  a.tarefa_id = t.id;
  a.matricula = actor.member.matricula;  // never the `matricula` of the body
  a.resposta = in.resposta;
  // Indices are checked before the store is touched. On a task without questions every
  // per-question entry is refused, so only free text is accepted.
  for (const auto& e : in.respostas_questoes)
    if (e.questao_idx < 0 || static_cast<std::size_t>(e.questao_idx) >= t.questoes.size())
      fail_invalid("Resposta para uma questão que a tarefa não tem.");
  a.respostas_questoes = in.respostas_questoes;
  if (!edit) {
    try {
      tasks_.insert_answer(a);
    } catch (const db::ConstraintError&) {
      fail_conflict("Você já respondeu esta tarefa. Use a edição única.");
    }
    return;
  }
  const auto own = tasks_.answer_of(t.id, actor.member.matricula);
  if (!own) fail_not_found("Você ainda não respondeu esta tarefa.");
  // The store decides whether the single edit is still allowed; false becomes a conflict.
  if (!tasks_.edit_answer_once(own->id, a.resposta, a.respostas_questoes))
    fail_conflict("Esta resposta não pode mais ser alterada.");
}

void TaskService::submit_for_review(const ClubActor& actor, std::int64_t id) {
  const auto t = visible_task(actor, id);
  const auto own = tasks_.answer_of(t.id, actor.member.matricula);
  if (!own) fail_not_found("Você ainda não respondeu esta tarefa.");
  // The answer is graded with no subjective marks. If nothing awaits a reviewer, it is closed as
  // "corrigida" with that grade; otherwise it waits in "em_correcao" without one.
  const auto g = questions::grade(graded_questions(t), answers_by_question(t, *own), json::object(), t.nota_maxima);
  const bool done = !g.awaits_reviewer;
  if (!tasks_.submit_answer(own->id, done ? "corrigida" : "em_correcao",
                            done ? std::optional<double>(g.nota) : std::nullopt))
    fail_conflict("Esta resposta já foi enviada para correção.");
}

json TaskService::responses(const ClubActor& actor, std::int64_t id, OptPage page) {
  if (!is_task_reviewer(actor.member.funcao)) fail_forbidden("Seu cargo não permite ver as respostas.");
  const auto t = visible_task(actor, id);
  json list = json::array();
  // Non-admins get the questions stripped by without_keys_all.
  const auto answers = tasks_.answers(t.id, page);
  for (const auto& a : answers) list.push_back(answer_json(a));
  const auto qs = questions::from_texts(t.questoes);
  json body = {{"respostas", std::move(list)},
               {"questoes", is_task_admin(actor.member.funcao) ? qs : questions::without_keys_all(qs)}};
  if (page) {
    const auto total = tasks_.answer_count(t.id, actor.member.matricula).total;
    body["total_respostas"] = total;
    // E.g. offset 20 with 10 answers returned and a task-wide total of 35 gives tem_mais true.
    body["tem_mais"] = page->offset + static_cast<std::int64_t>(answers.size()) < total;
  }
  return body;
}

void TaskService::grade(const ClubActor& actor, std::int64_t id, const GradeInput& in) {
  if (!is_task_reviewer(actor.member.funcao)) fail_forbidden("Seu cargo não permite corrigir tarefas.");
  const auto t = visible_task(actor, id);
  if (!in.resposta_index) fail_invalid("Informe a resposta a corrigir.");
  const auto a = tasks_.answer_by_id(t.id, *in.resposta_index);
  if (!a) fail_not_found("Resposta não encontrada.");
  // Authors cannot grade their own answer, even with a reviewer's role.
  if (a->matricula == actor.member.matricula) fail_forbidden("Você não pode corrigir a sua própria resposta.");
  // A saved answer may still be edited by its author: grading it would take
  // that edit away, and grade something the member has not handed in.
  if (a->status == kSavedAnswer) fail_conflict("Esta resposta ainda não foi enviada para correção.");
  const auto qs = graded_questions(t);
  // Earlier marks are kept, and fresh ones override them per key after checked_marks has validated
  // them against the questions. E.g. stored {"1":3} plus new {"2":5} keeps both, and the whole
  // grade is then recomputed with all marks.
  auto marks = a->notas_subjetivas;
  const auto fresh = questions::checked_marks(qs, in.notas_subjetivas);
  for (const auto& [k, v] : questions::marks_of(fresh)) marks[k] = v;
  const auto g = questions::grade(qs, answers_by_question(t, *a), questions::marks_json(marks), t.nota_maxima);
  // The reviewer's matricula is stored as corrigido_por.
  tasks_.grade_answer(a->id, marks, g.nota, actor.member.matricula);
}

}  // namespace quarvo::areas::tasks
