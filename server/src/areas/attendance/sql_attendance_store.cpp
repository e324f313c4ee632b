/*
 * Reads and writes roll calls (`frequencias`) and their member lines (`frequencia_membros`) in
 * SQL, joining `membros` only to fetch names. Each fixed column list is paired with a reader that
 * reads by position, so the string and its reader must change together. Reads that take more than
 * one query run inside `db_.snapshot`, so they all see one state of the database. `insert` writes
 * inside a transaction, and `whole_history` chooses between `by_ids` and a full `list` by how much
 * of the history is missing.
 */
#include "areas/attendance/sql_attendance_store.h"

#include <algorithm>
#include <set>

#include "db/paging.h"
#include "util/dates.h"

namespace quarvo::areas::attendance {
namespace {

// Exactly ten columns, in the order `read_record` reads them at 0 to 9; `of_member` relies on the
// row columns starting at 10.
constexpr const char* kRecordColumns =
    "f.id, f.clube_id, f.unidade_id, f.unidade_nome, f.data, f.tipo, f.horario_inicio,"
    " f.horario_fim, f.criado_por, f.relatorios_ate";

AttendanceRecord read_record(const db::Row& r) {
  AttendanceRecord a;
  a.id = r.int64(0);
  a.clube_id = r.int64(1);
  a.unidade_id = r.opt_int64(2);
  a.unidade_nome = r.text(3);
  a.data = r.text(4);
  a.tipo = r.text(5);
  a.horario_inicio = r.text(6);
  a.horario_fim = r.text(7);
  a.criado_por = r.int64(8);
  a.relatorios_ate = r.text(9);
  return a;
}

// The LEFT JOIN with COALESCE keeps a line whose member has no `membros` row, giving it an empty
// name instead of dropping it.
constexpr const char* kRowColumns =
    "fm.matricula, COALESCE(m.nome, ''), fm.presente, fm.classe_em_dia, fm.ano_biblico,"
    " fm.trouxe_biblia, fm.farda_completa, fm.material_completo, fm.tem_relatorio";

// `at` is where the row columns start in the select: 0 when they lead it, 1 after
// `fm.frequencia_id`, 10 after the record columns.
AttendanceRow read_row(const db::Row& r, int at) {
  AttendanceRow w;
  w.matricula = r.int64(at);
  w.nome = r.text(at + 1);
  w.presente = r.boolean(at + 2);
  w.classe_em_dia = r.boolean(at + 3);
  w.ano_biblico = r.boolean(at + 4);
  w.trouxe_biblia = r.boolean(at + 5);
  w.farda_completa = r.boolean(at + 6);
  w.material_completo = r.boolean(at + 7);
  w.tem_relatorio = r.boolean(at + 8);
  return w;
}

}  // namespace

std::vector<AttendanceRow> SqlAttendanceStore::rows_of(std::int64_t frequencia_id) {
  return db_.list<AttendanceRow>(
      std::string("SELECT ") + kRowColumns +
          " FROM frequencia_membros fm LEFT JOIN membros m ON m.matricula = fm.matricula"
          " WHERE fm.frequencia_id = ? ORDER BY fm.posicao",
      {frequencia_id}, [](const db::Row& r) { return read_row(r, 0); });
}

std::int64_t SqlAttendanceStore::insert(const AttendanceRecord& r) {
  std::int64_t id = 0;
  // The record and all its rows commit together, so no reader sees a roll call without its lines.
  db_.transaction([&] {
    id = db_.insert(
        "INSERT INTO frequencias (clube_id, unidade_id, unidade_nome, data, tipo, horario_inicio,"
        " horario_fim, criado_por, relatorios_ate, criado_em) VALUES (?,?,?,?,?,?,?,?,?,?) RETURNING id",
        {r.clube_id, r.unidade_id, r.unidade_nome, r.data, r.tipo, r.horario_inicio, r.horario_fim,
         r.criado_por, r.relatorios_ate, dates::utc_now_iso()});
    // `posicao` counts 0, 1, 2… in the order of `r.rows`; every read sorts by it, which is what
    // keeps roll order.
    int posicao = 0;
    for (const auto& w : r.rows) {
      db_.execute(
          "INSERT INTO frequencia_membros (frequencia_id, matricula, presente, classe_em_dia,"
          " ano_biblico, trouxe_biblia, farda_completa, material_completo, tem_relatorio, posicao)"
          " VALUES (?,?,?,?,?,?,?,?,?,?)",
          {id, w.matricula, w.presente, w.classe_em_dia, w.ano_biblico, w.trouxe_biblia, w.farda_completa,
           w.material_completo, w.tem_relatorio, posicao++});
    }
  });
  return id;
}

std::vector<AttendanceRecord> SqlAttendanceStore::list(std::int64_t clube_id,
                                                       std::optional<std::int64_t> unidade_id,
                                                       OptPage page) {
  // `chosen` is a subquery of ids used twice, once for records and once for rows, with the same
  // `params`, so both queries pick the same roll calls and the same page.
  std::string chosen = "SELECT f.id FROM frequencias f WHERE f.clube_id = ?";
  db::Params params{clube_id};
  if (unidade_id) {
    chosen += " AND f.unidade_id = ?";
    params.emplace_back(*unidade_id);
  }
  chosen += " ORDER BY f.data DESC, f.id DESC" + db::page_clause(page, params);

  std::vector<AttendanceRecord> out;
  // Both queries read one state, so the rows match the records listed.
  db_.snapshot([&] {
    out = db_.list<AttendanceRecord>(std::string("SELECT ") + kRecordColumns +
                                         " FROM frequencias f WHERE f.id IN (" + chosen +
                                         ") ORDER BY f.data DESC, f.id DESC",
                                     params, read_record);
    // Every row of the chosen roll calls in one query, not one query per roll call.
    std::map<std::int64_t, AttendanceRecord*> by_id;
    // The pointers stay valid because `out` is not resized after this point.
    for (auto& r : out) by_id[r.id] = &r;
    // Ordering by `frequencia_id`, then `posicao`, means each record's rows arrive in roll order.
    db_.run(std::string("SELECT fm.frequencia_id, ") + kRowColumns +
                " FROM frequencia_membros fm LEFT JOIN membros m ON m.matricula = fm.matricula"
                " WHERE fm.frequencia_id IN (" + chosen + ") ORDER BY fm.frequencia_id, fm.posicao",
            params, [&](const db::Row& r) {
              if (const auto it = by_id.find(r.int64(0)); it != by_id.end())
                it->second->rows.push_back(read_row(r, 1));
            });
  });
  return out;
}

AttendanceTotals SqlAttendanceStore::totals(std::int64_t clube_id, std::optional<std::int64_t> unidade_id) {
  std::string where = " WHERE f.clube_id = ?";
  db::Params params{clube_id};
  if (unidade_id) {
    where += " AND f.unidade_id = ?";
    params.emplace_back(*unidade_id);
  }
  // Two plain counts walk indexes only; one count with DISTINCT over the joined
  // rows would sort every mark of the history on each read.
  AttendanceTotals t;
  db_.snapshot([&] {
    // Example: 3 roll calls of 10 lines with 25 present give records 3, presences 25, absences 30
    // − 25 = 5.
    t.records = db_.scalar("SELECT COUNT(*) FROM frequencias f" + where, params);
    // COALESCE makes the sum 0 rather than NULL when there are no lines.
    db_.run("SELECT COUNT(*), COALESCE(SUM(fm.presente), 0)"
            " FROM frequencias f JOIN frequencia_membros fm ON fm.frequencia_id = f.id" + where,
            params, [&](const db::Row& r) {
              t.presences = r.int64(1);
              t.absences = r.int64(0) - t.presences;
            });
  });
  return t;
}

std::int64_t SqlAttendanceStore::history_version(std::int64_t clube_id) {
  // Kept up by the triggers of the schema step "a club's history version".
  return db_.scalar("SELECT frequencias_versao FROM clubes WHERE id = ?", {clube_id});
}

HistoryState SqlAttendanceStore::whole_history(std::int64_t clube_id,
                                               const std::function<bool(const RollCallVersion&)>& have) {
  HistoryState out;
  db_.snapshot([&] {
    // The version is read in the same snapshot as the order, so it describes exactly what is
    // returned.
    out.version = history_version(clube_id);
    // Read from the index on (clube_id, data, id, versao) alone.
    db_.run("SELECT id, versao FROM frequencias WHERE clube_id = ? ORDER BY data DESC, id DESC", {clube_id},
            [&](const db::Row& r) { out.order.push_back({r.int64(0), r.int64(1)}); });
    std::vector<std::int64_t> wanted;
    for (const auto& v : out.order)
      if (!have(v)) wanted.push_back(v.id);
    // Nothing is missing, so only the version and the order are returned, with `records` empty.
    if (wanted.empty()) return;
    // Fewer than half wanted means lookups by id. For example, 3 of 100 wanted go to `by_ids`,
    // while 60 of 100 take the full walk and are then filtered.
    if (wanted.size() * 2 < out.order.size()) {
      out.records = by_ids(clube_id, wanted);
      return;
    }
    // Most of it: one walk over the whole history beats looking each one up.
    out.records = list(clube_id, std::nullopt, std::nullopt);
    const std::set<std::int64_t> keep(wanted.begin(), wanted.end());
    // Drops the roll calls the caller already has, leaving only the wanted ones.
    std::erase_if(out.records, [&](const AttendanceRecord& r) { return !keep.contains(r.id); });
  });
  return out;
}

std::vector<AttendanceRecord> SqlAttendanceStore::by_ids(std::int64_t clube_id,
                                                         const std::vector<std::int64_t>& ids) {
  // A few fixed list lengths (the last id repeated to fill one), so that the
  // connections keep a few prepared statements rather than one per length.
  constexpr std::size_t kLengths[] = {1, 8, 64};
  std::vector<AttendanceRecord> out;
  std::map<std::int64_t, std::size_t> at;
  // Each pass uses the smallest length that holds what is left, or 64. For example, 70 ids take
  // one pass of 64, then 6 ids padded to 8 with two more copies of the last id.
  for (std::size_t done = 0; done < ids.size();) {
    const auto left = ids.size() - done;
    std::size_t length = kLengths[std::size(kLengths) - 1];
    for (const auto l : kLengths)
      if (l >= left) {
        length = l;
        break;
      }
    const auto taken = std::min(length, left);
    std::string marks;
    db::Params params{clube_id};
    for (std::size_t k = 0; k < length; ++k) {
      marks += k ? ",?" : "?";
      // Positions past `taken` repeat the last id of the batch; a repeated id in IN matches its
      // roll call only once.
      params.emplace_back(ids[done + std::min(k, taken - 1)]);
    }
    db_.run(std::string("SELECT ") + kRecordColumns + " FROM frequencias f WHERE f.clube_id = ? AND f.id IN (" +
                marks + ")",
            params, [&](const db::Row& r) {
              // `at` maps each id to its index in `out`, so each row lands on its record without a
              // search.
              at[r.int64(0)] = out.size();
              out.push_back(read_record(r));
            });
    // The rows query has no club parameter, so `clube_id` is removed and the same placeholders are
    // reused.
    params.erase(params.begin());
    db_.run(std::string("SELECT fm.frequencia_id, ") + kRowColumns +
                " FROM frequencia_membros fm LEFT JOIN membros m ON m.matricula = fm.matricula"
                " WHERE fm.frequencia_id IN (" + marks + ") ORDER BY fm.frequencia_id, fm.posicao",
            params, [&](const db::Row& r) {
              // Only ids found under `clube_id` by the first query are in `at`, so rows of any
              // other id are skipped.
              if (const auto it = at.find(r.int64(0)); it != at.end()) out[it->second].rows.push_back(read_row(r, 1));
            });
    done += taken;
  }
  return out;
}

// One entry for each registration number that has a line in any of the unit's roll calls; members
// with no line are absent from the map.
std::map<std::int64_t, MemberTally> SqlAttendanceStore::member_tallies(std::int64_t clube_id,
                                                                      std::int64_t unidade_id) {
  std::map<std::int64_t, MemberTally> out;
  db_.run(
      "SELECT fm.matricula, COUNT(*), COALESCE(SUM(fm.presente), 0)"
      " FROM frequencias f JOIN frequencia_membros fm ON fm.frequencia_id = f.id"
      " WHERE f.clube_id = ? AND f.unidade_id = ? GROUP BY fm.matricula",
      {clube_id, unidade_id}, [&](const db::Row& r) {
        // Absences are the member's lines minus presences. For example, 12 lines with 9 present
        // give 3 absences.
        auto& t = out[r.int64(0)];
        t.presences = r.int64(2);
        t.absences = r.int64(1) - t.presences;
      });
  return out;
}

std::optional<AttendanceRecord> SqlAttendanceStore::find(std::int64_t clube_id, std::int64_t id) {
  std::optional<AttendanceRecord> out;
  db_.snapshot([&] {
    out = db_.one<AttendanceRecord>(
        std::string("SELECT ") + kRecordColumns + " FROM frequencias f WHERE f.clube_id = ? AND f.id = ?",
        {clube_id, id}, read_record);
    // The rows are read in the same snapshot as the heading.
    if (out) out->rows = rows_of(out->id);
  });
  return out;
}

bool SqlAttendanceStore::update_row(std::int64_t frequencia_id, const AttendanceRow& w) {
  // Matches the line by roll call and registration number and leaves `nome` and `posicao` as they
  // are; returns true only when at least one line changed.
  return db_.execute(
             "UPDATE frequencia_membros SET presente = ?, classe_em_dia = ?, ano_biblico = ?,"
             " trouxe_biblia = ?, farda_completa = ?, material_completo = ?, tem_relatorio = ?"
             " WHERE frequencia_id = ? AND matricula = ?",
             {w.presente, w.classe_em_dia, w.ano_biblico, w.trouxe_biblia, w.farda_completa,
              w.material_completo, w.tem_relatorio, frequencia_id, w.matricula}) > 0;
}

std::vector<MemberAttendance> SqlAttendanceStore::of_member(std::int64_t clube_id, std::int64_t matricula,
                                                            OptPage page) {
  db::Params params{clube_id, matricula};
  // The inner join keeps only roll calls with a line for the member; any paging parameters are
  // appended after `clube_id` and `matricula`.
  const auto sql = std::string("SELECT ") + kRecordColumns + ", " + kRowColumns +
                   " FROM frequencias f JOIN frequencia_membros fm ON fm.frequencia_id = f.id"
                   " LEFT JOIN membros m ON m.matricula = fm.matricula"
                   " WHERE f.clube_id = ? AND fm.matricula = ? ORDER BY f.data DESC, f.id DESC" +
                   db::page_clause(page, params);
  return db_.list<MemberAttendance>(
      sql, params, [](const db::Row& r) { return MemberAttendance{read_record(r), read_row(r, 10)}; });
}

AttendanceTotals SqlAttendanceStore::member_totals(std::int64_t clube_id, std::int64_t matricula) {
  AttendanceTotals t;
  // `records` counts the member's joined lines in the club, and absences are those lines minus
  // presences.
  db_.run("SELECT COUNT(*), COALESCE(SUM(fm.presente), 0)"
          " FROM frequencias f JOIN frequencia_membros fm ON fm.frequencia_id = f.id"
          " WHERE f.clube_id = ? AND fm.matricula = ?",
          {clube_id, matricula}, [&](const db::Row& r) {
            t.records = r.int64(0);
            t.presences = r.int64(1);
            t.absences = t.records - t.presences;
          });
  return t;
}

}  // namespace quarvo::areas::attendance
