/*
 * Assembles the SQLite store: one SqliteDb is opened, each domain class is built on it, migrations
 * then run, and callers reach the domains through the Store accessors.
 */
#include <memory>

#include "store/migrations.h"
#include "store/sqlite_attendance.h"
#include "store/sqlite_engine.h"
#include "store/sqlite_training.h"

namespace quarvo::store {
namespace {

class SqliteStore final : public Store {
 public:
  explicit SqliteStore(const std::string& path)
      : db_(path), members_(db_), sessions_(db_), clubs_(db_), attendance_(db_),
        tasks_(db_), tests_(db_) {
    migrate(db_);
  }
  MemberStore& members() override { return members_; }
  SessionStore& sessions() override { return sessions_; }
  ClubStore& clubs() override { return clubs_; }
  AttendanceStore& attendance() override { return attendance_; }
  TaskStore& tasks() override { return tasks_; }
  TestStore& tests() override { return tests_; }
  // Forwards to SqliteDb, so all domains share one transaction.
  void transaction(const std::function<void()>& body) override { db_.transaction(body); }

 private:
  // db_ is declared first, so it is constructed before and destroyed after the domain objects that
  // reference it.
  SqliteDb db_;
  SqliteMembers members_;
  SqliteSessions sessions_;
  SqliteClubs clubs_;
  SqliteAttendance attendance_;
  SqliteTasks tasks_;
  SqliteTests tests_;
};

}  // namespace

std::unique_ptr<Store> open_sqlite_store(const std::string& path) {
  return std::make_unique<SqliteStore>(path);
}

}  // namespace quarvo::store
