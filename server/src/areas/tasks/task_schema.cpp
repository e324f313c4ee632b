/*
 * Lists the tasks area's schema migrations in order. The first adds the tables for tasks,
 * destinations, questions and answers, the second adds a position column for destinations, and the
 * third adds an index for listing a club's tasks. Braced tokens such as {identity} and {strict}
 * are not SQL and are replaced before a script runs.
 */
#include "areas/tasks/task_area.h"

namespace quarvo::areas::tasks {

std::vector<db::Migration> migrations() {
  // UNIQUE (tarefa_id, matricula) allows each member one answer per task; TaskService::answer
  // relies on the constraint error it raises to report a second POST as a conflict.
  return {
      {1, "tasks, questions and answers", R"SQL(
-- Tasks, their questions (kept whole as JSON, in order) and the answers.
CREATE TABLE tarefas (
  id {identity},
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  titulo TEXT NOT NULL,
  descricao TEXT NOT NULL DEFAULT '',
  prazo TEXT NOT NULL DEFAULT '',
  nota_maxima REAL NOT NULL DEFAULT 10,
  tipo_resposta TEXT NOT NULL DEFAULT 'texto' CHECK (tipo_resposta IN ('texto', 'questoes')),
  criado_via TEXT NOT NULL DEFAULT 'quarvo',
  criado_por INTEGER,
  criado_em TEXT NOT NULL,
  deletado INTEGER NOT NULL DEFAULT 0
){strict};

CREATE TABLE tarefa_destinos (
  tarefa_id INTEGER NOT NULL REFERENCES tarefas(id) ON DELETE CASCADE,
  destino TEXT NOT NULL,
  PRIMARY KEY (tarefa_id, destino)
){strict};

CREATE TABLE tarefa_questoes (
  id {identity},
  tarefa_id INTEGER NOT NULL REFERENCES tarefas(id) ON DELETE CASCADE,
  posicao INTEGER NOT NULL,
  dados TEXT NOT NULL CHECK ({json:dados}),
  UNIQUE (tarefa_id, posicao)
){strict};

CREATE TABLE tarefa_respostas (
  id {identity},
  tarefa_id INTEGER NOT NULL REFERENCES tarefas(id) ON DELETE CASCADE,
  matricula INTEGER NOT NULL REFERENCES membros(matricula) ON DELETE CASCADE,
  resposta TEXT NOT NULL DEFAULT '',
  respostas_questoes TEXT NOT NULL DEFAULT '[]' CHECK ({json:respostas_questoes}),
  status TEXT NOT NULL DEFAULT 'salva',
  nota REAL,
  notas_subjetivas TEXT NOT NULL DEFAULT '{}' CHECK ({json:notas_subjetivas}),
  edicoes INTEGER NOT NULL DEFAULT 0,
  corrigido_por INTEGER,
  criado_em TEXT NOT NULL,
  atualizado_em TEXT NOT NULL,
  UNIQUE (tarefa_id, matricula)
){strict};
)SQL"},
      {2, "destination order in a column", R"SQL(
-- The order of a task's destinations, kept in a column rather than in the
-- engine's hidden row order.
ALTER TABLE tarefa_destinos ADD COLUMN posicao INTEGER NOT NULL DEFAULT 0;
UPDATE tarefa_destinos SET posicao = {legacy_rowid};
)SQL"},
      {3, "tasks of a club", R"SQL(
-- A club's task list newest first without reading other clubs' tasks. Answers by
-- task and questions and destinations in order already have their keys.
CREATE INDEX tarefas_clube ON tarefas(clube_id, deletado, id);
)SQL"},
  };
}

}  // namespace quarvo::areas::tasks
