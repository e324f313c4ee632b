#include <malloc.h>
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
#include "areas/clubs/sql_club_store.h"
#include "areas/onboarding/onboarding_service.h"
#include "areas/onboarding/sql_onboarding_store.h"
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

// `quarvo-server outbox [--db PATH] [--limit N]`: the e-mails and SMS messages the
// server would have sent (confirmation codes among them), newest first, for the
// operator to pass on while no gateway is reachable.
int outbox(const std::vector<std::string>& args) {
  using namespace quarvo;
  std::string db_path = app::default_db_path(env_lookup);
  int limit = 20;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--db" && i + 1 < args.size()) {
      db_path = args[++i];
    } else if (args[i] == "--limit" && i + 1 < args.size() && args[i + 1].find_first_not_of("0123456789") == std::string::npos &&
               args[i + 1].size() <= 4 && !args[i + 1].empty()) {
      limit = std::max(1, std::stoi(args[++i]));
    } else {
      std::cerr << "usage: quarvo-server outbox [--db PATH|postgresql://...] [--limit N]\n";
      return 2;
    }
  }
  try {
    secrets::init();
    if (!db::is_postgresql_uri(db_path) && !std::filesystem::exists(db_path))
      throw std::runtime_error("no database file at " + db_path);
    auto db = app::open_database(db_path);
    for (const auto& m : areas::onboarding::SqlOnboardingStore(*db).outbox(limit))
      std::cout << m.criado_em << "  " << m.canal << "  " << m.destino << "  " << m.mensagem << "\n";
    std::cout.flush();
  } catch (const std::exception& e) {
    std::cerr << "quarvo-server: outbox: " << e.what() << std::endl;
    return 1;
  }
  return 0;
}

// `quarvo-server activation-code [--db PATH] CLUB [--nome NOME] [--tipo T] [--bairro B]
// [--cidade C] [--estado UF]`: the master administrator's fresh activation code for
// a club nobody has activated yet (made, inactive, when it does not exist). The
// code goes to standard output once; the database keeps only its digest.
int activation_code(const std::vector<std::string>& args) {
  using namespace quarvo;
  constexpr const char* kActivationUsage =
      "usage: quarvo-server activation-code [--db PATH|postgresql://...] CLUB [--nome NOME] [--tipo TIPO]\n"
      "                                     [--bairro BAIRRO] [--cidade CIDADE] [--estado UF]\n"
      "  prints a new single-use activation code for the club CLUB (its code), which nobody has\n"
      "  activated yet; the earlier code stops working. A club that does not exist is created,\n"
      "  inactive until a director activates it, and needs --nome.\n";
  std::string db_path = app::default_db_path(env_lookup);
  areas::clubs::ClubRecord wanted;
  wanted.tipo.clear();
  for (std::size_t i = 0; i < args.size(); ++i) {
    const auto& a = args[i];
    std::string* field = a == "--db" ? &db_path
                         : a == "--nome" ? &wanted.nome
                         : a == "--tipo" ? &wanted.tipo
                         : a == "--bairro" ? &wanted.bairro
                         : a == "--cidade" ? &wanted.cidade
                         : a == "--estado" ? &wanted.estado
                                           : nullptr;
    if (field && i + 1 < args.size()) {
      *field = args[++i];
    } else if (!field && wanted.codigo.empty() && !a.empty() && a[0] != '-') {
      wanted.codigo = a;
    } else {
      std::cerr << kActivationUsage;
      return 2;
    }
  }
  if (wanted.codigo.empty()) {
    std::cerr << kActivationUsage;
    return 2;
  }
  if (wanted.tipo.empty()) wanted.tipo = "desbravadores";
  try {
    secrets::init();
    if (!db::is_postgresql_uri(db_path) && !std::filesystem::exists(db_path))
      throw std::runtime_error("no database file at " + db_path);
    auto db = app::open_database(db_path);
    areas::onboarding::SqlOnboardingStore store(*db);
    areas::clubs::SqlClubStore clubs(*db);
    const auto issued = areas::onboarding::issue_activation_code(store, clubs, wanted);
    std::cerr << "quarvo-server: activation code for " << issued.nome_clube
              << (issued.clube_criado ? " (new club, inactive until activated)" : "")
              << "; shown only now, hand it to the club's director in private" << std::endl;
    std::cout << issued.codigo_ativacao << std::endl;
  } catch (const std::exception& e) {
    std::cerr << "quarvo-server: activation-code: " << e.what() << std::endl;
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quarvo;
  // Answers of a few hundred kilobytes to a few megabytes are built and freed on every
  // list request. The allocator maps each block over 128 KB fresh from the system
  // (every page faulted in and zeroed again) until it has seen such a block freed,
  // and then raises that bound itself; once the largest answer is kept rather than
  // freed, it never does. These are the bounds it would have raised itself to.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  if (argc >= 2 && std::string_view(argv[1]) == "copy-db")
    return copy_db(std::vector<std::string>(argv + 2, argv + argc));
  if (argc >= 2 && std::string_view(argv[1]) == "outbox")
    return outbox(std::vector<std::string>(argv + 2, argv + argc));
  if (argc >= 2 && std::string_view(argv[1]) == "activation-code")
    return activation_code(std::vector<std::string>(argv + 2, argv + argc));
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
