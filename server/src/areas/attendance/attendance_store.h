#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/page.h"

namespace quarvo::areas::attendance {

// One member's line of a roll call: presence and the six answers of the
// individual report (`tem_relatorio` tells a filled report from the default one).
struct AttendanceRow {
  std::int64_t matricula = 0;
  std::string nome;
  bool presente = false;
  bool classe_em_dia = false;
  bool ano_biblico = false;
  bool trouxe_biblia = false;
  bool farda_completa = false;
  bool material_completo = false;
  bool tem_relatorio = false;
};

// A roll call with its rows in roll order.
struct AttendanceRecord {
  std::int64_t id = 0;
  std::int64_t clube_id = 0;
  std::optional<std::int64_t> unidade_id;
  std::string unidade_nome;
  std::string data;  // YYYY-MM-DD
  std::string tipo;
  std::string horario_inicio, horario_fim;  // HH:MM or empty
  std::int64_t criado_por = 0;  // 0: the chat bot
  std::string relatorios_ate;  // ISO instant until which reports may change
  std::vector<AttendanceRow> rows;
};

// A member's own line in one roll call, with the roll call's heading.
struct MemberAttendance {
  AttendanceRecord record;  // rows left empty
  AttendanceRow row;
};

// Figures over every roll call of a club or unit, counted by the database.
struct AttendanceTotals {
  std::int64_t records = 0;
  std::int64_t presences = 0;
  std::int64_t absences = 0;
};

// One member's marks over the roll calls of a unit.
struct MemberTally {
  std::int64_t presences = 0;
  std::int64_t absences = 0;
};

// A roll call's place in the club's history and the version of what it shows,
// which moves, in the writer's transaction, with every change to it.
struct RollCallVersion {
  std::int64_t id = 0;
  std::int64_t version = 0;
};

// The club's whole history as of one moment: its version, every roll call newest
// first with its own version, and, whole, those roll calls the caller did not
// already have.
struct HistoryState {
  std::int64_t version = 0;
  std::vector<RollCallVersion> order;
  std::vector<AttendanceRecord> records;  // in no particular order
};

class AttendanceStore {
 public:
  virtual ~AttendanceStore() = default;
  // Inserts the record and its rows in one go; gives the new id.
  virtual std::int64_t insert(const AttendanceRecord& r) = 0;
  // Roll calls of a club (of one unit when given), newest first; only the page's
  // when one is given.
  virtual std::vector<AttendanceRecord> list(std::int64_t clube_id, std::optional<std::int64_t> unidade_id,
                                             OptPage page) = 0;
  virtual AttendanceTotals totals(std::int64_t clube_id, std::optional<std::int64_t> unidade_id) = 0;
  // A number that changes, in the same transaction, with every write to what the
  // club's history answers (its roll calls, their rows, the names they list).
  virtual std::int64_t history_version(std::int64_t clube_id) = 0;
  // The club's whole history read from one state of the database; `have` tells
  // the roll calls (at their version) not to read again.
  virtual HistoryState whole_history(std::int64_t clube_id,
                                     const std::function<bool(const RollCallVersion&)>& have) = 0;
  // Marks per registration number over the unit's roll calls.
  virtual std::map<std::int64_t, MemberTally> member_tallies(std::int64_t clube_id, std::int64_t unidade_id) = 0;
  virtual std::optional<AttendanceRecord> find(std::int64_t clube_id, std::int64_t id) = 0;
  // Rewrites presence and report of an existing row; false when there is none.
  virtual bool update_row(std::int64_t frequencia_id, const AttendanceRow& row) = 0;
  // The roll calls of the club that list the member, newest first; only the
  // page's when one is given.
  virtual std::vector<MemberAttendance> of_member(std::int64_t clube_id, std::int64_t matricula,
                                                  OptPage page = {}) = 0;
  // The member's marks over every roll call of the club (`records`: the roll calls).
  virtual AttendanceTotals member_totals(std::int64_t clube_id, std::int64_t matricula) = 0;
};

}  // namespace quarvo::areas::attendance
