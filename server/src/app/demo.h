#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "db/connection.h"

// The demo club: one club with three units, forty accounts, roll calls, tasks and
// specialty tests. Each area seeds its own part (Area::seed_demo).
namespace quarvo::app {

inline constexpr const char* kDemoPassword = "quarvo123";
inline constexpr const char* kDemoClubCode = "DEMO01";
inline constexpr const char* kDemoInvitationCode = "CONVITE-DEMO01";

// Demo accounts the demo steps of several areas refer to.
inline constexpr std::int64_t kDemoDirector = 2024000001;
inline constexpr std::int64_t kDemoCounsellor = 2024000005;
inline constexpr std::int64_t kDemoPathfinder = 2024000006;
inline constexpr std::int64_t kDemoAna = 2024000011;
inline constexpr std::int64_t kDemoLucas = 2024000012;

// First-aid questions, asked by a demo task and by a draft demo test.
nlohmann::json demo_first_aid_questions();

// Seeds the demo club only into a database that holds no club and no member, so a
// club's own data is never touched. Every area's demo step runs, in list order,
// in one transaction. Returns whether it seeded.
bool seed_demo_if_empty(db::Connection& db, int size = 1);

// The units of copy `copy` (2 and up) of a grown demo club, and the registration
// numbers of its members (kDemoCopyMembers of them, the first three counsellors).
inline constexpr int kDemoCopyMembers = 34;
std::vector<std::string> demo_copy_units(int copy);
std::int64_t demo_copy_member(int copy, int i);  // i from 0

}  // namespace quarvo::app
