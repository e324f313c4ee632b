#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>

#include "app/areas.h"
#include "app/demo.h"
#include "app/options.h"
#include "core/sealing.h"
#include "core/secrets.h"
#include "db/copy.h"
#include "db/pg_connection.h"
#include "http/service_host.h"
#include "util/private_files.h"

namespace {

std::optional<std::string> env_lookup(const char* name) {
  const char* v = std::getenv(name);
  if (!v) return std::nullopt;
  return std::string(v);
}

// `quarvo-server copy-db FROM TO`: a club's whole database from one engine to
// the other (or to a second database of the same one), checked by row counts.
int copy_db(const std::vector<std::string>& args) {
  using namespace quarvo;
  if (args.size() != 2) {
    std::cerr << "usage: quarvo-server copy-db FROM TO\n"
                 "  FROM and TO are SQLite file paths or postgresql:// addresses; TO must hold no club\n"
                 "  and no member yet\n";
    return 2;
  }
  try {
    secrets::init();
    for (const auto& target : args) {
      if (db::is_postgresql_uri(target)) continue;
      const std::filesystem::path path(target);
      if (&target == &args[0] && !std::filesystem::exists(path))
        throw std::runtime_error("no database file at " + target);
      if (path.has_parent_path()) private_files::create_private_dirs(path.parent_path());
    }
    auto from = app::open_database(args[0]);
    auto to = app::open_database(args[1]);
    std::int64_t total = 0;
    // A destination with a club or a member is some club's database already.
    for (const auto& t : db::copy_database(*from, *to, {"clubes", "membros"})) {
      std::cout << t.table << ": " << t.copied_rows << " rows\n";
      total += t.copied_rows;
    }
    std::cout << "quarvo-server: copied " << total << " rows; every table holds as many rows as its source"
              << std::endl;
  } catch (const std::exception& e) {
    std::cerr << "quarvo-server: copy-db: " << e.what() << std::endl;
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quarvo;
  if (argc >= 2 && std::string_view(argv[1]) == "copy-db")
    return copy_db(std::vector<std::string>(argv + 2, argv + argc));
  const auto parsed = app::parse_options(std::vector<std::string>(argv + 1, argv + argc), env_lookup);
  if (const auto* err = std::get_if<std::string>(&parsed)) {
    std::cerr << "quarvo-server: " << *err << '\n' << app::kUsage;
    return 2;
  }
  const auto& opts = std::get<app::Options>(parsed);
  if (opts.help) {
    std::cout << app::kUsage;
    return 0;
  }

  // Block the stop signals in every thread; one thread waits for them below, so
  // that stopping the listeners never runs inside a signal handler.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  try {
    secrets::init();
    if (!db::is_postgresql_uri(opts.db_path)) {
      const std::filesystem::path db_path(opts.db_path);
      if (db_path.has_parent_path()) private_files::create_private_dirs(db_path.parent_path());
    }
    auto db = app::open_database(opts.db_path);
    const sealing::Sealer sealer(sealing::load_or_create_key(opts.key_file));

    if (opts.demo) {
      if (app::seed_demo_if_empty(*db, opts.demo_size))
        std::cout << "quarvo-server: demo club seeded (accounts listed in server/README.md)"
                  << std::endl;
      else
        std::cout << "quarvo-server: database not empty, demo data not seeded" << std::endl;
    }

    std::unique_ptr<app::Installation> installed;
    http::ServiceHost host("127.0.0.1", [&](httplib::Server& api, httplib::Server& chat) {
      installed = std::make_unique<app::Installation>(*db, api, chat, sealer);
    });
    if (!host.bind(opts.port, opts.chat_port)) return 1;

    std::thread waiter([&host, stop_signals] {
      int sig = 0;
      sigwait(&stop_signals, &sig);
      host.stop();
    });

    std::cout << "quarvo-server listening on http://127.0.0.1:" << opts.port
              << " (chat sign-in on http://127.0.0.1:" << opts.chat_port << ")" << std::endl;
    host.run();

    // run() also returns if a listener fails; wake the waiter so it can end.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    std::cout << "quarvo-server stopped" << std::endl;
  } catch (const std::exception& e) {
    std::cerr << "quarvo-server: " << e.what() << std::endl;
    return 1;
  }
  return 0;
}
