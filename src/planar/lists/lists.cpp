// Index lists with parts, part tables and fixed-width record tables.
//
// An index list holds point numbers cut into parts by 0; a negative entry is
// a temporary mark whose absolute value is the point. A part table holds one
// (first, last) pair of list positions per part: an empty part has
// last = first - 1, a negative first marks a dead part. Record tables hold
// count records of ncols values, record k at entries (k-1)*ncols+1..k*ncols.
#include "planar/lists/lists.hpp"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/key_groups.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

// Value of the integer maps read by LST_CELL_OR_MAP that means "empty".
constexpr i32 kEmptyMapMark = 888888888;

// Entries a block of the zero search looks at together.
constexpr i32 kZeroBlock = 16;

// The first position p in from..count with v(p) == 0, count + 1 when none.
// Whole blocks without a 0 are passed over by one test each (the block's
// entries compared four by four in vector registers, with no branch between
// them); the block holding the 0 is then read entry by entry. Lists of long
// parts (rings of many points) are mostly such blocks.
i32 next_zero(const Vec<const i32>& v, i32 from, i32 count) {
  using I32x4 = i32 __attribute__((vector_size(16)));
  static_assert(kZeroBlock == 16, "four vectors of four entries a block");
  i32 p = from;
  while (p <= count - (kZeroBlock - 1)) {
    I32x4 a[4];
    std::memcpy(a, v.at(p), sizeof a);  // positions p .. p + 15
    const I32x4 zero = (a[0] == 0) | (a[1] == 0) | (a[2] == 0) | (a[3] == 0);
    std::uint64_t half[2];
    std::memcpy(half, &zero, sizeof half);
    if ((half[0] | half[1]) != 0) break;
    p += kZeroBlock;
  }
  while (p <= count && v(p) != 0) ++p;
  return p;
}

// Reverses v(i..j) by exchanging ends towards the middle.
template <class T>
void reverse_entries(Vec<T> v, i64 i, i64 j) {
  while (i < j) {
    const T t = v(i);
    v(i) = v(j);
    v(j) = t;
    ++i;
    --j;
  }
}

// The closed ring stored in list(i..count) (list(count) repeats list(i)) is
// rotated so that the entry at position j comes to position i. Step by step
// this is j - i times "drop list(i), move the rest down, copy the new list(i)
// to the end". After the first such step list(i..count-1) is a cycle of
// count - i entries whatever the input was, so the remaining steps are one
// rotation of that cycle, done here by three reversals.
void rotate_closed(Vec<i32> v, i32 i, i32 count, i32 j) {
  if (j <= i || count <= i) return;
  // First step as written.
  for (i32 p = i; p < count; ++p) v(p) = v(p + 1);
  v(count) = v(i);
  const i64 len = static_cast<i64>(count) - i;  // length of the cycle i..count-1
  const i64 shift = (static_cast<i64>(j) - i - 1) % len;
  if (shift > 0) {
    reverse_entries(v, i, i + shift - 1);
    reverse_entries(v, i + shift, count - 1);
    reverse_entries(v, i, count - 1);
  }
  v(count) = v(i);
}

// Removes list(p) for every p with drop(p), keeping the order of the rest.
template <class Pred>
void compact_list(Vec<i32> v, i32& count, Pred drop) {
  i32 w = 0;
  for (i32 p = 1; p <= count; ++p) {
    if (drop(p)) continue;
    ++w;
    v(w) = v(p);
  }
  count = w;
}

template <class T>
void insert_row(T* t, i32 ncols, i32& count, i32 k) {
  if (count >= k && ncols > 0) {
    // The table holds count + 1 records once the gap is open.
    const Vec<T> v(t, (static_cast<i64>(count) + 1) * ncols);
    const i64 lo = (static_cast<i64>(k) - 1) * ncols + 1;
    for (i64 e = static_cast<i64>(count) * ncols; e >= lo; --e) v(e + ncols) = v(e);
  }
  ++count;
}

template <class T>
void delete_row(T* t, i32 ncols, i32& count, i32 k) {
  if (k > count) return;
  if (ncols > 0) {
    const Vec<T> v(t, static_cast<i64>(count) * ncols);
    const i64 hi = static_cast<i64>(count) * ncols;
    for (i64 e = static_cast<i64>(k) * ncols + 1; e <= hi; ++e) v(e - ncols) = v(e);
  }
  --count;
}

// The first entry of list(first..last-1) that comes again before last, at i,
// and its next occurrence, at j; 0 and 0 when none. The entry at last (a
// ring's closing repeat) takes no part; with skip_negative, marked entries
// are not looked for.
void find_repeat_plain(const i32* list, i32 first, i32 last, bool skip_negative, i32& i, i32& j) {
  i = 0;
  j = 0;
  const Vec<const i32> v(list, kUnknownCount);
  for (i32 a = first; a <= last - 2; ++a) {
    if (skip_negative && v(a) < 0) continue;
    for (i32 b = a + 1; b <= last - 1; ++b) {
      if (v(b) == v(a)) {
        i = a;
        j = b;
        return;
      }
    }
  }
}

// Below this many entries the pair scan is as quick as building the groups.
constexpr i32 kRepeatIndexMin = 64;

// The same answer through the groups of equal entries: the first entry that
// comes again is the first member of its group (an earlier member would come
// again too), and its next occurrence is the group's second member.
void find_repeat(const i32* list, i32 first, i32 last, bool skip_negative, i32& i, i32& j) {
  i = 0;
  j = 0;
  const i32 m = last - first;  // positions first..last-1
  if (first < 1 || m < kRepeatIndexMin) {
    find_repeat_plain(list, first, last, skip_negative, i, j);
    return;
  }
  const Vec<const i32> v(list, last);
  KeyGroups groups;
  if (!groups.build(m, [&](i64 k) { return static_cast<i64>(v(first - 1 + k)); })) {
    find_repeat_plain(list, first, last, skip_negative, i, j);
    return;
  }
  i32 best = 0;
  for (i32 g = 1; g <= groups.ngroups(); ++g) {
    if (groups.end(g) - groups.first(g) < 2) continue;
    const i32 a = groups.member(groups.first(g));
    if (skip_negative && v(first - 1 + a) < 0) continue;
    if (best == 0 || a < best) {
      best = a;
      j = first - 1 + groups.member(groups.first(g) + 1);
    }
  }
  if (best != 0) i = first - 1 + best;
}

}  // namespace

// ---- searching ----------------------------------------------------------

void LST_FIND(i32 value, const i32* list, i32 count, i32& pos) {
  LST_FIND_FROM(value, list, 1, count, pos);
}

void LST_FIND_FROM(i32 value, const i32* list, i32 from, i32 count, i32& pos) {
  pos = 0;
  if (count < 2) return;
  const Vec<const i32> v(list, count);
  // The last entry, the closing repeat of a ring, is not searched.
  for (i32 i = from < 1 ? 1 : from; i <= count - 1; ++i) {
    if (v(i) == value) {
      pos = i;
      return;
    }
  }
}

void LST_FIND_ALL(const i32* list, i32 count, i32 value, i32& pos) {
  pos = 0;
  if (count < 1) return;
  const Vec<const i32> v(list, count);
  for (i32 i = 1; i <= count; ++i) {
    if (v(i) == value) {
      pos = i;
      return;
    }
  }
}

void LST_FIND_REPEAT(const i32* list, i32 first, i32 last, i32& i, i32& j) {
  find_repeat(list, first, last, true, i, j);
}

void LST_FIND_REPEAT_ANY(const i32* list, i32 first, i32 last, i32& i, i32& j) {
  find_repeat(list, first, last, false, i, j);
}

void LST_FIND_REPEAT_plain(const i32* list, i32 first, i32 last, i32& i, i32& j) {
  find_repeat_plain(list, first, last, true, i, j);
}

void LST_FIND_REPEAT_ANY_plain(const i32* list, i32 first, i32 last, i32& i, i32& j) {
  find_repeat_plain(list, first, last, false, i, j);
}

// ---- reversing and rotating ---------------------------------------------

void LST_REVERSE_RANGE(i32* list, i32 i, i32 j) {
  if (j < i) return;
  reverse_entries(Vec<i32>(list, j), i, j);
}

void LST_PART_SIGN_REVERSE(i32* list, i32 first, i32 last) {
  // An empty part has nothing to reverse (and no entry at last to touch).
  if (last < first) return;
  const Vec<i32> v(list, last);
  reverse_entries(v, first, last);
  // The sign of an entry marks the edge that starts there. After reversal the
  // edge (p, p+1) is the former edge whose start is now at p + 1, so every
  // entry takes the sign its successor has; p + 1 is still unchanged when p
  // is handled, going upwards.
  for (i32 p = first; p <= last - 1; ++p) {
    const i32 a = std::abs(v(p));
    v(p) = v(p + 1) < 0 ? -a : a;
  }
  v(last) = std::abs(v(last));
}

void LST_PARTS_EACH(i32* list, i32 count) {
  if (count < 1) return;
  const Vec<i32> v(list, count);
  i32 s = 1;
  for (i32 p = 1; p <= count; ++p) {
    if (v(p) == 0) {
      LST_PART_SIGN_REVERSE(list, s, p - 1);
      s = p + 1;
    }
  }
  if (s <= count) LST_PART_SIGN_REVERSE(list, s, count);
}

void LST_ROTATE_RING(i32* list, i32 count, i32 k) {
  if (k < 2 || count < 1) return;
  rotate_closed(Vec<i32>(list, count), 1, count, k);
}

void LST_ROTATE_RANGE(i32* list, i32 i, i32 count, i32 j) {
  if (j <= i || count < 1) return;
  rotate_closed(Vec<i32>(list, count), i, count, j);
}

// ---- removing entries ---------------------------------------------------

void LST_DROP_REPEATS(i32* list, i32& count) {
  if (count < 2) return;
  const Vec<i32> v(list, count);
  // The entries before the first repeat stay where they are, so that is
  // found first by a scan that only reads (most lists hold no repeat at
  // all): sixteen pairs of neighbours at a time, compared four by four in
  // vector registers, then pair by pair.
  using I32x4 = i32 __attribute__((vector_size(16)));
  i32 p = 2;
  while (count - p >= 15) {
    const i32* s = v.at(p - 1);  // positions p - 1 .. p + 15
    I32x4 a[4], b[4];
    std::memcpy(a, s, sizeof a);
    std::memcpy(b, s + 1, sizeof b);
    const I32x4 same = (a[0] == b[0]) | (a[1] == b[1]) | (a[2] == b[2]) | (a[3] == b[3]);
    std::uint64_t half[2];
    std::memcpy(half, &same, sizeof half);
    if ((half[0] | half[1]) != 0) break;
    p += 16;
  }
  while (p <= count && v(p) != v(p - 1)) ++p;
  if (p > count) return;
  // From the first repeat on, each entry unlike the last one kept is kept.
  i32 w = p - 1;
  for (; p <= count; ++p) {
    if (v(p) == v(w)) continue;
    ++w;
    v(w) = v(p);
  }
  count = w;
}

void LST_DROP_NEGATIVE(i32* list, i32& count) {
  if (count < 1) return;
  const Vec<i32> v(list, count);
  compact_list(v, count, [&](i32 p) { return v(p) < 0; });
}

void LST_DROP_SINGLE_PARTS(i32* list, i32& count) {
  // A list of one entry is at most a one-point part: nothing is left.
  if (count == 1) {
    count = 0;
    return;
  }
  if (count >= 2) {
    const Vec<i32> v(list, count);
    for (i32 k = 2; k <= count - 1; ++k) {
      if (v(k - 1) == 0 && v(k + 1) == 0) v(k) = 0;
    }
    if (v(2) == 0) v(1) = 0;
    if (v(count - 1) == 0) v(count) = 0;
  }
  LST_NORMALISE_PARTS(list, count);
}

void LST_NORMALISE_PARTS_plain(i32* list, i32& count) {
  if (count < 1) return;
  const Vec<i32> v(list, count);
  while (count > 0 && v(count) == 0) --count;
  if (count == 0) return;
  i32 w = 0;
  for (i32 p = 1; p <= count; ++p) {
    if (v(p) == 0 && (w == 0 || v(w) == 0)) continue;
    ++w;
    v(w) = v(p);
  }
  count = w;
}

void LST_NORMALISE_PARTS(i32* list, i32& count) {
  if (count < 1) return;
  const Vec<i32> v(list, count);
  while (count > 0 && v(count) == 0) --count;
  if (count == 0) return;
  // Leading zeros and every 0 that follows a 0 go; with the trailing zeros
  // gone, "follows a 0 or stands at the start" covers both. Up to the first
  // entry that goes every entry stays where it is: those are only read (a
  // list in normal form is not written at all), and only its zeros matter.
  const Vec<const i32> r(list, count);
  i32 p = next_zero(r, 1, count);
  while (p <= count && !(p == 1 || v(p - 1) == 0)) p = next_zero(r, p + 1, count);
  i32 w = p - 1;
  for (; p <= count; ++p) {
    if (v(p) == 0 && (w == 0 || v(w) == 0)) continue;
    ++w;
    v(w) = v(p);
  }
  count = w;
}

void LST_PARTS_CLEAN(i32* list, i32& count) {
  if (count >= 1) {
    const Vec<i32> v(list, count);
    for (i32 p = 1; p <= count; ++p) {
      if (v(p) < 0) v(p) = 0;
    }
  }
  LST_DROP_SINGLE_PARTS(list, count);
}

// ---- parts --------------------------------------------------------------

void LST_SPLIT_PARTS_plain(const i32* list, i32 count, i32* pairs, i32& nparts, i32 capacity,
                           i32& flag) {
  nparts = 0;
  flag = 0;
  if (count <= 0) return;
  const Vec<const i32> v(list, count);
  const Mat<i32> pt(pairs, 2, capacity < 0 ? 0 : capacity);
  i32 s = 1;
  for (i32 p = 1; p <= count; ++p) {
    const bool separator = v(p) == 0;
    if (!separator && p != count) continue;
    if (nparts >= capacity) {
      flag = 1;
      return;
    }
    ++nparts;
    pt(1, nparts) = s;
    pt(2, nparts) = separator ? p - 1 : count;
    s = p + 1;
  }
}

void LST_SPLIT_PARTS(const i32* list, i32 count, i32* pairs, i32& nparts, i32 capacity, i32& flag) {
  nparts = 0;
  flag = 0;
  if (count <= 0) return;
  const Vec<const i32> v(list, count);
  const Mat<i32> pt(pairs, 2, capacity < 0 ? 0 : capacity);
  // A part runs from s up to the next 0 (not included) or the list's end; a
  // 0 at the end closes the last part, and nothing follows it.
  for (i32 s = 1;;) {
    const i32 z = next_zero(v, s, count);
    if (nparts >= capacity) {
      flag = 1;
      return;
    }
    ++nparts;
    pt(1, nparts) = s;
    pt(2, nparts) = z <= count ? z - 1 : count;
    if (z >= count) return;
    s = z + 1;
  }
}

void LST_JOIN_PARTS(const i32* pairs, i32 nparts, i32* list, i32& count) {
  count = 0;
  if (nparts > 0) {
    const Mat<const i32> pt(pairs, 2, nparts);
    const Vec<i32> v(list, kUnknownCount);
    for (i32 k = 1; k <= nparts; ++k) {
      const i32 f = pt(1, k);
      const i32 l = pt(2, k);
      if (f < 0) continue;
      if (k > 1) v(++count) = 0;
      // A part that already stands where it goes (no part dropped before it,
      // one separator between parts: a table as LST_SPLIT_PARTS makes it)
      // would be copied onto itself: only the count moves.
      if (f == count + 1) {
        if (l >= f) count = l;
        continue;
      }
      // Copying forward in place is sound: live parts are ascending and
      // disjoint, so a source entry is never overwritten before it is read.
      for (i32 p = f; p <= l; ++p) v(++count) = v(p);
    }
  }
  LST_NORMALISE_PARTS(list, count);
}

void LST_PART_TO_END(i32* list, i32 count, i32 first, i32 last) {
  if (last == count || count < 1 || first < 1 || last > count) return;
  const Vec<i32> v(list, count);
  // Drop the separator behind the part, close the list with a 0.
  if (last < count - 1) {
    for (i32 p = last + 2; p <= count; ++p) v(p - 1) = v(p);
  }
  v(count) = 0;
  // Entry by entry, the part would go from position first to the end; as a
  // whole that rotates first..count left by the part's length.
  const i64 len = static_cast<i64>(last) - first + 1;
  if (len <= 0) return;
  reverse_entries(v, first, first + len - 1);
  reverse_entries(v, first + len, count);
  reverse_entries(v, first, count);
}

// ---- record tables ------------------------------------------------------

void LST_INSERT_ROW(i32* T, i32 ncols, i32& count, i32 k) { insert_row(T, ncols, count, k); }
void LST_INSERT_ROW_F64(f64* T, i32 ncols, i32& count, i32 k) { insert_row(T, ncols, count, k); }
void LST_INSERT_ROW_BYTES(i8* T, i32 ncols, i32& count, i32 k) { insert_row(T, ncols, count, k); }
void LST_DELETE_ROW(i32* T, i32 ncols, i32& count, i32 k) { delete_row(T, ncols, count, k); }
void LST_DELETE_ROW_F64(f64* T, i32 ncols, i32& count, i32 k) { delete_row(T, ncols, count, k); }

void LST_REVERSE_ROWS(i32* T, i32 ncols, i32 first, i32 last) {
  if (last < first || ncols < 1) return;
  const Mat<i32> m(T, ncols, last);
  for (i32 a = first, b = last; a < b; ++a, --b) {
    for (i32 r = 1; r <= ncols; ++r) {
      const i32 t = m(r, a);
      m(r, a) = m(r, b);
      m(r, b) = t;
    }
  }
}

i32 LST_CELL_OR_MAP(const i32* T, i32 n, const i32* map, i32 i, i32 j, i32 k) {
  if (k != 0) {
    const i32 e = Vec<const i32>(map, kUnknownCount)(k);
    return e == kEmptyMapMark ? 0 : e;
  }
  return Mat<const i32>(T, n, kUnknownCount)(i, j);
}

}  // namespace tarvik
