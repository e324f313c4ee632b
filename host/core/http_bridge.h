#pragma once
// Host half of the HTTP bridge: libcurl transfers on one background thread, driven
// by request handles (send → execute) and body handles (read piece by piece).
// Every callback runs on the bridge thread; the caller moves results where it needs.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "http_bridge_proxy.h"
#include "http_bridge_types.h"
#include "outcome.h"
#include "scope.h"

namespace quarvo::http {

struct BridgeOptions {
  std::string user_agent;   // sent when the page gives none
  std::string cookie_jar;   // file kept across runs; empty: cookies live in memory only
  size_t piece_size = 64 * 1024;
  size_t buffer_limit = 256 * 1024;  // received but unread bytes before the transfer pauses
  long max_redirections = 10;
  EnvLookup env = process_environment();
};

std::string default_user_agent();

class Bridge {
 public:
  using HeadCallback = std::function<void(Outcome<ResponseHead>)>;
  using PieceCallback = std::function<void(Outcome<std::string>)>;

  Bridge(HttpScope scope, BridgeOptions options);
  ~Bridge();
  Bridge(const Bridge&) = delete;
  Bridge& operator=(const Bridge&) = delete;

  // Checks the scope at once (nothing is sent for a refused address) and starts the
  // transfer in the background. Returns the request handle.
  Outcome<std::uint64_t> send(RequestRecord request);
  void cancel(std::uint64_t rid);
  // With `whole_body`, a body that is complete by the time the head is handed over
  // comes in the head itself instead of through read_body.
  void execute(std::uint64_t rid, HeadCallback done, bool whole_body = false);
  // One piece: body bytes followed by kPieceData, or only kPieceEnd at the end.
  void read_body(std::uint64_t rid, PieceCallback done);
  void cancel_body(std::uint64_t rid);

 private:
  struct Transfer;
  struct Worker;

  void post(std::function<void(Worker&)> command);

  HttpScope scope_;
  BridgeOptions options_;
  std::atomic<std::uint64_t> next_id_{1};
  std::once_flag started_;
  std::atomic<bool> started_flag_{false};
  std::unique_ptr<Worker> worker_;
  std::thread thread_;
};

}  // namespace quarvo::http
