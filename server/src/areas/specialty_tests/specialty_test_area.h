#pragma once
#include <vector>

#include "app/area.h"

// The parts of the specialty tests area that its area() puts together.
namespace quarvo::areas::specialty_tests {

std::vector<db::Migration> migrations();
// Demo tests of the demo club (released with every kind of question, released
// from the chat, draft, scheduled) and one graded submission.
void seed_demo(app::DemoSeed& seed);

}  // namespace quarvo::areas::specialty_tests
