#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "areas/access/access_store.h"
#include "areas/auth/session_store.h"
#include "areas/auth/two_step_store.h"
#include "areas/clubs/club_store.h"
#include "areas/join_requests/join_request_store.h"
#include "core/actor.h"

namespace quarvo::areas::access {

// A temporary password: random letters and digits that cannot be mistaken for
// one another when read aloud or copied by hand.
std::string temporary_password();

// Only the club's direction (and the master administrator) searches, corrects
// e-mails and resets access, only in their own club and never for a member whose
// role reaches above their own.
//
// A reset is for a member who cannot sign in at all, and one who lost the phone
// with the authenticator is the usual case: it also turns two-step
// authentication off (the answer says so, for the operator to tell the member to
// turn it on again), or the temporary password would open nothing.
class AccessService {
 public:
  AccessService(AccessStore& store, clubs::MemberStore& members, join_requests::JoinRequestStore& records,
                auth::SessionStore& sessions, auth::TwoStepStore& two_step)
      : store_(store), members_(members), records_(records), sessions_(sessions), two_step_(two_step) {}

  nlohmann::json search(const ClubActor& actor, const std::string& q);
  nlohmann::json correct_email(const ClubActor& actor, std::int64_t matricula, const std::string& email);
  nlohmann::json reset(const ClubActor& actor, std::int64_t matricula, const std::string& nascimento);

 private:
  MemberRecord target(const ClubActor& actor, std::int64_t matricula);

  AccessStore& store_;
  clubs::MemberStore& members_;
  join_requests::JoinRequestStore& records_;
  auth::SessionStore& sessions_;
  auth::TwoStepStore& two_step_;
};

}  // namespace quarvo::areas::access
