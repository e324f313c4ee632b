#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

// Records of tasks and specialty tests. Questions travel whole as JSON objects, in
// order; the store keeps each one as it was saved.
namespace quarvo::store {

struct TaskRecord {
  std::int64_t id = 0;
  std::int64_t clube_id = 0;
  std::string titulo;
  std::string descricao;
  std::string prazo;  // empty: none
  double nota_maxima = 10;
  std::string tipo_resposta = "texto";
  std::string criado_via = "quarvo";
  std::optional<std::int64_t> criado_por;
  std::vector<std::string> destinos;
  nlohmann::json questoes = nlohmann::json::array();
};

struct TaskAnswerRecord {
  std::int64_t id = 0;
  std::int64_t tarefa_id = 0;
  std::int64_t matricula = 0;
  std::string nome;     // of the member, read with the answer
  std::string unidade;  // of the member, read with the answer
  std::string resposta;
  nlohmann::json respostas_questoes = nlohmann::json::array();
  std::string status = "salva";
  std::optional<double> nota;
  nlohmann::json notas_subjetivas = nlohmann::json::object();
  int edicoes = 0;
};

struct TestRecord {
  std::int64_t id = 0;
  std::int64_t clube_id = 0;
  std::string especialidade;
  std::string nome_teste;
  double nota_maxima = 10;
  bool liberado = false;
  std::string data_liberacao;  // YYYY-MM-DD or empty
  std::string hora_liberacao;  // HH:MM or empty
  std::string criado_via = "quarvo";
  std::optional<std::int64_t> criado_por;
  nlohmann::json questoes = nlohmann::json::array();
};

struct TestAnswerRecord {
  std::int64_t id = 0;
  std::int64_t teste_id = 0;
  std::int64_t matricula = 0;
  std::string nome;
  std::string unidade;
  nlohmann::json respostas = nlohmann::json::array();
  std::optional<double> nota;
  std::string status_correcao = "pendente";
  bool corrigido = false;
  std::string observacao;
  nlohmann::json notas_subjetivas = nlohmann::json::object();
};

}  // namespace quarvo::store
