/*
 * Decides who may see and change health records. caretaker turns the actor's role into a Reach and
 * refuses anyone with none. entries narrows the listing to a unit according to that reach. save
 * checks the blood type, then that the member is active in the club and, for a counsellor, in the
 * counsellor's own unit. Only then does it write, with the actor recorded as author.
 */
#include "areas/health/health_service.h"

#include "areas/clubs/unit_lookup.h"
#include "core/api_error.h"
#include "core/roles.h"
#include "util/text.h"

namespace quarvo::areas::health {
namespace {

constexpr const char* kNotCaretaker =
    "Dados de saúde exigem autorização: somente padioleiros, conselheiros e a direção do clube têm acesso.";
constexpr const char* kOtherUnit = "Conselheiros acessam somente as fichas de saúde da própria unidade.";

// reach is an out-parameter, set before any refusal. Rejecting own_unit without a unit lets
// callers dereference unidade_id afterwards.
const MemberRecord& caretaker(const ClubActor& actor, Reach& reach) {
  reach = reach_of(actor.member);
  if (reach == Reach::none) fail_forbidden(kNotCaretaker);
  if (reach == Reach::own_unit && !actor.member.unidade_id)
    fail_forbidden("Seu cadastro não tem unidade. Peça à direção para vincular você à sua unidade.");
  return actor.member;
}

// atualizado_por is sent as JSON null when the record has no author.
nlohmann::json record_json(const HealthRecord& f) {
  return {
      {"tipo_sanguineo", f.tipo_sanguineo},
      {"plano_saude", f.plano_saude},
      {"alergias", f.alergias},
      {"medicamentos", f.medicamentos},
      {"doencas_cronicas", f.doencas_cronicas},
      {"cirurgias", f.cirurgias},
      {"contato_emergencia", f.contato_emergencia},
      {"telefone_emergencia", f.telefone_emergencia},
      {"observacoes", f.observacoes},
      {"atualizado_por", f.atualizado_por ? nlohmann::json(*f.atualizado_por) : nlohmann::json(nullptr)},
      {"atualizado_em", f.atualizado_em},
  };
}

}  // namespace

Reach reach_of(const MemberRecord& member) {
  // Club-wide roles are tested first, so a member who is both padioleiro and conselheiro reaches
  // the whole club.
  if (roles::has_any(member.funcao, {"padioleiro", "diretor", "administrador master"})) return Reach::club;
  if (roles::has_any(member.funcao, {"conselheiro"})) return Reach::own_unit;
  return Reach::none;
}

bool valid_blood_type(const std::string& tipo) {
  // The empty string is on the list, so a record with no blood type is accepted.
  for (const auto* t : {"", "A+", "A-", "B+", "B-", "AB+", "AB-", "O+", "O-"})
    if (tipo == t) return true;
  return false;
}

nlohmann::json HealthService::entries(const ClubActor& actor, const std::string& unidade) {
  Reach reach;
  const auto& me = caretaker(actor, reach);
  std::optional<std::int64_t> unit_id;
  // A counsellor may name only their own unit, and an empty name also resolves to it. Either way
  // the listing is narrowed to that unit.
  if (reach == Reach::own_unit) {
    if (!text::trim(unidade).empty()) {
      const auto unit = clubs::unit_named(clubs_, actor.clube_id, unidade);
      if (!unit || unit->id != *me.unidade_id) fail_forbidden(kOtherUnit);
    }
    unit_id = me.unidade_id;
  } else if (!text::trim(unidade).empty()) {
    const auto unit = clubs::unit_named(clubs_, actor.clube_id, unidade);
    if (!unit) fail_not_found("Unidade não encontrada no clube: " + text::trim(unidade) + ".");
    unit_id = unit->id;
  }
  auto membros = nlohmann::json::array();
  for (const auto& e : store_.entries(actor.clube_id, unit_id)) {
    nlohmann::json j = {{"matricula", e.matricula}, {"nome", e.nome}, {"unidade", e.unidade}};
    if (e.dados) j["dados"] = record_json(*e.dados);
    membros.push_back(std::move(j));
  }
  return {{"membros", std::move(membros)}};
}

void HealthService::save(const ClubActor& actor, const HealthDraft& draft) {
  Reach reach;
  const auto& me = caretaker(actor, reach);
  if (!valid_blood_type(draft.record.tipo_sanguineo))
    fail_invalid("Tipo sanguíneo inválido. Use A+, A-, B+, B-, AB+, AB-, O+ ou O-.");
  // entry finds only active members of the actor's club, so anyone else is reported as not found
  // rather than forbidden.
  const auto entry = store_.entry(actor.clube_id, draft.matricula);
  if (!entry) fail_not_found("Membro não encontrado no clube.");
  // Compares optional unit ids, so a member with no unit falls outside every counsellor's reach.
  if (reach == Reach::own_unit && entry->unidade_id != me.unidade_id) fail_forbidden(kOtherUnit);
  store_.save(draft.matricula, draft.record, me.matricula);
}

}  // namespace quarvo::areas::health
