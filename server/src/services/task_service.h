#pragma once
#include <nlohmann/json.hpp>
#include <string_view>

#include "store/records.h"
#include "store/store.h"

namespace quarvo {

// Who may create tasks and grade answers, and who may edit and delete tasks: the
// same role words the page offers the buttons by.
bool is_task_reviewer(std::string_view funcao);
bool is_task_admin(std::string_view funcao);

// Tasks of the signed-in member's club. The answerer is always the token's member;
// a member answers once and may edit that answer once, until it is sent for
// correction; only reviewers read other members' answers.
class TaskService {
 public:
  explicit TaskService(store::Store& store) : store_(store) {}

  nlohmann::json list(const store::MemberRecord& actor);
  nlohmann::json detail(const store::MemberRecord& actor, std::int64_t id);
  void create(const store::MemberRecord& actor, const nlohmann::json& body);
  void update(const store::MemberRecord& actor, std::int64_t id, const nlohmann::json& body);
  void remove(const store::MemberRecord& actor, std::int64_t id);

  // First answer (edit false) or the single edit (edit true).
  void answer(const store::MemberRecord& actor, std::int64_t id, const nlohmann::json& body, bool edit);
  // Sends the own answer for correction; an answer with nothing for a reviewer
  // to grade is graded at once.
  void submit_for_review(const store::MemberRecord& actor, std::int64_t id);
  nlohmann::json responses(const store::MemberRecord& actor, std::int64_t id);
  void grade(const store::MemberRecord& actor, std::int64_t id, const nlohmann::json& body);

 private:
  store::TaskRecord visible_task(const store::MemberRecord& actor, std::int64_t id);
  store::Store& store_;
};

}  // namespace quarvo
