#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "db/connection.h"

namespace quarvo::db {

// Rows per table after a copy, as counted again in both databases.
struct CopiedTable {
  std::string table;
  std::int64_t source_rows = 0;
  std::int64_t copied_rows = 0;
};

// A copy that could not be made, or whose counts do not match.
class CopyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Copies every row of every table of `from` into `to`, which must hold the same
// schema (both migrated by this quarvo-server) and no row in any of `guarded`
// (the tables whose rows would be a club's data). Whatever else `to` holds,
// such as reference rows its schema steps wrote, is replaced by the source's.
// Ids are kept; parents are written before the tables that refer to them; the
// whole copy is one transaction of `to`, read from one snapshot of `from`.
// Afterwards the rows are counted again on both sides: a difference throws
// CopyError (and nothing is written).
std::vector<CopiedTable> copy_database(Connection& from, Connection& to, const std::vector<std::string>& guarded);

}  // namespace quarvo::db
