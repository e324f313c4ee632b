#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "http/turns.h"

using quarvo::http::Turns;

namespace {

// Waits (up to a few seconds) until `n` requests queue for a place.
bool queued(Turns& turns, std::size_t n) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (turns.waiting() != n) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace

TEST(Turns, PlacesGoToWaitersInArrivalOrderAndNewcomersQueueBehindThem) {
  Turns turns(2);
  turns.enter();
  turns.enter();  // both places taken

  std::mutex m;
  std::vector<int> order;
  std::vector<std::thread> waiters;
  for (int i = 0; i < 3; ++i) {
    waiters.emplace_back([&, i] {
      const Turns::Turn turn(turns);
      std::lock_guard lock(m);
      order.push_back(i);
    });
    ASSERT_TRUE(queued(turns, static_cast<std::size_t>(i) + 1)) << "waiter " << i << " did not queue";
  }

  // One place frees; each waiter's own leave admits the next one.
  turns.leave();
  for (auto& t : waiters) t.join();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));

  // One place is still held here and one is free: taking it does not wait, and a
  // newcomer then waits until a place is given back.
  turns.enter();
  std::thread late([&] { const Turns::Turn turn(turns); });
  ASSERT_TRUE(queued(turns, 1));
  turns.leave();
  late.join();
  turns.leave();

  // Both places are free again: two enter at once.
  turns.enter();
  turns.enter();
  EXPECT_EQ(turns.waiting(), 0u);
  turns.leave();
  turns.leave();
}
