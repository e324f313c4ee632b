/*
 * Chooses the proxy for a URL scheme from the environment, trying each lower-case name before its
 * upper-case twin, with all_proxy as the fallback and no_proxy read for every scheme.
 */
#include "http_bridge_proxy.h"

#include <cstdlib>

namespace quarvo::http {
namespace {

std::string first_set(const EnvLookup& env, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    auto value = env(name);
    if (value && !value->empty()) return *value;
  }
  return {};
}

}  // namespace

ProxyChoice proxy_for_scheme(std::string_view scheme, const EnvLookup& env) {
  ProxyChoice out;
  if (scheme == "https")
    out.proxy = first_set(env, {"https_proxy", "HTTPS_PROXY"});
  else if (scheme == "http")
    out.proxy = first_set(env, {"http_proxy", "HTTP_PROXY"});
  // A scheme other than http or https, or an unset or empty scheme variable, falls through to
  // all_proxy.
  if (out.proxy.empty()) out.proxy = first_set(env, {"all_proxy", "ALL_PROXY"});
  out.no_proxy = first_set(env, {"no_proxy", "NO_PROXY"});
  return out;
}

EnvLookup process_environment() {
  return [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
}

}  // namespace quarvo::http
