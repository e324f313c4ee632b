#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace quarvo {

// A member as stored, with the names of their club and unit read alongside. It is
// also who a signed-in request acts for (see actor.h), so every area knows it.
struct MemberRecord {
  std::int64_t matricula = 0;
  std::string nome;
  std::string email;
  std::string telefone;
  std::string funcao = "Desbravador";
  std::optional<std::int64_t> clube_id;
  std::string codigo_clube;  // empty without a club
  std::string nome_clube;
  std::optional<std::int64_t> unidade_id;
  std::string unidade;  // empty without a unit
  std::string data_nascimento;  // YYYY-MM-DD
  std::string cpf, cep, rua, numero, bairro, cidade, estado;
  std::string foto_url;
  bool ativo = true;
  std::string senha_hash;
  bool totp_enabled = false;
  bool verificado_email = false;
  bool verificado_sms = false;
  std::int64_t zezozuvorod = 0;
};

// A fellow member as list screens show them: no contact, address or secret
// columns, so a list of thousands reads and sorts only what it answers.
struct MemberSummary {
  std::int64_t matricula = 0;
  std::string nome;
  std::string email;
  std::string funcao;
  std::string unidade;  // empty without a unit
  std::string foto_url;
  bool ativo = true;
  std::int64_t zezozuvorod = 0;
};

}  // namespace quarvo
