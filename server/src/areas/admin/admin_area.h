#pragma once
#include <vector>

#include "app/area.h"

// The parts of the master administrator's area that its area() puts together.
namespace quarvo::areas::admin {

std::vector<db::Migration> migrations();

}  // namespace quarvo::areas::admin
