#include "curl_loader.h"

#include <dlfcn.h>

#include "curl_api.h"

namespace quarvo::platform {
namespace {

std::string load(curl::Api& api) {
  // The soname this program was built against, so that the functions are the ones the
  // headers describe. The library stays loaded until the process ends.
  void* library = dlopen(QUARVO_CURL_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    return why ? why : "libcurl could not be loaded";
  }
#define QUARVO_CURL_RESOLVE(name) api.name = reinterpret_cast<decltype(api.name)>(dlsym(library, "curl_" #name));
  QUARVO_CURL_FUNCTIONS(QUARVO_CURL_RESOLVE)
#undef QUARVO_CURL_RESOLVE
  return {};
}

}  // namespace

void install_curl_loader() { curl::set_loader(&load); }

}  // namespace quarvo::platform
