#include "areas/auth/sql_two_step_store.h"

#include "util/dates.h"

namespace quarvo::areas::auth {

TwoStepState SqlTwoStepStore::state(std::int64_t matricula) {
  return db_
      .one<TwoStepState>("SELECT COALESCE(totp_secret, ''), totp_enabled FROM membros WHERE matricula = ?", {matricula},
                         [](const db::Row& r) { return TwoStepState{r.text(0), r.boolean(1)}; })
      .value_or(TwoStepState{});
}

bool SqlTwoStepStore::begin(std::int64_t matricula, const std::string& secret) {
  return db_.execute(
             "UPDATE membros SET totp_secret = ?, totp_ultimo_passo = NULL, atualizado_em = ?"
             " WHERE matricula = ? AND totp_enabled = 0",
             {secret, dates::utc_now_iso(), matricula}) > 0;
}

bool SqlTwoStepStore::enable(std::int64_t matricula, const std::string& secret, std::int64_t step) {
  return db_.execute(
             "UPDATE membros SET totp_enabled = 1, totp_ultimo_passo = ?, atualizado_em = ?"
             " WHERE matricula = ? AND totp_enabled = 0 AND totp_secret = ?",
             {step, dates::utc_now_iso(), matricula, secret}) > 0;
}

bool SqlTwoStepStore::spend_step(std::int64_t matricula, std::int64_t step) {
  // One statement, so that two sign-ins racing with the same code cannot both win.
  return db_.execute(
             "UPDATE membros SET totp_ultimo_passo = ?"
             " WHERE matricula = ? AND (totp_ultimo_passo IS NULL OR totp_ultimo_passo < ?)",
             {step, matricula, step}) > 0;
}

void SqlTwoStepStore::disable(std::int64_t matricula) {
  db_.execute(
      "UPDATE membros SET totp_enabled = 0, totp_secret = NULL, totp_ultimo_passo = NULL, atualizado_em = ?"
      " WHERE matricula = ?",
      {dates::utc_now_iso(), matricula});
}

}  // namespace quarvo::areas::auth
