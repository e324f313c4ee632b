// How the server holds up against hostile bodies and connections: refusals come
// early, with a detail, and never take the server or its other clients down.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "http/json_io.h"
#include "core/api_error.h"
#include "db/connection.h"
#include "test_server.h"
#include "util/log_text.h"

using namespace quarvo::testing;
namespace qh = quarvo::http;

namespace {

// A loopback connection driven byte by byte, for what a normal client never does.
class RawConnection {
 public:
  // The connect result is stored rather than asserted, so each test can ASSERT on connected(). The
  // socket stays blocking; status_line uses poll to avoid hanging.
  explicit RawConnection(int port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  }
  ~RawConnection() { close(fd_); }
  // Copying is deleted so the descriptor is closed exactly once, by the destructor.
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool connected() const { return connected_; }
  bool send(const std::string& bytes) {
    // MSG_NOSIGNAL stops a write to a connection the server has closed from raising SIGPIPE and
    // ending the test process. That write returns false instead, and the trickle test reads this
    // as being cut off. A short write also returns false.
    return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }
  // What arrives until the status line is complete or `wait` passes.
  std::string status_line(std::chrono::milliseconds wait) {
    // A single deadline, recomputed before each poll, bounds the whole wait. Reading stops at the
    // first CRLF, on timeout, or at end of stream.
    const auto until = std::chrono::steady_clock::now() + wait;
    std::string got;
    while (got.find("\r\n") == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          until - std::chrono::steady_clock::now());
      pollfd p{fd_, POLLIN, 0};
      if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
      char buf[512];
      const auto n = recv(fd_, buf, sizeof buf, 0);
      if (n <= 0) break;
      got.append(buf, static_cast<std::size_t>(n));
    }
    // When no CRLF arrived, find gives npos and substr keeps all the partial text, which is empty
    // if nothing came.
    return got.substr(0, got.find("\r\n"));
  }
  // True once the server has closed its side (a read gives end of file or an error).
  bool closed_by_server() {
    pollfd p{fd_, POLLIN, 0};
    // A zero timeout makes this a non-blocking check: nothing pending means the server has not
    // closed yet.
    if (poll(&p, 1, 0) <= 0) return false;
    char buf[512];
    // If real data arrived instead of end of file, it is consumed and the connection is reported
    // as still open.
    return recv(fd_, buf, sizeof buf, MSG_DONTWAIT) <= 0;
  }

 private:
  int fd_;
  bool connected_ = false;
};

std::string nested(std::size_t depth) {
  // nested(2) is "[[]]", a depth of 2.
  return std::string(depth, '[') + std::string(depth, ']');
}

std::string post_raw(const std::string& path, const std::string& content_type, const std::string& body) {
  // Connection: close asks the server to end the stream after answering. The Content-Type line is
  // left out when empty, so a missing type can be tested.
  std::string r = "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
  if (!content_type.empty()) r += "Content-Type: " + content_type + "\r\n";
  r += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  return r;
}

int status_of(const std::string& raw_answer) {
  // "HTTP/1.1 415 Unsupported Media Type"
  if (raw_answer.size() < 12) return 0;
  // The three digits follow "HTTP/1.1 " at offsets 9 to 11. Anything shorter than 12 bytes, such
  // as no answer at all, yields 0 and fails the comparison instead of reaching stoi.
  return std::stoi(raw_answer.substr(9, 3));
}

class Hardening : public ::testing::Test {
 protected:
  // Each test starts a fresh server on its own temporary database. It passes false, unlike
  // HardeningDemo, which passes true and can then sign in as the demo director.
  void SetUp() override { server_ = ServerProcess::start(dir_.file("db.sqlite3"), false); }
  TempDir dir_;
  std::unique_ptr<ServerProcess> server_;
};

}  // namespace

TEST(JsonNesting, CountsBracketsOutsideStringsOnly) {
  struct Case {
    std::string text;
    int limit;
    bool exceeds;
  };
  const Case cases[] = {
      {"{}", 1, false},
      {"{\"a\":[1]}", 1, true},
      {"{\"a\":[1]}", 2, false},
      {nested(64), 64, false},
      {nested(65), 64, true},
      {"{\"a\":\"[[[[[[\"}", 1, false},          // brackets inside a string
      {"{\"a\":\"\\\"[[[[\"}", 1, false},        // after an escaped quote, still inside
      {"{\"a\":\"\\\\\",\"b\":[[1]]}", 2, true},  // an escaped backslash ends the string
      {"[" + std::string(100, ']') + "[[", 2, false},  // closers never go below zero in effect
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    EXPECT_EQ(qh::json_nesting_exceeds(c.text, c.limit), c.exceeds);
  }
}

TEST(JsonFields, TextLimitsAndControlCharacters) {
  const std::string a120 = [] {
    std::string s;
    for (int i = 0; i < 120; ++i) s += "á";  // two bytes each: the limit counts characters
    return s;
  }();
  struct Case {
    const char* name;
    nlohmann::json value;
    bool line_ok;
  };
  // Single-line readers refuse every control character, including tab and DEL, and any value that
  // is not a string. Accepted cases use line_or_empty, refusals use opt_line, and a refusal's
  // detail must name the field. a120 is 240 bytes yet accepted at kMaxNameChars, which shows that
  // limit is 120 characters.
  const Case cases[] = {
      {"plain name", "Maria da Silva", true},
      {"120 accented characters", a120, true},
      {"121 characters", a120 + "a", false},
      {"NUL inside", std::string("Ana\0Lu", 6), false},
      {"line feed", "Ana\nLu", false},
      {"carriage return", "Ana\rLu", false},
      {"tab", "Ana\tLu", false},
      {"DEL", "Ana\x7FLu", false},
      {"not a text", 12, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const nlohmann::json obj = {{"nome", c.value}};
    if (c.line_ok) {
      EXPECT_EQ(qh::line_or_empty(obj, "nome", qh::kMaxNameChars), c.value.get<std::string>());
    } else {
      try {
        qh::opt_line(obj, "nome", qh::kMaxNameChars);
        ADD_FAILURE() << "accepted";
      } catch (const quarvo::ApiError& e) {
        EXPECT_EQ(e.status(), 422);
        EXPECT_NE(e.detail().find("nome"), std::string::npos) << e.detail();
      }
    }
  }
  // Multi-line texts keep their line breaks; only the length is limited.
  const nlohmann::json report = {{"descricao", "linha 1\nlinha 2"}};
  // text_or_empty keeps the line feeds that single-line readers refuse. opt_text on a missing key
  // gives an empty optional rather than a refusal.
  EXPECT_EQ(qh::text_or_empty(report, "descricao", qh::kMaxLongTextChars), "linha 1\nlinha 2");
  EXPECT_FALSE(qh::opt_text(nlohmann::json::object(), "descricao", 5).has_value());
}

TEST(Guarded, RefusalsKeepTheirStatusAndNothingUnexpectedBecomesMoreThanA500) {
  struct Case {
    const char* name;
    std::function<void()> raise;
    int status;
    std::string retry_after;
  };
  // guarded turns what a handler throws into a JSON answer with a detail. A constraint failure
  // becomes 422, the too-many error puts its wait in Retry-After, and any other exception becomes
  // a plain 500. The checks below require that the detail never echoes the exception's own text.
  const Case cases[] = {
      // A store's JSON (or other) check refusing a value is the sender's fault.
      {"store check", [] { throw quarvo::db::ConstraintError("CHECK constraint failed: json_valid(dados)"); }, 422, ""},
      {"limit with a wait", [] { quarvo::fail_too_many("Muitas tentativas.", 42); }, 429, "42"},
      {"conflict", [] { quarvo::fail_conflict("Já existe."); }, 409, ""},
      {"anything else", [] { throw std::runtime_error("disk on fire at /var/secret"); }, 500, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    httplib::Request req;
    req.method = "POST";
    req.path = "/x";
    httplib::Response res;
    qh::guarded([&](const httplib::Request&, httplib::Response&) { c.raise(); })(req, res);
    EXPECT_EQ(res.status, c.status);
    // An absent header reads as empty text, so only the 429 case may carry Retry-After.
    EXPECT_EQ(res.get_header_value("Retry-After"), c.retry_after);
    const auto body = nlohmann::json::parse(res.body);
    ASSERT_TRUE(body["detail"].is_string());
    EXPECT_EQ(body["detail"].get<std::string>().find("secret"), std::string::npos) << "causes stay in the log";
    EXPECT_EQ(body["detail"].get<std::string>().find("json_valid"), std::string::npos);
  }
}

TEST(LogText, EscapesWhatCouldForgeALine) {
  // escape writes control bytes, DEL and spaces as \x followed by two uppercase hex digits, and
  // doubles each backslash so a literal "\x0A" in the input stays distinct from an escaped line
  // break. UTF-8 letters such as Á pass unchanged, so one logged value can never hold a line
  // break.
  const std::pair<std::string, std::string> cases[] = {
      {"/auth/login", "/auth/login"},
      {"/frequency/unidade/Águias", "/frequency/unidade/Águias"},
      {"/x\napi POST /auth/login 200 1ms", "/x\\x0Aapi\\x20POST\\x20/auth/login\\x20200\\x201ms"},
      {"a\rb", "a\\x0Db"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"tab\there", "tab\\x09here"},
      {"del\x7F", "del\\x7F"},
      {"\x1B[31mred", "\\x1B[31mred"},
      {"back\\x0Aslash", "back\\\\x0Aslash"},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(quarvo::log_text::escape(in), out) << in;
}

TEST_F(Hardening, DeeplyNestedBodiesAreRefusedBeforeAnyHandler) {
  // 100000 levels go into each kind of body: object routes, a bare list, and sign-in, which needs
  // no token. Routes that need a token answer 422 rather than 401, which shows the depth check
  // runs before the sign-in check.
  const std::string bomb = "{\"presentes\":[" + nested(100000) + "]}";
  const std::pair<const char*, std::string> cases[] = {
      {"/frequency/register", bomb},
      {"/tasks/create", "{\"titulo\":\"x\",\"perguntas\":[{\"enunciado\":" + nested(20000) + "}]}"},
      {"/tests/1/submit", nested(100000)},  // a bare list, parsed by its own handler
      {"/auth/login", bomb},
  };
  auto api = server_->api();
  for (const auto& [path, body] : cases) {
    SCOPED_TRACE(path);
    const auto r = api.Post(path, body, "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 422) << r->body.substr(0, 200);
    EXPECT_TRUE(json_of(r).contains("detail"));
  }
  // The server must still answer afterwards; 401 shows it is up and refusing an unsigned request.
  const auto alive = api.Get("/auth/me");
  ASSERT_TRUE(alive);
  EXPECT_EQ(alive->status, 401);
}

TEST_F(Hardening, JsonRoutesWantJsonBodies) {
  const std::string login = R"({"matricula":2024000001,"email":"a@b.c","ano_nascimento":"01/01/2000","senha":"x"})";
  struct Case {
    const char* name;
    const char* path;
    std::string content_type;
    std::string body;
    int status;
  };
  // Wrong or missing types get 415 even on routes that need a token, so the media type is checked
  // before authorisation. The JSON type matches regardless of case and charset parameter. A POST
  // with neither body nor type goes through, as do GET and DELETE without a type.
  const Case cases[] = {
      {"no type", "/auth/login", "", login, 415},
      {"plain text", "/auth/login", "text/plain", login, 415},
      {"XML", "/auth/login", "application/xml", login, 415},
      {"form", "/onboarding/register", "application/x-www-form-urlencoded", "nome=x", 415},
      {"bare list under a wrong type", "/tests/1/submit", "text/plain", "[]", 415},
      {"action with {} under a wrong type", "/tests/1/liberar", "text/plain", "{}", 415},
      // The right type goes through to the route (here: a refused sign-in or no token).
      {"JSON", "/auth/login", "application/json", login, 401},
      {"JSON with charset", "/auth/login", "application/json; charset=utf-8", login, 401},
      {"JSON in capitals", "/auth/login", "Application/JSON", login, 401},
      {"action with {}", "/tests/1/liberar", "application/json", "{}", 401},
      {"action without body or type", "/tests/1/liberar", "", "", 401},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto answer = raw_http(server_->api_port(), post_raw(c.path, c.content_type, c.body));
    EXPECT_EQ(status_of(answer), c.status) << answer;
  }
  const auto get = raw_http(server_->api_port(), "GET /auth/me HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(status_of(get), 401) << get;
  const auto del = raw_http(server_->api_port(), "DELETE /tasks/1 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(status_of(del), 401) << del;
}

TEST_F(Hardening, BadContentLengthIsAnsweredWithoutWaitingForTheBody) {
  // Lengths that overflow 64 bits, equal the unsigned 64-bit maximum, or exceed the body limit get
  // 413. Anything that is not plain decimal digits (sign, hex prefix, trailing letters) gets 400.
  // Only one body byte, "{", is ever sent.
  const std::pair<const char*, int> cases[] = {
      {"99999999999999999999", 413},
      {"18446744073709551615", 413},
      {"3000000", 413},
      {"-1", 400},
      {"12abc", 400},
      {"+5", 400},
      {"0x10", 400},
  };
  for (const auto& [length, status] : cases) {
    SCOPED_TRACE(length);
    RawConnection c(server_->api_port());
    ASSERT_TRUE(c.connected());
    ASSERT_TRUE(c.send(std::string("POST /auth/login HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                                   "Content-Length: ") + length + "\r\n\r\n{"));
    // Well within the per-request deadlines: the answer must not wait for the body.
    const auto line = c.status_line(std::chrono::seconds(3));
    EXPECT_EQ(status_of(line), status) << line;
  }
  // Without Content-Length (nor chunks) a request has no body: nothing is waited for.
  RawConnection c(server_->api_port());
  ASSERT_TRUE(c.connected());
  // This carries neither Content-Length nor Content-Type, so the action route sees an empty body.
  ASSERT_TRUE(c.send("POST /tests/1/liberar HTTP/1.1\r\nHost: x\r\n\r\n"));
  EXPECT_EQ(status_of(c.status_line(std::chrono::seconds(3))), 401);

  const auto alive = server_->api().Get("/auth/me");
  ASSERT_TRUE(alive);
  EXPECT_EQ(alive->status, 401);
}

TEST_F(Hardening, SlowConnectionsDoNotStarveOtherClients) {
  std::vector<std::unique_ptr<RawConnection>> stalled;
  // Each stalled connection sends a request line and one header, then stops with its header
  // section still open.
  for (int i = 0; i < 8; ++i) {
    stalled.push_back(std::make_unique<RawConnection>(server_->api_port()));
    ASSERT_TRUE(stalled.back()->connected());
    ASSERT_TRUE(stalled.back()->send("GET /auth/me HTTP/1.1\r\nHost: x\r\n"));
  }
  auto api = server_->api();
  api.set_connection_timeout(1, 0);
  api.set_read_timeout(1, 0);
  const auto r = api.Get("/auth/me");
  ASSERT_TRUE(r) << "no answer within a second while 8 connections stall";
  EXPECT_EQ(r->status, 401);

  // A client that trickles its headers a byte at a time is cut off by the
  // headers deadline, not kept for as long as it keeps sending.
  RawConnection trickle(server_->api_port());
  ASSERT_TRUE(trickle.connected());
  ASSERT_TRUE(trickle.send("GET /auth/me HTTP/1.1\r\n"));
  bool cut = false;
  // This allows up to 60 rounds of 250 ms, 15 s in all. A failed send or a detected close both
  // count as being cut off.
  for (int i = 0; i < 60 && !cut; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    cut = !trickle.send("X") || trickle.closed_by_server();
  }
  EXPECT_TRUE(cut) << "still served after 15 s of trickled headers";
}

TEST_F(Hardening, EveryAnswerCarriesTheSafetyHeaders) {
  auto api = server_->api();
  const auto refused = api.Get("/auth/me");
  const auto missing = api.Get("/nada");
  // The 404 for an unknown path comes from no route handler, yet it carries the same headers as
  // the refused route.
  for (const auto* r : {&refused, &missing}) {
    ASSERT_TRUE(*r);
    EXPECT_EQ((*r)->get_header_value("X-Content-Type-Options"), "nosniff");
    EXPECT_EQ((*r)->get_header_value("Cache-Control"), "no-store");
  }
  auto chat = server_->chat();
  const auto page = chat.Get("/api/auth/discord/authorize");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->get_header_value("X-Frame-Options"), "DENY");
  EXPECT_EQ(page->get_header_value("Content-Security-Policy"), "frame-ancestors 'none'");
  EXPECT_EQ(page->get_header_value("X-Content-Type-Options"), "nosniff");
  // Exactly one Cache-Control header, so a client never receives two differing values.
  EXPECT_EQ(page->get_header_value_count("Cache-Control"), 1u);
}

TEST(HardeningDemo, SignedInAnswersAreNotCachedOrSniffed) {
  TempDir dir;
  auto server = ServerProcess::start(dir.file("db.sqlite3"), true);
  auto api = server->api();
  // The demo data makes a real signed-in 200 answer possible, so the headers are checked on a
  // success too.
  const auto token = sign_in(api, 2024000001, "diretor@demo.quarvo.test", "12/03/1985", "quarvo123");
  ASSERT_FALSE(token.empty());
  const auto me = get_with(api, "/auth/me", token);
  ASSERT_TRUE(me);
  EXPECT_EQ(me->status, 200);
  EXPECT_EQ(me->get_header_value("X-Content-Type-Options"), "nosniff");
  EXPECT_EQ(me->get_header_value("Cache-Control"), "no-store");
  EXPECT_EQ(me->get_header_value_count("Cache-Control"), 1u);
}

TEST_F(Hardening, ControlCharactersInThePathCannotForgeLogLines) {
  // The encoded path holds a line break followed by text shaped like another request's log line.
  // The server's output must show only the escaped form.
  const auto answer = raw_http(server_->api_port(),
                               "GET /x%0Aapi%20POST%20/auth/login%20200%201ms HTTP/1.1\r\n"
                               "Host: x\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(status_of(answer), 404) << answer;
  server_->stop();
  const auto log = server_->output();
  EXPECT_EQ(log.find("\napi POST /auth/login 200 1ms"), std::string::npos) << log;
  EXPECT_NE(log.find("/x\\x0Aapi\\x20POST"), std::string::npos) << log;
}

TEST(PrivateFiles, DatabaseFilesAreOwnerOnlyWhateverTheUmask) {
  if (on_postgresql()) GTEST_SKIP() << "PostgreSQL keeps its own files";
  TempDir dir;
  const std::string folder = dir.file("dados/quarvo");
  // With umask 0, created files get whatever mode their creator asks for. So 0700 folders and 0600
  // files show the server sets owner-only modes itself, including on both folders it had to
  // create. The umask is restored right after start.
  const mode_t old = umask(0);
  auto server = ServerProcess::start(folder + "/db.sqlite3", false);
  umask(old);
  // A write, so that the side files exist while the server runs.
  auto api = server->api();
  const auto r = post_json(api, "/auth/login",
                           {{"matricula", 1}, {"email", "a@b.c"}, {"ano_nascimento", "01/01/2000"}, {"senha", "x"}});
  ASSERT_TRUE(r);
  const auto mode = [](const std::string& path) {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
  };
  EXPECT_EQ(mode(dir.file("dados")), 0700u);
  EXPECT_EQ(mode(folder), 0700u);
  // -wal and -shm are SQLite's write-ahead log and shared-memory files, which must be owner-only
  // as well.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    SCOPED_TRACE(suffix);
    EXPECT_EQ(mode(folder + "/db.sqlite3" + suffix), 0600u);
  }
}

TEST_F(Hardening, ASecondServerCannotShareThePortOfARunningOne) {
  // Shared ports would let another program of the same user take the club's connections.
  TempDir other;
  // timeout exits with 124 if the command is still running after 30 s. So a non-zero status other
  // than 124 means the second server refused and exited on its own.
  const std::string command = std::string("timeout 30 ") + QUARVO_SERVER_EXE + " --port " +
                              std::to_string(server_->api_port()) + " --chat-port " + std::to_string(free_port()) +
                              " --db " + other.file("db.sqlite3") + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0) << "the second server must refuse to start";
  EXPECT_NE(WEXITSTATUS(status), 124) << "the second server must not be left running";
  auto api = server_->api();
  EXPECT_TRUE(api.Get("/auth/me")) << "the first server still answers";
}

TEST(HardeningPorts, ARestartTakesThePortBackAtOnce) {
  // Connections of the last run wait in TIME_WAIT; the restarted server must still bind.
  TempDir dir;
  auto first = ServerProcess::start(dir.file("db.sqlite3"), false);
  const int port = first->api_port();
  // With keep-alive off, each request opens and closes its own connection on the port.
  for (int i = 0; i < 5; ++i) {
    auto api = first->api();
    api.set_keep_alive(false);
    api.Get("/auth/me");
  }
  first->stop();
  const std::string command = std::string("timeout 5 ") + QUARVO_SERVER_EXE + " --port " + std::to_string(port) +
                              " --chat-port " + std::to_string(free_port()) + " --db " + dir.file("db.sqlite3") +
                              " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  // Here 124 is success: the restarted server bound the port and kept listening until timeout
  // ended it after 5 s. A failed bind would exit sooner with another status.
  EXPECT_EQ(WEXITSTATUS(status), 124) << "the restarted server should listen until stopped";
}
