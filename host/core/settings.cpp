/*
 * Supplies the build settings from compile-time macros, with local defaults when the build defines
 * none. It also checks whether a back-end base URL may be used.
 */
#include "settings.h"

#include "url.h"

#ifndef QUARVO_API_BASE_URL
// Each default applies only when the build leaves its macro undefined.
#define QUARVO_API_BASE_URL "http://127.0.0.1:8787"
#endif
#ifndef QUARVO_CHAT_AUTHORIZE_URL
#define QUARVO_CHAT_AUTHORIZE_URL "http://127.0.0.1:8788/api/auth/discord/authorize"
#endif
#ifndef QUARVO_HARDWARE_ACCELERATION
#define QUARVO_HARDWARE_ACCELERATION "auto"
#endif

namespace quarvo::settings {

std::string_view api_base_url() { return QUARVO_API_BASE_URL; }
std::string_view chat_authorize_url() { return QUARVO_CHAT_AUTHORIZE_URL; }
std::string_view hardware_acceleration() { return QUARVO_HARDWARE_ACCELERATION; }

std::optional<std::string> base_url_problem(std::string_view base_url) {
  auto parsed = url::parse_web_url(base_url);
  if (!parsed) return "the back-end base URL is not an absolute http(s) address: " + std::string(base_url);
  // The "#" is searched for in the raw text because the parsed record has no fragment field.
  if (parsed->has_userinfo || !parsed->query.empty() || base_url.find('#') != std::string_view::npos)
    return "the back-end base URL must not carry userinfo, a query or a fragment: " + std::string(base_url);
  if (parsed->scheme == "http") {
    const std::string& h = parsed->host;
    // libcurl has already turned every IPv4 spelling into dotted decimal.
    bool ipv4 = !h.empty() && h.find_first_not_of("0123456789.") == std::string::npos;
    bool loopback = h == "localhost" || h == "[::1]" || (ipv4 && h.starts_with("127."));
    if (!loopback) return "plain http is only allowed for a loopback back-end: " + std::string(base_url);
  }
  return std::nullopt;
}

}  // namespace quarvo::settings
