/*
 * Reads every club's overview inside one db_.snapshot call. The first query gives each club's
 * identity, activation state and its counts of active members, active units and pending requests.
 * A second query then fills in each club's director name by registration order.
 */
#include "areas/admin/sql_admin_store.h"

#include <map>

namespace quarvo::areas::admin {

std::vector<ClubOverview> SqlAdminStore::clubs() {
  std::vector<ClubOverview> out;
  db_.snapshot([&] {
    // A club with no active members, no active units or no pending requests has no row in that
    // grouped subquery, so COALESCE turns the missing count into 0.
    out = db_.list<ClubOverview>(
        "SELECT c.id, c.codigo, c.nome, c.tipo, c.bairro, c.cidade, c.estado, c.ativo, c.ativado_em, c.criado_em,"
        " COALESCE(m.n, 0), COALESCE(u.n, 0), COALESCE(s.n, 0),"
        " CASE WHEN c.codigo_ativacao_hash IS NOT NULL AND c.ativado_em IS NULL THEN 1 ELSE 0 END"
        " FROM clubes c"
        " LEFT JOIN (SELECT clube_id, COUNT(*) AS n FROM membros WHERE ativo = 1 GROUP BY clube_id) m"
        "   ON m.clube_id = c.id"
        " LEFT JOIN (SELECT clube_id, COUNT(*) AS n FROM unidades WHERE ativa = 1 GROUP BY clube_id) u"
        "   ON u.clube_id = c.id"
        " LEFT JOIN (SELECT clube_id, COUNT(*) AS n FROM solicitacoes WHERE status = 'pendente' GROUP BY clube_id) s"
        "   ON s.clube_id = c.id"
        " ORDER BY " + db_.dialect().order_nocase("c.nome") + ", c.id",
        {}, [](const db::Row& r) {
          ClubOverview c;
          c.id = r.int64(0);
          c.codigo = r.text(1);
          c.nome = r.text(2);
          c.tipo = r.text(3);
          c.bairro = r.text(4);
          c.cidade = r.text(5);
          c.estado = r.text(6);
          c.ativo = r.boolean(7);
          c.ativado_em = r.opt_text(8);
          c.criado_em = r.text(9);
          c.membros = r.int64(10);
          c.unidades = r.int64(11);
          c.solicitacoes_pendentes = r.int64(12);
          // Column 13 is 1 only while an activation code digest is stored and the club has no
          // activation time yet.
          c.aguardando_ativacao = r.boolean(13);
          return c;
        });
    // The first director of each club by registration number.
    std::map<std::int64_t, std::string> directors;
    // Rows come in ascending registration order and emplace keeps only the first row per club. The
    // lowest-numbered active member whose role contains "diretor" (case ignored) therefore wins.
    db_.run("SELECT clube_id, nome FROM membros WHERE ativo = 1 AND clube_id IS NOT NULL AND " +
                db_.dialect().like_nocase("funcao") + " ORDER BY matricula",
            {db::Dialect::like_pattern("diretor")},
            [&](const db::Row& r) { directors.emplace(r.int64(0), r.text(1)); });
    // A club with no matching member keeps an empty diretor.
    for (auto& c : out)
      if (const auto it = directors.find(c.id); it != directors.end()) c.diretor = it->second;
  });
  return out;
}

}  // namespace quarvo::areas::admin
