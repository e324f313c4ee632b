#pragma once
// The page → host channel: a WebKit script message handler that answers each call
// asynchronously, plus the script that exposes the facilities before the page runs.
#include <webkit2/webkit2.h>

#include <functional>

#include "invoke.h"
#include "permissions.h"

namespace quarvo::platform {

struct InvokeHost {
  InvokeTargets targets;
  // Who is calling: the window label and document address behind a content manager.
  std::function<permissions::Caller(WebKitUserContentManager*)> caller;
};

// `host` must outlive the content manager.
void attach_invoke_channel(WebKitUserContentManager* content, InvokeHost* host);

}  // namespace quarvo::platform
