#pragma once

namespace quarvo::platform {

// Lets the core load libcurl the first time it needs it (see curl_api.h).
void install_curl_loader();

}  // namespace quarvo::platform
