#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quarvo {

// Name of the script message handler the page's calls travel through.
inline constexpr const char* kInvokeHandlerName = "quarvo";

// Runs in the page before its own first script and places the host's facilities on
// `window.__QUARVO__`.
const char* injected_script();

// Runs after `injected_script()`, in the app's own documents only (the allow list
// below): the current addresses, or that there are none, come with the document, so
// the page's question at start needs no call into the host.
std::string launch_addresses_script(const std::optional<std::vector<std::string>>& current);

// WebKit allow-list pattern of the app's own documents; a remote page the view was
// taken to never learns the addresses (a sign-in address carries its token).
std::string local_content_pattern();

// Expression that hands a new-address list (JSON text) to the page's subscribers.
inline constexpr const char* kDeliverDeepLink = "window.__QUARVO_DEEP_LINK__ && window.__QUARVO_DEEP_LINK__(";

}  // namespace quarvo
