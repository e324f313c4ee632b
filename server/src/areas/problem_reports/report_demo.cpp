/*
 * Seeds four problem reports into the demo club, each from a different channel and author. Each
 * has its status set directly and a creation time some hours in the past, and the reports are
 * written through SqlReportStore in array order.
 */
#include "app/demo.h"
#include "areas/problem_reports/report_area.h"
#include "areas/problem_reports/sql_report_store.h"
#include "util/dates.h"

namespace quarvo::areas::problem_reports {

void seed_demo(app::DemoSeed& seed) {
  SqlReportStore store(seed.db);
  struct Demo {
    std::int64_t matricula;
    const char* nome;
    const char* origem;
    const char* categoria;
    const char* prioridade;
    const char* titulo;
    const char* descricao;
    const char* passos;
    const char* status;
    long long hours_ago;
  };
  const Demo list[] = {
      {app::kDemoCounsellor, "Conselheiro Demo", "desktop", "bug", "alta", "Chamada não salva sem internet",
       "Fiz a chamada das Águias com a internet caindo e, ao voltar, a chamada não estava na lista.",
       "1. Abrir Chamada\n2. Desligar o Wi-Fi\n3. Salvar a chamada", "em_analise", 240},
      {app::kDemoPathfinder, "Desbravador Demo", "android", "sugestao", "baixa", "Modo escuro no aplicativo",
       "Seria bom ter um modo escuro para usar à noite no acampamento.", "", "recebido", 96},
      {app::kDemoDirector, "Diretor Demo", "site", "duvida", "normal", "Como exportar a lista de membros?",
       "Não encontrei onde baixar a lista de membros em planilha.", "", "resolvido", 400},
      {app::kDemoAna, "Ana Beatriz Souza", "discord", "bug", "critica", "Bot não responde ao comando de presença",
       "O Fagulhabot parou de responder ao comando de presença no servidor do clube.",
       "Digitar /presenca no canal da unidade", "recebido", 12},
  };
  for (const auto& d : list) {
    ReportRecord r;
    r.clube_id = seed.clube_id;
    r.matricula = d.matricula;
    r.nome = d.nome;
    r.origem = d.origem;
    r.categoria = d.categoria;
    r.prioridade = d.prioridade;
    r.titulo = d.titulo;
    r.descricao = d.descricao;
    r.passos = d.passos;
    // ReportService::send leaves the record's recebido default, but here each status is set, so
    // the list also shows em_analise and resolvido rows.
    r.status = d.status;
    // Hours become a negative offset in seconds: 240 hours is -864000 seconds, ten days back.
    // Because criado_em is set, the store does not stamp the current time.
    r.criado_em = dates::utc_now_iso(-d.hours_ago * 3600);
    store.insert(r);
  }
}

}  // namespace quarvo::areas::problem_reports
