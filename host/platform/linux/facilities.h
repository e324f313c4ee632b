#pragma once
// The host's facilities, set up in a fixed order: single instance, deep link,
// external opener, HTTP bridge.
#include <webkit2/webkit2.h>

#include "app.h"
#include "bridge_scheme.h"

namespace quarvo::platform {

// Runs first, before any window exists. Returns false when this process handed its
// arguments to a running instance and must end with status 0.
bool facilities_start(AppContext& app);

// Gives the facilities to the page of `view` before its document loads.
void facilities_attach(AppContext& app, WebKitUserContentManager* content);

// Where the app origin's scheme handler hands the page's bridged requests.
const BridgeRoute* facilities_bridge_route();

// Releases what the facilities hold, once the event loop has ended.
void facilities_stop(AppContext& app);

}  // namespace quarvo::platform
