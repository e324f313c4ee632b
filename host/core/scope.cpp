/*
 * Implements the two allow lists. `HttpScope` validates and parses the base URL on first use. It
 * then admits only addresses with the base's scheme, host and port, no userinfo, no
 * percent-encoded separators or dot segments, and a path equal to or below the base path.
 * `OpenerScope` admits parsed web addresses and the authorize page. Both hand back libcurl's
 * normalised form, not the text they were given.
 */
#include "scope.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "settings.h"

namespace quarvo {
namespace {

bool same_origin(const url::WebUrl& a, const url::WebUrl& b) {
  return a.scheme == b.scheme && a.host == b.host && a.port == b.port;
}

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// A path whose separators or dot segments are percent-encoded would be read by the
// server as a different path than the prefix test saw, so such paths are refused.
bool has_hidden_separators(std::string_view path) {
  // Lowercasing lets "%2F" and "%2f" match alike.
  std::string p = lower(path);
  if (p.find("%2f") != std::string::npos || p.find("%5c") != std::string::npos) return true;
  size_t pos = 0;
  while (pos < p.size()) {
    size_t next = p.find('/', pos);
    if (next == std::string::npos) next = p.size();
    std::string_view seg = std::string_view(p).substr(pos, next - pos);
    // Only segments holding an encoded dot are decoded. So "%2E%2e" and ".%2e" decode to ".." and
    // are refused, while "a%2eb" decodes to "a.b" and passes.
    if (seg.find("%2e") != std::string_view::npos) {
      std::string decoded;
      for (size_t i = 0; i < seg.size(); ++i) {
        if (seg.substr(i, 3) == "%2e") {
          decoded += '.';
          i += 2;
        } else {
          decoded += seg[i];
        }
      }
      if (decoded == "." || decoded == "..") return true;
    }
    pos = next + 1;
  }
  return false;
}

}  // namespace

// `Lazy` runs this once, so a base URL problem is printed once. With a problem, `url` stays empty
// and `admit` refuses everything.
HttpScope::HttpScope(std::string_view base_url)
    : base_([text = std::string(base_url)] {
        Base base;
        base.problem = settings::base_url_problem(text);
        if (base.problem) {
          std::fprintf(stderr, "no request will reach the back-end: %s\n", base.problem->c_str());
          return base;
        }
        base.url = url::parse_web_url(text);
        if (!base.url) return base;
        base.path = base.url->path;
        while (!base.path.empty() && base.path.back() == '/') base.path.pop_back();
        return base;
      }) {}

std::optional<std::string> HttpScope::admit(std::string_view address) const {
  const Base& base = base_.get();
  if (!base.url) return std::nullopt;
  auto candidate = url::parse_web_url(address);
  if (!candidate || candidate->has_userinfo || !same_origin(*candidate, *base.url)) return std::nullopt;
  if (has_hidden_separators(candidate->path)) return std::nullopt;
  const std::string& path = candidate->path;
  // The prefix must end at a segment boundary. With base "/api", "/api" and "/api/v1" pass, but
  // "/apix" does not.
  bool under_base = path == base.path || (path.size() > base.path.size() && path.starts_with(base.path) &&
                                          path[base.path.size()] == '/');
  if (!under_base) return std::nullopt;
  return candidate->normalised;
}

std::string HttpScope::refusal(std::string_view address) const {
  const auto& problem = base_.get().problem;
  // The base URL's problem, when there is one, is appended so that every refusal says why nothing
  // is admitted.
  return http_scope_refusal(address) + (problem ? " (" + *problem + ")" : "");
}

OpenerScope::OpenerScope(std::string_view authorize_url)
    : authorize_([text = std::string(authorize_url)] { return url::parse_web_url(text); }) {}

std::optional<std::string> OpenerScope::admit(std::string_view address) const {
  auto candidate = url::parse_web_url(address);
  if (!candidate) return std::nullopt;
  // The table's three patterns: the authorize page with any query, https://** and
  // http://**. The parser only yields web addresses, so other schemes never pass.
  const auto& authorize = authorize_.get();
  bool authorize_page = authorize && !candidate->has_userinfo && same_origin(*candidate, *authorize) &&
                        candidate->path == authorize->path;
  // The normalised form is returned, so the desktop opens the address that was checked.
  if (authorize_page || candidate->scheme == "https" || candidate->scheme == "http") return candidate->normalised;
  return std::nullopt;
}

std::string http_scope_refusal(std::string_view address) {
  return "url not allowed on the configured scope: " + std::string(address);
}

std::string opener_scope_refusal(std::string_view address) {
  return "Not allowed to open url " + std::string(address);
}

}  // namespace quarvo
