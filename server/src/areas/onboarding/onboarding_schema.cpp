/*
 * Adds the outbox table caixa_saida, whose rows go with their member by cascade, and an index on
 * clubes by ativo, estado and cidade.
 */
#include "areas/onboarding/onboarding_area.h"

namespace quarvo::areas::onboarding {

std::vector<db::Migration> migrations() {
  return {
      {1, "outgoing messages", R"SQL(
-- What would go out by e-mail or SMS. No gateway is reachable from the server, so
-- the messages wait here for an operator (`quarvo-server outbox`); they never go
-- to the log or into an answer.
CREATE TABLE caixa_saida (
  id {identity},
  canal TEXT NOT NULL CHECK (canal IN ('email', 'sms')),
  destino TEXT NOT NULL,
  mensagem TEXT NOT NULL,
  matricula INTEGER REFERENCES membros(matricula) ON DELETE CASCADE,
  criado_em TEXT NOT NULL
){strict};
CREATE INDEX clubes_ativos ON clubes(ativo, estado, cidade);
)SQL"},
  };
}

}  // namespace quarvo::areas::onboarding
