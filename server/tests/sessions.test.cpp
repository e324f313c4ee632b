// How sessions end on the server: sign-out ends the one session it is sent with;
// a new password or a deactivation ends every session of the member, for good.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/areas.h"
#include "areas/auth/sql_session_store.h"
#include "core/secrets.h"
#include "tasks_http.h"
#include "test_server.h"

using namespace quarvo::testing;
using nlohmann::json;

namespace {

class SessionEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = ServerProcess::start(db(), true);
    api_ = std::make_unique<httplib::Client>(server_->api());
  }
  std::string db() const { return dir_.file("db.sqlite3"); }
  int me(const std::string& token) { return status_of(get_with(*api_, "/auth/me", token)); }
  httplib::Result logout(const std::string& token) {
    httplib::Headers h;
    if (!token.empty()) h.emplace("Authorization", "Bearer " + token);
    return api_->Post("/auth/logout", h, "{}", "application/json");
  }
  // A change made through the sessions store, as the areas that offer it do,
  // on the database the running server uses.
  void change(const std::function<void(quarvo::areas::auth::SessionStore&)>& what) {
    auto conn = quarvo::app::open_database(quarvo::testing::test_database(db()));
    quarvo::areas::auth::SqlSessionStore sessions(*conn);
    what(sessions);
  }
  TempDir dir_;
  std::unique_ptr<ServerProcess> server_;
  std::unique_ptr<httplib::Client> api_;
};

}  // namespace

TEST_F(SessionEnd, SignOutEndsOnlyTheSessionItIsSentWith) {
  const auto desk = token_of(*api_, kCounsellor);
  const auto laptop = token_of(*api_, kCounsellor);
  ASSERT_EQ(me(desk), 200);
  ASSERT_EQ(me(laptop), 200);

  const auto r = logout(desk);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200) << r->body;
  EXPECT_EQ(me(desk), 401);
  EXPECT_EQ(me(laptop), 200) << "the member's other session goes on";

  // An ended or missing session has nothing left to end; the page ignores the answer.
  EXPECT_EQ(status_of(logout(desk)), 401);
  EXPECT_EQ(status_of(logout("")), 401);
  // The page's call carries "{}"; an empty body does as well.
  EXPECT_EQ(status_of(api_->Post("/auth/logout", bearer(laptop), "", "application/json")), 200);
  EXPECT_EQ(me(laptop), 401);
}

TEST_F(SessionEnd, ANewPasswordOrADeactivationEndsEverySessionForGood) {
  struct Case {
    const char* name;
    DemoAccount who;
    std::function<void(quarvo::areas::auth::SessionStore&, long long)> apply;
    std::function<void(quarvo::areas::auth::SessionStore&, long long)> undo;  // may be empty
    const char* password_after;
  };
  quarvo::secrets::init();
  const Case cases[] = {
      {"new password", kLion,
       [](auto& s, long long m) { s.replace_password(m, quarvo::secrets::hash_password("nova-senha"), ""); }, {},
       "nova-senha"},
      {"deactivated, then reactivated", kAna, [](auto& s, long long m) { s.set_active(m, false); },
       [](auto& s, long long m) { s.set_active(m, true); }, "quarvo123"},
  };
  const auto bystander = token_of(*api_, kDirector);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto first = token_of(*api_, c.who);
    const auto second = token_of(*api_, c.who);
    ASSERT_EQ(me(first), 200);
    ASSERT_EQ(me(second), 200);

    change([&](auto& s) { c.apply(s, c.who.matricula); });
    EXPECT_EQ(me(first), 401);
    EXPECT_EQ(me(second), 401);
    if (c.undo) change([&](auto& s) { c.undo(s, c.who.matricula); });
    EXPECT_EQ(me(first), 401) << "an old token never comes back";
    EXPECT_EQ(me(second), 401);

    const auto fresh = sign_in(*api_, c.who.matricula, c.who.email, c.who.nascimento, c.password_after);
    ASSERT_FALSE(fresh.empty());
    EXPECT_EQ(me(fresh), 200);
  }
  // The old password no longer opens a session.
  EXPECT_TRUE(token_of(*api_, kLion).empty());
  EXPECT_EQ(me(bystander), 200) << "other members' sessions are not touched";
}
