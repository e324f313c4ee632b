/*
 * Maps a served path's file extension to a media type, with a generic binary type for anything not
 * listed.
 */
#include "media_type.h"

#include <array>
#include <utility>

namespace quarvo::assets {

std::string_view media_type_for(std::string_view path) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kTypes{{
      {".html", "text/html"},
      {".js", "text/javascript"},
      {".css", "text/css"},
      {".json", "application/json"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".webp", "image/webp"},
      {".ico", "image/x-icon"},
      {".woff2", "font/woff2"},
      {".woff", "font/woff"},
      {".ttf", "font/ttf"},
      {".txt", "text/plain"},
  }};
  // Only the last path segment is searched for a dot, and the match is exact and case-sensitive.
  // So "a.b/file" has no extension, "x.tar.gz" is looked up as ".gz", and "app.JS" gets the
  // fallback.
  const auto slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return "application/octet-stream";
  const std::string_view ext = name.substr(dot);
  for (const auto& [suffix, type] : kTypes)
    if (suffix == ext) return type;
  return "application/octet-stream";
}

}  // namespace quarvo::assets
