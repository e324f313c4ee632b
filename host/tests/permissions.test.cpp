#include <gtest/gtest.h>

#include "permissions.h"

namespace quarvo::permissions {
namespace {

const Caller kMainPage{"main", "quarvo-app://localhost/index.html"};

TEST(Permissions, GrantsTheFacilitiesToTheMainWindowsOwnDocument) {
  for (const char* op : {"deepLink.getCurrent", "http.send", "http.cancel", "http.execute", "http.readBody",
                         "http.cancelBody", "opener.open"}) {
    EXPECT_EQ(check(kMainPage, op), std::nullopt) << op;
  }
}

TEST(Permissions, RefusesWhatTheTableLeavesOut) {
  // The deep-link facility offers registration, but the page may not use it.
  for (const char* op : {"deepLink.register", "deepLink.unregister", "deepLink.isRegistered", "opener.reveal",
                         "window.close", "", "http.send "}) {
    auto refusal = check(kMainPage, op);
    ASSERT_TRUE(refusal) << op;
    EXPECT_EQ(*refusal, "Operation " + std::string(op) + " not allowed by the host permissions");
  }
}

TEST(Permissions, RefusesOtherWindowsAndRemoteContent) {
  EXPECT_TRUE(check({"settings", "quarvo-app://localhost/"}, "http.send"));
  EXPECT_TRUE(check({"", "quarvo-app://localhost/"}, "http.send"));
  for (const char* page : {"https://evil.test/", "http://localhost/", "quarvo-app://localhost.evil.test/",
                           "quarvo-app://localhost@evil.test/", "quarvo-app://localhost:81/", "about:blank",
                           "", "quarvo-app:localhost/"}) {
    EXPECT_TRUE(check({"main", page}, "http.send")) << page;
  }
  EXPECT_FALSE(check({"main", "quarvo-app://localhost"}, "http.send"));
}

}  // namespace
}  // namespace quarvo::permissions
