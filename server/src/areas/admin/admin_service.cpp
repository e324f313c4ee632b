/*
 * Builds the master administrator's JSON list of every club. Any other caller is refused before
 * the store is read. Each ClubOverview becomes one object, with a status and a place text derived
 * from its fields.
 */
#include "areas/admin/admin_service.h"

#include "core/api_error.h"
#include "core/roles.h"

namespace quarvo::areas::admin {

namespace {

// Inactive wins over awaiting activation, so an inactive club that still holds an unused code
// reads Inativo.
const char* status_of(const ClubOverview& c) {
  if (!c.ativo) return "Inativo";
  return c.aguardando_ativacao ? "Aguardando ativação" : "Ativo";
}

// Joins city and state with a slash, so "Recife" and "PE" give "Recife/PE". Either one alone
// stands by itself, and both empty give an empty text.
std::string place_of(const ClubOverview& c) {
  if (c.cidade.empty()) return c.estado;
  return c.estado.empty() ? c.cidade : c.cidade + "/" + c.estado;
}

}  // namespace

nlohmann::json AdminService::clubs(const Actor& actor) {
  if (!roles::is_master_admin(actor.member.funcao))
    fail_forbidden("Apenas o administrador master pode ver a lista de clubes.");
  auto out = nlohmann::json::array();
  // An unset activation time is written as JSON null rather than as an empty string.
  for (const auto& c : store_.clubs())
    out.push_back({{"id", c.id},
                   {"codigo", c.codigo},
                   {"nome", c.nome},
                   {"status", status_of(c)},
                   {"descricao", place_of(c)},
                   {"tipo", c.tipo},
                   {"bairro", c.bairro},
                   {"cidade", c.cidade},
                   {"estado", c.estado},
                   {"ativo", c.ativo},
                   {"ativado_em", c.ativado_em ? nlohmann::json(*c.ativado_em) : nlohmann::json()},
                   {"criado_em", c.criado_em},
                   {"diretor", c.diretor},
                   {"membros", c.membros},
                   {"unidades", c.unidades},
                   {"solicitacoes_pendentes", c.solicitacoes_pendentes}});
  return {{"clubes", out}};
}

}  // namespace quarvo::areas::admin
