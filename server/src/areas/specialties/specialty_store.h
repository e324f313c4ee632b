#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quarvo::areas::specialties {

// A specialty a member has earned. The catalogue ships with the page, keyed by
// `sigla`; the name and area are copied from it when the specialty is recorded, so
// the member keeps what they earned even if a later catalogue renames it.
struct EarnedSpecialty {
  std::int64_t id = 0;
  std::int64_t matricula = 0;
  std::optional<std::int64_t> clube_id;  // the club the member was in at the time
  std::string sigla;
  std::string nome;
  std::string area;
  std::string descricao;
  std::string concluida_em;  // YYYY-MM-DD
  std::optional<std::int64_t> atribuido_por;
};

class SpecialtyStore {
 public:
  virtual ~SpecialtyStore() = default;
  // The member's specialties, the most recently earned first.
  virtual std::vector<EarnedSpecialty> earned_by(std::int64_t matricula) = 0;
  virtual std::int64_t insert(const EarnedSpecialty& s) = 0;
};

}  // namespace quarvo::areas::specialties
