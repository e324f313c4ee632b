#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>

#include "areas/clubs/club_store.h"
#include "areas/notifications/notification_rules.h"
#include "areas/notifications/notification_store.h"
#include "core/actor.h"

namespace quarvo::areas::notifications {

// The notice board of the signed-in member's club. Every member reads the notices
// meant for them and marks, declares and answers for themself only (the number
// comes from the token); the direction publishes and removes. Form answers are
// private: a member receives only their own, the direction everyone's.
class NotificationService {
 public:
  NotificationService(NotificationStore& store, clubs::ClubStore& clubs) : store_(store), clubs_(clubs) {}

  nlohmann::json list(const ClubActor& actor);
  void publish(const ClubActor& actor, const NotificationDraft& draft);
  void remove(const ClubActor& actor, std::int64_t id);
  void mark_read(const ClubActor& actor, std::int64_t id);
  void declare_interest(const ClubActor& actor, std::int64_t id, bool interessado);
  void answer(const ClubActor& actor, std::int64_t id, const nlohmann::json& body);

 private:
  NotificationRecord visible(const ClubActor& actor, std::int64_t id);

  NotificationStore& store_;
  clubs::ClubStore& clubs_;
};

}  // namespace quarvo::areas::notifications
