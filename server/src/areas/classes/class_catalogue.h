#pragma once
#include <string>
#include <vector>

#include "areas/classes/class_store.h"

// The six regular classes every club follows, in the order a member climbs them.
// One catalogue serves every club. This table is the text of the area's first
// schema step: once released it is not edited; a change goes in a new step.
namespace quarvo::areas::classes {

// The records carry no ids: the database numbers them when the step runs.
const std::vector<ClassRecord>& regular_classes();

// The INSERT statements that write the catalogue, with each row tied to its class
// and section by name and position, so the text runs on an empty catalogue in
// either engine.
std::string catalogue_sql();

}  // namespace quarvo::areas::classes
