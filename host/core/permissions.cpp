#include "permissions.h"

#include "invoke.h"
#include "url.h"

namespace quarvo::permissions {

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
  const InvokeOperation* op = find_invoke_operation(operation);
  const std::string_view window = op ? op->window : kMainWindow;
  if (caller.window_label != window) return refusal + " on window " + caller.window_label;
  if (!is_local_content(caller.page_url)) return refusal + " for remote content";
  if (!op) return refusal + " by the host permissions";
  return std::nullopt;
}

}  // namespace quarvo::permissions
