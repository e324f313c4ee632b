/*
 * Persists club tasks with their destination and question children, plus members' answers with
 * their grading state. A task read is the main row followed by fill_children, and a task write
 * replaces all children through write_children inside a transaction. An answer moves from 'salva'
 * through at most one edit and a submission to grading, and each guarded step reports whether a
 * row changed. Grades pass through text: CAST to TEXT and parsed by real_of on read, and bound
 * from real_text and CAST to REAL on write.
 */
#include "store/sqlite_training.h"
#include "util/dates.h"

namespace quarvo::store {
namespace {

// nota_maxima is read as text so real_of can parse it; the column order fixes read_task's indices.
constexpr const char* kTaskColumns =
    "SELECT id, clube_id, titulo, descricao, prazo, CAST(nota_maxima AS TEXT), tipo_resposta,"
    " criado_via, criado_por FROM tarefas ";

TaskRecord read_task(const Statement& st) {
  TaskRecord t;
  t.id = st.int64(0);
  t.clube_id = st.int64(1);
  t.titulo = st.text(2);
  t.descricao = st.text(3);
  t.prazo = st.text(4);
  // A value real_of cannot parse falls back to 10.
  t.nota_maxima = real_of(st.text(5)).value_or(10);
  t.tipo_resposta = st.text(6);
  t.criado_via = st.text(7);
  t.criado_por = st.opt_int64(8);
  return t;
}

// The LEFT JOINs keep answers whose member or unit row is gone, and COALESCE gives them empty
// names.
constexpr const char* kAnswerColumns =
    "SELECT r.id, r.tarefa_id, r.matricula, COALESCE(m.nome, ''), COALESCE(u.nome, ''),"
    " r.resposta, r.respostas_questoes, r.status, CAST(r.nota AS TEXT), r.notas_subjetivas,"
    " r.edicoes FROM tarefa_respostas r"
    " LEFT JOIN membros m ON m.matricula = r.matricula"
    " LEFT JOIN unidades u ON u.id = m.unidade_id ";

TaskAnswerRecord read_answer(const Statement& st) {
  TaskAnswerRecord a;
  a.id = st.int64(0);
  a.tarefa_id = st.int64(1);
  a.matricula = st.int64(2);
  a.nome = st.text(3);
  a.unidade = st.text(4);
  a.resposta = st.text(5);
  // With exceptions disabled, bad or empty text parses to a discarded value, and the next line
  // replaces it with an empty array; notas_subjetivas falls back to an empty object the same way.
  a.respostas_questoes = nlohmann::json::parse(st.text(6), nullptr, false);
  if (!a.respostas_questoes.is_array()) a.respostas_questoes = nlohmann::json::array();
  a.status = st.text(7);
  // A NULL nota stays nullopt; otherwise the text form of the REAL is parsed.
  a.nota = st.is_null(8) ? std::nullopt : real_of(st.text(8));
  a.notas_subjetivas = nlohmann::json::parse(st.text(9), nullptr, false);
  if (!a.notas_subjetivas.is_object()) a.notas_subjetivas = nlohmann::json::object();
  a.edicoes = static_cast<int>(st.int64(10));
  return a;
}

}  // namespace

// Destinations and questions of one task, read after the task row.
static void fill_children(SqliteDb& db, TaskRecord& t) {
  // Takes no lock of its own because both callers already hold it. Destinations come back in rowid
  // order and questions in posicao order, the order in which write_children stored them.
  auto d = db.prepare("SELECT destino FROM tarefa_destinos WHERE tarefa_id = ? ORDER BY rowid");
  d.bind(1, t.id);
  while (d.step()) t.destinos.push_back(d.text(0));
  auto q = db.prepare("SELECT dados FROM tarefa_questoes WHERE tarefa_id = ? ORDER BY posicao");
  q.bind(1, t.id);
  while (q.step()) t.questoes.push_back(nlohmann::json::parse(q.text(0), nullptr, false));
}

std::vector<TaskRecord> SqliteTasks::list(std::int64_t clube_id) {
  auto g = db_.lock();
  std::vector<TaskRecord> out;
  // Soft-deleted tasks are left out, and the newest ids come first.
  auto st = db_.prepare(std::string(kTaskColumns) +
                        "WHERE clube_id = ? AND deletado = 0 ORDER BY id DESC");
  st.bind(1, clube_id);
  while (st.step()) out.push_back(read_task(st));
  // Children are fetched only after every task row has been read, so the child queries run after
  // the main statement has finished stepping.
  for (auto& t : out) fill_children(db_, t);
  return out;
}

std::optional<TaskRecord> SqliteTasks::find(std::int64_t clube_id, std::int64_t id) {
  auto g = db_.lock();
  auto st = db_.prepare(std::string(kTaskColumns) + "WHERE clube_id = ? AND id = ? AND deletado = 0");
  st.bind(1, clube_id).bind(2, id);
  if (!st.step()) return std::nullopt;
  auto t = read_task(st);
  fill_children(db_, t);
  return t;
}

void SqliteTasks::write_children(const TaskRecord& t, std::int64_t id) {
  // Children are replaced as a whole: the old rows are deleted and the record's lists written
  // again. Both callers run this inside a transaction, which holds the lock, so no reader sees a
  // task with its children half rewritten.
  db_.prepare("DELETE FROM tarefa_destinos WHERE tarefa_id = ?").bind(1, id).run();
  db_.prepare("DELETE FROM tarefa_questoes WHERE tarefa_id = ?").bind(1, id).run();
  // INSERT OR IGNORE skips a destination row that breaks a constraint instead of aborting the
  // transaction.
  for (const auto& d : t.destinos)
    db_.prepare("INSERT OR IGNORE INTO tarefa_destinos (tarefa_id, destino) VALUES (?, ?)")
        .bind(1, id)
        .bind(2, d)
        .run();
  // Positions run 0, 1, 2 in vector order, and fill_children reads them back by posicao.
  int pos = 0;
  for (const auto& q : t.questoes)
    db_.prepare("INSERT INTO tarefa_questoes (tarefa_id, posicao, dados) VALUES (?, ?, ?)")
        .bind(1, id)
        .bind(2, pos++)
        .bind(3, q.dump())
        .run();
}

std::int64_t SqliteTasks::insert(const TaskRecord& t) {
  std::int64_t id = 0;
  // A failure in any step rolls back the task row and its children together.
  db_.transaction([&] {
    db_.prepare(
           "INSERT INTO tarefas (clube_id, titulo, descricao, prazo, nota_maxima, tipo_resposta,"
           " criado_via, criado_por, criado_em) VALUES (?, ?, ?, ?, CAST(? AS REAL), ?, ?, ?, ?)")
        .bind(1, t.clube_id)
        .bind(2, t.titulo)
        .bind(3, t.descricao)
        .bind(4, t.prazo)
        .bind(5, real_text(t.nota_maxima))
        .bind(6, t.tipo_resposta)
        .bind(7, t.criado_via)
        .bind(8, t.criado_por)
        .bind(9, dates::utc_now_iso())
        .run();
    // Read right after the task insert and before write_children, whose own inserts would
    // otherwise change last_insert_id.
    id = db_.last_insert_id();
    write_children(t, id);
  });
  return id;
}

void SqliteTasks::update(const TaskRecord& t) {
  db_.transaction([&] {
    db_.prepare(
           "UPDATE tarefas SET titulo = ?, descricao = ?, prazo = ?, nota_maxima = CAST(? AS REAL),"
           " tipo_resposta = ? WHERE clube_id = ? AND id = ?")
        .bind(1, t.titulo)
        .bind(2, t.descricao)
        .bind(3, t.prazo)
        .bind(4, real_text(t.nota_maxima))
        .bind(5, t.tipo_resposta)
        .bind(6, t.clube_id)
        .bind(7, t.id)
        .run();
    write_children(t, t.id);
  });
}

// Only sets deletado, so the row and its children stay, while list and find stop returning the
// task.
void SqliteTasks::remove(std::int64_t clube_id, std::int64_t id) {
  auto g = db_.lock();
  db_.prepare("UPDATE tarefas SET deletado = 1 WHERE clube_id = ? AND id = ?").bind(1, clube_id).bind(2, id).run();
}

std::vector<TaskAnswerRecord> SqliteTasks::answers(std::int64_t tarefa_id) {
  auto g = db_.lock();
  std::vector<TaskAnswerRecord> out;
  auto st = db_.prepare(std::string(kAnswerColumns) + "WHERE r.tarefa_id = ? ORDER BY r.id");
  st.bind(1, tarefa_id);
  while (st.step()) out.push_back(read_answer(st));
  return out;
}

std::optional<TaskAnswerRecord> SqliteTasks::answer_of(std::int64_t tarefa_id, std::int64_t matricula) {
  auto g = db_.lock();
  auto st = db_.prepare(std::string(kAnswerColumns) + "WHERE r.tarefa_id = ? AND r.matricula = ?");
  st.bind(1, tarefa_id).bind(2, matricula);
  if (!st.step()) return std::nullopt;
  return read_answer(st);
}

std::optional<TaskAnswerRecord> SqliteTasks::answer_by_id(std::int64_t tarefa_id, std::int64_t id) {
  auto g = db_.lock();
  auto st = db_.prepare(std::string(kAnswerColumns) + "WHERE r.tarefa_id = ? AND r.id = ?");
  st.bind(1, tarefa_id).bind(2, id);
  if (!st.step()) return std::nullopt;
  return read_answer(st);
}

std::int64_t SqliteTasks::insert_answer(const TaskAnswerRecord& a) {
  auto g = db_.lock();
  const auto now = dates::utc_now_iso();
  auto st = db_.prepare(
      "INSERT INTO tarefa_respostas (tarefa_id, matricula, resposta, respostas_questoes, status,"
      " nota, criado_em, atualizado_em) VALUES (?, ?, ?, ?, ?, CAST(? AS REAL), ?, ?)");
  st.bind(1, a.tarefa_id).bind(2, a.matricula).bind(3, a.resposta).bind(4, a.respostas_questoes.dump());
  st.bind(5, a.status);
  // A missing grade binds NULL rather than text, so the CAST leaves the column NULL.
  if (a.nota) st.bind(6, real_text(*a.nota)); else st.bind_null(6);
  st.bind(7, now).bind(8, now).run();
  return db_.last_insert_id();
}

bool SqliteTasks::edit_answer_once(std::int64_t id, const std::string& resposta,
                                   const nlohmann::json& respostas_questoes) {
  auto g = db_.lock();
  // The WHERE allows one edit, and only while the answer is still 'salva'. RETURNING emits a row
  // only when the update matched, and stepping to the end both finishes the statement and sets the
  // result.
  auto st = db_.prepare(
      "UPDATE tarefa_respostas SET resposta = ?, respostas_questoes = ?, edicoes = edicoes + 1,"
      " atualizado_em = ? WHERE id = ? AND edicoes = 0 AND status = 'salva' RETURNING id");
  st.bind(1, resposta).bind(2, respostas_questoes.dump()).bind(3, dates::utc_now_iso()).bind(4, id);
  bool changed = false;
  while (st.step()) changed = true;
  return changed;
}

bool SqliteTasks::submit_answer(std::int64_t id, const std::string& status, std::optional<double> nota) {
  auto g = db_.lock();
  // Moves an answer out of 'salva' only once; a second call, or one after grading, changes nothing
  // and returns false.
  auto st = db_.prepare(
      "UPDATE tarefa_respostas SET status = ?, nota = CAST(? AS REAL), atualizado_em = ?"
      " WHERE id = ? AND status = 'salva' RETURNING id");
  st.bind(1, status);
  if (nota) st.bind(2, real_text(*nota)); else st.bind_null(2);
  st.bind(3, dates::utc_now_iso()).bind(4, id);
  bool changed = false;
  while (st.step()) changed = true;
  return changed;
}

void SqliteTasks::grade_answer(std::int64_t id, const nlohmann::json& notas_subjetivas, double nota,
                               std::int64_t corrigido_por) {
  auto g = db_.lock();
  // Unlike submit_answer, this applies no status guard: any answer with this id becomes
  // 'corrigida' and records its grader.
  db_.prepare(
         "UPDATE tarefa_respostas SET status = 'corrigida', notas_subjetivas = ?,"
         " nota = CAST(? AS REAL), corrigido_por = ?, atualizado_em = ? WHERE id = ?")
      .bind(1, notas_subjetivas.dump())
      .bind(2, real_text(nota))
      .bind(3, corrigido_por)
      .bind(4, dates::utc_now_iso())
      .bind(5, id)
      .run();
}

}  // namespace quarvo::store
