#pragma once
// The page's bridged requests as plain requests of the app's own origin: the page posts
// to kExchangePath with the request's description in one header and its body as the
// request body; the answer carries the response head in one header and streams the
// body bytes as they are. No body is ever re-encoded on the way.
//
// The page names each exchange with an id of its own so that it can cancel it (before
// or during the body) and ask why a body failed, over the invoke channel.
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "http_bridge.h"
#include "outcome.h"

namespace quarvo::http {

inline constexpr std::string_view kExchangePath = "/__bridge";
// Request: percent-encoded JSON {id, method, url, headers: [[name, value]…], connectTimeout?}.
inline constexpr const char* kExchangeRequestHeader = "X-Quarvo-Bridge";
// Answer: percent-encoded JSON {status, statusText, url, headers} or {error}.
inline constexpr const char* kExchangeHeadHeader = "X-Quarvo-Head";

struct ExchangeRequest {
  std::string id;
  RequestRecord record;
};

// `description` is the request header's value as received; `body` the raw request body.
Outcome<ExchangeRequest> parse_exchange(std::string_view description, std::string body);
// The value of the answer's head header.
std::string head_header(const Outcome<ResponseHead>& head);

// The exchanges in flight, by the page's id. Safe to call from any thread.
class Exchanges {
 public:
  explicit Exchanges(Bridge& bridge) : bridge_(bridge) {}

  // Sends and executes; `done` gets the head (whose rid is the body's handle, or whose
  // body is the whole body when it was complete before the head went out) or the
  // failure text, once, possibly on the bridge's thread.
  void start(ExchangeRequest request, Bridge::HeadCallback done);
  // One piece of the body: bytes followed by kPieceData, or kPieceEnd. A failure is
  // kept for `take_failure`.
  void read(const std::string& id, std::uint64_t rid, Bridge::PieceCallback done);
  // Stops the exchange wherever it is; an id not seen yet is refused when it arrives.
  void cancel(const std::string& id);
  // Why the body of `id` failed, once; nothing when it did not.
  std::optional<std::string> take_failure(const std::string& id);

 private:
  struct Entry {
    std::uint64_t request = 0;
    std::uint64_t body = 0;  // 0 until the head is in
  };
  void forget(const std::string& id);
  void remember_failure(const std::string& id, std::string text);

  Bridge& bridge_;
  std::mutex mutex_;
  std::map<std::string, Entry> live_;
  std::deque<std::string> cancelled_early_;  // bounded: a page cancels only what it started
  std::deque<std::pair<std::string, std::string>> failures_;  // bounded, oldest dropped
};

}  // namespace quarvo::http
