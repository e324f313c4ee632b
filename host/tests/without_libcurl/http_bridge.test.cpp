// The bridge on a machine where libcurl cannot be loaded. This program is built with the
// platform's own loader looking for a library that does not exist, and links no libcurl:
// a process tries to load the library once, so this case cannot share a process with
// the tests that use it.
#include <arpa/inet.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "asset_paths.h"
#include "curl_api.h"
#include "curl_loader.h"
#include "http_bridge.h"
#include "http_exchange.h"
#include "scope.h"
#include "url.h"

namespace quarvo::http {
namespace {

constexpr const char* kNoLibrary = "the HTTP bridge could not load libcurl";

// A loopback port that listens and never answers: any request let through shows up here
// as a connection.
class Listener {
 public:
  Listener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd_, 8) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      throw std::runtime_error("no loopback listener");
    base_ = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  }
  ~Listener() { ::close(fd_); }
  const std::string& base() const { return base_; }
  // Whether anything connected within `ms`; a bridge thread would have by then.
  bool connected_within(int ms) const {
    pollfd p{fd_, POLLIN, 0};
    return ::poll(&p, 1, ms) > 0;
  }

 private:
  int fd_ = -1;
  std::string base_;
};

class WithoutLibcurl : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only meaningful if nothing in this process brought libcurl in some other way.
    ASSERT_EQ(::dlsym(RTLD_DEFAULT, "curl_easy_init"), nullptr);
    quarvo::platform::install_curl_loader();
    BridgeOptions options;
    options.env = [](const char*) { return std::nullopt; };
    bridge_ = std::make_unique<Bridge>(HttpScope(listener_.base()), std::move(options));
  }

  RequestRecord get(const std::string& path) const {
    RequestRecord r;
    r.url = listener_.base() + path;
    return r;
  }

  Listener listener_;
  std::unique_ptr<Bridge> bridge_;
};

// Every call naming a handle, answered at once as the worker answers an unknown one.
void expect_unknown(Bridge& bridge, std::uint64_t rid) {
  SCOPED_TRACE("handle " + std::to_string(rid));
  bridge.cancel(rid);
  bridge.cancel_body(rid);
  std::optional<Outcome<ResponseHead>> head;
  bridge.execute(rid, [&head](Outcome<ResponseHead> r) { head = std::move(r); });
  ASSERT_TRUE(head.has_value());
  EXPECT_EQ(head->error, "invalid request handle");
  std::optional<Outcome<std::string>> piece;
  bridge.read_body(rid, [&piece](Outcome<std::string> r) { piece = std::move(r); });
  ASSERT_TRUE(piece.has_value());
  EXPECT_EQ(piece->error, "invalid body handle");
}

TEST_F(WithoutLibcurl, EveryRequestIsRefusedAndNoHandleComesToLife) {
  expect_unknown(*bridge_, 1);
  // The first request and every later one: the same clear answer, whatever was asked.
  RequestRecord post = get("/members");
  post.method = "POST";
  post.data = "{}";
  const RequestRecord requests[] = {get("/health"), get("/health"), post, get("/outside/../health")};
  for (const auto& request : requests) {
    auto sent = bridge_->send(request);
    ASSERT_FALSE(sent.ok());
    EXPECT_EQ(sent.error, kNoLibrary);
  }
  // The handles those requests would have had are unknown too: nothing was started.
  for (std::uint64_t rid = 1; rid <= std::size(requests) + 1; ++rid) expect_unknown(*bridge_, rid);
  EXPECT_FALSE(listener_.connected_within(300));
}

TEST_F(WithoutLibcurl, ThePagesExchangesAreAnsweredWithTheFailure) {
  Exchanges exchanges(*bridge_);
  // The same id again: a refused exchange leaves nothing in flight under its id.
  for (const char* id : {"e1", "e1", "e2"}) {
    SCOPED_TRACE(id);
    std::optional<Outcome<ResponseHead>> head;
    exchanges.start({id, get("/health")}, [&head](Outcome<ResponseHead> r) { head = std::move(r); });
    ASSERT_TRUE(head.has_value());
    EXPECT_EQ(head->error, kNoLibrary);
    // What the page reads from the answer's head.
    EXPECT_EQ(nlohmann::json::parse(assets::percent_decode(head_header(*head))),
              nlohmann::json({{"error", kNoLibrary}}));
    EXPECT_EQ(exchanges.take_failure(id), std::nullopt);
  }
  // The page cancels what it gave up on; with nothing in flight that reaches no worker.
  exchanges.cancel("e2");
  std::optional<Outcome<std::string>> piece;
  exchanges.read("e1", 1, [&piece](Outcome<std::string> r) { piece = std::move(r); });
  ASSERT_TRUE(piece.has_value());
  EXPECT_EQ(piece->error, "invalid body handle");
  EXPECT_FALSE(listener_.connected_within(300));
}

// Addresses are read by libcurl too: without it none is understood, so the opener lets
// none through rather than judging an address it could not read.
TEST_F(WithoutLibcurl, NoAddressIsUnderstoodSoTheOpenerAdmitsNone) {
  const OpenerScope opener("http://127.0.0.1:8788/api/auth/discord/authorize");
  for (const char* address : {"https://clube.example/", "http://127.0.0.1:8788/api/auth/discord/authorize?x=1",
                              "HTTP://127.0.0.1/"}) {
    SCOPED_TRACE(address);
    EXPECT_FALSE(url::parse_web_url(address).has_value());
    EXPECT_EQ(opener.admit(address), std::nullopt);
  }
  EXPECT_EQ(curl::api(), nullptr);
}

}  // namespace
}  // namespace quarvo::http
