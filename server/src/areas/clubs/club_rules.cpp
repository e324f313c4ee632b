/*
 * Implements the role ranking used for member edits and the readers that turn request bodies into
 * MemberEdit and UnitDraft. Each reader trims and bounds its fields and rejects an empty name.
 */
#include "areas/clubs/club_rules.h"

#include "core/api_error.h"
#include "core/roles.h"
#include "http/item_routes.h"

namespace quarvo::areas::clubs {

// Master administrator is tested first, so a role that passes both checks ranks 2.
int role_rank(std::string_view funcao) {
  if (roles::is_master_admin(funcao)) return 2;
  if (roles::is_direction(funcao)) return 1;
  return 0;
}

MemberEdit read_member_edit(const nlohmann::json& body) {
  MemberEdit e;
  e.nome = http::trimmed_line(body, "nome", http::kMaxNameChars);
  if (e.nome.empty()) fail_invalid("Informe o nome do membro.");
  e.funcao = http::trimmed_line(body, "funcao", http::kMaxNameChars);
  // A blank or missing role becomes `kDefaultRole` instead of being rejected.
  if (e.funcao.empty()) e.funcao = kDefaultRole;
  e.unidade = http::trimmed_line(body, "unidade", http::kMaxNameChars);
  return e;
}

UnitDraft read_unit_draft(const nlohmann::json& body) {
  UnitDraft d;
  d.nome = http::trimmed_line(body, "nome", http::kMaxNameChars);
  if (d.nome.empty()) fail_invalid("Informe o nome da unidade.");
  d.descricao = http::trimmed_text(body, "descricao", http::kMaxLongTextChars);
  // The form's leader field is text: empty (or blanks) means no leader.
  const auto lider = body.find("lider");
  // A text leader is trimmed, so "  " means no leader and " 2024000005 " is parsed as a number.
  // Any other form, such as a number or an absent field, goes straight to `opt_matricula`.
  if (lider != body.end() && lider->is_string()) {
    const auto typed = text::trim(lider->get<std::string>());
    if (!typed.empty()) d.lider = http::opt_matricula(nlohmann::json{{"lider", typed}}, "lider");
  } else {
    d.lider = http::opt_matricula(body, "lider");
  }
  // Kept as sent; ClubService compares it with the actor's club code.
  d.clube = http::trimmed_line(body, "clube", http::kMaxShortTextChars);
  return d;
}

}  // namespace quarvo::areas::clubs
