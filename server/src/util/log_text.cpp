/*
 * Escapes one log field byte by byte: a b followed by a newline becomes a\x20b\x0A, and a
 * backslash is doubled so that a literal \x in a field cannot be read as an escape.
 */
#include "util/log_text.h"

namespace quarvo::log_text {

std::string escape(std::string_view field) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(field.size());
  for (const char c : field) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F) {
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 0x0F];
    } else if (c == '\\') {
      out += "\\\\";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace quarvo::log_text
