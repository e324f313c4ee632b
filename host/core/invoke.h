#pragma once
// The page's one entry point into the host: a named operation with JSON arguments,
// checked against the permission table and answered asynchronously.
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>

#include "deep_link.h"
#include "http_bridge.h"
#include "outcome.h"
#include "permissions.h"
#include "scope.h"

namespace quarvo {

struct InvokeTargets {
  DeepLinks* deep_links = nullptr;
  http::Bridge* bridge = nullptr;
  const OpenerScope* opener_scope = nullptr;
  // Asks the desktop to open a checked address; returns the failure text or "".
  std::function<std::string(const std::string& address)> open_external;
};

using InvokeReply = std::function<void(Outcome<nlohmann::json>)>;

// `reply` is called exactly once, possibly later and on the bridge's thread.
void invoke(const InvokeTargets& targets, const permissions::Caller& caller, std::string_view operation,
            const nlohmann::json& args, InvokeReply reply);

}  // namespace quarvo
