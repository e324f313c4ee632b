#pragma once
#include <vector>

#include "app/area.h"

// The parts of the reports area that its area() puts together.
namespace quarvo::areas::reports {

std::vector<db::Migration> migrations();

}  // namespace quarvo::areas::reports
