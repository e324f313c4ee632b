#pragma once
#include <string_view>

namespace quarvo::http {

// Standard reason phrase for answers that carry none (HTTP/2 has no reason phrase).
std::string_view reason_phrase(int status);

}  // namespace quarvo::http
