#pragma once
#include <vector>

#include "app/area.h"

// The parts of the earned-specialties area that its area() puts together.
namespace quarvo::areas::specialties {

std::vector<db::Migration> migrations();
// A few earned specialties for most demo members, more for the demo pathfinder.
void seed_demo(app::DemoSeed& seed);

}  // namespace quarvo::areas::specialties
