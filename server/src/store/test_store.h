#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/training_records.h"

namespace quarvo::store {

// Specialty tests of a club and their answers. Every read is scoped by the club.
class TestStore {
 public:
  virtual ~TestStore() = default;
  // Tests not deleted, newest first.
  virtual std::vector<TestRecord> list(std::int64_t clube_id) = 0;
  virtual std::optional<TestRecord> find(std::int64_t clube_id, std::int64_t id) = 0;
  virtual std::int64_t insert(const TestRecord& t) = 0;
  // Replaces name, grade, release flag and questions.
  virtual void update(const TestRecord& t) = 0;
  virtual void remove(std::int64_t clube_id, std::int64_t id) = 0;
  virtual void set_release(std::int64_t clube_id, std::int64_t id, bool liberado,
                           const std::string& data, const std::string& hora) = 0;

  virtual std::vector<TestAnswerRecord> answers(std::int64_t teste_id) = 0;
  virtual std::optional<TestAnswerRecord> answer_of(std::int64_t teste_id, std::int64_t matricula) = 0;
  // Throws ConstraintError when the member already submitted.
  virtual std::int64_t insert_answer(const TestAnswerRecord& a) = 0;
  virtual void grade_answer(std::int64_t id, const nlohmann::json& notas_subjetivas, double nota,
                            const std::string& observacao, std::int64_t corrigido_por) = 0;
};

}  // namespace quarvo::store
