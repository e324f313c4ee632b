#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// What an event and a registration must look like before anything is stored.
// Every reader throws ApiError 422 with a Portuguese `detail` on bad input.
namespace quarvo::areas::events {

// Who may create and delete events and take people off their lists.
bool is_event_manager(std::string_view funcao);

// Empty is allowed (the fields are optional); otherwise 11 digits, bare or as
// 000.000.000-00.
bool cpf_has_form(std::string_view cpf);
// Empty is allowed; otherwise digits with the usual separators, 10 to 13 digits
// (area code and number, optionally with the country code).
bool phone_has_form(std::string_view phone);

struct EventDraft {
  std::string titulo;
  std::string descricao;
  std::string data;  // "YYYY-MM-DD" or empty
  std::string hora;  // "HH:MM" or empty
  std::string local;
  std::int64_t vagas = 0;  // 0: no limit
  bool onibus = false;
};

EventDraft read_event(const nlohmann::json& body);

struct Person {
  std::string nome;
  std::string cpf;
  std::string telefone;
  std::string nascimento;  // "YYYY-MM-DD" or empty
};

enum class GuardianChoice { none, saved, fresh };

struct RegistrationDraft {
  Person participante;
  GuardianChoice escolha = GuardianChoice::none;
  std::int64_t responsavel_id = 0;  // with `saved`
  Person responsavel;               // with `fresh`
  bool salvar_responsavel = false;  // with `fresh`
};

// `own_name` stands in for an empty participant name; `today` ("YYYY-MM-DD")
// bounds the birth dates.
RegistrationDraft read_registration(const nlohmann::json& body, const std::string& own_name,
                                    const std::string& today);

}  // namespace quarvo::areas::events
