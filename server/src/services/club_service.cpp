/*
 * Serves the signed-in member's own club as JSON: the club record, its units and, for the right
 * roles, its member list. Each method starts with require_club, so every lookup uses the actor's
 * stored `clube_id` and a member without a club is refused before any read. Some values go out
 * under two keys, such as `nome` and `nome_clube` or `lider` and `conselheiro`, with the same
 * content.
 */
#include "services/club_service.h"

#include "services/api_error.h"
#include "services/members_json.h"
#include "services/roles.h"

namespace quarvo {

// Refuses a member whose `clube_id` is empty with a forbidden error; otherwise returns that id for
// the store lookups.
std::int64_t ClubService::require_club(const store::MemberRecord& actor) {
  if (!actor.clube_id) fail_forbidden("Você ainda não faz parte de um clube.");
  return *actor.clube_id;
}

nlohmann::json ClubService::my_club(const store::MemberRecord& actor) {
  const auto club = store_.clubs().find(require_club(actor));
  if (!club) fail_not_found("Clube não encontrado.");
  return {{"clube",
           {{"codigo", club->codigo},
            {"nome", club->nome},
            {"nome_clube", club->nome},
            {"tipo", club->tipo},
            {"bairro", club->bairro},
            {"cidade", club->cidade},
            {"estado", club->estado}}}};
}

nlohmann::json ClubService::units(const store::MemberRecord& actor) {
  const auto clube_id = require_club(actor);
  auto list = nlohmann::json::array();
  for (const auto& u : store_.clubs().units(clube_id)) {
    // A unit without a leader sends JSON null. The same value fills both `lider` and
    // `conselheiro`.
    const auto lider = u.lider_matricula ? nlohmann::json(*u.lider_matricula) : nlohmann::json();
    list.push_back({{"id", u.id},
                    {"id_unidade", u.id},
                    {"nome", u.nome},
                    {"descricao", u.descricao},
                    {"lider", lider},
                    {"conselheiro", lider},
                    {"ativa", u.ativa}});
  }
  return {{"unidades", list}};
}

nlohmann::json ClubService::members(const store::MemberRecord& actor) {
  const auto clube_id = require_club(actor);
  // The club is resolved first, so a member without a club gets the no-club message, not the role
  // message.
  if (!roles::may_list_club_members(actor.funcao))
    fail_forbidden("Seu cargo não permite ver a lista de membros do clube.");
  auto list = nlohmann::json::array();
  for (const auto& m : store_.members().list_by_club(clube_id)) list.push_back(member_summary_json(m));
  return {{"usuarios", list}};
}

}  // namespace quarvo
