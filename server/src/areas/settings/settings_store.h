#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// A member's own account: the personal data they keep themselves, and the
// changes of their basic data that wait for the club's direction.
namespace quarvo::areas::settings {

// The personal data a member edits without approval, in the order shown; each is
// a column of the member's record of the same name. Everything else of the record
// is either basic data (name, e-mail, telephone, address: approved by the
// direction), set by the club (unit, role), a sign-in credential (birth date) or
// a secret (password, authenticator key), and never goes through here.
inline constexpr std::array<std::string_view, 5> kPersonalFields = {
    "cpf", "rg", "sexo", "nome_responsavel", "telefone_responsavel"};

using FieldValues = std::map<std::string, std::string>;

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // Every field of kPersonalFields.
  virtual FieldValues personal_data(std::int64_t matricula) = 0;
  // Only the fields named in `values`, each one of kPersonalFields.
  virtual void update_personal_data(std::int64_t matricula, const FieldValues& values) = 0;
  // Whether a member other than `matricula` has that e-mail (compared without case).
  virtual bool email_taken(const std::string& email, std::int64_t matricula) = 0;
  // In one transaction: the member's earlier data-change request still waiting is
  // withdrawn, and `campos` (field to new value) becomes the one waiting in the
  // club's request queue. `nome` and `email` are the member's current ones.
  // Gives the request's id.
  virtual std::int64_t request_change(std::int64_t clube_id, std::int64_t matricula, const std::string& nome,
                                      const std::string& email, const FieldValues& campos) = 0;
};

}  // namespace quarvo::areas::settings
