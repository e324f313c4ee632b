#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/page.h"
#include "core/questions.h"

namespace quarvo::areas::tasks {

struct TaskRecord {
  std::int64_t id = 0;
  std::int64_t clube_id = 0;
  std::string titulo;
  std::string descricao;
  std::string prazo;  // YYYY-MM-DD; empty: none
  double nota_maxima = 10;
  std::string tipo_resposta = "texto";
  std::string criado_via = "quarvo";
  std::optional<std::int64_t> criado_por;
  std::vector<std::string> destinos;  // in the order sent
  // Each question whole, as the JSON text the editor sent (checked by
  // questions::normalize), in order.
  std::vector<std::string> questoes;
};

// The answer to one question of a task.
struct QuestionAnswer {
  std::int64_t questao_idx = 0;
  std::string resposta;
};

// The status of an answer its author has not yet sent for correction.
inline constexpr const char* kSavedAnswer = "salva";

struct TaskAnswerRecord {
  std::int64_t id = 0;
  std::int64_t tarefa_id = 0;
  std::int64_t matricula = 0;
  std::string nome;     // of the member, read with the answer
  std::string unidade;  // of the member, read with the answer
  std::string resposta;
  std::vector<QuestionAnswer> respostas_questoes;
  std::string status = kSavedAnswer;
  std::optional<double> nota;
  questions::Marks notas_subjetivas;
  int edicoes = 0;
};

// How many answers a task has, and whether one member's is among them.
struct AnswerCount {
  std::int64_t total = 0;
  bool own = false;
};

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

  // Answers of one task in the order they were first saved; only the page's when
  // one is given.
  virtual std::vector<TaskAnswerRecord> answers(std::int64_t tarefa_id, OptPage page = {}) = 0;
  // Counted by the database, per task of the club not deleted (tasks without
  // answers are left out), with whether `matricula` answered.
  virtual std::map<std::int64_t, AnswerCount> answer_counts(std::int64_t clube_id, std::int64_t matricula) = 0;
  virtual AnswerCount answer_count(std::int64_t tarefa_id, std::int64_t matricula) = 0;
  virtual std::optional<TaskAnswerRecord> answer_of(std::int64_t tarefa_id, std::int64_t matricula) = 0;
  virtual std::optional<TaskAnswerRecord> answer_by_id(std::int64_t tarefa_id, std::int64_t id) = 0;
  // Throws db::ConstraintError when the member already answered.
  virtual std::int64_t insert_answer(const TaskAnswerRecord& a) = 0;
  // The single edit: applied only to a saved answer never edited before; false
  // when that no longer holds (checked and written in one statement).
  virtual bool edit_answer_once(std::int64_t id, const std::string& resposta,
                                const std::vector<QuestionAnswer>& respostas_questoes) = 0;
  // Moves a saved answer to `status` (with a grade when known); false when it was
  // no longer a saved answer.
  virtual bool submit_answer(std::int64_t id, const std::string& status, std::optional<double> nota) = 0;
  virtual void grade_answer(std::int64_t id, const questions::Marks& notas_subjetivas, double nota,
                            std::int64_t corrigido_por) = 0;
};

}  // namespace quarvo::areas::tasks
