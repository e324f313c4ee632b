/*
 * Declares the SQL-backed SpecialtyTestStore. It keeps a reference to a db::Connection and
 * implements each store operation with queries on the testes, teste_questoes and teste_respostas
 * tables.
 */
#pragma once
#include "areas/specialty_tests/specialty_test_store.h"
#include "db/connection.h"

namespace quarvo::areas::specialty_tests {

class SqlSpecialtyTestStore final : public SpecialtyTestStore {
 public:
  // Only a reference is kept, so the connection must outlive the store.
  explicit SqlSpecialtyTestStore(db::Connection& db) : db_(db) {}
  std::vector<SpecialtyTestRecord> list(std::int64_t clube_id) override;
  std::optional<SpecialtyTestRecord> find(std::int64_t clube_id, std::int64_t id) override;
  std::int64_t insert(const SpecialtyTestRecord& t) override;
  void update(const SpecialtyTestRecord& t) override;
  void remove(std::int64_t clube_id, std::int64_t id) override;
  void set_release(std::int64_t clube_id, std::int64_t id, bool liberado, const std::string& data,
                   const std::string& hora) override;
  // There is no default here, because default arguments come from the static type. A call through
  // SpecialtyTestStore may omit page, but a call on this class must pass it.
  std::vector<SubmissionRecord> submissions(std::int64_t teste_id, OptPage page) override;
  std::map<std::int64_t, SubmissionCount> submission_counts(std::int64_t clube_id, std::int64_t matricula) override;
  SubmissionCount submission_count(std::int64_t teste_id, std::int64_t matricula) override;
  std::optional<SubmissionRecord> submission_of(std::int64_t teste_id, std::int64_t matricula) override;
  std::int64_t insert_submission(const SubmissionRecord& a) override;
  void grade_submission(std::int64_t id, const questions::Marks& notas_subjetivas, double nota,
                        const std::string& observacao, std::int64_t corrigido_por) override;

 private:
  // Loads a found test's question texts in position order.
  void fill_questions(SpecialtyTestRecord& t);
  // Replaces a test's questions. Callers run it inside their transaction.
  void write_questions(const SpecialtyTestRecord& t, std::int64_t id);
  db::Connection& db_;
};

}  // namespace quarvo::areas::specialty_tests
