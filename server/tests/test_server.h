#pragma once
#include <httplib.h>
#include <sys/types.h>

#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace quarvo::testing {

// Whether the suite runs on PostgreSQL: QUARVO_TEST_DB then holds the libpq
// address of a private cluster's administration database (scripts/test-postgres.sh).
bool on_postgresql();

// The database a test means by the file `path` (inside a TempDir): the path itself
// on SQLite; on PostgreSQL a fresh database of its own, made on first use (from the
// seeded demo club when `demo`) and dropped with the TempDir.
std::string test_database(const std::string& path, bool demo = false);

// A temporary folder for one test's database file, removed afterwards (with the
// PostgreSQL databases that stand for its files).
class TempDir {
 public:
  TempDir();
  ~TempDir();
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// A free loopback port, learnt by binding port 0 and closing the socket again.
int free_port();

// The real quarvo-server executable on two free loopback ports, started and
// waited for through its readiness line; stopped with SIGTERM.
class ServerProcess {
 public:
  static std::unique_ptr<ServerProcess> start(const std::string& db_path, bool demo);
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  httplib::Client api() const;
  httplib::Client chat() const;
  int api_port() const { return api_port_; }
  int chat_port() const { return chat_port_; }
  // Stops the process; gives its exit status.
  int stop();
  // Everything the process wrote to stdout so far.
  std::string output() const;

 private:
  ServerProcess() = default;
  // `key_file` empty: the server's default, beside a SQLite file.
  static std::unique_ptr<ServerProcess> spawn(const std::string& db_path, bool demo, const std::string& key_file = "");
  static void copy_demo_database(const std::string& db_path);
  pid_t pid_ = -1;
  int api_port_ = 0;
  int chat_port_ = 0;
  int out_fd_ = -1;
  std::thread reader_;
  mutable std::mutex mutex_;
  std::string output_;
};

// Signs in with the four fields; gives the token, or empty text when refused.
std::string sign_in(httplib::Client& api, long long matricula, const std::string& email,
                    const std::string& nascimento, const std::string& senha);

// GET with a bearer token (none when empty).
httplib::Result get_with(httplib::Client& api, const std::string& path, const std::string& token);
httplib::Result post_json(httplib::Client& api, const std::string& path, const nlohmann::json& body);

// Sends raw HTTP/1.1 bytes to a loopback port and gives the raw answer, for checks
// that the client library would blur (it decodes Location headers, for one).
std::string raw_http(int port, const std::string& request);
// The value of one header in a raw answer, exactly as sent.
std::string raw_header(const std::string& answer, const std::string& name);

// Parses a JSON answer; fails the test on a non-JSON body.
nlohmann::json json_of(const httplib::Result& r);

}  // namespace quarvo::testing
