/*
 * Answers the signed-in member's earned specialties in the store's order, newest first, sending
 * the name as both especialidade_nome and nome; a member with none gets an empty especialidades
 * list.
 */
#include "areas/specialties/specialty_service.h"

namespace quarvo::areas::specialties {

nlohmann::json SpecialtyService::earned(const Actor& actor) {
  auto out = nlohmann::json::array();
  for (const auto& s : store_.earned_by(actor.member.matricula))
    out.push_back({{"id", s.id},
                   {"sigla", s.sigla},
                   {"especialidade_nome", s.nome},
                   {"nome", s.nome},
                   {"area", s.area},
                   {"descricao", s.descricao},
                   {"concluida_em", s.concluida_em}});
  return {{"especialidades", out}};
}

}  // namespace quarvo::areas::specialties
