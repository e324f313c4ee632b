/*
 * Lets the task and test suites run requests as demo members. A test signs a demo account in with
 * token_of and sends requests with send under that token to the server that DemoClubTest started
 * for it. It then picks record ids out of listings with id_where, so no test depends on fixed ids.
 */
#pragma once
// Requests with a bearer token for the task and test endpoint tests.
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <string>

#include "test_server.h"

namespace quarvo::testing {

inline httplib::Headers bearer(const std::string& token) { return {{"Authorization", "Bearer " + token}}; }

inline httplib::Result send(httplib::Client& api, const std::string& method, const std::string& path,
                            const std::string& token, const std::string& body = "{}") {
  // Any method other than POST, PUT, PATCH or DELETE falls through to GET; GET and DELETE send no
  // body, and the others send {} when none is given.
  if (method == "POST") return api.Post(path, bearer(token), body, "application/json");
  if (method == "PUT") return api.Put(path, bearer(token), body, "application/json");
  if (method == "PATCH") return api.Patch(path, bearer(token), body, "application/json");
  if (method == "DELETE") return api.Delete(path, bearer(token));
  return api.Get(path, bearer(token));
}

// A fresh server with the demo club for each test, and the list under `key` of a GET.
class DemoClubTest : public ::testing::Test {
 protected:
  void SetUp() override { server_ = ServerProcess::start(dir_.file("db.sqlite3"), true); }
  httplib::Client api() { return server_->api(); }
  nlohmann::json list_of(const std::string& path, const char* key, const std::string& token) {
    auto c = api();
    return json_of(send(c, "GET", path, token))[key];
  }
  // dir_ is declared before server_, and members are destroyed in reverse order, so the server
  // stops before its temporary directory and database are removed.
  TempDir dir_;
  std::unique_ptr<ServerProcess> server_;
};

// 0 stands for no response at all, a value no HTTP status uses, so a failed connection never
// matches an expected status.
inline int status_of(const httplib::Result& r) { return r ? r->status : 0; }

struct DemoAccount {
  long long matricula;
  const char* email;
  const char* nascimento;
};
inline constexpr DemoAccount kDirector{2024000001, "diretor@demo.quarvo.test", "12/03/1985"};
inline constexpr DemoAccount kCounsellor{2024000005, "conselheiro@demo.quarvo.test", "14/02/1998"};
inline constexpr DemoAccount kPathfinder{2024000006, "desbravador@demo.quarvo.test", "09/09/2012"};
inline constexpr DemoAccount kLion{2024000008, "padioleiro@demo.quarvo.test", "03/04/1995"};
inline constexpr DemoAccount kAna{2024000011, "ana.souza@demo.quarvo.test", "04/03/2010"};

// Every demo account shares one password.
inline std::string token_of(httplib::Client& api, const DemoAccount& a) {
  return sign_in(api, a.matricula, a.email, a.nascimento, "quarvo123");
}

// The id of the first listed record whose `field` equals `value`; -1 when none.
inline long long id_where(const nlohmann::json& list, const char* field, const std::string& value) {
  // A record without the field compares as an empty string, and at throws if a matching record has
  // no id.
  for (const auto& r : list)
    if (r.value(field, std::string()) == value) return r.at("id").get<long long>();
  return -1;
}

}  // namespace quarvo::testing
