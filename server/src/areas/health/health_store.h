#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Members' health records: the most sensitive data the club keeps. Every read and
// write is scoped by the club.
namespace quarvo::areas::health {

struct HealthRecord {
  std::string tipo_sanguineo, plano_saude, alergias, medicamentos, doencas_cronicas, cirurgias,
      contato_emergencia, telefone_emergencia, observacoes;
  std::optional<std::int64_t> atualizado_por;  // set by the store
  std::string atualizado_em;                   // set by the store
};

// A member of the club with their record, when they have one.
struct HealthEntry {
  std::int64_t matricula = 0;
  std::string nome;
  std::optional<std::int64_t> unidade_id;
  std::string unidade;
  std::optional<HealthRecord> dados;
};

class HealthStore {
 public:
  virtual ~HealthStore() = default;
  // The club's active members (only those of `unidade_id` when given), by name.
  virtual std::vector<HealthEntry> entries(std::int64_t clube_id, std::optional<std::int64_t> unidade_id) = 0;
  // One active member of the club; nothing for anyone else.
  virtual std::optional<HealthEntry> entry(std::int64_t clube_id, std::int64_t matricula) = 0;
  // Creates or replaces the member's record, noting who wrote it and when.
  virtual void save(std::int64_t matricula, const HealthRecord& record, std::int64_t por) = 0;
};

}  // namespace quarvo::areas::health
