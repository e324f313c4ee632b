#pragma once
// The two allow lists that limit what the page may reach: the HTTP scope (the
// back-end origin and base path, nothing else) and the opener scope (web addresses
// and the chat sign-in authorize page). Both are built from the build settings, and
// read them on first use: parsing loads libcurl, which a start that checks no address
// never needs.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "url.h"

namespace quarvo {

// A value made the first time it is asked for, from any thread; copies share it.
template <class T>
class Lazy {
 public:
  explicit Lazy(std::function<T()> make) : state_(std::make_shared<State>(std::move(make))) {}
  const T& get() const {
    std::call_once(state_->once, [this] { state_->value.emplace(state_->make()); });
    return *state_->value;
  }

 private:
  struct State {
    explicit State(std::function<T()> m) : make(std::move(m)) {}
    std::function<T()> make;
    std::once_flag once;
    std::optional<T> value;
  };
  std::shared_ptr<State> state_;
};

class HttpScope {
 public:
  // `base_url` is the back-end base URL; one that settings::base_url_problem refuses
  // admits nothing, and says why once on stderr and in every refusal.
  explicit HttpScope(std::string_view base_url);

  // The normalised address to request when `address` lies under the base URL.
  std::optional<std::string> admit(std::string_view address) const;

  // What the page hears when `address` was not admitted.
  std::string refusal(std::string_view address) const;

 private:
  struct Base {
    std::optional<url::WebUrl> url;
    std::string path;  // without a trailing "/"
    std::optional<std::string> problem;
  };
  Lazy<Base> base_;
};

class OpenerScope {
 public:
  explicit OpenerScope(std::string_view authorize_url);

  // The normalised address to open when the opener may open `address`.
  std::optional<std::string> admit(std::string_view address) const;

 private:
  Lazy<std::optional<url::WebUrl>> authorize_;
};

std::string http_scope_refusal(std::string_view address);
std::string opener_scope_refusal(std::string_view address);

}  // namespace quarvo
