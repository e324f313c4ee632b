#pragma once
// The system proxy as the environment describes it, in either spelling of the
// variable names (lower case first, as most tools read them).
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quarvo::http {

using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

struct ProxyChoice {
  std::string proxy;     // empty: connect directly
  std::string no_proxy;  // hosts that bypass the proxy (curl's NO_PROXY syntax)
};

ProxyChoice proxy_for_scheme(std::string_view scheme, const EnvLookup& env);
EnvLookup process_environment();

}  // namespace quarvo::http
