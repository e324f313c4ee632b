/*
 * Reads and writes especialidades_atribuidas for SpecialtyStore through a db::Connection, using
 * fixed statements and bound values.
 */
#include "areas/specialties/sql_specialty_store.h"

namespace quarvo::areas::specialties {

std::vector<EarnedSpecialty> SqlSpecialtyStore::earned_by(std::int64_t matricula) {
  // Awards on the same day are ordered by id descending, so the one inserted later comes first.
  return db_.list<EarnedSpecialty>(
      "SELECT id, matricula, clube_id, sigla, nome, area, descricao, concluida_em, atribuido_por"
      " FROM especialidades_atribuidas WHERE matricula = ? ORDER BY concluida_em DESC, id DESC",
      {matricula}, [](const db::Row& r) {
        EarnedSpecialty s;
        s.id = r.int64(0);
        s.matricula = r.int64(1);
        // clube_id and atribuido_por are nullable, so they are read as optionals; the column
        // indexes follow the SELECT list.
        s.clube_id = r.opt_int64(2);
        s.sigla = r.text(3);
        s.nome = r.text(4);
        s.area = r.text(5);
        s.descricao = r.text(6);
        s.concluida_em = r.text(7);
        s.atribuido_por = r.opt_int64(8);
        return s;
      });
}

std::int64_t SqlSpecialtyStore::insert(const EarnedSpecialty& s) {
  // The new row's id comes back from RETURNING.
  return db_.insert(
      "INSERT INTO especialidades_atribuidas (matricula, clube_id, sigla, nome, area, descricao, concluida_em,"
      " atribuido_por) VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING id",
      {s.matricula, s.clube_id, s.sigla, s.nome, s.area, s.descricao, s.concluida_em, s.atribuido_por});
}

}  // namespace quarvo::areas::specialties
