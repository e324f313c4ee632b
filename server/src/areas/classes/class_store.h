#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quarvo::areas::classes {

struct RequirementRecord {
  std::int64_t id = 0;
  std::string nome;
  std::string descricao;
  bool avancada = false;
};

struct SectionRecord {
  std::string nome;
  std::vector<RequirementRecord> requisitos;
};

// A class of the catalogue with its sections and requirements in order.
struct ClassRecord {
  std::int64_t id = 0;
  std::string nome;
  std::string descricao;
  int idade_minima = 0;
  std::string cor;
  std::vector<SectionRecord> secoes;
};

// A member's progress in one class.
struct ProgressRecord {
  std::int64_t id = 0;
  std::int64_t classe_id = 0;
  std::string status;
  bool agrupada = false;
  std::optional<std::string> data_investidura;
};

// One member's progress in one class as the club report lists it.
struct ClubProgressLine {
  std::int64_t matricula = 0;
  std::int64_t classe_id = 0;
  std::string status;
  int requisitos_concluidos = 0;  // mandatory ones only
};

struct StartRequest {
  std::int64_t matricula = 0;
  std::vector<std::int64_t> classe_ids;  // the chosen class last
  std::string observacoes;
  bool agrupada = false;
  std::int64_t iniciado_por = 0;
  std::string agora;
};

class ClassStore {
 public:
  virtual ~ClassStore() = default;
  // The whole catalogue in climbing order.
  virtual std::vector<ClassRecord> catalogue() = 0;
  virtual std::vector<ProgressRecord> progress_of(std::int64_t matricula) = 0;
  // Requirements the member has marked as done.
  virtual std::vector<std::int64_t> done_requirements(std::int64_t matricula) = 0;
  // The class a requirement belongs to.
  virtual std::optional<std::int64_t> class_of_requirement(std::int64_t requisito_id) = 0;
  // Starts every class of the request in one transaction. Gives false, and starts
  // nothing, when the member already has progress in the chosen (last) class;
  // earlier ones already started are left as they are.
  virtual bool start(const StartRequest& request) = 0;
  // Gives false when the member has not started that class.
  virtual bool set_status(std::int64_t matricula, std::int64_t classe_id, const std::string& status,
                          const std::optional<std::string>& data_investidura, const std::string& agora) = 0;
  // Marks a requirement done or not; false when its class has not been started.
  virtual bool set_requirement(std::int64_t matricula, std::int64_t requisito_id, bool concluido,
                               const std::string& observacoes, std::int64_t registrado_por,
                               const std::string& agora) = 0;
  // Progress of every member of a club, by member and catalogue order.
  virtual std::vector<ClubProgressLine> club_progress(std::int64_t clube_id) = 0;
};

}  // namespace quarvo::areas::classes
