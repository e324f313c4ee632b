#pragma once
#include <vector>

#include "app/area.h"

// The parts of the meeting programme area that its area() puts together.
namespace quarvo::areas::meeting_control {

std::vector<db::Migration> migrations();

}  // namespace quarvo::areas::meeting_control
