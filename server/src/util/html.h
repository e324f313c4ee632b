#pragma once
#include <string>
#include <string_view>

namespace quarvo::html {

// Escapes the five characters that can end an HTML text or attribute value.
std::string escape(std::string_view s);
// Percent-encodes a value for application/x-www-form-urlencoded text (blank as %20).
std::string form_encode(std::string_view s);

}  // namespace quarvo::html
