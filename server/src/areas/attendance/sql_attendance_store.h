/*
 * Declares the SQL-backed AttendanceStore. Every virtual of the interface is overridden, and all
 * of them work through one db::Connection held by reference. Two private helpers, rows_of and
 * by_ids, serve the overrides.
 */
#pragma once
#include "areas/attendance/attendance_store.h"
#include "db/connection.h"

namespace quarvo::areas::attendance {

class SqlAttendanceStore final : public AttendanceStore {
 public:
  explicit SqlAttendanceStore(db::Connection& db) : db_(db) {}
  std::int64_t insert(const AttendanceRecord& r) override;
  std::vector<AttendanceRecord> list(std::int64_t clube_id, std::optional<std::int64_t> unidade_id,
                                     OptPage page) override;
  AttendanceTotals totals(std::int64_t clube_id, std::optional<std::int64_t> unidade_id) override;
  std::int64_t history_version(std::int64_t clube_id) override;
  HistoryState whole_history(std::int64_t clube_id,
                             const std::function<bool(const RollCallVersion&)>& have) override;
  std::map<std::int64_t, MemberTally> member_tallies(std::int64_t clube_id, std::int64_t unidade_id) override;
  std::optional<AttendanceRecord> find(std::int64_t clube_id, std::int64_t id) override;
  bool update_row(std::int64_t frequencia_id, const AttendanceRow& row) override;
  // A default argument on a virtual is bound by the caller's static type, so a call made through
  // AttendanceStore uses the base's default rather than this {}.
  std::vector<MemberAttendance> of_member(std::int64_t clube_id, std::int64_t matricula,
                                          OptPage page = {}) override;
  AttendanceTotals member_totals(std::int64_t clube_id, std::int64_t matricula) override;

 private:
  std::vector<AttendanceRow> rows_of(std::int64_t frequencia_id);
  // The club's roll calls of those ids, with their rows.
  std::vector<AttendanceRecord> by_ids(std::int64_t clube_id, const std::vector<std::int64_t>& ids);
  // Not owned: the connection must outlive this store.
  db::Connection& db_;
};

}  // namespace quarvo::areas::attendance
