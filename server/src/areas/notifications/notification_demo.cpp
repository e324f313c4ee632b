/*
 * Fills the demo club with notifications through the SQL notification store. They span the types,
 * priorities and targets, and each is sent at a staggered time in the past. Read marks, declared
 * interest and one form's answers are then recorded against some of them. Notices for a unit look
 * the unit up by name in the club store, so the club must already have those units.
 */
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/demo.h"
#include "areas/clubs/sql_club_store.h"
#include "areas/notifications/notification_area.h"
#include "areas/notifications/sql_notification_store.h"
#include "util/dates.h"

namespace quarvo::areas::notifications {
namespace {

using nlohmann::json;

// Sender of the one notice that the director does not send.
constexpr std::int64_t kSecretary = 2024000002;

struct DemoNotice {
  const char* titulo;
  const char* mensagem;
  const char* tipo;
  const char* prioridade;
  const char* unidade;  // empty: the whole club
  // criado_em is backdated by this many hours: 120 gives now minus 432000 seconds.
  long long hours_ago;
  // Stored as its JSON text; the default is written as an empty list.
  json questoes = json::array();
};

}  // namespace

void seed_demo(app::DemoSeed& seed) {
  SqlNotificationStore store(seed.db);
  clubs::SqlClubStore clubs(seed.db);

  const auto add = [&](const DemoNotice& d, std::int64_t sender, const char* sender_name) {
    NotificationRecord n;
    n.clube_id = seed.clube_id;
    n.titulo = d.titulo;
    n.mensagem = d.mensagem;
    n.tipo = d.tipo;
    n.prioridade = d.prioridade;
    // An empty unit name leaves the record's default target. Only a named unit sets alvo and
    // unidade_id, and unit_by_name must find that unit because its result is dereferenced.
    if (*d.unidade != '\0') {
      n.alvo = "unidade";
      n.unidade_id = clubs.unit_by_name(seed.clube_id, d.unidade)->id;
    }
    n.questoes = d.questoes.dump();
    n.enviado_por = sender;
    n.nome_enviado = sender_name;
    n.criado_em = dates::utc_now_iso(-d.hours_ago * 3600);
    // The new notification's id, used below to record reads, answers and interest.
    return store.insert(n);
  };
  const auto by_director = [&](const DemoNotice& d) { return add(d, app::kDemoDirector, "Diretor Demo"); };

  const auto schedule = by_director({"Novo horário das reuniões",
                                     "A partir deste mês as reuniões começam às 8h30, com abertura no pátio.",
                                     "aviso", "normal", "", 120});
  store.mark_read(schedule, app::kDemoDirector);
  store.mark_read(schedule, app::kDemoPathfinder);
  store.mark_read(schedule, app::kDemoAna);

  add({"Calendário de especialidades",
       "O calendário do semestre com as especialidades de cada sábado já está no mural da sede.", "info", "baixa", "",
       192},
      kSecretary, "Secretário Demo");

  by_director({"Treino de ordem unida dos Leões",
               "Os Leões treinam ordem unida no sábado, 30 minutos antes da reunião.", "aviso", "baixa", "Leões", 144});

  by_director({"Entrega das fichas médicas",
               "As fichas médicas assinadas pelos responsáveis devem ser entregues até sexta-feira.", "prazo",
               "critica", "", 72});

  const auto survey = by_director(
      {"Pesquisa do acampamento de inverno",
       "Ajude a direção a planejar o acampamento respondendo às perguntas abaixo.", "formulario", "normal", "", 48,
       json::array({{{"pergunta", "Qual período da saída você prefere?"},
                     {"tipo", "alternativa"},
                     {"opcoes", {"Sexta à noite", "Sábado de manhã"}}},
                    {{"pergunta", "Você já acampou com o clube?"}, {"tipo", "verdadeiro_falso"}, {"opcoes", json::array()}},
                    {{"pergunta", "Alguma restrição alimentar?"}, {"tipo", "texto"}, {"opcoes", json::array()}}})});
  // Each answer repeats its question's text. For the two choice questions the answer is a listed
  // option or "Verdadeiro", which is the shape read_answers accepts.
  store.save_answers(survey, app::kDemoAna,
                     json::array({{{"pergunta", "Qual período da saída você prefere?"}, {"resposta", "Sábado de manhã"}},
                                  {{"pergunta", "Você já acampou com o clube?"}, {"resposta", "Verdadeiro"}},
                                  {{"pergunta", "Alguma restrição alimentar?"}, {"resposta", "Nenhuma"}}})
                         .dump());
  store.mark_read(survey, app::kDemoAna);

  const auto meeting = by_director({"Reunião de pais e responsáveis",
                                    "Encontro com as famílias para apresentar o plano do semestre, no salão da igreja.",
                                    "evento", "alta", "", 24});
  store.set_interest(meeting, app::kDemoAna, true);
  store.set_interest(meeting, app::kDemoLucas, true);
  // Interest declared as false, alongside the two declared as true.
  store.set_interest(meeting, 2024000013, false);

  by_director({"Uniforme de gala no sábado",
               "As Águias desfilam no sábado: venham com o uniforme de gala completo.", "urgente", "alta", "Águias", 6});
}

}  // namespace quarvo::areas::notifications
