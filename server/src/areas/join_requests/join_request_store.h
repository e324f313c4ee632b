#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The club's queue of administrative requests: entries into the club or a unit,
// departures, changes of registration data.
namespace quarvo::areas::join_requests {

inline constexpr const char* kClubEntry = "entrada_clube";
inline constexpr const char* kUnitEntry = "entrada_unidade";
inline constexpr const char* kClubExit = "saida_clube";
inline constexpr const char* kDataChange = "alteracao_dados";

struct JoinRequest {
  std::int64_t id = 0;
  std::int64_t clube_id = 0;
  std::string tipo;
  std::string status = "pendente";
  std::optional<std::int64_t> matricula;
  std::string nome;
  std::string email;
  std::string dados_extras = "{}";  // a JSON object as text
  std::string motivo_recusa;
  std::string criado_em;
  std::optional<std::string> decidido_em;
};

// The basic data a data-change request carries, field to new value.
using FieldValues = std::map<std::string, std::string>;

// A member's basic data as an approved change writes it. Absent ones stay.
struct BasicData {
  std::optional<std::string> nome, email, telefone;
  std::optional<std::string> cep, rua, numero, bairro, cidade, estado;
};

class JoinRequestStore {
 public:
  virtual ~JoinRequestStore() = default;
  // Newest first.
  virtual std::vector<JoinRequest> list(std::int64_t clube_id) = 0;
  virtual std::int64_t insert(const JoinRequest& r) = 0;
  // Runs `body` in one transaction: a refusal thrown inside undoes every write.
  virtual void transaction(const std::function<void()>& body) = 0;
  // Inside a transaction: the club's request, locked until the transaction ends.
  virtual std::optional<JoinRequest> find_locked(std::int64_t clube_id, std::int64_t id) = 0;
  // Only while still pending; false when it was decided already.
  virtual bool decide(std::int64_t id, const std::string& status, const std::string& motivo,
                      std::int64_t decidido_por) = 0;
  // The changes waiting with a data-change request (empty when none).
  virtual FieldValues pending_change(std::int64_t solicitacao_id) = 0;

  // What a decision changes in the member's record.
  virtual void attach(std::int64_t matricula, std::int64_t clube_id, std::optional<std::int64_t> unidade_id,
                      const std::string& funcao) = 0;
  virtual void move_to_unit(std::int64_t matricula, std::optional<std::int64_t> unidade_id) = 0;
  virtual void detach(std::int64_t matricula) = 0;
  // Clears the e-mail or telephone confirmation when that contact changes.
  virtual void write_basic_data(std::int64_t matricula, const BasicData& data) = 0;
  // Whether a member other than `matricula` has that e-mail (compared without case).
  virtual bool email_taken(const std::string& email, std::int64_t matricula) = 0;
};

}  // namespace quarvo::areas::join_requests
