/*
 * Reads and writes member rows, and each read joins in the club and unit names and the summed
 * zezozuvorod movements to fill one MemberRecord. Lookups by matricula, by e-mail and by club
 * share one column list and one row reader, so those two must change together. The database does
 * not assign matriculas: next_matricula proposes one from a per-year block, and insert stores
 * whatever the record carries.
 */
#include "store/sqlite_engine.h"
#include "util/dates.h"

namespace quarvo::store {
namespace {

// Begins after SELECT, which callers prepend. The LEFT JOINs keep members with no club or unit,
// and COALESCE turns their missing names into empty text; the subquery gives 0 for a member with
// no movements.
constexpr const char* kMemberColumns =
    "m.matricula, m.nome, m.email, m.telefone, m.funcao, m.clube_id, COALESCE(c.codigo, ''),"
    " COALESCE(c.nome, ''), m.unidade_id, COALESCE(u.nome, ''), m.data_nascimento, m.cpf, m.cep,"
    " m.rua, m.numero, m.bairro, m.cidade, m.estado, m.foto_url, m.ativo, m.senha_hash,"
    " m.totp_enabled, m.verificado_email, m.verificado_sms,"
    " (SELECT COALESCE(SUM(z.quantidade), 0) FROM zezozuvorod_movimentos z"
    "   WHERE z.matricula = m.matricula)"
    " FROM membros m"
    " LEFT JOIN clubes c ON c.id = m.clube_id"
    " LEFT JOIN unidades u ON u.id = m.unidade_id ";

MemberRecord read_member(const Statement& st) {
  MemberRecord m;
  m.matricula = st.int64(0);
  m.nome = st.text(1);
  m.email = st.text(2);
  m.telefone = st.text(3);
  m.funcao = st.text(4);
  // clube_id and unidade_id come through opt_int64 because a member may have neither.
  m.clube_id = st.opt_int64(5);
  m.codigo_clube = st.text(6);
  m.nome_clube = st.text(7);
  m.unidade_id = st.opt_int64(8);
  m.unidade = st.text(9);
  m.data_nascimento = st.text(10);
  m.cpf = st.text(11);
  m.cep = st.text(12);
  m.rua = st.text(13);
  m.numero = st.text(14);
  m.bairro = st.text(15);
  m.cidade = st.text(16);
  m.estado = st.text(17);
  m.foto_url = st.text(18);
  m.ativo = st.boolean(19);
  m.senha_hash = st.text(20);
  m.totp_enabled = st.boolean(21);
  m.verificado_email = st.boolean(22);
  m.verificado_sms = st.boolean(23);
  m.zezozuvorod = st.int64(24);
  return m;
}

}  // namespace

std::optional<MemberRecord> SqliteMembers::find(std::int64_t matricula) {
  auto g = db_.lock();
  auto st = db_.prepare(std::string("SELECT ") + kMemberColumns + "WHERE m.matricula = ?");
  st.bind(1, matricula);
  if (!st.step()) return std::nullopt;
  return read_member(st);
}

std::optional<MemberRecord> SqliteMembers::find_by_email(const std::string& email) {
  auto g = db_.lock();
  auto st = db_.prepare(std::string("SELECT ") + kMemberColumns + "WHERE m.email = ?");
  st.bind(1, email);
  if (!st.step()) return std::nullopt;
  return read_member(st);
}

std::vector<MemberRecord> SqliteMembers::list_by_club(std::int64_t clube_id) {
  auto g = db_.lock();
  // Names sort case-insensitively, and matricula breaks ties so equal names keep a stable order.
  auto st = db_.prepare(std::string("SELECT ") + kMemberColumns +
                        "WHERE m.clube_id = ? ORDER BY m.nome COLLATE NOCASE, m.matricula");
  st.bind(1, clube_id);
  std::vector<MemberRecord> out;
  while (st.step()) out.push_back(read_member(st));
  return out;
}

std::int64_t SqliteMembers::next_matricula(int year) {
  auto g = db_.lock();
  // Each year owns a block of a million numbers: for year 5 the range is 5000001 to 5999999, so if
  // the highest taken is 5000123 the result is 5000124, and an empty block yields 5000001.
  const std::int64_t first = static_cast<std::int64_t>(year) * 1000000 + 1;
  const std::int64_t last = static_cast<std::int64_t>(year) * 1000000 + 999999;
  auto st = db_.prepare("SELECT MAX(matricula) FROM membros WHERE matricula BETWEEN ? AND ?");
  st.bind(1, first).bind(2, last);
  // The lock ends on return, so the number stays free for a later insert only if the caller runs
  // both inside one transaction.
  if (st.step() && !st.is_null(0)) return st.int64(0) + 1;
  return first;
}

void SqliteMembers::insert(const MemberRecord& m) {
  auto g = db_.lock();
  // One timestamp fills both criado_em and atualizado_em, so a new row shows no later update.
  const auto now = dates::utc_now_iso();
  db_.prepare(
         "INSERT INTO membros (matricula, nome, email, telefone, funcao, clube_id, unidade_id,"
         " data_nascimento, cpf, cep, rua, numero, bairro, cidade, estado, foto_url, ativo,"
         " senha_hash, totp_enabled, verificado_email, verificado_sms, criado_em, atualizado_em)"
         " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
      .bind(1, m.matricula)
      .bind(2, m.nome)
      .bind(3, m.email)
      .bind(4, m.telefone)
      .bind(5, m.funcao)
      .bind(6, m.clube_id)
      .bind(7, m.unidade_id)
      .bind(8, m.data_nascimento)
      .bind(9, m.cpf)
      .bind(10, m.cep)
      .bind(11, m.rua)
      .bind(12, m.numero)
      .bind(13, m.bairro)
      .bind(14, m.cidade)
      .bind(15, m.estado)
      .bind(16, m.foto_url)
      .bind(17, m.ativo)
      .bind(18, m.senha_hash)
      .bind(19, m.totp_enabled)
      .bind(20, m.verificado_email)
      .bind(21, m.verificado_sms)
      .bind(22, now)
      .bind(23, now)
      .run();
}

std::int64_t SqliteMembers::count() {
  auto g = db_.lock();
  auto st = db_.prepare("SELECT COUNT(*) FROM membros");
  return st.step() ? st.int64(0) : 0;
}

}  // namespace quarvo::store
