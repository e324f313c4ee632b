/*
 * Declares the SQLite engines of the task and test stores, plus the helpers that carry REAL values
 * as text. Each engine holds nothing but a reference to a shared SqliteDb, so that database must
 * outlive both objects. to_chars without a precision writes the shortest text that from_chars
 * reads back to the same double, so a grade survives the round trip through real_text and real_of
 * unchanged.
 */
#pragma once
// The SQLite engine of the task and test stores (sqlite_tasks.cpp, sqlite_tests.cpp).
#include <charconv>
#include <optional>
#include <string>

#include "store/sqlite_db.h"
#include "store/task_store.h"
#include "store/test_store.h"

namespace quarvo::store {

class SqliteTasks final : public TaskStore {
 public:
  explicit SqliteTasks(SqliteDb& db) : db_(db) {}
  std::vector<TaskRecord> list(std::int64_t clube_id) override;
  std::optional<TaskRecord> find(std::int64_t clube_id, std::int64_t id) override;
  std::int64_t insert(const TaskRecord& t) override;
  void update(const TaskRecord& t) override;
  void remove(std::int64_t clube_id, std::int64_t id) override;
  std::vector<TaskAnswerRecord> answers(std::int64_t tarefa_id) override;
  std::optional<TaskAnswerRecord> answer_of(std::int64_t tarefa_id, std::int64_t matricula) override;
  std::optional<TaskAnswerRecord> answer_by_id(std::int64_t tarefa_id, std::int64_t id) override;
  std::int64_t insert_answer(const TaskAnswerRecord& a) override;
  bool edit_answer_once(std::int64_t id, const std::string& resposta,
                        const nlohmann::json& respostas_questoes) override;
  bool submit_answer(std::int64_t id, const std::string& status, std::optional<double> nota) override;
  void grade_answer(std::int64_t id, const nlohmann::json& notas_subjetivas, double nota,
                    std::int64_t corrigido_por) override;

 private:
  void write_children(const TaskRecord& t, std::int64_t id);
  SqliteDb& db_;
};

// Implemented in sqlite_tests.cpp. write_questions is called only from insert and update, inside
// their transactions.
class SqliteTests final : public TestStore {
 public:
  explicit SqliteTests(SqliteDb& db) : db_(db) {}
  std::vector<TestRecord> list(std::int64_t clube_id) override;
  std::optional<TestRecord> find(std::int64_t clube_id, std::int64_t id) override;
  std::int64_t insert(const TestRecord& t) override;
  void update(const TestRecord& t) override;
  void remove(std::int64_t clube_id, std::int64_t id) override;
  void set_release(std::int64_t clube_id, std::int64_t id, bool liberado, const std::string& data,
                   const std::string& hora) override;
  std::vector<TestAnswerRecord> answers(std::int64_t teste_id) override;
  std::optional<TestAnswerRecord> answer_of(std::int64_t teste_id, std::int64_t matricula) override;
  std::int64_t insert_answer(const TestAnswerRecord& a) override;
  void grade_answer(std::int64_t id, const nlohmann::json& notas_subjetivas, double nota,
                    const std::string& observacao, std::int64_t corrigido_por) override;

 private:
  void write_questions(const TestRecord& t, std::int64_t id);
  SqliteDb& db_;
};

// REAL columns travel as text (bound through CAST(? AS REAL), read through
// CAST(col AS TEXT)): the statement wrapper binds integers and texts only.
inline std::string real_text(double v) {
  // 64 bytes is more than the longest shortest-form double, so to_chars cannot run out of room and
  // r.ptr marks the end of the text.
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}
inline std::optional<double> real_of(const std::string& text) {
  // Empty text gives nullopt, which read_test turns into a maximum grade of 10.
  if (text.empty()) return std::nullopt;
  double v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // Leading blanks or a leading plus sign make from_chars fail and give nullopt; "8.5" gives 8.5.
  if (r.ec != std::errc()) return std::nullopt;
  return v;
}

}  // namespace quarvo::store
