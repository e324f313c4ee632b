/*
 * Lower-cases and strips accents from Portuguese UTF-8 text, and also trims, tests for substrings
 * and checks the shape of e-mail addresses. lower_pt and fold share map_text, which lower-cases
 * ASCII and looks up each two-byte sequence in kLatin. The two differ only in what they write for
 * a matched letter: lower_pt writes the lower-case letter re-encoded, fold its unaccented base.
 */
#include "util/text.h"

#include <array>
#include <cstdint>

namespace quarvo::text {
namespace {

struct Latin {
  char32_t upper;
  char32_t lower;
  char base;  // the letter without its accent
};

// The Latin-1 letters that occur in Portuguese names and role words.
constexpr std::array<Latin, 24> kLatin{{
    {U'À', U'à', 'a'}, {U'Á', U'á', 'a'}, {U'Â', U'â', 'a'}, {U'Ã', U'ã', 'a'},
    {U'Ä', U'ä', 'a'}, {U'Ç', U'ç', 'c'}, {U'È', U'è', 'e'}, {U'É', U'é', 'e'},
    {U'Ê', U'ê', 'e'}, {U'Ë', U'ë', 'e'}, {U'Ì', U'ì', 'i'}, {U'Í', U'í', 'i'},
    {U'Î', U'î', 'i'}, {U'Ï', U'ï', 'i'}, {U'Ñ', U'ñ', 'n'}, {U'Ò', U'ò', 'o'},
    {U'Ó', U'ó', 'o'}, {U'Ô', U'ô', 'o'}, {U'Õ', U'õ', 'o'}, {U'Ö', U'ö', 'o'},
    {U'Ù', U'ù', 'u'}, {U'Ú', U'ú', 'u'}, {U'Û', U'û', 'u'}, {U'Ü', U'ü', 'u'},
}};

// Encodes one code point as up to three UTF-8 bytes. Every letter in kLatin is below 0x100, so
// those always take the two-byte branch.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Walks UTF-8 text and hands each two-byte Latin letter to `on_latin`; every other
// byte is copied through (ASCII lower-cased).
template <typename OnLatin>
std::string map_text(std::string_view s, OnLatin on_latin) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b >= 'A' && b <= 'Z') {
      out.push_back(static_cast<char>(b - 'A' + 'a'));
      continue;
    }
    // Handles a lead byte of the form 110xxxxx that has a byte after it. For example, ã is C3 A3,
    // and (0x03 << 6) | 0x23 gives 0xE3, its code point. A two-byte letter not found in the table
    // falls through, and both its bytes are copied unchanged.
    if ((b & 0xE0) == 0xC0 && i + 1 < s.size()) {
      const auto b2 = static_cast<unsigned char>(s[i + 1]);
      const char32_t cp = (static_cast<char32_t>(b & 0x1F) << 6) | (b2 & 0x3F);
      for (const auto& l : kLatin) {
        if (cp == l.upper || cp == l.lower) {
          on_latin(out, l);
          // Skips the second byte, already used together with the lead byte.
          ++i;
          goto next;
        }
      }
    }
    out.push_back(static_cast<char>(b));
  next:;
  }
  return out;
}

}  // namespace

std::string trim(std::string_view s) {
  // Only space, tab, newline and carriage return count as blank; any other whitespace stays.
  const auto is_blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && is_blank(s[b])) ++b;
  while (e > b && is_blank(s[e - 1])) --e;
  return std::string(s.substr(b, e - b));
}

std::string lower_pt(std::string_view s) {
  return map_text(s, [](std::string& out, const Latin& l) { append_utf8(out, l.lower); });
}

std::string fold(std::string_view s) {
  return map_text(s, [](std::string& out, const Latin& l) { out.push_back(l.base); });
}

bool contains_folded(std::string_view haystack, std::string_view needle) {
  // Both sides are folded, so "CAPITÃO" contains "capita". An empty needle always matches, because
  // find of an empty string returns 0.
  return fold(haystack).find(fold(needle)) != std::string::npos;
}

bool looks_like_email(std::string_view s) {
  const auto at = s.find('@');
  if (at == std::string_view::npos || at == 0 || s.find('@', at + 1) != std::string_view::npos)
    return false;
  for (const char c : s)
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '<' || c == '>' || c == ',')
      return false;
  const auto domain = s.substr(at + 1);
  const auto dot = domain.find('.');
  return dot != std::string_view::npos && dot > 0 && dot + 1 < domain.size() &&
         domain.back() != '.' && domain.find("..") == std::string_view::npos;
}

}  // namespace quarvo::text
