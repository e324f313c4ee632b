#pragma once
#include "services/auth_service.h"
#include "services/club_service.h"
#include "store/store.h"

namespace quarvo::http {

// What the route tables reach: one instance per domain, sharing one store.
struct Services {
  explicit Services(store::Store& s) : store(s), auth(s), clubs(s) {}
  store::Store& store;
  AuthService auth;
  ClubService clubs;
};

// Route tables, one per domain. Within a table, literal paths are registered
// before parameter paths so that the literal wins.
void add_auth_routes(httplib::Server& server, Services& services);
void add_club_routes(httplib::Server& server, Services& services);
void add_chat_routes(httplib::Server& server, Services& services);

}  // namespace quarvo::http
