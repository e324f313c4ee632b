#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/chunked_text.h"

namespace quarvo {

// One stretch of a kept answer's text that stands for one item of the data (a row
// under a version of its own), so that after a change only the items whose
// versions moved are written again and the rest is taken from the text before.
struct KeptPiece {
  std::int64_t id = 0;
  std::int64_t version = 0;
  std::size_t offset = 0, size = 0;  // where it sits in its chunk of the answer's text
  std::string valid_until;           // ISO instant after which it reads otherwise; empty: never
  std::int64_t counts[2] = {0, 0};   // what it adds to the figures the answer sums up
  std::size_t chunk = 0;             // which chunk of the answer's text holds it
};

// Whole answers kept in memory, each under the key it was built for (the club and
// every property of the caller that changes the text) and the version of the data it
// was built from (read from the database before the build), so that a hit is the
// answer a fresh build would give. Bounded by
// a number of answers and a number of bytes, the least recently served going first;
// an answer over the byte bound is not kept at all. Safe across threads; a build
// happens outside the lock, so two requests missing at once both build.
class KeptAnswers {
 public:
  using Text = std::shared_ptr<const ChunkedText>;
  using Pieces = std::shared_ptr<const std::vector<KeptPiece>>;

  // What a key held last, served or no longer: the text and its pieces, from which
  // the next build copies what did not change.
  struct Material {
    Text text;
    Pieces pieces;
  };

  KeptAnswers(std::size_t max_answers, std::size_t max_bytes) : max_answers_(max_answers), max_bytes_(max_bytes) {}

  // The answer kept under `key` for data at `version`, when still valid at `now` (an
  // ISO instant). An answer of another version, or past its end, is served no more;
  // it stays as material until the key is kept again or the bounds drop it.
  Text find(const std::string& key, std::int64_t version, const std::string& now);
  // What `key` holds, whatever its version (empty when nothing).
  Material material(const std::string& key);
  // Keeps `text`, built from data at `version`, under `key` until `valid_until` (an
  // ISO instant; empty: no end), in place of what the key held; `pieces`, when
  // given, tell where each item of the data sits in it.
  void keep(const std::string& key, std::int64_t version, Text text, std::string valid_until,
            Pieces pieces = nullptr);

 private:
  struct Entry {
    std::string key;
    std::int64_t version;
    Text text;
    std::string valid_until;
    Pieces pieces;
    std::size_t bytes;
    bool served;  // false once found of another version or past its end
  };
  void drop_over_bounds();

  const std::size_t max_answers_, max_bytes_;
  std::mutex mutex_;
  std::list<Entry> entries_;  // most recently served first
  std::size_t bytes_ = 0;
};

// Builds a kept answer's text again from the one before: a head, then the pieces in
// their new order, in segments of about `segment_bytes` joined by commas, then the
// tail the caller adds. A whole segment of the text before whose pieces all come
// again, in the same order, each still the same, is taken by pointer; the other
// pieces the text before still holds are copied, and only the rest are written.
class PieceAssembler {
 public:
  static constexpr std::size_t kSegmentBytes = 256u << 10;

  // What a written piece adds to the bookkeeping.
  struct Facts {
    std::string valid_until;
    std::int64_t counts[2] = {0, 0};
  };
  struct Key {
    std::int64_t id, version;
  };
  // Appends the piece `id` to `out` as JSON (no separator) and tells its facts.
  using Write = std::function<Facts(std::int64_t id, std::string& out)>;

  struct Built {
    std::vector<ChunkedText::Chunk> chunks;  // the head and the pieces; the tail is the caller's
    std::vector<KeptPiece> pieces;
    std::int64_t counts[2] = {0, 0};  // summed over the pieces
    std::string open_until;           // the earliest end of a piece's validity (empty: none)
  };

  // `now` (an ISO instant) drops the pieces of `before` past their validity.
  PieceAssembler(const KeptAnswers::Material& before, const std::string& now,
                 std::size_t segment_bytes = kSegmentBytes);

  // Whether the text before still holds the piece `id` at `version`.
  bool has(std::int64_t id, std::int64_t version) const;
  // The pieces in `order`, those `has` denies written by `write`.
  Built build(std::string head, const std::vector<Key>& order, const Write& write) const;

 private:
  struct Old {
    const KeptPiece* piece;
    std::size_t index;  // in the pieces before
  };
  // Held, not referred to: the pieces below point into it.
  const KeptAnswers::Material before_;
  const std::size_t segment_bytes_;
  std::unordered_map<std::int64_t, Old> old_;
};

}  // namespace quarvo
