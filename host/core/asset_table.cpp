/*
 * Looks keys up through the table's two-level hash index and decompresses an entry's Brotli stream
 * from the blob when it is asked for.
 */
#include "asset_table.h"

#include <brotli/decode.h>

#include <stdexcept>

#include "asset_hash.h"

namespace quarvo::assets {

const Entry* Table::find(std::string_view key) const {
  // With no buckets or slots, the modulus in bucket_of or slot_of would divide by zero.
  if (data_.displacements.empty() || data_.slots.empty()) return nullptr;
  const auto buckets = static_cast<std::uint32_t>(data_.displacements.size());
  const auto slots = static_cast<std::uint32_t>(data_.slots.size());
  const std::uint32_t d = data_.displacements[bucket_of(key, buckets)];
  const std::int32_t index = data_.slots[slot_of(key, d, slots)];
  if (index < 0) return nullptr;
  const Entry& entry = data_.entries[static_cast<std::size_t>(index)];
  // An absent key still hashes to some slot, which may hold another entry, so the stored key is
  // compared.
  return entry.key == key ? &entry : nullptr;
}

std::vector<std::uint8_t> Table::read(const Entry& entry) const {
  // The buffer has the recorded size. Brotli reports the bytes it actually wrote through decoded.
  std::vector<std::uint8_t> out(entry.size);
  std::size_t decoded = out.size();
  const auto result = BrotliDecoderDecompress(entry.stored_size, data_.blob + entry.offset, &decoded, out.data());
  // The table is a build product; a stream that does not decode means a broken build.
  if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded != entry.size)
    throw std::runtime_error("corrupt embedded asset " + std::string(entry.key));
  return out;
}

}  // namespace quarvo::assets
