#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "areas/classes/class_rules.h"
#include "areas/classes/class_store.h"
#include "areas/clubs/club_store.h"
#include "core/actor.h"

namespace quarvo::areas::classes {

struct StartInput {
  std::int64_t classe_id = 0;
  std::string observacoes;
  bool agrupada = false;
};

struct StatusInput {
  std::string status;
  std::optional<std::string> data_investidura;  // as sent
};

struct RequirementInput {
  bool concluido = false;
  std::string observacoes;
};

// Class progress of the members of the caller's club. Who may read or change a
// member's progress is decided by progress_access(); a member of another club is
// answered as unknown.
class ClassService {
 public:
  ClassService(ClassStore& classes, clubs::MemberStore& members) : classes_(classes), members_(members) {}

  nlohmann::json progress(const ClubActor& actor, std::int64_t matricula);
  nlohmann::json start(const ClubActor& actor, std::int64_t matricula, const StartInput& in);
  nlohmann::json set_status(const ClubActor& actor, std::int64_t matricula, std::int64_t classe_id,
                            const StatusInput& in);
  nlohmann::json set_requirement(const ClubActor& actor, std::int64_t matricula, std::int64_t requisito_id,
                                 const RequirementInput& in);
  nlohmann::json club_report(const ClubActor& actor);

 private:
  // The member whose progress is asked for, after the read right was checked.
  std::pair<MemberRecord, Access> member_for(const ClubActor& actor, std::int64_t matricula);
  MemberRecord member_to_change(const ClubActor& actor, std::int64_t matricula);

  ClassStore& classes_;
  clubs::MemberStore& members_;
};

}  // namespace quarvo::areas::classes
