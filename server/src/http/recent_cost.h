#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>

namespace quarvo::http {

// How long a route's answers took lately, so that a whole list is sent to the
// heavy lane only where it is long: the members of a small club answer in a
// millisecond and would only queue behind each other there, those of a
// federation take a core for a good while.
class RecentCost {
 public:
  // A read the page waits on should take less than this.
  static constexpr std::chrono::microseconds kHeavy{20'000};

  bool heavy() const { return recent_us_.load(std::memory_order_relaxed) >= kHeavy.count(); }

  // Each answer moves the figure a quarter of the way towards its own time; two
  // answers at once may lose one of the two steps, which only delays the change.
  void record(std::chrono::microseconds took) {
    const auto old = recent_us_.load(std::memory_order_relaxed);
    recent_us_.store((3 * old + took.count()) / 4, std::memory_order_relaxed);
  }

 private:
  std::atomic<std::int64_t> recent_us_{0};
};

}  // namespace quarvo::http
