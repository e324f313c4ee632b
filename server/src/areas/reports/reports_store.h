#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the club documents read beyond the stores of the other areas: the minutes
// of direction meetings, a registration's full participant and guardian data, and
// the specialties a member earned. Read-only; every read is scoped by the club.
namespace quarvo::areas::reports {

struct MeetingTopic {
  std::string titulo;
  std::string decisao;
  bool fechado = false;
};

struct MeetingRecord {
  std::int64_t id = 0;
  std::string titulo;
  std::string data;  // YYYY-MM-DD
  std::string hora_inicio, hora_fim;
  std::string status;
  std::int64_t presentes = 0;
  std::vector<MeetingTopic> topicos;  // by position
};

struct RegistrationDetail {
  std::string nome, cpf, telefone, nascimento;
  std::string responsavel_nome, responsavel_cpf, responsavel_telefone;
};

struct EarnedSpecialty {
  std::string nome;
  std::string area;
  std::string concluida_em;
};

class ReportsStore {
 public:
  virtual ~ReportsStore() = default;
  // Oldest first.
  virtual std::vector<MeetingRecord> meetings(std::int64_t clube_id) = 0;
  virtual std::optional<RegistrationDetail> registration(std::int64_t clube_id, std::int64_t evento_id,
                                                         std::int64_t matricula) = 0;
  virtual std::vector<EarnedSpecialty> specialties(std::int64_t matricula) = 0;
};

}  // namespace quarvo::areas::reports
