#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace quarvo {

// Whole answers kept in memory, each under the key it was built for (the club and
// every property of the caller that changes the text) and the version of the data it
// was built from (read from the database before the build), so that a hit is the
// answer a fresh build would give. Bounded by
// a number of answers and a number of bytes, the least recently served going first;
// an answer over the byte bound is not kept at all. Safe across threads; a build
// happens outside the lock, so two requests missing at once both build.
class KeptAnswers {
 public:
  using Text = std::shared_ptr<const std::string>;

  KeptAnswers(std::size_t max_answers, std::size_t max_bytes) : max_answers_(max_answers), max_bytes_(max_bytes) {}

  // The answer kept under `key` for data at `version`, when still valid at `now` (an
  // ISO instant); an answer of another version is dropped.
  Text find(const std::string& key, std::int64_t version, const std::string& now);
  // Keeps `text`, built from data at `version`, under `key` until `valid_until` (an
  // ISO instant; empty: no end), in place of what the key held.
  void keep(const std::string& key, std::int64_t version, Text text, std::string valid_until);

 private:
  struct Entry {
    std::string key;
    std::int64_t version;
    Text text;
    std::string valid_until;
  };
  void drop_over_bounds();

  const std::size_t max_answers_, max_bytes_;
  std::mutex mutex_;
  std::list<Entry> entries_;  // most recently served first
  std::size_t bytes_ = 0;
};

}  // namespace quarvo
