#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/demo.h"
#include "areas/specialties/specialty_area.h"
#include "areas/specialties/sql_specialty_store.h"

namespace quarvo::areas::specialties {
namespace {

struct CatalogueEntry {
  const char* sigla;
  const char* nome;  // exactly as the page's catalogue names it
  const char* area;
};

// Entries of the catalogue that ships with the page.
constexpr CatalogueEntry kEntries[] = {
    {"AR 001", "Acampamento I", "Atividades Recreativas"},
    {"CS 001", "Primeiros socorros - básico", "Ciência e Saúde"},
    {"EN 001", "Abelhas nativas", "Estudo da Natureza"},
    {"HM 002", "Arte de trançar", "Artes e Habilidades Manuais"},
    {"AM 001", "Arte de contar histórias cristãs", "Atividades Missionárias e Comunitárias"},
    {"HD 001", "Arte culinária", "Habilidades Domésticas"},
    {"AR 002", "Acampamento II", "Atividades Recreativas"},
    {"EN 002", "Adaptações dos animais", "Estudo da Natureza"},
    {"AA 001", "Agricultura", "Atividades Agrícolas"},
    {"AD 001", "Alívio da fome", "ADRA"},
    {"CS 003", "Resgate básico", "Ciência e Saúde"},
    {"HD 003", "Panificação", "Habilidades Domésticas"},
};
constexpr std::size_t kEntryCount = sizeof(kEntries) / sizeof(kEntries[0]);

// A day in the past two years, spread by the position of the award.
std::string award_day(std::size_t n) {
  const int month = 1 + static_cast<int>(n % 12);
  const int year = 2025 + static_cast<int>((n / 12) % 2);
  const int day = 1 + static_cast<int>((n * 7) % 27);
  char out[11];
  std::snprintf(out, sizeof out, "%04d-%02d-%02d", year, month, day);
  return out;
}

}  // namespace

void seed_demo(app::DemoSeed& seed) {
  SqlSpecialtyStore store(seed.db);
  std::size_t awarded = 0;
  const auto award = [&](std::int64_t matricula, std::size_t count, std::size_t first) {
    for (std::size_t k = 0; k < count && k < kEntryCount; ++k) {
      const auto& e = kEntries[(first + k) % kEntryCount];
      EarnedSpecialty s;
      s.matricula = matricula;
      s.clube_id = seed.clube_id;
      s.sigla = e.sigla;
      s.nome = e.nome;
      s.area = e.area;
      s.concluida_em = award_day(awarded++);
      s.atribuido_por = app::kDemoDirector;
      store.insert(s);
    }
  };
  // The pathfinder fills two pages of the profile; the direction and the unit's
  // leaders have earned theirs years ago; the other pathfinders zero to three each.
  award(app::kDemoPathfinder, 8, 0);
  award(app::kDemoDirector, 5, 3);
  award(2024000002, 2, 6);
  award(app::kDemoCounsellor, 4, 8);
  award(2024000007, 3, 1);
  for (std::int64_t m = app::kDemoAna; m <= 2024000040; ++m) {
    const auto i = static_cast<std::size_t>(m - app::kDemoAna);
    award(m, i % 4, i);
  }
}

}  // namespace quarvo::areas::specialties
