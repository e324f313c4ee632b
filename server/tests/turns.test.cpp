#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "http/recent_cost.h"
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

namespace {

using quarvo::http::Lanes;

// Waits (up to a few seconds) until `ready` holds.
template <class Ready>
bool eventually(Ready ready) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace

TEST(Lanes, LightRequestsFindPlacesWhileHeavyOnesQueueInTheirOwnLane) {
  Lanes lanes(4, 1);
  std::mutex m;
  std::condition_variable cv;
  bool release_heavy = false, release_light = false;
  std::vector<std::string> done;

  // One heavy request runs and holds its place until told to finish; three more
  // heavy ones arrive behind it.
  std::vector<std::thread> heavy;
  int running_heavy = 0;
  for (int i = 0; i < 4; ++i) {
    heavy.emplace_back([&, i] {
      const Lanes::Turn turn(lanes, true);
      std::unique_lock lock(m);
      ++running_heavy;
      cv.wait(lock, [&] { return release_heavy; });
      done.push_back("heavy " + std::to_string(i));
    });
    if (i == 0) ASSERT_TRUE(eventually([&] { std::lock_guard l(m); return running_heavy == 1; }));
    else ASSERT_TRUE(eventually([&] { return lanes.heavy_waiting() == static_cast<std::size_t>(i); }));
  }

  // Three light requests all get in at once beside it (the heavy lane holds one
  // of the four places) and finish while every heavy one still waits or runs.
  std::vector<std::thread> light;
  int running_light = 0;
  for (int i = 0; i < 3; ++i)
    light.emplace_back([&, i] {
      const Lanes::Turn turn(lanes, false);
      std::unique_lock lock(m);
      ++running_light;
      cv.notify_all();
      cv.wait(lock, [&] { return release_light; });
      done.push_back("light " + std::to_string(i));
    });
  {
    std::unique_lock lock(m);
    ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(5), [&] { return running_light == 3; }))
        << "light requests were held up behind heavy ones";
    release_light = true;
    cv.notify_all();
  }
  for (auto& t : light) t.join();
  EXPECT_EQ(lanes.heavy_waiting(), 3u);
  {
    std::lock_guard lock(m);
    EXPECT_EQ(done.size(), 3u);
    for (const auto& who : done) EXPECT_EQ(who.rfind("light", 0), 0u) << who;
    release_heavy = true;
    cv.notify_all();
  }

  // The heavy ones then run one at a time, in arrival order.
  for (auto& t : heavy) t.join();
  ASSERT_EQ(done.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(done.begin() + 3, done.end()),
            (std::vector<std::string>{"heavy 0", "heavy 1", "heavy 2", "heavy 3"}));
  EXPECT_EQ(lanes.waiting(), 0u);
}

TEST(RecentCost, AWholeListTurnsHeavyOnceItsAnswersTakeLongAndLightOnceTheyAreQuickAgain) {
  using quarvo::http::RecentCost;
  using std::chrono::milliseconds;
  RecentCost cost;
  EXPECT_FALSE(cost.heavy());  // a small club's list never waits in the heavy lane
  for (int i = 0; i < 20; ++i) cost.record(milliseconds(2));
  EXPECT_FALSE(cost.heavy());
  // A list that has grown long: after a few slow answers it is heavy.
  int slow = 0;
  while (!cost.heavy() && slow < 10) {
    cost.record(milliseconds(200));
    ++slow;
  }
  EXPECT_TRUE(cost.heavy());
  EXPECT_LE(slow, 2);
  // One quick answer among slow ones does not flip it; a run of quick ones does.
  cost.record(milliseconds(1));
  cost.record(milliseconds(200));
  EXPECT_TRUE(cost.heavy());
  for (int i = 0; i < 10; ++i) cost.record(milliseconds(1));
  EXPECT_FALSE(cost.heavy());
}
