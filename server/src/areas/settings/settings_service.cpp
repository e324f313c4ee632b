/*
 * Serves the signed-in member's own account: it reads the record as JSON, saves personal fields
 * directly, queues basic-data edits for the club's direction and changes the password. Personal
 * edits are checked key by key before SettingsStore is called. Basic edits are compared with the
 * record, so only the fields that differ are queued.
 */
#include "areas/settings/settings_service.h"

#include <ctime>
#include <initializer_list>

#include "areas/auth/auth_service.h"
#include "core/api_error.h"
#include "core/secrets.h"
#include "http/json_io.h"
#include "util/dates.h"
#include "util/text.h"

namespace quarvo::areas::settings {
namespace {

// update_personal_data refuses these keys and points the member to the approval flow of
// request_basic_change.
constexpr const char* kBasicFields[] = {"nome", "email", "telefone", "endereco"};

bool is_personal(const std::string& key) {
  for (const auto f : kPersonalFields)
    if (f == key) return true;
  return false;
}

bool is_basic(const std::string& key) {
  for (const auto* f : kBasicFields)
    if (key == f) return true;
  return false;
}

// Names and phones of a guardian are one line; the identity numbers too.
std::string personal_value(const std::string& key, const nlohmann::json& value) {
  // A JSON null saves an empty text, which clears the field.
  if (value.is_null()) return "";
  if (!value.is_string()) fail_invalid("O campo " + key + " deve ser um texto.");
  const auto text = value.get<std::string>();
  // Only the guardian's name gets the name limit; the other fields, the guardian's phone included,
  // get the short-text limit. Length is counted in UTF-8 characters before trimming.
  const auto limit = key == "nome_responsavel" ? http::kMaxNameChars : http::kMaxShortTextChars;
  if (http::utf8_length(text) > limit)
    fail_invalid("O campo " + key + " aceita no máximo " + std::to_string(limit) + " caracteres.");
  if (http::has_control_char(text)) fail_invalid("O campo " + key + " deve ter uma linha só.");
  return text::trim(text);
}

}  // namespace

// Empty parts drop out with their separators: with no rua, numero "12" becomes the whole street,
// and with no bairro the line reads "12 - Cidade/UF".
std::string address_of(const MemberRecord& m) {
  std::string street = m.rua;
  if (!m.numero.empty()) street += (street.empty() ? "" : ", ") + m.numero;
  std::string city = m.cidade;
  if (!m.estado.empty()) city += (city.empty() ? "" : "/") + m.estado;
  std::string out;
  for (const std::string* part : std::initializer_list<const std::string*>{&street, &m.bairro, &city}) {
    if (part->empty()) continue;
    if (!out.empty()) out += " - ";
    out += *part;
  }
  return out;
}

nlohmann::json SettingsService::account(const Actor& actor) {
  const auto& m = actor.member;
  return {
      {"nome", m.nome},
      {"matricula", m.matricula},
      {"email", m.email},
      {"telefone", m.telefone},
      {"endereco", address_of(m)},
      {"ano_nascimento", dates::to_br(m.data_nascimento)},
      {"unidade", m.unidade},
      {"funcao", m.funcao},
      {"codigo_clube", m.codigo_clube},
      {"totp_enabled", m.totp_enabled},
  };
}

nlohmann::json SettingsService::personal_data(const Actor& actor) {
  auto dados = nlohmann::json::object();
  for (const auto& [key, value] : store_.personal_data(actor.member.matricula)) dados[key] = value;
  return {{"dados", dados}};
}

nlohmann::json SettingsService::update_personal_data(const Actor& actor, const nlohmann::json& body) {
  FieldValues values;
  // Every key is checked before the store runs, so one refused key means nothing is saved; an
  // empty body reaches the store with no values.
  for (const auto& [key, value] : body.items()) {
    if (is_basic(key))
      fail_invalid("Nome, e-mail, telefone e endereço são dados básicos: altere-os em \"Editar dados\", "
                   "com aprovação da direção.");
    if (!is_personal(key)) fail_invalid("O campo " + key + " não pode ser alterado pelo próprio membro.");
    values[key] = personal_value(key, value);
  }
  store_.update_personal_data(actor.member.matricula, values);
  return {{"ok", true}, {"message", "Dados pessoais atualizados."}};
}

nlohmann::json SettingsService::request_basic_change(const Actor& actor, const BasicData& data) {
  const auto& m = actor.member;
  const BasicData typed{text::trim(data.nome), text::trim(data.email), text::trim(data.telefone),
                        text::trim(data.endereco)};
  FieldValues changed;
  if (typed.nome != m.nome) changed["nome"] = typed.nome;
  // Values are trimmed first and e-mails are lowered, so extra spaces or a change only in letter
  // case are not counted as changes.
  if (text::lower_pt(typed.email) != text::lower_pt(m.email)) changed["email"] = typed.email;
  if (typed.telefone != m.telefone) changed["telefone"] = typed.telefone;
  if (typed.endereco != address_of(m)) changed["endereco"] = typed.endereco;
  // This return comes before validation, so sending the record back unchanged succeeds.
  if (changed.empty())
    return {{"ok", true}, {"pendente", false}, {"message", "Os dados básicos não mudaram."}};

  // Once anything differs, both the typed name and the typed e-mail are checked, even if only the
  // phone changed.
  if (typed.nome.empty()) fail_invalid("Informe o nome.");
  if (!text::looks_like_email(typed.email)) fail_invalid("Informe um e-mail válido.");
  if (!m.clube_id)
    fail_conflict("Os dados básicos são alterados com aprovação da direção do clube. "
                  "Entre em um clube para solicitar a alteração.");
  // Uniqueness is checked only when the e-mail changed.
  if (changed.count("email") && store_.email_taken(typed.email, m.matricula))
    fail_conflict("Já existe uma conta com este e-mail.");
  // The request carries the member's current name and e-mail, not the typed ones.
  store_.request_change(*m.clube_id, m.matricula, m.nome, m.email, changed);
  return {{"ok", true}, {"pendente", true}, {"message", "Alterações enviadas para aprovação da direção."}};
}

nlohmann::json SettingsService::change_password(const Actor& actor, const PasswordChange& change,
                                                const std::string& token, const std::string& endereco) {
  const auto matricula = actor.member.matricula;
  // These checks run before admit_sign_in, so they never touch the attempt counters.
  if (change.senha_atual.empty()) fail_invalid("Informe a senha atual.");
  if (http::utf8_length(change.nova_senha) < auth::kMinPasswordLength)
    fail_invalid("A nova senha deve ter pelo menos 6 caracteres.");
  if (const auto wait = attempts_.admit_sign_in(matricula, endereco, static_cast<long long>(std::time(nullptr)),
                                                auth::kSignInsPerNumber, auth::kSignInsPerAddress))
    fail_too_many("Muitas tentativas sem sucesso. Tente novamente em " + auth::wait_text(*wait) + ".", *wait);
  // Not 401: that would read as an expired session and sign the page out.
  if (!secrets::verify_password(actor.member.senha_hash, change.senha_atual))
    fail_invalid("A senha atual não confere.");
  // This line is reached only with the right current password; the same-password refusal that
  // follows still counts as a successful sign-in.
  attempts_.sign_in_succeeded(matricula);
  if (change.nova_senha == change.senha_atual) fail_invalid("A nova senha deve ser diferente da atual.");
  // The digest of the caller's token marks the session that is kept.
  sessions_.replace_password(matricula, secrets::hash_password(change.nova_senha), secrets::digest(token));
  return {{"ok", true}, {"message", "Senha alterada com sucesso. As outras sessões da conta foram encerradas."}};
}

}  // namespace quarvo::areas::settings
