/*
 * Runs the onboarding path of a member with no club: editing the profile, confirming e-mail or
 * phone with a six-digit code, searching active clubs, and either joining one with its invitation
 * code or activating one with an activation code. Codes are kept only as hashes or digests. Every
 * send or guess is counted in the AttemptStore before it is checked, answering 429 past the
 * limits. issue_activation_code and the code helpers throw std::invalid_argument instead of an
 * ApiError.
 */
#include "areas/onboarding/onboarding_service.h"

#include <sodium.h>

#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "areas/auth/auth_service.h"
#include "core/api_error.h"
#include "core/secrets.h"
#include "http/json_io.h"
#include "util/dates.h"
#include "util/text.h"

namespace quarvo::areas::onboarding {
namespace {

// Either channel is enough to count as confirmed.
bool confirmed(const MemberRecord& m) { return m.verificado_email || m.verificado_sms; }

void require_confirmed_without_club(const MemberRecord& m) {
  // The club check comes first, so a member already in a club gets the conflict even when
  // unconfirmed.
  if (m.clube_id) fail_conflict("Você já faz parte de um clube.");
  if (!confirmed(m)) fail_forbidden("Confirme seu e-mail ou telefone antes de continuar.");
}

// What a code is sent to, as the member's record has it now.
std::string destination(const MemberRecord& m, Channel canal) {
  // E-mail is trimmed and lowercased, the phone only trimmed; send_code and verify_code both
  // digest this value, so a contact edited in between no longer matches.
  return canal == Channel::email ? text::lower_pt(text::trim(m.email)) : text::trim(m.telefone);
}

std::string new_code() {
  char digits[8];
  // randombytes_uniform gives 0 to 999999 and %06u pads it, e.g. 4217 becomes "004217"; eight
  // bytes hold the six digits and the terminator.
  std::snprintf(digits, sizeof digits, "%06u", static_cast<unsigned>(randombytes_uniform(1000000)));
  return digits;
}

long long unix_now() { return static_cast<long long>(std::time(nullptr)); }

// Counts one attempt of `kind` by the member from `endereco`, or answers 429.
void admit(auth::AttemptStore& attempts, auth::AttemptKind kind, std::int64_t matricula, const std::string& endereco,
           auth::AttemptLimit per_member, auth::AttemptLimit per_address, const char* what) {
  // admit returns the wait when over a limit; it goes both into the message and into the 429.
  if (const auto wait = attempts.admit(kind, matricula, endereco, unix_now(), per_member, per_address))
    fail_too_many(std::string(what) + " Tente novamente em " + auth::wait_text(*wait) + ".", *wait);
}

bool same_place(const std::string& a, const std::string& b) {
  // An empty first place never matches, so a member with no state, city or neighborhood finds no
  // clubs at that scope.
  return !text::trim(a).empty() && text::fold(text::trim(a)) == text::fold(text::trim(b));
}

std::string profile_value(const std::string& key, const nlohmann::json& value) {
  if (value.is_null()) return "";
  if (!value.is_string()) fail_invalid("O campo " + key + " deve ser um texto.");
  const auto text = value.get<std::string>();
  // nome, bairro and cidade take kMaxNameChars, every other field kMaxShortTextChars; the length
  // is in UTF-8 characters and is taken before trimming.
  const auto limit = key == "nome" || key == "bairro" || key == "cidade" ? http::kMaxNameChars
                                                                         : http::kMaxShortTextChars;
  if (http::utf8_length(text) > limit)
    fail_invalid("O campo " + key + " aceita no máximo " + std::to_string(limit) + " caracteres.");
  if (http::has_control_char(text)) fail_invalid("O campo " + key + " deve ter uma linha só.");
  return text::trim(text);
}

}  // namespace

std::string new_activation_code() {
  // 32 symbols, so sizeof minus the terminator gives the uniform range.
  static constexpr char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  std::string out;
  for (int i = 0; i < 12; ++i) {
    // A dash before the 5th and 9th symbols gives the form XXXX-XXXX-XXXX, 14 characters.
    if (i && i % 4 == 0) out += '-';
    out += kAlphabet[randombytes_uniform(static_cast<std::uint32_t>(sizeof kAlphabet - 1))];
  }
  return out;
}

std::string activation_code_as_typed(const std::string& typed) {
  std::string out;
  bool dashes = false;
  for (const char c : typed) {
    if (c == ' ' || c == '\t') continue;
    dashes = dashes || c == '-';
    // Only ASCII letters are uppercased; other bytes pass as typed.
    out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  // A code typed with its own dashes, or of any length but 12 bytes, is left as it is.
  if (dashes || out.size() != 12) return out;
  // E.g. "abcd efgh jkmn" becomes ABCDEFGHJKMN and then ABCD-EFGH-JKMN, the form
  // new_activation_code makes.
  return out.substr(0, 4) + '-' + out.substr(4, 4) + '-' + out.substr(8);
}

IssuedActivation issue_activation_code(OnboardingStore& store, clubs::ClubStore& clubs, clubs::ClubRecord wanted) {
  wanted.codigo = text::trim(wanted.codigo);
  if (wanted.codigo.empty() || http::utf8_length(wanted.codigo) > 40 ||
      wanted.codigo.find_first_of(" \t") != std::string::npos || http::has_control_char(wanted.codigo))
    throw std::invalid_argument("the club code must be one word of at most 40 characters");
  IssuedActivation out;
  out.codigo_ativacao = new_activation_code();
  // Only the digest is stored; the plain code exists just in the returned IssuedActivation.
  const auto digest = secrets::digest(out.codigo_ativacao);
  if (const auto club = clubs.find_by_code(wanted.codigo)) {
    // An existing club gets a new activation code only if replace_activation_code agrees; when it
    // returns false the club is taken as already activated.
    if (!store.replace_activation_code(club->codigo, digest))
      throw std::invalid_argument("club " + club->codigo + " is already activated; its direction runs it");
    out.nome_clube = club->nome;
    return out;
  }
  wanted.nome = text::trim(wanted.nome);
  if (wanted.nome.empty()) throw std::invalid_argument("no club " + wanted.codigo + "; give --nome to create it");
  for (const auto* field : {&wanted.nome, &wanted.tipo, &wanted.bairro, &wanted.cidade, &wanted.estado})
    if (http::utf8_length(*field) > http::kMaxNameChars || http::has_control_char(*field))
      throw std::invalid_argument("club names and places are one line of at most 120 characters");
  // A created club starts inactive, with the activation digest and no invitation digest, so join()
  // treats it as not found while inactive.
  wanted.ativo = false;
  wanted.codigo_ativacao_hash = digest;
  wanted.codigo_convite_hash.reset();
  clubs.insert(wanted);
  out.nome_clube = wanted.nome;
  out.clube_criado = true;
  return out;
}

bool near(const clubs::ClubRecord& club, const MemberRecord& m, const std::string& scope) {
  if (scope == "todos") return true;
  const bool state = same_place(m.estado, club.estado);
  if (scope == "estado") return state;
  const bool city = state && same_place(m.cidade, club.cidade);
  if (scope == "cidade") return city;
  return city && same_place(m.bairro, club.bairro);
}

nlohmann::ordered_json OnboardingService::profile(const Actor& actor) {
  const auto& m = actor.member;
  const std::string* values[] = {&m.nome, &m.email, &m.telefone, &m.cep, &m.rua,
                                 &m.numero, &m.bairro, &m.cidade, &m.estado};
  nlohmann::ordered_json out;
  // kProfileFields and values are in the same order; index i pairs a field name with the member's
  // value.
  for (std::size_t i = 0; i < std::size(kProfileFields); ++i) out[kProfileFields[i]] = *values[i];
  // These read-only fields follow the editable ones; save_profile skips them when the page sends
  // them back.
  out["matricula"] = m.matricula;
  out["verificado_email"] = m.verificado_email;
  out["verificado_sms"] = m.verificado_sms;
  return out;
}

nlohmann::json OnboardingService::save_profile(const Actor& actor, const nlohmann::json& body) {
  const auto& m = actor.member;
  if (m.clube_id)
    fail_conflict("Os dados de quem já faz parte de um clube mudam com aprovação da direção, em Configurações.");
  join_requests::BasicData data;
  std::optional<std::string>* slots[] = {&data.nome, &data.email, &data.telefone, &data.cep, &data.rua,
                                         &data.numero, &data.bairro, &data.cidade, &data.estado};
  // Only keys present in the body fill their optional slot; absent fields stay unset.
  for (const auto& [key, value] : body.items()) {
    // The page sends the profile back whole; what the server decides is not taken from it.
    if (key == "matricula" || key == "verificado_email" || key == "verificado_sms") continue;
    const auto it = std::find_if(std::begin(kProfileFields), std::end(kProfileFields),
                                 [&](const char* f) { return key == f; });
    // A key's position in kProfileFields picks its entry in slots, which lists the fields in the
    // same order.
    if (it == std::end(kProfileFields)) fail_invalid("O campo " + key + " não pode ser alterado aqui.");
    *slots[it - std::begin(kProfileFields)] = profile_value(key, value);
  }
  // A name may be left out, but not sent empty.
  if (data.nome && data.nome->empty()) fail_invalid("Informe o nome.");
  if (data.email) {
    if (!text::looks_like_email(*data.email)) fail_invalid("Informe um e-mail válido.");
    // The member's own number is passed so their current e-mail does not count as taken.
    if (requests_.email_taken(*data.email, m.matricula)) fail_conflict("Já existe uma conta com este e-mail.");
  }
  requests_.write_basic_data(m.matricula, data);
  // A change of letter case alone does not count as a new e-mail.
  const bool email_changed = data.email && text::lower_pt(*data.email) != text::lower_pt(m.email);
  const bool phone_changed = data.telefone && *data.telefone != m.telefone;
  if (email_changed || phone_changed)
    return {{"ok", true}, {"message", "Dados salvos. Confirme novamente o contato alterado."}};
  return {{"ok", true}, {"message", "Dados salvos."}};
}

nlohmann::json OnboardingService::send_code(const Actor& actor, Channel canal, const std::string& endereco) {
  const auto& m = actor.member;
  const auto destino = destination(m, canal);
  if (destino.empty())
    fail_invalid(canal == Channel::email ? "Cadastre um e-mail para receber o código."
                                         : "Cadastre um telefone para receber o código.");
  // Counted before any code is made, so a request past the limit ends in 429 with nothing stored.
  admit(attempts_, auth::AttemptKind::code_sent, m.matricula, endereco, kCodesSentPerMember, kCodesSentPerAddress,
        "Muitos códigos de confirmação enviados.");
  const auto code = new_code();
  const auto mensagem = "Seu código de confirmação QUARVO é " + code + ". Ele vale por " +
                        std::to_string(kCodeMinutes) + " minutos.";
  // The code is kept only as a password hash and the contact as a digest, with an expiry
  // kCodeMinutes from now; replace_code also gets the destination and the message text.
  store_.replace_code(m.matricula, canal, secrets::digest(destino), secrets::hash_password(code),
                      dates::utc_now_iso(kCodeMinutes * 60), destino, mensagem);
  return {{"ok", true},
          {"message", canal == Channel::email ? "Código enviado para o seu e-mail. Ele vale por 15 minutos."
                                              : "Código enviado por SMS. Ele vale por 15 minutos."}};
}

nlohmann::json OnboardingService::verify_code(const Actor& actor, Channel canal, const std::string& codigo) {
  const auto& m = actor.member;
  const auto typed = text::trim(codigo);
  if (typed.empty()) fail_invalid("Informe o código recebido.");
  const auto code = store_.latest_code(m.matricula, canal);
  if (!code || code->usado) fail_invalid("Nenhum código válido. Solicite um novo código.");
  // Both sides are ISO UTC texts from dates::utc_now_iso, so comparing the strings compares the
  // times.
  if (code->expira_em <= dates::utc_now_iso()) fail_invalid("O código expirou. Solicite um novo código.");
  // A code sent to an earlier contact is refused once the member's e-mail or phone has changed.
  if (code->destino_hash != secrets::digest(destination(m, canal)))
    fail_invalid("O contato mudou desde o envio. Solicite um novo código.");
  // Counted before the comparison, so parallel guesses cannot pass the limit together.
  if (!store_.count_attempt(code->id, kCodeAttempts))
    fail_invalid("Muitas tentativas com este código. Solicite um novo código.");
  if (!secrets::verify_password(code->codigo_hash, typed)) fail_invalid("Código incorreto.");
  store_.confirm(code->id, m.matricula, canal);
  return {{"ok", true}, {"message", canal == Channel::email ? "E-mail confirmado." : "Telefone confirmado."}};
}

nlohmann::json OnboardingService::clubs(const Actor& actor, const std::string& scope) {
  if (scope != "bairro" && scope != "cidade" && scope != "estado" && scope != "todos")
    fail_invalid("Escolha a busca por bairro, cidade, estado ou todos.");
  auto out = nlohmann::json::array();
  for (const auto& c : store_.active_clubs()) {
    if (!near(c, actor.member, scope)) continue;
    out.push_back({{"codigo", c.codigo},
                   {"nome", c.nome},
                   {"tipo", c.tipo},
                   {"bairro", c.bairro},
                   {"cidade", c.cidade},
                   {"estado", c.estado}});
  }
  return {{"clubes", out}};
}

nlohmann::json OnboardingService::join(const Actor& actor, const std::string& clube_codigo,
                                       const std::string& codigo_convite, const std::string& funcao,
                                       const std::string& endereco) {
  const auto& m = actor.member;
  require_confirmed_without_club(m);
  const auto club = clubs_.find_by_code(text::trim(clube_codigo));
  // An inactive club fails the same way as a code that matches no club.
  if (!club || !club->ativo) fail_not_found("Clube não encontrado.");
  // Without an invitation digest no code can match, so the club refuses requests with a conflict.
  if (!club->codigo_convite_hash) fail_conflict("Este clube não está recebendo pedidos de entrada.");
  // Counted before the comparison, so parallel guesses cannot pass the limit together.
  admit(attempts_, auth::AttemptKind::invitation, m.matricula, endereco, kCodeGuessesPerMember,
        kCodeGuessesPerAddress, "Muitas tentativas com códigos de convite.");
  // The invitation code is compared by its digest, trimmed but with its case kept.
  if (secrets::digest(text::trim(codigo_convite)) != *club->codigo_convite_hash)
    fail_invalid("Código de convite inválido.");
  // Reported to the AttemptStore only after a correct code.
  attempts_.succeeded(auth::AttemptKind::invitation, m.matricula);
  auto role = text::trim(funcao);
  if (role.empty()) role = "Desbravador";
  join_requests::JoinRequest r;
  r.clube_id = club->id;
  r.tipo = join_requests::kClubEntry;
  r.matricula = m.matricula;
  r.nome = m.nome;
  r.email = m.email;
  // Role, city and state go as JSON text in dados_extras, taken from the member record at request
  // time.
  r.dados_extras = nlohmann::json{{"funcao", role}, {"cidade", m.cidade}, {"estado", m.estado}}.dump();
  // One waiting entry per member: a new one replaces the earlier.
  requests_.transaction([&] {
    store_.withdraw_club_entries(m.matricula);
    requests_.insert(r);
  });
  return {{"ok", true}, {"message", "Solicitação enviada para a direção de " + club->nome + "."}};
}

nlohmann::json OnboardingService::activate(const Actor& actor, const std::string& codigo_ativacao,
                                           const std::string& endereco) {
  const auto& m = actor.member;
  require_confirmed_without_club(m);
  // Spaces and case are normalized first, so the digest matches the code however it was typed.
  const auto code = activation_code_as_typed(codigo_ativacao);
  if (code.empty()) fail_invalid("Informe o código de ativação.");
  admit(attempts_, auth::AttemptKind::activation, m.matricula, endereco, kCodeGuessesPerMember,
        kCodeGuessesPerAddress, "Muitas tentativas com códigos de ativação.");
  // The store's activate takes the digest, the member and the role "Diretor de Clube", and gives
  // the club's code, or nothing when no club matches.
  const auto codigo = store_.activate(secrets::digest(code), m.matricula, "Diretor de Clube");
  if (!codigo) fail_invalid("Código de ativação inválido ou já utilizado.");
  attempts_.succeeded(auth::AttemptKind::activation, m.matricula);
  return {{"ok", true}, {"message", "Clube ativado. Bem-vindo à direção!"}, {"codigo_clube", *codigo}};
}

}  // namespace quarvo::areas::onboarding
