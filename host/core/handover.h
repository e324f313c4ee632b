#pragma once
// What a second launch tells the running instance: its working directory and its
// arguments joined by "|", tagged with a message code. On the local socket the
// message travels as a frame: code and length (both 32-bit, little endian), text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarvo::handover {

inline constexpr std::uint32_t kCode = 1542;
inline constexpr std::string_view kLockSuffix = "-sim";
inline constexpr std::string_view kListenerSuffix = "-siw";
// Far above any real command line; a longer frame is not from a second launch.
inline constexpr std::uint32_t kMaxText = 1u << 20;

struct Forwarded {
  std::string cwd;
  std::vector<std::string> args;
};

std::string build_text(std::string_view cwd, const std::vector<std::string>& args);
// Splits at every "|": the first piece is the directory, the rest the arguments.
Forwarded split_text(std::string_view text);

std::string encode_frame(std::uint32_t code, std::string_view text);

struct FrameHeader {
  std::uint32_t code;
  std::uint32_t length;
};
inline constexpr size_t kHeaderSize = 8;
// Nothing when the length exceeds kMaxText.
std::optional<FrameHeader> decode_header(const unsigned char (&bytes)[kHeaderSize]);

}  // namespace quarvo::handover
