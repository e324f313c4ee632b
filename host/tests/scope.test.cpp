#include <gtest/gtest.h>

#include "scope.h"
#include "settings.h"

namespace quarvo {
namespace {

struct ScopeCase {
  const char* address;
  bool admitted;
};

void PrintTo(const ScopeCase& c, std::ostream* os) { *os << c.address; }

class HttpScopeTable : public ::testing::TestWithParam<ScopeCase> {};

TEST_P(HttpScopeTable, AdmitsOnlyTheBackEndOrigin) {
  HttpScope scope("https://api.example");
  EXPECT_EQ(scope.admit(GetParam().address).has_value(), GetParam().admitted);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, HttpScopeTable,
    ::testing::Values(
        ScopeCase{"https://api.example/auth/me", true}, ScopeCase{"https://api.example/", true},
        ScopeCase{"https://api.example", true}, ScopeCase{"https://api.example/a?x=1&y=%2F", true},
        ScopeCase{"https://API.Example/tarefas", true}, ScopeCase{"HTTPS://api.example/tarefas", true},
        ScopeCase{"https://api.example:443/x", true},
        ScopeCase{"https://api.example/a/../b", true},
        // Userinfo makes the text start like the base URL while the host is another.
        ScopeCase{"https://api.example@evil.test/", false},
        ScopeCase{"https://api.example:443@evil.test/", false},
        ScopeCase{"https://user:pw@api.example/", false},
        ScopeCase{"https://api.example%2F@evil.test/", false},
        ScopeCase{"https://api.example\\@evil.test/", false},
        ScopeCase{"https://api.example.evil.test/", false}, ScopeCase{"https://evil.test/api.example/", false},
        ScopeCase{"https://api.example:8443/", false}, ScopeCase{"http://api.example/", false},
        ScopeCase{"https://api.example/%2F%2Fevil", false}, ScopeCase{"https://api.example/a%5C..%5Cb", false},
        ScopeCase{"https://api.example/%2e%2e/x", false}, ScopeCase{"https://api.example/a b", false},
        ScopeCase{"https://api.example/\nx", false}, ScopeCase{"ftp://api.example/", false},
        ScopeCase{"api.example/x", false}, ScopeCase{"", false}));

TEST(HttpScope, KeepsRequestsUnderTheBasePath) {
  HttpScope scope("https://api.example/v1/");
  EXPECT_TRUE(scope.admit("https://api.example/v1/membros"));
  EXPECT_TRUE(scope.admit("https://api.example/v1"));
  EXPECT_FALSE(scope.admit("https://api.example/v10/membros"));
  EXPECT_FALSE(scope.admit("https://api.example/v1/../admin"));
  EXPECT_FALSE(scope.admit("https://api.example/v1%2F..%2Fadmin"));
  EXPECT_FALSE(scope.admit("https://api.example/admin"));
}

TEST(HttpScope, ReturnsTheAddressThatWasChecked) {
  HttpScope scope("https://api.example");
  EXPECT_EQ(scope.admit("HTTPS://api.example:443/a/./b/../c?q=1"), "https://api.example/a/c?q=1");
}

TEST(HttpScope, RefusesTheChatSignInServiceOfTheBuild) {
  HttpScope scope(settings::api_base_url());
  std::string authorize = std::string(settings::chat_authorize_url()) + "?source=desktop";
  EXPECT_FALSE(scope.admit(authorize));
  EXPECT_TRUE(scope.admit(std::string(settings::api_base_url()) + "/auth/me"));
  EXPECT_EQ(http_scope_refusal(authorize), "url not allowed on the configured scope: " + authorize);
}

// Nothing is checked when the scope is made: a base that cannot be used is found on
// the first request, which it refuses like every later one, saying why.
TEST(HttpScope, AnUnusableBaseAdmitsNothingAndSaysWhy) {
  for (const char* base : {"http://api.example", "https://u@api.example", "https://api.example/?a=1",
                           "https://api.example/#f", "api.example", ""}) {
    HttpScope scope(base);
    for (const char* address : {"https://api.example/auth/me", "http://api.example/auth/me", base}) {
      EXPECT_FALSE(scope.admit(address)) << base << " " << address;
      EXPECT_EQ(scope.refusal(address),
                http_scope_refusal(address) + " (" + *settings::base_url_problem(base) + ")")
          << base;
    }
  }
  HttpScope usable("https://api.example");
  EXPECT_EQ(usable.refusal("https://evil.test/"), http_scope_refusal("https://evil.test/"));
}

class OpenerScopeTable : public ::testing::TestWithParam<ScopeCase> {};

TEST_P(OpenerScopeTable, AdmitsWebAddressesOnly) {
  OpenerScope scope("https://login.example/api/auth/discord/authorize");
  EXPECT_EQ(scope.admit(GetParam().address).has_value(), GetParam().admitted);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, OpenerScopeTable,
    ::testing::Values(ScopeCase{"https://login.example/api/auth/discord/authorize?source=desktop", true},
                      ScopeCase{"https://drive.example/materiais/1.pdf", true},
                      ScopeCase{"http://example.org/", true}, ScopeCase{"HTTPS://Example.org/x", true},
                      ScopeCase{"mailto:clube@example.org", false}, ScopeCase{"file:///etc/passwd", false},
                      ScopeCase{"javascript:alert(1)", false}, ScopeCase{"quarvo://auth#x", false},
                      ScopeCase{"https:\\\\evil.test", false}, ScopeCase{"https://evil.test/a b", false},
                      ScopeCase{"https://evil.test/\x01", false}, ScopeCase{"/relative/path", false},
                      ScopeCase{"", false}));

TEST(OpenerScope, AdmitsTheAuthorizePageOfTheBuild) {
  OpenerScope scope(settings::chat_authorize_url());
  std::string address = std::string(settings::chat_authorize_url()) + "?source=desktop";
  EXPECT_EQ(scope.admit(address), address);
  EXPECT_EQ(opener_scope_refusal("mailto:a@b.c"), "Not allowed to open url mailto:a@b.c");
}

TEST(Settings, PlainHttpOnlyForLoopback) {
  EXPECT_FALSE(settings::base_url_problem("https://api.example"));
  EXPECT_FALSE(settings::base_url_problem("http://127.0.0.1:8787"));
  EXPECT_FALSE(settings::base_url_problem("http://localhost:8787"));
  EXPECT_FALSE(settings::base_url_problem("http://[::1]:8787"));
  EXPECT_TRUE(settings::base_url_problem("http://api.example"));
  EXPECT_TRUE(settings::base_url_problem("http://127.0.0.1.evil.test"));
  EXPECT_TRUE(settings::base_url_problem("https://u@api.example"));
  EXPECT_TRUE(settings::base_url_problem("api.example"));
  EXPECT_FALSE(settings::base_url_problem(settings::api_base_url()));
}

}  // namespace
}  // namespace quarvo
