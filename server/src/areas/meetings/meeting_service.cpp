/*
 * Enforces who may see and change a club's direction meetings and turns store results into JSON or
 * API failures. Readers, meaning the direction and the club's officers, can list, view and print
 * meetings. Only keepers can create, edit, finalise and remove meetings or change their topics.
 * Every store call carries the actor's club, so a meeting of another club reads as not found.
 * Create and update answer with the meeting's fresh detail, read back the same way as a plain
 * view.
 */
#include "areas/meetings/meeting_service.h"

#include "areas/meetings/meeting_rules.h"
#include "core/api_error.h"

namespace quarvo::areas::meetings {
namespace {

using nlohmann::json;

constexpr const char* kNoMeeting = "Reunião não encontrada.";

// Done returns quietly. The other outcomes each raise a failure: not found for a missing meeting
// or topic position, and conflict once the meeting is finalised.
void answer(TopicChange outcome) {
  switch (outcome) {
    case TopicChange::done: return;
    case TopicChange::no_meeting: fail_not_found(kNoMeeting);
    case TopicChange::finalised:
      fail_conflict("Esta reunião já foi finalizada; as pautas e decisões não podem mais ser alteradas.");
    case TopicChange::no_topic: fail_not_found("Esta reunião não tem pauta nessa posição.");
  }
}

}  // namespace

// Optional keys are left out rather than sent empty: nome_criador only when a name is present, and
// finalizada_em only when set.
json meeting_json(const Meeting& m) {
  json presentes = json::array();
  for (const auto& p : m.presentes) presentes.push_back({{"matricula", p.matricula}, {"nome", p.nome}});
  json topicos = json::array();
  for (const auto& t : m.topicos)
    topicos.push_back({{"titulo", t.titulo},
                       {"descricao", t.descricao},
                       {"responsavel_topico", t.responsavel_topico},
                       {"decisao", t.decisao},
                       {"fechado", t.fechado},
                       {"votos_favor", t.votos_favor},
                       {"votos_contra", t.votos_contra}});
  json out = {{"id", m.id},
              {"titulo", m.info.titulo},
              {"data", m.info.data},
              {"hora_inicio", m.info.hora_inicio},
              {"hora_fim", m.info.hora_fim},
              {"oracao_inicial", m.info.oracao_inicial},
              {"oracao_final", m.info.oracao_final},
              {"devocional", m.info.devocional},
              {"status", m.status},
              {"criado_em", m.criado_em},
              {"presentes", presentes},
              {"topicos", topicos}};
  if (!m.nome_criador.empty()) out["nome_criador"] = m.nome_criador;
  if (m.finalizada_em) out["finalizada_em"] = *m.finalizada_em;
  return out;
}

void MeetingService::check_reader(const ClubActor& actor) {
  if (!reads_meetings(actor.member.funcao)) fail_forbidden("Apenas a direção e os oficiais do clube veem as reuniões.");
}

void MeetingService::check_keeper(const ClubActor& actor) {
  if (!keeps_meetings(actor.member.funcao)) fail_forbidden("Apenas a direção do clube pode alterar as reuniões.");
}

json MeetingService::list(const ClubActor& actor) {
  check_reader(actor);
  json out = json::array();
  for (const auto& m : store_.meetings(actor.clube_id)) out.push_back(meeting_json(m));
  return {{"reunioes", out}};
}

// The PDF route and detail both use this method, so they apply the same reader check and the same
// not-found answer.
Meeting MeetingService::minutes(const ClubActor& actor, std::int64_t id) {
  check_reader(actor);
  auto m = store_.meeting(actor.clube_id, id);
  if (!m) fail_not_found(kNoMeeting);
  return std::move(*m);
}

json MeetingService::detail(const ClubActor& actor, std::int64_t id) {
  return {{"reuniao", meeting_json(minutes(actor, id))}};
}

json MeetingService::create(const ClubActor& actor, const MeetingInfo& info, const std::vector<std::int64_t>& presentes,
                            const std::vector<TopicDraft>& topicos) {
  check_keeper(actor);
  NewMeeting m;
  m.clube_id = actor.clube_id;
  m.info = info;
  m.criado_por = actor.member.matricula;
  m.topicos = topicos;
  // Each attendee must be a member of the actor's club. The first unknown registration number
  // refuses the whole create before the store is called, so [5, 99] with no member 99 stores
  // nothing. Each name found is sent to the store alongside its number.
  for (const auto matricula : presentes) {
    auto nome = store_.member_name(actor.clube_id, matricula);
    if (!nome) fail_invalid("Nenhum membro do seu clube tem a matrícula " + std::to_string(matricula) + ".");
    m.presentes.push_back({matricula, std::move(*nome)});
  }
  const auto id = store_.create(m);
  // Read back after creating, so the answer shows the stored names and creation time; this also
  // runs the reader check, which any keeper passes.
  return detail(actor, id);
}

json MeetingService::update(const ClubActor& actor, std::int64_t id, const MeetingInfo& info) {
  check_keeper(actor);
  if (!store_.update_info(actor.clube_id, id, info)) fail_not_found(kNoMeeting);
  return detail(actor, id);
}

void MeetingService::remove(const ClubActor& actor, std::int64_t id) {
  check_keeper(actor);
  if (!store_.remove(actor.clube_id, id)) fail_not_found(kNoMeeting);
}

void MeetingService::finalise(const ClubActor& actor, std::int64_t id) {
  check_keeper(actor);
  const auto outcome = store_.finalise(actor.clube_id, id);
  // Finalising a meeting twice gets its own shorter conflict message, checked before answer would
  // give the topic-change one.
  if (outcome == TopicChange::finalised) fail_conflict("Esta reunião já foi finalizada.");
  answer(outcome);
}

void MeetingService::add_topic(const ClubActor& actor, std::int64_t id, const TopicDraft& topic) {
  check_keeper(actor);
  answer(store_.add_topic(actor.clube_id, id, topic));
}

void MeetingService::remove_topic(const ClubActor& actor, std::int64_t id, std::int64_t posicao) {
  check_keeper(actor);
  answer(store_.remove_topic(actor.clube_id, id, posicao));
}

void MeetingService::set_decision(const ClubActor& actor, std::int64_t id, std::int64_t posicao,
                                  const std::string& decisao) {
  check_keeper(actor);
  answer(store_.set_decision(actor.clube_id, id, posicao, decisao));
}

}  // namespace quarvo::areas::meetings
