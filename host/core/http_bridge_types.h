#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quarvo::http {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// What the page hands to send.
struct RequestRecord {
  std::string method = "GET";
  std::string url;
  HeaderList headers;
  std::optional<std::string> data;  // raw bytes; nothing when the body is empty
  std::optional<long> connect_timeout_ms;
  std::optional<long> max_redirections;
};

// Answer of execute: available as soon as the status line and headers are in.
struct ResponseHead {
  int status = 0;
  std::string status_text;
  std::string url;
  HeaderList headers;
  std::uint64_t rid = 0;  // body handle
  // The whole body, when it was already in and the caller asked for it so: there is no
  // body handle to read then (rid stays 0).
  std::optional<std::string> body;
};

// Flags closing every piece handed to the page.
inline constexpr char kPieceData = 0;
inline constexpr char kPieceEnd = 1;

inline constexpr const char* kCancelled = "Request cancelled";

}  // namespace quarvo::http
