#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>

#include "areas/events/event_rules.h"
#include "areas/events/event_store.h"
#include "core/actor.h"

namespace quarvo::areas::events {

// Events of the signed-in member's club. Any member reads them and registers
// (always themself, from the token); only event managers create and delete
// events and take other people off a list. Saved guardians are their owner's alone.
class EventService {
 public:
  explicit EventService(EventStore& store) : store_(store) {}

  nlohmann::json list(const ClubActor& actor);
  nlohmann::json detail(const ClubActor& actor, std::int64_t id);
  void create(const ClubActor& actor, const EventDraft& draft);
  void remove(const ClubActor& actor, std::int64_t id);

  void register_interest(const ClubActor& actor, std::int64_t id, const RegistrationDraft& draft);
  void withdraw(const ClubActor& actor, std::int64_t id);
  void remove_person(const ClubActor& actor, std::int64_t id, std::int64_t matricula);

  nlohmann::json saved_guardians(const Actor& actor);

 private:
  EventStore& store_;
};

}  // namespace quarvo::areas::events
