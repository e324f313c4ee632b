#pragma once

namespace quarvo {

// Name of the script message handler the page's calls travel through.
inline constexpr const char* kInvokeHandlerName = "quarvo";

// Runs in the page before its own first script and places the host's facilities on
// `window.__QUARVO__`.
const char* injected_script();

// Expression that hands a new-address list (JSON text) to the page's subscribers.
inline constexpr const char* kDeliverDeepLink = "window.__QUARVO_DEEP_LINK__ && window.__QUARVO_DEEP_LINK__(";

}  // namespace quarvo
