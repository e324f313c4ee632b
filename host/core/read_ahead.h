#pragma once
// One bridged body, read ahead of its reader. Pieces are asked for while fewer than
// `ahead` bytes wait, so the transfer goes on while the reader (WebKit, on the main loop)
// takes the bytes already here; a reader that asked for each piece only when it needed
// it left the transfer standing still for two thread hops per piece.
// Safe to use from any thread; the piece callbacks come on the bridge's thread.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "http_bridge.h"
#include "outcome.h"

namespace quarvo::http {

class ReadAhead : public std::enable_shared_from_this<ReadAhead> {
 public:
  // Asks the bridge for the body's next piece (Exchanges::read for one exchange).
  using Ask = std::function<void(Bridge::PieceCallback)>;
  // A read that had to wait is over: the number of bytes copied (0 at the end) or why
  // the body failed.
  using Ready = std::function<void(Outcome<std::size_t>)>;

  // Starts asking at once: the first piece is on its way before the reader's first read.
  static std::shared_ptr<ReadAhead> start(Ask ask, std::size_t ahead);

  // Copies up to `count` bytes into `buffer`. With bytes here, the end or a failure the
  // result comes back now; otherwise nothing comes back, and `ready` is called once
  // bytes (already copied into `buffer`), the end or a failure arrive. One read at a
  // time; `buffer` must stay valid until it is answered.
  std::optional<Outcome<std::size_t>> read(char* buffer, std::size_t count, Ready ready);
  // The reader went away: no more asking, what waits is dropped. True when the body had
  // not ended yet (the transfer is then the caller's to cancel).
  bool stop();

 private:
  ReadAhead(Ask ask, std::size_t ahead) : ask_(std::move(ask)), ahead_(ahead) {}
  void on_piece(Outcome<std::string> piece);
  // With the lock held: whether another piece should be asked for now (and marks it asked).
  bool should_ask();
  void ask_next();
  std::size_t take(char* buffer, std::size_t count);
  std::optional<Outcome<std::size_t>> result_if_any(char* buffer, std::size_t count);

  const Ask ask_;
  const std::size_t ahead_;
  std::mutex mutex_;
  std::deque<std::string> pieces_;  // bytes only, without the piece marker
  std::size_t offset_ = 0;          // already read of pieces_.front()
  std::size_t waiting_bytes_ = 0;   // not yet read, over all pieces
  bool asking_ = false;
  bool ended_ = false;  // the end piece or a failure came
  bool stopped_ = false;
  std::optional<std::string> failure_;
  Ready ready_;
  char* ready_buffer_ = nullptr;
  std::size_t ready_count_ = 0;
};

}  // namespace quarvo::http
