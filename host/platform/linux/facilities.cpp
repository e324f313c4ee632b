#include "facilities.h"

namespace quarvo::platform {

bool facilities_start(AppContext&) { return true; }

void facilities_attach(AppContext&, WebKitUserContentManager*) {}

void facilities_stop(AppContext&) {}

}  // namespace quarvo::platform
