/*
 * Implements the read-ahead body. All state lives under `mutex_`, while `ask_` and the `ready`
 * callback are called only after the lock is released. `asking_` keeps at most one piece request
 * outstanding. Each arriving piece may start the next while fewer than `ahead_` bytes wait. A read
 * either answers at once or parks its buffer and callback until `on_piece` can answer it. `stop`
 * cuts off both.
 */
#include "read_ahead.h"

#include <algorithm>
#include <cstring>

namespace quarvo::http {

std::shared_ptr<ReadAhead> ReadAhead::start(Ask ask, std::size_t ahead) {
  std::shared_ptr<ReadAhead> self(new ReadAhead(std::move(ask), ahead));
  {
    std::lock_guard lock(self->mutex_);
    // Marking the ask before `ask_next` keeps a read that arrives meanwhile from asking a second
    // time.
    self->asking_ = true;
  }
  self->ask_next();
  return self;
}

bool ReadAhead::should_ask() {
  if (asking_ || ended_ || stopped_ || waiting_bytes_ >= ahead_) return false;
  asking_ = true;
  return true;
}

void ReadAhead::ask_next() {
  // The piece may outlive the reader; it then lands here and is dropped.
  ask_([self = shared_from_this()](Outcome<std::string> piece) { self->on_piece(std::move(piece)); });
}

std::size_t ReadAhead::take(char* buffer, std::size_t count) {
  std::size_t done = 0;
  while (done < count && !pieces_.empty()) {
    const std::string& front = pieces_.front();
    const std::size_t n = std::min(count - done, front.size() - offset_);
    std::memcpy(buffer + done, front.data() + offset_, n);
    done += n;
    offset_ += n;
    if (offset_ == front.size()) {
      pieces_.pop_front();
      offset_ = 0;
    }
  }
  waiting_bytes_ -= done;
  return done;
}

std::optional<Outcome<std::size_t>> ReadAhead::result_if_any(char* buffer, std::size_t count) {
  // A count of 0 answers 0 at once, even after the end or a failure. Bytes already here are handed
  // out before any failure or end is reported, so data that came before a failure still reaches
  // the reader.
  if (waiting_bytes_ > 0 || count == 0) return Outcome<std::size_t>::success(take(buffer, count));
  if (failure_) return Outcome<std::size_t>::failure(*failure_);
  if (ended_) return Outcome<std::size_t>::success(0);
  return std::nullopt;
}

std::optional<Outcome<std::size_t>> ReadAhead::read(char* buffer, std::size_t count, Ready ready) {
  std::optional<Outcome<std::size_t>> result;
  bool ask = false;
  {
    std::lock_guard lock(mutex_);
    if (stopped_) return Outcome<std::size_t>::failure(kCancelled);
    result = result_if_any(buffer, count);
    if (!result) {
      ready_ = std::move(ready);
      ready_buffer_ = buffer;
      ready_count_ = count;
    }
    ask = should_ask();
  }
  if (ask) ask_next();
  return result;
}

void ReadAhead::on_piece(Outcome<std::string> piece) {
  Ready ready;
  std::optional<Outcome<std::size_t>> result;
  bool ask = false;
  {
    std::lock_guard lock(mutex_);
    asking_ = false;
    if (stopped_) return;
    if (!piece.ok()) {
      ended_ = true;
      failure_ = std::move(piece.error);
    } else if (piece.value->size() == 1 && piece.value->back() == kPieceEnd) {
      ended_ = true;
    } else {
      piece.value->pop_back();  // the data marker
      waiting_bytes_ += piece.value->size();
      if (!piece.value->empty()) pieces_.push_back(std::move(*piece.value));
    }
    if (ready_) {
      result = result_if_any(ready_buffer_, ready_count_);
      // The parked read is cleared under the lock but called only after the lock is released. This
      // lets the reader call `read` again from inside `ready`.
      if (result) ready = std::exchange(ready_, nullptr);
    }
    ask = should_ask();
  }
  if (ask) ask_next();
  if (ready) ready(std::move(*result));
}

bool ReadAhead::stop() {
  std::lock_guard lock(mutex_);
  // Reports whether the body was still open, meaning neither ended nor already stopped, so a
  // second `stop` returns false.
  const bool open = !ended_ && !stopped_;
  stopped_ = true;
  pieces_.clear();
  waiting_bytes_ = 0;
  ready_ = nullptr;
  return open;
}

}  // namespace quarvo::http
