#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "areas/specialty_tests/specialty_test_store.h"
#include "core/actor.h"
#include "core/json_writer.h"

namespace quarvo::areas::specialty_tests {

// Who may grade submissions, and who may build, release and delete tests.
bool is_test_reviewer(std::string_view funcao);
bool is_test_admin(std::string_view funcao);

// A test is open to members once released, or once its scheduled release
// ("YYYY-MM-DD", "HH:MM", an empty time meaning midnight) is not after `now`
// ("YYYY-MM-DD HH:MM", the server's local time).
bool released(bool liberado, const std::string& data, const std::string& hora, const std::string& now);
// The server's local time as "YYYY-MM-DD HH:MM".
std::string local_now_minute();

// A test as the editor sends it, already read from JSON (texts trimmed).
struct SpecialtyTestInput {
  std::string especialidade;
  std::string nome_teste;
  std::optional<double> nota_maxima;
  std::optional<bool> liberado;
  nlohmann::json questoes;  // free-form, checked by questions::normalize
};

// A reviewer's grading of one member's submission.
struct CorrectionInput {
  std::int64_t matricula = 0;
  nlohmann::json notas_subjetivas;  // by question position, checked against the questions
  std::string observacao;
};

// Specialty tests of the signed-in member's club: one submission per member and
// test, only while the test is released; automatic questions are graded at
// submission, subjective ones by reviewers.
class SpecialtyTestService {
 public:
  explicit SpecialtyTestService(SpecialtyTestStore& tests) : tests_(tests) {}

  JsonText list(const ClubActor& actor, OptPage page = {});
  JsonText detail(const ClubActor& actor, std::int64_t id);
  void create(const ClubActor& actor, const SpecialtyTestInput& in);
  void update(const ClubActor& actor, std::int64_t id, const SpecialtyTestInput& in);
  void remove(const ClubActor& actor, std::int64_t id);
  void release(const ClubActor& actor, std::int64_t id);
  void schedule(const ClubActor& actor, std::int64_t id, const std::string& data, const std::string& hora);

  // `answers`: one answer text per question, in order. Answers {nota}: the grade
  // when nothing awaits a reviewer, else null.
  nlohmann::json submit(const ClubActor& actor, std::int64_t id, const std::vector<std::string>& answers);
  nlohmann::json responses(const ClubActor& actor, std::int64_t id, OptPage page = {});
  void correct(const ClubActor& actor, std::int64_t id, const CorrectionInput& in);

 private:
  SpecialtyTestRecord club_test(const ClubActor& actor, std::int64_t id);
  SpecialtyTestStore& tests_;
};

}  // namespace quarvo::areas::specialty_tests
