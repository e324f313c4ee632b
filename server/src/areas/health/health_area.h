#pragma once
#include <vector>

#include "app/area.h"

// The parts of the health record area that its area() puts together.
namespace quarvo::areas::health {

std::vector<db::Migration> migrations();

}  // namespace quarvo::areas::health
