/*
 * Turns a request path into an entry of the embedded table. The path loses one trailing slash and
 * is percent-decoded, then up to four keys are tried in turn, ending with the document's own
 * index.
 */
#include "asset_paths.h"

namespace quarvo::assets {
namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Keys always begin with "/", whatever form the request path took.
std::string as_key(std::string_view path) {
  if (!path.empty() && path.front() == '/') return std::string(path);
  return "/" + std::string(path);
}

}  // namespace

std::string percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int hi = hex_value(text[i + 1]);
      const int lo = hex_value(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        // For example, "%2F" gives 2*16+15 = 47, a '/'. A "%zz" fails hex_value, so its '%' is
        // copied as a plain byte.
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

std::string normalise_request_path(std::string_view path) {
  if (!path.empty() && path.back() == '/') path.remove_suffix(1);
  std::string decoded = percent_decode(path);
  if (decoded.empty()) return "index.html";
  return decoded;
}

const Entry* resolve(const Table& table, std::string_view request_path) {
  const std::string path = normalise_request_path(request_path);
  // For example, "docs/" becomes "docs" and tries "/docs", "/docs.html", "/docs/index.html" and
  // then "/index.html". The result is null only when even the index is absent.
  for (const std::string& candidate :
       {as_key(path), as_key(path + ".html"), as_key(path + "/index.html"), std::string("/index.html")}) {
    if (const Entry* entry = table.find(candidate)) return entry;
  }
  return nullptr;
}

}  // namespace quarvo::assets
