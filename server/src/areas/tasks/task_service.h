#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "areas/tasks/task_store.h"
#include "core/actor.h"
#include "core/json_writer.h"

namespace quarvo::areas::tasks {

// Who may create tasks and grade answers, and who may edit and delete tasks: the
// same role words the page offers the buttons by.
bool is_task_reviewer(std::string_view funcao);
bool is_task_admin(std::string_view funcao);

// A task as the editor sends it, already read from JSON (fields trimmed).
struct TaskInput {
  std::string titulo;
  std::string descricao;
  std::string prazo;                  // as sent; a date, or empty
  std::vector<std::string> enviado_para;  // "clube" or unit names; empty: the club
  nlohmann::json questoes;            // free-form, checked by questions::normalize
  std::optional<double> nota_maxima;
};

// A member's answer as sent: the free text and the answers by question.
struct AnswerInput {
  std::string resposta;
  // questao_idx -1 marks an index that was not a number.
  std::vector<QuestionAnswer> respostas_questoes;
};

// A reviewer's marks for one answer.
struct GradeInput {
  std::optional<std::int64_t> resposta_index;
  nlohmann::json notas_subjetivas;  // by question position, checked against the questions
};

// Tasks of the signed-in member's club. The answerer is always the token's member;
// a member answers once and may edit that answer once, until it is sent for
// correction; only reviewers read other members' answers.
class TaskService {
 public:
  explicit TaskService(TaskStore& tasks) : tasks_(tasks) {}

  JsonText list(const ClubActor& actor, OptPage page = {});
  JsonText detail(const ClubActor& actor, std::int64_t id);
  void create(const ClubActor& actor, const TaskInput& in);
  void update(const ClubActor& actor, std::int64_t id, const TaskInput& in);
  void remove(const ClubActor& actor, std::int64_t id);

  // First answer (edit false) or the single edit (edit true).
  void answer(const ClubActor& actor, std::int64_t id, const AnswerInput& in, bool edit);
  // Sends the own answer for correction; an answer with nothing for a reviewer
  // to grade is graded at once.
  void submit_for_review(const ClubActor& actor, std::int64_t id);
  nlohmann::json responses(const ClubActor& actor, std::int64_t id, OptPage page = {});
  void grade(const ClubActor& actor, std::int64_t id, const GradeInput& in);

 private:
  TaskRecord visible_task(const ClubActor& actor, std::int64_t id);
  TaskStore& tasks_;
};

}  // namespace quarvo::areas::tasks
