#pragma once
// The two allow lists that limit what the page may reach: the HTTP scope (the
// back-end origin and base path, nothing else) and the opener scope (web addresses
// and the chat sign-in authorize page). Both are built from the build settings.
#include <optional>
#include <string>
#include <string_view>

#include "url.h"

namespace quarvo {

class HttpScope {
 public:
  // `base_url` is the back-end base URL; an unparsable one admits nothing.
  explicit HttpScope(std::string_view base_url);

  // The normalised address to request when `address` lies under the base URL.
  std::optional<std::string> admit(std::string_view address) const;

 private:
  std::optional<url::WebUrl> base_;
  std::string base_path_;  // without a trailing "/"
};

class OpenerScope {
 public:
  explicit OpenerScope(std::string_view authorize_url);

  // The normalised address to open when the opener may open `address`.
  std::optional<std::string> admit(std::string_view address) const;

 private:
  std::optional<url::WebUrl> authorize_;
};

std::string http_scope_refusal(std::string_view address);
std::string opener_scope_refusal(std::string_view address);

}  // namespace quarvo
