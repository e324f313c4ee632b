/*
 * Applies roles and club scope to the materials library. Listing is open to every member, and
 * managers get every unit's materials; publishing and removing first check the role through
 * `require_manager`. Publishing turns the typed unit name into an id within the actor's club
 * before the store writes the row.
 */
#include "areas/materials/material_service.h"

#include "areas/clubs/unit_lookup.h"
#include "core/api_error.h"

namespace quarvo::areas::materials {
namespace {

using nlohmann::json;

// Throws forbidden with the given Portuguese message when the member's role is not a manager role.
void require_manager(const ClubActor& actor, const char* detail) {
  if (!is_material_manager(actor.member.funcao)) fail_forbidden(detail);
}

}  // namespace

json MaterialService::list(const ClubActor& actor) {
  json out = json::array();
  // Managers pass `all_units` true and see every material of the club. Others see club-wide ones
  // plus their own unit's; with no unit, the SQL comparison with NULL matches nothing, so they see
  // only club-wide materials.
  for (const auto& m : store_.list(actor.clube_id, actor.member.unidade_id, is_material_manager(actor.member.funcao)))
    out.push_back({{"id", m.id},
                   {"titulo", m.titulo},
                   {"descricao", m.descricao},
                   {"categoria", m.categoria},
                   {"link", m.link},
                   {"publico", m.publico},
                   {"unidade", m.publico == "unidade" ? m.unidade : std::string()},
                   {"nome_autor", m.nome_autor},
                   {"criado_em", m.criado_em}});
  return {{"materiais", out}};
}

// The role is checked before the unit lookup, so a non-manager never learns whether a unit name
// exists.
void MaterialService::publish(const ClubActor& actor, const MaterialDraft& d) {
  require_manager(actor, "Apenas a direção do clube pode publicar materiais.");
  MaterialRecord m;
  m.clube_id = actor.clube_id;
  m.titulo = d.titulo;
  m.descricao = d.descricao;
  m.categoria = d.categoria;
  m.link = d.link;
  m.publico = d.publico;
  // The unit name is resolved within the actor's club only.
  if (d.publico == "unidade") m.unidade_id = clubs::unit_id_or_fail(clubs_, actor.clube_id, d.unidade);
  // `criado_em` is left empty, so the store stamps the current instant.
  m.autor_matricula = actor.member.matricula;
  m.nome_autor = actor.member.nome;
  store_.insert(m);
}

void MaterialService::remove(const ClubActor& actor, std::int64_t id) {
  require_manager(actor, "Apenas a direção do clube pode remover materiais.");
  // A material of another club counts as not found, the same as a missing id.
  if (!store_.remove(actor.clube_id, id)) fail_not_found("Material não encontrado.");
}

}  // namespace quarvo::areas::materials
