#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "areas/auth/session_store.h"
#include "areas/clubs/club_store.h"
#include "core/member.h"

namespace quarvo::areas::auth {

struct LoginInput {
  std::int64_t matricula = 0;
  std::string email;
  std::string nascimento;  // as typed: DD/MM/AAAA or YYYY-MM-DD
  std::string senha;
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

class AuthService {
 public:
  AuthService(clubs::MemberStore& members, SessionStore& sessions) : members_(members), sessions_(sessions) {}

  // All four must match; throws ApiError 401 with kLoginRefused otherwise.
  IssuedSession login(const LoginInput& in);
  // The chat sign-in stand-in asks only for registration number and password.
  IssuedSession login_with_password(std::int64_t matricula, const std::string& senha,
                                    const std::string& origem);
  IssuedSession register_member(const RegisterInput& in);
  // The member of a valid bearer token; ApiError 401 for a missing, unknown or
  // expired one.
  MemberRecord authenticate(const std::string& token);

 private:
  IssuedSession issue(const MemberRecord& m, const std::string& origem);
  clubs::MemberStore& members_;
  SessionStore& sessions_;
};

}  // namespace quarvo::areas::auth
