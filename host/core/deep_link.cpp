#include "deep_link.h"

#include "url.h"

namespace quarvo {

std::optional<std::string> recognise_deep_link(const std::vector<std::string>& args) {
  if (args.size() != 2) return std::nullopt;
  auto normalised = url::normalise_absolute_url(args[1]);
  if (!normalised || url::scheme_of(*normalised) != kDeepLinkScheme) return std::nullopt;
  return normalised;
}

bool DeepLinks::handle_arguments(const std::vector<std::string>& args) {
  auto address = recognise_deep_link(args);
  if (!address) return false;
  std::vector<std::string> urls{*address};
  std::vector<Handler> handlers;
  {
    std::lock_guard lock(mutex_);
    current_ = urls;
    for (auto& [id, handler] : handlers_) handlers.push_back(handler);
  }
  // The list is replaced before anyone hears of it, so a handler that queries the
  // current addresses already sees the new one.
  for (auto& handler : handlers) handler(urls);
  return true;
}

std::optional<std::vector<std::string>> DeepLinks::current() const {
  std::lock_guard lock(mutex_);
  return current_;
}

int DeepLinks::subscribe(Handler handler) {
  std::lock_guard lock(mutex_);
  int id = next_id_++;
  handlers_.emplace(id, std::move(handler));
  return id;
}

void DeepLinks::unsubscribe(int id) {
  std::lock_guard lock(mutex_);
  handlers_.erase(id);
}

}  // namespace quarvo
