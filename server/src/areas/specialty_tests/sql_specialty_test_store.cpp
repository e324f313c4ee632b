/*
 * Implements SpecialtyTestStore in SQL over db::Connection. Tests live in testes, their ordered
 * question texts in teste_questoes, and submissions in teste_respostas, read together with the
 * member's name and unit name. A test and its questions are read inside one snapshot so the two
 * agree. They are written inside one transaction, so a test's set of questions is replaced as a
 * whole. Answers and marks are stored as JSON text and parsed without exceptions, so malformed
 * text reads back as empty values.
 */
#include "areas/specialty_tests/sql_specialty_test_store.h"

#include <nlohmann/json.hpp>

#include "db/paging.h"
#include "util/dates.h"

namespace quarvo::areas::specialty_tests {
namespace {

using nlohmann::json;

// Column order must match the indices in read_test. The trailing space lets callers append a WHERE
// clause directly.
constexpr const char* kTestColumns =
    "SELECT id, clube_id, especialidade, nome_teste, nota_maxima, liberado, data_liberacao,"
    " hora_liberacao, criado_via, criado_por FROM testes ";

// Maps one row of kTestColumns onto a record; questoes is filled separately.
SpecialtyTestRecord read_test(const db::Row& r) {
  SpecialtyTestRecord t;
  t.id = r.int64(0);
  t.clube_id = r.int64(1);
  t.especialidade = r.text(2);
  t.nome_teste = r.text(3);
  t.nota_maxima = r.real(4);
  t.liberado = r.boolean(5);
  t.data_liberacao = r.text(6);
  t.hora_liberacao = r.text(7);
  t.criado_via = r.text(8);
  t.criado_por = r.opt_int64(9);
  return t;
}

// The LEFT JOINs keep a submission whose member has no unit, with unidade read as ''. Column order
// must match read_submission.
constexpr const char* kSubmissionColumns =
    "SELECT r.id, r.teste_id, r.matricula, COALESCE(m.nome, ''), COALESCE(u.nome, ''),"
    " r.respostas, r.nota, r.status_correcao, r.corrigido, r.observacao, r.notas_subjetivas"
    " FROM teste_respostas r"
    " LEFT JOIN membros m ON m.matricula = r.matricula"
    " LEFT JOIN unidades u ON u.id = m.unidade_id ";

// The answers travel as a JSON list of texts.
std::vector<std::string> texts_of(const std::string& text) {
  // Anything that is not a JSON array gives no answers at all.
  std::vector<std::string> out;
  // Passing false as the last argument makes parse return a discarded value instead of throwing,
  // so malformed text fails the array check below.
  const auto list = json::parse(text, nullptr, false);
  if (!list.is_array()) return out;
  // Non-string entries become "" rather than being dropped, which keeps each answer at its
  // question's position. For example, ["a", 3, "c"] reads as "a", "", "c".
  for (const auto& v : list) out.push_back(v.is_string() ? v.get<std::string>() : std::string());
  return out;
}

// Indices follow kSubmissionColumns. Columns 3 and 4 are the COALESCEd member and unit names.
SubmissionRecord read_submission(const db::Row& r) {
  SubmissionRecord a;
  a.id = r.int64(0);
  a.teste_id = r.int64(1);
  a.matricula = r.int64(2);
  a.nome = r.text(3);
  a.unidade = r.text(4);
  a.respostas = texts_of(r.text(5));
  a.nota = r.opt_real(6);
  a.status_correcao = r.text(7);
  a.corrigido = r.boolean(8);
  a.observacao = r.text(9);
  // Marks are parsed the same lenient way and handed to marks_of.
  a.notas_subjetivas = questions::marks_of(json::parse(r.text(10), nullptr, false));
  return a;
}

}  // namespace

// Loads question texts in position order, so index i is question i.
void SqlSpecialtyTestStore::fill_questions(SpecialtyTestRecord& t) {
  t.questoes = db_.list<std::string>("SELECT dados FROM teste_questoes WHERE teste_id = ? ORDER BY posicao",
                                     {t.id}, [](const db::Row& r) { return r.text(0); });
}

// Reads the club's tests newest first, with their questions attached.
std::vector<SpecialtyTestRecord> SqlSpecialtyTestStore::list(std::int64_t clube_id) {
  std::vector<SpecialtyTestRecord> out;
  // The snapshot makes the tests query and the questions query see the same data.
  db_.snapshot([&] {
    out = db_.list<SpecialtyTestRecord>(
        std::string(kTestColumns) + "WHERE clube_id = ? AND deletado = 0 ORDER BY id DESC", {clube_id},
        read_test);
    // The questions of every listed test in one query, not one per test.
    std::map<std::int64_t, SpecialtyTestRecord*> by_id;
    // The pointers stay valid because out is not resized after this point.
    for (auto& t : out) by_id[t.id] = &t;
    // Ordering by test and then by position makes the push_back calls below rebuild each test's
    // questions in order.
    db_.run(
        "SELECT q.teste_id, q.dados FROM teste_questoes q JOIN testes t ON t.id = q.teste_id"
        " WHERE t.clube_id = ? AND t.deletado = 0 ORDER BY q.teste_id, q.posicao",
        {clube_id}, [&](const db::Row& r) {
          // Rows whose test is missing from the map are skipped.
          if (const auto it = by_id.find(r.int64(0)); it != by_id.end()) it->second->questoes.push_back(r.text(1));
        });
  });
  return out;
}

// Returns nothing for a deleted test or for one belonging to another club.
std::optional<SpecialtyTestRecord> SqlSpecialtyTestStore::find(std::int64_t clube_id, std::int64_t id) {
  std::optional<SpecialtyTestRecord> out;
  db_.snapshot([&] {
    out = db_.one<SpecialtyTestRecord>(std::string(kTestColumns) + "WHERE clube_id = ? AND id = ? AND deletado = 0",
                                       {clube_id, id}, read_test);
    if (out) fill_questions(*out);
  });
  return out;
}

// Deletes and then reinserts positions 0, 1, 2 and so on. It runs inside the caller's transaction,
// so readers never see a test with half its questions.
void SqlSpecialtyTestStore::write_questions(const SpecialtyTestRecord& t, std::int64_t id) {
  // Deleting first frees every (teste_id, posicao) pair, so the reinserts cannot collide and a
  // shorter list leaves no old questions behind.
  db_.execute("DELETE FROM teste_questoes WHERE teste_id = ?", {id});
  int pos = 0;
  for (const auto& q : t.questoes)
    db_.execute("INSERT INTO teste_questoes (teste_id, posicao, dados) VALUES (?, ?, ?)", {id, pos++, q});
}

// The test row and its questions commit together. The id from RETURNING keys the question rows.
std::int64_t SqlSpecialtyTestStore::insert(const SpecialtyTestRecord& t) {
  std::int64_t id = 0;
  db_.transaction([&] {
    id = db_.insert(
        "INSERT INTO testes (clube_id, especialidade, nome_teste, nota_maxima, liberado,"
        " data_liberacao, hora_liberacao, criado_via, criado_por, criado_em)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id",
        {t.clube_id, t.especialidade, t.nome_teste, t.nota_maxima, t.liberado, t.data_liberacao,
         t.hora_liberacao, t.criado_via, t.criado_por, dates::utc_now_iso()});
    write_questions(t, id);
  });
  return id;
}

// Leaves release date and hour, creator fields, criado_em and deletado as they were.
void SqlSpecialtyTestStore::update(const SpecialtyTestRecord& t) {
  db_.transaction([&] {
    db_.execute(
        "UPDATE testes SET especialidade = ?, nome_teste = ?, nota_maxima = ?, liberado = ?"
        " WHERE clube_id = ? AND id = ?",
        {t.especialidade, t.nome_teste, t.nota_maxima, t.liberado, t.clube_id, t.id});
    write_questions(t, t.id);
  });
}

// A soft delete: questions and submissions stay in their tables, and every read filters on
// deletado = 0.
void SqlSpecialtyTestStore::remove(std::int64_t clube_id, std::int64_t id) {
  db_.execute("UPDATE testes SET deletado = 1 WHERE clube_id = ? AND id = ?", {clube_id, id});
}

// Writes all three release fields together. Callers pass the date and hour they want to keep.
void SqlSpecialtyTestStore::set_release(std::int64_t clube_id, std::int64_t id, bool liberado,
                                        const std::string& data, const std::string& hora) {
  db_.execute(
      "UPDATE testes SET liberado = ?, data_liberacao = ?, hora_liberacao = ? WHERE clube_id = ? AND id = ?",
      {liberado, data, hora, clube_id, id});
}

// Submissions are ordered by id, which follows arrival order.
std::vector<SubmissionRecord> SqlSpecialtyTestStore::submissions(std::int64_t teste_id, OptPage page) {
  db::Params params{teste_id};
  // page_clause appends its values after teste_id, matching the order of placeholders in the final
  // SQL.
  const auto tail = db::page_clause(page, params);
  return db_.list<SubmissionRecord>(std::string(kSubmissionColumns) + "WHERE r.teste_id = ? ORDER BY r.id" + tail,
                                    params, read_submission);
}

namespace {

// COUNT(*) is the total. MAX over 0/1 is 1 if the member's row exists, and COALESCE turns the NULL
// that MAX returns for zero rows into 0. The third column picks the member's nota, from at most
// one row given the unique pair.
constexpr const char* kCountColumns =
    "COUNT(*), COALESCE(MAX(CASE WHEN r.matricula = ? THEN 1 ELSE 0 END), 0),"
    " MAX(CASE WHEN r.matricula = ? THEN r.nota END)";

// The three count columns start at `at`, so the same reader serves queries that put a test id in
// front of them and queries that do not.
SubmissionCount read_count(const db::Row& r, int at) {
  return {r.int64(at), r.boolean(at + 1), r.opt_real(at + 2)};
}

}  // namespace

// Runs three correlated subqueries per test of the club. Parameters are bound in placeholder
// order: matricula twice, then clube_id.
std::map<std::int64_t, SubmissionCount> SqlSpecialtyTestStore::submission_counts(std::int64_t clube_id,
                                                                                 std::int64_t matricula) {
  std::map<std::int64_t, SubmissionCount> out;
  // Counted per test from the (teste_id, matricula) index: grouping the joined
  // submissions sorted every submission of the club on each read of the list.
  db_.run(
      "SELECT t.id, (SELECT COUNT(*) FROM teste_respostas r WHERE r.teste_id = t.id),"
      " CASE WHEN EXISTS (SELECT 1 FROM teste_respostas r WHERE r.teste_id = t.id AND r.matricula = ?)"
      " THEN 1 ELSE 0 END,"
      " (SELECT r.nota FROM teste_respostas r WHERE r.teste_id = t.id AND r.matricula = ?)"
      " FROM testes t WHERE t.clube_id = ? AND t.deletado = 0",
      {matricula, matricula, clube_id}, [&](const db::Row& r) {
        // Tests without submissions are left out of the map. Callers treat a missing entry as an
        // empty count.
        if (const auto c = read_count(r, 1); c.total > 0) out[r.int64(0)] = c;
      });
  return out;
}

// Counts one test's submissions and looks up the given member's entry among them.
SubmissionCount SqlSpecialtyTestStore::submission_count(std::int64_t teste_id, std::int64_t matricula) {
  SubmissionCount c;
  // An aggregate without GROUP BY always returns one row, so a test with no submissions yields 0,
  // false and null.
  db_.run(std::string("SELECT ") + kCountColumns + " FROM teste_respostas r WHERE r.teste_id = ?",
          {matricula, matricula, teste_id}, [&](const db::Row& r) { c = read_count(r, 0); });
  return c;
}

// The (teste_id, matricula) pair is unique, so at most one row matches.
std::optional<SubmissionRecord> SqlSpecialtyTestStore::submission_of(std::int64_t teste_id,
                                                                     std::int64_t matricula) {
  return db_.one<SubmissionRecord>(std::string(kSubmissionColumns) + "WHERE r.teste_id = ? AND r.matricula = ?",
                                   {teste_id, matricula}, read_submission);
}

// notas_subjetivas and observacao take their table defaults. The answers are stored as a JSON
// array of strings, which texts_of reads back.
std::int64_t SqlSpecialtyTestStore::insert_submission(const SubmissionRecord& a) {
  return db_.insert(
      "INSERT INTO teste_respostas (teste_id, matricula, respostas, nota, status_correcao,"
      " corrigido, enviado_em) VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING id",
      {a.teste_id, a.matricula, json(a.respostas).dump(), a.nota, a.status_correcao, a.corrigido,
       dates::utc_now_iso()});
}

// Sets the status and the corrigido flag together, and overwrites marks, nota, observation and
// reviewer on every correction.
void SqlSpecialtyTestStore::grade_submission(std::int64_t id, const questions::Marks& notas_subjetivas,
                                             double nota, const std::string& observacao,
                                             std::int64_t corrigido_por) {
  db_.execute(
      "UPDATE teste_respostas SET status_correcao = 'corrigido', corrigido = 1, notas_subjetivas = ?,"
      " nota = ?, observacao = ?, corrigido_por = ? WHERE id = ?",
      {questions::marks_json(notas_subjetivas).dump(), nota, observacao, corrigido_por, id});
}

}  // namespace quarvo::areas::specialty_tests
