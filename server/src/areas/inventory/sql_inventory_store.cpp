/*
 * Implements InventoryStore over a db::Connection, with every query scoped by clube_id. Rows are
 * read through shared column lists whose order the row readers follow by index. LEFT JOINs bring
 * back rows that have no unit, requester or decider, with an empty name in its place. Decisions
 * run inside db_.transaction: decide marks the withdrawal and approve then takes the stock. Any
 * refusal is thrown as a Decision, which approve or reject catches and returns.
 */
#include "areas/inventory/sql_inventory_store.h"

#include "util/dates.h"

namespace quarvo::areas::inventory {
namespace {

// Ends with a space so a WHERE clause can be appended; an item with no unit reads an empty unit
// name through COALESCE.
constexpr const char* kItemColumns =
    "SELECT i.id, i.clube_id, i.nome, i.descricao, i.quantidade, i.unidade_id, COALESCE(u.nome, '')"
    " FROM almoxarifado_itens i LEFT JOIN unidades u ON u.id = i.unidade_id ";

// The indices follow kItemColumns, so a column added there must be read here at the same position.
Item read_item_row(const db::Row& r) {
  Item i;
  i.id = r.int64(0);
  i.clube_id = r.int64(1);
  i.nome = r.text(2);
  i.descricao = r.text(3);
  i.quantidade = r.int64(4);
  i.unidade_id = r.opt_int64(5);
  i.unidade = r.text(6);
  return i;
}

// The member table is joined twice, as s for the requester and as d for the decider; decidido_em
// reads as empty text while the withdrawal is pending.
constexpr const char* kWithdrawalColumns =
    "SELECT w.id, w.clube_id, w.item_id, w.item_nome, w.membro_matricula, w.membro_nome, w.quantidade,"
    " w.unidade_id, COALESCE(u.nome, ''), w.solicitante_matricula, COALESCE(s.nome, ''), w.status,"
    " w.decidido_por, COALESCE(d.nome, ''), COALESCE(w.decidido_em, ''), w.criado_em"
    " FROM almoxarifado_retiradas w LEFT JOIN unidades u ON u.id = w.unidade_id"
    " LEFT JOIN membros s ON s.matricula = w.solicitante_matricula"
    " LEFT JOIN membros d ON d.matricula = w.decidido_por ";

Withdrawal read_withdrawal_row(const db::Row& r) {
  Withdrawal w;
  w.id = r.int64(0);
  w.clube_id = r.int64(1);
  w.item_id = r.opt_int64(2);
  w.item_nome = r.text(3);
  w.membro_matricula = r.int64(4);
  w.membro_nome = r.text(5);
  w.quantidade = r.int64(6);
  w.unidade_id = r.opt_int64(7);
  w.unidade = r.text(8);
  w.solicitante_matricula = r.opt_int64(9);
  w.nome_solicitante = r.text(10);
  w.status = r.text(11);
  w.decidido_por = r.opt_int64(12);
  w.nome_decisor = r.text(13);
  w.decidido_em = r.text(14);
  w.criado_em = r.text(15);
  return w;
}

}  // namespace

// Names are ordered without regard to case, as the dialect defines it, and id breaks ties so equal
// names keep a stable order.
std::vector<Item> SqlInventoryStore::items(std::int64_t clube_id) {
  return db_.list<Item>(std::string(kItemColumns) + "WHERE i.clube_id = ? ORDER BY " +
                            db_.dialect().order_nocase("i.nome") + ", i.id",
                        {clube_id}, read_item_row);
}

std::optional<Item> SqlInventoryStore::item(std::int64_t clube_id, std::int64_t id) {
  return db_.one<Item>(std::string(kItemColumns) + "WHERE i.clube_id = ? AND i.id = ?", {clube_id, id}, read_item_row);
}

std::int64_t SqlInventoryStore::insert_item(const Item& i) {
  return db_.insert(
      "INSERT INTO almoxarifado_itens (clube_id, nome, descricao, quantidade, unidade_id, criado_em)"
      " VALUES (?, ?, ?, ?, ?, ?) RETURNING id",
      {i.clube_id, i.nome, i.descricao, i.quantidade, i.unidade_id, dates::utc_now_iso()});
}

// The clube_id condition keeps an item of another club from changing; zero rows changed gives
// false.
bool SqlInventoryStore::update_item(const Item& i) {
  return db_.execute(
             "UPDATE almoxarifado_itens SET nome = ?, descricao = ?, quantidade = ?, unidade_id = ?"
             " WHERE clube_id = ? AND id = ?",
             {i.nome, i.descricao, i.quantidade, i.unidade_id, i.clube_id, i.id}) > 0;
}

bool SqlInventoryStore::remove_item(std::int64_t clube_id, std::int64_t id) {
  return db_.execute("DELETE FROM almoxarifado_itens WHERE clube_id = ? AND id = ?", {clube_id, id}) > 0;
}

std::vector<Withdrawal> SqlInventoryStore::withdrawals(std::int64_t clube_id, std::optional<std::int64_t> member) {
  std::string sql = std::string(kWithdrawalColumns) + "WHERE w.clube_id = ?";
  db::Params params{clube_id};
  if (member) {
    // The member number is bound twice, once for each placeholder, so a withdrawal matches when
    // the member receives it or requested it.
    sql += " AND (w.membro_matricula = ? OR w.solicitante_matricula = ?)";
    params.emplace_back(*member);
    params.emplace_back(*member);
  }
  // Newest first by the ISO text of criado_em; id breaks ties between withdrawals created at the
  // same instant.
  return db_.list<Withdrawal>(sql + " ORDER BY w.criado_em DESC, w.id DESC", params, read_withdrawal_row);
}

// Status is always written as pendente, whatever w.status holds, and an empty criado_em becomes
// now, which lets the demo seed backdate.
std::int64_t SqlInventoryStore::insert_withdrawal(const Withdrawal& w) {
  return db_.insert(
      "INSERT INTO almoxarifado_retiradas (clube_id, item_id, item_nome, membro_matricula, membro_nome, quantidade,"
      " unidade_id, solicitante_matricula, status, criado_em) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'pendente', ?)"
      " RETURNING id",
      {w.clube_id, w.item_id, w.item_nome, w.membro_matricula, w.membro_nome, w.quantidade, w.unidade_id,
       w.solicitante_matricula, w.criado_em.empty() ? dates::utc_now_iso() : w.criado_em});
}

void SqlInventoryStore::decide(std::int64_t clube_id, std::int64_t id, const char* status, std::int64_t decidido_por) {
  // The status test and the change are one statement, so of two deciders at the
  // same moment only the first finds the withdrawal still pending.
  const auto changed = db_.execute(
      "UPDATE almoxarifado_retiradas SET status = ?, decidido_por = ?, decidido_em = ?"
      " WHERE clube_id = ? AND id = ? AND status = 'pendente'",
      {status, decidido_por, dates::utc_now_iso(), clube_id, id});
  // Zero rows changed means the withdrawal is missing, belongs to another club or is already
  // decided. The follow-up read tells which: an approved one gives decided with status aprovado.
  if (changed > 0) return;
  Decision refused;
  const auto before = db_.one<std::string>("SELECT status FROM almoxarifado_retiradas WHERE clube_id = ? AND id = ?",
                                           {clube_id, id}, [](const db::Row& r) { return r.text(0); });
  refused.outcome = before ? Decision::decided : Decision::missing;
  refused.status = before.value_or("");
  // Thrown rather than returned so it leaves the transaction lambda; approve and reject catch it.
  throw refused;
}

Decision SqlInventoryStore::approve(std::int64_t clube_id, std::int64_t id, std::int64_t decidido_por) {
  try {
    db_.transaction([&] {
      decide(clube_id, id, "aprovado", decidido_por);
      struct Wanted {
        std::optional<std::int64_t> item_id;
        std::int64_t quantidade;
        std::string item_nome;
      };
      // The row exists because decide just changed it in this transaction, so reading it by id
      // alone stays within the club.
      const auto w = *db_.one<Wanted>("SELECT item_id, quantidade, item_nome FROM almoxarifado_retiradas WHERE id = ?",
                                      {id}, [](const db::Row& r) {
                                        return Wanted{r.opt_int64(0), r.int64(1), r.text(2)};
                                      });
      Decision refused;
      refused.item_nome = w.item_nome;
      refused.quantidade = w.quantidade;
      // An empty item_id means the item was deleted after the request.
      if (!w.item_id) {
        refused.outcome = Decision::item_gone;
        throw refused;
      }
      // Taken only while enough is left: the test and the change are one statement.
      if (db_.execute("UPDATE almoxarifado_itens SET quantidade = quantidade - ?"
                      " WHERE clube_id = ? AND id = ? AND quantidade >= ?",
                      {w.quantidade, clube_id, *w.item_id, w.quantidade}) > 0)
        return;
      // No row changed, so either too little is left or the item is gone. For example, with 2 in
      // stock and 3 wanted, the read gives 2 and the outcome is short_stock with in_stock 2; with
      // 5 in stock the update would have left 2 and returned above.
      const auto left = db_.one<std::int64_t>("SELECT quantidade FROM almoxarifado_itens WHERE clube_id = ? AND id = ?",
                                              {clube_id, *w.item_id}, [](const db::Row& r) { return r.int64(0); });
      refused.outcome = left ? Decision::short_stock : Decision::item_gone;
      refused.in_stock = left.value_or(0);
      throw refused;
    });
  } catch (const Decision& refused) {
    return refused;
  }
  // Reached only when the lambda returned, so the outcome is the default, done.
  return {};
}

// Rejecting moves no stock, so decide alone is the whole transaction.
Decision SqlInventoryStore::reject(std::int64_t clube_id, std::int64_t id, std::int64_t decidido_por) {
  try {
    db_.transaction([&] { decide(clube_id, id, "rejeitado", decidido_por); });
  } catch (const Decision& refused) {
    return refused;
  }
  return {};
}

// Only members of the given club are found, so a member number from another club gives nullopt.
std::optional<MemberRef> SqlInventoryStore::member(std::int64_t clube_id, std::int64_t matricula) {
  return db_.one<MemberRef>("SELECT matricula, nome FROM membros WHERE clube_id = ? AND matricula = ?",
                            {clube_id, matricula}, [](const db::Row& r) { return MemberRef{r.int64(0), r.text(1)}; });
}

}  // namespace quarvo::areas::inventory
