/*
 * Lays down the attendance tables as numbered migrations. First come the roll calls and their
 * per-member rows, then a stored row order, then indexes for the history reads, then version
 * counters kept by triggers. Each braced {row_trigger:...} entry names the trigger, its event, its
 * table and the statement it runs. Migrations 5 and 6 together make a write to a roll call, to its
 * rows or to the name of a member it lists raise that roll call's versao. That change also raises
 * the club's frequencias_versao, which a kept history answer is checked against.
 */
#include "areas/attendance/attendance_area.h"

namespace quarvo::areas::attendance {

// Each entry is a number, a label and its SQL, numbered 1 to 6, and each step relies on the
// columns and tables of those before it. Migration 2 fills posicao from {legacy_rowid}, so
// existing rows keep the order they had, and migration 3's frequencia_membros_ordem then reads a
// roll call's rows by posicao. Deleting a club removes its roll calls and, through them, their
// rows. Deleting a unit keeps its roll calls with unidade_id null and the unit's name still in
// unidade_nome.
std::vector<db::Migration> migrations() {
  // Migration 6 sets a changed roll call's versao to the club's frequencias_versao plus one.
  // Traced with the club at 10: inserting a row fires frequencia_membros_peca_ai, which sets that
  // roll call's versao to 11. That UPDATE fires frequencias_versao_au, which raises the club to
  // 11. It also fires frequencias_peca_au, which does nothing because versao changed. An update
  // that leaves versao as it was gets restamped, while one that sets versao itself is kept. The
  // dropped row-level club triggers are replaced by this path through the roll call.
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
      {5, "a club's history version", R"SQL(
-- Counts up with every change to what a club's roll-call history answers (its roll
-- calls, their rows, the names of the members they list), in the transaction of the
-- change, whatever writes it: a route, an import, a script, another server instance.
-- A kept answer is then checked against the database with one read.
ALTER TABLE clubes ADD COLUMN frequencias_versao INTEGER NOT NULL DEFAULT 0;
{row_trigger:frequencias_versao_ai:INSERT:frequencias:UPDATE clubes SET frequencias_versao = frequencias_versao + 1 WHERE id = NEW.clube_id};
{row_trigger:frequencias_versao_au:UPDATE:frequencias:UPDATE clubes SET frequencias_versao = frequencias_versao + 1 WHERE id IN (OLD.clube_id, NEW.clube_id)};
{row_trigger:frequencias_versao_ad:DELETE:frequencias:UPDATE clubes SET frequencias_versao = frequencias_versao + 1 WHERE id = OLD.clube_id};
{row_trigger:frequencia_membros_versao_ai:INSERT:frequencia_membros:UPDATE clubes SET frequencias_versao = frequencias_versao + 1 WHERE id IN (SELECT clube_id FROM frequencias WHERE id = NEW.frequencia_id)};
{row_trigger:frequencia_membros_versao_au:UPDATE:frequencia_membros:UPDATE clubes SET frequencias_versao = frequencias_versao + 1 WHERE id IN (SELECT clube_id FROM frequencias WHERE id IN (OLD.frequencia_id, NEW.frequencia_id))};
{row_trigger:frequencia_membros_versao_ad:DELETE:frequencia_membros:UPDATE clubes SET frequencias_versao = frequencias_versao + 1 WHERE id IN (SELECT clube_id FROM frequencias WHERE id = OLD.frequencia_id)};
{row_trigger:membros_nome_versao_au:UPDATE:membros:UPDATE clubes SET frequencias_versao = frequencias_versao + 1 WHERE NEW.nome <> OLD.nome AND id IN (SELECT f.clube_id FROM frequencia_membros fm JOIN frequencias f ON f.id = fm.frequencia_id WHERE fm.matricula = NEW.matricula)};
)SQL"},
      {6, "each roll call's own version", R"SQL(
-- Each roll call carries a version of its own, so that a kept history can write
-- again only the roll calls that changed. A roll call's version is raised with
-- every change to what it shows (its own row, its marks, the names of the members
-- it lists) to one past the club's history version, which the update of the roll
-- call then counts up as well: versions of a roll call only grow, never come back
-- (not even for an id the engine hands out again), and a club's version is never
-- below any of its roll calls'. A write that sets the version itself is taken as
-- it is.
ALTER TABLE frequencias ADD COLUMN versao INTEGER NOT NULL DEFAULT 0;
-- The history's order, with each roll call's version, read from this index alone.
CREATE INDEX frequencias_versoes ON frequencias(clube_id, data, id, versao);
{drop_row_trigger:frequencia_membros_versao_ai:frequencia_membros};
{drop_row_trigger:frequencia_membros_versao_au:frequencia_membros};
{drop_row_trigger:frequencia_membros_versao_ad:frequencia_membros};
{drop_row_trigger:membros_nome_versao_au:membros};
{row_trigger:frequencias_peca_ai:INSERT:frequencias:UPDATE frequencias SET versao = (SELECT c.frequencias_versao + 1 FROM clubes c WHERE c.id = NEW.clube_id) WHERE id = NEW.id};
{row_trigger:frequencias_peca_au:UPDATE:frequencias:UPDATE frequencias SET versao = (SELECT c.frequencias_versao + 1 FROM clubes c WHERE c.id = NEW.clube_id) WHERE id = NEW.id AND NEW.versao = OLD.versao};
{row_trigger:frequencia_membros_peca_ai:INSERT:frequencia_membros:UPDATE frequencias SET versao = (SELECT c.frequencias_versao + 1 FROM clubes c WHERE c.id = frequencias.clube_id) WHERE id = NEW.frequencia_id};
{row_trigger:frequencia_membros_peca_au:UPDATE:frequencia_membros:UPDATE frequencias SET versao = (SELECT c.frequencias_versao + 1 FROM clubes c WHERE c.id = frequencias.clube_id) WHERE id IN (OLD.frequencia_id, NEW.frequencia_id)};
{row_trigger:frequencia_membros_peca_ad:DELETE:frequencia_membros:UPDATE frequencias SET versao = (SELECT c.frequencias_versao + 1 FROM clubes c WHERE c.id = frequencias.clube_id) WHERE id = OLD.frequencia_id};
{row_trigger:membros_nome_peca_au:UPDATE:membros:UPDATE frequencias SET versao = (SELECT c.frequencias_versao + 1 FROM clubes c WHERE c.id = frequencias.clube_id) WHERE NEW.nome <> OLD.nome AND id IN (SELECT frequencia_id FROM frequencia_membros WHERE matricula = NEW.matricula)};
)SQL"},
  };
}

}  // namespace quarvo::areas::attendance
