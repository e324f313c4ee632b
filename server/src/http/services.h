#pragma once
#include "services/attendance_service.h"
#include "services/auth_service.h"
#include "services/club_service.h"
#include "services/task_service.h"
#include "services/test_service.h"
#include "store/store.h"

namespace quarvo::http {

// What the route tables reach: one instance per domain, sharing one store.
struct Services {
  explicit Services(store::Store& s) : store(s), auth(s), clubs(s), attendance(s), tasks(s), tests(s) {}
  store::Store& store;
  AuthService auth;
  ClubService clubs;
  AttendanceService attendance;
  TaskService tasks;
  TestService tests;
};

// Route tables, one per domain. Within a table, literal paths are registered
// before parameter paths so that the literal wins.
void add_auth_routes(httplib::Server& server, Services& services);
void add_club_routes(httplib::Server& server, Services& services);
void add_chat_routes(httplib::Server& server, Services& services);
void add_frequency_routes(httplib::Server& server, Services& services);
void add_task_routes(httplib::Server& server, Services& services);
void add_test_routes(httplib::Server& server, Services& services);

}  // namespace quarvo::http
