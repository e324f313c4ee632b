/*
 * Lists the sign-in area's schema steps in order, each with a number, a short name and SQL whose
 * {identity} and {strict} are left in braces for whoever applies it.
 */
#include "areas/auth/auth_area.h"

namespace quarvo::areas::auth {

std::vector<db::Migration> migrations() {
  // Sessions are found by the digest of their token, which is unique, and go away with their
  // member through ON DELETE CASCADE. Step 4 widens tipo's CHECK by building a new table, copying
  // the rows across and renaming it. Both indexes are created again there because dropping the old
  // table drops its indexes with it, and step 4 reuses step 2's index names.
  return {
      {1, "sessions and one-off codes", R"SQL(
CREATE TABLE sessoes (
  id {identity},
  token_hash TEXT NOT NULL UNIQUE,
  matricula INTEGER NOT NULL REFERENCES membros(matricula) ON DELETE CASCADE,
  origem TEXT NOT NULL,
  criado_em TEXT NOT NULL,
  expira_em TEXT NOT NULL
){strict};
CREATE INDEX sessoes_membro ON sessoes(matricula);

-- One-off codes: contact confirmation (email, sms), two-step setup, access recovery.
CREATE TABLE codigos_verificacao (
  id {identity},
  matricula INTEGER NOT NULL REFERENCES membros(matricula) ON DELETE CASCADE,
  canal TEXT NOT NULL,
  destino_hash TEXT NOT NULL DEFAULT '',
  codigo_hash TEXT NOT NULL,
  tentativas INTEGER NOT NULL DEFAULT 0,
  criado_em TEXT NOT NULL,
  expira_em TEXT NOT NULL,
  usado_em TEXT
){strict};
CREATE INDEX codigos_membro ON codigos_verificacao(matricula, canal);
)SQL"},
      {2, "sign-in and registration attempts", R"SQL(
-- Recent attempts, so that guessing stays limited across restarts. `matricula` is
-- the number as typed (it may name nobody); `em` is in Unix seconds.
CREATE TABLE tentativas_acesso (
  id {identity},
  tipo TEXT NOT NULL CHECK (tipo IN ('entrada', 'cadastro')),
  matricula INTEGER,
  endereco TEXT NOT NULL,
  em INTEGER NOT NULL
){strict};
CREATE INDEX tentativas_matricula ON tentativas_acesso(tipo, matricula, em);
CREATE INDEX tentativas_endereco ON tentativas_acesso(tipo, endereco, em);
)SQL"},
      {3, "spent authenticator steps", R"SQL(
-- The last time step whose authenticator code was accepted: a code opens the
-- account once, and an older one never again.
ALTER TABLE membros ADD COLUMN totp_ultimo_passo INTEGER;
)SQL"},
      {4, "more kinds of counted attempts", R"SQL(
-- Confirmation codes sent, and invitation and activation codes typed, are
-- counted like sign-ins. A CHECK cannot be widened in place on every engine, so
-- the table is laid down again with the attempts it holds.
CREATE TABLE tentativas_acesso_nova (
  id {identity},
  tipo TEXT NOT NULL CHECK (tipo IN ('entrada', 'cadastro', 'envio_codigo', 'convite', 'ativacao')),
  matricula INTEGER,
  endereco TEXT NOT NULL,
  em INTEGER NOT NULL
){strict};
INSERT INTO tentativas_acesso_nova (tipo, matricula, endereco, em)
  SELECT tipo, matricula, endereco, em FROM tentativas_acesso;
DROP TABLE tentativas_acesso;
ALTER TABLE tentativas_acesso_nova RENAME TO tentativas_acesso;
CREATE INDEX tentativas_matricula ON tentativas_acesso(tipo, matricula, em);
CREATE INDEX tentativas_endereco ON tentativas_acesso(tipo, endereco, em);
)SQL"},
  };
}

}  // namespace quarvo::areas::auth
