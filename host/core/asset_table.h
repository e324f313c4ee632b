#pragma once
// The embedded document: a read-only table of Brotli streams keyed by absolute path.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quarvo::assets {

struct Entry {
  std::string_view key;      // absolute path inside the document, always beginning with "/"
  std::uint32_t offset;      // of the Brotli stream inside the blob
  std::uint32_t stored_size; // compressed bytes
  std::uint32_t size;        // decompressed bytes
};

// What the generator emits: entries in key order, a hash-and-displace index over them
// and the blob holding every compressed stream back to back.
struct TableData {
  std::span<const Entry> entries;
  std::span<const std::uint32_t> displacements;  // one per bucket
  std::span<const std::int32_t> slots;            // entry index, or -1 for a free slot
  const std::uint8_t* blob;
};

class Table {
 public:
  explicit Table(const TableData& data) : data_(data) {}

  // Exact key lookup: one hash and one comparison.
  const Entry* find(std::string_view key) const;

  // The bytes of an entry, decompressed into a fresh buffer on every call.
  std::vector<std::uint8_t> read(const Entry& entry) const;

  std::span<const std::uint8_t> stored(const Entry& entry) const {
    return {data_.blob + entry.offset, entry.stored_size};
  }
  std::span<const Entry> entries() const { return data_.entries; }

 private:
  TableData data_;
};

// The table linked into the executable.
const Table& embedded();

}  // namespace quarvo::assets
