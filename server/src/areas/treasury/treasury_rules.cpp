/*
 * Role checks for the treasury, and the readers that turn a request body into a movement or fee
 * draft. Each reader trims its fields, caps their length and stops at the first invalid field, so
 * a returned draft has passed every check made here.
 */
#include "areas/treasury/treasury_rules.h"

#include "areas/treasury/money.h"
#include "core/api_error.h"
#include "core/roles.h"
#include "http/json_io.h"
#include "util/text.h"

namespace quarvo::areas::treasury {

bool is_unit_treasurer(std::string_view funcao) {
  return roles::has_any(funcao, {"tesoureiro de unidade", "tesoureira de unidade"});
}

bool keeps_club_books(std::string_view funcao) {
  if (roles::is_direction(funcao)) return true;
  // A unit treasurer is excluded even when its role also matches the plain treasurer words, so its
  // books stay those of its unit.
  return roles::has_any(funcao, {"tesoureiro", "tesoureira"}) && !is_unit_treasurer(funcao);
}

bool reads_club_books(std::string_view funcao) {
  return keeps_club_books(funcao) || roles::is_club_officer(funcao);
}

MovementDraft read_movement(const nlohmann::json& body) {
  MovementDraft d;
  d.tipo = text::trim(http::text_or_empty(body, "tipo", http::kMaxNameChars));
  // Compared after trimming, with case as sent: "Receita" is refused.
  if (d.tipo != "receita" && d.tipo != "despesa") fail_invalid("O tipo deve ser receita ou despesa.");
  d.valor_centavos = money::read_cents(body, "valor");
  d.categoria = text::trim(http::line_or_empty(body, "categoria", http::kMaxNameChars));
  if (d.categoria.empty()) fail_invalid("Informe a categoria da movimentação.");
  d.descricao = text::trim(http::text_or_empty(body, "descricao", http::kMaxLongTextChars));
  // Only the name is read; whether such a unit exists is not checked here.
  d.unidade = text::trim(http::line_or_empty(body, "unidade", http::kMaxNameChars));
  return d;
}

FeeDraft read_fee(const nlohmann::json& body) {
  FeeDraft d;
  // matricula is checked first, then valor, then periodo, so the first bad field is the one
  // reported.
  const auto matricula = http::opt_matricula(body, "matricula");
  if (!matricula) fail_invalid("Informe a matrícula do membro.");
  d.matricula = *matricula;
  d.valor_centavos = money::read_cents(body, "valor");
  d.periodo = text::trim(http::text_or_empty(body, "periodo", http::kMaxShortTextChars));
  if (!valid_period(d.periodo)) fail_invalid("Informe o período no formato AAAA-MM.");
  return d;
}

bool valid_period(std::string_view p) {
  if (p.size() != 7 || p[4] != '-') return false;
  for (std::size_t i = 0; i < p.size(); ++i)
    if (i != 4 && (p[i] < '0' || p[i] > '9')) return false;
  // stoi cannot fail here: all four characters were checked to be digits.
  const int year = std::stoi(std::string(p.substr(0, 4)));
  const int month = (p[5] - '0') * 10 + (p[6] - '0');
  // Month 00 and months above 12 are refused, and so are years below 1900.
  return year >= 1900 && month >= 1 && month <= 12;
}

// Expects a period that passed valid_period; it swaps the parts into MM/YYYY for messages.
std::string period_br(std::string_view p) { return std::string(p.substr(5, 2)) + "/" + std::string(p.substr(0, 4)); }

}  // namespace quarvo::areas::treasury
