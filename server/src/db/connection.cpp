/*
 * Nullable Row accessors built on is_null, and Connection helpers that run a query through run
 * with a row callback. open picks the backend from the target string.
 */
#include "db/connection.h"

#include "db/pg_connection.h"
#include "db/sqlite_connection.h"

namespace quarvo::db {

std::optional<std::int64_t> Row::opt_int64(int col) const {
  if (is_null(col)) return std::nullopt;
  return int64(col);
}

std::optional<double> Row::opt_real(int col) const {
  if (is_null(col)) return std::nullopt;
  return real(col);
}

std::optional<std::string> Row::opt_text(int col) const {
  if (is_null(col)) return std::nullopt;
  return text(col);
}

// Keeps the first column of the last row returned; no row at all throws std::logic_error.
std::int64_t Connection::insert(std::string_view sql, const Params& params) {
  std::optional<std::int64_t> id;
  run(sql, params, [&](const Row& r) { id = r.int64(0); });
  if (!id) throw std::logic_error("an INSERT without RETURNING id gave no id");
  return *id;
}

// The first column of the first row; a query with no rows gives 0.
std::int64_t Connection::scalar(std::string_view sql, const Params& params) {
  std::int64_t v = 0;
  bool first = true;
  run(sql, params, [&](const Row& r) {
    if (first) v = r.int64(0);
    first = false;
  });
  return v;
}

// Any target that is not a PostgreSQL URI is opened as a SQLite path.
std::unique_ptr<Connection> open(const std::string& target) {
  if (is_postgresql_uri(target)) return std::make_unique<PgConnection>(target);
  return std::make_unique<SqliteConnection>(target);
}

}  // namespace quarvo::db
