#pragma once
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quarvo::app {

struct Options {
  int port = 8787;
  int chat_port = 8788;
  std::string db_path;  // filled with the default when not given
  std::string key_file;  // filled with the default when not given
  bool demo = false;
  int demo_size = 1;  // --demo-size N: the demo club N times larger (implies --demo)
  bool help = false;
};

using EnvLookup = std::function<std::optional<std::string>(const char*)>;

// Either the options or a message for the user.
std::variant<Options, std::string> parse_options(const std::vector<std::string>& args,
                                                 const EnvLookup& env);
// $XDG_DATA_HOME/quarvo/quarvo-server.sqlite3, else ~/.local/share/quarvo/...
std::string default_db_path(const EnvLookup& env);
// Next to a SQLite file (so that the two travel together); for a PostgreSQL
// address, in the XDG data directory, where every instance on one database must
// find the same key (--key-file).
std::string default_key_file(const std::string& db_path, const EnvLookup& env);

extern const char* const kUsage;

}  // namespace quarvo::app
