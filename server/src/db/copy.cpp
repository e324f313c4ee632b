/*
 * Copies every row of one database into another, whose engine may differ, using each side's
 * dialect to read tables, columns and foreign-key parents. copy_database runs inside one
 * transaction of the destination and reads the source from one snapshot. It checks that every
 * source table and column exists in the destination and that the guarded tables are empty. It then
 * empties the destination children first, refills it parents first with the source's own ids, and
 * compares row counts so that any mismatch rolls everything back.
 */
#include "db/copy.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "db/migrations.h"

namespace quarvo::db {
namespace {

// The kind picks which Row getter reads a value and so which Param alternative carries it to the
// destination.
enum class Kind { integer, real, text, binary };

struct Column {
  std::string name;
  Kind kind;
};

// Declared types as either engine writes them (SQLite's names in the schema
// steps, PostgreSQL's in its catalogue).
Kind kind_of(std::string type) {
  std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::toupper(c); });
  // The tests run in this order, so "BIGINT" is an integer and "DOUBLE PRECISION" is a real; any
  // type that matches none, such as "VARCHAR", is read as text.
  if (type.find("INT") != std::string::npos) return Kind::integer;
  if (type.find("REAL") != std::string::npos || type.find("DOUBLE") != std::string::npos ||
      type.find("FLOAT") != std::string::npos || type.find("NUMERIC") != std::string::npos)
    return Kind::real;
  if (type.find("BLOB") != std::string::npos || type.find("BYTEA") != std::string::npos) return Kind::binary;
  return Kind::text;
}

std::vector<std::string> names(Connection& db, std::string_view sql, const Params& params = {}) {
  return db.list<std::string>(sql, params, [](const Row& r) { return r.text(0); });
}

std::vector<Column> columns(Connection& db, const std::string& table) {
  return db.list<Column>(db.dialect().columns_query(), {table},
                         [](const Row& r) { return Column{r.text(0), kind_of(r.text(1))}; });
}

// Double quotes make the name an identifier in both engines, even when it matches a keyword.
std::string quoted(const std::string& name) { return "\"" + name + "\""; }

std::int64_t rows_of(Connection& db, const std::string& table) {
  return db.scalar("SELECT COUNT(*) FROM " + quoted(table));
}

// Tables ordered so that each comes after the tables its foreign keys refer to.
std::vector<std::string> parents_first(Connection& db, const std::vector<std::string>& tables) {
  // A table whose foreign key points at itself is left out of its own parents, so it never waits
  // on itself.
  std::map<std::string, std::set<std::string>> parents;
  for (const auto& t : tables)
    for (auto& p : names(db, db.dialect().parents_query(), {t}))
      if (p != t) parents[t].insert(std::move(p));
  std::vector<std::string> out;
  std::set<std::string> placed;
  // Each pass places every table whose parents are all placed. For example, with tables [a, b]
  // where a refers to b, pass one skips a and places b, and pass two places a, giving [b, a]. A
  // pass that places nothing means the rest wait on each other.
  while (out.size() < tables.size()) {
    bool progress = false;
    for (const auto& t : tables) {
      if (placed.count(t)) continue;
      const auto& need = parents[t];
      if (std::all_of(need.begin(), need.end(), [&](const std::string& p) { return placed.count(p) > 0; })) {
        out.push_back(t);
        placed.insert(t);
        progress = true;
      }
    }
    if (!progress) throw CopyError("the tables refer to each other in a circle; no order to copy them in");
  }
  return out;
}

}  // namespace

std::vector<CopiedTable> copy_database(Connection& from, Connection& to, const std::vector<std::string>& guarded) {
  std::vector<CopiedTable> report;
  to.transaction([&] {
    from.snapshot([&] {
      auto tables = names(from, from.dialect().tables_query());
      // The steps table stays out of the copy, so each side keeps its own record of applied
      // migrations.
      std::erase(tables, std::string(kStepsTable));
      const auto target_tables = names(to, to.dialect().tables_query());
      for (const auto& t : tables)
        if (std::find(target_tables.begin(), target_tables.end(), t) == target_tables.end())
          throw CopyError("the destination has no table \"" + t + "\"; open it with this quarvo-server first");
      for (const auto& t : guarded)
        if (rows_of(to, t) > 0)
          throw CopyError("the destination already holds rows in \"" + t + "\"; copy only into an empty database");
      const auto order = parents_first(from, tables);
      // Deleting in reverse order removes children before their parents, so no foreign key is left
      // pointing at a deleted row.
      for (auto t = order.rbegin(); t != order.rend(); ++t) to.execute("DELETE FROM " + quoted(*t));
      for (const auto& t : order) {
        const auto cols = columns(from, t);
        const auto target_cols = columns(to, t);
        std::string list, marks;
        // The column list comes from the source, so a destination column the source lacks is
        // filled by its default.
        for (const auto& c : cols) {
          if (std::none_of(target_cols.begin(), target_cols.end(), [&](const Column& x) { return x.name == c.name; }))
            throw CopyError("the destination table \"" + t + "\" has no column \"" + c.name + "\"");
          list += (list.empty() ? "" : ", ") + quoted(c.name);
          marks += marks.empty() ? "?" : ", ?";
        }
        const auto insert = "INSERT INTO " + quoted(t) + " (" + list + ") VALUES (" + marks + ")";
        // All source rows are gathered before the first insert, so reads from the source and
        // writes to the destination never interleave.
        std::vector<Params> rows;
        from.run("SELECT " + list + " FROM " + quoted(t), {}, [&](const Row& r) {
          Params values;
          for (int i = 0; i < static_cast<int>(cols.size()); ++i) {
            // NULL is tested before the kind, because int64, real and text would turn NULL into 0
            // or an empty string.
            if (r.is_null(i)) {
              values.emplace_back(nullptr);
              continue;
            }
            switch (cols[i].kind) {
              case Kind::integer: values.emplace_back(r.int64(i)); break;
              case Kind::real: values.emplace_back(r.real(i)); break;
              case Kind::text: values.emplace_back(r.text(i)); break;
              case Kind::binary:
                // Bound values carry text and numbers only; no table holds binary rows yet.
                throw CopyError("the column \"" + t + "." + cols[i].name + "\" holds binary data, which copy-db "
                                "cannot copy yet");
            }
          }
          rows.push_back(std::move(values));
        });
        for (const auto& values : rows) to.execute(insert, values);
        // The reset runs only for tables with an id column, since it moves that column's numbering
        // past the copied ids.
        if (const auto reset = to.dialect().identity_reset(t); !reset.empty()) {
          if (std::any_of(cols.begin(), cols.end(), [](const Column& c) { return c.name == "id"; }))
            to.execute(reset);
        }
        report.push_back({t, rows_of(from, t), rows_of(to, t)});
      }
    });
    // This check runs inside the destination's transaction, so throwing here undoes every delete
    // and insert made above.
    for (const auto& r : report)
      if (r.source_rows != r.copied_rows)
        throw CopyError("\"" + r.table + "\" holds " + std::to_string(r.source_rows) + " rows in the source but " +
                        std::to_string(r.copied_rows) + " in the copy; nothing was written");
  });
  return report;
}

}  // namespace quarvo::db
