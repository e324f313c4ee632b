#pragma once
// The page's bridged requests, answered by the app origin's own scheme handler.
#include <webkit2/webkit2.h>

#include <functional>

#include "http_exchange.h"
#include "permissions.h"

namespace quarvo::platform {

struct BridgeRoute {
  http::Exchanges* exchanges = nullptr;
  // Who is asking: the window label and document address behind a web view.
  std::function<permissions::Caller(WebKitWebView*)> caller;
};

// Answers `request` (a request for http::kExchangePath) through the bridge.
void serve_bridge_request(WebKitURISchemeRequest* request, const BridgeRoute& route);

}  // namespace quarvo::platform
