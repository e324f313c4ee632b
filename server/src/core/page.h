#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

namespace quarvo {

// One page of a long list: at most `limit` items after skipping `offset`. A list
// read without a page answers every item.
struct Page {
  std::int64_t limit = 0;
  std::int64_t offset = 0;
};
using OptPage = std::optional<Page>;

inline constexpr std::int64_t kMaxPageLimit = 200;

// The positions [first, last) of the page among `size` items filtered in memory;
// every item without a page.
inline std::pair<std::size_t, std::size_t> page_bounds(std::size_t size, const OptPage& page) {
  if (!page) return {0, size};
  const auto first = std::min(size, static_cast<std::size_t>(page->offset));
  return {first, std::min(size, first + static_cast<std::size_t>(page->limit))};
}

}  // namespace quarvo
