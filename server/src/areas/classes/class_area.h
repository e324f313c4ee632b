#pragma once
#include <vector>

#include "app/area.h"

// The parts of the classes area that its area() puts together. The class and
// progress tables themselves belong to the initial schema; this area fills the
// catalogue and serves the progress.
namespace quarvo::areas::classes {

std::vector<db::Migration> migrations();
// Demo members in every state: not started, in progress, concluded, invested,
// and a pair of classes started together.
void seed_demo(app::DemoSeed& seed);

}  // namespace quarvo::areas::classes
