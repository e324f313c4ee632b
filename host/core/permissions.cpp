/*
 * Decides whether a caller may use an operation or the HTTP bridge. The caller's window label must
 * equal the window the operation names, and its page must be a document of the local origin.
 */
#include "permissions.h"

#include "invoke.h"
#include "url.h"

namespace quarvo::permissions {

bool is_local_content(std::string_view page_url) {
  auto normalised = url::normalise_absolute_url(page_url);
  if (!normalised) return false;
  std::string_view n = *normalised;
  // The comparison uses the normalised form, so tabs, newlines and surrounding controls that
  // normalisation strips cannot hide a different origin.
  if (!n.starts_with(kLocalOrigin)) return false;
  // The origin must end right there: "quarvo-app://localhost.evil/" is another host.
  return n.size() == kLocalOrigin.size() || n[kLocalOrigin.size()] == '/';
}

namespace {

std::optional<std::string> refuse(const Caller& caller, std::string_view window, const std::string& refusal) {
  if (caller.window_label != window) return refusal + " on window " + caller.window_label;
  if (!is_local_content(caller.page_url)) return refusal + " for remote content";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> check(const Caller& caller, std::string_view operation) {
  std::string refusal = "Operation " + std::string(operation) + " not allowed";
  const InvokeOperation* op = find_invoke_operation(operation);
  // An unknown name is still checked against the main window first. A wrong window or a remote
  // page therefore hears that reason before "by the host permissions".
  if (auto why = refuse(caller, op ? op->window : kMainWindow, refusal)) return why;
  if (!op) return refusal + " by the host permissions";
  return std::nullopt;
}

std::optional<std::string> check_caller(const Caller& caller, std::string_view window) {
  return refuse(caller, window, "HTTP bridge request not allowed");
}

}  // namespace quarvo::permissions
