// The library's one grow-only scratch area: work storage that no contract
// fixes (sort keys, copies, the indexes of faster paths).
//
// A routine reserves typed storage for the length of its body:
//
//   Scratch<i32> keys(n);
//   if (!keys.ok()) return plain_path(...);
//   ... keys[0] .. keys[n - 1], or keys.vec()(1) .. keys.vec()(n) ...
//
// Reservations nest (a routine holding one may call another that reserves
// more) and are given back in the reverse order, when the Scratch goes out of
// scope. Each nesting depth keeps its block between calls and only grows it,
// so a routine called again with the same sizes allocates nothing. The
// contents are not initialised and do not survive the reservation. A
// reservation that cannot be had (allocation failure, a size below 0 or
// above kScratchMaxBytes, more than kScratchDepth at once) is empty: ok() is
// false and the caller runs its plain path. Not thread-safe, like the rest of
// the library's work storage.
#pragma once

#include <cstddef>

#include "base/table_view.hpp"

namespace tarvik {

// The largest reservation in bytes (8 GiB), and the deepest nesting.
inline constexpr i64 kScratchMaxBytes = i64{1} << 33;
inline constexpr i32 kScratchDepth = 16;

namespace detail {
// The block of the next free depth, grown to at least `bytes` (aligned for
// any type); null when it cannot be had. depth receives the depth taken
// (-1 on failure) and is handed back to scratch_release.
void* scratch_acquire(i64 bytes, i32& depth);
void scratch_release(i32 depth);
}  // namespace detail

// The bytes the area holds over all depths (for tests and benchmarks).
i64 scratch_reserved_bytes();

// The nesting depths not held at the moment: how many reservations can
// still be made before one fails for depth. A fast path that holds storage
// while slower paths beneath it reserve their own asks this first, so that
// it never takes a depth one of them would have had.
i32 scratch_depths_free();

template <class T>
class Scratch {
 public:
  // An empty reservation, to be made later with reserve().
  Scratch() = default;
  explicit Scratch(i64 n) { reserve(n); }
  // Reserves n elements; only once, on an empty Scratch. False when the
  // storage cannot be had (the Scratch stays empty).
  bool reserve(i64 n) {
    if (depth_ >= 0 || n < 0 || n > kScratchMaxBytes / static_cast<i64>(sizeof(T))) return false;
    data_ = static_cast<T*>(detail::scratch_acquire(n * static_cast<i64>(sizeof(T)), depth_));
    if (data_ != nullptr) n_ = n;
    return data_ != nullptr;
  }
  ~Scratch() {
    if (depth_ >= 0) detail::scratch_release(depth_);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  bool ok() const { return depth_ >= 0; }
  T* data() const { return data_; }
  i64 size() const { return n_; }
  T& operator[](i64 i) const { return data_[i]; }
  // 1-based view of the n elements (range-checked in checked builds).
  Vec<T> vec() const { return Vec<T>(data_, n_); }

 private:
  T* data_ = nullptr;
  i64 n_ = 0;
  i32 depth_ = -1;
};

}  // namespace tarvik
