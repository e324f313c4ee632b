#pragma once
#include <vector>

#include "app/area.h"

// The parts of the access-recovery area that its area() puts together.
namespace quarvo::areas::access {

std::vector<db::Migration> migrations();

}  // namespace quarvo::areas::access
