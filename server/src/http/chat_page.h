#pragma once
#include <string>

namespace quarvo::http {

inline constexpr const char* kChatAuthorizePath = "/api/auth/discord/authorize";

// What the page shows again after a refusal; never the password or a code.
struct ChatSignInTyped {
  std::string matricula;
  std::string email;
  std::string nascimento;
  // The member has two-step authentication on: the page asks for the code too.
  bool ask_code = false;
};

// What the desktop application sent to the authorize address and gets back in
// the return address, unchanged.
struct ChatRequest {
  std::string source;
  std::string state;
};

// The stand-in authorization page, asking the four fields of the desktop sign-in
// form (and the authenticator code when asked); every value is HTML-escaped here.
std::string chat_sign_in_page(const ChatRequest& request, const ChatSignInTyped& typed, const std::string& error);
// The deep link that hands the session back to the desktop application, with the
// `state` it sent (when it sent one).
std::string chat_return_address(const std::string& access_token, const std::string& usuario_json,
                                const std::string& state);

}  // namespace quarvo::http
