#include <stdexcept>

#include "app/demo.h"
#include "areas/classes/class_area.h"
#include "areas/classes/sql_class_store.h"

namespace quarvo::areas::classes {
namespace {

constexpr std::int64_t kCaptain = 2024000007;
constexpr std::int64_t kSofia = 2024000021;
constexpr std::int64_t kPedro = 2024000014;
constexpr std::int64_t kGabriel = 2024000016;

constexpr const char* kWhen = "2026-03-07T12:00:00Z";

class DemoProgress {
 public:
  explicit DemoProgress(db::Connection& db) : store_(db), catalogue_(store_.catalogue()) {}

  // Starts one class as a leader would; `agrupada` marks it as part of a grouped start.
  void start(std::int64_t matricula, const std::string& nome, bool agrupada = false) {
    StartRequest q{matricula, {id_of(nome)}, "", agrupada, app::kDemoDirector, kWhen};
    if (!store_.start(q)) throw std::logic_error("demo class started twice: " + nome);
  }

  // Marks the first `count` mandatory requirements of the class as done, and
  // `advanced` of the advanced ones.
  void tick(std::int64_t matricula, const std::string& nome, int count, int advanced = 0) {
    for (const auto& s : find(nome).secoes)
      for (const auto& r : s.requisitos) {
        int& left = r.avancada ? advanced : count;
        if (left <= 0) continue;
        --left;
        store_.set_requirement(matricula, r.id, true, "", app::kDemoCounsellor, kWhen);
      }
  }

  void tick_all(std::int64_t matricula, const std::string& nome) { tick(matricula, nome, 1000); }

  void status(std::int64_t matricula, const std::string& nome, const std::string& status,
              const std::optional<std::string>& day = std::nullopt) {
    store_.set_status(matricula, id_of(nome), status, day, kWhen);
  }

  void invested(std::int64_t matricula, const std::string& nome, const std::string& day) {
    start(matricula, nome);
    tick_all(matricula, nome);
    status(matricula, nome, "INVESTIDO", day);
  }

 private:
  const ClassRecord& find(const std::string& nome) const {
    for (const auto& c : catalogue_)
      if (c.nome == nome) return c;
    throw std::logic_error("no demo class " + nome);
  }
  std::int64_t id_of(const std::string& nome) const { return find(nome).id; }

  SqlClassStore store_;
  std::vector<ClassRecord> catalogue_;
};

}  // namespace

void seed_demo(app::DemoSeed& seed) {
  DemoProgress p(seed.db);

  // Desbravador Demo joined late and works on Companheiro; Amigo is left for a
  // leader to start.
  p.start(app::kDemoPathfinder, "Companheiro");
  p.tick(app::kDemoPathfinder, "Companheiro", 2);

  // Ana has climbed three classes and is halfway through Pioneiro.
  p.invested(app::kDemoAna, "Amigo", "2021-11-27");
  p.invested(app::kDemoAna, "Companheiro", "2022-11-26");
  p.start(app::kDemoAna, "Pesquisador");
  p.tick(app::kDemoAna, "Pesquisador", 1000, 1);
  p.status(app::kDemoAna, "Pesquisador", "CONCLUIDO");
  p.start(app::kDemoAna, "Pioneiro");
  p.tick(app::kDemoAna, "Pioneiro", 5);

  p.invested(kCaptain, "Amigo", "2022-11-26");
  p.invested(kCaptain, "Companheiro", "2023-11-25");
  p.start(kCaptain, "Pesquisador");
  p.tick(kCaptain, "Pesquisador", 6);

  // Pedro started Amigo and Companheiro together.
  p.start(kPedro, "Amigo", true);
  p.start(kPedro, "Companheiro", true);
  p.tick(kPedro, "Amigo", 3);

  p.start(app::kDemoLucas, "Excursionista");
  p.tick_all(app::kDemoLucas, "Excursionista");
  p.status(app::kDemoLucas, "Excursionista", "CONCLUIDO");
  p.start(app::kDemoLucas, "Guia");
  p.tick(app::kDemoLucas, "Guia", 1);

  p.start(kSofia, "Amigo");
  p.invested(kGabriel, "Guia", "2025-11-29");
}

}  // namespace quarvo::areas::classes
