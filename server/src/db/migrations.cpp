/*
 * Records the applied schema steps of each area in schema_steps and applies the missing ones.
 * migrate first runs any engine setup and creates the steps table in one transaction. It then
 * refuses a database that records an unknown area or a step beyond the known ones. Each step then
 * runs in its own transaction, which first takes the schema lock and then reads the area's version
 * again.
 */
#include "db/migrations.h"

#include <map>

#include "util/dates.h"

namespace quarvo::db {

void ensure_steps_table(Connection& db) {
  db.script(db.dialect().schema(
      "CREATE TABLE IF NOT EXISTS schema_steps ("
      " area TEXT NOT NULL, version INTEGER NOT NULL, nome TEXT NOT NULL, aplicada_em TEXT NOT NULL,"
      " PRIMARY KEY (area, version)){strict};"));
}

int schema_version(Connection& db, std::string_view area) {
  // COALESCE turns the NULL that MAX gives for an area with no rows into 0.
  return static_cast<int>(
      db.scalar("SELECT COALESCE(MAX(version), 0) FROM schema_steps WHERE area = ?", {area}));
}

void record_step(Connection& db, std::string_view area, const Migration& step) {
  db.execute("INSERT INTO schema_steps (area, version, nome, aplicada_em) VALUES (?, ?, ?, ?)",
             {area, step.version, step.name, dates::utc_now_iso()});
}

void refuse_newer(Connection& db, const std::vector<AreaSchema>& areas) {
  std::map<std::string, int> known;
  // An area with no steps counts as 0, so any step recorded for it is refused as newer.
  for (const auto& a : areas) known[a.area] = a.steps.empty() ? 0 : a.steps.back().version;
  std::vector<std::pair<std::string, int>> recorded;
  db.run("SELECT area, MAX(version) FROM schema_steps GROUP BY area ORDER BY area", {},
         [&](const Row& r) { recorded.emplace_back(r.text(0), static_cast<int>(r.int64(1))); });
  for (const auto& [area, version] : recorded) {
    const auto it = known.find(area);
    if (it == known.end())
      throw SchemaTooNew("the database holds the area \"" + area +
                         "\", which this quarvo-server does not know; it was written by a newer "
                         "version, so use that version or a newer one");
    if (version > it->second)
      throw SchemaTooNew("the database schema of the area \"" + area + "\" is at step " +
                         std::to_string(version) + ", newer than this quarvo-server knows (" +
                         std::to_string(it->second) + "); use a newer quarvo-server");
  }
}

void migrate(Connection& db, const std::vector<AreaSchema>& areas) {
  // On SQLite the lock text is empty, since its write transaction already holds the file.
  const auto take_turn = [&] {
    if (const auto lock = db.dialect().schema_lock(); !lock.empty()) db.execute(lock);
  };
  db.transaction([&] {
    take_turn();
    if (const auto setup = db.dialect().schema_setup(); !setup.empty()) db.script(setup);
    ensure_steps_table(db);
  });
  refuse_newer(db, areas);
  for (const auto& a : areas) {
    for (const auto& step : a.steps) {
      db.transaction([&] {
        take_turn();
        // The version is read only after taking the lock, so a step another process applied
        // meanwhile is skipped rather than run twice. Returning here commits an empty transaction.
        if (schema_version(db, a.area) >= step.version) return;
        db.script(db.dialect().schema(step.sql));
        record_step(db, a.area, step);
      });
    }
  }
}

}  // namespace quarvo::db
