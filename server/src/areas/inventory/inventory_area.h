#pragma once
#include <vector>

#include "app/area.h"

// The parts of the inventory area that its area() puts together.
namespace quarvo::areas::inventory {

std::vector<db::Migration> migrations();
// Items of the club and of units, some out of stock, and withdrawals pending,
// approved and rejected.
void seed_demo(app::DemoSeed& seed);

}  // namespace quarvo::areas::inventory
