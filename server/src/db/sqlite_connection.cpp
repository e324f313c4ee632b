#include "db/sqlite_connection.h"

#include <cctype>
#include <chrono>
#include <utility>

#include "util/private_files.h"

namespace quarvo::db {
namespace {

[[noreturn]] void raise(sqlite3* db, int rc, const char* what) {
  const std::string msg = std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  if ((rc & 0xFF) == SQLITE_CONSTRAINT) throw ConstraintError(msg);
  throw std::runtime_error(msg);
}

class SqliteRow final : public Row {
 public:
  explicit SqliteRow(sqlite3_stmt* st) : st_(st) {}
  bool is_null(int col) const override { return sqlite3_column_type(st_, col) == SQLITE_NULL; }
  std::int64_t int64(int col) const override { return sqlite3_column_int64(st_, col); }
  double real(int col) const override { return sqlite3_column_double(st_, col); }
  std::string text(int col) const override {
    const auto* p = sqlite3_column_text(st_, col);
    if (!p) return {};
    return std::string(reinterpret_cast<const char*>(p),
                       static_cast<std::size_t>(sqlite3_column_bytes(st_, col)));
  }

 private:
  sqlite3_stmt* st_;
};

// Whether a statement can be sent to a read-only handle at all; the engine's own
// answer (sqlite3_stmt_readonly) decides once it is prepared.
bool may_be_read(std::string_view sql) {
  std::size_t i = 0;
  while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
  auto starts = [&](std::string_view word) {
    if (sql.size() - i < word.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k)
      if (std::toupper(static_cast<unsigned char>(sql[i + k])) != word[k]) return false;
    return true;
  };
  return starts("SELECT") || starts("WITH");
}

// Cached statements per handle; a store with texts built from user input would
// not exist (values are bound), so the set of texts is small, but it is bounded
// all the same.
constexpr std::size_t kMaxCachedStatements = 512;

}  // namespace

struct SqliteConnection::Handle {
  sqlite3* db = nullptr;
  bool writer = false;
  int depth = 0;  // open transactions (writer) or snapshots (reader)
  std::unordered_map<std::string, sqlite3_stmt*> cache;

  Handle(const std::string& path, bool is_writer) : writer(is_writer) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (is_writer ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
      const std::string msg = "cannot open database " + path + ": " +
                              (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
      sqlite3_close(db);
      throw std::runtime_error(msg);
    }
    sqlite3_busy_timeout(db, 5000);
    try {
      exec(is_writer ? "PRAGMA journal_mode=WAL;"
                       "PRAGMA foreign_keys=ON;"
                       "PRAGMA synchronous=NORMAL;"
                     : "PRAGMA query_only=ON;"
                       "PRAGMA cache_size=-8000;");
    } catch (...) {
      sqlite3_close(db);
      throw;
    }
  }
  ~Handle() {
    for (auto& [sql, st] : cache) sqlite3_finalize(st);
    sqlite3_close(db);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  void exec(const char* sql) {
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
      const std::string msg = err ? err : sqlite3_errstr(rc);
      sqlite3_free(err);
      if ((rc & 0xFF) == SQLITE_CONSTRAINT) throw ConstraintError(msg);
      throw std::runtime_error("sql: " + msg);
    }
  }

  // A statement ready to bind: the cached one, or a fresh one the caller owns
  // when the cached one is still stepping (a row callback running the same text).
  struct Statement {
    sqlite3_stmt* st = nullptr;
    bool owned = false;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() {
      if (!st) return;
      if (owned) {
        sqlite3_finalize(st);
      } else {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
      }
    }
  };

  void prepare(std::string_view sql, Statement& out) {
    std::string key(sql);
    if (const auto it = cache.find(key); it != cache.end()) {
      if (!sqlite3_stmt_busy(it->second)) {
        out.st = it->second;
        return;
      }
      const int rc = sqlite3_prepare_v2(db, key.c_str(), static_cast<int>(key.size()), &out.st, nullptr);
      if (rc != SQLITE_OK) raise(db, rc, "prepare");
      out.owned = true;
      return;
    }
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v3(db, key.c_str(), static_cast<int>(key.size()), SQLITE_PREPARE_PERSISTENT,
                                      &st, nullptr);
    if (rc != SQLITE_OK) raise(db, rc, "prepare");
    if (cache.size() >= kMaxCachedStatements) {
      for (auto it = cache.begin(); it != cache.end();) {
        if (sqlite3_stmt_busy(it->second)) {
          ++it;
          continue;
        }
        sqlite3_finalize(it->second);
        it = cache.erase(it);
      }
    }
    cache.emplace(std::move(key), st);
    out.st = st;
  }

  std::int64_t step(sqlite3_stmt* st, const Params& params, const RowFn& each) {
    int rc = SQLITE_OK;
    for (std::size_t i = 0; i < params.size(); ++i) {
      const int at = static_cast<int>(i + 1);
      const auto& v = params[i].value();
      if (const auto* n = std::get_if<std::int64_t>(&v)) rc = sqlite3_bind_int64(st, at, *n);
      else if (const auto* d = std::get_if<double>(&v)) rc = sqlite3_bind_double(st, at, *d);
      else if (const auto* s = std::get_if<std::string>(&v))
        rc = sqlite3_bind_text(st, at, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
      else rc = sqlite3_bind_null(st, at);
      if (rc != SQLITE_OK) raise(db, rc, "bind");
    }
    const SqliteRow row(st);
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
      if (each) each(row);
    if (rc != SQLITE_DONE) raise(db, rc, "step");
    return sqlite3_stmt_readonly(st) ? 0 : sqlite3_changes64(db);
  }

  std::int64_t run(std::string_view sql, const Params& params, const RowFn& each) {
    Statement s;
    prepare(sql, s);
    return step(s.st, params, each);
  }
};

namespace {

// The handles this thread is using, innermost last, per connection: statements
// run inside a transaction, a snapshot or a row callback go to the same handle.
thread_local std::vector<std::pair<const SqliteConnection*, SqliteConnection::Handle*>> t_bound;

}  // namespace

class SqliteConnection::Bound {
 public:
  Bound(const SqliteConnection* owner, Handle* h) { t_bound.emplace_back(owner, h); }
  ~Bound() { t_bound.pop_back(); }
  Bound(const Bound&) = delete;
  Bound& operator=(const Bound&) = delete;
};

SqliteConnection::SqliteConnection(const std::string& path, int readers) : path_(path) {
  // The engine's memory statistics take one process-wide lock on every
  // allocation, which all request threads would queue on; nothing reads them.
  // Only possible before the engine's first use, so later calls change nothing.
  static const bool kNoMemoryStatistics = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
  (void)kNoMemoryStatistics;
  private_files::prepare_database_file(path);
  writer_ = std::make_unique<Handle>(path, true);
  // Every handle of an in-memory database would be a database of its own.
  const bool shared_file = !path.empty() && path != ":memory:" && path.rfind("file:", 0) != 0;
  max_readers_ = shared_file && readers > 0 ? static_cast<std::size_t>(readers) : 0;
  if (shared_file) {
    writer_->exec("PRAGMA wal_autocheckpoint=0;");
    folder_ = std::thread([this] { fold_log_until_stopped(); });
  }
}

void SqliteConnection::fold_log_until_stopped() {
  // A handle of its own: the fold takes no request's handle and no lock a
  // request waits on. PASSIVE copies what no reader still needs and never waits.
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    // Without the fold the log only grows; hand the work back to the commits.
    std::lock_guard lock(write_mutex_);
    writer_->exec("PRAGMA wal_autocheckpoint=1000;");
    return;
  }
  std::unique_lock lock(fold_mutex_);
  while (!fold_wake_.wait_for(lock, std::chrono::milliseconds(200), [this] { return fold_stop_; })) {
    lock.unlock();
    int log_frames = 0, folded = 0;
    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log_frames, &folded);
    lock.lock();
  }
  sqlite3_close(db);
}

SqliteConnection::~SqliteConnection() {
  if (folder_.joinable()) {
    {
      std::lock_guard lock(fold_mutex_);
      fold_stop_ = true;
    }
    fold_wake_.notify_all();
    folder_.join();
  }
  readers_.clear();
  writer_.reset();  // last, so the log is folded back into the file on close
}

SqliteConnection::Handle* SqliteConnection::current() const {
  for (auto it = t_bound.rbegin(); it != t_bound.rend(); ++it)
    if (it->first == this) return it->second;
  return nullptr;
}

SqliteConnection::Handle* SqliteConnection::acquire_reader() {
  std::unique_lock lock(pool_mutex_);
  for (;;) {
    if (!idle_.empty()) {
      Handle* h = idle_.back();
      idle_.pop_back();
      return h;
    }
    if (readers_.size() < max_readers_) {
      readers_.push_back(std::make_unique<Handle>(path_, false));
      return readers_.back().get();
    }
    pool_freed_.wait(lock);
  }
}

void SqliteConnection::release_reader(Handle* h) {
  {
    std::lock_guard lock(pool_mutex_);
    idle_.push_back(h);
  }
  pool_freed_.notify_one();
}

std::int64_t SqliteConnection::run_on_writer(std::string_view sql, const Params& params, const RowFn& each) {
  std::lock_guard lock(write_mutex_);
  const Bound bound(this, writer_.get());
  return writer_->run(sql, params, each);
}

std::int64_t SqliteConnection::run_on_reader(Handle& reader, std::string_view sql, const Params& params,
                                             const RowFn& each) {
  Handle::Statement s;
  reader.prepare(sql, s);
  if (!sqlite3_stmt_readonly(s.st)) return run_on_writer(sql, params, each);
  const Bound bound(this, &reader);
  return reader.step(s.st, params, each);
}

std::int64_t SqliteConnection::run(std::string_view sql, const Params& params, const RowFn& each) {
  if (Handle* h = current()) {
    if (h->writer) return h->run(sql, params, each);
    return run_on_reader(*h, sql, params, each);
  }
  if (max_readers_ == 0 || !may_be_read(sql)) return run_on_writer(sql, params, each);
  Handle* reader = acquire_reader();
  try {
    const auto n = run_on_reader(*reader, sql, params, each);
    release_reader(reader);
    return n;
  } catch (...) {
    release_reader(reader);
    throw;
  }
}

void SqliteConnection::script(std::string_view sql) {
  // Migrations run their scripts inside a transaction that already holds the writer.
  Handle* h = current();
  std::unique_lock<std::mutex> lock;
  if (!h || !h->writer) lock = std::unique_lock(write_mutex_);
  const Bound bound(this, writer_.get());
  writer_->exec(std::string(sql).c_str());
}

bool SqliteConnection::has_table(std::string_view name) {
  bool found = false;
  run("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?", {name},
      [&](const Row&) { found = true; });
  return found;
}

void SqliteConnection::transaction(const std::function<void()>& body) {
  Handle* h = current();
  std::unique_lock<std::mutex> lock;
  if (!h || !h->writer) lock = std::unique_lock(write_mutex_);
  Handle& w = *writer_;
  const Bound bound(this, &w);
  const bool outer = w.depth == 0;
  // IMMEDIATE takes the write lock at once, so two processes never both read
  // and then both try to write.
  w.exec(outer ? "BEGIN IMMEDIATE" : "SAVEPOINT nested");
  ++w.depth;
  try {
    body();
  } catch (...) {
    --w.depth;
    w.exec(outer ? "ROLLBACK" : "ROLLBACK TO nested; RELEASE nested");
    throw;
  }
  --w.depth;
  w.exec(outer ? "COMMIT" : "RELEASE nested");
}

void SqliteConnection::snapshot(const std::function<void()>& body) {
  // Inside a transaction, another snapshot or a row callback, the handle in use
  // already sees one state.
  if (current()) {
    body();
    return;
  }
  if (max_readers_ == 0) {
    transaction(body);
    return;
  }
  Handle* reader = acquire_reader();
  try {
    const Bound bound(this, reader);
    reader->exec("BEGIN");
    try {
      body();
    } catch (...) {
      reader->exec("ROLLBACK");
      throw;
    }
    reader->exec("COMMIT");
  } catch (...) {
    release_reader(reader);
    throw;
  }
  release_reader(reader);
}

}  // namespace quarvo::db
