#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The club's cash book and monthly fees. Every read and write is scoped by the
// club; `unidade_id`, where a method takes one, narrows it to that unit's records.
namespace quarvo::areas::treasury {

struct Movement {
  std::int64_t id = 0;
  std::int64_t clube_id = 0;
  std::string tipo;  // "receita" or "despesa"
  std::int64_t valor_centavos = 0;
  std::string categoria;
  std::string descricao;
  std::optional<std::int64_t> unidade_id;  // none: the club as a whole
  std::string unidade;                     // the unit's name, read alongside
  std::string data;                        // ISO date-time, set when recorded
  std::optional<std::int64_t> criado_por;
};

struct FeePayment {
  std::int64_t id = 0;
  std::int64_t clube_id = 0;
  std::int64_t matricula = 0;
  std::string nome;     // the member's, read alongside
  std::string unidade;  // the member's unit, read alongside
  std::string periodo;  // YYYY-MM
  std::int64_t valor_centavos = 0;
  std::string pago_em;  // ISO date-time
  std::optional<std::int64_t> registrado_por;
};

// A notice to one member, written to the club's notifications.
struct MemberNotice {
  std::int64_t matricula = 0;
  std::string titulo;
  std::string mensagem;
  std::string tipo;  // "info", "prazo", ...
  std::optional<std::int64_t> enviado_por;
  std::string nome_enviado;
};

// A member as the treasury sees them: name, unit and whether still active.
struct MemberRef {
  std::int64_t matricula = 0;
  std::string nome;
  std::optional<std::int64_t> unidade_id;
  bool ativo = true;
};

enum class FeeOutcome { done, duplicate };

struct RenewalTally {
  std::int64_t sent = 0;     // notices written now
  std::int64_t already = 0;  // members who had this period's notice already
};

class TreasuryStore {
 public:
  virtual ~TreasuryStore() = default;

  // Newest first.
  virtual std::vector<Movement> movements(std::int64_t clube_id, std::optional<std::int64_t> unidade_id) = 0;
  virtual std::optional<Movement> movement(std::int64_t clube_id, std::int64_t id) = 0;
  virtual std::int64_t insert_movement(const Movement& m) = 0;
  // Changes type, amount, category, description and unit; false when the club has no such movement.
  virtual bool update_movement(const Movement& m) = 0;
  virtual bool remove_movement(std::int64_t clube_id, std::int64_t id) = 0;

  // Newest payment first; with a unit, the payments of that unit's members.
  virtual std::vector<FeePayment> fees(std::int64_t clube_id, std::optional<std::int64_t> unidade_id) = 0;
  // Stores the payment and, when given, the member's notice in one transaction;
  // nothing is written when the member already paid for that month.
  virtual FeeOutcome register_fee(const FeePayment& fee, const std::optional<MemberNotice>& notice) = 0;
  // In one transaction: every active member of the club (or of the unit) without a
  // payment for `periodo` gets `notice` (its matricula filled in), unless a notice
  // of the same type and title already went to them.
  virtual RenewalTally notify_unpaid(std::int64_t clube_id, std::optional<std::int64_t> unidade_id,
                                     const std::string& periodo, const MemberNotice& notice) = 0;

  virtual std::optional<MemberRef> member(std::int64_t clube_id, std::int64_t matricula) = 0;
};

}  // namespace quarvo::areas::treasury
