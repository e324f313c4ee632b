#pragma once
#include <vector>

#include "app/area.h"

// The parts of the tasks area that its area() puts together.
namespace quarvo::areas::tasks {

std::vector<db::Migration> migrations();
// Demo tasks of the demo club: pending, answered, in correction, graded, and one
// for another unit.
void seed_demo(app::DemoSeed& seed);

}  // namespace quarvo::areas::tasks
