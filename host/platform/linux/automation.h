#pragma once
#include <webkit2/webkit2.h>

#include "app_config.h"

namespace quarvo::platform {

// True when a WebDriver started this process (it sets the inspector address in our
// environment). Automation is never enabled otherwise.
bool started_by_webdriver();

// Lets a WebDriver session drive `view`, the one main view.
void enable_automation(WebKitWebContext* context, const AppMetadata& metadata, WebKitWebView* view);

}  // namespace quarvo::platform
