#pragma once
#include <vector>

#include "app/area.h"

// The parts of the treasury area that its area() puts together.
namespace quarvo::areas::treasury {

std::vector<db::Migration> migrations();
// A few months of income and expenses, club-wide and per unit, and the monthly
// fees of some members, the current month's included.
void seed_demo(app::DemoSeed& seed);

}  // namespace quarvo::areas::treasury
