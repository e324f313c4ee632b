#pragma once
#include <vector>

#include "app/area.h"

// The parts of the attendance area that its area() puts together.
namespace quarvo::areas::attendance {

std::vector<db::Migration> migrations();
// Twelve weeks of Sunday roll calls for every unit of the demo club, with
// individual reports on the meeting-kind ones, so the figures are not all zero.
void seed_demo(app::DemoSeed& seed);

}  // namespace quarvo::areas::attendance
