#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The club's items and the withdrawals of them. Every read and write is scoped by
// the club.
namespace quarvo::areas::inventory {

struct Item {
  std::int64_t id = 0;
  std::int64_t clube_id = 0;
  std::string nome;
  std::string descricao;
  std::int64_t quantidade = 0;
  std::optional<std::int64_t> unidade_id;  // none: the club's
  std::string unidade;                     // the unit's name, read alongside
};

struct Withdrawal {
  std::int64_t id = 0;
  std::int64_t clube_id = 0;
  std::optional<std::int64_t> item_id;  // none once the item was deleted
  std::string item_nome;                // kept as it was when requested
  std::int64_t membro_matricula = 0;
  std::string membro_nome;
  std::int64_t quantidade = 0;
  std::optional<std::int64_t> unidade_id;  // the item's unit when requested
  std::string unidade;
  std::optional<std::int64_t> solicitante_matricula;
  std::string nome_solicitante;  // read alongside
  std::string status = "pendente";
  std::optional<std::int64_t> decidido_por;
  std::string nome_decisor;  // read alongside
  std::string decidido_em;
  std::string criado_em;  // ISO date-time; set when requested unless given
};

struct MemberRef {
  std::int64_t matricula = 0;
  std::string nome;
};

// How a decision on a pending withdrawal ended. Nothing is written unless `done`.
struct Decision {
  enum Outcome { done, missing, decided, short_stock, item_gone } outcome = done;
  std::string status;        // with `decided`: what it was decided before
  std::int64_t in_stock = 0;  // with `short_stock`
  std::string item_nome;
  std::int64_t quantidade = 0;
};

class InventoryStore {
 public:
  virtual ~InventoryStore() = default;

  // By name, without regard to case.
  virtual std::vector<Item> items(std::int64_t clube_id) = 0;
  virtual std::optional<Item> item(std::int64_t clube_id, std::int64_t id) = 0;
  virtual std::int64_t insert_item(const Item& item) = 0;
  // False when the club has no such item.
  virtual bool update_item(const Item& item) = 0;
  virtual bool remove_item(std::int64_t clube_id, std::int64_t id) = 0;

  // Newest first; with `member`, only those the member requested or receives.
  virtual std::vector<Withdrawal> withdrawals(std::int64_t clube_id, std::optional<std::int64_t> member) = 0;
  virtual std::int64_t insert_withdrawal(const Withdrawal& w) = 0;
  // Marks a pending withdrawal approved and takes its quantity out of the item's
  // stock, both or neither: two approvals at once cannot both take it, and the
  // stock never goes below zero.
  virtual Decision approve(std::int64_t clube_id, std::int64_t id, std::int64_t decidido_por) = 0;
  virtual Decision reject(std::int64_t clube_id, std::int64_t id, std::int64_t decidido_por) = 0;

  virtual std::optional<MemberRef> member(std::int64_t clube_id, std::int64_t matricula) = 0;
};

}  // namespace quarvo::areas::inventory
