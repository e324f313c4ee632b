#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/page.h"
#include "core/questions.h"

namespace quarvo::areas::specialty_tests {

struct SpecialtyTestRecord {
  std::int64_t id = 0;
  std::int64_t clube_id = 0;
  std::string especialidade;
  std::string nome_teste;
  double nota_maxima = 10;
  bool liberado = false;
  std::string data_liberacao;  // YYYY-MM-DD or empty
  std::string hora_liberacao;  // HH:MM or empty
  std::string criado_via = "quarvo";
  std::optional<std::int64_t> criado_por;
  // Each question whole, as the JSON text the editor sent (checked by
  // questions::normalize), in order.
  std::vector<std::string> questoes;
};

// One member's submission of a specialty test.
struct SubmissionRecord {
  std::int64_t id = 0;
  std::int64_t teste_id = 0;
  std::int64_t matricula = 0;
  std::string nome;     // of the member, read with the submission
  std::string unidade;  // of the member, read with the submission
  std::vector<std::string> respostas;  // one answer text per question, in order
  std::optional<double> nota;
  std::string status_correcao = "pendente";
  bool corrigido = false;
  std::string observacao;
  questions::Marks notas_subjetivas;
};

// How many submissions a test has, and the one of a given member, if any.
struct SubmissionCount {
  std::int64_t total = 0;
  bool own = false;
  std::optional<double> own_nota;
};

// Specialty tests of a club and their submissions. Every read is scoped by the club.
class SpecialtyTestStore {
 public:
  virtual ~SpecialtyTestStore() = default;
  // Tests not deleted, newest first.
  virtual std::vector<SpecialtyTestRecord> list(std::int64_t clube_id) = 0;
  virtual std::optional<SpecialtyTestRecord> find(std::int64_t clube_id, std::int64_t id) = 0;
  virtual std::int64_t insert(const SpecialtyTestRecord& t) = 0;
  // Replaces name, grade, release flag and questions.
  virtual void update(const SpecialtyTestRecord& t) = 0;
  virtual void remove(std::int64_t clube_id, std::int64_t id) = 0;
  virtual void set_release(std::int64_t clube_id, std::int64_t id, bool liberado, const std::string& data,
                           const std::string& hora) = 0;

  // Submissions of one test in the order they arrived; only the page's when one
  // is given.
  virtual std::vector<SubmissionRecord> submissions(std::int64_t teste_id, OptPage page = {}) = 0;
  // Counted by the database, per test of the club not deleted (tests without
  // submissions are left out), with the submission of `matricula`.
  virtual std::map<std::int64_t, SubmissionCount> submission_counts(std::int64_t clube_id,
                                                                    std::int64_t matricula) = 0;
  virtual SubmissionCount submission_count(std::int64_t teste_id, std::int64_t matricula) = 0;
  virtual std::optional<SubmissionRecord> submission_of(std::int64_t teste_id, std::int64_t matricula) = 0;
  // Throws db::ConstraintError when the member already submitted.
  virtual std::int64_t insert_submission(const SubmissionRecord& a) = 0;
  virtual void grade_submission(std::int64_t id, const questions::Marks& notas_subjetivas, double nota,
                                const std::string& observacao, std::int64_t corrigido_por) = 0;
};

}  // namespace quarvo::areas::specialty_tests
