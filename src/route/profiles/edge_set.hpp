// The directed edges (a, b) of a triangle listing, hashed, so that the
// profile walks find the reverse of an edge without searching the list.
#pragma once

#include <cstdint>

#include "base/scratch.hpp"
#include "base/table_view.hpp"

namespace tarvik::detail {

// Room for `most` edges; ok() is false when the storage cannot be had (the
// caller then searches its list).
class EdgeSet {
 public:
  explicit EdgeSet(i64 most) {
    i64 h = 64;
    while (h < 2 * most && h < (i64{1} << 40)) h *= 2;
    if (keys_.reserve(h)) {
      mask_ = h - 1;
      for (i64 i = 0; i < h; ++i) keys_[i] = kEmpty;
    }
  }
  bool ok() const { return keys_.ok(); }
  bool contains(i32 a, i32 b) const {
    const i64 k = key(a, b);
    for (i64 s = slot(k);; s = (s + 1) & mask_) {
      if (keys_[s] == k) return true;
      if (keys_[s] == kEmpty) return false;
    }
  }
  void insert(i32 a, i32 b) {
    const i64 k = key(a, b);
    i64 s = slot(k);
    while (keys_[s] != kEmpty && keys_[s] != k) s = (s + 1) & mask_;
    keys_[s] = k;
  }

 private:
  static constexpr i64 kEmpty = INT64_MIN;
  static i64 key(i32 a, i32 b) {
    return static_cast<i64>((static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) |
                            static_cast<uint32_t>(b));
  }
  i64 slot(i64 k) const {
    return static_cast<i64>((static_cast<uint64_t>(k) * 0x9E3779B97F4A7C15ULL) >> 20) & mask_;
  }
  Scratch<i64> keys_;
  i64 mask_ = 0;
};

}  // namespace tarvik::detail
