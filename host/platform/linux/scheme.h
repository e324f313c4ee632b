#pragma once
#include <webkit2/webkit2.h>

#include <string>

#include "bridge_scheme.h"

namespace quarvo::platform {

// Serves the embedded document under `scheme`://localhost/ from the asset table, and
// the page's bridged requests through `bridge` (which must outlive the context).
void register_asset_scheme(WebKitWebContext* context, const std::string& scheme, const BridgeRoute* bridge);

}  // namespace quarvo::platform
