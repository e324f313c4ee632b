#pragma once
// The page's grants, fixed at build time: which host operations a calling window may
// use. Each operation names its window in the invoke registry; only a window showing
// the app's own embedded document gets any.
#include <optional>
#include <string>
#include <string_view>

namespace quarvo::permissions {

// The origin under which the embedded document is served.
inline constexpr std::string_view kLocalOrigin = "quarvo-app://localhost";
inline constexpr std::string_view kMainWindow = "main";

struct Caller {
  std::string window_label;  // label of the window whose web view sent the call
  std::string page_url;      // address of the document shown in that web view
};

// True when `page_url` is a document of the local origin.
bool is_local_content(std::string_view page_url);

// Nothing when the call may run; otherwise the refusal text the call fails with.
std::optional<std::string> check(const Caller& caller, std::string_view operation);

// Nothing when `caller` is window `window` showing the embedded document; otherwise why not.
std::optional<std::string> check_caller(const Caller& caller, std::string_view window);

}  // namespace quarvo::permissions
