/*
 * Declares the SQL-backed MaterialStore, which holds a reference to a `db::Connection` it does not
 * own and so must not outlive it.
 */
#pragma once
#include "areas/materials/material_store.h"
#include "db/connection.h"

namespace quarvo::areas::materials {

class SqlMaterialStore final : public MaterialStore {
 public:
  explicit SqlMaterialStore(db::Connection& db) : db_(db) {}
  std::vector<MaterialRecord> list(std::int64_t clube_id, std::optional<std::int64_t> unidade_id,
                                   bool all_units) override;
  std::int64_t insert(const MaterialRecord& m) override;
  bool remove(std::int64_t clube_id, std::int64_t id) override;

 private:
  db::Connection& db_;
};

}  // namespace quarvo::areas::materials
