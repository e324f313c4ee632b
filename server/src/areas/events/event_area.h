#pragma once
#include <vector>

#include "app/area.h"

// The parts of the events area that its area() puts together.
namespace quarvo::areas::events {

std::vector<db::Migration> migrations();
// Past and coming events of the demo club, one of them full, with registrations
// and a saved guardian.
void seed_demo(app::DemoSeed& seed);

}  // namespace quarvo::areas::events
