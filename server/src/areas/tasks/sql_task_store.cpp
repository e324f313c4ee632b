/*
 * Implements the task store in SQL. Tasks live in tarefas, their ordered destinations and
 * questions in two child tables, and answers in tarefa_respostas, read together with the member's
 * name and unit name. Conditional updates enforce each answer's lifecycle: it is inserted, may be
 * edited once while "salva", is submitted from "salva", and is graded to "corrigida".
 * edit_answer_once and submit_answer return whether the row matched its condition. Task reads use
 * snapshots, and task writes replace all child rows inside one transaction.
 */
#include "areas/tasks/sql_task_store.h"

#include <nlohmann/json.hpp>

#include "db/paging.h"
#include "util/dates.h"

namespace quarvo::areas::tasks {
namespace {

using nlohmann::json;

// Column order must match read_task; the trailing space lets callers append WHERE.
constexpr const char* kTaskColumns =
    "SELECT id, clube_id, titulo, descricao, prazo, nota_maxima, tipo_resposta, criado_via, criado_por"
    " FROM tarefas ";

// Maps one row of kTaskColumns; destinations and questions are filled separately.
TaskRecord read_task(const db::Row& r) {
  TaskRecord t;
  t.id = r.int64(0);
  t.clube_id = r.int64(1);
  t.titulo = r.text(2);
  t.descricao = r.text(3);
  t.prazo = r.text(4);
  t.nota_maxima = r.real(5);
  t.tipo_resposta = r.text(6);
  t.criado_via = r.text(7);
  t.criado_por = r.opt_int64(8);
  return t;
}

// Column order must match read_answer. The LEFT JOINs keep answers whose member has no unit.
constexpr const char* kAnswerColumns =
    "SELECT r.id, r.tarefa_id, r.matricula, COALESCE(m.nome, ''), COALESCE(u.nome, ''),"
    " r.resposta, r.respostas_questoes, r.status, r.nota, r.notas_subjetivas, r.edicoes"
    " FROM tarefa_respostas r"
    " LEFT JOIN membros m ON m.matricula = r.matricula"
    " LEFT JOIN unidades u ON u.id = m.unidade_id ";

// The answers by question travel as a JSON list of {questao_idx, resposta}.
std::string answers_text(const std::vector<QuestionAnswer>& list) {
  // Keeps the input order; answers_of reads this form back.
  json out = json::array();
  for (const auto& a : list) out.push_back({{"questao_idx", a.questao_idx}, {"resposta", a.resposta}});
  return out.dump();
}

// Reads answers leniently: malformed text or a non-array gives an empty list.
std::vector<QuestionAnswer> answers_of(const std::string& text) {
  std::vector<QuestionAnswer> out;
  // parse returns a discarded value instead of throwing, which fails the array check.
  const auto list = json::parse(text, nullptr, false);
  if (!list.is_array()) return out;
  for (const auto& e : list) {
    if (!e.is_object()) continue;
    const auto idx = e.find("questao_idx");
    const auto resposta = e.find("resposta");
    // Entries without an integer questao_idx are dropped entirely. Unlike the specialty-test
    // answers, these carry their own index, so no position needs holding.
    if (idx == e.end() || !idx->is_number_integer()) continue;
    // A missing or non-string resposta becomes "". For example, [{"questao_idx":2}] reads as index
    // 2 with an empty answer.
    out.push_back({idx->get<std::int64_t>(),
                   resposta != e.end() && resposta->is_string() ? resposta->get<std::string>() : ""});
  }
  return out;
}

// Indices follow kAnswerColumns; columns 3 and 4 are the COALESCEd names.
TaskAnswerRecord read_answer(const db::Row& r) {
  TaskAnswerRecord a;
  a.id = r.int64(0);
  a.tarefa_id = r.int64(1);
  a.matricula = r.int64(2);
  a.nome = r.text(3);
  a.unidade = r.text(4);
  a.resposta = r.text(5);
  a.respostas_questoes = answers_of(r.text(6));
  a.status = r.text(7);
  a.nota = r.opt_real(8);
  a.notas_subjetivas = questions::marks_of(json::parse(r.text(9), nullptr, false));
  // The edit count is read as int64 and narrowed to int.
  a.edicoes = static_cast<int>(r.int64(10));
  return a;
}

}  // namespace

// Destinations and questions of one task, read after the task row.
void SqlTaskStore::fill_children(TaskRecord& t) {
  // Each child list comes back in position order. Callers run this inside the same snapshot as the
  // task row.
  t.destinos = db_.list<std::string>("SELECT destino FROM tarefa_destinos WHERE tarefa_id = ? ORDER BY posicao",
                                     {t.id}, [](const db::Row& r) { return r.text(0); });
  t.questoes = db_.list<std::string>("SELECT dados FROM tarefa_questoes WHERE tarefa_id = ? ORDER BY posicao",
                                     {t.id}, [](const db::Row& r) { return r.text(0); });
}

// Reads the club's tasks newest first, with their destinations and questions attached.
std::vector<TaskRecord> SqlTaskStore::list(std::int64_t clube_id) {
  std::vector<TaskRecord> out;
  db_.snapshot([&] {
    out = db_.list<TaskRecord>(std::string(kTaskColumns) + "WHERE clube_id = ? AND deletado = 0 ORDER BY id DESC",
                               {clube_id}, read_task);
    // Destinations and questions of every listed task in two queries, not two per task.
    std::map<std::int64_t, TaskRecord*> by_id;
    // The pointers stay valid because out is not resized after this point.
    for (auto& t : out) by_id[t.id] = &t;
    // Table and column names are joined into the SQL text, not bound as parameters, so only the
    // fixed names used below belong here.
    const auto each_child = [&](const char* table, const char* column, auto add) {
      db_.run(std::string("SELECT c.tarefa_id, c.") + column + " FROM " + table +
                  " c JOIN tarefas t ON t.id = c.tarefa_id WHERE t.clube_id = ? AND t.deletado = 0"
                  " ORDER BY c.tarefa_id, c.posicao",
              {clube_id}, [&](const db::Row& r) {
                if (const auto it = by_id.find(r.int64(0)); it != by_id.end()) add(*it->second, r.text(1));
              });
    };
    // Rows arrive ordered by task and then position, so each push_back extends the right list in
    // order.
    each_child("tarefa_destinos", "destino", [](TaskRecord& t, std::string v) { t.destinos.push_back(std::move(v)); });
    each_child("tarefa_questoes", "dados", [](TaskRecord& t, std::string v) { t.questoes.push_back(std::move(v)); });
  });
  return out;
}

// Returns nothing for a deleted task or one belonging to another club.
std::optional<TaskRecord> SqlTaskStore::find(std::int64_t clube_id, std::int64_t id) {
  std::optional<TaskRecord> out;
  db_.snapshot([&] {
    out = db_.one<TaskRecord>(std::string(kTaskColumns) + "WHERE clube_id = ? AND id = ? AND deletado = 0",
                              {clube_id, id}, read_task);
    if (out) fill_children(*out);
  });
  return out;
}

// Clears both child tables and reinserts them from position 0. It runs inside the caller's
// transaction.
void SqlTaskStore::write_children(const TaskRecord& t, std::int64_t id) {
  db_.execute("DELETE FROM tarefa_destinos WHERE tarefa_id = ?", {id});
  db_.execute("DELETE FROM tarefa_questoes WHERE tarefa_id = ?", {id});
  int pos = 0;
  // A destination that hits ON CONFLICT is skipped, but pos still advances, so later destinations
  // keep their input positions with a gap.
  for (const auto& d : t.destinos)
    db_.execute(
        "INSERT INTO tarefa_destinos (tarefa_id, destino, posicao) VALUES (?, ?, ?) ON CONFLICT DO NOTHING",
        {id, d, pos++});
  // Question positions restart at 0 independently of destinations.
  pos = 0;
  for (const auto& q : t.questoes)
    db_.execute("INSERT INTO tarefa_questoes (tarefa_id, posicao, dados) VALUES (?, ?, ?)", {id, pos++, q});
}

// The task row and all its children commit together.
std::int64_t SqlTaskStore::insert(const TaskRecord& t) {
  std::int64_t id = 0;
  db_.transaction([&] {
    id = db_.insert(
        "INSERT INTO tarefas (clube_id, titulo, descricao, prazo, nota_maxima, tipo_resposta,"
        " criado_via, criado_por, criado_em) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id",
        {t.clube_id, t.titulo, t.descricao, t.prazo, t.nota_maxima, t.tipo_resposta, t.criado_via,
         t.criado_por, dates::utc_now_iso()});
    write_children(t, id);
  });
  return id;
}

// Leaves creator fields, criado_em and deletado as they were, and replaces every child row.
void SqlTaskStore::update(const TaskRecord& t) {
  db_.transaction([&] {
    db_.execute(
        "UPDATE tarefas SET titulo = ?, descricao = ?, prazo = ?, nota_maxima = ?, tipo_resposta = ?"
        " WHERE clube_id = ? AND id = ?",
        {t.titulo, t.descricao, t.prazo, t.nota_maxima, t.tipo_resposta, t.clube_id, t.id});
    write_children(t, t.id);
  });
}

// A soft delete: children and answers stay, and every read filters on deletado = 0.
void SqlTaskStore::remove(std::int64_t clube_id, std::int64_t id) {
  db_.execute("UPDATE tarefas SET deletado = 1 WHERE clube_id = ? AND id = ?", {clube_id, id});
}

// Answers in arrival order. The page's values are appended after tarefa_id to match the
// placeholders.
std::vector<TaskAnswerRecord> SqlTaskStore::answers(std::int64_t tarefa_id, OptPage page) {
  db::Params params{tarefa_id};
  const auto tail = db::page_clause(page, params);
  return db_.list<TaskAnswerRecord>(std::string(kAnswerColumns) + "WHERE r.tarefa_id = ? ORDER BY r.id" + tail,
                                    params, read_answer);
}

// One correlated count per task of the club. Tasks without answers are left out, and matricula is
// bound before clube_id.
std::map<std::int64_t, AnswerCount> SqlTaskStore::answer_counts(std::int64_t clube_id, std::int64_t matricula) {
  std::map<std::int64_t, AnswerCount> out;
  // Counted per task from the (tarefa_id, matricula) index: grouping the joined
  // answers sorted every answer of the club on each read of the list.
  db_.run(
      "SELECT t.id, (SELECT COUNT(*) FROM tarefa_respostas r WHERE r.tarefa_id = t.id),"
      " CASE WHEN EXISTS (SELECT 1 FROM tarefa_respostas r WHERE r.tarefa_id = t.id AND r.matricula = ?)"
      " THEN 1 ELSE 0 END"
      " FROM tarefas t WHERE t.clube_id = ? AND t.deletado = 0",
      {matricula, clube_id}, [&](const db::Row& r) {
        // Only tasks with at least one answer get an entry.
        if (const auto total = r.int64(1); total > 0) out[r.int64(0)] = {total, r.boolean(2)};
      });
  return out;
}

// Counts one task's answers and checks whether the given member has one.
AnswerCount SqlTaskStore::answer_count(std::int64_t tarefa_id, std::int64_t matricula) {
  AnswerCount c;
  // An aggregate without GROUP BY always yields one row. For a task with no answers, COALESCE
  // turns the NULL MAX into 0.
  db_.run(
      "SELECT COUNT(*), COALESCE(MAX(CASE WHEN matricula = ? THEN 1 ELSE 0 END), 0)"
      " FROM tarefa_respostas WHERE tarefa_id = ?",
      {matricula, tarefa_id}, [&](const db::Row& r) { c = {r.int64(0), r.boolean(1)}; });
  return c;
}

// Looks up the member's answer to this task, or nothing if they have none.
std::optional<TaskAnswerRecord> SqlTaskStore::answer_of(std::int64_t tarefa_id, std::int64_t matricula) {
  return db_.one<TaskAnswerRecord>(std::string(kAnswerColumns) + "WHERE r.tarefa_id = ? AND r.matricula = ?",
                                   {tarefa_id, matricula}, read_answer);
}

// Scoped by task, so the id of another task's answer is not found.
std::optional<TaskAnswerRecord> SqlTaskStore::answer_by_id(std::int64_t tarefa_id, std::int64_t id) {
  return db_.one<TaskAnswerRecord>(std::string(kAnswerColumns) + "WHERE r.tarefa_id = ? AND r.id = ?",
                                   {tarefa_id, id}, read_answer);
}

// Creation and update times start equal, both from one UTC reading.
std::int64_t SqlTaskStore::insert_answer(const TaskAnswerRecord& a) {
  const auto now = dates::utc_now_iso();
  return db_.insert(
      "INSERT INTO tarefa_respostas (tarefa_id, matricula, resposta, respostas_questoes, status,"
      " nota, criado_em, atualizado_em) VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING id",
      {a.tarefa_id, a.matricula, a.resposta, answers_text(a.respostas_questoes), a.status, a.nota, now, now});
}

// Succeeds only the first time, while the answer is still "salva". It returns false when the
// answer was already edited, already submitted or does not exist.
bool SqlTaskStore::edit_answer_once(std::int64_t id, const std::string& resposta,
                                    const std::vector<QuestionAnswer>& respostas_questoes) {
  // The condition and the increment run as one statement, so two concurrent edits cannot both pass
  // the edicoes = 0 check.
  return db_.execute(
             "UPDATE tarefa_respostas SET resposta = ?, respostas_questoes = ?, edicoes = edicoes + 1,"
             " atualizado_em = ? WHERE id = ? AND edicoes = 0 AND status = 'salva'",
             {resposta, answers_text(respostas_questoes), dates::utc_now_iso(), id}) > 0;
}

// Moves an answer out of "salva" into the status the caller chooses, with an optional nota. It
// returns false when the answer was already submitted or graded.
bool SqlTaskStore::submit_answer(std::int64_t id, const std::string& status, std::optional<double> nota) {
  return db_.execute(
             "UPDATE tarefa_respostas SET status = ?, nota = ?, atualizado_em = ?"
             " WHERE id = ? AND status = 'salva'",
             {status, nota, dates::utc_now_iso(), id}) > 0;
}

// Grades regardless of the current status, overwriting marks, nota and reviewer, and setting
// "corrigida".
void SqlTaskStore::grade_answer(std::int64_t id, const questions::Marks& notas_subjetivas, double nota,
                                std::int64_t corrigido_por) {
  db_.execute(
      "UPDATE tarefa_respostas SET status = 'corrigida', notas_subjetivas = ?, nota = ?,"
      " corrigido_por = ?, atualizado_em = ? WHERE id = ?",
      {questions::marks_json(notas_subjetivas).dump(), nota, corrigido_por, dates::utc_now_iso(), id});
}

}  // namespace quarvo::areas::tasks
