#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "areas/attendance/attendance_store.h"
#include "areas/clubs/club_store.h"
#include "core/actor.h"
#include "core/json_writer.h"
#include "core/kept_answers.h"

namespace quarvo::areas::attendance {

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
  // `segment_bytes`: how the kept whole history is cut into shared segments.
  AttendanceService(AttendanceStore& attendance, clubs::ClubStore& clubs, clubs::MemberStore& members,
                    std::size_t segment_bytes = PieceAssembler::kSegmentBytes)
      : attendance_(attendance), clubs_(clubs), members_(members), segment_bytes_(segment_bytes) {}

  // `unidade` is a unit name of the caller's club, or "todas".
  // The page, when given, limits the roll calls listed, not the figures.
  JsonText unit_history(const ClubActor& actor, const std::string& unidade, OptPage page = {});
  nlohmann::json unit_members(const ClubActor& actor, const std::string& unidade);
  nlohmann::json unit_member_stats(const ClubActor& actor, const std::string& unidade);
  JsonText register_roll_call(const ClubActor& actor, const RollCallInput& in);
  JsonText update_report(const ClubActor& actor, std::int64_t frequencia_id,
                               std::int64_t matricula, const ReportAnswers& answers);
  JsonText member_history(const ClubActor& actor, std::int64_t matricula, OptPage page = {});

 private:
  clubs::UnitRecord find_unit(std::int64_t clube_id, const std::string& nome);
  void require_read(const ClubActor& actor, const clubs::UnitRecord& unit);
  bool may_write(const ClubActor& actor, std::optional<std::int64_t> unidade_id);
  // Leaders of the unit and those who work on every unit see each member's marks,
  // reports and e-mail; the other members see totals and their own line only.
  bool sees_whole_unit(const ClubActor& actor, const clubs::UnitRecord& unit);
  // `now`: the instant report windows are judged at.
  void write_record(JsonWriter& w, const ClubActor& actor, const AttendanceRecord& r, bool whole,
                    const std::string& now);
  // The history as text.
  JsonText history_text(const ClubActor& actor, const std::string& unidade, std::optional<std::int64_t> unidade_id,
                        bool whole, OptPage page, const std::string& now);
  // The club's whole history, the director's dashboard read: several megabytes for a
  // big club, so it is kept and served again while the database says nothing in it
  // changed; after a change, only the roll calls that changed are written again.
  JsonText whole_club_history(const ClubActor& actor);
  struct WholeHistory {
    KeptAnswers::Text text;
    KeptAnswers::Pieces pieces;  // one per roll call, in answer order
    std::int64_t version;        // the club's history version it was built from
    std::string open_until;      // the earliest end of a report window it shows as open
  };
  // The whole history at `now`, copying from `before` each roll call still the same.
  WholeHistory build_whole_history(const ClubActor& actor, const KeptAnswers::Material& before,
                                   const std::string& now);

  AttendanceStore& attendance_;
  clubs::ClubStore& clubs_;
  clubs::MemberStore& members_;
  // A few clubs' answers: each of them, at a hundred times the demo club, is about
  // 6.5 MB.
  KeptAnswers kept_{8, 64u << 20};
  std::array<std::mutex, 8> building_;
  const std::size_t segment_bytes_;
};

}  // namespace quarvo::areas::attendance
