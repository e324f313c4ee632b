/*
 * Plain in-memory rows for clubs, units and members. Their defaults match the column defaults of
 * clubes, unidades and membros, and each std::optional field stands for a column that may be NULL.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace quarvo::store {

struct ClubRecord {
  std::int64_t id = 0;
  std::string codigo;
  std::string nome;
  std::string tipo = "desbravadores";
  std::string bairro, cidade, estado;
  std::string endereco_igreja, telefone_contato;
  bool ativo = true;
  std::optional<std::string> codigo_ativacao_hash;
  std::optional<std::string> codigo_convite_hash;
};

struct UnitRecord {
  std::int64_t id = 0;
  std::int64_t clube_id = 0;
  std::string nome;
  std::string descricao;
  std::optional<std::int64_t> lider_matricula;
  bool ativa = true;
};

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
  // Not a column of membros; the schema keeps Zezozuvorod as signed rows in
  // zezozuvorod_movimentos.
  std::int64_t zezozuvorod = 0;
};

}  // namespace quarvo::store
