/*
 * Implements the programme store over a database connection held by reference, so the connection
 * must outlive the store.
 */
#pragma once
#include "areas/meeting_control/programme_store.h"
#include "db/connection.h"

namespace quarvo::areas::meeting_control {

class SqlProgrammeStore final : public ProgrammeStore {
 public:
  explicit SqlProgrammeStore(db::Connection& db) : db_(db) {}
  std::vector<Programme> programmes(std::int64_t clube_id) override;
  std::int64_t create(const Programme& p) override;
  PatchOutcome patch(std::int64_t clube_id, std::int64_t id, const ProgrammePatch& change) override;
  bool remove(std::int64_t clube_id, std::int64_t id) override;

 private:
  // Writes a list's activities at positions counted from zero; create and patch both use it.
  void insert_activities(std::int64_t programa_id, const std::vector<Activity>& list);
  db::Connection& db_;
};

}  // namespace quarvo::areas::meeting_control
