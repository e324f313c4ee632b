#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The weekly club meeting's programmes: ordered, timed activities and how far the
// meeting has gone. Every read and write is scoped by the club.
namespace quarvo::areas::meeting_control {

struct Activity {
  std::string nome;
  std::int64_t minutos = 0;
  std::string icone;
  std::optional<bool> padrao;
  std::string extras = "{}";  // the other fields the activity came with, a JSON object
};

struct Programme {
  std::int64_t id = 0;
  std::int64_t clube_id = 0;
  std::string titulo;
  std::string data;  // YYYY-MM-DD
  std::string status = "planejada";
  std::int64_t indice_atual = 0;
  std::optional<std::int64_t> criado_por;
  std::string nome_criador;  // read alongside
  std::string criado_em;
  std::vector<Activity> atividades;  // in order
};

// Only the fields a change carries.
struct ProgrammePatch {
  std::optional<std::string> titulo;
  std::optional<std::string> data;
  std::optional<std::string> status;
  std::optional<std::int64_t> indice_atual;
  std::optional<std::vector<Activity>> atividades;
};

enum class PatchOutcome { done, no_programme, no_activity };

class ProgrammeStore {
 public:
  virtual ~ProgrammeStore() = default;

  // The meeting date's latest first.
  virtual std::vector<Programme> programmes(std::int64_t clube_id) = 0;
  virtual std::int64_t create(const Programme& p) = 0;
  // Applies the fields given, at once. A position past the last activity (after a
  // new list, if one is given) is refused; a new list shorter than the current
  // position moves it to the new last activity.
  virtual PatchOutcome patch(std::int64_t clube_id, std::int64_t id, const ProgrammePatch& change) = 0;
  virtual bool remove(std::int64_t clube_id, std::int64_t id) = 0;
};

}  // namespace quarvo::areas::meeting_control
