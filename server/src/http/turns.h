#pragma once
#include <algorithm>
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

// What a signed-in request costs, as its route declares it.
enum class Load {
  light,               // a few rows: nearly every request
  heavy,               // a printed document
  heavy_unless_paged,  // a list that answers every item unless a page is asked for
};

// The places of Turns with a narrower lane in front of them for heavy requests.
//
// A whole list of a big club or a printed document takes a core for a good part
// of a second. With one queue, four of them at once held every place and each
// small request behind them waited for one to finish. Here a heavy request first
// waits for one of a few heavy places and only then queues for a common place,
// so heavy requests never hold more than `heavy_width` common places and light
// ones always find the others.
class Lanes {
 public:
  Lanes(std::size_t width, std::size_t heavy_width)
      : all_(all_width(width)), heavy_(std::clamp<std::size_t>(heavy_width, 1, all_width(width) - 1)) {}
  Lanes(const Lanes&) = delete;
  Lanes& operator=(const Lanes&) = delete;

  // Heavy requests waiting for their lane, and requests of either kind waiting for a common place.
  std::size_t heavy_waiting() { return heavy_.waiting(); }
  std::size_t waiting() { return all_.waiting(); }

  // Holds a place (and a heavy one for a heavy request) for one scope.
  class Turn {
   public:
    Turn(Lanes& lanes, bool heavy) : lanes_(lanes), heavy_(heavy) {
      if (heavy_) lanes_.heavy_.enter();
      lanes_.all_.enter();
    }
    ~Turn() {
      lanes_.all_.leave();
      if (heavy_) lanes_.heavy_.leave();
    }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

   private:
    Lanes& lanes_;
    bool heavy_;
  };

 private:
  static std::size_t all_width(std::size_t width) { return std::max<std::size_t>(width, 2); }

  Turns all_;
  Turns heavy_;
};

}  // namespace quarvo::http
