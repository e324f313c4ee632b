/*
 * Implements SpecialtyStore over SQL, keeping a reference to a db::Connection that must outlive
 * the store.
 */
#pragma once
#include "areas/specialties/specialty_store.h"
#include "db/connection.h"

namespace quarvo::areas::specialties {

class SqlSpecialtyStore final : public SpecialtyStore {
 public:
  explicit SqlSpecialtyStore(db::Connection& db) : db_(db) {}
  std::vector<EarnedSpecialty> earned_by(std::int64_t matricula) override;
  std::int64_t insert(const EarnedSpecialty& s) override;

 private:
  db::Connection& db_;
};

}  // namespace quarvo::areas::specialties
