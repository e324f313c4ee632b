/*
 * Turns role names into inventory permissions and turns request JSON into validated item and
 * withdrawal drafts. The readers check fields in order and stop at the first invalid one, so a
 * body with several problems reports only the first. Quantities go through whole_number and then
 * the range check in quantity.
 */
#include "areas/inventory/inventory_rules.h"

#include <cmath>

#include "core/api_error.h"
#include "core/roles.h"
#include "http/json_io.h"
#include "util/text.h"

namespace quarvo::areas::inventory {
namespace {

// A whole number sent as a number or as a text of digits; nothing when it is neither.
std::optional<std::int64_t> whole_number(const nlohmann::json& v) {
  if (v.is_number_integer()) return v.get<std::int64_t>();
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // Floats count only when finite, whole and within 1e15, so 3.0 gives 3 while 3.5 and 1e20 give
    // nothing.
    if (std::isfinite(d) && std::fabs(d) <= 1e15 && std::floor(d) == d) return static_cast<std::int64_t>(d);
    return std::nullopt;
  }
  if (v.is_string()) {
    const auto s = text::trim(v.get_ref<const std::string&>());
    // Only digits are allowed after trimming, so '-5' and '1e3' are rejected, and a cap of 15
    // digits keeps stoll in range.
    if (s.empty() || s.size() > 15 || s.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::stoll(s);
  }
  return std::nullopt;
}

// The lower bound comes from the caller, 0 for item stock and 1 for withdrawals. For example,
// quantidade 0 with minimum 1 fails with the range 1 to 1000000, and a missing quantity gets its
// own message.
std::int64_t quantity(const nlohmann::json& body, std::int64_t minimum) {
  const auto it = body.find("quantidade");
  const std::string bad = "A quantidade deve ser um número inteiro entre " + std::to_string(minimum) + " e " +
                          std::to_string(kMaxQuantity) + ".";
  if (it == body.end() || it->is_null()) fail_invalid("Informe a quantidade.");
  const auto q = whole_number(*it);
  if (!q || *q < minimum || *q > kMaxQuantity) fail_invalid(bad);
  return *q;
}

}  // namespace

bool is_unit_storekeeper(std::string_view funcao) { return roles::has_any(funcao, {"almoxarife de unidade"}); }

// Direction always qualifies. Any other role must name a storekeeper that is not a unit
// storekeeper, which keeps unit storekeepers to their own unit.
bool keeps_club_stock(std::string_view funcao) {
  if (roles::is_direction(funcao)) return true;
  return roles::has_any(funcao, {"almoxarife"}) && !is_unit_storekeeper(funcao);
}

bool approves_withdrawals(std::string_view funcao) {
  return roles::has_any(funcao, {"conselheiro", "diretor", "administrador master"});
}

bool sees_all_withdrawals(std::string_view funcao) {
  return keeps_club_stock(funcao) || is_unit_storekeeper(funcao) || approves_withdrawals(funcao) ||
         roles::is_club_officer(funcao);
}

ItemDraft read_item(const nlohmann::json& body) {
  ItemDraft d;
  d.nome = text::trim(http::line_or_empty(body, "nome", http::kMaxNameChars));
  if (d.nome.empty()) fail_invalid("Informe o nome do item.");
  d.descricao = text::trim(http::text_or_empty(body, "descricao", http::kMaxLongTextChars));
  d.quantidade = quantity(body, 0);
  d.unidade = text::trim(http::line_or_empty(body, "unidade", http::kMaxNameChars));
  return d;
}

WithdrawalDraft read_withdrawal(const nlohmann::json& body) {
  WithdrawalDraft d;
  const auto item = body.find("item_id");
  if (item == body.end() || item->is_null()) fail_invalid("Selecione o item da retirada.");
  const auto id = whole_number(*item);
  // Zero and negative ids get the same message as an item that does not exist.
  if (!id || *id <= 0) fail_invalid("Item não encontrado no almoxarifado.");
  d.item_id = *id;
  const auto matricula = http::opt_matricula(body, "membro_matricula");
  if (!matricula) fail_invalid("Informe a matrícula do membro.");
  d.membro_matricula = *matricula;
  d.membro_nome = text::trim(http::line_or_empty(body, "membro_nome", http::kMaxNameChars));
  d.quantidade = quantity(body, 1);
  return d;
}

}  // namespace quarvo::areas::inventory
