/*
 * Declares the SQL-backed HealthStore. It holds a reference to a db::Connection it does not own,
 * so the connection must outlive the store.
 */
#pragma once
#include "areas/health/health_store.h"
#include "db/connection.h"

namespace quarvo::areas::health {

class SqlHealthStore final : public HealthStore {
 public:
  explicit SqlHealthStore(db::Connection& db) : db_(db) {}
  std::vector<HealthEntry> entries(std::int64_t clube_id, std::optional<std::int64_t> unidade_id) override;
  std::optional<HealthEntry> entry(std::int64_t clube_id, std::int64_t matricula) override;
  void save(std::int64_t matricula, const HealthRecord& record, std::int64_t por) override;

 private:
  db::Connection& db_;
};

}  // namespace quarvo::areas::health
