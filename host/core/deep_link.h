#pragma once
// Addresses of the app's own scheme that reach the program on its command line,
// either at start or forwarded by a second launch.
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace quarvo {

inline constexpr std::string_view kDeepLinkScheme = "quarvo";

// The normalised address when `args` is exactly (program, one absolute URL of the
// app's scheme); nothing otherwise.
std::optional<std::string> recognise_deep_link(const std::vector<std::string>& args);

class DeepLinks {
 public:
  using Handler = std::function<void(const std::vector<std::string>&)>;

  // Applies the recognition; a recognised address replaces the current addresses
  // and is then published to every subscriber. Returns whether one was recognised.
  bool handle_arguments(const std::vector<std::string>& args);

  // Nothing until an address was recognised.
  std::optional<std::vector<std::string>> current() const;

  int subscribe(Handler handler);
  void unsubscribe(int id);

 private:
  mutable std::mutex mutex_;
  std::optional<std::vector<std::string>> current_;
  std::map<int, Handler> handlers_;
  int next_id_ = 1;
};

}  // namespace quarvo
