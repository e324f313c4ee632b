#include "store/sqlite_db.h"

#include "util/private_files.h"

namespace quarvo::store {
namespace {

[[noreturn]] void raise(sqlite3* db, int rc, const char* what) {
  const std::string msg = std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  // Masking with 0xFF reduces extended result codes, such as the UNIQUE variant, to the primary
  // SQLITE_CONSTRAINT.
  if ((rc & 0xFF) == SQLITE_CONSTRAINT) throw ConstraintError(msg);
  throw std::runtime_error(msg);
}

}  // namespace

SqliteDb::SqliteDb(const std::string& path) {
  private_files::prepare_database_file(path);
  const int rc = sqlite3_open_v2(path.c_str(), &db_,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                                 nullptr);
  if (rc != SQLITE_OK) {
    const std::string msg = "cannot open database " + path + ": " +
                            (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    // The message is built before closing because sqlite3_errmsg needs the handle; open can hand
    // back a handle even on failure, so it is closed here.
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error(msg);
  }
  // Waits up to 5000 ms on a locked database before a call fails as busy.
  sqlite3_busy_timeout(db_, 5000);
  exec_script(
      "PRAGMA journal_mode=WAL;"
      "PRAGMA foreign_keys=ON;"
      "PRAGMA synchronous=NORMAL;");
}

SqliteDb::~SqliteDb() { sqlite3_close(db_); }

Statement SqliteDb::prepare(std::string_view sql) {
  sqlite3_stmt* stmt = nullptr;
  // The explicit length means the view need not be null-terminated. prepare takes no lock itself,
  // so callers hold lock() around the prepare and every use of the statement.
  const int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
  if (rc != SQLITE_OK) raise(db_, rc, "prepare");
  return Statement(*this, stmt);
}

void SqliteDb::exec_script(const char* sql) {
  auto guard = lock();
  char* err = nullptr;
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    const std::string msg = err ? err : sqlite3_errstr(rc);
    sqlite3_free(err);
    if ((rc & 0xFF) == SQLITE_CONSTRAINT) throw ConstraintError(msg);
    throw std::runtime_error("sql: " + msg);
  }
}

void SqliteDb::transaction(const std::function<void()>& body) {
  auto guard = lock();
  // Only the outermost call opens a real transaction, and BEGIN IMMEDIATE takes the write lock at
  // once; inner calls stack savepoints of the same name, and each rollback or release acts on the
  // latest one.
  const bool outer = tx_depth_ == 0;
  exec_script(outer ? "BEGIN IMMEDIATE" : "SAVEPOINT nested");
  ++tx_depth_;
  try {
    body();
  } catch (...) {
    // Depth is lowered before the rollback so it stays correct even if the rollback itself throws.
    --tx_depth_;
    exec_script(outer ? "ROLLBACK" : "ROLLBACK TO nested; RELEASE nested");
    throw;
  }
  --tx_depth_;
  exec_script(outer ? "COMMIT" : "RELEASE nested");
}

std::int64_t SqliteDb::last_insert_id() const { return sqlite3_last_insert_rowid(db_); }

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::bind(int i, std::int64_t v) {
  const int rc = sqlite3_bind_int64(stmt_, i, v);
  if (rc != SQLITE_OK) raise(db_->db_, rc, "bind");
  return *this;
}

Statement& Statement::bind(int i, std::string_view v) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the view may end before step runs.
  const int rc = sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
  if (rc != SQLITE_OK) raise(db_->db_, rc, "bind");
  return *this;
}

Statement& Statement::bind_null(int i) {
  const int rc = sqlite3_bind_null(stmt_, i);
  if (rc != SQLITE_OK) raise(db_->db_, rc, "bind");
  return *this;
}

bool Statement::step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  raise(db_->db_, rc, "step");
}

bool Statement::is_null(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }

std::int64_t Statement::int64(int col) const { return sqlite3_column_int64(stmt_, col); }

std::string Statement::text(int col) const {
  const auto* p = sqlite3_column_text(stmt_, col);
  if (!p) return {};
  // The length is read after sqlite3_column_text so it matches the text form, which lets embedded
  // NUL bytes survive.
  return std::string(reinterpret_cast<const char*>(p),
                     static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col)));
}

std::optional<std::int64_t> Statement::opt_int64(int col) const {
  if (is_null(col)) return std::nullopt;
  return int64(col);
}

}  // namespace quarvo::store
