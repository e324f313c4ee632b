/*
 * Declares the SQL-backed EventStore. It keeps a reference to a db::Connection it does not own, so
 * the connection must outlive the store.
 */
#pragma once
#include "areas/events/event_store.h"
#include "db/connection.h"

namespace quarvo::areas::events {

class SqlEventStore final : public EventStore {
 public:
  explicit SqlEventStore(db::Connection& db) : db_(db) {}
  std::vector<EventRecord> list(std::int64_t clube_id) override;
  std::optional<EventRecord> find(std::int64_t clube_id, std::int64_t id) override;
  std::int64_t insert(const EventRecord& e) override;
  bool remove(std::int64_t clube_id, std::int64_t id) override;
  RegisterOutcome register_member(std::int64_t clube_id, NewRegistration r, bool save) override;
  bool unregister(std::int64_t clube_id, std::int64_t evento_id, std::int64_t matricula) override;
  std::vector<SavedGuardian> guardians(std::int64_t matricula) override;
  std::optional<SavedGuardian> guardian(std::int64_t matricula, std::int64_t id) override;

 private:
  // Every method issues its SQL through this one connection.
  db::Connection& db_;
};

}  // namespace quarvo::areas::events
