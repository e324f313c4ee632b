#include <gtest/gtest.h>

#include "permissions.h"

namespace quarvo::permissions {
namespace {

const Caller kMainPage{"main", "quarvo-app://localhost/index.html"};

TEST(Permissions, GrantsTheFacilitiesToTheMainWindowsOwnDocument) {
  for (const char* op : {"deepLink.getCurrent", "http.cancel", "http.failure", "opener.open"}) {
    EXPECT_EQ(check(kMainPage, op), std::nullopt) << op;
  }
}

TEST(Permissions, RefusesWhatTheTableLeavesOut) {
  // The deep-link facility offers registration, but the page may not use it.
  for (const char* op : {"deepLink.register", "deepLink.unregister", "deepLink.isRegistered", "opener.reveal",
                         "window.close", "", "http.cancel ", "http.send", "http.readBody"}) {
    auto refusal = check(kMainPage, op);
    ASSERT_TRUE(refusal) << op;
    EXPECT_EQ(*refusal, "Operation " + std::string(op) + " not allowed by the host permissions");
  }
}

TEST(Permissions, RefusesOtherWindowsAndRemoteContent) {
  EXPECT_TRUE(check({"settings", "quarvo-app://localhost/"}, "http.cancel"));
  EXPECT_TRUE(check({"", "quarvo-app://localhost/"}, "http.cancel"));
  EXPECT_TRUE(check_caller({"settings", "quarvo-app://localhost/"}, kMainWindow));
  for (const char* page : {"https://evil.test/", "http://localhost/", "quarvo-app://localhost.evil.test/",
                           "quarvo-app://localhost@evil.test/", "quarvo-app://localhost:81/", "about:blank",
                           "", "quarvo-app:localhost/"}) {
    EXPECT_TRUE(check({"main", page}, "http.cancel")) << page;
    EXPECT_EQ(check_caller({"main", page}, kMainWindow), "HTTP bridge request not allowed for remote content") << page;
  }
  EXPECT_FALSE(check({"main", "quarvo-app://localhost"}, "http.cancel"));
  EXPECT_FALSE(check_caller({"main", "quarvo-app://localhost/index.html"}, kMainWindow));
}

}  // namespace
}  // namespace quarvo::permissions
