#pragma once
#include <vector>

#include "app/area.h"

// The parts of the letters area that its area() puts together.
namespace quarvo::areas::letters {

std::vector<db::Migration> migrations();
// Two letters of the current year, one of them printed.
void seed_demo(app::DemoSeed& seed);

}  // namespace quarvo::areas::letters
