#pragma once
#include <vector>

#include "app/area.h"

// The parts of the account settings area that its area() puts together.
namespace quarvo::areas::settings {

std::vector<db::Migration> migrations();

}  // namespace quarvo::areas::settings
