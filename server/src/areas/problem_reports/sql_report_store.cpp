/*
 * Reads and writes the reportes table. list returns every report newest first, insert stamps the
 * creation and update times with one value, and set_status tells whether a row matched the id.
 */
#include "areas/problem_reports/sql_report_store.h"

#include "util/dates.h"

namespace quarvo::areas::problem_reports {

std::vector<ReportRecord> SqlReportStore::list() {
  return db_.list<ReportRecord>(
      "SELECT id, clube_id, matricula, nome, origem, categoria, prioridade, titulo, descricao, passos, status,"
      " criado_em FROM reportes ORDER BY criado_em DESC, id DESC",
      {}, [](const db::Row& r) {
        ReportRecord out;
        out.id = r.int64(0);
        // Club and author are nullable columns, read as optionals for reports sent without a club.
        out.clube_id = r.opt_int64(1);
        out.matricula = r.opt_int64(2);
        out.nome = r.text(3);
        out.origem = r.text(4);
        out.categoria = r.text(5);
        out.prioridade = r.text(6);
        out.titulo = r.text(7);
        out.descricao = r.text(8);
        out.passos = r.text(9);
        out.status = r.text(10);
        out.criado_em = r.text(11);
        return out;
      });
}

std::int64_t SqlReportStore::insert(const ReportRecord& r) {
  // An empty criado_em means now. The same instant fills atualizado_em, so a new report has equal
  // times.
  const auto now = r.criado_em.empty() ? dates::utc_now_iso() : r.criado_em;
  return db_.insert(
      "INSERT INTO reportes (clube_id, matricula, nome, origem, categoria, prioridade, titulo, descricao, passos,"
      " status, criado_em, atualizado_em) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id",
      {r.clube_id, r.matricula, r.nome, r.origem, r.categoria, r.prioridade, r.titulo, r.descricao, r.passos, r.status,
       now, now});
}

bool SqlReportStore::set_status(std::int64_t id, const std::string& status) {
  // An id with no row updates nothing, so the count is 0 and false comes back.
  return db_.execute("UPDATE reportes SET status = ?, atualizado_em = ? WHERE id = ?",
                     {status, dates::utc_now_iso(), id}) > 0;
}

}  // namespace quarvo::areas::problem_reports
