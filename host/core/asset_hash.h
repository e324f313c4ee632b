#pragma once
// Hash shared by the build-time table generator and the run-time lookup: both sides
// must agree bit for bit, so it lives in one header with no dependencies.
#include <cstdint>
#include <string_view>

namespace quarvo::assets {

constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ULL;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ULL;

constexpr std::uint64_t fnv1a(std::string_view text, std::uint64_t seed = kFnvOffset) {
  std::uint64_t h = seed;
  for (unsigned char c : text) {
    h ^= c;
    h *= kFnvPrime;
  }
  return h;
}

// First level: which displacement bucket a key falls into.
constexpr std::uint32_t bucket_of(std::string_view key, std::uint32_t bucket_count) {
  return static_cast<std::uint32_t>(fnv1a(key) % bucket_count);
}

// Second level: the slot of a key once its bucket's displacement is known.
constexpr std::uint32_t slot_of(std::string_view key, std::uint32_t displacement, std::uint32_t slot_count) {
  const std::uint64_t seed = kFnvOffset ^ (0x9e3779b97f4a7c15ULL * (displacement + 1ULL));
  std::uint64_t h = fnv1a(key, seed);
  h ^= h >> 29;  // fold high bits in: the modulus alone would only see the low ones
  return static_cast<std::uint32_t>(h % slot_count);
}

}  // namespace quarvo::assets
