#include "db/sqlite_connection.h"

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

// Finalizes on every way out, exceptions included.
struct StatementGuard {
  sqlite3_stmt* st = nullptr;
  ~StatementGuard() { sqlite3_finalize(st); }
};

}  // namespace

SqliteConnection::SqliteConnection(const std::string& path) {
  private_files::prepare_database_file(path);
  const int rc = sqlite3_open_v2(path.c_str(), &db_,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                                 nullptr);
  if (rc != SQLITE_OK) {
    const std::string msg = "cannot open database " + path + ": " +
                            (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error(msg);
  }
  sqlite3_busy_timeout(db_, 5000);
  exec(
      "PRAGMA journal_mode=WAL;"
      "PRAGMA foreign_keys=ON;"
      "PRAGMA synchronous=NORMAL;");
}

SqliteConnection::~SqliteConnection() { sqlite3_close(db_); }

std::int64_t SqliteConnection::run(std::string_view sql, const Params& params, const RowFn& each) {
  std::lock_guard guard(mutex_);
  StatementGuard st;
  int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &st.st, nullptr);
  if (rc != SQLITE_OK) raise(db_, rc, "prepare");
  for (std::size_t i = 0; i < params.size(); ++i) {
    const int at = static_cast<int>(i + 1);
    const auto& v = params[i].value();
    if (const auto* n = std::get_if<std::int64_t>(&v)) rc = sqlite3_bind_int64(st.st, at, *n);
    else if (const auto* d = std::get_if<double>(&v)) rc = sqlite3_bind_double(st.st, at, *d);
    else if (const auto* s = std::get_if<std::string>(&v))
      rc = sqlite3_bind_text(st.st, at, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
    else rc = sqlite3_bind_null(st.st, at);
    if (rc != SQLITE_OK) raise(db_, rc, "bind");
  }
  const SqliteRow row(st.st);
  while ((rc = sqlite3_step(st.st)) == SQLITE_ROW)
    if (each) each(row);
  if (rc != SQLITE_DONE) raise(db_, rc, "step");
  return sqlite3_stmt_readonly(st.st) ? 0 : sqlite3_changes64(db_);
}

void SqliteConnection::exec(const char* sql) {
  char* err = nullptr;
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    const std::string msg = err ? err : sqlite3_errstr(rc);
    sqlite3_free(err);
    if ((rc & 0xFF) == SQLITE_CONSTRAINT) throw ConstraintError(msg);
    throw std::runtime_error("sql: " + msg);
  }
}

void SqliteConnection::script(std::string_view sql) {
  std::lock_guard guard(mutex_);
  exec(std::string(sql).c_str());
}

bool SqliteConnection::has_table(std::string_view name) {
  bool found = false;
  run("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?", {name},
      [&](const Row&) { found = true; });
  return found;
}

void SqliteConnection::transaction(const std::function<void()>& body) {
  std::lock_guard guard(mutex_);
  const bool outer = depth_ == 0;
  // IMMEDIATE takes the write lock at once, so two processes never both read
  // and then both try to write.
  exec(outer ? "BEGIN IMMEDIATE" : "SAVEPOINT nested");
  ++depth_;
  try {
    body();
  } catch (...) {
    --depth_;
    exec(outer ? "ROLLBACK" : "ROLLBACK TO nested; RELEASE nested");
    throw;
  }
  --depth_;
  exec(outer ? "COMMIT" : "RELEASE nested");
}

void SqliteConnection::snapshot(const std::function<void()>& body) {
  std::lock_guard guard(mutex_);
  if (depth_ > 0) {
    body();
    return;
  }
  exec("BEGIN");
  ++depth_;
  try {
    body();
  } catch (...) {
    --depth_;
    exec("ROLLBACK");
    throw;
  }
  --depth_;
  exec("COMMIT");
}

}  // namespace quarvo::db
