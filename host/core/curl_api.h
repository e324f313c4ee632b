#pragma once
// libcurl's functions as the core calls them. The program does not link libcurl: the
// platform loads it the first time an address is parsed or a request made, so a start
// that needs neither never pays for it (libcurl brings its own TLS and crypto stack).
// The members keep libcurl's own types, variadic ones included, so every call passes
// its arguments exactly as a direct call would.
#include <curl/curl.h>

#include <string>

namespace quarvo::curl {

#define QUARVO_CURL_FUNCTIONS(X)                                                                   \
  X(global_init) X(free) X(easy_init) X(easy_setopt) X(easy_getinfo) X(easy_pause) X(easy_cleanup) \
  X(easy_strerror) X(multi_init) X(multi_add_handle) X(multi_remove_handle) X(multi_perform)      \
  X(multi_poll) X(multi_wakeup) X(multi_info_read) X(multi_cleanup) X(share_init) X(share_setopt)  \
  X(share_cleanup) X(slist_append) X(slist_free_all) X(url) X(url_set) X(url_get) X(url_cleanup)

struct Api {
#define QUARVO_CURL_MEMBER(name) decltype(&::curl_##name) name = nullptr;
  QUARVO_CURL_FUNCTIONS(QUARVO_CURL_MEMBER)
#undef QUARVO_CURL_MEMBER
};

// Fills `api` with the library's functions; returns why not when it cannot.
using Loader = std::string (*)(Api& api);

// Set once, before the first use, by whoever knows how to reach the library.
void set_loader(Loader loader);

// The functions, the library loaded and initialised on the first call (from any
// thread); nullptr when it could not be loaded, which is reported once on stderr and
// leaves every address unparsable and every request failing.
const Api* api();

}  // namespace quarvo::curl
