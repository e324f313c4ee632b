#pragma once
// The build settings the host shares with the page (CMake cache variables).
#include <optional>
#include <string>
#include <string_view>

namespace quarvo::settings {

std::string_view api_base_url();
std::string_view chat_authorize_url();
// "auto", "on" or "off": whether the web view renders with the GPU.
std::string_view hardware_acceleration();

// Why a back-end base URL cannot be used, or nothing when it can: it must be an
// absolute https address, or plain http on a loopback host, without userinfo, query
// or fragment.
std::optional<std::string> base_url_problem(std::string_view base_url);

}  // namespace quarvo::settings
