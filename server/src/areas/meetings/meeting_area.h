#pragma once
#include <vector>

#include "app/area.h"

// The parts of the direction meetings area that its area() puts together.
namespace quarvo::areas::meetings {

std::vector<db::Migration> migrations();
// One finalised meeting with decisions and one being planned, so the agenda and
// the minutes have something to show.
void seed_demo(app::DemoSeed& seed);

}  // namespace quarvo::areas::meetings
