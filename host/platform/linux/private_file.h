#pragma once
#include <string>

namespace quarvo::platform {

// Creates the file (and its directory) readable by the user only, for the cookie jar.
// Returns the failure text, or empty on success.
std::string prepare_private_file(const std::string& path);

}  // namespace quarvo::platform
