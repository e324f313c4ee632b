#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "store/records.h"
#include "store/store.h"

namespace quarvo {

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
  store::MemberRecord member;
};

inline constexpr long long kSessionLifetimeSeconds = 30LL * 24 * 60 * 60;
inline constexpr std::size_t kMinPasswordLength = 6;
// The one text for every refused sign-in, whichever field was wrong.
inline constexpr const char* kLoginRefused =
    "Não foi possível entrar. Confira matrícula, e-mail, data de nascimento e senha.";

class AuthService {
 public:
  explicit AuthService(store::Store& store) : store_(store) {}

  // All four must match; throws ApiError 401 with kLoginRefused otherwise.
  IssuedSession login(const LoginInput& in);
  // The chat sign-in stand-in asks only for registration number and password.
  IssuedSession login_with_password(std::int64_t matricula, const std::string& senha,
                                    const std::string& origem);
  IssuedSession register_member(const RegisterInput& in);
  // The member of a valid bearer token; ApiError 401 for a missing, unknown or
  // expired one.
  store::MemberRecord authenticate(const std::string& token);

 private:
  IssuedSession issue(const store::MemberRecord& m, const std::string& origem);
  store::Store& store_;
};

}  // namespace quarvo
