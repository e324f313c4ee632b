#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "store/training_records.h"

namespace quarvo::store {

// Tasks of a club and their answers. Every read is scoped by the club.
class TaskStore {
 public:
  virtual ~TaskStore() = default;
  // Tasks not deleted, newest first.
  virtual std::vector<TaskRecord> list(std::int64_t clube_id) = 0;
  virtual std::optional<TaskRecord> find(std::int64_t clube_id, std::int64_t id) = 0;
  virtual std::int64_t insert(const TaskRecord& t) = 0;
  // Replaces fields, destinations and questions.
  virtual void update(const TaskRecord& t) = 0;
  virtual void remove(std::int64_t clube_id, std::int64_t id) = 0;

  // Answers of one task in the order they were first saved.
  virtual std::vector<TaskAnswerRecord> answers(std::int64_t tarefa_id) = 0;
  virtual std::optional<TaskAnswerRecord> answer_of(std::int64_t tarefa_id, std::int64_t matricula) = 0;
  virtual std::optional<TaskAnswerRecord> answer_by_id(std::int64_t tarefa_id, std::int64_t id) = 0;
  // Throws ConstraintError when the member already answered.
  virtual std::int64_t insert_answer(const TaskAnswerRecord& a) = 0;
  // The single edit: applied only to a saved answer never edited before; false
  // when that no longer holds (checked and written in one statement).
  virtual bool edit_answer_once(std::int64_t id, const std::string& resposta,
                                const nlohmann::json& respostas_questoes) = 0;
  // Moves a saved answer to `status` (with a grade when known); false when it was
  // no longer a saved answer.
  virtual bool submit_answer(std::int64_t id, const std::string& status, std::optional<double> nota) = 0;
  virtual void grade_answer(std::int64_t id, const nlohmann::json& notas_subjetivas, double nota,
                            std::int64_t corrigido_por) = 0;
};

}  // namespace quarvo::store
