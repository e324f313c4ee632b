#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quarvo::areas::notifications {

// Whom a notice is for: the whole club, one unit, or one member (notices other
// areas write, such as the treasury's).
struct NotificationRecord {
  std::int64_t id = 0;
  std::int64_t clube_id = 0;
  std::string titulo;
  std::string mensagem;
  std::string tipo = "aviso";
  std::string prioridade = "normal";
  std::string alvo = "clube";  // "clube", "unidade" or "membro"
  std::optional<std::int64_t> unidade_id;
  std::string unidade;  // the unit's name, read alongside
  std::optional<std::int64_t> destinatario_matricula;
  std::string questoes = "[]";  // JSON text
  std::optional<std::int64_t> enviado_por;
  std::string nome_enviado;
  std::string criado_em;
  // Filled by list() only.
  std::vector<std::int64_t> lido_por;
  std::vector<std::int64_t> interessados;
  std::vector<std::int64_t> nao_interessados;
  std::vector<std::pair<std::int64_t, std::string>> respostas;  // (matricula, JSON text)
};

// Who is looking: a member sees the club's notices, those of their own unit and
// those sent to them; `all_units` (the direction) adds every unit's notices.
struct Audience {
  std::int64_t matricula = 0;
  std::optional<std::int64_t> unidade_id;
  bool all_units = false;
};

// The notices of a club with their readers, interest declarations and answers.
// Reads are scoped by the club and the audience; a notice outside them is absent.
class NotificationStore {
 public:
  virtual ~NotificationStore() = default;
  // Newest first, each with its lists.
  virtual std::vector<NotificationRecord> list(std::int64_t clube_id, const Audience& who) = 0;
  // Without its lists.
  virtual std::optional<NotificationRecord> find(std::int64_t clube_id, std::int64_t id, const Audience& who) = 0;
  virtual std::int64_t insert(const NotificationRecord& n) = 0;
  // False when the club has no such notice.
  virtual bool remove(std::int64_t clube_id, std::int64_t id) = 0;

  // The three below write for a notice the caller has already found; reading twice
  // keeps the first reading, the others replace what the member said before.
  virtual void mark_read(std::int64_t id, std::int64_t matricula) = 0;
  virtual void set_interest(std::int64_t id, std::int64_t matricula, bool interessado) = 0;
  virtual void save_answers(std::int64_t id, std::int64_t matricula, const std::string& respostas) = 0;
};

}  // namespace quarvo::areas::notifications
