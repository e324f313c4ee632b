#pragma once
#include <nlohmann/json.hpp>

#include "areas/clubs/club_rules.h"
#include "areas/clubs/club_store.h"
#include "core/actor.h"
#include "core/json_writer.h"

namespace quarvo::areas::clubs {

// The signed-in member's own club: its members and units for those who may read
// them, and the direction's edits of both. Everything stays inside the actor's club.
class ClubService {
 public:
  ClubService(ClubStore& clubs, MemberStore& members) : clubs_(clubs), members_(members) {}

  nlohmann::json my_club(const ClubActor& actor);
  nlohmann::json units(const ClubActor& actor);
  // Without a page: every member; with one, that page and whether more follow.
  JsonText members(const ClubActor& actor, OptPage page = {});

  void edit_member(const ClubActor& actor, std::int64_t matricula, const MemberEdit& edit);
  void create_unit(const ClubActor& actor, const UnitDraft& draft);
  // `key` is the unit's id, or its name for a unit the page knows only by name.
  void edit_unit(const ClubActor& actor, const std::string& key, const UnitDraft& draft);
  void delete_unit(const ClubActor& actor, const std::string& key);

 private:
  UnitRecord unit_of_key(const ClubActor& actor, const std::string& key);
  // Refuses a name another unit of the club already has (any case and accents), and
  // a leader who is not a member of the club.
  void check_unit(const ClubActor& actor, const UnitDraft& draft, std::optional<std::int64_t> self);

  ClubStore& clubs_;
  MemberStore& members_;
};

}  // namespace quarvo::areas::clubs
