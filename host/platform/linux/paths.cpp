/*
 * Builds the application's per-user data and cache folder paths from GLib's base folders and the
 * identifier, creating them owner-only.
 */
#include "paths.h"

#include <glib.h>
#include <glib/gstdio.h>

namespace quarvo::platform {
namespace {

std::string ensure(const char* base, const std::string& identifier) {
  gchar* path = g_build_filename(base, identifier.c_str(), nullptr);
  std::string result(path);
  g_free(path);
  // The result of creation is not checked; the path is returned either way, and an existing folder
  // keeps its permissions.
  g_mkdir_with_parents(result.c_str(), 0700);
  return result;
}

}  // namespace

std::string user_data_dir(const std::string& identifier) { return ensure(g_get_user_data_dir(), identifier); }
std::string user_cache_dir(const std::string& identifier) { return ensure(g_get_user_cache_dir(), identifier); }

}  // namespace quarvo::platform
