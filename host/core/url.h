#pragma once
// Absolute URLs as the host's checks see them. Every decision about an address is
// taken on the parsed, normalised form, and for web addresses that form is also what
// gets handed to libcurl or the desktop, so the checked address is the used one.
#include <optional>
#include <string>
#include <string_view>

namespace quarvo::url {

struct WebUrl {
  std::string scheme;  // "http" or "https", lower case
  std::string host;    // lower case; IPv6 literals keep their brackets
  int port = 0;        // effective port (the scheme's default when none is written)
  bool has_userinfo = false;
  std::string path;    // dot segments resolved, percent-encodings left as written
  std::string query;   // without "?"; empty when absent
  std::string normalised;
};

// Parses an absolute http or https address (libcurl's URL parser, the same one that
// later performs the transfer). Any other scheme, a missing host or a parse error
// yields nothing.
std::optional<WebUrl> parse_web_url(std::string_view text);

// Parses an absolute URL of any scheme and returns its normalised text: leading and
// trailing spaces and controls removed, tabs and line breaks dropped, the scheme in
// lower case, characters that cannot stand in a URL percent-encoded, and for
// hierarchical paths the "." and ".." segments resolved. Nothing for relative
// references or malformed authorities.
std::optional<std::string> normalise_absolute_url(std::string_view text);

// The scheme of a normalised URL (the text before the first ":").
std::string scheme_of(std::string_view normalised);

}  // namespace quarvo::url
