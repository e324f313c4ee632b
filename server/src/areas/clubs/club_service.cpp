#include "areas/clubs/club_service.h"

#include "core/api_error.h"
#include "core/member_json.h"
#include "core/roles.h"

namespace quarvo::areas::clubs {

nlohmann::json ClubService::my_club(const ClubActor& actor) {
  const auto club = clubs_.find(actor.clube_id);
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

nlohmann::json ClubService::units(const ClubActor& actor) {
  auto list = nlohmann::json::array();
  for (const auto& u : clubs_.units(actor.clube_id)) {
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

nlohmann::json ClubService::members(const ClubActor& actor) {
  if (!roles::may_list_club_members(actor.member.funcao))
    fail_forbidden("Seu cargo não permite ver a lista de membros do clube.");
  auto list = nlohmann::json::array();
  for (const auto& m : members_.list_by_club(actor.clube_id)) list.push_back(member_summary_json(m));
  return {{"usuarios", list}};
}

}  // namespace quarvo::areas::clubs
