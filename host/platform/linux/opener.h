#pragma once
#include <string>

namespace quarvo::platform {

// Asks the desktop to open `address` with its default handler (the browser for web
// addresses). Returns the system's failure text, or "" once the request was made.
std::string open_with_default_handler(const std::string& address);

}  // namespace quarvo::platform
