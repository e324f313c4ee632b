/*
 * Turns requests on a club's meeting programmes into store calls, refusing any actor outside the
 * club's direction before the store is touched. Each call scopes the store by the actor's club, so
 * an id from another club reads as not found. A patch outcome is mapped to an API failure, and
 * listing renders each programme with its activities as JSON.
 */
#include "areas/meeting_control/programme_service.h"

#include "core/api_error.h"
#include "core/roles.h"

namespace quarvo::areas::meeting_control {
namespace {

using nlohmann::json;

constexpr const char* kNoProgramme = "Roteiro não encontrado.";

void check_direction(const ClubActor& actor) {
  if (!roles::is_direction(actor.member.funcao))
    fail_forbidden("Apenas a direção do clube conduz a programação das reuniões.");
}

json activity_json(const Activity& a) {
  // Parsed without throwing: extras that are not a JSON object yield an empty object, and the
  // known fields are written afterwards so they override any keys of the same name in extras.
  auto out = json::parse(a.extras, nullptr, false);
  if (!out.is_object()) out = json::object();
  out["nome"] = a.nome;
  out["minutos"] = a.minutos;
  out["icone"] = a.icone;
  if (a.padrao) out["padrao"] = *a.padrao;
  return out;
}

json programme_json(const Programme& p) {
  json atividades = json::array();
  for (const auto& a : p.atividades) atividades.push_back(activity_json(a));
  json out = {{"id", p.id},         {"titulo", p.titulo},     {"data", p.data},
              {"status", p.status}, {"indice_atual", p.indice_atual}, {"criado_em", p.criado_em},
              {"atividades", atividades}};
  if (!p.nome_criador.empty()) out["nome_criador"] = p.nome_criador;
  return out;
}

}  // namespace

json ProgrammeService::list(const ClubActor& actor) {
  check_direction(actor);
  json out = json::array();
  for (const auto& p : store_.programmes(actor.clube_id)) out.push_back(programme_json(p));
  return {{"reunioes", out}};
}

void ProgrammeService::create(const ClubActor& actor, Programme p) {
  check_direction(actor);
  // The club and the creator come from the actor, replacing whatever the programme was read with.
  p.clube_id = actor.clube_id;
  p.criado_por = actor.member.matricula;
  store_.create(p);
}

void ProgrammeService::patch(const ClubActor& actor, std::int64_t id, const ProgrammePatch& change) {
  check_direction(actor);
  switch (store_.patch(actor.clube_id, id, change)) {
    case PatchOutcome::done: return;
    case PatchOutcome::no_programme: fail_not_found(kNoProgramme);
    case PatchOutcome::no_activity: fail_invalid("O roteiro não tem atividade nessa posição.");
  }
}

void ProgrammeService::remove(const ClubActor& actor, std::int64_t id) {
  check_direction(actor);
  if (!store_.remove(actor.clube_id, id)) fail_not_found(kNoProgramme);
}

}  // namespace quarvo::areas::meeting_control
