/*
 * Loads libcurl once through the installed loader, checks that every listed function arrived, and
 * starts the library. The outcome holds for the rest of the process.
 */
#include "curl_api.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace quarvo::curl {
namespace {

std::atomic<Loader> installed{nullptr};

}  // namespace

void set_loader(Loader loader) { installed.store(loader); }

const Api* api() {
  static Api functions;
  static const Api* loaded = nullptr;
  static std::once_flag once;
  // call_once makes concurrent first callers wait for a single attempt. A failure is never
  // retried, so later calls keep getting nullptr.
  std::call_once(once, [] {
    Loader loader = installed.load();
    std::string failure = loader ? loader(functions) : "no way to load libcurl was given";
    if (failure.empty()) {
      // Every member is needed: a library without one of them is not used at all.
#define QUARVO_CURL_CHECK(name) \
  if (failure.empty() && !functions.name) failure = "libcurl lacks curl_" #name;
      QUARVO_CURL_FUNCTIONS(QUARVO_CURL_CHECK)
#undef QUARVO_CURL_CHECK
    }
    if (failure.empty() && functions.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) failure = "libcurl did not start";
    if (!failure.empty()) {
      std::fprintf(stderr, "no address can be checked and no request made: %s\n", failure.c_str());
      return;
    }
    // This is set last, only after every check and global_init have succeeded.
    loaded = &functions;
  });
  return loaded;
}

}  // namespace quarvo::curl
