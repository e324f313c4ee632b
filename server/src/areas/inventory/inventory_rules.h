#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// Who keeps the club's stock and who decides withdrawals, and what an item and a
// withdrawal request must look like before anything is stored. Readers throw
// ApiError 422 with a Portuguese `detail`.
namespace quarvo::areas::inventory {

// A storekeeper whose stock is one unit's only.
bool is_unit_storekeeper(std::string_view funcao);
// Creates, edits and deletes every item of the club: the direction and the club's storekeeper.
bool keeps_club_stock(std::string_view funcao);
// Approves and rejects withdrawals, with the words the page uses.
bool approves_withdrawals(std::string_view funcao);
// Reads every withdrawal of the club; anyone else reads only their own.
bool sees_all_withdrawals(std::string_view funcao);

inline constexpr std::int64_t kMaxQuantity = 1'000'000;

struct ItemDraft {
  std::string nome;
  std::string descricao;
  std::int64_t quantidade = 0;
  std::string unidade;  // a unit's name; empty for the club
};

ItemDraft read_item(const nlohmann::json& body);

struct WithdrawalDraft {
  std::int64_t item_id = 0;
  std::int64_t membro_matricula = 0;
  std::string membro_nome;  // may be empty
  std::int64_t quantidade = 0;
};

WithdrawalDraft read_withdrawal(const nlohmann::json& body);

}  // namespace quarvo::areas::inventory
