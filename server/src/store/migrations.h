#pragma once
#include <vector>

#include "store/sqlite_db.h"

namespace quarvo::store {

struct Migration {
  int version;
  const char* name;
  const char* sql;
};

// The one ordered list of schema changes. Append only: a released step is never
// edited, a later step alters what it must.
const std::vector<Migration>& migrations();

// Applies every step newer than the file's version, each in its own transaction.
void migrate(SqliteDb& db);
int schema_version(SqliteDb& db);

}  // namespace quarvo::store
