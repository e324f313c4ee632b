#pragma once
#include <vector>

#include "app/area.h"

// The parts of the problem-reports area that its area() puts together.
namespace quarvo::areas::problem_reports {

std::vector<db::Migration> migrations();
// A few reports from different channels, in each status.
void seed_demo(app::DemoSeed& seed);

}  // namespace quarvo::areas::problem_reports
