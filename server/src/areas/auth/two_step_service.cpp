/*
 * Runs setup, confirmation, removal and sign-in checks of authenticator codes on top of
 * TwoStepStore and the attempt limits. Setup stores a fresh key as waiting; verify checks a first
 * code against it and enables it, recording that code's step; disable and check_sign_in accept
 * only a code whose step is later than any already spent. Confirmation and removal count against
 * the sign-in limits before the code is compared, and a success clears them.
 */
#include "areas/auth/two_step_service.h"

#include <ctime>

#include "areas/auth/auth_service.h"
#include "areas/auth/totp.h"

namespace quarvo::areas::auth {
namespace {

constexpr const char* kIssuer = "QUARVO";
constexpr const char* kAlreadyOn = "A autenticação em duas etapas já está ativada.";
constexpr const char* kWrongCode = "Código inválido ou expirado. Confira o horário do aparelho e tente de novo.";

// Wall-clock seconds for verify and disable; check_sign_in uses the `now` of its caller instead.
long long unix_now() { return static_cast<long long>(std::time(nullptr)); }

void require_well_formed(const std::string& code) {
  if (!totp::well_formed(code)) fail_invalid("Informe o código de seis dígitos do aplicativo autenticador.");
}

std::optional<std::int64_t> step_of(const std::string& secret, const std::string& code, long long now) {
  const auto key = totp::base32_decode(secret);
  // No key (or one that did not open) must never match: an empty HMAC key has codes too.
  if (!key || key->empty()) return std::nullopt;
  return totp::matching_step(*key, code, now);
}

}  // namespace

void TwoStepService::admit(std::int64_t matricula, const std::string& endereco, long long now) {
  // A wait means the limits are reached; the request fails before any code is compared.
  if (const auto wait = attempts_.admit_sign_in(matricula, endereco, now, kSignInsPerNumber, kSignInsPerAddress))
    fail_too_many("Muitas tentativas sem sucesso. Tente novamente em " + wait_text(*wait) + ".", *wait);
}

Enrolment TwoStepService::setup(const MemberRecord& member) {
  const auto secret = totp::new_secret();
  // begin refuses while the protection is on, so a second setup cannot replace a confirmed key.
  if (!store_.begin(member.matricula, secret)) fail_conflict(kAlreadyOn);
  return {secret, totp::provisioning_uri(secret, kIssuer, std::to_string(member.matricula))};
}

void TwoStepService::verify(const MemberRecord& member, const std::string& code, const std::string& endereco) {
  require_well_formed(code);
  const auto state = store_.state(member.matricula);
  if (state.enabled) fail_conflict(kAlreadyOn);
  if (state.secret.empty()) fail_conflict("Configure o autenticador antes de confirmar o código.");
  const auto now = unix_now();
  // Checked after the format and state tests, so a malformed code or a call in the wrong state
  // uses up no attempt.
  admit(member.matricula, endereco, now);
  const auto step = step_of(state.secret, code, now);
  if (!step) fail_invalid(kWrongCode);
  // False when setup ran again after state() was read, so the key just checked is no longer the
  // waiting one.
  if (!store_.enable(member.matricula, state.secret, *step))
    fail_conflict("A configuração do autenticador mudou. Configure-o novamente.");
  attempts_.sign_in_succeeded(member.matricula);
}

void TwoStepService::disable(const MemberRecord& member, const std::string& code, const std::string& endereco) {
  require_well_formed(code);
  const auto state = store_.state(member.matricula);
  if (!state.enabled) fail_conflict("A autenticação em duas etapas não está ativada.");
  const auto now = unix_now();
  admit(member.matricula, endereco, now);
  const auto step = step_of(state.secret, code, now);
  // Spending the step first keeps a code already used to sign in from also turning the protection
  // off.
  if (!step || !store_.spend_step(member.matricula, *step)) fail_invalid(kWrongCode);
  store_.disable(member.matricula);
  attempts_.sign_in_succeeded(member.matricula);
}

void TwoStepService::check_sign_in(std::int64_t matricula, const std::string& code, long long now) {
  const auto state = store_.state(matricula);
  if (!state.enabled) return;
  // An empty code means the form has not asked yet, so it gets its own message instead of the
  // wrong-code one.
  if (code.empty()) throw SecondStepRequired("Informe o código de seis dígitos do seu aplicativo autenticador.");
  // A malformed code gets the same answer as a wrong one, not an invalid-input error.
  const auto step = totp::well_formed(code) ? step_of(state.secret, code, now) : std::nullopt;
  if (!step || !store_.spend_step(matricula, *step)) throw SecondStepRequired(kWrongCode);
}

}  // namespace quarvo::areas::auth
