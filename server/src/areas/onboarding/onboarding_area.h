#pragma once
#include <vector>

#include "app/area.h"

// The parts of the onboarding area that its area() puts together.
namespace quarvo::areas::onboarding {

std::vector<db::Migration> migrations();
void seed_demo(app::DemoSeed& seed);

}  // namespace quarvo::areas::onboarding
