#include "permissions.h"

#include <array>

#include "url.h"

namespace quarvo::permissions {
namespace {

// Operations the page may call. Everything else the facilities offer (deep-link
// registration, showing a file in its folder) stays host-side.
constexpr std::array<std::string_view, 7> kGranted = {
    "deepLink.getCurrent", "http.send", "http.cancel", "http.execute",
    "http.readBody",       "http.cancelBody", "opener.open",
};

}  // namespace

bool is_local_content(std::string_view page_url) {
  auto normalised = url::normalise_absolute_url(page_url);
  if (!normalised) return false;
  std::string_view n = *normalised;
  if (!n.starts_with(kLocalOrigin)) return false;
  // The origin must end right there: "quarvo-app://localhost.evil/" is another host.
  return n.size() == kLocalOrigin.size() || n[kLocalOrigin.size()] == '/';
}

std::optional<std::string> check(const Caller& caller, std::string_view operation) {
  std::string refusal = "Operation " + std::string(operation) + " not allowed";
  if (caller.window_label != kMainWindow) return refusal + " on window " + caller.window_label;
  if (!is_local_content(caller.page_url)) return refusal + " for remote content";
  for (auto granted : kGranted) {
    if (granted == operation) return std::nullopt;
  }
  return refusal + " by the host permissions";
}

}  // namespace quarvo::permissions
