/*
 * Turns JSON request bodies into event and registration drafts, and refuses bad input with
 * fail_invalid and a Portuguese message naming the field. Text fields are trimmed, limited by
 * character count, and kept to one line unless a field allows more. Dates, times, places, CPF and
 * phone numbers are checked for form only. A registration's guardian comes from exactly one of two
 * sources: a saved guardian id or typed fields, never both.
 */
#include "areas/events/event_rules.h"

#include <cstddef>
#include <optional>

#include "core/api_error.h"
#include "core/roles.h"
#include "http/json_io.h"
#include "util/dates.h"
#include "util/text.h"

namespace quarvo::areas::events {
namespace {

using nlohmann::json;

// Counts ASCII digits only and ignores every other byte.
std::size_t digit_count(std::string_view s) {
  std::size_t n = 0;
  for (const char c : s)
    if (c >= '0' && c <= '9') ++n;
  return n;
}

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx). "Águias" is 7 bytes but 6
// characters, so limits are measured in characters.
std::size_t code_points(std::string_view s) {
  std::size_t n = 0;
  for (const char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

// A trimmed text field, absent meaning empty, at most `limit` characters; one
// line unless `multi_line` (control characters would forge lines in lists and
// documents).
std::string field(const json& body, const char* key, const char* label, std::size_t limit,
                  bool multi_line = false) {
  auto value = text::trim(http::text_or_empty(body, key));
  if (code_points(value) > limit)
    fail_invalid(std::string(label) + " deve ter no máximo " + std::to_string(limit) + " caracteres.");
  if (!multi_line && http::has_control_char(value))
    fail_invalid(std::string(label) + " não aceita quebras de linha nem caracteres de controle.");
  return value;
}

bool valid_time(std::string_view t) {
  // With ':' at index 2 and four digits among five characters, every other position must be a
  // digit. "07:30" passes; "24:00" and "7:300" fail.
  if (t.size() != 5 || t[2] != ':' || digit_count(t) != 4) return false;
  const int h = (t[0] - '0') * 10 + (t[1] - '0');
  const int m = (t[3] - '0') * 10 + (t[4] - '0');
  return h <= 23 && m <= 59;
}

bool read_flag(const json& body, const char* key, const char* label) {
  const auto it = body.find(key);
  // An absent or null flag reads as false, while a string such as "true" is refused.
  if (it == body.end() || it->is_null()) return false;
  if (!it->is_boolean()) fail_invalid(std::string(label) + " deve ser verdadeiro ou falso.");
  return it->get<bool>();
}

std::int64_t read_places(const json& body) {
  const auto it = body.find("vagas");
  if (it == body.end() || it->is_null()) return 0;
  const char* bad = "A quantidade de vagas deve ser um número inteiro entre 0 e 100000.";
  std::int64_t v = 0;
  // A float is accepted only if it is whole and in range. 12.0 → 12, while 12.5 and -1.0 are
  // refused.
  if (it->is_number_integer()) v = it->get<std::int64_t>();
  else if (it->is_number_float()) {
    const double d = it->get<double>();
    if (!(d >= 0 && d <= 100000) || static_cast<double>(static_cast<std::int64_t>(d)) != d) fail_invalid(bad);
    v = static_cast<std::int64_t>(d);
  } else fail_invalid(bad);
  // Catches out-of-range integers such as 200000, which skip the float branch.
  if (v < 0 || v > 100000) fail_invalid(bad);
  return v;
}

// A saved guardian's id, which the page sends as a number.
std::optional<std::int64_t> read_guardian_id(const json& body) {
  const auto it = body.find("responsavel_id");
  if (it == body.end() || it->is_null()) return std::nullopt;
  // Zero, negative and non-integer ids all count as not found.
  if (!it->is_number_integer() || it->get<std::int64_t>() <= 0) fail_invalid("Responsável não encontrado.");
  return it->get<std::int64_t>();
}

// A birth date: empty, or a real day that has already come.
std::string birth_date(const json& body, const char* key, const std::string& whose, const std::string& today) {
  const auto raw = field(body, key, "A data de nascimento", 10);
  if (raw.empty()) return raw;
  const auto iso = dates::parse_date(raw);
  if (!iso) fail_invalid("Data de nascimento " + whose + " inválida.");
  // The dates are compared as text, which follows calendar order when both are YYYY-MM-DD.
  if (*iso > today) fail_invalid("A data de nascimento " + whose + " não pode estar no futuro.");
  return *iso;
}

// `prefix` is "desbravador" or "responsavel"; `whose` names the person in messages.
Person read_person(const json& body, const std::string& prefix, const std::string& whose,
                   const std::string& today) {
  Person p;
  // Field keys are built from the prefix, for example "desbravador_nome" or "responsavel_cpf".
  p.nome = field(body, (prefix + "_nome").c_str(), ("O nome " + whose).c_str(), 120);
  p.cpf = field(body, (prefix + "_cpf").c_str(), ("O CPF " + whose).c_str(), 14);
  if (!cpf_has_form(p.cpf)) fail_invalid("CPF " + whose + " inválido: informe os 11 dígitos.");
  p.telefone = field(body, (prefix + "_telefone").c_str(), ("O telefone " + whose).c_str(), 25);
  if (!phone_has_form(p.telefone)) fail_invalid("Telefone " + whose + " inválido: informe DDD e número.");
  p.nascimento = birth_date(body, (prefix + "_nascimento").c_str(), whose, today);
  return p;
}

}  // namespace

bool is_event_manager(std::string_view funcao) {
  // Event management requires a funcao matching any of these three roles, as roles::has_any
  // decides.
  return roles::has_any(funcao, {"diretor", "administrador master", "de clube"});
}

bool cpf_has_form(std::string_view cpf) {
  if (cpf.empty()) return true;
  // Accepts 11 bare digits or the punctuated "123.456.789-09" form. In that 14-character form the
  // 11 required digits force every non-separator position to be a digit. Empty is allowed.
  if (cpf.size() == 11) return digit_count(cpf) == 11;
  if (cpf.size() != 14 || cpf[3] != '.' || cpf[7] != '.' || cpf[11] != '-') return false;
  return digit_count(cpf) == 11;
}

bool phone_has_form(std::string_view phone) {
  if (phone.empty()) return true;
  for (const char c : phone) {
    // Only digits and common separators are allowed. "(11) 98888-0000" has 11 digits and passes,
    // while 9 digits or 14 digits fail.
    const bool ok = (c >= '0' && c <= '9') || c == ' ' || c == '(' || c == ')' || c == '-' || c == '+' || c == '.';
    if (!ok) return false;
  }
  const auto n = digit_count(phone);
  return n >= 10 && n <= 13;
}

EventDraft read_event(const json& body) {
  EventDraft e;
  e.titulo = field(body, "titulo", "O título", 120);
  if (e.titulo.empty()) fail_invalid("Informe o título do evento.");
  e.descricao = field(body, "descricao", "A descrição", 4000, /*multi_line=*/true);
  e.local = field(body, "local", "O local", 160);
  const auto data = field(body, "data", "A data", 10);
  // The event date is optional; when given it must parse, and its normalized form is stored.
  if (!data.empty()) {
    const auto iso = dates::parse_date(data);
    if (!iso) fail_invalid("Data do evento inválida.");
    e.data = *iso;
  }
  e.hora = field(body, "hora", "O horário", 5);
  if (!e.hora.empty() && !valid_time(e.hora)) fail_invalid("Horário inválido: use HH:MM.");
  e.vagas = read_places(body);
  e.onibus = read_flag(body, "onibus", "O campo onibus");
  return e;
}

RegistrationDraft read_registration(const json& body, const std::string& own_name, const std::string& today) {
  RegistrationDraft r;
  r.participante = read_person(body, "desbravador", "do participante", today);
  // An empty participant name falls back to the name passed in by the caller.
  if (r.participante.nome.empty()) r.participante.nome = own_name;

  const auto id = read_guardian_id(body);
  // Presence of any guardian key counts as typing a guardian, even when its value is empty or
  // null.
  const bool typed = body.contains("responsavel_nome") || body.contains("responsavel_cpf") ||
                     body.contains("responsavel_telefone") || body.contains("responsavel_nascimento");
  if (id && typed) fail_invalid("Escolha um responsável salvo ou cadastre outro, não os dois.");
  // With neither a saved id nor typed fields, escolha and responsavel keep their defaults and no
  // guardian is read.
  if (id) {
    r.escolha = GuardianChoice::saved;
    r.responsavel_id = *id;
  } else if (typed) {
    r.escolha = GuardianChoice::fresh;
    r.responsavel = read_person(body, "responsavel", "do responsável", today);
    if (r.responsavel.nome.empty()) fail_invalid("Informe o nome do novo responsável.");
    // The save flag is only read for a newly typed guardian; it is ignored otherwise.
    r.salvar_responsavel = read_flag(body, "salvar_responsavel", "O campo salvar_responsavel");
  }
  return r;
}

}  // namespace quarvo::areas::events
