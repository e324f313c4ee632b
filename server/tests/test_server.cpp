/*
 * Starts the real server executable as a child process for tests. It runs on a SQLite file or,
 * when QUARVO_TEST_DB names a PostgreSQL server, on a per-test PostgreSQL database mapped to that
 * file path. A test makes a TempDir and passes a path inside it to ServerProcess::start, which
 * waits in spawn until the server prints its listening line. The test then talks to the server
 * through api, chat or raw_http. Destroying the TempDir drops the PostgreSQL databases mapped
 * under it and removes the folder. Demo seeding happens once per build and is copied, guarded by
 * file locks shared across test processes.
 */
#include "test_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>

#include "db/pg_connection.h"

extern char** environ;

namespace quarvo::testing {
namespace {

// Holds a lock file shared by every test process of one build.
class FileLock {
 public:
  // flock with LOCK_EX blocks until no other process holds the lock, and closing the descriptor
  // releases it. O_CLOEXEC keeps spawned servers from inheriting the descriptor and holding the
  // lock.
  explicit FileLock(const std::string& path) : fd_(open(path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600)) {
    if (fd_ < 0 || flock(fd_, LOCK_EX) != 0) throw std::runtime_error("cannot lock " + path);
  }
  ~FileLock() { close(fd_); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int fd_;
};

const char* admin_uri() { return std::getenv("QUARVO_TEST_DB"); }

// `uri` with its database name replaced: postgresql://user@host/NAME?params.
std::string with_database(const std::string& uri, const std::string& name) {
  // Example: a URI ending in /db?x=1 with the name t ends in /t?x=1. A URI with no path before
  // ?x=1 gets /t inserted before the query, and a slash that appears only inside the query counts
  // as no path.
  const auto scheme = uri.find("://");
  const auto slash = uri.find('/', scheme == std::string::npos ? 0 : scheme + 3);
  const auto query = uri.find('?', scheme == std::string::npos ? 0 : scheme + 3);
  if (slash == std::string::npos || (query != std::string::npos && query < slash))
    return uri.substr(0, query) + "/" + name + (query == std::string::npos ? "" : uri.substr(query));
  return uri.substr(0, slash + 1) + name + (query == std::string::npos ? "" : uri.substr(query));
}

db::Connection& admin() {
  static const auto conn = std::make_unique<db::PgConnection>(admin_uri(), 1);
  return *conn;
}

// Test databases by the file path they stand for.
std::map<std::string, std::string>& databases() {
  static std::map<std::string, std::string> map;
  return map;
}

bool database_exists(const std::string& name) {
  return admin().scalar("SELECT COUNT(*) FROM pg_database WHERE datname = ?", {name}) > 0;
}

// The demo club seeded once per build of the server, as copy_demo_database does
// for SQLite files; test databases are made from it as a template.
std::string demo_template() {
  namespace fs = std::filesystem;
  const fs::path exe(QUARVO_SERVER_EXE);
  struct stat st {};
  if (stat(exe.c_str(), &st) != 0) throw std::runtime_error("cannot read " QUARVO_SERVER_EXE);
  // The name carries the executable's modification time to the nanosecond, so a rebuilt server
  // gets a new template while all processes of one build share one.
  const std::string name = "quarvo_demo_" + std::to_string(st.st_mtim.tv_sec) + "_" + std::to_string(st.st_mtim.tv_nsec);
  const FileLock lock(exe.parent_path().string() + "/test-demo-club.pg.lock");
  // The check runs under the lock, so only the first process of a build seeds; the others wait and
  // then find the database.
  if (!database_exists(name)) {
    // Seeding goes into a _new database that is renamed only after the server stops, so the final
    // name never points at a half-seeded club. A _new left by an interrupted run is dropped first.
    const auto fresh = name + "_new";
    admin().execute("DROP DATABASE IF EXISTS " + fresh);
    admin().execute("CREATE DATABASE " + fresh);
    ServerProcess::start(with_database(admin_uri(), fresh), true)->stop();
    admin().execute("ALTER DATABASE " + fresh + " RENAME TO " + name);
  }
  return name;
}

}  // namespace

bool on_postgresql() {
  const char* uri = admin_uri();
  return uri && *uri;
}

std::string test_database(const std::string& path, bool demo) {
  // On SQLite the path is itself the database, and a path that is already a PostgreSQL URI is used
  // as it is.
  if (!on_postgresql()) return path;
  if (db::is_postgresql_uri(path)) return path;
  auto& map = databases();
  // The same path always maps to the same database, so a server restarted on one path finds the
  // data of the previous one.
  if (const auto it = map.find(path); it != map.end()) return with_database(admin_uri(), it->second);
  static int counter = 0;
  // The process id plus a per-process counter keeps names apart across test processes running in
  // parallel.
  const std::string name = "quarvo_test_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
  // A demo database is cloned from the template instead of being seeded again.
  admin().execute("CREATE DATABASE " + name + (demo ? " TEMPLATE " + demo_template() : std::string()));
  map.emplace(path, name);
  return with_database(admin_uri(), name);
}

// Seeding the demo club hashes some forty passwords with a deliberately slow hash;
// most tests only need the seeded club, so every test process copies one database
// that a real `--demo` start seeded, made once per build of the server. The seeding
// itself is still what made the copy, and the tests of seeding start on empty files.
void ServerProcess::copy_demo_database(const std::string& db_path) {
  namespace fs = std::filesystem;
  const fs::path exe(QUARVO_SERVER_EXE);
  const fs::path tmpl = exe.parent_path() / "test-demo-club.sqlite3";
  const FileLock lock(tmpl.string() + ".lock");
  std::error_code ec;
  // The template is rebuilt when it is missing or older than the executable.
  if (!fs::exists(tmpl) || fs::last_write_time(tmpl, ec) < fs::last_write_time(exe, ec)) {
    const fs::path fresh = tmpl.string() + ".new";
    for (const char* side : {"", "-wal", "-shm"}) fs::remove(fresh.string() + side, ec);
    // spawn is called directly, not start, because start on a missing file with demo set would
    // come back here.
    spawn(fresh.string(), true)->stop();
    // A clean stop folds the write-ahead log into the file, so the file alone is the club.
    if (fs::exists(fresh.string() + "-wal")) throw std::runtime_error("the demo database kept a write-ahead log");
    fs::rename(fresh, tmpl);
  }
  fs::copy_file(tmpl, db_path, fs::copy_options::overwrite_existing);
  chmod(db_path.c_str(), 0600);
}

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "quarvo-server-test-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempDir::~TempDir() {
  auto& map = databases();
  for (auto it = map.begin(); it != map.end();) {
    // Only databases whose path lies under this directory are dropped; the trailing slash keeps a
    // sibling folder whose name begins with this one's from matching.
    if (it->first.rfind(path_ + "/", 0) == 0) {
      try {
        // WITH (FORCE) ends connections still open to the database. A failed drop is recorded as a
        // test failure, and the loop carries on with the rest.
        admin().execute("DROP DATABASE IF EXISTS " + it->second + " WITH (FORCE)");
      } catch (const std::exception& e) {
        ADD_FAILURE() << "cannot drop the test database " << it->second << ": " << e.what();
      }
      it = map.erase(it);
    } else {
      ++it;
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

int free_port() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 asks the kernel for any free port, which getsockname reads back. The socket is closed
  // before returning, so the port may be taken again, and spawn retries for that case.
  addr.sin_port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    close(fd);
    throw std::runtime_error("cannot bind a loopback socket");
  }
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

std::unique_ptr<ServerProcess> ServerProcess::start(const std::string& db_path, bool demo) {
  if (on_postgresql()) {
    // The sealing key beside the file the database stands for, where a SQLite
    // database keeps it, so that servers started on one path share their key
    // and no test writes into the home folder.
    const std::filesystem::path exe(QUARVO_SERVER_EXE);
    const auto key = db::is_postgresql_uri(db_path) ? (exe.parent_path() / "test-demo-club.pg.key").string()
                                                    : db_path + ".key";
    return spawn(test_database(db_path, demo), demo, key);
  }
  // A file that already exists is kept as it is, so a restart on the same path keeps its data.
  if (demo && !std::filesystem::exists(db_path)) copy_demo_database(db_path);
  return spawn(db_path, demo);
}

std::unique_ptr<ServerProcess> ServerProcess::spawn(const std::string& db_path, bool demo,
                                                    const std::string& key_file) {
  // A port learnt free may be taken again before the server binds it; try anew.
  for (int attempt = 0; attempt < 5; ++attempt) {
    std::unique_ptr<ServerProcess> p(new ServerProcess());
    p->api_port_ = free_port();
    do p->chat_port_ = free_port(); while (p->chat_port_ == p->api_port_);

    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe's write end, and both original ends are closed
    // in the child, so only standard output reaches the pipe.
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[1]);

    std::vector<std::string> args{QUARVO_SERVER_EXE, "--port", std::to_string(p->api_port_),
                                  "--chat-port", std::to_string(p->chat_port_), "--db", db_path};
    if (demo) args.emplace_back("--demo");
    if (!key_file.empty()) args.insert(args.end(), {"--key-file", key_file});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const int rc = posix_spawn(&p->pid_, QUARVO_SERVER_EXE, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end, so read reports the end of output once the server exits.
    close(pipe_fds[1]);
    if (rc != 0) {
      close(pipe_fds[0]);
      throw std::runtime_error("cannot start " QUARVO_SERVER_EXE);
    }
    p->out_fd_ = pipe_fds[0];

    // Read until the readiness line, the end of the output, or 60 s.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool ready = false;
    std::string seen;
    while (!ready && std::chrono::steady_clock::now() < deadline) {
      pollfd pfd{p->out_fd_, POLLIN, 0};
      if (poll(&pfd, 1, 500) <= 0) continue;
      char buf[4096];
      const auto n = read(p->out_fd_, buf, sizeof buf);
      if (n <= 0) break;
      seen.append(buf, static_cast<std::size_t>(n));
      ready = seen.find("quarvo-server listening on http://127.0.0.1:") != std::string::npos;
    }
    {
      std::lock_guard lock(p->mutex_);
      p->output_ = seen;
    }
    if (ready) {
      // Keep draining stdout, or the server would block on a full pipe.
      p->reader_ = std::thread([raw = p.get()] {
        char buf[4096];
        for (;;) {
          const auto n = read(raw->out_fd_, buf, sizeof buf);
          if (n <= 0) break;
          std::lock_guard lock(raw->mutex_);
          raw->output_.append(buf, static_cast<std::size_t>(n));
        }
      });
      return p;
    }
    // A server that never became ready is killed, and the loop tries again on new ports, up to
    // five times in all.
    p->stop();
  }
  throw std::runtime_error("quarvo-server did not become ready");
}

ServerProcess::~ServerProcess() { stop(); }

int ServerProcess::stop() {
  // SIGTERM lets the server stop cleanly, and waitpid then reaps it and fills status, which is
  // returned raw. Killing first lets the reader thread see the end of output, so it is joined next
  // and the descriptor is closed only after no read can still run on it. Resetting pid_ and
  // out_fd_ makes a second stop do nothing.
  int status = 0;
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }
  if (reader_.joinable()) reader_.join();
  if (out_fd_ >= 0) {
    close(out_fd_);
    out_fd_ = -1;
  }
  return status;
}

std::string ServerProcess::output() const {
  std::lock_guard lock(mutex_);
  return output_;
}

httplib::Client ServerProcess::api() const {
  // Each call builds a new client on the loopback address, with 10 s to connect and 30 s to read.
  httplib::Client c("127.0.0.1", api_port_);
  c.set_connection_timeout(10, 0);
  c.set_read_timeout(30, 0);
  return c;
}

httplib::Client ServerProcess::chat() const {
  httplib::Client c("127.0.0.1", chat_port_);
  c.set_connection_timeout(10, 0);
  c.set_read_timeout(30, 0);
  return c;
}

std::string sign_in(httplib::Client& api, long long matricula, const std::string& email,
                    const std::string& nascimento, const std::string& senha) {
  const nlohmann::json body{
      {"matricula", matricula}, {"email", email}, {"ano_nascimento", nascimento}, {"senha", senha}};
  const auto r = api.Post("/auth/login", body.dump(), "application/json");
  // An empty string means sign-in failed, either with no response or with a status other than 200.
  if (!r || r->status != 200) return {};
  return nlohmann::json::parse(r->body).at("access_token").get<std::string>();
}

httplib::Result get_with(httplib::Client& api, const std::string& path, const std::string& token) {
  httplib::Headers h;
  if (!token.empty()) h.emplace("Authorization", "Bearer " + token);
  return api.Get(path, h);
}

httplib::Result post_json(httplib::Client& api, const std::string& path, const nlohmann::json& body) {
  return api.Post(path, body.dump(), "application/json");
}

std::string raw_http(int port, const std::string& request) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    close(fd);
    return {};
  }
  std::size_t sent = 0;
  while (sent < request.size()) {
    const auto n = write(fd, request.data() + sent, request.size() - sent);
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }
  std::string answer;
  char buf[4096];
  for (;;) {
    pollfd pfd{fd, POLLIN, 0};
    // Reading stops when the server closes the connection, on an error, or after 10 s without
    // data.
    if (poll(&pfd, 1, 10000) <= 0) break;
    const auto n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    answer.append(buf, static_cast<std::size_t>(n));
  }
  close(fd);
  return answer;
}

std::string raw_header(const std::string& answer, const std::string& name) {
  const auto head_end = answer.find("\r\n\r\n");
  const auto head = answer.substr(0, head_end);
  // The leading CRLF keeps the status line from matching and ties the match to the start of a
  // header line. The name match is case-sensitive, and a missing header yields an empty string.
  const std::string key = "\r\n" + name + ": ";
  const auto at = head.find(key);
  if (at == std::string::npos) return {};
  const auto start = at + key.size();
  return head.substr(start, head.find("\r\n", start) - start);
}

nlohmann::json json_of(const httplib::Result& r) {
  EXPECT_TRUE(r) << "no answer";
  if (!r) return {};
  EXPECT_NE(r->get_header_value("Content-Type").find("application/json"), std::string::npos)
      << r->status << ' ' << r->body;
  // Parsing without exceptions turns bad text into a discarded value, so the failure is recorded
  // and the test goes on.
  auto j = nlohmann::json::parse(r->body, nullptr, false);
  EXPECT_FALSE(j.is_discarded()) << r->body;
  return j;
}

}  // namespace quarvo::testing
