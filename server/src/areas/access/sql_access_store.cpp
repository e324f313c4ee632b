/*
 * Searches one club's members whose name or registration number contains the typed text, ignoring
 * case, and returns them ordered by name and then number, with the member's unit name joined in.
 */
#include "areas/access/sql_access_store.h"

namespace quarvo::areas::access {

std::vector<MemberRow> SqlAccessStore::search(std::int64_t clube_id, const std::string& text, int limit) {
  const auto& d = db_.dialect();
  // The typed text is bound as a pattern whose own % and _ match only themselves.
  const auto pattern = db::Dialect::like_pattern(text);
  return db_.list<MemberRow>(
      "SELECT m.matricula, m.nome, COALESCE(u.nome, ''), m.funcao, m.email, m.ativo FROM membros m"
      " LEFT JOIN unidades u ON u.id = m.unidade_id"
      " WHERE m.clube_id = ? AND (" + d.like_nocase("m.nome") + " OR " + d.like_nocase("CAST(m.matricula AS TEXT)") +
          ") ORDER BY " + d.order_nocase("m.nome") + ", m.matricula LIMIT ?",
      {clube_id, pattern, pattern, limit}, [](const db::Row& r) {
        // Columns are read in SELECT order. A member without a unit gets an empty unit name
        // through COALESCE rather than a null.
        return MemberRow{r.int64(0), r.text(1), r.text(2), r.text(3), r.text(4), r.boolean(5)};
      });
}

}  // namespace quarvo::areas::access
