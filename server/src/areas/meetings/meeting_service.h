#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "areas/meetings/meeting_store.h"
#include "core/actor.h"

namespace quarvo::areas::meetings {

nlohmann::json meeting_json(const Meeting& m);

// The direction's meetings of the signed-in member's club. The direction plans and
// changes them; the club's officers read them. A finalised meeting keeps its topics
// and decisions as they were.
class MeetingService {
 public:
  explicit MeetingService(MeetingStore& store) : store_(store) {}

  nlohmann::json list(const ClubActor& actor);
  nlohmann::json detail(const ClubActor& actor, std::int64_t id);
  // The meeting as stored, for its minutes.
  Meeting minutes(const ClubActor& actor, std::int64_t id);
  nlohmann::json create(const ClubActor& actor, const MeetingInfo& info, const std::vector<std::int64_t>& presentes,
                        const std::vector<TopicDraft>& topicos);
  nlohmann::json update(const ClubActor& actor, std::int64_t id, const MeetingInfo& info);
  void remove(const ClubActor& actor, std::int64_t id);
  void finalise(const ClubActor& actor, std::int64_t id);

  void add_topic(const ClubActor& actor, std::int64_t id, const TopicDraft& topic);
  void remove_topic(const ClubActor& actor, std::int64_t id, std::int64_t posicao);
  void set_decision(const ClubActor& actor, std::int64_t id, std::int64_t posicao, const std::string& decisao);

 private:
  void check_reader(const ClubActor& actor);
  void check_keeper(const ClubActor& actor);
  MeetingStore& store_;
};

}  // namespace quarvo::areas::meetings
