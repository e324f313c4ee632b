/*
 * Maps members to MemberRecord and MemberSummary, joining each member with their club and unit
 * names and a per-member sum of zezozuvorod_movimentos.quantidade. Full records share one SELECT
 * prefix and one positional reader, while the club summary uses a shorter query. Club listings are
 * ordered by name without case, then by matricula, so paging stays stable. Registration numbers
 * are year-scoped, for example 2024000001 onward, and insert_with_next_matricula assigns them
 * under a table lock so concurrent sign-ups do not collide.
 */
#include "areas/clubs/sql_club_store.h"
#include "db/paging.h"
#include "util/dates.h"

namespace quarvo::areas::clubs {
namespace {

// LEFT JOINs keep members with no club or unit; COALESCE turns the missing names into empty text.
// The correlated subquery yields 0 for a member with no movements. Column order here is the index
// order read_member relies on.
constexpr const char* kMemberColumns =
    "SELECT m.matricula, m.nome, m.email, m.telefone, m.funcao, m.clube_id, COALESCE(c.codigo, ''),"
    " COALESCE(c.nome, ''), m.unidade_id, COALESCE(u.nome, ''), m.data_nascimento, m.cpf, m.cep,"
    " m.rua, m.numero, m.bairro, m.cidade, m.estado, m.foto_url, m.ativo, m.senha_hash,"
    " m.totp_enabled, m.verificado_email, m.verificado_sms,"
    " (SELECT COALESCE(SUM(z.quantidade), 0) FROM zezozuvorod_movimentos z"
    "   WHERE z.matricula = m.matricula)"
    " FROM membros m"
    " LEFT JOIN clubes c ON c.id = m.clube_id"
    " LEFT JOIN unidades u ON u.id = m.unidade_id ";

// Positions 0 to 24 follow kMemberColumns. clube_id and unidade_id are optional because a member
// may lack either.
MemberRecord read_member(const db::Row& r) {
  MemberRecord m;
  m.matricula = r.int64(0);
  m.nome = r.text(1);
  m.email = r.text(2);
  m.telefone = r.text(3);
  m.funcao = r.text(4);
  m.clube_id = r.opt_int64(5);
  m.codigo_clube = r.text(6);
  m.nome_clube = r.text(7);
  m.unidade_id = r.opt_int64(8);
  m.unidade = r.text(9);
  m.data_nascimento = r.text(10);
  m.cpf = r.text(11);
  m.cep = r.text(12);
  m.rua = r.text(13);
  m.numero = r.text(14);
  m.bairro = r.text(15);
  m.cidade = r.text(16);
  m.estado = r.text(17);
  m.foto_url = r.text(18);
  m.ativo = r.boolean(19);
  m.senha_hash = r.text(20);
  m.totp_enabled = r.boolean(21);
  m.verificado_email = r.boolean(22);
  m.verificado_sms = r.boolean(23);
  m.zezozuvorod = r.int64(24);
  return m;
}

}  // namespace

std::optional<MemberRecord> SqlMemberStore::find(std::int64_t matricula) {
  return db_.one<MemberRecord>(std::string(kMemberColumns) + "WHERE m.matricula = ?", {matricula},
                               read_member);
}

std::optional<MemberRecord> SqlMemberStore::find_by_email(const std::string& email) {
  // The column compares without regard to case (see the clubs schema).
  return db_.one<MemberRecord>(std::string(kMemberColumns) + "WHERE m.email = ?", {email}, read_member);
}

std::vector<MemberRecord> SqlMemberStore::list_by_club(std::int64_t clube_id, OptPage page) {
  db::Params params{clube_id};
  // The dialect supplies the case-insensitive ordering for the database in use, and matricula
  // breaks ties between equal names. page_clause appends its own parameters to params after
  // clube_id, matching the order of the placeholders.
  const auto sql = std::string(kMemberColumns) + "WHERE m.clube_id = ? ORDER BY " +
                   db_.dialect().order_nocase("m.nome") + ", m.matricula" + db::page_clause(page, params);
  return db_.list<MemberRecord>(sql, params, read_member);
}

std::vector<MemberSummary> SqlMemberStore::summaries_by_club(std::int64_t clube_id, OptPage page) {
  db::Params params{clube_id};
  const auto sql =
      "SELECT m.matricula, m.nome, m.email, m.funcao, COALESCE(u.nome, ''), m.foto_url, m.ativo,"
      " (SELECT COALESCE(SUM(z.quantidade), 0) FROM zezozuvorod_movimentos z WHERE z.matricula = m.matricula)"
      " FROM membros m LEFT JOIN unidades u ON u.id = m.unidade_id WHERE m.clube_id = ? ORDER BY " +
      db_.dialect().order_nocase("m.nome") + ", m.matricula" + db::page_clause(page, params);
  std::vector<MemberSummary> out;
  // Rows are built by position into MemberSummary, so its field order must match the eight
  // selected columns.
  db_.run(sql, params, [&](const db::Row& r) {
    out.push_back({r.int64(0), r.text(1), r.text(2), r.text(3), r.text(4), r.text(5), r.boolean(6), r.int64(7)});
  });
  return out;
}

std::int64_t SqlMemberStore::count_in_club(std::int64_t clube_id) {
  // Counts every member of the club, active or not, unlike list_by_unit.
  return db_.scalar("SELECT COUNT(*) FROM membros WHERE clube_id = ?", {clube_id});
}

std::vector<MemberRecord> SqlMemberStore::list_by_unit(std::int64_t clube_id, std::int64_t unidade_id) {
  // Only active members (ativo = 1) are listed.
  return db_.list<MemberRecord>(std::string(kMemberColumns) +
                                    "WHERE m.clube_id = ? AND m.unidade_id = ? AND m.ativo = 1 ORDER BY " +
                                    db_.dialect().order_nocase("m.nome") + ", m.matricula",
                                {clube_id, unidade_id}, read_member);
}

std::int64_t SqlMemberStore::next_matricula(int year) {
  // The year's range is year*1000000+1 to year*1000000+999999. For 2024 that is 2024000001 to
  // 2024999999.
  const std::int64_t first = static_cast<std::int64_t>(year) * 1000000 + 1;
  const std::int64_t last = static_cast<std::int64_t>(year) * 1000000 + 999999;
  const auto top = db_.one<std::optional<std::int64_t>>(
      "SELECT MAX(matricula) FROM membros WHERE matricula BETWEEN ? AND ?", {first, last},
      [](const db::Row& r) { return r.opt_int64(0); });
  // MAX over no rows gives NULL, so an empty year starts at first. Otherwise the highest number
  // plus one is used, for example 2024000021 → 2024000022.
  return top && *top ? **top + 1 : first;
}

void SqlMemberStore::insert(const MemberRecord& m) {
  const auto now = dates::utc_now_iso();
  // criado_em and atualizado_em get the same timestamp on creation.
  db_.execute(
      "INSERT INTO membros (matricula, nome, email, telefone, funcao, clube_id, unidade_id,"
      " data_nascimento, cpf, cep, rua, numero, bairro, cidade, estado, foto_url, ativo,"
      " senha_hash, totp_enabled, verificado_email, verificado_sms, criado_em, atualizado_em)"
      " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
      {m.matricula, m.nome, m.email, m.telefone, m.funcao, m.clube_id, m.unidade_id, m.data_nascimento,
       m.cpf, m.cep, m.rua, m.numero, m.bairro, m.cidade, m.estado, m.foto_url, m.ativo, m.senha_hash,
       m.totp_enabled, m.verificado_email, m.verificado_sms, now, now});
}

std::int64_t SqlMemberStore::insert_with_next_matricula(MemberRecord m, int year) {
  db_.transaction([&] {
    // Two registrations at once on two server instances would otherwise read the
    // same highest number.
    db_.lock_for_writes("membros");
    // The e-mail check runs under the lock, so two sign-ups with one address cannot both pass it.
    // The throw leaves the transaction before anything is inserted.
    if (find_by_email(m.email)) throw db::ConstraintError("e-mail already registered");
    // Computed after taking the lock, so the MAX read cannot be stale when the row is inserted.
    m.matricula = next_matricula(year);
    insert(m);
  });
  return m.matricula;
}

void SqlMemberStore::update_placement(std::int64_t matricula, const std::string& nome, const std::string& funcao,
                                      std::optional<std::int64_t> unidade_id) {
  // Also refreshes atualizado_em. An empty unidade_id detaches the member from any unit.
  db_.execute("UPDATE membros SET nome = ?, funcao = ?, unidade_id = ?, atualizado_em = ? WHERE matricula = ?",
              {nome, funcao, unidade_id, dates::utc_now_iso(), matricula});
}

std::int64_t SqlMemberStore::count() { return db_.scalar("SELECT COUNT(*) FROM membros"); }

}  // namespace quarvo::areas::clubs
