/*
 * Carries out sign-in, registration, token checks and sign-out over the member, session and
 * attempt stores and the two-step service. Login first takes a place under the guessing limits,
 * then checks all four fields and the authenticator code. Only after that does it clear the
 * number's counted attempts and issue a session. Registration validates the form, takes a place
 * under the per-address limit, hashes the password and inserts the member under a new number.
 */
#include "areas/auth/auth_service.h"

#include <ctime>

#include "core/api_error.h"
#include "core/secrets.h"
#include "db/connection.h"
#include "util/dates.h"
#include "util/text.h"

namespace quarvo::areas::auth {
namespace {

void require_filled(const std::string& value, const char* label) {
  if (text::trim(value).empty()) fail_invalid(std::string("Preencha o campo ") + label + ".");
}

long long unix_now() { return static_cast<long long>(std::time(nullptr)); }

}  // namespace

// Rounds up to whole minutes: 61 seconds gives (61 + 59) / 60 = 2, "2 minutos", and 60 gives "1
// minuto".
std::string wait_text(long long seconds) {
  const auto minutes = (seconds + 59) / 60;
  return std::to_string(minutes) + (minutes == 1 ? " minuto" : " minutos");
}

IssuedSession AuthService::issue(const MemberRecord& m, const std::string& origem) {
  IssuedSession s;
  s.access_token = secrets::new_token();
  s.member = m;
  // Only the digest is stored, with an expiry kSessionLifetimeSeconds ahead as ISO text.
  sessions_.create(secrets::digest(s.access_token), m.matricula, origem,
                           dates::utc_now_iso(kSessionLifetimeSeconds));
  return s;
}

IssuedSession AuthService::login(const LoginInput& in, const std::string& endereco, const std::string& origem) {
  const auto now = unix_now();
  if (const auto wait = attempts_.admit_sign_in(in.matricula, endereco, now, kSignInsPerNumber,
                                                kSignInsPerAddress))
    fail_too_many("Muitas tentativas de entrada sem sucesso. Tente novamente em " + wait_text(*wait) + ".",
                  *wait);
  // From here on the attempt counts as a failure unless the credentials match.
  const auto member = members_.find(in.matricula);
  if (!member) {
    // verify_dummy is given the typed password, and the refusal text matches a wrong field's, so
    // an unknown number is answered like a wrong one.
    secrets::verify_dummy(in.senha);
    fail_unauthorized(kLoginRefused);
  }
  const auto birth = dates::parse_date(text::trim(in.nascimento));
  // Only the typed e-mail is trimmed; both sides are lowercased, so letter case never matters.
  const bool email_ok = text::lower_pt(text::trim(in.email)) == text::lower_pt(member->email);
  const bool birth_ok = birth && *birth == member->data_nascimento;
  // The password is checked even when another field is already wrong, so that the
  // answer time tells nothing about which one was.
  const bool password_ok = secrets::verify_password(member->senha_hash, in.senha);
  if (!email_ok || !birth_ok || !password_ok) fail_unauthorized(kLoginRefused);
  // A missing or wrong code leaves the attempt counted, so codes are guessed no
  // faster than passwords.
  two_step_.check_sign_in(in.matricula, text::trim(in.code), now);
  // Attempts are cleared only once the code passes, and before the active check. An inactive
  // member with the right credentials therefore leaves no counted failure but is still refused.
  attempts_.sign_in_succeeded(in.matricula);
  if (!member->ativo) fail_forbidden("Cadastro inativo. Procure a direção do seu clube.");
  return issue(*member, origem);
}

IssuedSession AuthService::register_member(const RegisterInput& in, const std::string& endereco) {
  require_filled(in.nome, "nome");
  require_filled(in.email, "e-mail");
  require_filled(in.telefone, "telefone");
  require_filled(in.data_nascimento, "data de nascimento");
  require_filled(in.bairro, "bairro");
  require_filled(in.cidade, "cidade");
  require_filled(in.estado, "estado");
  require_filled(in.senha, "senha");

  const auto email = text::trim(in.email);
  if (!text::looks_like_email(email)) fail_invalid("Informe um e-mail válido.");
  // Length is measured in bytes (size()), and the message repeats kMinPasswordLength's 6.
  if (in.senha.size() < kMinPasswordLength)
    fail_invalid("A senha deve ter pelo menos 6 caracteres.");
  const auto birth = dates::parse_date(text::trim(in.data_nascimento));
  if (!birth || *birth > dates::utc_today())
    fail_invalid("Informe uma data de nascimento válida.");

  MemberRecord m;
  m.nome = text::trim(in.nome);
  m.email = email;
  m.telefone = text::trim(in.telefone);
  m.funcao = "Desbravador";
  m.data_nascimento = *birth;
  m.cpf = text::trim(in.cpf);
  m.cep = text::trim(in.cep);
  m.rua = text::trim(in.rua);
  m.numero = text::trim(in.numero);
  m.bairro = text::trim(in.bairro);
  m.cidade = text::trim(in.cidade);
  m.estado = text::trim(in.estado);
  // The limit is checked after validation, so a form refused above never uses up one of the
  // address's registrations. Each one that gets this far counts, whether or not the insert
  // succeeds.
  if (const auto wait = attempts_.admit_registration(endereco, unix_now(), kRegistrationsPerAddress))
    fail_too_many("Muitos cadastros feitos a partir deste endereço. Tente novamente em " + wait_text(*wait) + ".",
                  *wait);
  // Hash outside the transaction: it is the slow part and needs no lock.
  m.senha_hash = secrets::hash_password(in.senha);

  try {
    // The year is the first four characters of today's date, handed to the store together with the
    // new member.
    const int year = std::stoi(dates::utc_today().substr(0, 4));
    m.matricula = members_.insert_with_next_matricula(m, year);
  } catch (const db::ConstraintError&) {
    fail_conflict("Já existe uma conta com este e-mail.");
  }
  // Read back so the session carries the row as stored; the form's record is used if the read
  // finds nothing.
  const auto saved = members_.find(m.matricula);
  return issue(saved ? *saved : m, "cadastro");
}

MemberRecord AuthService::authenticate(const std::string& token) {
  // Every failure, from an empty token to an inactive member, gives the same kSessionExpired text.
  if (token.empty()) fail_unauthorized(kSessionExpired);
  const auto matricula =
      sessions_.member_of(secrets::digest(token), dates::utc_now_iso());
  if (!matricula) fail_unauthorized(kSessionExpired);
  auto member = members_.find(*matricula);
  if (!member || !member->ativo) fail_unauthorized(kSessionExpired);
  return *member;
}

void AuthService::logout(const std::string& token) { sessions_.remove(secrets::digest(token)); }

}  // namespace quarvo::areas::auth
