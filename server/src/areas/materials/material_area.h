#pragma once
#include <vector>

#include "app/area.h"

// The parts of the materials area that its area() puts together.
namespace quarvo::areas::materials {

std::vector<db::Migration> migrations();
// Links in a few categories, one of them for the Águias only.
void seed_demo(app::DemoSeed& seed);

}  // namespace quarvo::areas::materials
