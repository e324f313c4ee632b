/*
 * Stores roll calls in frequencias and one row per called member in frequencia_membros, and reads
 * them back as AttendanceRecord values with their AttendanceRow list. The other methods take the
 * database lock for their whole run; rows_of takes none, and here it is only called from list and
 * find while their lock is held. read_record and read_row index columns by position, so the order
 * of kRecordColumns and kRowColumns fixes those indexes.
 */
#include "store/sqlite_attendance.h"

#include "util/dates.h"

namespace quarvo::store {
namespace {

// Ends with a space and no WHERE, so each caller appends its own clause; read_record reads these
// ten columns by index 0 to 9.
constexpr const char* kRecordColumns =
    "SELECT f.id, f.clube_id, f.unidade_id, f.unidade_nome, f.data, f.tipo, f.horario_inicio,"
    " f.horario_fim, f.criado_por, f.relatorios_ate FROM frequencias f ";

AttendanceRecord read_record(const Statement& st) {
  AttendanceRecord r;
  r.id = st.int64(0);
  r.clube_id = st.int64(1);
  r.unidade_id = st.opt_int64(2);
  r.unidade_nome = st.text(3);
  r.data = st.text(4);
  r.tipo = st.text(5);
  r.horario_inicio = st.text(6);
  r.horario_fim = st.text(7);
  r.criado_por = st.int64(8);
  r.relatorios_ate = st.text(9);
  return r;
}

// Has no fixed start: read_row takes an offset, which is 0 in rows_of and 10 in of_member, where
// the ten frequencias columns come first. The LEFT JOIN with COALESCE yields an empty nome when no
// membros row matches.
constexpr const char* kRowColumns =
    "fm.matricula, COALESCE(m.nome, ''), fm.presente, fm.classe_em_dia, fm.ano_biblico,"
    " fm.trouxe_biblia, fm.farda_completa, fm.material_completo, fm.tem_relatorio";

AttendanceRow read_row(const Statement& st, int at) {
  AttendanceRow w;
  w.matricula = st.int64(at);
  w.nome = st.text(at + 1);
  w.presente = st.boolean(at + 2);
  w.classe_em_dia = st.boolean(at + 3);
  w.ano_biblico = st.boolean(at + 4);
  w.trouxe_biblia = st.boolean(at + 5);
  w.farda_completa = st.boolean(at + 6);
  w.material_completo = st.boolean(at + 7);
  w.tem_relatorio = st.boolean(at + 8);
  return w;
}

}  // namespace

std::vector<AttendanceRow> SqliteAttendance::rows_of(std::int64_t frequencia_id) {
  // Ordering by rowid returns members in insertion order, which is the order of r.rows when insert
  // wrote them.
  auto st = db_.prepare(std::string("SELECT ") + kRowColumns +
                        " FROM frequencia_membros fm LEFT JOIN membros m ON m.matricula = fm.matricula"
                        " WHERE fm.frequencia_id = ? ORDER BY fm.rowid");
  st.bind(1, frequencia_id);
  std::vector<AttendanceRow> out;
  while (st.step()) out.push_back(read_row(st, 0));
  return out;
}

std::int64_t SqliteAttendance::insert(const AttendanceRecord& r) {
  auto g = db_.lock();
  std::int64_t id = 0;
  db_.transaction([&] {
    db_.prepare(
           "INSERT INTO frequencias (clube_id, unidade_id, unidade_nome, data, tipo, horario_inicio,"
           " horario_fim, criado_por, relatorios_ate, criado_em) VALUES (?,?,?,?,?,?,?,?,?,?)")
        .bind(1, r.clube_id)
        .bind(2, r.unidade_id)
        .bind(3, r.unidade_nome)
        .bind(4, r.data)
        .bind(5, r.tipo)
        .bind(6, r.horario_inicio)
        .bind(7, r.horario_fim)
        .bind(8, r.criado_por)
        .bind(9, r.relatorios_ate)
        .bind(10, dates::utc_now_iso())
        .run();
    // Read before the member inserts, because each of those inserts also sets the last inserted
    // rowid; reading it afterwards would return a frequencia_membros rowid instead of the roll
    // call's id.
    id = db_.last_insert_id();
    // A matricula repeated in r.rows breaks the (frequencia_id, matricula) primary key of
    // frequencia_membros.
    for (const auto& w : r.rows) {
      db_.prepare(
             "INSERT INTO frequencia_membros (frequencia_id, matricula, presente, classe_em_dia,"
             " ano_biblico, trouxe_biblia, farda_completa, material_completo, tem_relatorio)"
             " VALUES (?,?,?,?,?,?,?,?,?)")
          .bind(1, id)
          .bind(2, w.matricula)
          .bind(3, w.presente)
          .bind(4, w.classe_em_dia)
          .bind(5, w.ano_biblico)
          .bind(6, w.trouxe_biblia)
          .bind(7, w.farda_completa)
          .bind(8, w.material_completo)
          .bind(9, w.tem_relatorio)
          .run();
    }
  });
  return id;
}

std::vector<AttendanceRecord> SqliteAttendance::list(std::int64_t clube_id,
                                                     std::optional<std::int64_t> unidade_id) {
  auto g = db_.lock();
  auto st = db_.prepare(std::string(kRecordColumns) +
                        "WHERE f.clube_id = ? AND (? IS NULL OR f.unidade_id = ?)"
                        " ORDER BY f.data DESC, f.id DESC");
  // unidade_id is bound twice. With no unit, `? IS NULL` is true and roll calls of every unit
  // match; with a unit, only that unit's roll calls match.
  st.bind(1, clube_id).bind(2, unidade_id).bind(3, unidade_id);
  std::vector<AttendanceRecord> out;
  while (st.step()) out.push_back(read_record(st));
  // Member rows are loaded after the outer statement has been stepped to its end, with one extra
  // query per roll call.
  for (auto& r : out) r.rows = rows_of(r.id);
  return out;
}

std::optional<AttendanceRecord> SqliteAttendance::find(std::int64_t clube_id, std::int64_t id) {
  auto g = db_.lock();
  auto st = db_.prepare(std::string(kRecordColumns) + "WHERE f.clube_id = ? AND f.id = ?");
  st.bind(1, clube_id).bind(2, id);
  if (!st.step()) return std::nullopt;
  auto r = read_record(st);
  r.rows = rows_of(r.id);
  return r;
}

bool SqliteAttendance::update_row(std::int64_t frequencia_id, const AttendanceRow& w) {
  auto g = db_.lock();
  db_.prepare(
         "UPDATE frequencia_membros SET presente = ?, classe_em_dia = ?, ano_biblico = ?,"
         " trouxe_biblia = ?, farda_completa = ?, material_completo = ?, tem_relatorio = ?"
         " WHERE frequencia_id = ? AND matricula = ?")
      .bind(1, w.presente)
      .bind(2, w.classe_em_dia)
      .bind(3, w.ano_biblico)
      .bind(4, w.trouxe_biblia)
      .bind(5, w.farda_completa)
      .bind(6, w.material_completo)
      .bind(7, w.tem_relatorio)
      .bind(8, frequencia_id)
      .bind(9, w.matricula)
      .run();
  // changes() counts the rows touched by the connection's last statement, so it must run right
  // after the UPDATE while the same lock is held. A result of 0 means that member has no row in
  // that roll call.
  auto st = db_.prepare("SELECT changes()");
  return st.step() && st.int64(0) > 0;
}

std::vector<MemberAttendance> SqliteAttendance::of_member(std::int64_t clube_id,
                                                         std::int64_t matricula) {
  auto g = db_.lock();
  auto st = db_.prepare(
      "SELECT f.id, f.clube_id, f.unidade_id, f.unidade_nome, f.data, f.tipo, f.horario_inicio,"
      " f.horario_fim, f.criado_por, f.relatorios_ate, " +
      std::string(kRowColumns) +
      " FROM frequencias f JOIN frequencia_membros fm ON fm.frequencia_id = f.id"
      " LEFT JOIN membros m ON m.matricula = fm.matricula"
      " WHERE f.clube_id = ? AND fm.matricula = ? ORDER BY f.data DESC, f.id DESC");
  st.bind(1, clube_id).bind(2, matricula);
  std::vector<MemberAttendance> out;
  while (st.step()) out.push_back({read_record(st), read_row(st, 10)});
  return out;
}

}  // namespace quarvo::store
