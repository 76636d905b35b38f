// Part tables kept in step with their lists, and tables of point pairs.
//
// A part table holds (first, last) positions of the parts of a record table
// (an index list has one value per record). A negative first marks a dead
// part, a negative last a hole; the positions are their absolute values.
// A pair table holds (a, b) point numbers, one pair per segment or link; a
// pair is live while its first entry is positive, and a pair with both
// entries negated is dead.
#include "planar/lists/parts.hpp"

#include <cstdlib>

#include "planar/planar.hpp"

namespace tarvik {

namespace {

// Moves v one towards 0, keeping its sign.
i32 toward_zero(i32 v) { return v > 0 ? v - 1 : (v < 0 ? v + 1 : 0); }

// Moves v s away from 0 by magnitude, keeping its sign.
i32 grow_magnitude(i32 v, i32 s) { return v < 0 ? v - s : v + s; }

// Whether any pair other than a holds the value v, entries compared as stored.
bool held_elsewhere(const Mat<const i32>& pt, i32 npairs, i32 a, i32 v) {
  for (i32 j = 1; j <= npairs; ++j) {
    if (j != a && (pt(1, j) == v || pt(2, j) == v)) return true;
  }
  return false;
}

// Replaces the run of dst at positions f..f+len-1 (pair k) with src(1..m).
void seg_copy_in(i32* pairs, i32& npairs, i32 k, i32 f, i32 len, i32* dst, i32& count, i32 capacity,
                 const i32* src, i32 m, i32& flag) {
  // The run must lie in the list; the new list must fit.
  if (k < 1 || k > npairs || f < 1 || len < 0 || f + len - 1 > count || m < 0 ||
      static_cast<i64>(capacity) < static_cast<i64>(count) + m - len) {
    flag = 1;
    return;
  }
  flag = 0;
  const Vec<i32> d(dst, capacity);
  const Vec<const i32> s(src, m);
  const i32 ncopy = m < len ? m : len;
  i32 p = f;
  for (i32 i = 1; i <= ncopy; ++i) d(p++) = s(i);
  if (m < len) {
    for (i32 t = 0; t < len - m; ++t) LST_SEGS_RENUMBER(dst, 1, count, p, pairs, npairs);
  } else if (m > len) {
    const Mat<i32> pt(pairs, 2, npairs);
    const i32 first_k = pt(1, k);
    for (i32 i = len + 1; i <= m; ++i) {
      LST_INSERT_AT(dst, 1, count, p, pairs, npairs);
      d(p) = s(i);
      ++p;
    }
    // Entries put into an empty run shift its first position along with the
    // rest; they belong to the run, so it keeps the position it had.
    if (len == 0) pt(1, k) = first_k;
  }
}

}  // namespace

// ---- keeping a part table in step with its list ----------------------------

void LST_SEGS_RENUMBER(i32* T, i32 ncols, i32& count, i32 k, i32* pairs, i32& npairs) {
  LST_DELETE_ROW(T, ncols, count, k);
  if (npairs < 1) return;
  const Mat<i32> pt(pairs, 2, npairs);
  for (i32 i = 1; i <= npairs; ++i) {
    if (std::abs(pt(1, i)) > k) pt(1, i) = toward_zero(pt(1, i));
    if (std::abs(pt(2, i)) >= k) pt(2, i) = toward_zero(pt(2, i));
  }
  // A part that held only record k is now empty and leaves the table.
  i32 i = 1;
  while (i <= npairs) {
    if (std::abs(pt(2, i)) < std::abs(pt(1, i)))
      LST_DELETE_ROW(pairs, 2, npairs, i);
    else
      ++i;
  }
}

void LST_INSERT_AT(i32* list, i32 ncols, i32& count, i32 k, i32* pairs, i32 npairs) {
  LST_INSERT_ROW(list, ncols, count, k);
  if (npairs < 1) return;
  const Mat<i32> pt(pairs, 2, npairs);
  for (i32 i = 1; i <= npairs; ++i) {
    const i32 f = pt(1, i);
    if (f != 0 && std::abs(f) >= k) pt(1, i) = grow_magnitude(f, 1);
    // The new record joins the part that ends just before it. A hole's
    // last entry is negative: it shifts by magnitude like a first entry.
    const i32 l = pt(2, i);
    if (std::abs(l) >= k - 1) pt(2, i) = grow_magnitude(l, 1);
  }
}

void LST_SEG_COPY_IN(i32* pairs, i32& npairs, i32 k, i32* dst, i32& count, i32 capacity,
                     const i32* src, i32 m, i32& flag) {
  if (k < 1 || k > npairs) {
    flag = 1;
    return;
  }
  const Mat<const i32> pt(pairs, 2, npairs);
  const i32 f = std::abs(pt(1, k));
  const i32 len = std::abs(pt(2, k)) - f + 1;
  seg_copy_in(pairs, npairs, k, f, len, dst, count, capacity, src, m, flag);
}

void LST_SEG_COPY_IN_B(i32* pairs, i32& npairs, i32 k, i32* dst, i32& count, i32 capacity,
                       const i32* src, i32 m, i32& flag) {
  if (k < 1 || k > npairs) {
    flag = 1;
    return;
  }
  const Mat<const i32> pt(pairs, 2, npairs);
  const i32 f = pt(1, k);
  const i32 len = pt(2, k) - f + 1;
  seg_copy_in(pairs, npairs, k, f, len, dst, count, capacity, src, m, flag);
}

void LST_PART_DROP_NEGATIVE(i32* list, i32& count, i32* pairs, i32& nparts, i32 k) {
  if (k < 1 || k > nparts || count < 1) return;
  const Mat<i32> pt(pairs, 2, nparts);
  const i32 f = std::abs(pt(1, k));
  i32 p = f < 1 ? 1 : f;
  while (true) {
    const i32 last = std::abs(pt(2, k));
    const Vec<const i32> v(list, count);
    while (p <= last && p <= count && v(p) >= 0) ++p;
    if (p > last || p > count) return;
    const i32 before = nparts;
    LST_SEGS_RENUMBER(list, 1, count, p, pairs, nparts);
    // The part lost its last entry and left the table: nothing more of it.
    if (nparts < before) return;
  }
}

void LST_PAIRS_REMOVE_DEAD(i32* pairs, i32& nparts) {
  if (nparts < 1) return;
  const Mat<i32> pt(pairs, 2, nparts);
  i32 i = 1;
  while (i <= nparts) {
    const i32 f = pt(1, i);
    if (f > 0) {
      ++i;
      continue;
    }
    // The dead part and its separator leave the list: later parts move down.
    const i32 s = pt(2, i) - std::abs(f) + 2;
    LST_DELETE_ROW(pairs, 2, nparts, i);
    for (i32 j = i; j <= nparts; ++j) {
      const i32 g = pt(1, j);
      pt(1, j) = g < 0 ? g + s : (g > 0 ? g - s : 0);
      pt(2, j) -= s;
    }
  }
}

// ---- pair tables ------------------------------------------------------------

void LST_PAIRS_COMPACT(i32* pairs, i32& npairs) {
  if (npairs < 1) return;
  const Mat<i32> pt(pairs, 2, npairs);
  i32 i = 1;
  while (i <= npairs) {
    if (pt(1, i) > 0) {
      ++i;
      continue;
    }
    pt(1, i) = pt(1, npairs);
    pt(2, i) = pt(2, npairs);
    --npairs;
  }
}

void LST_FIRST_LIVE_PAIR(const i32* pairs, i32 npairs, i32& i) {
  i = 0;
  if (npairs < 1) return;
  const Mat<const i32> pt(pairs, 2, npairs);
  for (i32 j = 1; j <= npairs; ++j) {
    if (pt(1, j) > 0) {
      i = j;
      return;
    }
  }
}

void LST_PAIR_WITH_END(const i32* pairs, i32 npairs, i32 value, i32& i) {
  i = 0;
  if (npairs < 1) return;
  const Mat<const i32> pt(pairs, 2, npairs);
  for (i32 j = 1; j <= npairs; ++j) {
    if (pt(1, j) <= 0) continue;
    if (pt(2, j) == value) {
      i = -j;
      return;
    }
    if (pt(1, j) == value) {
      i = j;
      return;
    }
  }
}

void LST_PAIR_HAS_FREE_END(i32 a, const i32* pairs, i32 npairs, i32& flag) {
  flag = 0;
  if (a < 1 || a > npairs) return;
  const Mat<const i32> pt(pairs, 2, npairs);
  if (pt(1, a) < 0) return;
  if (!held_elsewhere(pt, npairs, a, pt(1, a)) || !held_elsewhere(pt, npairs, a, pt(2, a)))
    flag = 1;
}

void LST_PAIRS_PRUNE_FREE(i32* segs, i32 nsegs) {
  if (nsegs < 1) return;
  const Mat<i32> pt(segs, 2, nsegs);
  // Every pass but the last kills a live segment, so nsegs + 1 passes
  // suffice; the bound also stops a segment whose first entry is 0, which
  // negation cannot kill, from being "killed" forever.
  for (i32 pass = 0; pass <= nsegs; ++pass) {
    i32 killed = 0;
    for (i32 j = 1; j <= nsegs; ++j) {
      i32 flag = 0;
      LST_PAIR_HAS_FREE_END(j, segs, nsegs, flag);
      if (flag == 1) {
        pt(1, j) = -pt(1, j);
        pt(2, j) = -pt(2, j);
        ++killed;
      }
    }
    if (killed == 0) return;
  }
}

}  // namespace tarvik
