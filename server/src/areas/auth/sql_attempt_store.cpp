#include "areas/auth/sql_attempt_store.h"

#include <algorithm>
#include <string>

namespace quarvo::areas::auth {
namespace {

// The word each kind is stored as (the table's CHECK lists them).
const char* tipo_of(AttemptKind kind) {
  switch (kind) {
    case AttemptKind::sign_in: return "entrada";
    case AttemptKind::registration: return "cadastro";
    case AttemptKind::code_sent: return "envio_codigo";
    case AttemptKind::invitation: return "convite";
    case AttemptKind::activation: return "ativacao";
  }
  return "entrada";
}

// Far beyond every window: older attempts count for nothing and are dropped.
constexpr long long kKeptSeconds = 24LL * 60 * 60;

// Seconds until `column` = `value` is under its limit again, or nothing when it
// already is: the limit is used up while the most-th newest attempt is inside
// the window, and frees a place when that one leaves it.
std::optional<long long> wait_for(db::Connection& db, const char* tipo, const char* column,
                                  const db::Param& value, long long now, AttemptLimit limit) {
  const auto since = now - limit.window_seconds;
  const auto at = db.one<long long>(std::string("SELECT em FROM tentativas_acesso WHERE tipo = ? AND ") + column +
                                        " = ? AND em > ? ORDER BY em DESC LIMIT 1 OFFSET ?",
                                    {tipo, value, static_cast<std::int64_t>(since),
                                     static_cast<std::int64_t>(limit.most - 1)},
                                    [](const db::Row& r) { return static_cast<long long>(r.int64(0)); });
  if (!at) return std::nullopt;
  return std::max(1LL, *at + limit.window_seconds - now);
}

std::optional<long long> longest(std::optional<long long> a, std::optional<long long> b) {
  if (!a) return b;
  if (!b) return a;
  return std::max(*a, *b);
}

}  // namespace

std::optional<long long> SqlAttemptStore::admit(AttemptKind kind, std::optional<std::int64_t> matricula,
                                                const std::string& endereco, long long now,
                                                std::optional<AttemptLimit> per_number, AttemptLimit per_address) {
  const char* tipo = tipo_of(kind);
  const db::Param number = matricula ? db::Param(*matricula) : db::Param(nullptr);
  std::optional<long long> wait;
  db_.transaction([&] {
    // Counting and adding take turns across server instances too, so parallel
    // guesses cannot slip under the limit together.
    db_.lock_for_writes("tentativas_acesso");
    db_.execute("DELETE FROM tentativas_acesso WHERE em <= ?", {static_cast<std::int64_t>(now - kKeptSeconds)});
    wait = wait_for(db_, tipo, "endereco", endereco, now, per_address);
    if (matricula && per_number) wait = longest(wait, wait_for(db_, tipo, "matricula", number, now, *per_number));
    if (wait) return;
    db_.execute("INSERT INTO tentativas_acesso (tipo, matricula, endereco, em) VALUES (?, ?, ?, ?)",
                {tipo, number, endereco, static_cast<std::int64_t>(now)});
  });
  return wait;
}

void SqlAttemptStore::succeeded(AttemptKind kind, std::int64_t matricula) {
  db_.execute("DELETE FROM tentativas_acesso WHERE tipo = ? AND matricula = ?", {tipo_of(kind), matricula});
}

}  // namespace quarvo::areas::auth
