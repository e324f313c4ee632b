#pragma once
#include <vector>

#include "app/area.h"

// The parts of the join-request area that its area() puts together.
namespace quarvo::areas::join_requests {

std::vector<db::Migration> migrations();
// One waiting request of each kind, the club entry from the member without a club.
void seed_demo(app::DemoSeed& seed);

}  // namespace quarvo::areas::join_requests
