#pragma once
#include <string>

namespace quarvo::http {

inline constexpr const char* kChatAuthorizePath = "/api/auth/discord/authorize";

// What the page shows again after a refusal; never the password.
struct ChatSignInTyped {
  std::string matricula;
  std::string email;
  std::string nascimento;
};

// The stand-in authorization page, asking the four fields of the desktop sign-in
// form; every value is HTML-escaped here.
std::string chat_sign_in_page(const std::string& source, const ChatSignInTyped& typed, const std::string& error);
// The deep link that hands the session back to the desktop application.
std::string chat_return_address(const std::string& access_token, const std::string& usuario_json);

}  // namespace quarvo::http
