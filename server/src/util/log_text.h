#pragma once
#include <string>
#include <string_view>

namespace quarvo::log_text {

// One field of a log line, made safe to print: control characters, blanks and
// DEL become \xNN and a backslash becomes "\\", so a field can neither end the
// line nor pose as the next field, and the escaping itself stays unambiguous.
// Other bytes (UTF-8 letters included) pass as they are.
std::string escape(std::string_view field);

}  // namespace quarvo::log_text
