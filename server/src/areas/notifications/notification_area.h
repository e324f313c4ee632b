#pragma once
#include <vector>

#include "app/area.h"

// The parts of the notifications area that its area() puts together.
namespace quarvo::areas::notifications {

std::vector<db::Migration> migrations();
// Notices of every type and priority, to the club and to one unit, some read,
// an event with interest declared and a form already answered.
void seed_demo(app::DemoSeed& seed);

}  // namespace quarvo::areas::notifications
