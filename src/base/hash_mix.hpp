// The 64-bit finaliser of the library's open-addressing hashes: every bit
// of the key moves every bit of the result, so that keys differing in a few
// low bits (neighbouring numbers or cells) spread over the slots.
#pragma once

#include <cstdint>

namespace tarvik {

inline std::uint64_t mix64(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return h;
}

}  // namespace tarvik
