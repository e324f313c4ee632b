#pragma once
#include <httplib.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/sealing.h"
#include "db/connection.h"
#include "db/migrations.h"
#include "http/routes.h"

namespace quarvo::app {

// What an area's register_area() receives: the database, the REST route table
// (with the signed-in wrapper), the chat sign-in listener and the key that seals
// secrets kept in the database. Services the
// routes capture are handed to keep(), which holds them as long as the listeners.
class Registry {
 public:
  Registry(db::Connection& db, http::Routes& api, httplib::Server& chat, const sealing::Sealer& sealer)
      : db_(db), api_(api), chat_(chat), sealer_(sealer) {}

  db::Connection& db() { return db_; }
  const sealing::Sealer& sealer() const { return sealer_; }
  http::Routes& api() { return api_; }
  httplib::Server& chat() { return chat_; }

  template <class T>
  T& keep(std::unique_ptr<T> owned) {
    T& ref = *owned;
    kept_.push_back(std::shared_ptr<T>(std::move(owned)));
    return ref;
  }

 private:
  db::Connection& db_;
  http::Routes& api_;
  httplib::Server& chat_;
  const sealing::Sealer& sealer_;
  std::vector<std::shared_ptr<void>> kept_;
};

// Shared by the demo steps of the areas, which run in list order inside one
// transaction: the clubs area creates the demo club and sets `clube_id`.
struct DemoSeed {
  db::Connection& db;
  std::int64_t clube_id = 0;
  // How many times larger than the demo club to make it (--demo-size): copies
  // 2..size add units named with their number, members, roll calls, tasks with
  // answers, tests with submissions and point movements of the same shapes.
  int size = 1;
};

// One server area: its name (also its key in the schema_steps table), its
// numbered schema steps, the function that registers its routes and, when it
// has demo data, its demo step.
struct Area {
  std::string name;
  std::vector<db::Migration> migrations;
  std::function<void(Registry&)> register_area;
  std::function<void(DemoSeed&)> seed_demo;
};

}  // namespace quarvo::app
