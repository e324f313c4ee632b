#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "injected_script.h"
#include "invoke.h"
#include "invoke_wire.h"

namespace quarvo {
namespace {

using nlohmann::json;

const permissions::Caller kMainPage{"main", "quarvo-app://localhost/index.html"};

class InvokeTest : public ::testing::Test {
 protected:
  InvokeTest()
      : opener_scope_("https://login.example/api/auth/discord/authorize"),
        bridge_(HttpScope("https://api.example"), bridge_options()),
        exchanges_(bridge_) {
    targets_.deep_links = &links_;
    targets_.exchanges = &exchanges_;
    targets_.opener_scope = &opener_scope_;
    targets_.open_external = [this](const std::string& address) {
      opened_.push_back(address);
      return open_failure_;
    };
  }

  static http::BridgeOptions bridge_options() {
    http::BridgeOptions o;
    o.env = [](const char*) { return std::nullopt; };
    return o;
  }

  // Every operation here answers synchronously.
  Outcome<json> call(std::string_view op, json args, const permissions::Caller& caller = kMainPage) {
    std::optional<Outcome<json>> result;
    invoke(targets_, caller, op, args, [&](Outcome<json> r) { result = std::move(r); });
    EXPECT_TRUE(result.has_value()) << op;
    return result.value_or(Outcome<json>::failure("no reply"));
  }

  DeepLinks links_;
  OpenerScope opener_scope_;
  http::Bridge bridge_;
  http::Exchanges exchanges_;
  InvokeTargets targets_;
  std::vector<std::string> opened_;
  std::string open_failure_;
};

TEST_F(InvokeTest, DeepLinkQueryAndRefusedRegistration) {
  EXPECT_EQ(call("deepLink.getCurrent", json::object()).value, json(nullptr));
  links_.handle_arguments({"quarvo", "quarvo://auth#t=1"});
  EXPECT_EQ(call("deepLink.getCurrent", json::object()).value, json({"quarvo://auth#t=1"}));
  // Asking again gives the same list.
  EXPECT_EQ(call("deepLink.getCurrent", json::object()).value, json({"quarvo://auth#t=1"}));

  auto refused = call("deepLink.register", {{"scheme", "evil"}});
  EXPECT_FALSE(refused.ok());
  EXPECT_EQ(refused.error, "Operation deepLink.register not allowed by the host permissions");
}

TEST_F(InvokeTest, NothingRunsForARemotePage) {
  links_.handle_arguments({"quarvo", "quarvo://auth#t=1"});
  const permissions::Caller remote{"main", "https://evil.test/"};
  EXPECT_FALSE(call("deepLink.getCurrent", json::object(), remote).ok());
  EXPECT_FALSE(call("opener.open", {{"url", "https://example.org/"}}, remote).ok());
  EXPECT_TRUE(opened_.empty());
}

TEST_F(InvokeTest, OpenerChecksTheScopeBeforeOpening) {
  EXPECT_TRUE(call("opener.open", {{"url", "https://login.example/api/auth/discord/authorize?source=desktop"}}).ok());
  auto refused = call("opener.open", {{"url", "mailto:a@b.c"}});
  EXPECT_EQ(refused.error, "Not allowed to open url mailto:a@b.c");
  EXPECT_FALSE(call("opener.open", {{"url", "https://example.org/"}, {"with", "/bin/sh"}}).ok());
  EXPECT_EQ(opened_, std::vector<std::string>{"https://login.example/api/auth/discord/authorize?source=desktop"});

  open_failure_ = "No application is registered as handling this file";
  EXPECT_EQ(call("opener.open", {{"url", "https://example.org/"}}).error, open_failure_);
  // Showing a file in its folder is not granted.
  EXPECT_FALSE(call("opener.reveal", {{"path", "/etc"}}).ok());
}

TEST_F(InvokeTest, BridgeSteeringTakesTheExchangeId) {
  EXPECT_TRUE(call("http.cancel", {{"id", "a1"}}).ok());
  EXPECT_EQ(call("http.failure", {{"id", "a1"}}).value, json(nullptr));
  EXPECT_EQ(call("http.cancel", {{"rid", 3}}).error, "invalid arguments for http.cancel");
  EXPECT_EQ(call("http.failure", json::array()).error, "invalid arguments for http.failure");
  // The old piecewise operations are gone: bodies travel through the app origin.
  EXPECT_EQ(call("http.readBody", {{"rid", 1}}).error, "Operation http.readBody not allowed by the host permissions");
}

TEST(InvokeRegistry, NamesAreUniqueAndTheInjectedScriptCallsOnlyRegisteredOnes) {
  std::set<std::string_view> names;
  for (const auto& op : invoke_operations()) {
    EXPECT_TRUE(names.insert(op.name).second) << op.name;
    EXPECT_EQ(permissions::check(kMainPage, op.name), std::nullopt) << op.name;
  }
  const std::string script = injected_script();
  const std::regex call(R"(invoke\('([^']+)')");
  int calls = 0;
  for (auto it = std::sregex_iterator(script.begin(), script.end(), call); it != std::sregex_iterator(); ++it, ++calls)
    EXPECT_NE(find_invoke_operation((*it)[1].str()), nullptr) << (*it)[1].str();
  EXPECT_GT(calls, 0);
}

// The addresses a document starts with: read back exactly, in plain ASCII (a raw line
// separator inside an address must not end the statement).
TEST(InjectedScript, LaunchAddressesComeWithTheAppsOwnDocuments) {
  const std::string prefix = "window.__QUARVO_LAUNCH__ && window.__QUARVO_LAUNCH__(";
  const struct {
    std::optional<std::vector<std::string>> current;
    json expected;
  } cases[] = {
      {std::nullopt, nullptr},
      {std::vector<std::string>{"quarvo://e2e/first?n=1"}, json::array({"quarvo://e2e/first?n=1"})},
      {std::vector<std::string>{"quarvo://a\"b');x(\u2028\n\u00e7"},
       json::array({"quarvo://a\"b');x(\u2028\n\u00e7"})},
  };
  for (const auto& c : cases) {
    const std::string script = launch_addresses_script(c.current);
    ASSERT_TRUE(script.starts_with(prefix) && script.ends_with(");")) << script;
    const std::string argument = script.substr(prefix.size(), script.size() - prefix.size() - 2);
    for (unsigned char ch : argument) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << script;
    EXPECT_EQ(json::parse(argument), c.expected) << script;
  }
}

TEST(InvokeWire, RequestRecordFromJson) {
  auto r = wire::request_from_json({{"method", "POST"},
                                    {"url", "https://api.example/a"},
                                    {"headers", json::array({json::array({"content-type", "application/json"})})},
                                    {"connectTimeout", 60000}});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.value->data, std::nullopt);  // the body is never part of the description
  EXPECT_EQ(r.value->connect_timeout_ms, 60000);
  ASSERT_EQ(r.value->headers.size(), 1u);
  EXPECT_EQ(r.value->headers[0].first, "content-type");
  EXPECT_FALSE(wire::request_from_json({{"url", "u"}, {"headers", {{"a"}}}}).ok());
  EXPECT_FALSE(wire::request_from_json({{"url", "u"}, {"connectTimeout", -1}}).ok());
}

}  // namespace
}  // namespace quarvo
