#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "areas/clubs/club_store.h"
#include "areas/join_requests/join_request_store.h"
#include "core/actor.h"

namespace quarvo::areas::join_requests {

struct Approval {
  std::optional<std::string> unidade;  // a unit name of the club; none or empty: no unit
  std::optional<std::string> cargo;    // the role given on a club entry; none: "Desbravador"
};

// An approved data change's one-line address ("Rua, 10 - Bairro - Cidade/UF", the
// form the account settings show) split back into the member's address columns.
// A text of another shape is kept whole as the street.
BasicData basic_data_of(const FieldValues& campos);

// The direction's queue. Only the direction (and the master administrator) of
// the club reads and decides it; a request is decided once; a decision never
// gives a role above the decider's own.
class JoinRequestService {
 public:
  JoinRequestService(JoinRequestStore& store, clubs::ClubStore& clubs, clubs::MemberStore& members)
      : store_(store), clubs_(clubs), members_(members) {}

  nlohmann::json list(const ClubActor& actor);
  nlohmann::json approve(const ClubActor& actor, std::int64_t id, const Approval& approval);
  nlohmann::json deny(const ClubActor& actor, std::int64_t id, const std::string& motivo);

 private:
  void apply(const ClubActor& actor, const JoinRequest& r, const Approval& approval);
  std::optional<std::int64_t> unit_id(const ClubActor& actor, const std::optional<std::string>& nome);
  MemberRecord requester(const JoinRequest& r);

  JoinRequestStore& store_;
  clubs::ClubStore& clubs_;
  clubs::MemberStore& members_;
};

}  // namespace quarvo::areas::join_requests
