/*
 * Declares the versioned migrations for specialty tests. Version 1 creates three tables: the
 * tests, their questions keyed by (teste_id, posicao), and member submissions that are unique per
 * (teste_id, matricula). Version 2 adds the index that serves a club's test list. Tests are hidden
 * through the deletado flag, and their questions and submissions cascade only when a test row
 * itself is deleted.
 */
#include "areas/specialty_tests/specialty_test_area.h"

namespace quarvo::areas::specialty_tests {

// Each entry pairs a version number with a label and its SQL. A second submission by the same
// member breaks the UNIQUE (teste_id, matricula) rule of version 1, and the store reports that as
// a constraint error.
std::vector<db::Migration> migrations() {
  return {
      {1, "specialty tests, questions and submissions", R"SQL(
-- Specialty tests.
CREATE TABLE testes (
  id {identity},
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  especialidade TEXT NOT NULL,
  nome_teste TEXT NOT NULL DEFAULT '',
  nota_maxima REAL NOT NULL DEFAULT 10,
  liberado INTEGER NOT NULL DEFAULT 0,
  data_liberacao TEXT NOT NULL DEFAULT '',
  hora_liberacao TEXT NOT NULL DEFAULT '',
  criado_via TEXT NOT NULL DEFAULT 'quarvo',
  criado_por INTEGER,
  criado_em TEXT NOT NULL,
  deletado INTEGER NOT NULL DEFAULT 0
){strict};

CREATE TABLE teste_questoes (
  id {identity},
  teste_id INTEGER NOT NULL REFERENCES testes(id) ON DELETE CASCADE,
  posicao INTEGER NOT NULL,
  dados TEXT NOT NULL CHECK ({json:dados}),
  UNIQUE (teste_id, posicao)
){strict};

CREATE TABLE teste_respostas (
  id {identity},
  teste_id INTEGER NOT NULL REFERENCES testes(id) ON DELETE CASCADE,
  matricula INTEGER NOT NULL REFERENCES membros(matricula) ON DELETE CASCADE,
  respostas TEXT NOT NULL CHECK ({json:respostas}),
  nota REAL,
  status_correcao TEXT NOT NULL DEFAULT 'pendente',
  corrigido INTEGER NOT NULL DEFAULT 0,
  observacao TEXT NOT NULL DEFAULT '',
  notas_subjetivas TEXT NOT NULL DEFAULT '{}' CHECK ({json:notas_subjetivas}),
  corrigido_por INTEGER,
  enviado_em TEXT NOT NULL,
  UNIQUE (teste_id, matricula)
){strict};
)SQL"},
      {2, "tests of a club", R"SQL(
-- A club's test list newest first without reading other clubs' tests.
-- Submissions by test and questions in order already have their keys.
CREATE INDEX testes_clube ON testes(clube_id, deletado, id);
)SQL"},
  };
}

}  // namespace quarvo::areas::specialty_tests
