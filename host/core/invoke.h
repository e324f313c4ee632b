#pragma once
// The page's one entry point into the host: a named operation with JSON arguments,
// answered asynchronously. Every operation is declared once, in the registry below:
// its name, the window that may call it and its handler. The permission check, the
// dispatch and the script that exposes the operations to the page all read it.
#include <nlohmann/json.hpp>

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "deep_link.h"
#include "http_exchange.h"
#include "outcome.h"
#include "permissions.h"
#include "scope.h"

namespace quarvo {

struct InvokeTargets {
  DeepLinks* deep_links = nullptr;
  http::Exchanges* exchanges = nullptr;  // the bridge's requests arrive through the app origin
  const OpenerScope* opener_scope = nullptr;
  // Asks the desktop to open a checked address; returns the failure text or "".
  std::function<std::string(const std::string& address)> open_external;
};

using InvokeReply = std::function<void(Outcome<nlohmann::json>)>;

struct InvokeOperation {
  std::string_view name;
  // Label of the window whose own document may call it; content from anywhere else never may.
  std::string_view window;
  // `reply` is called exactly once, possibly later and on the bridge's thread.
  void (*run)(const InvokeTargets& targets, const nlohmann::json& args, const InvokeReply& reply);
};

std::span<const InvokeOperation> invoke_operations();
const InvokeOperation* find_invoke_operation(std::string_view name);

// `reply` is called exactly once, possibly later and on the bridge's thread.
void invoke(const InvokeTargets& targets, const permissions::Caller& caller, std::string_view operation,
            const nlohmann::json& args, InvokeReply reply);

}  // namespace quarvo
