/*
 * Stores specialty tests in SQLite. A test is one testes row plus one teste_questoes row per
 * question, kept in order, and an answer is one teste_respostas row read with the member's name
 * and unit through left joins. Each read takes the database lock, adds a WHERE tail to a shared
 * column list and maps the columns by position through read_test or read_answer. list and find
 * then attach the questions with a second query. insert and update run inside db_.transaction, so
 * a test and its questions change together, and decimal grades pass in and out as text through
 * real_text and real_of.
 */
#include "store/sqlite_training.h"
#include "util/dates.h"

namespace quarvo::store {
namespace {

// The column order here is the index order read_test depends on, and callers append their WHERE
// tail right after the trailing space. nota_maxima is cast to text so that real_of can read it
// back.
constexpr const char* kTestColumns =
    "SELECT id, clube_id, especialidade, nome_teste, CAST(nota_maxima AS TEXT), liberado,"
    " data_liberacao, hora_liberacao, criado_via, criado_por FROM testes ";

TestRecord read_test(const Statement& st) {
  TestRecord t;
  t.id = st.int64(0);
  t.clube_id = st.int64(1);
  t.especialidade = st.text(2);
  t.nome_teste = st.text(3);
  t.nota_maxima = real_of(st.text(4)).value_or(10);
  t.liberado = st.boolean(5);
  t.data_liberacao = st.text(6);
  t.hora_liberacao = st.text(7);
  t.criado_via = st.text(8);
  t.criado_por = st.opt_int64(9);
  return t;
}

// Appends the questions of test t in ascending posicao, the order write_questions gave them. With
// exceptions turned off, parse does not throw on a malformed row.
void fill_questions(SqliteDb& db, TestRecord& t) {
  auto q = db.prepare("SELECT dados FROM teste_questoes WHERE teste_id = ? ORDER BY posicao");
  q.bind(1, t.id);
  while (q.step()) t.questoes.push_back(nlohmann::json::parse(q.text(0), nullptr, false));
}

// The left joins keep an answer even when its member or unit row is missing, and COALESCE turns
// the missing name or unit into empty text. The column positions match read_answer.
constexpr const char* kAnswerColumns =
    "SELECT r.id, r.teste_id, r.matricula, COALESCE(m.nome, ''), COALESCE(u.nome, ''),"
    " r.respostas, CAST(r.nota AS TEXT), r.status_correcao, r.corrigido, r.observacao,"
    " r.notas_subjetivas FROM teste_respostas r"
    " LEFT JOIN membros m ON m.matricula = r.matricula"
    " LEFT JOIN unidades u ON u.id = m.unidade_id ";

TestAnswerRecord read_answer(const Statement& st) {
  TestAnswerRecord a;
  a.id = st.int64(0);
  a.teste_id = st.int64(1);
  a.matricula = st.int64(2);
  a.nome = st.text(3);
  a.unidade = st.text(4);
  a.respostas = nlohmann::json::parse(st.text(5), nullptr, false);
  // A malformed or non-array respostas becomes an empty array, so callers can iterate it without
  // checks. notas_subjetivas gets the same treatment as an object a few lines below.
  if (!a.respostas.is_array()) a.respostas = nlohmann::json::array();
  // SQL NULL means not graded yet and stays nullopt; a text that fails to parse also ends up as
  // nullopt.
  a.nota = st.is_null(6) ? std::nullopt : real_of(st.text(6));
  a.status_correcao = st.text(7);
  a.corrigido = st.boolean(8);
  a.observacao = st.text(9);
  a.notas_subjetivas = nlohmann::json::parse(st.text(10), nullptr, false);
  if (!a.notas_subjetivas.is_object()) a.notas_subjetivas = nlohmann::json::object();
  return a;
}

}  // namespace

std::vector<TestRecord> SqliteTests::list(std::int64_t clube_id) {
  auto g = db_.lock();
  std::vector<TestRecord> out;
  auto st = db_.prepare(std::string(kTestColumns) + "WHERE clube_id = ? AND deletado = 0 ORDER BY id DESC");
  st.bind(1, clube_id);
  while (st.step()) out.push_back(read_test(st));
  // The questions load only after the main statement has been stepped to its end, with one extra
  // query per test.
  for (auto& t : out) fill_questions(db_, t);
  return out;
}

std::optional<TestRecord> SqliteTests::find(std::int64_t clube_id, std::int64_t id) {
  auto g = db_.lock();
  auto st = db_.prepare(std::string(kTestColumns) + "WHERE clube_id = ? AND id = ? AND deletado = 0");
  st.bind(1, clube_id).bind(2, id);
  if (!st.step()) return std::nullopt;
  auto t = read_test(st);
  fill_questions(db_, t);
  return t;
}

// Replaces every question of test id. The old rows go first, then each question is stored as its
// JSON text at positions 0, 1, 2 and so on; an empty questoes array leaves the test with none.
// insert and update call it inside their transaction, so the delete and the inserts land together.
void SqliteTests::write_questions(const TestRecord& t, std::int64_t id) {
  db_.prepare("DELETE FROM teste_questoes WHERE teste_id = ?").bind(1, id).run();
  int pos = 0;
  for (const auto& q : t.questoes)
    db_.prepare("INSERT INTO teste_questoes (teste_id, posicao, dados) VALUES (?, ?, ?)")
        .bind(1, id)
        .bind(2, pos++)
        .bind(3, q.dump())
        .run();
}

std::int64_t SqliteTests::insert(const TestRecord& t) {
  std::int64_t id = 0;
  db_.transaction([&] {
    db_.prepare(
           "INSERT INTO testes (clube_id, especialidade, nome_teste, nota_maxima, liberado,"
           " data_liberacao, hora_liberacao, criado_via, criado_por, criado_em)"
           " VALUES (?, ?, ?, CAST(? AS REAL), ?, ?, ?, ?, ?, ?)")
        .bind(1, t.clube_id)
        .bind(2, t.especialidade)
        .bind(3, t.nome_teste)
        .bind(4, real_text(t.nota_maxima))
        .bind(5, t.liberado)
        .bind(6, t.data_liberacao)
        .bind(7, t.hora_liberacao)
        .bind(8, t.criado_via)
        .bind(9, t.criado_por)
        .bind(10, dates::utc_now_iso())
        .run();
    // Read right after the insert and inside the same transaction, so the questions point at the
    // new test's id.
    id = db_.last_insert_id();
    write_questions(t, id);
  });
  return id;
}

// Only the four columns listed change. clube_id, criado_via, criado_por and the release date and
// time stay as stored.
void SqliteTests::update(const TestRecord& t) {
  db_.transaction([&] {
    db_.prepare(
           "UPDATE testes SET especialidade = ?, nome_teste = ?, nota_maxima = CAST(? AS REAL),"
           " liberado = ? WHERE clube_id = ? AND id = ?")
        .bind(1, t.especialidade)
        .bind(2, t.nome_teste)
        .bind(3, real_text(t.nota_maxima))
        .bind(4, t.liberado)
        .bind(5, t.clube_id)
        .bind(6, t.id)
        .run();
    write_questions(t, t.id);
  });
}

// Soft delete: the row stays, and deletado = 1 hides it from list and find.
void SqliteTests::remove(std::int64_t clube_id, std::int64_t id) {
  auto g = db_.lock();
  db_.prepare("UPDATE testes SET deletado = 1 WHERE clube_id = ? AND id = ?").bind(1, clube_id).bind(2, id).run();
}

void SqliteTests::set_release(std::int64_t clube_id, std::int64_t id, bool liberado,
                              const std::string& data, const std::string& hora) {
  auto g = db_.lock();
  db_.prepare(
         "UPDATE testes SET liberado = ?, data_liberacao = ?, hora_liberacao = ?"
         " WHERE clube_id = ? AND id = ?")
      .bind(1, liberado)
      .bind(2, data)
      .bind(3, hora)
      .bind(4, clube_id)
      .bind(5, id)
      .run();
}

// Ordered by id, which follows the order of insertion.
std::vector<TestAnswerRecord> SqliteTests::answers(std::int64_t teste_id) {
  auto g = db_.lock();
  std::vector<TestAnswerRecord> out;
  auto st = db_.prepare(std::string(kAnswerColumns) + "WHERE r.teste_id = ? ORDER BY r.id");
  st.bind(1, teste_id);
  while (st.step()) out.push_back(read_answer(st));
  return out;
}

std::optional<TestAnswerRecord> SqliteTests::answer_of(std::int64_t teste_id, std::int64_t matricula) {
  auto g = db_.lock();
  auto st = db_.prepare(std::string(kAnswerColumns) + "WHERE r.teste_id = ? AND r.matricula = ?");
  st.bind(1, teste_id).bind(2, matricula);
  if (!st.step()) return std::nullopt;
  return read_answer(st);
}

std::int64_t SqliteTests::insert_answer(const TestAnswerRecord& a) {
  auto g = db_.lock();
  auto st = db_.prepare(
      "INSERT INTO teste_respostas (teste_id, matricula, respostas, nota, status_correcao,"
      " corrigido, enviado_em) VALUES (?, ?, ?, CAST(? AS REAL), ?, ?, ?)");
  st.bind(1, a.teste_id).bind(2, a.matricula).bind(3, a.respostas.dump());
  // A missing grade is stored as SQL NULL, which read_answer turns back into nullopt.
  if (a.nota) st.bind(4, real_text(*a.nota)); else st.bind_null(4);
  st.bind(5, a.status_correcao).bind(6, a.corrigido).bind(7, dates::utc_now_iso()).run();
  return db_.last_insert_id();
}

// Marks answer id as graded in one statement. The status becomes corrigido and the flag 1, and the
// subjective marks (as JSON text), the grade, the remark and the grader's registration number are
// stored with it.
void SqliteTests::grade_answer(std::int64_t id, const nlohmann::json& notas_subjetivas, double nota,
                               const std::string& observacao, std::int64_t corrigido_por) {
  auto g = db_.lock();
  db_.prepare(
         "UPDATE teste_respostas SET status_correcao = 'corrigido', corrigido = 1,"
         " notas_subjetivas = ?, nota = CAST(? AS REAL), observacao = ?, corrigido_por = ?"
         " WHERE id = ?")
      .bind(1, notas_subjetivas.dump())
      .bind(2, real_text(nota))
      .bind(3, observacao)
      .bind(4, corrigido_por)
      .bind(5, id)
      .run();
}

}  // namespace quarvo::store
