/*
 * Turns the server's command-line words into Options, or into a message for the user. When the
 * database path and key file are not given, it fills them from the environment, which it reads
 * only through the EnvLookup callback; callers decide what that callback returns. parse_port also
 * reads --demo-size, with an added length limit and upper bound. Later words override earlier
 * ones, and --help only sets a flag, so a bad word after it still produces an error.
 */
#include "app/options.h"

#include <string_view>

#include "db/pg_connection.h"

namespace quarvo::app {

const char* const kUsage =
    "usage: quarvo-server [--port N] [--chat-port N] [--db PATH] [--key-file PATH] [--demo] [--demo-size N]\n"
    "  --port N       back-end port on 127.0.0.1 (default 8787)\n"
    "  --chat-port N  chat sign-in stand-in port on 127.0.0.1 (default 8788)\n"
    "  --db PATH      SQLite database file (default in the XDG data directory), or a\n"
    "                 postgresql://user@host/dbname address of a PostgreSQL database\n"
    "  --key-file PATH  the key that seals the secrets kept in the database (made when\n"
    "                 missing; default: the database file's path plus \".key\", or for\n"
    "                 PostgreSQL quarvo-server.key in the XDG data directory; every\n"
    "                 instance on one database needs the same key)\n"
    "  --demo         seed the demo club when the database is empty\n"
    "  --demo-size N  the same, with the demo club N times larger (1 to 1000), for measuring\n"
    "   or: quarvo-server copy-db FROM TO\n"
    "  copies a whole database (SQLite file or postgresql:// address) into an empty one\n"
    "   or: quarvo-server outbox [--db PATH] [--limit N]\n"
    "  prints the newest e-mail and SMS messages waiting for the operator (default 20)\n"
    "   or: quarvo-server activation-code [--db PATH] CLUB [--nome NOME] [--cidade C] [--estado UF] ...\n"
    "  prints a fresh single-use activation code for a club not yet activated (made when missing)\n";

namespace {

// Accepts 1 to 5 ASCII digits only, so signs, spaces and int overflow cannot get through. "08080"
// reads as 8080, while "0" and "65536" are refused.
std::optional<int> parse_port(const std::string& s) {
  if (s.empty() || s.size() > 5) return std::nullopt;
  int v = 0;
  for (const char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (v < 1 || v > 65535) return std::nullopt;
  return v;
}

}  // namespace

std::string default_db_path(const EnvLookup& env) {
  static constexpr std::string_view kTail = "/quarvo/quarvo-server.sqlite3";
  // XDG_DATA_HOME counts only when it is absolute; a relative value falls through to HOME. For
  // example, XDG_DATA_HOME=/data gives /data/quarvo/quarvo-server.sqlite3.
  if (auto xdg = env("XDG_DATA_HOME"); xdg && !xdg->empty() && (*xdg)[0] == '/')
    return *xdg + std::string(kTail);
  if (auto home = env("HOME"); home && !home->empty())
    return *home + "/.local/share" + std::string(kTail);
  // With neither variable usable, the path is relative to the working directory.
  return "." + std::string(kTail);
}

std::string default_key_file(const std::string& db_path, const EnvLookup& env) {
  // A file path gets its key beside it: /srv/q.sqlite3 becomes /srv/q.sqlite3.key.
  if (!db::is_postgresql_uri(db_path)) return db_path + ".key";
  auto dir = default_db_path(env);
  // Keeps the default database path up to and including its last slash, so the key sits in the
  // same quarvo directory.
  return dir.substr(0, dir.rfind('/') + 1) + "quarvo-server.key";
}

std::variant<Options, std::string> parse_options(const std::vector<std::string>& args,
                                                 const EnvLookup& env) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const auto& a = args[i];
    // Reads the value from "name=value" or from the next word, advancing i to consume that word. A
    // bare name as the last word yields nullopt, which each caller reports as an error.
    auto value = [&](const char* name) -> std::optional<std::string> {
      const std::string prefix = std::string(name) + "=";
      if (a.rfind(prefix, 0) == 0) return a.substr(prefix.size());
      if (a == name && i + 1 < args.size()) return args[++i];
      return std::nullopt;
    };
    // Matches the bare name or its "name=" form; a word such as "--portx" matches neither and is
    // reported as unknown.
    auto is = [&](const char* name) { return a == name || a.rfind(std::string(name) + "=", 0) == 0; };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--demo") {
      o.demo = true;
    } else if (is("--demo-size")) {
      const auto v = value("--demo-size");
      // Allowing at most four characters caps the number at 9999 before the 1000 check, and
      // parse_port already refuses 0, so the accepted range is 1 to 1000.
      const auto n = v && v->size() <= 4 ? parse_port(*v) : std::nullopt;
      if (!n || *n > 1000) return std::string("--demo-size needs a number from 1 to 1000");
      o.demo = true;
      o.demo_size = *n;
    } else if (is("--port") || is("--chat-port")) {
      const bool chat = is("--chat-port");
      const auto v = value(chat ? "--chat-port" : "--port");
      const auto port = v ? parse_port(*v) : std::nullopt;
      if (!port) return std::string(chat ? "--chat-port" : "--port") + " needs a port from 1 to 65535";
      (chat ? o.chat_port : o.port) = *port;
    } else if (is("--db")) {
      const auto v = value("--db");
      if (!v || v->empty()) return std::string("--db needs a file path or a postgresql:// address");
      o.db_path = *v;
    } else if (is("--key-file")) {
      const auto v = value("--key-file");
      if (!v || v->empty()) return std::string("--key-file needs a file path");
      o.key_file = *v;
    } else {
      // Any other word, including a positional one, ends parsing with this message.
      return "unknown option: " + a;
    }
  }
  // Runs after every word is read, so defaults count too: "--chat-port 8787" alone collides with
  // the default port.
  if (o.port == o.chat_port) return std::string("--port and --chat-port must differ");
  if (o.db_path.empty()) o.db_path = default_db_path(env);
  // The key default is computed after the database path, so it follows a given --db.
  if (o.key_file.empty()) o.key_file = default_key_file(o.db_path, env);
  return o;
}

}  // namespace quarvo::app
