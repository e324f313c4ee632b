/*
 * Carries out the notice board requests of a signed-in member against the NotificationStore. Every
 * action on one notice first goes through visible(), so a notice of another club or outside the
 * member's audience fails as not found, like a missing one. Its write then runs inside on_notice,
 * so a removal in between also ends as not found. Publishing and removal need a manager, and
 * list() gives each member only their own form answers while managers get all of them.
 */
#include "areas/notifications/notification_service.h"

#include <string>

#include "areas/clubs/unit_lookup.h"
#include "core/api_error.h"
#include "db/connection.h"

namespace quarvo::areas::notifications {
namespace {

using nlohmann::json;

constexpr const char* kNoNotice = "Notificação não encontrada.";

// Managers get all_units, which widens both the notices they see and, in list(), the answers they
// receive.
Audience audience_of(const ClubActor& actor) {
  return {actor.member.matricula, actor.member.unidade_id, is_notification_manager(actor.member.funcao)};
}

// A stored JSON text, or an empty list when a row written elsewhere holds none.
json stored_list(const std::string& text) {
  // Parsing with exceptions off yields a discarded value on bad text, which is not an array, so
  // corrupt or empty text becomes [].
  auto value = json::parse(text, nullptr, false);
  return value.is_array() ? value : json::array();
}

json notice_json(const NotificationRecord& n, const ClubActor& actor, bool all_answers) {
  json answers = json::object();
  // Answers are keyed by the member number as a string, e.g. member 42's list goes under "42".
  for (const auto& [matricula, respostas] : n.respostas)
    if (all_answers || matricula == actor.member.matricula) answers[std::to_string(matricula)] = stored_list(respostas);
  return {{"id", n.id},
          {"titulo", n.titulo},
          {"mensagem", n.mensagem},
          {"tipo", n.tipo},
          {"prioridade", n.prioridade},
          {"alvo", n.alvo},
          {"unidade", n.alvo == "unidade" ? n.unidade : std::string()},
          {"criado_em", n.criado_em},
          {"nome_enviado", n.nome_enviado},
          {"lido_por", n.lido_por},
          {"interessados", n.interessados},
          {"nao_interessados", n.nao_interessados},
          {"questoes", stored_list(n.questoes)},
          {"respostas_questoes", answers}};
}

void require_manager(const ClubActor& actor, const char* detail) {
  if (!is_notification_manager(actor.member.funcao)) fail_forbidden(detail);
}

// A write about a notice removed a moment ago breaks its foreign key: the notice is gone.
template <class Write>
void on_notice(Write write) {
  try {
    write();
  } catch (const db::ConstraintError&) {
    fail_not_found(kNoNotice);
  }
}

}  // namespace

NotificationRecord NotificationService::visible(const ClubActor& actor, std::int64_t id) {
  auto n = store_.find(actor.clube_id, id, audience_of(actor));
  if (!n) fail_not_found(kNoNotice);
  return *n;
}

json NotificationService::list(const ClubActor& actor) {
  const auto who = audience_of(actor);
  json out = json::array();
  for (const auto& n : store_.list(actor.clube_id, who)) out.push_back(notice_json(n, actor, who.all_units));
  return {{"notificacoes", out}};
}

void NotificationService::publish(const ClubActor& actor, const NotificationDraft& d) {
  require_manager(actor, "Apenas a direção do clube pode enviar notificações.");
  NotificationRecord n;
  n.clube_id = actor.clube_id;
  n.titulo = d.titulo;
  n.mensagem = d.mensagem;
  n.tipo = d.tipo;
  n.prioridade = d.prioridade;
  n.alvo = d.alvo;
  // Only unit notices get a unit id, looked up by the typed name within the actor's own club.
  if (d.alvo == "unidade") n.unidade_id = clubs::unit_id_or_fail(clubs_, actor.clube_id, d.unidade);
  // criado_em stays empty, so the SQL store stamps the current UTC time on insert.
  n.questoes = d.questoes.dump();
  n.enviado_por = actor.member.matricula;
  n.nome_enviado = actor.member.nome;
  store_.insert(n);
}

void NotificationService::remove(const ClubActor& actor, std::int64_t id) {
  require_manager(actor, "Apenas a direção do clube pode remover notificações.");
  if (!store_.remove(actor.clube_id, id)) fail_not_found(kNoNotice);
}

void NotificationService::mark_read(const ClubActor& actor, std::int64_t id) {
  // Called only for its not-found failure; the record itself is not needed here.
  visible(actor, id);
  on_notice([&] { store_.mark_read(id, actor.member.matricula); });
}

void NotificationService::declare_interest(const ClubActor& actor, std::int64_t id, bool interessado) {
  // Interest applies only to notices of tipo "evento"; any other gets the invalid-input error.
  if (visible(actor, id).tipo != "evento") fail_invalid("Só é possível declarar interesse em notificações de evento.");
  on_notice([&] { store_.set_interest(id, actor.member.matricula, interessado); });
}

void NotificationService::answer(const ClubActor& actor, std::int64_t id, const json& body) {
  const auto questoes = stored_list(visible(actor, id).questoes);
  // Checked before the body is read, so a notice without questions rejects any body.
  if (questoes.empty()) fail_invalid("Esta notificação não tem perguntas para responder.");
  const auto respostas = read_answers(body, questoes);
  on_notice([&] { store_.save_answers(id, actor.member.matricula, respostas.dump()); });
}

}  // namespace quarvo::areas::notifications
