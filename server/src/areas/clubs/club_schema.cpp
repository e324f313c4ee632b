#include "areas/clubs/club_area.h"

namespace quarvo::areas::clubs {

// Conventions of every area's tables: every club record carries `clube_id` (deleted
// with its club); registration numbers are INTEGER `matricula`; money is integer
// cents; booleans are 0/1; dates are ISO texts; lists and free-form question data
// that the page sends whole are JSON texts checked by {json:col}. Columns naming
// who did something keep the registration number without a foreign key, so
// history survives a removal. The tokens in braces are read by db::Dialect.
std::vector<db::Migration> migrations() {
  return {
      {1, "clubs, units and members", R"SQL(
CREATE TABLE clubes (
  id {identity},
  codigo TEXT NOT NULL UNIQUE {nocase},
  nome TEXT NOT NULL,
  tipo TEXT NOT NULL DEFAULT 'desbravadores',
  bairro TEXT NOT NULL DEFAULT '',
  cidade TEXT NOT NULL DEFAULT '',
  estado TEXT NOT NULL DEFAULT '',
  endereco_igreja TEXT NOT NULL DEFAULT '',
  telefone_contato TEXT NOT NULL DEFAULT '',
  ativo INTEGER NOT NULL DEFAULT 1,
  codigo_ativacao_hash TEXT UNIQUE,
  ativado_em TEXT,
  ativado_por INTEGER,
  codigo_convite_hash TEXT,
  criado_em TEXT NOT NULL
){strict};

CREATE TABLE unidades (
  id {identity},
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  nome TEXT NOT NULL,
  descricao TEXT NOT NULL DEFAULT '',
  lider_matricula INTEGER,
  ativa INTEGER NOT NULL DEFAULT 1,
  criado_em TEXT NOT NULL,
  UNIQUE (clube_id, nome)
){strict};

CREATE TABLE membros (
  matricula INTEGER PRIMARY KEY CHECK (matricula BETWEEN 1000000000 AND 9999999999),
  nome TEXT NOT NULL,
  email TEXT NOT NULL UNIQUE {nocase},
  telefone TEXT NOT NULL DEFAULT '',
  funcao TEXT NOT NULL DEFAULT 'Desbravador',
  clube_id INTEGER REFERENCES clubes(id) ON DELETE SET NULL,
  unidade_id INTEGER REFERENCES unidades(id) ON DELETE SET NULL,
  data_nascimento TEXT NOT NULL,
  cpf TEXT NOT NULL DEFAULT '',
  rg TEXT NOT NULL DEFAULT '',
  sexo TEXT NOT NULL DEFAULT '',
  cep TEXT NOT NULL DEFAULT '',
  rua TEXT NOT NULL DEFAULT '',
  numero TEXT NOT NULL DEFAULT '',
  complemento TEXT NOT NULL DEFAULT '',
  bairro TEXT NOT NULL DEFAULT '',
  cidade TEXT NOT NULL DEFAULT '',
  estado TEXT NOT NULL DEFAULT '',
  nome_responsavel TEXT NOT NULL DEFAULT '',
  telefone_responsavel TEXT NOT NULL DEFAULT '',
  foto_url TEXT NOT NULL DEFAULT '',
  ativo INTEGER NOT NULL DEFAULT 1,
  senha_hash TEXT NOT NULL,
  totp_secret TEXT,
  totp_enabled INTEGER NOT NULL DEFAULT 0,
  verificado_email INTEGER NOT NULL DEFAULT 0,
  verificado_sms INTEGER NOT NULL DEFAULT 0,
  criado_em TEXT NOT NULL,
  atualizado_em TEXT NOT NULL
){strict};
CREATE INDEX membros_clube ON membros(clube_id, unidade_id);
)SQL"},
  };
}

}  // namespace quarvo::areas::clubs
