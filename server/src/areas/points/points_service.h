#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "areas/clubs/club_store.h"
#include "areas/points/points_store.h"
#include "core/actor.h"

namespace quarvo::areas::points {

// A movement the direction asks for: points given to a unit or taken from it.
struct PointsDraft {
  std::string unidade;  // the unit's name, any case and accents
  std::int64_t quantidade = 0;
  std::string motivo;
  std::string tipo;  // for points given: atividade, teste or evento
};

inline constexpr std::int64_t kMaxPointsPerMovement = 100000;

// Reads the body of a movement (422 on a quantity below 1 or above the limit, a
// reason shorter than three characters, an unknown kind). Taking points away is
// always a penalty, whatever kind was sent.
PointsDraft read_points(const nlohmann::json& body, bool removal);

// One line of the classification.
struct RankingRow {
  std::string unidade;
  std::int64_t presenca = 0;  // whole percent, rounded half up
  std::int64_t membros = 0;
  std::int64_t registros = 0;
};

// Units with at least one roll call, best attendance first; ties go to the unit with
// more records, then by name.
std::vector<RankingRow> classify(const std::vector<UnitAttendance>& units);

// The units' Zezozuvorod: balances for those who look after the club, movements by
// the direction, and the ranking every member sees.
class PointsService {
 public:
  PointsService(PointsStore& store, clubs::ClubStore& clubs) : store_(store), clubs_(clubs) {}

  nlohmann::json summary(const ClubActor& actor);
  void add(const ClubActor& actor, const PointsDraft& draft);
  void remove(const ClubActor& actor, const PointsDraft& draft);
  nlohmann::json ranking(const ClubActor& actor);

 private:
  void record(const ClubActor& actor, const PointsDraft& draft, std::int64_t sign);

  PointsStore& store_;
  clubs::ClubStore& clubs_;
};

}  // namespace quarvo::areas::points
