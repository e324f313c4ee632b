#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "read_ahead.h"

namespace quarvo::http {
namespace {

// Stands in for the bridge: keeps every ask until the test answers it.
struct FakeBridge {
  std::vector<Bridge::PieceCallback> asks;
  ReadAhead::Ask ask() {
    return [this](Bridge::PieceCallback done) { asks.push_back(std::move(done)); };
  }
  size_t open() const {
    size_t n = 0;
    for (const auto& a : asks) n += a ? 1 : 0;
    return n;
  }
  // Answers the oldest open ask.
  void answer(Outcome<std::string> piece) {
    for (auto& a : asks) {
      if (a) return std::exchange(a, nullptr)(std::move(piece));
    }
    FAIL() << "no ask is open";
  }
  void data(const std::string& bytes) { answer(Outcome<std::string>::success(bytes + kPieceData)); }
  void end() { answer(Outcome<std::string>::success(std::string(1, kPieceEnd))); }
};

// What one read gave: now or later, bytes or the end or a failure.
struct Read {
  bool now = false;
  bool answered = false;
  Outcome<std::size_t> result = Outcome<std::size_t>::failure("not answered");
  std::string bytes;
  char buffer[64] = {};
};

void read(ReadAhead& body, Read& r, std::size_t count) {
  auto now = body.read(r.buffer, count, [&r](Outcome<std::size_t> result) {
    r.answered = true;
    r.result = std::move(result);
    if (r.result.ok()) r.bytes.assign(r.buffer, *r.result.value);
  });
  if (now) {
    r.now = r.answered = true;
    r.result = std::move(*now);
    if (r.result.ok()) r.bytes.assign(r.buffer, *r.result.value);
  }
}

TEST(ReadAhead, AsksAheadOfTheReaderUpToItsLimit) {
  FakeBridge bridge;
  auto body = ReadAhead::start(bridge.ask(), 10);
  // The first piece is asked for before anything is read.
  EXPECT_EQ(bridge.open(), 1u);
  bridge.data("abcd");
  EXPECT_EQ(bridge.open(), 1u) << "4 of 10 bytes wait: asks on";
  bridge.data("efghijkl");
  EXPECT_EQ(bridge.open(), 0u) << "12 bytes wait: no more asking";
  Read r;
  read(*body, r, 5);
  EXPECT_TRUE(r.now);
  EXPECT_EQ(r.bytes, "abcde");
  EXPECT_EQ(bridge.open(), 1u) << "below the limit again";
}

TEST(ReadAhead, ReadsCrossPiecesAndEndAfterTheLastByte) {
  struct Case {
    const char* name;
    std::vector<std::string> pieces;
    std::size_t read_size;
    std::vector<std::string> reads;  // every read's bytes, before the end
  };
  const Case cases[] = {
      {"small reads of a large piece", {"abcdefg"}, 3, {"abc", "def", "g"}},
      {"one read over several pieces", {"ab", "cd", "e"}, 10, {"abcde"}},
      {"empty pieces are no bytes", {"", "ab", ""}, 10, {"ab"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeBridge bridge;
    auto body = ReadAhead::start(bridge.ask(), 1024);
    for (const auto& piece : c.pieces) bridge.data(piece);
    bridge.end();
    for (const auto& expected : c.reads) {
      Read r;
      read(*body, r, c.read_size);
      ASSERT_TRUE(r.now && r.result.ok());
      EXPECT_EQ(r.bytes, expected);
    }
    Read last;
    read(*body, last, c.read_size);
    ASSERT_TRUE(last.now && last.result.ok());
    EXPECT_EQ(*last.result.value, 0u);
    EXPECT_FALSE(body->stop()) << "an ended body leaves nothing to cancel";
  }
}

TEST(ReadAhead, AWaitingReadIsAnsweredByWhatArrivesNext) {
  struct Case {
    const char* name;
    std::function<void(FakeBridge&)> arrives;
    bool ok;
    std::string bytes;
    std::string failure;
  };
  const Case cases[] = {
      {"bytes", [](FakeBridge& b) { b.data("xyz"); }, true, "xyz", ""},
      {"the end", [](FakeBridge& b) { b.end(); }, true, "", ""},
      {"a failure", [](FakeBridge& b) { b.answer(Outcome<std::string>::failure("connection reset")); }, false, "",
       "connection reset"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeBridge bridge;
    auto body = ReadAhead::start(bridge.ask(), 1024);
    Read r;
    read(*body, r, 8);
    EXPECT_FALSE(r.answered);
    c.arrives(bridge);
    ASSERT_TRUE(r.answered);
    EXPECT_FALSE(r.now);
    ASSERT_EQ(r.result.ok(), c.ok);
    if (c.ok) {
      EXPECT_EQ(r.bytes, c.bytes);
    } else {
      EXPECT_EQ(r.result.error, c.failure);
    }
  }
}

TEST(ReadAhead, BytesBeforeAFailureAreReadFirst) {
  FakeBridge bridge;
  auto body = ReadAhead::start(bridge.ask(), 1024);
  bridge.data("kept");
  bridge.answer(Outcome<std::string>::failure("timed out"));
  Read first, second;
  read(*body, first, 8);
  EXPECT_EQ(first.bytes, "kept");
  read(*body, second, 8);
  ASSERT_TRUE(second.now);
  EXPECT_EQ(second.result.error, "timed out");
}

TEST(ReadAhead, StoppedBodyDropsWhatComesAndAsksNoMore) {
  FakeBridge bridge;
  auto body = ReadAhead::start(bridge.ask(), 1024);
  bridge.data("ab");
  EXPECT_TRUE(body->stop()) << "stopped before its end: the transfer is to be cancelled";
  EXPECT_FALSE(body->stop());
  bridge.data("late");
  EXPECT_EQ(bridge.open(), 0u);
  Read r;
  read(*body, r, 8);
  ASSERT_TRUE(r.now);
  EXPECT_EQ(r.result.error, kCancelled);
}

}  // namespace
}  // namespace quarvo::http
