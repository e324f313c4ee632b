#pragma once
#include <httplib.h>

#include <memory>
#include <string>
#include <vector>

#include "app/area.h"
#include "db/connection.h"
#include "http/routes.h"

namespace quarvo::app {

// Every area of area_list.h, in its order.
const std::vector<Area>& areas();

// Opens the database and brings every area's schema up to date (a file of the
// single-version era is first converted). Throws db::SchemaTooNew for a
// database written by a newer quarvo-server.
std::unique_ptr<db::Connection> open_database(const std::string& target);
// The same on an open connection.
void migrate(db::Connection& db);

// Every area's routes on the two listeners, and what those routes need, kept
// for as long as this object lives (it must outlive the listeners' use of them).
class Installation {
 public:
  Installation(db::Connection& db, httplib::Server& api, httplib::Server& chat, const sealing::Sealer& sealer);
  const http::Routes& api_routes() const { return routes_; }

 private:
  http::Routes routes_;
  Registry registry_;
};

}  // namespace quarvo::app
