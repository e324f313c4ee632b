#include "db/pg_connection.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

namespace quarvo::db {
namespace {

// Integers and reals travel typed; texts go as "unknown", which the server
// types from the column or operator they meet (a date text into a TEXT column,
// a number typed as text into an INTEGER one).
constexpr Oid kInt8Oid = 20;
constexpr Oid kFloat8Oid = 701;

struct ResultGuard {
  PGresult* res = nullptr;
  ~ResultGuard() { PQclear(res); }
};

// Statements kept prepared per connection; the stores' texts are fixed, so the
// bound is reached only by tools that build texts per table (copying a database).
constexpr std::size_t kMaxPreparedStatements = 512;

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The SQLite side raises ConstraintError for a broken UNIQUE, CHECK, NOT NULL or
// foreign-key rule and for a value a STRICT column cannot hold; these are the same
// failures in PostgreSQL's words (class 23, and text that is not valid input for a
// typed column or a JSON check).
bool is_constraint_state(std::string_view state) {
  return starts_with(state, "23") || state == "22P02" || state == "22003";
}

[[noreturn]] void raise(PGconn* conn, const PGresult* res, const char* what) {
  const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
  // Only the primary message: the detail line can quote the values of the row.
  const char* primary = res ? PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
  std::string msg = std::string(what) + ": " + (primary ? primary : PQerrorMessage(conn));
  while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
  if (state) msg += std::string(" [") + state + "]";
  if (state && is_constraint_state(state)) throw ConstraintError(msg);
  throw std::runtime_error(msg);
}

void check(PGconn* conn, PGresult* res, const char* what) {
  const auto status = PQresultStatus(res);
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY) return;
  raise(conn, res, what);
}

void exec(PGconn* conn, const char* sql) {
  ResultGuard r{PQexec(conn, sql)};
  check(conn, r.res, "sql");
}

class PgRow final : public Row {
 public:
  PgRow(const PGresult* res, int row) : res_(res), row_(row) {}
  bool is_null(int col) const override { return PQgetisnull(res_, row_, col) != 0; }
  std::int64_t int64(int col) const override {
    if (is_null(col)) return 0;
    const char* v = PQgetvalue(res_, row_, col);
    // A comparison in a select list answers a boolean, which SQLite gives as 0/1.
    if (v[0] == 't' && v[1] == '\0') return 1;
    if (v[0] == 'f' && v[1] == '\0') return 0;
    return std::strtoll(v, nullptr, 10);
  }
  double real(int col) const override { return is_null(col) ? 0 : std::strtod(PQgetvalue(res_, row_, col), nullptr); }
  std::string text(int col) const override {
    if (is_null(col)) return {};
    return std::string(PQgetvalue(res_, row_, col), static_cast<std::size_t>(PQgetlength(res_, row_, col)));
  }

 private:
  const PGresult* res_;
  int row_;
};

}  // namespace

// A server connection with the statements prepared on it. Named statements
// outlive the transaction that prepared them, even one rolled back.
struct PgConnection::Session {
  PGconn* conn = nullptr;
  std::unordered_map<std::string, std::string> prepared;  // key -> statement name
  std::size_t named = 0;

  explicit Session(PGconn* c) : conn(c) {}
  ~Session() { PQfinish(conn); }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The name of the statement for `key`, preparing `sql` first when needed.
  const std::string& statement(const std::string& key, std::string_view sql, const std::vector<Oid>& types) {
    if (const auto it = prepared.find(key); it != prepared.end()) return it->second;
    if (prepared.size() >= kMaxPreparedStatements) forget_all();
    std::string name = "q" + std::to_string(++named);
    const auto text = PgConnection::numbered_placeholders(sql);
    ResultGuard r{PQprepare(conn, name.c_str(), text.c_str(), static_cast<int>(types.size()), types.data())};
    check(conn, r.res, "prepare");
    return prepared.emplace(key, std::move(name)).first->second;
  }

  // Drops every prepared statement (the cache is full, or the schema changed).
  void forget_all() {
    if (prepared.empty()) return;
    PQclear(PQexec(conn, "DEALLOCATE ALL"));
    prepared.clear();
  }
};

struct PgConnection::Binding {
  const PgConnection* owner;
  Session* session;
};

thread_local std::vector<PgConnection::Binding*> PgConnection::bindings_;

bool is_postgresql_uri(std::string_view target) {
  return starts_with(target, "postgresql://") || starts_with(target, "postgres://");
}

std::string PgConnection::numbered_placeholders(std::string_view sql) {
  std::string out;
  out.reserve(sql.size() + 16);
  int n = 0;
  std::size_t i = 0;
  while (i < sql.size()) {
    const char c = sql[i];
    if (c == '\'' || c == '"') {  // quoted text or name; a doubled quote stays inside
      std::size_t j = i + 1;
      while (j < sql.size() && sql[j] != c) ++j;
      const auto stop = std::min(j + 1, sql.size());
      out.append(sql.substr(i, stop - i));
      i = stop;
    } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
      const auto end = sql.find('\n', i);
      const auto stop = end == std::string_view::npos ? sql.size() : end;
      out.append(sql.substr(i, stop - i));
      i = stop;
    } else if (c == '?') {
      out += '$';
      out += std::to_string(++n);
      ++i;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

PgConnection::PgConnection(std::string uri, std::size_t pool_size)
    : uri_(std::move(uri)), pool_size_(std::max<std::size_t>(pool_size, 1)) {
  // Fail at start, not at the first request, when the database cannot be reached.
  release(acquire());
}

PgConnection::~PgConnection() {
  for (auto* s : idle_) delete s;
}

PGconn* PgConnection::connect() {
  PGconn* conn = PQconnectdb(uri_.c_str());
  if (PQstatus(conn) != CONNECTION_OK) {
    // libpq's message names the host and the reason, never the password.
    std::string msg = std::string("cannot open the PostgreSQL database: ") + PQerrorMessage(conn);
    while (!msg.empty() && msg.back() == '\n') msg.pop_back();
    PQfinish(conn);
    throw std::runtime_error(msg);
  }
  PQsetClientEncoding(conn, "UTF8");
  // Warnings (a savepoint released twice, say) would go to stderr unasked.
  PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);
  return conn;
}

PgConnection::Session* PgConnection::acquire() {
  std::unique_lock lock(mutex_);
  freed_.wait(lock, [&] { return !idle_.empty() || open_ < pool_size_; });
  if (!idle_.empty()) {
    Session* s = idle_.back();
    idle_.pop_back();
    return s;
  }
  ++open_;
  lock.unlock();
  try {
    return new Session(connect());
  } catch (...) {
    lock.lock();
    --open_;
    freed_.notify_one();
    throw;
  }
}

void PgConnection::release(Session* session) {
  std::lock_guard lock(mutex_);
  // A connection the server dropped, or one left inside a transaction by a
  // failure, is not handed out again.
  PGconn* conn = session->conn;
  if (PQstatus(conn) != CONNECTION_OK || PQtransactionStatus(conn) != PQTRANS_IDLE) {
    delete session;
    --open_;
  } else {
    idle_.push_back(session);
  }
  freed_.notify_one();
}

PgConnection::Binding* PgConnection::bound() {
  for (auto* b : bindings_)
    if (b->owner == this) return b;
  return nullptr;
}

std::int64_t PgConnection::run(std::string_view sql, const Params& params, const RowFn& each) {
  auto* b = bound();
  Session* session = b ? b->session : acquire();
  struct Lease {
    PgConnection* self;
    Session* session;
    bool owned;
    ~Lease() {
      if (owned) self->release(session);
    }
  } lease{this, session, b == nullptr};
  PGconn* conn = session->conn;

  std::vector<Oid> types(params.size(), 0);
  std::vector<std::string> values(params.size());
  std::vector<const char*> pointers(params.size(), nullptr);
  std::vector<int> lengths(params.size(), 0);
  for (std::size_t i = 0; i < params.size(); ++i) {
    const auto& v = params[i].value();
    if (const auto* n = std::get_if<std::int64_t>(&v)) {
      types[i] = kInt8Oid;
      values[i] = std::to_string(*n);
    } else if (const auto* d = std::get_if<double>(&v)) {
      types[i] = kFloat8Oid;
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.17g", *d);
      values[i] = buf;
    } else if (const auto* s = std::get_if<std::string>(&v)) {
      values[i] = *s;
    } else {
      continue;  // NULL
    }
    pointers[i] = values[i].c_str();
    lengths[i] = static_cast<int>(values[i].size());
  }
  // The same text with values of other types is another statement: a value sent
  // untyped is typed by the server from where it stands.
  std::string key;
  key.reserve(types.size() + 1 + sql.size());
  for (const auto t : types) key += t == kInt8Oid ? 'i' : t == kFloat8Oid ? 'd' : 'u';
  key += '|';
  key.append(sql);
  const auto& name = session->statement(key, sql, types);
  ResultGuard r{PQexecPrepared(conn, name.c_str(), static_cast<int>(params.size()), pointers.data(), lengths.data(),
                               nullptr, 0)};
  check(conn, r.res, "statement");
  if (PQresultStatus(r.res) == PGRES_TUPLES_OK) {
    const int rows = PQntuples(r.res);
    if (each)
      for (int i = 0; i < rows; ++i) each(PgRow(r.res, i));
  }
  // Rows written; a plain SELECT answers its row count here, which SQLite's side
  // reports as 0.
  const char* tuples = PQcmdTuples(r.res);
  if (!tuples || !*tuples || starts_with(PQcmdStatus(r.res), "SELECT")) return 0;
  return std::strtoll(tuples, nullptr, 10);
}

void PgConnection::bind_and_run(const char* begin, const std::function<void()>& body) {
  Session* session = acquire();
  PGconn* conn = session->conn;
  Binding binding{this, session};
  bindings_.push_back(&binding);
  struct Unbind {
    PgConnection* self;
    Binding* binding;
    ~Unbind() {
      std::erase(bindings_, binding);
      self->release(binding->session);
    }
  } unbind{this, &binding};
  exec(conn, begin);
  try {
    body();
  } catch (...) {
    // A lost connection cannot roll back; release() then drops it.
    PQclear(PQexec(conn, "ROLLBACK"));
    throw;
  }
  exec(conn, "COMMIT");
}

void PgConnection::transaction(const std::function<void()>& body) {
  if (auto* b = bound()) {
    PGconn* conn = b->session->conn;
    exec(conn, "SAVEPOINT nested");
    try {
      body();
    } catch (...) {
      PQclear(PQexec(conn, "ROLLBACK TO SAVEPOINT nested; RELEASE SAVEPOINT nested"));
      throw;
    }
    exec(conn, "RELEASE SAVEPOINT nested");
    return;
  }
  bind_and_run("BEGIN", body);
}

void PgConnection::snapshot(const std::function<void()>& body) {
  if (bound()) {
    body();
    return;
  }
  bind_and_run("BEGIN ISOLATION LEVEL REPEATABLE READ", body);
}

void PgConnection::script(std::string_view sql) {
  auto* b = bound();
  Session* session = b ? b->session : acquire();
  try {
    exec(session->conn, std::string(sql).c_str());
    // A schema step may change what a prepared statement answers.
    session->forget_all();
  } catch (...) {
    if (!b) release(session);
    throw;
  }
  if (!b) release(session);
}

bool PgConnection::has_table(std::string_view name) {
  return scalar(
             "SELECT COUNT(*) FROM information_schema.tables"
             " WHERE table_schema = current_schema() AND table_name = ?",
             {name}) > 0;
}

}  // namespace quarvo::db
