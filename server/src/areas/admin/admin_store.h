#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quarvo::areas::admin {

// A club as the master administrator oversees it: what identifies it and its
// figures. Deliberately without the activation and invitation code digests.
struct ClubOverview {
  std::int64_t id = 0;
  std::string codigo;
  std::string nome;
  std::string tipo;
  std::string bairro;
  std::string cidade;
  std::string estado;
  bool ativo = true;
  std::optional<std::string> ativado_em;
  bool aguardando_ativacao = false;  // issued an activation code that nobody has used yet
  std::string criado_em;
  std::int64_t membros = 0;  // active members
  std::int64_t unidades = 0;  // active units
  std::int64_t solicitacoes_pendentes = 0;
  std::string diretor;  // the name of the first active director, empty when none
};

class AdminStore {
 public:
  virtual ~AdminStore() = default;
  // Every club on this server, by name.
  virtual std::vector<ClubOverview> clubs() = 0;
};

}  // namespace quarvo::areas::admin
