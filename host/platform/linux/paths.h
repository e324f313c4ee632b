#pragma once
#include <string>

namespace quarvo::platform {

// Per-user folders of the application, created on demand, named after its identifier.
std::string user_data_dir(const std::string& identifier);
std::string user_cache_dir(const std::string& identifier);

}  // namespace quarvo::platform
