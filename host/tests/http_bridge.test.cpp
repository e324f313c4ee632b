/*
 * Runs the HTTP bridge against a local httplib server on a loopback port. send registers a request
 * and returns a handle, execute then delivers the response head through a callback, and read_body
 * hands the body over in pieces, each ending in a marker byte: kPieceData after data, or a lone
 * kPieceEnd once at the end. Tests cover cancelling at each stage, scope checks, header rules,
 * redirects and a cookie jar kept across bridge restarts. A second part covers Exchanges, which
 * carries the page's requests keyed by a string id, the percent-encoded JSON head, ReadAhead's
 * buffered reads, and proxy lookup from environment variables.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "http_bridge.h"
#include "http_exchange.h"
#include "read_ahead.h"
#include "asset_paths.h"
#include "private_file.h"

namespace quarvo::http {
namespace {

using namespace std::chrono_literals;

// Waits for a bridge callback; the limit only keeps a broken bridge from hanging the run.
template <typename T>
T await(std::future<T>& f) {
  // get() is reached only once the result is ready, so it never blocks, and it moves the value out
  // of the future.
  if (f.wait_for(20s) != std::future_status::ready) throw std::runtime_error("bridge callback never came");
  return f.get();
}

// Turns execute's callback into a blocking call through a promise and future; whole_body asks for
// the body to come with the head when that is possible.
Outcome<ResponseHead> execute(Bridge& bridge, std::uint64_t rid, bool whole_body = false) {
  std::promise<Outcome<ResponseHead>> p;
  auto f = p.get_future();
  bridge.execute(rid, [&p](Outcome<ResponseHead> r) { p.set_value(std::move(r)); }, whole_body);
  return await(f);
}

// The same blocking wrapper for a single body piece.
Outcome<std::string> read_piece(Bridge& bridge, std::uint64_t rid) {
  std::promise<Outcome<std::string>> p;
  auto f = p.get_future();
  bridge.read_body(rid, [&p](Outcome<std::string> r) { p.set_value(std::move(r)); });
  return await(f);
}

// Header names compare without regard to case; an absent header gives an empty string, as does one
// that is present with an empty value.
std::string header(const HeaderList& headers, std::string_view name) {
  for (const auto& [n, v] : headers) {
    if (strcasecmp(n.c_str(), std::string(name).c_str()) == 0) return v;
  }
  return {};
}

// A gate the test opens to let a server handler go on.
struct Gate {
  std::mutex m;
  std::condition_variable cv;
  bool open = false;
  void release() {
    std::lock_guard l(m);
    // open is set under the lock before notifying, so a waiter that checks later still sees it.
    open = true;
    cv.notify_all();
  }
  void wait() {
    std::unique_lock l(m);
    // Waits at most 20 seconds and returns even if the gate never opened, so a missing release
    // slows a test instead of hanging it.
    cv.wait_for(l, 20s, [this] { return open; });
  }
  // Closes the gate again so the next wait blocks until another release.
  void reset() {
    std::lock_guard l(m);
    open = false;
  }
};

template <typename Check>
void wait_until(Check check) {
  // Polls check every 2 ms and throws once 20 seconds have passed without success.
  for (auto end = std::chrono::steady_clock::now() + 20s; !check();) {
    if (std::chrono::steady_clock::now() > end) throw std::runtime_error("condition never came true");
    std::this_thread::sleep_for(2ms);
  }
}

class BridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test gets its own jar folder, named by process id and test name and cleared first, so a
    // jar left by an earlier run cannot supply cookies.
    jar_ = std::filesystem::temp_directory_path() /
           ("quarvo-bridge-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name()) /
           "cookies.txt";
    std::filesystem::remove_all(jar_.parent_path());

    server_.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    server_.Get("/large", [this](const httplib::Request&, httplib::Response& res) {
      // Sends the body in chunks of at most 100000 bytes starting at offset; returning
      // sink.write's result lets a failed write end the provider.
      res.set_chunked_content_provider("application/pdf", [this](size_t offset, httplib::DataSink& sink) {
        if (offset >= large_.size()) {
          sink.done();
          return true;
        }
        size_t n = std::min<size_t>(100000, large_.size() - offset);
        return sink.write(large_.data() + offset, n);
      });
    });
    server_.Get("/slow-body", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [this](size_t offset, httplib::DataSink& sink) {
        // The first call writes five bytes and the next one blocks on body_gate_, so the client
        // sees "first" while the rest is held back. After release the offset is 5, so "-second"
        // follows and the call after that ends the body.
        if (offset == 0) return sink.write("first", 5);
        body_gate_.wait();
        if (offset == 5) return sink.write("-second", 7);
        sink.done();
        return true;
      });
    });
    server_.Get("/slow-head", [this](const httplib::Request&, httplib::Response& res) {
      // Blocks the handler, before any head is sent, until the test opens head_gate_.
      head_gate_.wait();
      res.set_content("late", "text/plain");
    });
    auto echo = [this](const httplib::Request& req, httplib::Response& res) {
      // Keeps a copy of the last request under seen_mutex_ so the test can inspect it.
      std::lock_guard l(seen_mutex_);
      seen_ = req;
      res.set_content("echo", "text/plain");
    };
    server_.Post("/echo", echo);
    server_.Get("/echo", echo);
    server_.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/echo"); });
    server_.Get("/set-cookie", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("Set-Cookie", "sessao=abc123; Path=/; Max-Age=3600");
      res.set_content("ok", "text/plain");
    });
    // As the back-end does: a small answer's body is not held back behind its head.
    server_.set_tcp_nodelay(true);
    server_.set_logger([this](const httplib::Request& req, const httplib::Response&) {
      // The logger runs for every request, but only /echo releases answered_.
      if (req.path == "/echo") answered_.release();
    });
    // Binds first and listens on its own thread; the loop then waits until the server reports
    // running, so the first request cannot race the listener.
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    base_ = "http://127.0.0.1:" + std::to_string(port_);
    // 5 MiB plus 17 bytes, that is 5,242,897, so the body does not end on a chunk or piece
    // boundary. Each byte depends on its index, so pieces out of order change the content.
    large_.resize(5 * 1024 * 1024 + 17);
    for (size_t i = 0; i < large_.size(); ++i) large_[i] = static_cast<char>((i * 7919) >> 5);
  }

  void TearDown() override {
    // Both gates are opened first so no handler stays blocked, which would keep stop and join from
    // finishing.
    head_gate_.release();
    body_gate_.release();
    server_.stop();
    thread_.join();
    std::filesystem::remove_all(jar_.parent_path());
  }

  std::unique_ptr<Bridge> make_bridge() {
    BridgeOptions options;
    options.cookie_jar = jar_.string();
    // prepare_private_file must return an empty string here. env always answers nothing, so proxy
    // variables of the machine running the tests never reach the bridge.
    EXPECT_EQ(quarvo::platform::prepare_private_file(options.cookie_jar), "");
    options.env = [](const char*) { return std::nullopt; };
    return std::make_unique<Bridge>(HttpScope(base_), std::move(options));
  }

  // A failed send is reported and yields handle 0.
  std::uint64_t send(Bridge& bridge, RequestRecord r) {
    auto sent = bridge.send(std::move(r));
    EXPECT_TRUE(sent.ok()) << sent.error;
    return sent.value.value_or(0);
  }

  RequestRecord get(const std::string& path) {
    RequestRecord r;
    r.url = base_ + path;
    // The test server would otherwise compress, and hold back, a body that trickles.
    r.headers = {{"Accept-Encoding", "identity"}};
    return r;
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::string base_;
  std::string large_;
  std::filesystem::path jar_;
  Gate head_gate_, body_gate_;
  Gate answered_;  // opens once /echo has been answered in full
  std::mutex seen_mutex_;
  httplib::Request seen_;
};

TEST_F(BridgeTest, NoContentAnswerEndsAtOnce) {
  auto bridge = make_bridge();
  auto head = execute(*bridge, send(*bridge, get("/empty")));
  ASSERT_TRUE(head.ok()) << head.error;
  EXPECT_EQ(head.value->status, 204);
  EXPECT_EQ(head.value->status_text, "No Content");
  EXPECT_EQ(head.value->url, base_ + "/empty");
  auto piece = read_piece(*bridge, head.value->rid);
  ASSERT_TRUE(piece.ok());
  // A 204 has no body, so the first read already returns the lone end marker.
  EXPECT_EQ(*piece.value, std::string(1, kPieceEnd));
}

TEST_F(BridgeTest, LargeBodyArrivesInPiecesThenOneEndPiece) {
  auto bridge = make_bridge();
  auto head = execute(*bridge, send(*bridge, get("/large")));
  ASSERT_TRUE(head.ok()) << head.error;
  EXPECT_EQ(head.value->status, 200);
  EXPECT_EQ(header(head.value->headers, "content-type"), "application/pdf");
  std::string body;
  int pieces = 0;
  while (true) {
    auto piece = read_piece(*bridge, head.value->rid);
    ASSERT_TRUE(piece.ok()) << piece.error;
    ASSERT_FALSE(piece.value->empty());
    if (piece.value->back() == kPieceEnd) {
      EXPECT_EQ(piece.value->size(), 1u);
      break;
    }
    ASSERT_EQ(piece.value->back(), kPieceData);
    // A data piece carries at most 64 KiB plus its marker byte, so 5,242,897 bytes need at least
    // 81 pieces, which satisfies the check of 80 or more below.
    ASSERT_LE(piece.value->size(), 64u * 1024 + 1);
    // The trailing marker byte is dropped before appending.
    body.append(*piece.value, 0, piece.value->size() - 1);
    ++pieces;
  }
  EXPECT_EQ(body.size(), large_.size());
  EXPECT_TRUE(body == large_);
  EXPECT_GE(pieces, 80);
  // The handle is gone after the end piece.
  EXPECT_EQ(read_piece(*bridge, head.value->rid).error, "invalid body handle");
}

TEST_F(BridgeTest, HeadArrivesBeforeTheBodyIsComplete) {
  auto bridge = make_bridge();
  auto head = execute(*bridge, send(*bridge, get("/slow-body")));
  ASSERT_TRUE(head.ok()) << head.error;
  EXPECT_EQ(head.value->status, 200);
  auto first = read_piece(*bridge, head.value->rid);
  // The head and the first piece arrive while the server still holds the rest behind body_gate_.
  EXPECT_EQ(*first.value, std::string("first") + kPieceData);
  body_gate_.release();
  std::string rest;
  while (true) {
    auto piece = read_piece(*bridge, head.value->rid);
    ASSERT_TRUE(piece.ok());
    if (piece.value->back() == kPieceEnd) break;
    rest.append(*piece.value, 0, piece.value->size() - 1);
  }
  EXPECT_EQ(rest, "-second");
}

TEST_F(BridgeTest, WholeBodyComesWithTheHeadOnlyWhenComplete) {
  auto bridge = make_bridge();
  // Answered in full before the head is asked for: the body rides with the head and
  // leaves no handle behind.
  auto rid = send(*bridge, get("/echo"));
  // Waiting on answered_ makes sure the whole response was sent before execute asks for the head.
  answered_.wait();
  auto head = execute(*bridge, rid, true);
  ASSERT_TRUE(head.ok()) << head.error;
  EXPECT_EQ(head.value->status, 200);
  EXPECT_EQ(head.value->body, "echo");
  EXPECT_EQ(read_piece(*bridge, head.value->rid).error, "invalid body handle");

  // A body still on its way (here of unknown length) stays behind its handle.
  head = execute(*bridge, send(*bridge, get("/slow-body")), true);
  ASSERT_TRUE(head.ok()) << head.error;
  EXPECT_EQ(head.value->body, std::nullopt);
  EXPECT_EQ(*read_piece(*bridge, head.value->rid).value, std::string("first") + kPieceData);
  body_gate_.release();

  // Without asking, the body is read as ever.
  answered_.reset();
  rid = send(*bridge, get("/echo"));
  answered_.wait();
  head = execute(*bridge, rid);
  ASSERT_TRUE(head.ok()) << head.error;
  EXPECT_EQ(head.value->body, std::nullopt);
  EXPECT_EQ(*read_piece(*bridge, head.value->rid).value, std::string("echo") + kPieceData);
}

// A handle the page makes up before its first request: answered at once, as the worker
// answers an unknown one, without starting the worker (or needing libcurl) for it.
TEST_F(BridgeTest, HandlesBeforeTheFirstRequestAreAnsweredAtOnce) {
  auto bridge = make_bridge();
  // Cancels for an unknown handle are accepted and change nothing.
  bridge->cancel(7);
  bridge->cancel_body(7);
  std::optional<Outcome<ResponseHead>> head;
  bridge->execute(7, [&head](Outcome<ResponseHead> r) { head = std::move(r); });
  // Both callbacks ran before their calls returned, so no waiting is needed.
  ASSERT_TRUE(head.has_value());
  EXPECT_EQ(head->error, "invalid request handle");
  std::optional<Outcome<std::string>> piece;
  bridge->read_body(7, [&piece](Outcome<std::string> r) { piece = std::move(r); });
  ASSERT_TRUE(piece.has_value());
  EXPECT_EQ(piece->error, "invalid body handle");
  // The first real request still starts the bridge.
  auto answered = execute(*bridge, send(*bridge, get("/empty")));
  ASSERT_TRUE(answered.ok()) << answered.error;
  EXPECT_EQ(answered.value->status, 204);
}

TEST_F(BridgeTest, CancelBeforeExecute) {
  auto bridge = make_bridge();
  auto rid = send(*bridge, get("/slow-head"));
  // Cancelling between send and execute makes the later execute fail with the cancel message.
  bridge->cancel(rid);
  auto head = execute(*bridge, rid);
  EXPECT_FALSE(head.ok());
  EXPECT_EQ(head.error, "Request cancelled");
}

TEST_F(BridgeTest, CancelWhileExecuteWaits) {
  auto bridge = make_bridge();
  auto rid = send(*bridge, get("/slow-head"));
  std::promise<Outcome<ResponseHead>> p;
  auto f = p.get_future();
  bridge->execute(rid, [&p](Outcome<ResponseHead> r) { p.set_value(std::move(r)); });
  // execute is already waiting on the held head when the cancel arrives.
  bridge->cancel(rid);
  auto head = await(f);
  EXPECT_EQ(head.error, "Request cancelled");
}

TEST_F(BridgeTest, CancelDuringTheBody) {
  auto bridge = make_bridge();
  auto head = execute(*bridge, send(*bridge, get("/slow-body")));
  ASSERT_TRUE(head.ok());
  auto rid = head.value->rid;
  EXPECT_TRUE(read_piece(*bridge, rid).ok());
  // A read waiting for data that will not come until the gate opens.
  std::promise<Outcome<std::string>> p;
  auto f = p.get_future();
  bridge->read_body(rid, [&p](Outcome<std::string> r) { p.set_value(std::move(r)); });
  bridge->cancel_body(rid);
  // The waiting read fails with the cancel message, and the body handle is gone afterwards.
  EXPECT_EQ(await(f).error, "Request cancelled");
  EXPECT_EQ(read_piece(*bridge, rid).error, "invalid body handle");
}

TEST_F(BridgeTest, RefusedConnectionFailsWithCurlsDescription) {
  // A loopback port that was just free and now has no listener.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // Binding to port 0 lets the kernel choose a free port; closing the socket leaves that port
  // without a listener, so a connection to it is refused.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  std::string closed = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));

  BridgeOptions options;
  options.env = [](const char*) { return std::nullopt; };
  Bridge bridge(HttpScope(closed), options);
  RequestRecord r;
  r.url = closed + "/auth/me";
  // A long connect timeout shows that the failure comes from the refusal and not from running out
  // of time.
  r.connect_timeout_ms = 60000;
  auto sent = bridge.send(r);
  ASSERT_TRUE(sent.ok());
  // send accepts the request because the address is inside the scope; the failure shows only in
  // execute.
  auto head = execute(bridge, *sent.value);
  ASSERT_FALSE(head.ok());
  EXPECT_NE(head.error.find("Couldn't connect to server"), std::string::npos) << head.error;
}

TEST_F(BridgeTest, AddressOutsideTheScopeFailsAtSend) {
  auto bridge = make_bridge();
  RequestRecord r;
  // Another port on the same host is already outside the scope.
  r.url = "http://127.0.0.1:" + std::to_string(port_ + 1) + "/echo";
  auto sent = bridge->send(r);
  ASSERT_FALSE(sent.ok());
  EXPECT_EQ(sent.error, "url not allowed on the configured scope: " + r.url);
  // The text before '@' is userinfo, so this address names another host and is refused.
  r.url = "http://127.0.0.1:" + std::to_string(port_) + "@evil.test/echo";
  EXPECT_FALSE(bridge->send(r).ok());
}

TEST_F(BridgeTest, PageHeadersAreSentOnceAndWin) {
  auto bridge = make_bridge();
  RequestRecord r;
  r.method = "POST";
  r.url = base_ + "/echo";
  r.headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer t"}, {"User-Agent", "pagina/1"}};
  r.data = std::string(R"({"a":1})");
  ASSERT_TRUE(execute(*bridge, send(*bridge, r)).ok());
  std::lock_guard l(seen_mutex_);
  // Each page header arrives exactly once, including those the bridge would otherwise set itself.
  EXPECT_EQ(seen_.get_header_value_count("Content-Type"), 1u);
  EXPECT_EQ(seen_.get_header_value("Content-Type"), "application/json");
  EXPECT_EQ(seen_.get_header_value("Authorization"), "Bearer t");
  EXPECT_EQ(seen_.get_header_value_count("User-Agent"), 1u);
  EXPECT_EQ(seen_.get_header_value("User-Agent"), "pagina/1");
  EXPECT_EQ(seen_.body, R"({"a":1})");
}

TEST_F(BridgeTest, EmptyBodyGoesWithoutContentAndOwnUserAgent) {
  auto bridge = make_bridge();
  RequestRecord r;
  r.method = "POST";
  r.url = base_ + "/echo";
  ASSERT_TRUE(execute(*bridge, send(*bridge, r)).ok());
  std::lock_guard l(seen_mutex_);
  EXPECT_EQ(seen_.method, "POST");
  EXPECT_EQ(seen_.body, "");
  EXPECT_EQ(seen_.get_header_value("Content-Length"), "0");
  // libcurl's form content type must not slip in when the page gave none.
  EXPECT_FALSE(seen_.has_header("Content-Type"));
  // With no User-Agent from the page, the bridge sends its own name and version.
  EXPECT_EQ(seen_.get_header_value("User-Agent"), "quarvo-http-bridge/1.2.0");
}

TEST_F(BridgeTest, HeadersThatCouldSplitTheRequestAreRefused) {
  auto bridge = make_bridge();
  RequestRecord r = get("/echo");
  // A CR LF in a value, a space in a name and a method carrying a request line are each refused at
  // send.
  r.headers = {{"X-A", "1\r\nX-Injected: 1"}};
  EXPECT_FALSE(bridge->send(r).ok());
  r.headers = {{"X A", "1"}};
  EXPECT_FALSE(bridge->send(r).ok());
  r.headers = {};
  r.method = "GET /x HTTP/1.1\r\n";
  EXPECT_FALSE(bridge->send(r).ok());
}

TEST_F(BridgeTest, FollowsRedirections) {
  auto bridge = make_bridge();
  auto head = execute(*bridge, send(*bridge, get("/redirect")));
  ASSERT_TRUE(head.ok()) << head.error;
  EXPECT_EQ(head.value->status, 200);
  // The head reports the final address after the redirect, not the one requested.
  EXPECT_EQ(head.value->url, base_ + "/echo");
}

TEST_F(BridgeTest, CookiesSurviveARestartInAPrivateJar) {
  {
    auto bridge = make_bridge();
    auto head = execute(*bridge, send(*bridge, get("/set-cookie")));
    ASSERT_TRUE(head.ok());
    EXPECT_EQ(*read_piece(*bridge, head.value->rid).value, std::string("ok") + kPieceData);
    EXPECT_EQ(*read_piece(*bridge, head.value->rid).value, std::string(1, kPieceEnd));
    // Written while the bridge still runs: a crash later does not lose the session.
    auto saved = [this] {
      std::ifstream in(jar_);
      return std::string(std::istreambuf_iterator<char>(in), {});
    };
    ASSERT_NO_THROW(wait_until([&] { return saved().find("sessao\tabc123") != std::string::npos; }));
  }
  struct stat st {};
  ASSERT_EQ(::stat(jar_.c_str(), &st), 0);
  // The jar file must be readable and writable only by its owner.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // A new bridge reading the same jar sends the cookie back.
  auto bridge = make_bridge();
  ASSERT_TRUE(execute(*bridge, send(*bridge, get("/echo"))).ok());
  std::lock_guard l(seen_mutex_);
  EXPECT_EQ(seen_.get_header_value("Cookie"), "sessao=abc123");
}

// --- the page's exchanges through the app origin ---

std::string describe(const nlohmann::json& j) {
  // As the page sends it: encodeURIComponent of the JSON text.
  std::string out;
  // Every byte that is not a letter or digit becomes %XX with two upper-case hex digits; buf holds
  // those three characters and the terminator.
  for (unsigned char c : j.dump()) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "%%%02X", c);
    out += std::isalnum(c) ? std::string(1, static_cast<char>(c)) : std::string(buf);
  }
  return out;
}

// Blocking wrappers around Exchanges::start and Exchanges::read, built like the bridge helpers
// above.
Outcome<ResponseHead> start(Exchanges& exchanges, ExchangeRequest request) {
  std::promise<Outcome<ResponseHead>> p;
  auto f = p.get_future();
  exchanges.start(std::move(request), [&p](Outcome<ResponseHead> r) { p.set_value(std::move(r)); });
  return await(f);
}

Outcome<std::string> read_exchange(Exchanges& exchanges, const std::string& id, std::uint64_t rid) {
  std::promise<Outcome<std::string>> p;
  auto f = p.get_future();
  exchanges.read(id, rid, [&p](Outcome<std::string> r) { p.set_value(std::move(r)); });
  return await(f);
}

// The body of an exchange, whether it came whole with the head or in pieces.
std::string exchange_body(Exchanges& exchanges, const std::string& id, const ResponseHead& head) {
  // A head that carried its body needs no reads; otherwise pieces are joined until the end marker,
  // and a failed read throws.
  if (head.body) return *head.body;
  std::string body;
  while (true) {
    auto piece = read_exchange(exchanges, id, head.rid);
    if (!piece.ok()) throw std::runtime_error(piece.error);
    if (piece.value->back() == kPieceEnd) return body;
    body.append(*piece.value, 0, piece.value->size() - 1);
  }
}

TEST(HttpExchange, ParsesTheDescriptionAndKeepsTheBodyAsIs) {
  // Nine bytes including a NUL and 0xff; the length is given so the NUL does not end the string.
  const std::string bytes("{\"a\":1}\0\xff", 9);
  auto ok = parse_exchange(describe({{"id", "x1"}, {"method", "POST"}, {"url", "https://api.example/a b"},
                                     {"headers", nlohmann::json::array({{"content-type", "application/json"}})}, {"connectTimeout", 500}}),
                           bytes);
  ASSERT_TRUE(ok.ok()) << ok.error;
  EXPECT_EQ(ok.value->id, "x1");
  EXPECT_EQ(ok.value->record.url, "https://api.example/a b");
  EXPECT_EQ(ok.value->record.data, bytes);
  EXPECT_EQ(ok.value->record.connect_timeout_ms, 500);
  // An empty body text gives no data at all rather than an empty string.
  EXPECT_EQ(parse_exchange(describe({{"id", "x"}, {"url", "u"}}), "").value->record.data, std::nullopt);

  // A missing or empty id, a data field inside the description, headers that are not pairs, and
  // text that is not a JSON object are each refused, naming the field.
  const std::pair<std::string, std::string> refused[] = {
      {describe({{"url", "u"}}), "invalid request: id"},
      {describe({{"id", ""}, {"url", "u"}}), "invalid request: id"},
      {describe({{"id", "x"}, {"url", "u"}, {"data", "e30="}}), "invalid request: data"},
      {describe({{"id", "x"}, {"url", "u"}, {"headers", {{"a"}}}}), "invalid request: headers"},
      {"%7Bnot json", "invalid request: not an object"},
  };
  for (const auto& [description, error] : refused) EXPECT_EQ(parse_exchange(description, "").error, error);
}

TEST(HttpExchange, HeadHeaderIsPercentEncodedJson) {
  ResponseHead head{200, "OK", "https://api.example/ç", {{"x-total", "3"}, {"x-raw", "\xff"}}, 9};
  auto text = head_header(Outcome<ResponseHead>::success(head));
  // Only characters that encodeURIComponent leaves unescaped, plus '%', may appear in the text.
  EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.!~*'()%"),
            std::string::npos);
  auto j = nlohmann::json::parse(assets::percent_decode(text));
  EXPECT_EQ(j["status"], 200);
  EXPECT_EQ(j["url"], "https://api.example/ç");
  EXPECT_EQ(j["headers"][0], nlohmann::json({"x-total", "3"}));
  // The handle stays out of the text given to the page, and a failure becomes an object holding
  // only error.
  EXPECT_FALSE(j.contains("rid"));
  EXPECT_EQ(nlohmann::json::parse(assets::percent_decode(head_header(Outcome<ResponseHead>::failure("Request cancelled")))),
            nlohmann::json({{"error", "Request cancelled"}}));
}

TEST_F(BridgeTest, ExchangeCarriesTheBodyBothWays) {
  auto bridge = make_bridge();
  Exchanges exchanges(*bridge);
  RequestRecord post = get("/echo");
  post.method = "POST";
  post.data = std::string("\x00bytes\xff", 7);
  // The body bytes, NUL and 0xff included, reach the server unchanged, and the answer comes back
  // through exchange_body.
  auto head = start(exchanges, {"p1", post});
  ASSERT_TRUE(head.ok()) << head.error;
  EXPECT_EQ(exchange_body(exchanges, "p1", *head.value), "echo");
  std::lock_guard l(seen_mutex_);
  EXPECT_EQ(seen_.body, std::string("\x00bytes\xff", 7));
}

TEST_F(BridgeTest, ExchangeScopeAndIdRules) {
  auto bridge = make_bridge();
  Exchanges exchanges(*bridge);
  RequestRecord outside;
  outside.url = "http://127.0.0.2:1/x";
  EXPECT_EQ(start(exchanges, {"o", outside}).error, "url not allowed on the configured scope: http://127.0.0.2:1/x");
  // An id cancelled before its request arrives is refused when it does.
  exchanges.cancel("early");
  EXPECT_EQ(start(exchanges, {"early", get("/echo")}).error, "Request cancelled");
  // The refusal uses up the early cancel, so the same id then works.
  EXPECT_TRUE(start(exchanges, {"early", get("/echo")}).ok());
}

TEST_F(BridgeTest, ExchangeCancelBeforeTheHeadAndDuringTheBody) {
  auto bridge = make_bridge();
  Exchanges exchanges(*bridge);
  std::promise<Outcome<ResponseHead>> p;
  auto f = p.get_future();
  exchanges.start({"h", get("/slow-head")}, [&p](Outcome<ResponseHead> r) { p.set_value(std::move(r)); });
  exchanges.cancel("h");
  EXPECT_EQ(await(f).error, "Request cancelled");

  auto head = start(exchanges, {"b", get("/slow-body")});
  ASSERT_TRUE(head.ok());
  EXPECT_TRUE(read_exchange(exchanges, "b", head.value->rid).ok());
  std::promise<Outcome<std::string>> piece;
  auto waiting = piece.get_future();
  exchanges.read("b", head.value->rid, [&piece](Outcome<std::string> r) { piece.set_value(std::move(r)); });
  exchanges.cancel("b");
  EXPECT_EQ(await(waiting).error, "Request cancelled");
  // The page asks once why its body failed.
  EXPECT_EQ(exchanges.take_failure("b"), "Request cancelled");
  EXPECT_EQ(exchanges.take_failure("b"), std::nullopt);
}

// Reads the way WebKit reads the answer's stream: small reads, each one waiting when the
// bytes are not here yet.
Outcome<std::string> read_all_ahead(ReadAhead& body, std::size_t read_size) {
  std::string all;
  std::vector<char> buffer(read_size);
  while (true) {
    std::promise<Outcome<std::size_t>> p;
    auto f = p.get_future();
    // read either returns a result at once or returns nothing and calls the callback later. A
    // count of zero marks the end, and a failure ends the loop with its error.
    auto now = body.read(buffer.data(), buffer.size(), [&p](Outcome<std::size_t> r) { p.set_value(std::move(r)); });
    auto got = now ? std::move(*now) : await(f);
    if (!got.ok()) return Outcome<std::string>::failure(got.error);
    if (*got.value == 0) return Outcome<std::string>::success(std::move(all));
    all.append(buffer.data(), *got.value);
  }
}

TEST_F(BridgeTest, ExchangeBodyReadAheadArrivesWholeOrCancelled) {
  auto bridge = make_bridge();
  Exchanges exchanges(*bridge);
  auto head = start(exchanges, {"big", get("/large")});
  ASSERT_TRUE(head.ok()) << head.error;
  // ReadAhead gets a function that fetches the next piece through the exchange, and 256 KiB; reads
  // of 8192 bytes, as WebKit makes them, then drain the whole 5 MiB body.
  auto body = ReadAhead::start([&](Bridge::PieceCallback done) { exchanges.read("big", head.value->rid, std::move(done)); },
                               256 * 1024);
  auto all = read_all_ahead(*body, 8192);
  ASSERT_TRUE(all.ok()) << all.error;
  EXPECT_EQ(all.value->size(), large_.size());
  EXPECT_TRUE(*all.value == large_);

  // Cancelled while its next piece is on the way: the waiting read learns why.
  auto slow = start(exchanges, {"slow", get("/slow-body")});
  ASSERT_TRUE(slow.ok()) << slow.error;
  auto cut = ReadAhead::start([&](Bridge::PieceCallback done) { exchanges.read("slow", slow.value->rid, std::move(done)); },
                              256 * 1024);
  char buffer[16];
  std::promise<Outcome<std::size_t>> p;
  auto f = p.get_future();
  auto first = cut->read(buffer, sizeof buffer, [&p](Outcome<std::size_t> r) { p.set_value(std::move(r)); });
  auto got = first ? std::move(*first) : await(f);
  ASSERT_TRUE(got.ok()) << got.error;
  EXPECT_EQ(std::string(buffer, *got.value), "first");
  std::promise<Outcome<std::size_t>> p2;
  auto f2 = p2.get_future();
  // No bytes are ready yet, so read returns nothing and leaves its callback waiting for the
  // cancel.
  EXPECT_FALSE(cut->read(buffer, sizeof buffer, [&p2](Outcome<std::size_t> r) { p2.set_value(std::move(r)); }));
  exchanges.cancel("slow");
  EXPECT_EQ(await(f2).error, "Request cancelled");
}

TEST(HttpProxy, ReadsEitherSpellingOfTheVariables) {
  std::map<std::string, std::string> env;
  EnvLookup lookup = [&env](const char* name) -> std::optional<std::string> {
    auto it = env.find(name);
    if (it == env.end()) return std::nullopt;
    return it->second;
  };
  // With no variables set there is no proxy.
  EXPECT_EQ(proxy_for_scheme("https", lookup).proxy, "");
  env = {{"HTTP_PROXY", "http://p1:3128"}, {"HTTPS_PROXY", "http://p2:3128"}, {"NO_PROXY", "localhost"}};
  // Upper-case names are read, and each scheme uses its own variable.
  EXPECT_EQ(proxy_for_scheme("http", lookup).proxy, "http://p1:3128");
  EXPECT_EQ(proxy_for_scheme("https", lookup).proxy, "http://p2:3128");
  EXPECT_EQ(proxy_for_scheme("https", lookup).no_proxy, "localhost");
  env = {{"ALL_PROXY", "socks5://p3:1080"}, {"https_proxy", "http://p4:3128"}, {"no_proxy", "*"}};
  // ALL_PROXY serves http when no http variable is set, and the lower-case https_proxy and
  // no_proxy are read as well.
  EXPECT_EQ(proxy_for_scheme("http", lookup).proxy, "socks5://p3:1080");
  EXPECT_EQ(proxy_for_scheme("https", lookup).proxy, "http://p4:3128");
  EXPECT_EQ(proxy_for_scheme("https", lookup).no_proxy, "*");
}

}  // namespace
}  // namespace quarvo::http
