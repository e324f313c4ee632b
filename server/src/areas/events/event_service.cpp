/*
 * Turns event requests into store calls and JSON replies for the signed-in member's club. Every
 * store call gets the actor's club id. Registering and withdrawing always use the actor's own
 * matrícula; only remove_person takes someone else's. Manager-only actions check the role before
 * touching the store. Store results that are not a success become not-found or conflict failures
 * with Portuguese messages.
 */
#include "areas/events/event_service.h"

#include "core/api_error.h"

namespace quarvo::areas::events {
namespace {

using nlohmann::json;

constexpr const char* kNoEvent = "Evento não encontrado.";

// Only what the list shows: participant and guardian names, never their
// documents or telephones.
json event_json(const EventRecord& e) {
  json people = json::array();
  for (const auto& p : e.interessados) {
    json row = {{"matricula", p.matricula}, {"nome", p.nome}};
    // The guardian object is added only when the registration stored a guardian name, so rows
    // without one have no responsavel key at all.
    if (!p.responsavel_nome.empty()) row["responsavel"] = {{"nome", p.responsavel_nome}};
    people.push_back(std::move(row));
  }
  // total_interessados is the size of the same vector the names come from, so it always equals the
  // length of the interessados array.
  return {{"id", e.id},
          {"titulo", e.titulo},
          {"descricao", e.descricao},
          {"data", e.data},
          {"hora", e.hora},
          {"local", e.local},
          {"vagas", e.vagas},
          {"onibus", e.onibus},
          {"interessados", people},
          {"total_interessados", e.interessados.size()}};
}

// Only the role text is checked, through is_event_manager; the detail argument lets each action
// word its own refusal.
void require_manager(const ClubActor& actor, const char* detail) {
  if (!is_event_manager(actor.member.funcao)) fail_forbidden(detail);
}

}  // namespace

json EventService::list(const ClubActor& actor) {
  json out = json::array();
  for (const auto& e : store_.list(actor.clube_id)) out.push_back(event_json(e));
  return {{"eventos", out}};
}

json EventService::detail(const ClubActor& actor, std::int64_t id) {
  const auto e = store_.find(actor.clube_id, id);
  if (!e) fail_not_found(kNoEvent);
  return {{"evento", event_json(*e)}};
}

void EventService::create(const ClubActor& actor, const EventDraft& d) {
  require_manager(actor, "Apenas a direção do clube pode criar eventos.");
  EventRecord e;
  e.clube_id = actor.clube_id;
  e.titulo = d.titulo;
  e.descricao = d.descricao;
  e.data = d.data;
  e.hora = d.hora;
  e.local = d.local;
  e.vagas = d.vagas;
  e.onibus = d.onibus;
  e.criado_por = actor.member.matricula;
  store_.insert(e);
}

void EventService::remove(const ClubActor& actor, std::int64_t id) {
  require_manager(actor, "Apenas a direção do clube pode excluir eventos.");
  // The delete is scoped by club, so an event id from another club reports the same not-found as
  // an id that does not exist.
  if (!store_.remove(actor.clube_id, id)) fail_not_found(kNoEvent);
}

void EventService::register_interest(const ClubActor& actor, std::int64_t id,
                                     const RegistrationDraft& d) {
  NewRegistration r;
  r.evento_id = id;
  r.matricula = actor.member.matricula;
  r.participante = d.participante;
  // The saved guardian is looked up under the actor's own matrícula, so an id belonging to another
  // member is not found. Its id and data are then copied into the registration.
  if (d.escolha == GuardianChoice::saved) {
    const auto g = store_.guardian(actor.member.matricula, d.responsavel_id);
    if (!g) fail_not_found("Responsável não encontrado.");
    r.responsavel_id = g->id;
    r.responsavel = g->pessoa;
  } else if (d.escolha == GuardianChoice::fresh) {
    r.responsavel = d.responsavel;
  }
  // The guardian is saved for later only for a fresh guardian with salvar_responsavel set; the
  // flag is ignored for the none and saved choices.
  switch (store_.register_member(actor.clube_id, r, d.escolha == GuardianChoice::fresh && d.salvar_responsavel)) {
    case RegisterOutcome::done:
      return;
    case RegisterOutcome::missing:
      fail_not_found(kNoEvent);
    case RegisterOutcome::full:
      fail_conflict("Não há mais vagas para este evento.");
    case RegisterOutcome::duplicate:
      fail_conflict("Você já está inscrito neste evento.");
  }
}

void EventService::withdraw(const ClubActor& actor, std::int64_t id) {
  // Looking the event up first separates an unknown event from one the member never registered
  // for, because unregister reports both as false.
  if (!store_.find(actor.clube_id, id)) fail_not_found(kNoEvent);
  if (!store_.unregister(actor.clube_id, id, actor.member.matricula))
    fail_not_found("Você não está inscrito neste evento.");
}

void EventService::remove_person(const ClubActor& actor, std::int64_t id, std::int64_t matricula) {
  require_manager(actor, "Apenas a direção do clube pode remover pessoas da lista.");
  if (!store_.find(actor.clube_id, id)) fail_not_found(kNoEvent);
  if (!store_.unregister(actor.clube_id, id, matricula)) fail_not_found("Esta pessoa não está na lista do evento.");
}

// Takes a plain Actor rather than a club one, because saved guardians are filtered only by the
// member who owns them.
json EventService::saved_guardians(const Actor& actor) {
  json out = json::array();
  for (const auto& g : store_.guardians(actor.member.matricula)) out.push_back({{"id", g.id}, {"nome", g.pessoa.nome}});
  return {{"responsaveis", out}};
}

}  // namespace quarvo::areas::events
