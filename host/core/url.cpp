/*
 * Parses and normalises addresses. `parse_web_url` hands the text to libcurl's URL API through
 * `curl::api`. For http and https only, it returns the lowered scheme and host, the numeric port
 * with the default filled in, the path and query, a userinfo flag, and libcurl's own normalised
 * form. `normalise_absolute_url` accepts any absolute address: http(s) goes through
 * `parse_web_url`, and other schemes are split by hand, with dot segments resolved and each part
 * percent-encoded. `scheme_of` reads the scheme back off a normalised string.
 */
#include "url.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>
#include <vector>

#include "curl_api.h"

namespace quarvo::url {
namespace {

struct CurlUrlDeleter {
  void operator()(CURLU* u) const { curl::api()->url_cleanup(u); }
};
using CurlUrl = std::unique_ptr<CURLU, CurlUrlDeleter>;

// A returned string is copied and then released with the library's own `free`. An error code or a
// null output gives nothing, which is how an absent part, such as a missing user, shows up.
std::optional<std::string> get_part(const curl::Api& lib, CURLU* u, CURLUPart part, unsigned flags = 0) {
  char* out = nullptr;
  if (lib.url_get(u, part, &out, flags) != CURLUE_OK || out == nullptr) return std::nullopt;
  std::string value(out);
  lib.free(out);
  return value;
}

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Covers C0 controls and space, the bytes trimmed from both ends of the input.
bool is_c0_or_space(unsigned char c) { return c <= 0x20; }

// Percent-encoding sets of the URL standard for URLs whose scheme is not special.
bool in_c0_set(unsigned char c) { return c < 0x20 || c > 0x7e; }
bool in_fragment_set(unsigned char c) {
  return in_c0_set(c) || c == ' ' || c == '"' || c == '<' || c == '>' || c == '`';
}
bool in_query_set(unsigned char c) {
  return in_c0_set(c) || c == ' ' || c == '"' || c == '#' || c == '<' || c == '>';
}
bool in_path_set(unsigned char c) {
  return in_query_set(c) || c == '?' || c == '`' || c == '{' || c == '}';
}
bool in_userinfo_set(unsigned char c) {
  return in_path_set(c) || c == '/' || c == ':' || c == ';' || c == '=' || c == '@' ||
         (c >= '[' && c <= '^') || c == '|';
}

// Each selected byte becomes "%" plus two uppercase hex digits. For example, a space becomes "%20"
// and 0xE9 becomes "%E9". '%' is in no set, so existing escapes pass through unchanged.
template <typename Pred>
std::string encode(std::string_view s, Pred needs_encoding) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(s.size());
  for (unsigned char c : s) {
    if (needs_encoding(c)) {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 0xf];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// These bytes may not appear in a host outside brackets; a host holding any of them makes
// normalisation fail.
bool is_forbidden_host_char(unsigned char c) {
  switch (c) {
    case 0: case '\t': case '\n': case '\r': case ' ': case '#': case '/': case ':':
    case '<': case '>': case '?': case '@': case '[': case '\\': case ']': case '^': case '|':
      return true;
    default:
      return false;
  }
}

// Resolves "." and ".." segments of a path that begins with "/".
std::string remove_dot_segments(std::string_view path) {
  std::vector<std::string_view> out;
  // Starting at 1 skips the leading "/". Looping while `pos <= size` keeps empty segments, so
  // "/a/" stays "/a/". For example, "/a/b/../c/." pops "b" at "..", and the final "." sets
  // `trailing_slash`, giving "/a/c/".
  size_t pos = 1;
  bool trailing_slash = false;
  while (pos <= path.size()) {
    size_t next = path.find('/', pos);
    if (next == std::string_view::npos) next = path.size();
    std::string_view seg = path.substr(pos, next - pos);
    std::string lowered = lower(seg);
    bool last = next == path.size();
    // Encoded dots count as dots in either case. A ".." at the root has nothing to pop and is
    // dropped, so "/../x" gives "/x".
    if (seg == "." || lowered == "%2e") {
      trailing_slash = last;
    } else if (seg == ".." || lowered == ".%2e" || lowered == "%2e." || lowered == "%2e%2e") {
      if (!out.empty()) out.pop_back();
      trailing_slash = last;
    } else {
      out.push_back(seg);
      trailing_slash = false;
    }
    pos = next + 1;
  }
  std::string result;
  for (auto seg : out) {
    result += '/';
    result += seg;
  }
  // An empty result means every segment was removed, and the path becomes "/".
  if (trailing_slash || result.empty()) result += '/';
  return result;
}

}  // namespace

std::optional<WebUrl> parse_web_url(std::string_view text) {
  // Controls and spaces never belong in an address the page sends; refusing them
  // keeps libcurl from reading a different address than the one that was checked.
  for (unsigned char c : text) {
    if (c <= 0x20 || c == 0x7f) return std::nullopt;
  }
  const curl::Api* lib = curl::api();
  // Without a loadable libcurl, every web address fails to parse.
  if (!lib) return std::nullopt;
  CurlUrl u(lib->url());
  if (!u) return std::nullopt;
  std::string owned(text);
  if (lib->url_set(u.get(), CURLUPART_URL, owned.c_str(), 0) != CURLUE_OK) return std::nullopt;
  WebUrl out;
  auto scheme = get_part(*lib, u.get(), CURLUPART_SCHEME);
  auto host = get_part(*lib, u.get(), CURLUPART_HOST);
  auto port = get_part(*lib, u.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
  auto path = get_part(*lib, u.get(), CURLUPART_PATH);
  auto normalised = get_part(*lib, u.get(), CURLUPART_URL, CURLU_NO_DEFAULT_PORT);
  // An empty host is refused, as is any address missing one of these parts.
  if (!scheme || !host || !port || !path || !normalised || host->empty()) return std::nullopt;
  out.scheme = lower(*scheme);
  if (out.scheme != "http" && out.scheme != "https") return std::nullopt;
  out.host = lower(*host);
  // The port must be all digits and fit the type of `out.port`; any leftover text fails.
  auto [ptr, ec] = std::from_chars(port->data(), port->data() + port->size(), out.port);
  if (ec != std::errc() || ptr != port->data() + port->size()) return std::nullopt;
  // A user, a password or login options each count as userinfo.
  out.has_userinfo = get_part(*lib, u.get(), CURLUPART_USER).has_value() ||
                     get_part(*lib, u.get(), CURLUPART_PASSWORD).has_value() ||
                     get_part(*lib, u.get(), CURLUPART_OPTIONS).has_value();
  out.path = *path;
  out.query = get_part(*lib, u.get(), CURLUPART_QUERY).value_or("");
  out.normalised = *normalised;
  return out;
}

std::optional<std::string> normalise_absolute_url(std::string_view text) {
  while (!text.empty() && is_c0_or_space(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && is_c0_or_space(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  std::string input;
  for (char c : text) {
    if (c != '\t' && c != '\n' && c != '\r') input += c;
  }

  // The scheme must start with a letter and hold only letters, digits, "+", "-" and "." up to the
  // first colon. So "1x:" fails, ":x" fails, and text with no colon at all fails.
  size_t colon = input.find(':');
  if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(input[0])))
    return std::nullopt;
  for (size_t i = 1; i < colon; ++i) {
    unsigned char c = static_cast<unsigned char>(input[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
  }
  std::string scheme = lower(std::string_view(input).substr(0, colon));
  // For http and https the normal form is libcurl's, not the hand-built one below.
  if (scheme == "http" || scheme == "https") {
    auto web = parse_web_url(input);
    if (!web) return std::nullopt;
    return web->normalised;
  }

  std::string_view rest = std::string_view(input).substr(colon + 1);
  std::string fragment;
  bool has_fragment = false;
  // The fragment is split off before the query, so a "?" inside a fragment stays there. For
  // example, "x:a#b?c" has no query and the fragment "b?c".
  if (size_t hash = rest.find('#'); hash != std::string_view::npos) {
    fragment = encode(rest.substr(hash + 1), in_fragment_set);
    has_fragment = true;
    rest = rest.substr(0, hash);
  }
  std::string query;
  bool has_query = false;
  if (size_t q = rest.find('?'); q != std::string_view::npos) {
    query = encode(rest.substr(q + 1), in_query_set);
    has_query = true;
    rest = rest.substr(0, q);
  }

  std::string out = scheme + ":";
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    size_t end = rest.find('/');
    std::string_view authority = rest.substr(0, end);
    std::string_view path = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    std::string userinfo;
    // The last "@" ends the userinfo, so "u@v@h" gives the userinfo "u%40v" and the host "h".
    if (size_t at = authority.rfind('@'); at != std::string_view::npos) {
      userinfo = encode(authority.substr(0, at), in_userinfo_set);
      authority = authority.substr(at + 1);
    }
    std::string_view host = authority;
    std::string_view port;
    // Without brackets, the last colon starts the port. A bracketed host needs its "]", and only
    // ":" may follow it. So "[::1]:8080" gives the port "8080", while "[::1]x" and "[::1" fail.
    if (!host.starts_with('[')) {
      if (size_t pc = host.rfind(':'); pc != std::string_view::npos) {
        port = host.substr(pc + 1);
        host = host.substr(0, pc);
      }
    } else if (size_t close = host.find(']'); close != std::string_view::npos) {
      if (close + 1 < host.size()) {
        if (host[close + 1] != ':') return std::nullopt;
        port = host.substr(close + 2);
      }
      host = host.substr(0, close + 1);
    } else {
      return std::nullopt;
    }
    if (host.empty() && (!userinfo.empty() || !port.empty())) return std::nullopt;
    if (!host.starts_with('[')) {
      for (unsigned char c : host) {
        if (is_forbidden_host_char(c)) return std::nullopt;
      }
    }
    std::string port_text;
    if (!port.empty()) {
      unsigned value = 0;
      auto [ptr, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
      if (ec != std::errc() || ptr != port.data() + port.size() || value > 65535) return std::nullopt;
      port_text = ":" + std::to_string(value);
    }
    out += "//";
    if (!userinfo.empty()) out += userinfo + "@";
    // The host keeps its case; only control and non-ASCII bytes are escaped.
    out += encode(host, in_c0_set);
    out += port_text;
    if (!path.empty()) out += encode(remove_dot_segments(path), in_path_set);
  } else if (rest.starts_with('/')) {
    out += encode(remove_dot_segments(rest), in_path_set);
  } else {
    out += encode(rest, in_c0_set);
  }
  if (has_query) out += "?" + query;
  if (has_fragment) out += "#" + fragment;
  return out;
}

// The input is expected to be normalised already; text with no colon gives "".
std::string scheme_of(std::string_view normalised) {
  size_t colon = normalised.find(':');
  return colon == std::string_view::npos ? std::string() : lower(normalised.substr(0, colon));
}

}  // namespace quarvo::url
