/*
 * Reads the extra data the reports need through SQL on the shared connection: meetings with their
 * attendee counts and topics, one event registration scoped by club, and a member's earned
 * specialties.
 */
#include "areas/reports/sql_reports_store.h"

namespace quarvo::areas::reports {

std::vector<MeetingRecord> SqlReportsStore::meetings(std::int64_t clube_id) {
  std::vector<MeetingRecord> out;
  // The meeting list and every meeting's topics are read inside one snapshot call, with one topic
  // query per meeting.
  db_.snapshot([&] {
    // The attendee count comes from a subquery per meeting; meetings are ordered by date, then id.
    out = db_.list<MeetingRecord>(
        "SELECT r.id, r.titulo, r.data, r.hora_inicio, r.hora_fim, r.status,"
        " (SELECT COUNT(*) FROM reuniao_presentes p WHERE p.reuniao_id = r.id)"
        " FROM reunioes r WHERE r.clube_id = ? ORDER BY r.data, r.id",
        {clube_id}, [](const db::Row& r) {
          MeetingRecord m;
          m.id = r.int64(0);
          m.titulo = r.text(1);
          m.data = r.text(2);
          m.hora_inicio = r.text(3);
          m.hora_fim = r.text(4);
          m.status = r.text(5);
          m.presentes = r.int64(6);
          return m;
        });
    for (auto& m : out)
      m.topicos = db_.list<MeetingTopic>(
          "SELECT titulo, decisao, fechado FROM reuniao_topicos WHERE reuniao_id = ? ORDER BY posicao, id", {m.id},
          [](const db::Row& r) { return MeetingTopic{r.text(0), r.text(1), r.boolean(2)}; });
  });
  return out;
}

std::optional<RegistrationDetail> SqlReportsStore::registration(std::int64_t clube_id, std::int64_t evento_id,
                                                                std::int64_t matricula) {
  // The join to eventos ties the registration to the given club through its event.
  return db_.one<RegistrationDetail>(
      "SELECT i.desbravador_nome, i.desbravador_cpf, i.desbravador_telefone, i.desbravador_nascimento,"
      " i.responsavel_nome, i.responsavel_cpf, i.responsavel_telefone"
      " FROM evento_inscricoes i JOIN eventos e ON e.id = i.evento_id"
      " WHERE e.clube_id = ? AND i.evento_id = ? AND i.matricula = ?",
      {clube_id, evento_id, matricula}, [](const db::Row& r) {
        return RegistrationDetail{r.text(0), r.text(1), r.text(2), r.text(3), r.text(4), r.text(5), r.text(6)};
      });
}

std::vector<EarnedSpecialty> SqlReportsStore::specialties(std::int64_t matricula) {
  // Filtered by matricula only, ordered by completion date, then id.
  return db_.list<EarnedSpecialty>(
      "SELECT nome, area, concluida_em FROM especialidades_atribuidas WHERE matricula = ? ORDER BY concluida_em, id",
      {matricula}, [](const db::Row& r) { return EarnedSpecialty{r.text(0), r.text(1), r.text(2)}; });
}

}  // namespace quarvo::areas::reports
