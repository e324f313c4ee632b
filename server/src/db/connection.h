#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "db/dialect.h"

// The one door to the database. Stores write plain SQL with `?` placeholders and
// receive plain C++ values; which engine runs it is known only below this header
// (sqlite_connection.*, pg_connection.*).
namespace quarvo::db {

// A write that broke a UNIQUE, CHECK or foreign-key rule (duplicate e-mail, second
// answer, record of a club that does not exist, ...).
class ConstraintError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A value bound to one `?`. Booleans travel as the integers 0 and 1, which is how
// every table stores them.
class Param {
 public:
  using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

  Param(std::nullptr_t) {}
  Param(std::int64_t v) : value_(v) {}
  Param(int v) : value_(static_cast<std::int64_t>(v)) {}
  Param(bool v) : value_(static_cast<std::int64_t>(v ? 1 : 0)) {}
  Param(double v) : value_(v) {}
  Param(std::string v) : value_(std::move(v)) {}
  Param(std::string_view v) : value_(std::string(v)) {}
  Param(const char* v) : value_(std::string(v)) {}
  template <class T>
  Param(const std::optional<T>& v) {
    if (v) *this = Param(*v);
  }

  const Value& value() const { return value_; }

 private:
  Value value_;
};
using Params = std::vector<Param>;

// One result row; columns are counted from 0 in SELECT order.
class Row {
 public:
  virtual ~Row() = default;
  virtual bool is_null(int col) const = 0;
  virtual std::int64_t int64(int col) const = 0;  // 0 for NULL
  virtual double real(int col) const = 0;         // 0 for NULL
  virtual std::string text(int col) const = 0;    // empty for NULL

  bool boolean(int col) const { return int64(col) != 0; }
  std::optional<std::int64_t> opt_int64(int col) const;
  std::optional<double> opt_real(int col) const;
  std::optional<std::string> opt_text(int col) const;
};

using RowFn = std::function<void(const Row&)>;

class Connection {
 public:
  virtual ~Connection() = default;

  virtual const Dialect& dialect() const = 0;

  // Runs one statement with its values bound, calling `each` for every row it
  // answers; gives the number of rows it inserted, changed or deleted.
  virtual std::int64_t run(std::string_view sql, const Params& params, const RowFn& each) = 0;
  // Runs `body` atomically; an exception rolls everything back. Nested calls
  // join the outer transaction (a failed inner one undoes only its own part).
  virtual void transaction(const std::function<void()>& body) = 0;
  // Runs `body` on one consistent state of the database, for reads made of
  // several statements. Inside a transaction it just runs `body`.
  virtual void snapshot(const std::function<void()>& body) = 0;
  // Whether the database has a table of that name (catalogues differ per engine).
  virtual bool has_table(std::string_view name) = 0;
  // Several statements with no values; only for fixed text written in this code
  // base (migrations). Schema tokens must already be expanded.
  virtual void script(std::string_view sql) = 0;

  // Conveniences over run().
  std::int64_t execute(std::string_view sql, const Params& params = {}) {
    return run(sql, params, {});
  }
  // For "INSERT ... RETURNING id": the id of the new row.
  std::int64_t insert(std::string_view sql, const Params& params);
  template <class T, class Map>
  std::vector<T> list(std::string_view sql, const Params& params, Map map) {
    std::vector<T> out;
    run(sql, params, [&](const Row& r) { out.push_back(map(r)); });
    return out;
  }
  template <class T, class Map>
  std::optional<T> one(std::string_view sql, const Params& params, Map map) {
    std::optional<T> out;
    run(sql, params, [&](const Row& r) {
      if (!out) out = map(r);
    });
    return out;
  }
  // Makes this transaction and every other one that calls it for `table` take
  // turns (Dialect::lock_for_writes); call it first inside transaction().
  void lock_for_writes(std::string_view table) {
    if (const auto sql = dialect().lock_for_writes(table); !sql.empty()) execute(sql);
  }
  // The first column of the first row as an integer (0 when there is no row).
  std::int64_t scalar(std::string_view sql, const Params& params = {});
};

// Opens the database named by `target`: a "postgresql://" (or "postgres://")
// libpq address for PostgreSQL, anything else is a SQLite file path.
std::unique_ptr<Connection> open(const std::string& target);

}  // namespace quarvo::db
