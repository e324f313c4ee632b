/*
 * Joins a second launch's directory and arguments with "|" and frames the text with a
 * little-endian code and length for the local socket. split_text undoes the join.
 */
#include "handover.h"

namespace quarvo::handover {
namespace {

void put_u32(std::string& out, std::uint32_t v) {
  // The least significant byte comes first, so 1542 (0x606) is written as 06 06 00 00.
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

std::uint32_t get_u32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

}  // namespace

std::string build_text(std::string_view cwd, const std::vector<std::string>& args) {
  std::string text(cwd);
  for (const auto& arg : args) {
    text += '|';
    text += arg;
  }
  return text;
}

Forwarded split_text(std::string_view text) {
  Forwarded out;
  size_t pos = 0;
  bool first = true;
  while (true) {
    size_t bar = text.find('|', pos);
    // Each "|" ends a piece, so "d|a||b" gives cwd "d" and the arguments "a", "" and "b". A text
    // with no "|" is the cwd alone.
    std::string piece(text.substr(pos, bar == std::string_view::npos ? std::string_view::npos : bar - pos));
    if (first) {
      out.cwd = std::move(piece);
      first = false;
    } else {
      out.args.push_back(std::move(piece));
    }
    if (bar == std::string_view::npos) break;
    pos = bar + 1;
  }
  return out;
}

std::string encode_frame(std::uint32_t code, std::string_view text) {
  std::string out;
  put_u32(out, code);
  put_u32(out, static_cast<std::uint32_t>(text.size()));
  out += text;
  return out;
}

std::optional<FrameHeader> decode_header(const unsigned char (&bytes)[kHeaderSize]) {
  FrameHeader h{get_u32(bytes), get_u32(bytes + 4)};
  // A length of 1048577 yields nothing, while 1048576 (kMaxText) is accepted.
  if (h.length > kMaxText) return std::nullopt;
  return h;
}

}  // namespace quarvo::handover
