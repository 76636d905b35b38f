// Items grouped by a 64-bit key, for the hash twins of scans that look for
// the first later entry with the same value (the same point number, the same
// edge): group g lists its items in ascending number, as a plain scan would
// meet them. Keys within a range of about 2m values index a table directly,
// other keys go through an open-addressing hash table. Storage comes from
// the scratch area; when it cannot be had build() answers false and the
// caller takes its plain path.
#pragma once

#include <cstdint>

#include "base/scratch.hpp"
#include "base/table_view.hpp"

namespace tarvik {

// Two 32-bit values as one key (the first in the high half).
inline i64 pair_key(i32 a, i32 b) {
  return static_cast<i64>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) |
                          static_cast<std::uint32_t>(b));
}

// Slot (1..mask+1) of a key in an open-addressing table of mask+1 slots.
inline i64 hash_slot(i64 k, i64 mask) {
  std::uint64_t z = static_cast<std::uint64_t>(k) + 0x9e3779b97f4a7c15ULL;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  z ^= z >> 31;
  return static_cast<i64>(z & static_cast<std::uint64_t>(mask)) + 1;
}

class KeyGroups {
 public:
  // Groups the items 1..m by key(i). False when the tables cannot be had.
  template <class KeyOf>
  bool build(i64 m, KeyOf key) {
    ngroups_ = 0;
    if (m < 0 || m >= INT32_MAX) return false;
    i64 kmin = 0, kmax = -1;
    for (i64 i = 1; i <= m; ++i) {
      const i64 k = key(i);
      if (i == 1 || k < kmin) kmin = k;
      if (i == 1 || k > kmax) kmax = k;
    }
    // A small range of keys: the key indexes the table itself (a range
    // wider than an i64 holds is not small).
    i64 span = 0;
    direct_ = m > 0 && !__builtin_sub_overflow(kmax, kmin, &span) && span >= 0 &&
              span < 2 * m + 1024;
    i64 h = 0;
    if (direct_) {
      kmin_ = kmin;
      h = kmax - kmin + 1;
    } else {
      h = 16;
      while (h < m + m / 2) h *= 2;
      hmask_ = h - 1;
      if (!keys_.reserve(h)) return false;
      hkey_ = keys_.vec();
    }
    // One block: the table, the group of each item, the group starts and
    // the members.
    if (!block_.reserve(h + (m + 1) + (m + 2) + (m + 1))) return false;
    i32* b = block_.data();
    hgroup_ = Vec<i32>(b, h);
    group_of_ = Vec<i32>(b + h, m + 1);
    start_ = Vec<i32>(b + h + m + 1, m + 2);
    members_ = Vec<i32>(b + h + 2 * m + 3, m + 1);
    for (i64 s = 1; s <= h; ++s) hgroup_(s) = 0;
    for (i64 i = 1; i <= m; ++i) {
      const i64 k = key(i);
      i64 s = 0;
      if (direct_) {
        s = k - kmin_ + 1;
      } else {
        s = hash_slot(k, hmask_);
        while (hgroup_(s) != 0 && hkey_(s) != k) s = (s & hmask_) + 1;
        if (hgroup_(s) == 0) hkey_(s) = k;
      }
      if (hgroup_(s) == 0) {
        hgroup_(s) = ++ngroups_;
        start_(ngroups_) = 0;
      }
      group_of_(i) = hgroup_(s);
      ++start_(hgroup_(s));
    }
    // Counts to start positions; start_ then serves as each group's fill
    // pointer and is shifted back afterwards.
    i32 pos = 1;
    for (i32 g = 1; g <= ngroups_; ++g) {
      const i32 c = start_(g);
      start_(g) = pos;
      pos += c;
    }
    start_(ngroups_ + 1) = pos;
    for (i64 i = 1; i <= m; ++i) {
      const i32 g = group_of_(i);
      members_(start_(g)) = static_cast<i32>(i);
      ++start_(g);
    }
    for (i32 g = ngroups_; g >= 2; --g) start_(g) = start_(g - 1);
    if (ngroups_ >= 1) start_(1) = 1;
    return true;
  }

  // The group of a key, 0 when no item has it.
  i32 find(i64 k) const {
    if (direct_) {
      i64 off = 0;
      if (k < kmin_ || __builtin_sub_overflow(k, kmin_, &off) || off >= hgroup_.size()) return 0;
      return hgroup_(k - kmin_ + 1);
    }
    i64 s = hash_slot(k, hmask_);
    while (hgroup_(s) != 0) {
      if (hkey_(s) == k) return hgroup_(s);
      s = (s & hmask_) + 1;
    }
    return 0;
  }
  i32 ngroups() const { return ngroups_; }
  // Group g lists member(first(g)) .. member(end(g) - 1).
  i32 first(i32 g) const { return start_(g); }
  i32 end(i32 g) const { return start_(g + 1); }
  i32 member(i32 pos) const { return members_(pos); }

 private:
  bool direct_ = false;
  i64 kmin_ = 0;
  i64 hmask_ = 0;
  i32 ngroups_ = 0;
  Scratch<i64> keys_;
  Scratch<i32> block_;
  Vec<i64> hkey_;
  Vec<i32> hgroup_, group_of_, start_, members_;
};

}  // namespace tarvik
