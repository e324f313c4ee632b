#pragma once
#include <string>

namespace quarvo::http {

inline constexpr const char* kChatAuthorizePath = "/api/auth/discord/authorize";

// The stand-in authorization page; every value is HTML-escaped here.
std::string chat_sign_in_page(const std::string& source, const std::string& matricula,
                              const std::string& error);
// The deep link that hands the session back to the desktop application.
std::string chat_return_address(const std::string& access_token, const std::string& usuario_json);

}  // namespace quarvo::http
