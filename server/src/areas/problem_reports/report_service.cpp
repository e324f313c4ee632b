/*
 * Applies the reporting rules. Any actor can send a report, stamped with the author's club,
 * registration number and name taken from the actor. Listing and status changes first require the
 * master-administrator role.
 */
#include "areas/problem_reports/report_service.h"

#include "core/api_error.h"
#include "core/roles.h"

namespace quarvo::areas::problem_reports {

using nlohmann::json;

void ReportService::send(const Actor& actor, const ReportDraft& d) {
  ReportRecord r;
  r.clube_id = actor.member.clube_id;
  r.matricula = actor.member.matricula;
  r.nome = actor.member.nome;
  r.origem = d.origem;
  r.categoria = d.categoria;
  r.prioridade = d.prioridade;
  r.titulo = d.titulo;
  r.descricao = d.descricao;
  r.passos = d.passos;
  // Status and criado_em stay unset, so the record keeps its recebido default and the store stamps
  // the time.
  store_.insert(r);
}

json ReportService::list(const Actor& actor) {
  if (!roles::is_master_admin(actor.member.funcao)) fail_forbidden("Apenas o Administrador Master vê os reportes.");
  json out = json::array();
  for (const auto& r : store_.list())
    out.push_back({{"id", r.id},
                   {"origem", r.origem},
                   {"categoria", r.categoria},
                   {"prioridade", r.prioridade},
                   {"titulo", r.titulo},
                   {"descricao", r.descricao},
                   {"passos", r.passos},
                   {"status", r.status},
                   {"nome", r.nome},
                   {"criado_em", r.criado_em}});
  return {{"reportes", out}};
}

void ReportService::set_status(const Actor& actor, std::int64_t id, const std::string& status) {
  if (!roles::is_master_admin(actor.member.funcao))
    fail_forbidden("Apenas o Administrador Master altera o status dos reportes.");
  // A false from the store means no row had that id, and it becomes a not-found error.
  if (!store_.set_status(id, status)) fail_not_found("Reporte não encontrado.");
}

}  // namespace quarvo::areas::problem_reports
