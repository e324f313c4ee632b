#pragma once
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quarvo {

// A text held as a list of shared, immutable chunks, read as their concatenation.
// An answer of megabytes rebuilt after a small change can then take most of its
// chunks from the answer before by pointer, instead of copying them into a fresh
// string (and faulting in fresh memory for it).
class ChunkedText {
 public:
  using Chunk = std::shared_ptr<const std::string>;

  ChunkedText() = default;
  explicit ChunkedText(std::string whole) : ChunkedText(std::vector<Chunk>{std::make_shared<const std::string>(std::move(whole))}) {}
  explicit ChunkedText(std::vector<Chunk> chunks) : chunks_(std::move(chunks)) {
    ends_.reserve(chunks_.size());
    std::size_t end = 0;
    for (const auto& c : chunks_) ends_.push_back(end += c->size());
  }

  std::size_t size() const { return ends_.empty() ? 0 : ends_.back(); }
  const std::vector<Chunk>& chunks() const { return chunks_; }

  // The rest of the chunk that holds byte `offset` (empty at or past the end).
  std::string_view from(std::size_t offset) const {
    const auto it = std::upper_bound(ends_.begin(), ends_.end(), offset);
    if (it == ends_.end()) return {};
    const auto i = static_cast<std::size_t>(it - ends_.begin());
    const std::size_t start = *it - chunks_[i]->size();
    return std::string_view(*chunks_[i]).substr(offset - start);
  }

  // The whole text in one string (a copy: for tests and small answers).
  std::string joined() const {
    std::string out;
    out.reserve(size());
    for (const auto& c : chunks_) out += *c;
    return out;
  }

 private:
  std::vector<Chunk> chunks_;
  std::vector<std::size_t> ends_;  // where each chunk ends in the whole text
};

}  // namespace quarvo
