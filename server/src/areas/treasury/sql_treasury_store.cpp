/*
 * Implements TreasuryStore with SQL over one db::Connection: treasury movements, monthly fee
 * payments, member lookups, and the member notices written with a fee or as renewal reminders.
 * Rows are mapped by positional readers whose indices must follow the column order of their
 * SELECTs. Reads, updates and deletes of a movement filter by clube_id as well as id, so an id of
 * another club finds or changes nothing. register_fee and notify_unpaid each run in one
 * transaction, so a payment and its notice, or a batch of reminders, are written together or not
 * at all.
 */
#include "areas/treasury/sql_treasury_store.h"

#include "util/dates.h"

namespace quarvo::areas::treasury {
namespace {

// The trailing space lets callers append "WHERE ..." directly; the LEFT JOIN keeps club-wide
// movements, whose unidade_id is null, with an empty unit name.
constexpr const char* kMovementColumns =
    "SELECT t.id, t.clube_id, t.tipo, t.valor_centavos, t.categoria, t.descricao, t.unidade_id,"
    " COALESCE(u.nome, ''), t.data, t.criado_por"
    " FROM movimentos_tesouraria t LEFT JOIN unidades u ON u.id = t.unidade_id ";

// Indices follow kMovementColumns; a column added there must be read here at the same position.
Movement read_movement_row(const db::Row& r) {
  Movement m;
  m.id = r.int64(0);
  m.clube_id = r.int64(1);
  m.tipo = r.text(2);
  m.valor_centavos = r.int64(3);
  m.categoria = r.text(4);
  m.descricao = r.text(5);
  m.unidade_id = r.opt_int64(6);
  m.unidade = r.text(7);
  m.data = r.text(8);
  m.criado_por = r.opt_int64(9);
  return m;
}

// Indices follow the SELECT in fees().
FeePayment read_fee_row(const db::Row& r) {
  FeePayment f;
  f.id = r.int64(0);
  f.clube_id = r.int64(1);
  f.matricula = r.int64(2);
  f.nome = r.text(3);
  f.unidade = r.text(4);
  f.periodo = r.text(5);
  f.valor_centavos = r.int64(6);
  f.pago_em = r.text(7);
  f.registrado_por = r.opt_int64(8);
  return f;
}

// Thrown inside the fee transaction to undo it.
struct AlreadyPaid {};

}  // namespace

std::vector<Movement> SqlTreasuryStore::movements(std::int64_t clube_id, std::optional<std::int64_t> unidade_id) {
  std::string sql = std::string(kMovementColumns) + "WHERE t.clube_id = ?";
  db::Params params{clube_id};
  if (unidade_id) {
    sql += " AND t.unidade_id = ?";
    params.emplace_back(*unidade_id);
  }
  // id breaks ties between movements of the same date, so the order is stable from one call to the
  // next.
  return db_.list<Movement>(sql + " ORDER BY t.data DESC, t.id DESC", params, read_movement_row);
}

std::optional<Movement> SqlTreasuryStore::movement(std::int64_t clube_id, std::int64_t id) {
  return db_.one<Movement>(std::string(kMovementColumns) + "WHERE t.clube_id = ? AND t.id = ?", {clube_id, id},
                           read_movement_row);
}

std::int64_t SqlTreasuryStore::insert_movement(const Movement& m) {
  const auto now = dates::utc_now_iso();
  // An empty data takes the insert time, so every stored movement has a date; criado_em is the
  // server's time.
  return db_.insert(
      "INSERT INTO movimentos_tesouraria (clube_id, tipo, valor_centavos, categoria, descricao, unidade_id, data,"
      " criado_por, criado_em) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id",
      {m.clube_id, m.tipo, m.valor_centavos, m.categoria, m.descricao, m.unidade_id, m.data.empty() ? now : m.data,
       m.criado_por, now});
}

bool SqlTreasuryStore::update_movement(const Movement& m) {
  // data and criado_por are not in the SET, so an edit keeps the original date and author; false
  // when that club has no row with that id.
  return db_.execute(
             "UPDATE movimentos_tesouraria SET tipo = ?, valor_centavos = ?, categoria = ?, descricao = ?,"
             " unidade_id = ? WHERE clube_id = ? AND id = ?",
             {m.tipo, m.valor_centavos, m.categoria, m.descricao, m.unidade_id, m.clube_id, m.id}) > 0;
}

bool SqlTreasuryStore::remove_movement(std::int64_t clube_id, std::int64_t id) {
  return db_.execute("DELETE FROM movimentos_tesouraria WHERE clube_id = ? AND id = ?", {clube_id, id}) > 0;
}

std::vector<FeePayment> SqlTreasuryStore::fees(std::int64_t clube_id, std::optional<std::int64_t> unidade_id) {
  // The inner JOIN with membros leaves out payments without a member row, and the unit filter
  // below uses the member's current unit, not one stored with the payment.
  std::string sql =
      "SELECT f.id, f.clube_id, f.matricula, m.nome, COALESCE(u.nome, ''), f.periodo, f.valor_centavos, f.pago_em,"
      " f.registrado_por FROM mensalidades f JOIN membros m ON m.matricula = f.matricula"
      " LEFT JOIN unidades u ON u.id = m.unidade_id WHERE f.clube_id = ?";
  db::Params params{clube_id};
  if (unidade_id) {
    sql += " AND m.unidade_id = ?";
    params.emplace_back(*unidade_id);
  }
  return db_.list<FeePayment>(sql + " ORDER BY f.pago_em DESC, f.id DESC", params, read_fee_row);
}

void SqlTreasuryStore::insert_notice(std::int64_t clube_id, const MemberNotice& n, const std::string& now) {
  // alvo is fixed to 'membro': each notice is for the single member in destinatario_matricula,
  // sent under the clube_id passed in.
  db_.execute(
      "INSERT INTO notificacoes (clube_id, titulo, mensagem, tipo, alvo, destinatario_matricula, enviado_por,"
      " nome_enviado, criado_em) VALUES (?, ?, ?, ?, 'membro', ?, ?, ?, ?)",
      {clube_id, n.titulo, n.mensagem, n.tipo, n.matricula, n.enviado_por, n.nome_enviado, now});
}

FeeOutcome SqlTreasuryStore::register_fee(const FeePayment& fee, const std::optional<MemberNotice>& notice) {
  try {
    db_.transaction([&] {
      // An empty pago_em takes the current time, and the notice, when there is one, carries the
      // same timestamp.
      const auto now = fee.pago_em.empty() ? dates::utc_now_iso() : fee.pago_em;
      // The check looks at member and period only; a concurrent insert slipping between this check
      // and the INSERT is caught by the ConstraintError branch below.
      if (db_.scalar("SELECT COUNT(*) FROM mensalidades WHERE matricula = ? AND periodo = ?",
                     {fee.matricula, fee.periodo}) > 0)
        throw AlreadyPaid{};
      db_.execute(
          "INSERT INTO mensalidades (clube_id, matricula, periodo, valor_centavos, pago_em, registrado_por)"
          " VALUES (?, ?, ?, ?, ?, ?)",
          {fee.clube_id, fee.matricula, fee.periodo, fee.valor_centavos, now, fee.registrado_por});
      // A duplicate throws before this point, so a refused payment never gets a notice.
      if (notice) insert_notice(fee.clube_id, *notice, now);
    });
  } catch (const AlreadyPaid&) {
    return FeeOutcome::duplicate;
  } catch (const db::ConstraintError&) {
    // The same payment sent twice at the same moment: the UNIQUE rule won.
    return FeeOutcome::duplicate;
  }
  return FeeOutcome::done;
}

RenewalTally SqlTreasuryStore::notify_unpaid(std::int64_t clube_id, std::optional<std::int64_t> unidade_id,
                                             const std::string& periodo, const MemberNotice& notice) {
  RenewalTally tally;
  db_.transaction([&] {
    // Picks active members of the club with no payment for periodo, each flagged when a notice
    // with the same tipo and titulo already exists for them; calling again with the same notice
    // sends nothing new and counts those members as already.
    std::string sql =
        "SELECT m.matricula, CASE WHEN EXISTS (SELECT 1 FROM notificacoes n WHERE n.clube_id = m.clube_id"
        " AND n.destinatario_matricula = m.matricula AND n.tipo = ? AND n.titulo = ?) THEN 1 ELSE 0 END"
        " FROM membros m WHERE m.clube_id = ? AND m.ativo = 1"
        " AND NOT EXISTS (SELECT 1 FROM mensalidades f WHERE f.matricula = m.matricula AND f.periodo = ?)";
    db::Params params{notice.tipo, notice.titulo, clube_id, periodo};
    if (unidade_id) {
      sql += " AND m.unidade_id = ?";
      params.emplace_back(*unidade_id);
    }
    struct Due {
      std::int64_t matricula;
      bool notified;
    };
    const auto due = db_.list<Due>(sql + " ORDER BY m.matricula", params,
                                   [](const db::Row& r) { return Due{r.int64(0), r.boolean(1)}; });
    // One timestamp for every notice of this run.
    const auto now = dates::utc_now_iso();
    for (const auto& d : due) {
      if (d.notified) {
        ++tally.already;
        continue;
      }
      // Copied per member so the shared notice keeps its own matricula untouched.
      auto n = notice;
      n.matricula = d.matricula;
      insert_notice(clube_id, n, now);
      ++tally.sent;
    }
  });
  return tally;
}

std::optional<MemberRef> SqlTreasuryStore::member(std::int64_t clube_id, std::int64_t matricula) {
  // Not filtered by ativo: inactive members are found too, and the ativo flag tells them apart.
  return db_.one<MemberRef>("SELECT matricula, nome, unidade_id, ativo FROM membros WHERE clube_id = ? AND matricula = ?",
                            {clube_id, matricula}, [](const db::Row& r) {
                              return MemberRef{r.int64(0), r.text(1), r.opt_int64(2), r.boolean(3)};
                            });
}

}  // namespace quarvo::areas::treasury
