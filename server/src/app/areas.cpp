/*
 * Builds one ordered list of server areas by including area_list.h twice, with a different
 * QUARVO_AREA each time: first to declare every area's area() function, then to call each one in
 * list order. migrate first converts a database that still has the older single-version table,
 * then hands every area's name and migrations to db::migrate; open_database runs the same steps
 * right after opening. Installation builds the route table and the registry, then lets each area
 * add its routes and keep its services there.
 */
#include "app/areas.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace quarvo::areas {
// Declares each listed area's area() so that the list in areas() can call it; each area's folder
// defines it.
#define QUARVO_AREA(name) \
  namespace name {        \
  app::Area area();       \
  }
#include "app/area_list.h"
#undef QUARVO_AREA
}  // namespace quarvo::areas

namespace quarvo::app {
namespace {

// Files created before each area kept its own steps recorded one version for
// the whole schema in `schema_migrations`. Its version 1 created exactly the
// tables that the first step of each of these areas creates now.
constexpr std::array<std::string_view, 6> kAreasOfLegacyVersion1 = {
    "clubs", "auth", "attendance", "tasks", "specialty_tests", "planned"};

void adopt_legacy_version(db::Connection& db) {
  // This check runs outside a transaction, so an already converted database opens without taking a
  // write transaction.
  if (!db.has_table("schema_migrations")) return;
  db.transaction([&] {
    if (!db.has_table("schema_migrations")) return;  // converted meanwhile by another process
    // COALESCE turns an empty schema_migrations into version 0; that records no steps and only
    // drops the old table.
    const auto version = db.scalar("SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
    if (version > 1)
      throw db::SchemaTooNew("the database schema is at version " + std::to_string(version) +
                             ", newer than this quarvo-server knows (1); use a newer quarvo-server");
    db::ensure_steps_table(db);
    // Only version 1 maps to known steps. Each area in the list that has no recorded step yet gets
    // its first migration marked as done, so db::migrate does not run it again. Areas outside the
    // list stay at 0 and receive every step.
    if (version == 1) {
      for (const auto& area : areas()) {
        if (std::find(kAreasOfLegacyVersion1.begin(), kAreasOfLegacyVersion1.end(), area.name) ==
                kAreasOfLegacyVersion1.end() ||
            db::schema_version(db, area.name) > 0)
          continue;
        db::record_step(db, area.name, area.migrations.front());
      }
    }
    // The drop happens in the same transaction, so a later open stops at the first has_table
    // check.
    db.execute("DROP TABLE schema_migrations");
  });
}

std::vector<db::AreaSchema> schemas() {
  std::vector<db::AreaSchema> out;
  for (const auto& a : areas()) out.push_back({a.name, a.migrations});
  return out;
}

}  // namespace

const std::vector<Area>& areas() {
  // A function-local static is built on the first call, so every caller shares one vector in
  // area_list.h order.
  static const std::vector<Area> list{
#define QUARVO_AREA(name) quarvo::areas::name::area(),
#include "app/area_list.h"
#undef QUARVO_AREA
  };
  return list;
}

void migrate(db::Connection& db) {
  adopt_legacy_version(db);
  db::migrate(db, schemas());
}

std::unique_ptr<db::Connection> open_database(const std::string& target) {
  auto db = db::open(target);
  migrate(*db);
  return db;
}

Installation::Installation(db::Connection& db, httplib::Server& api, httplib::Server& chat,
                           const sealing::Sealer& sealer)
    : routes_(api), registry_(db, routes_, chat, sealer) {
  // Areas register in list order, and an area whose register_area is empty is skipped.
  for (const auto& area : areas())
    if (area.register_area) area.register_area(registry_);
}

}  // namespace quarvo::app
