/*
 * Asks GIO to launch the default handler for an address and turns any failure into its message
 * text.
 */
#include "opener.h"

#include <gio/gio.h>

namespace quarvo::platform {

std::string open_with_default_handler(const std::string& address) {
  GError* error = nullptr;
  if (g_app_info_launch_default_for_uri(address.c_str(), nullptr, &error)) return {};
  std::string failure = error ? error->message : "the address could not be opened";
  if (error) g_error_free(error);
  return failure;
}

}  // namespace quarvo::platform
