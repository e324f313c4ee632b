/*
 * Declares the SQL-backed TaskStore, which reads and writes tasks, their destinations and
 * questions, and the members' answers through one db::Connection. Task reads and removals are
 * scoped by clube_id, and answer reads by tarefa_id or answer id.
 */
#pragma once
#include "areas/tasks/task_store.h"
#include "db/connection.h"

namespace quarvo::areas::tasks {

class SqlTaskStore final : public TaskStore {
 public:
  // Keeps only a reference, so the connection must outlive the store. register_area and seed_demo
  // both build it over a connection they already hold.
  explicit SqlTaskStore(db::Connection& db) : db_(db) {}
  std::vector<TaskRecord> list(std::int64_t clube_id) override;
  std::optional<TaskRecord> find(std::int64_t clube_id, std::int64_t id) override;
  std::int64_t insert(const TaskRecord& t) override;
  void update(const TaskRecord& t) override;
  void remove(std::int64_t clube_id, std::int64_t id) override;
  std::vector<TaskAnswerRecord> answers(std::int64_t tarefa_id, OptPage page) override;
  std::map<std::int64_t, AnswerCount> answer_counts(std::int64_t clube_id, std::int64_t matricula) override;
  AnswerCount answer_count(std::int64_t tarefa_id, std::int64_t matricula) override;
  std::optional<TaskAnswerRecord> answer_of(std::int64_t tarefa_id, std::int64_t matricula) override;
  std::optional<TaskAnswerRecord> answer_by_id(std::int64_t tarefa_id, std::int64_t id) override;
  std::int64_t insert_answer(const TaskAnswerRecord& a) override;
  // The bool lets callers tell a refused edit from a done one; TaskService::answer turns false
  // into a conflict.
  bool edit_answer_once(std::int64_t id, const std::string& resposta,
                        const std::vector<QuestionAnswer>& respostas_questoes) override;
  // TaskService::submit_for_review turns a false return into a conflict saying the answer was
  // already handed in.
  bool submit_answer(std::int64_t id, const std::string& status, std::optional<double> nota) override;
  void grade_answer(std::int64_t id, const questions::Marks& notas_subjetivas, double nota,
                    std::int64_t corrigido_por) override;

 private:
  void fill_children(TaskRecord& t);
  void write_children(const TaskRecord& t, std::int64_t id);
  db::Connection& db_;
};

}  // namespace quarvo::areas::tasks
