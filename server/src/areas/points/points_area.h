#pragma once
#include <vector>

#include "app/area.h"

// The parts of the points area (the units' Zezozuvorod ledger and the unit ranking)
// that its area() puts together.
namespace quarvo::areas::points {

std::vector<db::Migration> migrations();
// Point movements of the demo units over the last weeks.
void seed_demo(app::DemoSeed& seed);

}  // namespace quarvo::areas::points
