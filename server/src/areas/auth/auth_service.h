#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "areas/auth/attempt_store.h"
#include "areas/auth/session_store.h"
#include "areas/auth/two_step_service.h"
#include "areas/clubs/club_store.h"
#include "core/member.h"

namespace quarvo::areas::auth {

struct LoginInput {
  std::int64_t matricula = 0;
  std::string email;
  std::string nascimento;  // as typed: DD/MM/AAAA or YYYY-MM-DD
  std::string senha;
  std::string code;  // the authenticator's code, for members with two-step authentication on
};

struct RegisterInput {
  std::string nome, email, telefone, data_nascimento, cpf, cep, rua, numero, bairro, cidade,
      estado, senha;
};

struct IssuedSession {
  std::string access_token;  // handed out once, stored only as a digest
  MemberRecord member;
};

inline constexpr long long kSessionLifetimeSeconds = 30LL * 24 * 60 * 60;
inline constexpr std::size_t kMinPasswordLength = 6;
// The one text for every refused sign-in, whichever field was wrong.
inline constexpr const char* kLoginRefused =
    "Não foi possível entrar. Confira matrícula, e-mail, data de nascimento e senha.";

// Guessing limits. Per number they stop guessing one member's password; per
// address they stop guessing across members. The server listens on loopback, so
// the address is mostly the one machine (or proxy) every member comes through:
// its limit is wider, or one member's typing mistakes would lock out the club.
inline constexpr AttemptLimit kSignInsPerNumber{5, 15 * 60};
inline constexpr AttemptLimit kSignInsPerAddress{20, 15 * 60};
inline constexpr AttemptLimit kRegistrationsPerAddress{20, 60 * 60};

// "3 minutos": how long a member over a guessing limit waits.
std::string wait_text(long long seconds);

class AuthService {
 public:
  AuthService(clubs::MemberStore& members, SessionStore& sessions, AttemptStore& attempts, TwoStepService& two_step)
      : members_(members), sessions_(sessions), attempts_(attempts), two_step_(two_step) {}

  // All four must match; throws ApiError 401 with kLoginRefused otherwise, and
  // SecondStepRequired when they do but the member's authenticator code is missing
  // or wrong; and
  // 429 (with the seconds to wait) once the number or `endereco` (the client's
  // address) has failed too often. `origem` names the way in ("senha", "discord").
  IssuedSession login(const LoginInput& in, const std::string& endereco, const std::string& origem);
  IssuedSession register_member(const RegisterInput& in, const std::string& endereco);
  // The member of a valid bearer token; ApiError 401 for a missing, unknown or
  // expired one.
  MemberRecord authenticate(const std::string& token);
  // Ends the session of that token.
  void logout(const std::string& token);

 private:
  IssuedSession issue(const MemberRecord& m, const std::string& origem);
  clubs::MemberStore& members_;
  SessionStore& sessions_;
  AttemptStore& attempts_;
  TwoStepService& two_step_;
};

}  // namespace quarvo::areas::auth
