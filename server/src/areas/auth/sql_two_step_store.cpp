#include "areas/auth/sql_two_step_store.h"

#include "util/dates.h"

namespace quarvo::areas::auth {

namespace {

std::string context_of(std::int64_t matricula) { return "totp:" + std::to_string(matricula); }

}  // namespace

SqlTwoStepStore::Stored SqlTwoStepStore::stored(std::int64_t matricula) {
  auto row = db_.one<Stored>("SELECT COALESCE(totp_secret, ''), totp_enabled FROM membros WHERE matricula = ?",
                             {matricula}, [](const db::Row& r) { return Stored{r.text(0), {}, r.boolean(1)}; })
                 .value_or(Stored{});
  if (!row.sealed.empty()) row.key = sealer_.open(row.sealed, context_of(matricula)).value_or("");
  return row;
}

TwoStepState SqlTwoStepStore::state(std::int64_t matricula) {
  // A key that does not open (another server key) reads as none: the sign-in
  // then refuses every code rather than letting the account in without one.
  const auto row = stored(matricula);
  return {row.key, row.enabled};
}

bool SqlTwoStepStore::begin(std::int64_t matricula, const std::string& secret) {
  return db_.execute(
             "UPDATE membros SET totp_secret = ?, totp_ultimo_passo = NULL, atualizado_em = ?"
             " WHERE matricula = ? AND totp_enabled = 0",
             {sealer_.seal(secret, context_of(matricula)), dates::utc_now_iso(), matricula}) > 0;
}

bool SqlTwoStepStore::enable(std::int64_t matricula, const std::string& secret, std::int64_t step) {
  // Each sealing differs, so the waiting key is matched by what is stored now:
  // a setup that replaced it in between changes the stored text and wins.
  const auto row = stored(matricula);
  if (row.key.empty() || row.key != secret) return false;
  return db_.execute(
             "UPDATE membros SET totp_enabled = 1, totp_ultimo_passo = ?, atualizado_em = ?"
             " WHERE matricula = ? AND totp_enabled = 0 AND totp_secret = ?",
             {step, dates::utc_now_iso(), matricula, row.sealed}) > 0;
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

int SqlTwoStepStore::seal_clear_keys() {
  struct Clear {
    std::int64_t matricula;
    std::string key;
  };
  const auto rows = db_.list<Clear>(
      "SELECT matricula, totp_secret FROM membros WHERE totp_secret IS NOT NULL AND totp_secret <> ''",
      {}, [](const db::Row& r) { return Clear{r.int64(0), r.text(1)}; });
  int sealed = 0;
  for (const auto& row : rows) {
    if (sealing::Sealer::is_sealed(row.key)) continue;
    sealed += db_.execute("UPDATE membros SET totp_secret = ? WHERE matricula = ? AND totp_secret = ?",
                          {sealer_.seal(row.key, context_of(row.matricula)), row.matricula, row.key}) > 0;
  }
  return sealed;
}

}  // namespace quarvo::areas::auth
