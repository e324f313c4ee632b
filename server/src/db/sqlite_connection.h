#pragma once
#include <sqlite3.h>

#include <mutex>
#include <string>

#include "db/connection.h"

namespace quarvo::db {

// One SQLite file in WAL mode with foreign keys on, shared by the request threads;
// every use holds the connection's (re-entrant) lock, so a transaction may call
// any store function.
class SqliteConnection final : public Connection {
 public:
  explicit SqliteConnection(const std::string& path);
  ~SqliteConnection() override;
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  const Dialect& dialect() const override { return dialect_; }
  std::int64_t run(std::string_view sql, const Params& params, const RowFn& each) override;
  void transaction(const std::function<void()>& body) override;
  void snapshot(const std::function<void()>& body) override;
  void script(std::string_view sql) override;
  bool has_table(std::string_view name) override;

 private:
  void exec(const char* sql);
  sqlite3* db_ = nullptr;
  Dialect dialect_{Engine::sqlite};
  std::recursive_mutex mutex_;
  int depth_ = 0;  // open transactions and snapshots
};

}  // namespace quarvo::db
