#pragma once
#include <sqlite3.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <string>
#include <unordered_map>
#include <vector>

#include "db/connection.h"

namespace quarvo::db {

// One SQLite file in WAL mode with foreign keys on, shared by the request threads.
//
// Writes go through one writer handle, one thread at a time, so a transaction may
// call any store function and every write stays atomic. Reads outside a
// transaction take one handle of a small pool of read-only handles: in WAL mode
// they read a committed state while the writer works, so readers wait neither for
// each other nor for one slow query. Each handle keeps its prepared statements
// and reuses them.
//
// The write-ahead log is folded back into the file by a thread of its own, so
// that no request's commit pays for copying pages and syncing the file.
class SqliteConnection final : public Connection {
 public:
  explicit SqliteConnection(const std::string& path, int readers = 4);
  ~SqliteConnection() override;
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  const Dialect& dialect() const override { return dialect_; }
  std::int64_t run(std::string_view sql, const Params& params, const RowFn& each) override;
  void transaction(const std::function<void()>& body) override;
  void snapshot(const std::function<void()>& body) override;
  void script(std::string_view sql) override;
  bool has_table(std::string_view name) override;

  // One open database handle with its statement cache; used by one thread at a time.
  struct Handle;

 private:
  class Bound;
  Handle* current() const;
  Handle* acquire_reader();
  void release_reader(Handle* h);
  std::int64_t run_on_reader(Handle& reader, std::string_view sql, const Params& params, const RowFn& each);
  std::int64_t run_on_writer(std::string_view sql, const Params& params, const RowFn& each);

  std::string path_;
  Dialect dialect_{Engine::sqlite};
  std::unique_ptr<Handle> writer_;
  std::mutex write_mutex_;  // held by the thread that uses the writer

  std::size_t max_readers_ = 0;  // 0: everything runs on the writer (in-memory databases)
  std::mutex pool_mutex_;
  std::condition_variable pool_freed_;
  std::vector<std::unique_ptr<Handle>> readers_;
  std::vector<Handle*> idle_;

  void fold_log_until_stopped();
  std::mutex fold_mutex_;
  std::condition_variable fold_wake_;
  bool fold_stop_ = false;
  std::thread folder_;
};

}  // namespace quarvo::db
