#include "areas/attendance/attendance_area.h"

namespace quarvo::areas::attendance {

std::vector<db::Migration> migrations() {
  return {
      {1, "roll calls", R"SQL(
-- Attendance: one roll call, and one row per member called with the six answers
-- of the individual report.
CREATE TABLE frequencias (
  id {identity},
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  unidade_id INTEGER REFERENCES unidades(id) ON DELETE SET NULL,
  unidade_nome TEXT NOT NULL,
  data TEXT NOT NULL,
  tipo TEXT NOT NULL,
  horario_inicio TEXT NOT NULL DEFAULT '',
  horario_fim TEXT NOT NULL DEFAULT '',
  criado_por INTEGER NOT NULL DEFAULT 0,
  relatorios_ate TEXT NOT NULL,
  criado_em TEXT NOT NULL
){strict};
CREATE INDEX frequencias_clube ON frequencias(clube_id, data);

CREATE TABLE frequencia_membros (
  frequencia_id INTEGER NOT NULL REFERENCES frequencias(id) ON DELETE CASCADE,
  matricula INTEGER NOT NULL REFERENCES membros(matricula) ON DELETE CASCADE,
  presente INTEGER NOT NULL,
  classe_em_dia INTEGER NOT NULL DEFAULT 0,
  ano_biblico INTEGER NOT NULL DEFAULT 0,
  trouxe_biblia INTEGER NOT NULL DEFAULT 0,
  farda_completa INTEGER NOT NULL DEFAULT 0,
  material_completo INTEGER NOT NULL DEFAULT 0,
  tem_relatorio INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (frequencia_id, matricula)
){strict};
CREATE INDEX frequencia_membros_membro ON frequencia_membros(matricula);
)SQL"},
      {2, "roll order in a column", R"SQL(
-- The order of a roll call's rows, kept in a column rather than in the engine's
-- hidden row order.
ALTER TABLE frequencia_membros ADD COLUMN posicao INTEGER NOT NULL DEFAULT 0;
UPDATE frequencia_membros SET posicao = {legacy_rowid};
)SQL"},
      {3, "roll calls by unit and date", R"SQL(
-- A unit's history newest first, and each roll call's rows in roll order, read
-- straight from indexes however long the club's history grows.
CREATE INDEX frequencias_unidade ON frequencias(clube_id, unidade_id, data, id);
CREATE INDEX frequencia_membros_ordem ON frequencia_membros(frequencia_id, posicao);
)SQL"},
      {4, "marks counted from an index", R"SQL(
-- A history's figures count the marks of every roll call it holds: read from
-- this index alone, without a visit to each row.
CREATE INDEX frequencia_membros_marcas ON frequencia_membros(frequencia_id, presente);
)SQL"},
  };
}

}  // namespace quarvo::areas::attendance
