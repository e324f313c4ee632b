/*
 * Builds the "planned" area's migration steps, which create in every database the tables of
 * features that have no code of their own yet. Step 1 creates the tables, and step 2 adds one
 * index to the zezozuvorod ledger. The tables point at membros, clubes and unidades, which these
 * steps do not create. Most rows cascade away with their club or member, while reportes,
 * especialidades_atribuidas and several unit or item links are set to NULL instead, so those rows
 * outlive what they refer to. Brace markers such as {identity}, {strict} and {json:campos} sit in
 * the SQL where column types, table options and JSON checks go.
 */
#include "app/area.h"

namespace quarvo::areas::planned {

// Tables laid down with the first schema for areas that are not built yet (health
// records, classes, specialties earned, events, treasury, inventory, the
// zezozuvorod ledger, requests, meetings, programmes, letters, notifications,
// materials, problem reports). They exist in every database. An area that comes
// to own some of them leaves this step as it is (append-only) and changes its
// tables through steps of its own, listed after this one.
std::vector<db::Migration> migrations() {
  // Steps are identified by number, 1 and then 2. Several rules live in the schema itself: amounts
  // in cents are never negative, mensalidades allows one row per member and seven-character
  // periodo, oficios numbers are unique per club and year, and reuniao_votos keeps one vote per
  // member and topic. Step 2 indexes zezozuvorod_movimentos on (matricula, quantidade). For a
  // member with rows of 10 and -3, the balance of 7 is then summed from the index alone.
  return {
      {1, "tables of the areas still to come", R"SQL(
CREATE TABLE fichas_saude (
  matricula INTEGER PRIMARY KEY REFERENCES membros(matricula) ON DELETE CASCADE,
  tipo_sanguineo TEXT NOT NULL DEFAULT '',
  plano_saude TEXT NOT NULL DEFAULT '',
  alergias TEXT NOT NULL DEFAULT '',
  medicamentos TEXT NOT NULL DEFAULT '',
  doencas_cronicas TEXT NOT NULL DEFAULT '',
  cirurgias TEXT NOT NULL DEFAULT '',
  contato_emergencia TEXT NOT NULL DEFAULT '',
  telefone_emergencia TEXT NOT NULL DEFAULT '',
  observacoes TEXT NOT NULL DEFAULT '',
  atualizado_por INTEGER,
  atualizado_em TEXT NOT NULL
){strict};

-- Class catalogue (shared by every club) and each member's progress in it.
CREATE TABLE classes (
  id {identity},
  nome TEXT NOT NULL UNIQUE,
  descricao TEXT NOT NULL DEFAULT '',
  idade_minima INTEGER NOT NULL DEFAULT 10,
  cor TEXT NOT NULL DEFAULT '#7057df',
  ordem INTEGER NOT NULL DEFAULT 0
){strict};

CREATE TABLE classe_secoes (
  id {identity},
  classe_id INTEGER NOT NULL REFERENCES classes(id) ON DELETE CASCADE,
  nome TEXT NOT NULL,
  ordem INTEGER NOT NULL DEFAULT 0
){strict};

CREATE TABLE classe_requisitos (
  id {identity},
  secao_id INTEGER NOT NULL REFERENCES classe_secoes(id) ON DELETE CASCADE,
  nome TEXT NOT NULL,
  descricao TEXT NOT NULL DEFAULT '',
  avancada INTEGER NOT NULL DEFAULT 0,
  ordem INTEGER NOT NULL DEFAULT 0
){strict};

CREATE TABLE progresso_classes (
  id {identity},
  matricula INTEGER NOT NULL REFERENCES membros(matricula) ON DELETE CASCADE,
  classe_id INTEGER NOT NULL REFERENCES classes(id) ON DELETE CASCADE,
  status TEXT NOT NULL DEFAULT 'EM_ANDAMENTO'
    CHECK (status IN ('NAO_INICIADO', 'EM_ANDAMENTO', 'CONCLUIDO', 'INVESTIDO')),
  observacoes TEXT NOT NULL DEFAULT '',
  agrupada INTEGER NOT NULL DEFAULT 0,
  data_investidura TEXT,
  iniciado_por INTEGER,
  criado_em TEXT NOT NULL,
  atualizado_em TEXT NOT NULL,
  UNIQUE (matricula, classe_id)
){strict};

CREATE TABLE progresso_requisitos (
  progresso_id INTEGER NOT NULL REFERENCES progresso_classes(id) ON DELETE CASCADE,
  requisito_id INTEGER NOT NULL REFERENCES classe_requisitos(id) ON DELETE CASCADE,
  concluido INTEGER NOT NULL DEFAULT 0,
  observacoes TEXT NOT NULL DEFAULT '',
  registrado_por INTEGER,
  atualizado_em TEXT NOT NULL,
  PRIMARY KEY (progresso_id, requisito_id)
){strict};

-- Specialties earned; the catalogue itself ships with the page, keyed by `sigla`.
CREATE TABLE especialidades_atribuidas (
  id {identity},
  matricula INTEGER NOT NULL REFERENCES membros(matricula) ON DELETE CASCADE,
  clube_id INTEGER REFERENCES clubes(id) ON DELETE SET NULL,
  sigla TEXT NOT NULL,
  nome TEXT NOT NULL,
  area TEXT NOT NULL DEFAULT '',
  descricao TEXT NOT NULL DEFAULT '',
  concluida_em TEXT NOT NULL,
  atribuido_por INTEGER,
  UNIQUE (matricula, sigla)
){strict};

-- Events, registrations and each member's saved guardians.
CREATE TABLE eventos (
  id {identity},
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  titulo TEXT NOT NULL,
  descricao TEXT NOT NULL DEFAULT '',
  data TEXT NOT NULL DEFAULT '',
  hora TEXT NOT NULL DEFAULT '',
  local TEXT NOT NULL DEFAULT '',
  vagas INTEGER NOT NULL DEFAULT 0 CHECK (vagas >= 0),
  onibus INTEGER NOT NULL DEFAULT 0,
  criado_por INTEGER,
  criado_em TEXT NOT NULL
){strict};

CREATE TABLE responsaveis_salvos (
  id {identity},
  matricula INTEGER NOT NULL REFERENCES membros(matricula) ON DELETE CASCADE,
  nome TEXT NOT NULL,
  cpf TEXT NOT NULL DEFAULT '',
  telefone TEXT NOT NULL DEFAULT '',
  nascimento TEXT NOT NULL DEFAULT '',
  criado_em TEXT NOT NULL
){strict};

CREATE TABLE evento_inscricoes (
  id {identity},
  evento_id INTEGER NOT NULL REFERENCES eventos(id) ON DELETE CASCADE,
  matricula INTEGER NOT NULL REFERENCES membros(matricula) ON DELETE CASCADE,
  desbravador_nome TEXT NOT NULL,
  desbravador_cpf TEXT NOT NULL DEFAULT '',
  desbravador_telefone TEXT NOT NULL DEFAULT '',
  desbravador_nascimento TEXT NOT NULL DEFAULT '',
  responsavel_id INTEGER REFERENCES responsaveis_salvos(id) ON DELETE SET NULL,
  responsavel_nome TEXT NOT NULL DEFAULT '',
  responsavel_cpf TEXT NOT NULL DEFAULT '',
  responsavel_telefone TEXT NOT NULL DEFAULT '',
  responsavel_nascimento TEXT NOT NULL DEFAULT '',
  criado_em TEXT NOT NULL,
  UNIQUE (evento_id, matricula)
){strict};

-- Treasury (amounts in cents) and monthly fees, one per member and month.
CREATE TABLE movimentos_tesouraria (
  id {identity},
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  tipo TEXT NOT NULL CHECK (tipo IN ('receita', 'despesa')),
  valor_centavos INTEGER NOT NULL CHECK (valor_centavos >= 0),
  categoria TEXT NOT NULL,
  descricao TEXT NOT NULL DEFAULT '',
  unidade_id INTEGER REFERENCES unidades(id) ON DELETE SET NULL,
  data TEXT NOT NULL,
  criado_por INTEGER,
  criado_em TEXT NOT NULL
){strict};
CREATE INDEX movimentos_clube ON movimentos_tesouraria(clube_id, data);

CREATE TABLE mensalidades (
  id {identity},
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  matricula INTEGER NOT NULL REFERENCES membros(matricula) ON DELETE CASCADE,
  periodo TEXT NOT NULL CHECK (length(periodo) = 7),
  valor_centavos INTEGER NOT NULL CHECK (valor_centavos >= 0),
  pago_em TEXT NOT NULL,
  registrado_por INTEGER,
  UNIQUE (matricula, periodo)
){strict};

-- Inventory.
CREATE TABLE almoxarifado_itens (
  id {identity},
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  nome TEXT NOT NULL,
  descricao TEXT NOT NULL DEFAULT '',
  quantidade INTEGER NOT NULL DEFAULT 0 CHECK (quantidade >= 0),
  unidade_id INTEGER REFERENCES unidades(id) ON DELETE SET NULL,
  criado_em TEXT NOT NULL
){strict};

CREATE TABLE almoxarifado_retiradas (
  id {identity},
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  item_id INTEGER REFERENCES almoxarifado_itens(id) ON DELETE SET NULL,
  item_nome TEXT NOT NULL,
  membro_matricula INTEGER NOT NULL,
  membro_nome TEXT NOT NULL DEFAULT '',
  quantidade INTEGER NOT NULL CHECK (quantidade > 0),
  unidade_id INTEGER REFERENCES unidades(id) ON DELETE SET NULL,
  solicitante_matricula INTEGER,
  status TEXT NOT NULL DEFAULT 'pendente' CHECK (status IN ('pendente', 'aprovado', 'rejeitado')),
  decidido_por INTEGER,
  decidido_em TEXT,
  criado_em TEXT NOT NULL
){strict};

-- Zezozuvorod ledger: signed amounts; a unit's balance is the sum of its rows.
CREATE TABLE zezozuvorod_movimentos (
  id {identity},
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  unidade_id INTEGER REFERENCES unidades(id) ON DELETE CASCADE,
  matricula INTEGER REFERENCES membros(matricula) ON DELETE CASCADE,
  quantidade INTEGER NOT NULL,
  motivo TEXT NOT NULL,
  tipo TEXT NOT NULL CHECK (tipo IN ('atividade', 'teste', 'evento', 'penalidade')),
  registrado_por INTEGER,
  criado_em TEXT NOT NULL
){strict};
CREATE INDEX zezozuvorod_clube ON zezozuvorod_movimentos(clube_id, unidade_id);

-- Requests to the direction (join, unit change, leave, data change).
CREATE TABLE solicitacoes (
  id {identity},
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  tipo TEXT NOT NULL,
  status TEXT NOT NULL DEFAULT 'pendente' CHECK (status IN ('pendente', 'aprovado', 'recusado')),
  matricula INTEGER REFERENCES membros(matricula) ON DELETE CASCADE,
  nome TEXT NOT NULL DEFAULT '',
  email TEXT NOT NULL DEFAULT '',
  dados_extras TEXT NOT NULL DEFAULT '{}' CHECK ({json:dados_extras}),
  motivo_recusa TEXT NOT NULL DEFAULT '',
  decidido_por INTEGER,
  decidido_em TEXT,
  criado_em TEXT NOT NULL
){strict};
CREATE INDEX solicitacoes_clube ON solicitacoes(clube_id, status);

-- Changes of registration data that wait for the direction's approval.
CREATE TABLE alteracoes_pendentes (
  id {identity},
  solicitacao_id INTEGER REFERENCES solicitacoes(id) ON DELETE CASCADE,
  matricula INTEGER NOT NULL REFERENCES membros(matricula) ON DELETE CASCADE,
  campos TEXT NOT NULL CHECK ({json:campos}),
  status TEXT NOT NULL DEFAULT 'pendente' CHECK (status IN ('pendente', 'aprovado', 'recusado')),
  criado_em TEXT NOT NULL
){strict};

-- Direction meetings: agenda topics addressed by position, one vote per member.
CREATE TABLE reunioes (
  id {identity},
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  titulo TEXT NOT NULL,
  data TEXT NOT NULL,
  hora_inicio TEXT NOT NULL DEFAULT '',
  hora_fim TEXT NOT NULL DEFAULT '',
  oracao_inicial TEXT NOT NULL DEFAULT '',
  oracao_final TEXT NOT NULL DEFAULT '',
  devocional TEXT NOT NULL DEFAULT '',
  status TEXT NOT NULL DEFAULT 'planejamento',
  criado_por INTEGER,
  criado_em TEXT NOT NULL,
  finalizada_em TEXT
){strict};

CREATE TABLE reuniao_presentes (
  reuniao_id INTEGER NOT NULL REFERENCES reunioes(id) ON DELETE CASCADE,
  matricula INTEGER NOT NULL,
  nome TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (reuniao_id, matricula)
){strict};

CREATE TABLE reuniao_topicos (
  id {identity},
  reuniao_id INTEGER NOT NULL REFERENCES reunioes(id) ON DELETE CASCADE,
  posicao INTEGER NOT NULL,
  titulo TEXT NOT NULL,
  descricao TEXT NOT NULL DEFAULT '',
  responsavel_topico TEXT NOT NULL DEFAULT '',
  decisao TEXT NOT NULL DEFAULT '',
  fechado INTEGER NOT NULL DEFAULT 0
){strict};
CREATE INDEX reuniao_topicos_ordem ON reuniao_topicos(reuniao_id, posicao);

CREATE TABLE reuniao_votos (
  topico_id INTEGER NOT NULL REFERENCES reuniao_topicos(id) ON DELETE CASCADE,
  matricula INTEGER NOT NULL,
  voto TEXT NOT NULL CHECK (voto IN ('favor', 'contra')),
  PRIMARY KEY (topico_id, matricula)
){strict};

-- Weekly meeting programmes and their timed activities.
CREATE TABLE programas_reuniao (
  id {identity},
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  titulo TEXT NOT NULL,
  data TEXT NOT NULL,
  status TEXT NOT NULL DEFAULT 'planejada'
    CHECK (status IN ('planejada', 'em_andamento', 'concluida')),
  indice_atual INTEGER NOT NULL DEFAULT 0,
  criado_por INTEGER,
  criado_em TEXT NOT NULL
){strict};

CREATE TABLE programa_atividades (
  id {identity},
  programa_id INTEGER NOT NULL REFERENCES programas_reuniao(id) ON DELETE CASCADE,
  posicao INTEGER NOT NULL,
  nome TEXT NOT NULL,
  minutos INTEGER NOT NULL DEFAULT 10,
  icone TEXT NOT NULL DEFAULT '',
  padrao INTEGER,
  extras TEXT NOT NULL DEFAULT '{}' CHECK ({json:extras}),
  UNIQUE (programa_id, posicao)
){strict};

-- Official letters, numbered per club and year.
CREATE TABLE oficios (
  id {identity},
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  numero INTEGER NOT NULL,
  ano INTEGER NOT NULL,
  data TEXT NOT NULL,
  cidade TEXT NOT NULL DEFAULT '',
  titulo TEXT NOT NULL DEFAULT '',
  assunto TEXT NOT NULL DEFAULT '',
  saudacao TEXT NOT NULL DEFAULT '',
  corpo TEXT NOT NULL DEFAULT '[]' CHECK ({json:corpo}),
  destinatario_tratamento TEXT NOT NULL DEFAULT 'Ao Senhor',
  destinatario_nome TEXT NOT NULL DEFAULT '',
  destinatario_cargo TEXT NOT NULL DEFAULT '',
  destinatario_instituicao TEXT NOT NULL DEFAULT '',
  diretor_nome TEXT NOT NULL DEFAULT '',
  diretor_cargo TEXT NOT NULL DEFAULT '',
  nome_clube TEXT NOT NULL DEFAULT '',
  endereco_igreja TEXT NOT NULL DEFAULT '',
  telefone_contato TEXT NOT NULL DEFAULT '',
  tipo_clube TEXT NOT NULL DEFAULT 'desbravadores',
  pdf BLOB,
  pdf_gerado INTEGER NOT NULL DEFAULT 0,
  criado_por INTEGER,
  criado_em TEXT NOT NULL,
  UNIQUE (clube_id, ano, numero)
){strict};

-- Notifications with the readers, interest declarations and form answers.
CREATE TABLE notificacoes (
  id {identity},
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  titulo TEXT NOT NULL,
  mensagem TEXT NOT NULL DEFAULT '',
  tipo TEXT NOT NULL DEFAULT 'aviso',
  prioridade TEXT NOT NULL DEFAULT 'normal',
  alvo TEXT NOT NULL DEFAULT 'clube' CHECK (alvo IN ('clube', 'unidade', 'membro')),
  unidade_id INTEGER REFERENCES unidades(id) ON DELETE CASCADE,
  destinatario_matricula INTEGER REFERENCES membros(matricula) ON DELETE CASCADE,
  questoes TEXT NOT NULL DEFAULT '[]' CHECK ({json:questoes}),
  enviado_por INTEGER,
  nome_enviado TEXT NOT NULL DEFAULT '',
  criado_em TEXT NOT NULL
){strict};
CREATE INDEX notificacoes_clube ON notificacoes(clube_id, criado_em);

CREATE TABLE notificacao_leituras (
  notificacao_id INTEGER NOT NULL REFERENCES notificacoes(id) ON DELETE CASCADE,
  matricula INTEGER NOT NULL REFERENCES membros(matricula) ON DELETE CASCADE,
  lido_em TEXT NOT NULL,
  PRIMARY KEY (notificacao_id, matricula)
){strict};

CREATE TABLE notificacao_interesses (
  notificacao_id INTEGER NOT NULL REFERENCES notificacoes(id) ON DELETE CASCADE,
  matricula INTEGER NOT NULL REFERENCES membros(matricula) ON DELETE CASCADE,
  interessado INTEGER NOT NULL,
  PRIMARY KEY (notificacao_id, matricula)
){strict};

CREATE TABLE notificacao_respostas (
  notificacao_id INTEGER NOT NULL REFERENCES notificacoes(id) ON DELETE CASCADE,
  matricula INTEGER NOT NULL REFERENCES membros(matricula) ON DELETE CASCADE,
  respostas TEXT NOT NULL CHECK ({json:respostas}),
  respondido_em TEXT NOT NULL,
  PRIMARY KEY (notificacao_id, matricula)
){strict};

CREATE TABLE materiais (
  id {identity},
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  titulo TEXT NOT NULL,
  descricao TEXT NOT NULL DEFAULT '',
  categoria TEXT NOT NULL DEFAULT 'Geral',
  link TEXT NOT NULL,
  publico TEXT NOT NULL DEFAULT 'clube' CHECK (publico IN ('clube', 'unidade')),
  unidade_id INTEGER REFERENCES unidades(id) ON DELETE CASCADE,
  autor_matricula INTEGER,
  nome_autor TEXT NOT NULL DEFAULT '',
  criado_em TEXT NOT NULL
){strict};

-- Problem reports go to the master administrator, so the club is only context.
CREATE TABLE reportes (
  id {identity},
  clube_id INTEGER REFERENCES clubes(id) ON DELETE SET NULL,
  matricula INTEGER REFERENCES membros(matricula) ON DELETE SET NULL,
  nome TEXT NOT NULL DEFAULT '',
  origem TEXT NOT NULL DEFAULT 'desktop',
  categoria TEXT NOT NULL DEFAULT 'bug',
  prioridade TEXT NOT NULL DEFAULT 'normal',
  titulo TEXT NOT NULL,
  descricao TEXT NOT NULL DEFAULT '',
  passos TEXT NOT NULL DEFAULT '',
  status TEXT NOT NULL DEFAULT 'recebido' CHECK (status IN ('recebido', 'em_analise', 'resolvido')),
  criado_em TEXT NOT NULL,
  atualizado_em TEXT NOT NULL
){strict};
)SQL"},
      {2, "ledger by member", R"SQL(
-- A member's Zezozuvorod balance is summed with every member read; the index
-- holds the amounts, so the sum never touches the table.
CREATE INDEX zezozuvorod_membro ON zezozuvorod_movimentos(matricula, quantidade);
)SQL"},
  };
}

// Registers the area under the name "planned" with the migration list above; the last two members
// are passed empty.
app::Area area() { return {"planned", migrations(), {}, {}}; }

}  // namespace quarvo::areas::planned
