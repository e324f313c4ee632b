#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>

namespace quarvo::http {

// Lets at most `width` requests run their handlers at once and hands the free places
// out first come, first served.
//
// The listener keeps one thread per kept-alive connection, so a busy club has dozens
// of request threads on a machine with two cores. Left to themselves they all run at
// once, the scheduler slices them in turns of a few milliseconds, and a request that
// loses its slice waits for every other one: the median stays low while the slowest
// answers take ten times longer. Waiting here in arrival order instead, a request
// runs to its end once it starts, and the wait is shared evenly.
class Turns {
 public:
  explicit Turns(std::size_t width) : free_(width > 0 ? width : 1) {}
  Turns(const Turns&) = delete;
  Turns& operator=(const Turns&) = delete;

  void enter() {
    std::unique_lock lock(mutex_);
    if (free_ > 0 && waiting_.empty()) {
      --free_;
      return;
    }
    Waiter me;
    waiting_.push_back(&me);
    me.called.wait(lock, [&] { return me.admitted; });
  }

  void leave() {
    std::lock_guard lock(mutex_);
    if (waiting_.empty()) {
      ++free_;
      return;
    }
    // The place passes straight to the longest waiter, so a newcomer cannot take it.
    Waiter* next = waiting_.front();
    waiting_.pop_front();
    next->admitted = true;
    next->called.notify_one();
  }

  // Requests waiting for a place now.
  std::size_t waiting() {
    std::lock_guard lock(mutex_);
    return waiting_.size();
  }

  // Holds a place for one scope.
  class Turn {
   public:
    explicit Turn(Turns& turns) : turns_(turns) { turns_.enter(); }
    ~Turn() { turns_.leave(); }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

   private:
    Turns& turns_;
  };

 private:
  struct Waiter {
    std::condition_variable called;
    bool admitted = false;
  };

  std::mutex mutex_;
  std::size_t free_;
  std::deque<Waiter*> waiting_;
};

}  // namespace quarvo::http
