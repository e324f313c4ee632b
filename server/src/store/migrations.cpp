/*
 * Builds and upgrades the server's SQLite schema from one ordered list of numbered steps. The
 * first and only step creates every table at once. migrate first makes sure the schema_migrations
 * bookkeeping table exists, then walks the list in order. For each step it opens a transaction,
 * compares the step's version with the highest version recorded, and runs and records the step
 * only when it is newer. schema_version reads that highest version, which is 0 on a fresh file;
 * both functions take the database lock, and migrate holds it for its whole run.
 */
#include "store/migrations.h"

#include <string>

namespace quarvo::store {
namespace {

// Conventions: every club record carries `clube_id` (deleted with its club);
// registration numbers are INTEGER `matricula`; money is integer cents; dates are
// ISO texts; lists and free-form question data that the page sends whole are JSON
// texts checked with json_valid. Columns naming who did something keep the
// registration number without a foreign key, so history survives a removal.
constexpr const char* kInitialSchema = R"SQL(
CREATE TABLE clubes (
  id INTEGER PRIMARY KEY,
  codigo TEXT NOT NULL UNIQUE COLLATE NOCASE,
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
) STRICT;

CREATE TABLE unidades (
  id INTEGER PRIMARY KEY,
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  nome TEXT NOT NULL,
  descricao TEXT NOT NULL DEFAULT '',
  lider_matricula INTEGER,
  ativa INTEGER NOT NULL DEFAULT 1,
  criado_em TEXT NOT NULL,
  UNIQUE (clube_id, nome)
) STRICT;

CREATE TABLE membros (
  matricula INTEGER PRIMARY KEY CHECK (matricula BETWEEN 1000000000 AND 9999999999),
  nome TEXT NOT NULL,
  email TEXT NOT NULL UNIQUE COLLATE NOCASE,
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
) STRICT;
CREATE INDEX membros_clube ON membros(clube_id, unidade_id);

CREATE TABLE sessoes (
  id INTEGER PRIMARY KEY,
  token_hash TEXT NOT NULL UNIQUE,
  matricula INTEGER NOT NULL REFERENCES membros(matricula) ON DELETE CASCADE,
  origem TEXT NOT NULL,
  criado_em TEXT NOT NULL,
  expira_em TEXT NOT NULL
) STRICT;
CREATE INDEX sessoes_membro ON sessoes(matricula);

-- One-off codes: contact confirmation (email, sms), two-step setup, access recovery.
CREATE TABLE codigos_verificacao (
  id INTEGER PRIMARY KEY,
  matricula INTEGER NOT NULL REFERENCES membros(matricula) ON DELETE CASCADE,
  canal TEXT NOT NULL,
  destino_hash TEXT NOT NULL DEFAULT '',
  codigo_hash TEXT NOT NULL,
  tentativas INTEGER NOT NULL DEFAULT 0,
  criado_em TEXT NOT NULL,
  expira_em TEXT NOT NULL,
  usado_em TEXT
) STRICT;
CREATE INDEX codigos_membro ON codigos_verificacao(matricula, canal);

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
) STRICT;

-- Class catalogue (shared by every club) and each member's progress in it.
CREATE TABLE classes (
  id INTEGER PRIMARY KEY,
  nome TEXT NOT NULL UNIQUE,
  descricao TEXT NOT NULL DEFAULT '',
  idade_minima INTEGER NOT NULL DEFAULT 10,
  cor TEXT NOT NULL DEFAULT '#7057df',
  ordem INTEGER NOT NULL DEFAULT 0
) STRICT;

CREATE TABLE classe_secoes (
  id INTEGER PRIMARY KEY,
  classe_id INTEGER NOT NULL REFERENCES classes(id) ON DELETE CASCADE,
  nome TEXT NOT NULL,
  ordem INTEGER NOT NULL DEFAULT 0
) STRICT;

CREATE TABLE classe_requisitos (
  id INTEGER PRIMARY KEY,
  secao_id INTEGER NOT NULL REFERENCES classe_secoes(id) ON DELETE CASCADE,
  nome TEXT NOT NULL,
  descricao TEXT NOT NULL DEFAULT '',
  avancada INTEGER NOT NULL DEFAULT 0,
  ordem INTEGER NOT NULL DEFAULT 0
) STRICT;

CREATE TABLE progresso_classes (
  id INTEGER PRIMARY KEY,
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
) STRICT;

CREATE TABLE progresso_requisitos (
  progresso_id INTEGER NOT NULL REFERENCES progresso_classes(id) ON DELETE CASCADE,
  requisito_id INTEGER NOT NULL REFERENCES classe_requisitos(id) ON DELETE CASCADE,
  concluido INTEGER NOT NULL DEFAULT 0,
  observacoes TEXT NOT NULL DEFAULT '',
  registrado_por INTEGER,
  atualizado_em TEXT NOT NULL,
  PRIMARY KEY (progresso_id, requisito_id)
) STRICT;

-- Specialties earned; the catalogue itself ships with the page, keyed by `sigla`.
CREATE TABLE especialidades_atribuidas (
  id INTEGER PRIMARY KEY,
  matricula INTEGER NOT NULL REFERENCES membros(matricula) ON DELETE CASCADE,
  clube_id INTEGER REFERENCES clubes(id) ON DELETE SET NULL,
  sigla TEXT NOT NULL,
  nome TEXT NOT NULL,
  area TEXT NOT NULL DEFAULT '',
  descricao TEXT NOT NULL DEFAULT '',
  concluida_em TEXT NOT NULL,
  atribuido_por INTEGER,
  UNIQUE (matricula, sigla)
) STRICT;

-- Attendance: one roll call, and one row per member called with the six answers
-- of the individual report.
CREATE TABLE frequencias (
  id INTEGER PRIMARY KEY,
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
) STRICT;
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
) STRICT;
CREATE INDEX frequencia_membros_membro ON frequencia_membros(matricula);

-- Tasks, their questions (kept whole as JSON, in order) and the answers.
CREATE TABLE tarefas (
  id INTEGER PRIMARY KEY,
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
) STRICT;

CREATE TABLE tarefa_destinos (
  tarefa_id INTEGER NOT NULL REFERENCES tarefas(id) ON DELETE CASCADE,
  destino TEXT NOT NULL,
  PRIMARY KEY (tarefa_id, destino)
) STRICT;

CREATE TABLE tarefa_questoes (
  id INTEGER PRIMARY KEY,
  tarefa_id INTEGER NOT NULL REFERENCES tarefas(id) ON DELETE CASCADE,
  posicao INTEGER NOT NULL,
  dados TEXT NOT NULL CHECK (json_valid(dados)),
  UNIQUE (tarefa_id, posicao)
) STRICT;

CREATE TABLE tarefa_respostas (
  id INTEGER PRIMARY KEY,
  tarefa_id INTEGER NOT NULL REFERENCES tarefas(id) ON DELETE CASCADE,
  matricula INTEGER NOT NULL REFERENCES membros(matricula) ON DELETE CASCADE,
  resposta TEXT NOT NULL DEFAULT '',
  respostas_questoes TEXT NOT NULL DEFAULT '[]' CHECK (json_valid(respostas_questoes)),
  status TEXT NOT NULL DEFAULT 'salva',
  nota REAL,
  notas_subjetivas TEXT NOT NULL DEFAULT '{}' CHECK (json_valid(notas_subjetivas)),
  edicoes INTEGER NOT NULL DEFAULT 0,
  corrigido_por INTEGER,
  criado_em TEXT NOT NULL,
  atualizado_em TEXT NOT NULL,
  UNIQUE (tarefa_id, matricula)
) STRICT;

-- Specialty tests.
CREATE TABLE testes (
  id INTEGER PRIMARY KEY,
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
) STRICT;

CREATE TABLE teste_questoes (
  id INTEGER PRIMARY KEY,
  teste_id INTEGER NOT NULL REFERENCES testes(id) ON DELETE CASCADE,
  posicao INTEGER NOT NULL,
  dados TEXT NOT NULL CHECK (json_valid(dados)),
  UNIQUE (teste_id, posicao)
) STRICT;

CREATE TABLE teste_respostas (
  id INTEGER PRIMARY KEY,
  teste_id INTEGER NOT NULL REFERENCES testes(id) ON DELETE CASCADE,
  matricula INTEGER NOT NULL REFERENCES membros(matricula) ON DELETE CASCADE,
  respostas TEXT NOT NULL CHECK (json_valid(respostas)),
  nota REAL,
  status_correcao TEXT NOT NULL DEFAULT 'pendente',
  corrigido INTEGER NOT NULL DEFAULT 0,
  observacao TEXT NOT NULL DEFAULT '',
  notas_subjetivas TEXT NOT NULL DEFAULT '{}' CHECK (json_valid(notas_subjetivas)),
  corrigido_por INTEGER,
  enviado_em TEXT NOT NULL,
  UNIQUE (teste_id, matricula)
) STRICT;

-- Events, registrations and each member's saved guardians.
CREATE TABLE eventos (
  id INTEGER PRIMARY KEY,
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
) STRICT;

CREATE TABLE responsaveis_salvos (
  id INTEGER PRIMARY KEY,
  matricula INTEGER NOT NULL REFERENCES membros(matricula) ON DELETE CASCADE,
  nome TEXT NOT NULL,
  cpf TEXT NOT NULL DEFAULT '',
  telefone TEXT NOT NULL DEFAULT '',
  nascimento TEXT NOT NULL DEFAULT '',
  criado_em TEXT NOT NULL
) STRICT;

CREATE TABLE evento_inscricoes (
  id INTEGER PRIMARY KEY,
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
) STRICT;

-- Treasury (amounts in cents) and monthly fees, one per member and month.
CREATE TABLE movimentos_tesouraria (
  id INTEGER PRIMARY KEY,
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  tipo TEXT NOT NULL CHECK (tipo IN ('receita', 'despesa')),
  valor_centavos INTEGER NOT NULL CHECK (valor_centavos >= 0),
  categoria TEXT NOT NULL,
  descricao TEXT NOT NULL DEFAULT '',
  unidade_id INTEGER REFERENCES unidades(id) ON DELETE SET NULL,
  data TEXT NOT NULL,
  criado_por INTEGER,
  criado_em TEXT NOT NULL
) STRICT;
CREATE INDEX movimentos_clube ON movimentos_tesouraria(clube_id, data);

CREATE TABLE mensalidades (
  id INTEGER PRIMARY KEY,
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  matricula INTEGER NOT NULL REFERENCES membros(matricula) ON DELETE CASCADE,
  periodo TEXT NOT NULL CHECK (length(periodo) = 7),
  valor_centavos INTEGER NOT NULL CHECK (valor_centavos >= 0),
  pago_em TEXT NOT NULL,
  registrado_por INTEGER,
  UNIQUE (matricula, periodo)
) STRICT;

-- Inventory.
CREATE TABLE almoxarifado_itens (
  id INTEGER PRIMARY KEY,
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  nome TEXT NOT NULL,
  descricao TEXT NOT NULL DEFAULT '',
  quantidade INTEGER NOT NULL DEFAULT 0 CHECK (quantidade >= 0),
  unidade_id INTEGER REFERENCES unidades(id) ON DELETE SET NULL,
  criado_em TEXT NOT NULL
) STRICT;

CREATE TABLE almoxarifado_retiradas (
  id INTEGER PRIMARY KEY,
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
) STRICT;

-- Zezozuvorod ledger: signed amounts; a unit's balance is the sum of its rows.
CREATE TABLE zezozuvorod_movimentos (
  id INTEGER PRIMARY KEY,
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  unidade_id INTEGER REFERENCES unidades(id) ON DELETE CASCADE,
  matricula INTEGER REFERENCES membros(matricula) ON DELETE CASCADE,
  quantidade INTEGER NOT NULL,
  motivo TEXT NOT NULL,
  tipo TEXT NOT NULL CHECK (tipo IN ('atividade', 'teste', 'evento', 'penalidade')),
  registrado_por INTEGER,
  criado_em TEXT NOT NULL
) STRICT;
CREATE INDEX zezozuvorod_clube ON zezozuvorod_movimentos(clube_id, unidade_id);

-- Requests to the direction (join, unit change, leave, data change).
CREATE TABLE solicitacoes (
  id INTEGER PRIMARY KEY,
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  tipo TEXT NOT NULL,
  status TEXT NOT NULL DEFAULT 'pendente' CHECK (status IN ('pendente', 'aprovado', 'recusado')),
  matricula INTEGER REFERENCES membros(matricula) ON DELETE CASCADE,
  nome TEXT NOT NULL DEFAULT '',
  email TEXT NOT NULL DEFAULT '',
  dados_extras TEXT NOT NULL DEFAULT '{}' CHECK (json_valid(dados_extras)),
  motivo_recusa TEXT NOT NULL DEFAULT '',
  decidido_por INTEGER,
  decidido_em TEXT,
  criado_em TEXT NOT NULL
) STRICT;
CREATE INDEX solicitacoes_clube ON solicitacoes(clube_id, status);

-- Changes of registration data that wait for the direction's approval.
CREATE TABLE alteracoes_pendentes (
  id INTEGER PRIMARY KEY,
  solicitacao_id INTEGER REFERENCES solicitacoes(id) ON DELETE CASCADE,
  matricula INTEGER NOT NULL REFERENCES membros(matricula) ON DELETE CASCADE,
  campos TEXT NOT NULL CHECK (json_valid(campos)),
  status TEXT NOT NULL DEFAULT 'pendente' CHECK (status IN ('pendente', 'aprovado', 'recusado')),
  criado_em TEXT NOT NULL
) STRICT;

-- Direction meetings: agenda topics addressed by position, one vote per member.
CREATE TABLE reunioes (
  id INTEGER PRIMARY KEY,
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
) STRICT;

CREATE TABLE reuniao_presentes (
  reuniao_id INTEGER NOT NULL REFERENCES reunioes(id) ON DELETE CASCADE,
  matricula INTEGER NOT NULL,
  nome TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (reuniao_id, matricula)
) STRICT;

CREATE TABLE reuniao_topicos (
  id INTEGER PRIMARY KEY,
  reuniao_id INTEGER NOT NULL REFERENCES reunioes(id) ON DELETE CASCADE,
  posicao INTEGER NOT NULL,
  titulo TEXT NOT NULL,
  descricao TEXT NOT NULL DEFAULT '',
  responsavel_topico TEXT NOT NULL DEFAULT '',
  decisao TEXT NOT NULL DEFAULT '',
  fechado INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX reuniao_topicos_ordem ON reuniao_topicos(reuniao_id, posicao);

CREATE TABLE reuniao_votos (
  topico_id INTEGER NOT NULL REFERENCES reuniao_topicos(id) ON DELETE CASCADE,
  matricula INTEGER NOT NULL,
  voto TEXT NOT NULL CHECK (voto IN ('favor', 'contra')),
  PRIMARY KEY (topico_id, matricula)
) STRICT;

-- Weekly meeting programmes and their timed activities.
CREATE TABLE programas_reuniao (
  id INTEGER PRIMARY KEY,
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  titulo TEXT NOT NULL,
  data TEXT NOT NULL,
  status TEXT NOT NULL DEFAULT 'planejada'
    CHECK (status IN ('planejada', 'em_andamento', 'concluida')),
  indice_atual INTEGER NOT NULL DEFAULT 0,
  criado_por INTEGER,
  criado_em TEXT NOT NULL
) STRICT;

CREATE TABLE programa_atividades (
  id INTEGER PRIMARY KEY,
  programa_id INTEGER NOT NULL REFERENCES programas_reuniao(id) ON DELETE CASCADE,
  posicao INTEGER NOT NULL,
  nome TEXT NOT NULL,
  minutos INTEGER NOT NULL DEFAULT 10,
  icone TEXT NOT NULL DEFAULT '',
  padrao INTEGER,
  extras TEXT NOT NULL DEFAULT '{}' CHECK (json_valid(extras)),
  UNIQUE (programa_id, posicao)
) STRICT;

-- Official letters, numbered per club and year.
CREATE TABLE oficios (
  id INTEGER PRIMARY KEY,
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  numero INTEGER NOT NULL,
  ano INTEGER NOT NULL,
  data TEXT NOT NULL,
  cidade TEXT NOT NULL DEFAULT '',
  titulo TEXT NOT NULL DEFAULT '',
  assunto TEXT NOT NULL DEFAULT '',
  saudacao TEXT NOT NULL DEFAULT '',
  corpo TEXT NOT NULL DEFAULT '[]' CHECK (json_valid(corpo)),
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
) STRICT;

-- Notifications with the readers, interest declarations and form answers.
CREATE TABLE notificacoes (
  id INTEGER PRIMARY KEY,
  clube_id INTEGER NOT NULL REFERENCES clubes(id) ON DELETE CASCADE,
  titulo TEXT NOT NULL,
  mensagem TEXT NOT NULL DEFAULT '',
  tipo TEXT NOT NULL DEFAULT 'aviso',
  prioridade TEXT NOT NULL DEFAULT 'normal',
  alvo TEXT NOT NULL DEFAULT 'clube' CHECK (alvo IN ('clube', 'unidade', 'membro')),
  unidade_id INTEGER REFERENCES unidades(id) ON DELETE CASCADE,
  destinatario_matricula INTEGER REFERENCES membros(matricula) ON DELETE CASCADE,
  questoes TEXT NOT NULL DEFAULT '[]' CHECK (json_valid(questoes)),
  enviado_por INTEGER,
  nome_enviado TEXT NOT NULL DEFAULT '',
  criado_em TEXT NOT NULL
) STRICT;
CREATE INDEX notificacoes_clube ON notificacoes(clube_id, criado_em);

CREATE TABLE notificacao_leituras (
  notificacao_id INTEGER NOT NULL REFERENCES notificacoes(id) ON DELETE CASCADE,
  matricula INTEGER NOT NULL REFERENCES membros(matricula) ON DELETE CASCADE,
  lido_em TEXT NOT NULL,
  PRIMARY KEY (notificacao_id, matricula)
) STRICT;

CREATE TABLE notificacao_interesses (
  notificacao_id INTEGER NOT NULL REFERENCES notificacoes(id) ON DELETE CASCADE,
  matricula INTEGER NOT NULL REFERENCES membros(matricula) ON DELETE CASCADE,
  interessado INTEGER NOT NULL,
  PRIMARY KEY (notificacao_id, matricula)
) STRICT;

CREATE TABLE notificacao_respostas (
  notificacao_id INTEGER NOT NULL REFERENCES notificacoes(id) ON DELETE CASCADE,
  matricula INTEGER NOT NULL REFERENCES membros(matricula) ON DELETE CASCADE,
  respostas TEXT NOT NULL CHECK (json_valid(respostas)),
  respondido_em TEXT NOT NULL,
  PRIMARY KEY (notificacao_id, matricula)
) STRICT;

CREATE TABLE materiais (
  id INTEGER PRIMARY KEY,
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
) STRICT;

-- Problem reports go to the master administrator, so the club is only context.
CREATE TABLE reportes (
  id INTEGER PRIMARY KEY,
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
) STRICT;
)SQL";

}  // namespace

// Returns the same vector on every call, built once on first use as a function-local static, which
// C++ initialises only once even when threads race. The vector's order is the order migrate
// applies steps in, and migrate compares each version with the highest one already recorded, so
// versions must rise along the list. If step 3 were listed after step 4, a file already at version
// 4 would skip step 3 for good.
const std::vector<Migration>& migrations() {
  // Version 1 creates every table as STRICT, so SQLite rejects a value whose type doesn't match
  // its column, such as text in an INTEGER column. Several rules live in the schema rather than in
  // code: a matricula must have ten digits (1000000000 to 9999999999, so 999999999 is refused),
  // and club codigo and member email are unique ignoring letter case, so "ABC" and "abc" collide.
  // There is one test answer per member and test, one monthly fee per member and periodo of
  // exactly seven characters, one vote per member and topic, and one letter number per club and
  // year.
  static const std::vector<Migration> list{
      {1, "initial schema", kInitialSchema},
  };
  // Returned by reference; the static lives until the program ends, so callers may keep the
  // reference instead of copying the list.
  return list;
}

// Returns the highest applied version, or 0 when none is recorded. It expects schema_migrations to
// exist, which migrate creates before its first call; on a file that never went through migrate
// the query names a table that isn't there.
int schema_version(SqliteDb& db) {
  // Takes the lock on its own so it can be called outside migrate as well; inside migrate it runs
  // while migrate's lock and the step's transaction are already held.
  auto guard = db.lock();
  // MAX over an empty table yields NULL, which COALESCE turns into 0, so a fresh file reads as
  // version 0 and every step counts as newer. With versions 1 and 2 recorded, MAX gives 2 and only
  // steps above 2 would run.
  auto st = db.prepare("SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
  // An aggregate without GROUP BY returns exactly one row even on an empty table, so step()
  // normally yields a row; the 0 fallback covers the case where it doesn't.
  return st.step() ? static_cast<int>(st.int64(0)) : 0;
}

// Can run at every start: the bookkeeping table is only created when absent, and each step is
// skipped once recorded, so a second run on an up-to-date file changes nothing. On a fresh file
// the first run finds version 0, applies step 1 and records it; the next run finds 1 and leaves
// step 1 at once.
void migrate(SqliteDb& db) {
  // Held for the whole run, across every step's transaction, so other users of this SqliteDb that
  // take the same lock wait until all steps have been checked.
  auto guard = db.lock();
  // IF NOT EXISTS makes this a no-op after the first run. The table is created outside the step
  // list because schema_version must read it before any step is applied. version is its primary
  // key, so recording the same step twice fails instead of adding a duplicate row.
  db.exec_script(
      "CREATE TABLE IF NOT EXISTS schema_migrations ("
      " version INTEGER PRIMARY KEY, nome TEXT NOT NULL, aplicada_em TEXT NOT NULL) STRICT;");
  // Every step is checked on each run, in vector order, so a later step always finds the tables
  // built by earlier ones, even when both run in this same call. On an up-to-date file each lambda
  // returns right after its version check.
  for (const auto& m : migrations()) {
    // Each step has its own transaction, so the step's script and its schema_migrations row are
    // committed together rather than one without the other.
    db.transaction([&] {
      // Read inside the transaction: a second process may have applied it meanwhile.
      if (schema_version(db) >= m.version) return;
      // Runs the whole multi-statement script, here every CREATE TABLE and CREATE INDEX of
      // kInitialSchema. Tables appear after the tables their REFERENCES name, such as clubes
      // before unidades and membros, and membros before sessoes. Deleting a club cascades to the
      // records that carry its clube_id NOT NULL. Members, earned specialties and problem reports
      // instead keep their rows, with clube_id set to NULL. Treasury amounts are non-negative
      // cents whose direction comes from tipo, while Zezozuvorod quantities are signed.
      db.exec_script(m.sql);
      // Records the step's version and name with the current UTC time from SQLite's strftime on
      // 'now', as ISO text ending in Z. It is inside the same transaction as the script, so a
      // later schema_version call sees this version once the step has committed.
      db.prepare(
            "INSERT INTO schema_migrations (version, nome, aplicada_em) "
            "VALUES (?, ?, strftime('%Y-%m-%dT%H:%M:%SZ', 'now'))")
          .bind(1, m.version)
          .bind(2, m.name)
          .run();
    });
  }
}

}  // namespace quarvo::store
