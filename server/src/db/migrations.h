#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "db/connection.h"

namespace quarvo::db {

// One numbered schema step of an area, in the one form both engines read (see
// dialect.h for the tokens). Append only: a released step is never edited, a
// later step alters what it must.
struct Migration {
  int version;
  std::string name;
  std::string sql;
};

// The steps of one area, numbered 1, 2, ... in order.
struct AreaSchema {
  std::string area;
  std::vector<Migration> steps;
};

// A database written by a newer quarvo-server: opening it could lose its data.
class SchemaTooNew : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The table that records, per area, every step applied.
inline constexpr const char* kStepsTable = "schema_steps";

// Creates the steps table when missing.
void ensure_steps_table(Connection& db);
// The highest step of `area` applied to the database (0: none).
int schema_version(Connection& db, std::string_view area);
// Records a step as applied without running it (for databases whose tables an
// older mechanism already created).
void record_step(Connection& db, std::string_view area, const Migration& step);
// Refuses (SchemaTooNew) a database that records an area this code does not
// know, or a step of a known area beyond its last one.
void refuse_newer(Connection& db, const std::vector<AreaSchema>& areas);
// Applies every step not yet applied, area by area in the given order, each step
// in its own transaction (a second process applying it meanwhile is noticed).
void migrate(Connection& db, const std::vector<AreaSchema>& areas);

}  // namespace quarvo::db
