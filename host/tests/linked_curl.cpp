// The tests link libcurl and hand the core its functions directly.
#include "curl_api.h"

namespace {

std::string linked(quarvo::curl::Api& api) {
#define QUARVO_CURL_LINKED(name) api.name = &::curl_##name;
  QUARVO_CURL_FUNCTIONS(QUARVO_CURL_LINKED)
#undef QUARVO_CURL_LINKED
  return {};
}

const bool installed = (quarvo::curl::set_loader(&linked), true);

}  // namespace
