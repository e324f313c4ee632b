#pragma once
#include <webkit2/webkit2.h>

#include <string>

namespace quarvo::platform {

// Serves the embedded document under `scheme`://localhost/ from the asset table.
void register_asset_scheme(WebKitWebContext* context, const std::string& scheme);

}  // namespace quarvo::platform
