#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "store/records.h"
#include "store/store.h"

namespace quarvo {

// Who may grade answers, and who may build, release and delete tests.
bool is_test_reviewer(std::string_view funcao);
bool is_test_admin(std::string_view funcao);

// A test is open to members once released, or once its scheduled release
// ("YYYY-MM-DD", "HH:MM", an empty time meaning midnight) is not after `now`
// ("YYYY-MM-DD HH:MM", the server's local time).
bool released(bool liberado, const std::string& data, const std::string& hora, const std::string& now);
// The server's local time as "YYYY-MM-DD HH:MM".
std::string local_now_minute();

// Specialty tests of the signed-in member's club: one submission per member and
// test, only while the test is released; automatic questions are graded at
// submission, subjective ones by reviewers.
class TestService {
 public:
  explicit TestService(store::Store& store) : store_(store) {}

  nlohmann::json list(const store::MemberRecord& actor);
  nlohmann::json detail(const store::MemberRecord& actor, std::int64_t id);
  void create(const store::MemberRecord& actor, const nlohmann::json& body);
  void update(const store::MemberRecord& actor, std::int64_t id, const nlohmann::json& body);
  void remove(const store::MemberRecord& actor, std::int64_t id);
  void release(const store::MemberRecord& actor, std::int64_t id);
  void schedule(const store::MemberRecord& actor, std::int64_t id, const std::string& data,
                const std::string& hora);

  // Answers {nota}: the grade when nothing awaits a reviewer, else null.
  nlohmann::json submit(const store::MemberRecord& actor, std::int64_t id, const nlohmann::json& answers);
  nlohmann::json responses(const store::MemberRecord& actor, std::int64_t id);
  // Grades the answer of member `matricula` with the body's `notas_subjetivas` and
  // `observacao`.
  void correct(const store::MemberRecord& actor, std::int64_t id, std::int64_t matricula,
               const nlohmann::json& body);

 private:
  store::TestRecord club_test(const store::MemberRecord& actor, std::int64_t id);
  store::Store& store_;
};

}  // namespace quarvo
