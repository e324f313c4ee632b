#pragma once
#include <string>
#include <string_view>

// The few places where SQLite and PostgreSQL speak differently, in one object.
// Stores and migrations write one SQL for both engines and ask the dialect only
// for these:
//
//   schema text   `{identity}`   an id column the database numbers itself
//                 `{strict}`     table options after the closing parenthesis
//                 `{nocase}`     a text column compared without regard to case
//                 `{json:col}`   CHECK that the TEXT column holds valid JSON
//                 `{legacy_rowid}` insertion order of rows written before a
//                                position column existed (only SQLite files hold such rows)
//                 `{row_trigger:NAME:EVENT:TABLE:STATEMENT}` one statement run after
//                                each row an INSERT, UPDATE or DELETE (EVENT) changes in
//                                TABLE, in the writer's transaction, with NEW and OLD
//                                (PostgreSQL wraps it in a function NAME_fn)
//                 `{drop_row_trigger:NAME:TABLE}` removes such a trigger (and its function)
//                 type names are SQLite's (INTEGER, REAL, TEXT, BLOB); PostgreSQL
//                 reads them as BIGINT, DOUBLE PRECISION, TEXT, BYTEA
//   queries       order_nocase(), like_nocase() with like_pattern(), for_update(),
//                 lock_for_writes()
//
// What both engines already share needs no entry: `?` placeholders, INSERT ...
// RETURNING id, ON CONFLICT (...) DO NOTHING / DO UPDATE SET col = excluded.col for
// upserts, COALESCE, SAVEPOINT, integers 0/1 for booleans, ISO texts for dates and
// times, JSON kept as TEXT.
namespace quarvo::db {

enum class Engine { sqlite, postgresql };

class Dialect {
 public:
  explicit Dialect(Engine engine) : engine_(engine) {}
  Engine engine() const { return engine_; }
  std::string_view name() const { return engine_ == Engine::sqlite ? "SQLite" : "PostgreSQL"; }

  // Migration text with its tokens and type names in this engine's words.
  // Throws std::invalid_argument on an unknown token.
  std::string schema(std::string_view text) const;
  // Run once before any migration step (objects the tokens rely on).
  std::string_view schema_setup() const;
  // A statement that makes schema changes of several server instances starting at
  // once take turns until the end of the transaction; empty where the engine's
  // write transaction already does (SQLite locks the file).
  std::string_view schema_lock() const;

  // Catalogue reads, for copying a whole database between engines:
  // the tables (one column: name), the columns of the table bound to `?` (name,
  // declared type), and the tables its foreign keys refer to (name).
  std::string_view tables_query() const;
  std::string_view columns_query() const;
  std::string_view parents_query() const;
  // After rows were written with their own ids: the statement that moves the
  // numbering of `table`'s `id` column past them (empty where the engine numbers
  // from the highest id anyway, as SQLite does).
  std::string identity_reset(std::string_view table) const;

  // `expr` as an ORDER BY key that ignores case.
  std::string order_nocase(std::string_view expr) const;
  // "expr LIKE ?" ignoring case, with `\` escaping; bind like_pattern(...).
  std::string like_nocase(std::string_view expr) const;
  // A pattern that finds `text` anywhere, its own % _ and \ taken literally.
  static std::string like_pattern(std::string_view text);
  // Appended to a SELECT that reads rows it is about to change inside a
  // transaction. SQLite has no row locks (a write transaction locks the file).
  std::string_view for_update() const { return engine_ == Engine::sqlite ? "" : " FOR UPDATE"; }
  // The first statement of a transaction whose rule reads a table and then adds
  // to it (a count under a limit, the next number of a sequence): such
  // transactions on `table` then take turns, while plain reads go on. Empty on
  // SQLite, where a write transaction already holds the whole file.
  std::string lock_for_writes(std::string_view table) const;

 private:
  std::string row_trigger(std::string_view definition) const;
  std::string drop_row_trigger(std::string_view definition) const;

  Engine engine_;
};

}  // namespace quarvo::db
