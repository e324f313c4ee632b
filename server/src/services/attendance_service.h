#pragma once
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "store/records.h"
#include "store/store.h"

namespace quarvo {

// The six answers of an individual report, in the order the page asks them.
struct ReportAnswers {
  bool presente = false;
  bool classe_em_dia = false;
  bool ano_biblico = false;
  bool trouxe_biblia = false;
  bool farda_completa = false;
  bool material_completo = false;
};

// A roll call as the page sends it, already read from JSON.
struct RollCallInput {
  std::string data;
  std::string unidade;
  std::string tipo;
  std::string horario_inicio, horario_fim;
  std::vector<std::int64_t> presentes, faltosos;
  std::map<std::int64_t, ReportAnswers> relatorios;
};

// Roll calls, individual reports and the figures drawn from them. Every read and
// write is confined to the caller's club; unit scope and the roll-taker right
// follow the role words of `attendance_rules.h`.
class AttendanceService {
 public:
  explicit AttendanceService(store::Store& store) : store_(store) {}

  // `unidade` is a unit name of the caller's club, or "todas".
  nlohmann::json unit_history(const store::MemberRecord& actor, const std::string& unidade);
  nlohmann::json unit_members(const store::MemberRecord& actor, const std::string& unidade);
  nlohmann::json unit_member_stats(const store::MemberRecord& actor, const std::string& unidade);
  nlohmann::json register_roll_call(const store::MemberRecord& actor, const RollCallInput& in);
  nlohmann::json update_report(const store::MemberRecord& actor, std::int64_t frequencia_id,
                               std::int64_t matricula, const ReportAnswers& answers);
  nlohmann::json member_history(const store::MemberRecord& actor, std::int64_t matricula);

 private:
  std::int64_t require_club(const store::MemberRecord& actor);
  store::UnitRecord find_unit(std::int64_t clube_id, const std::string& nome);
  void require_read(const store::MemberRecord& actor, const store::UnitRecord& unit);
  bool may_write(const store::MemberRecord& actor, std::optional<std::int64_t> unidade_id);
  std::vector<store::MemberRecord> members_of(std::int64_t clube_id, std::int64_t unidade_id);
  nlohmann::json record_json(const store::MemberRecord& actor, const store::AttendanceRecord& r);

  store::Store& store_;
};

}  // namespace quarvo
