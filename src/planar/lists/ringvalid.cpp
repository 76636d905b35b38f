// Making ring lists usable: self-crossing test, splitting at repeated points,
// duplicate rings, boundary validation, loop removal from chains and the
// assembly of one polygon from a ring list.
#include "planar/lists/ringvalid.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "planar/lists/ring_depth.hpp"
#include "planar/lists/rings.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

// Tolerance of the crossing test between edges (single precision).
constexpr f64 kCrossTol = f32(0.001f);
// Duplicate rings: vertex means within this distance per axis (exact) and
// areas within this fraction (single precision).
constexpr f64 kDupMeanTol = 1.0;
constexpr f64 kDupAreaFrac = f32(0.001f);
// Parts a boundary validation can hold.
constexpr i32 kValidatePartCap = 500;
// Nesting test tolerance of the validation; the point test raises it to 0.0001.
constexpr f64 kValidateNestTol = 0.0;
// Parts the polygon assembly can hold.
constexpr i32 kPolygonPartCap = 1000;
// Ends of an open ring list closer than this per axis are joined.
constexpr f64 kCloseGap = f32(0.005f);
// Point-in-ring tolerance of the inner-ring test (single precision).
constexpr f64 kInnerTol = f32(0.001f);

i32 validate_pairs[2 * kValidatePartCap];
i32 validate_depth[kValidatePartCap];
i32 polygon_pairs[2 * kPolygonPartCap];

using RepeatSearch = void (*)(const i32*, i32, i32, i32&, i32&);

// Split every part at its repeated points until none repeats one; returns the
// flag (0, 1 list full, 2 part table full) and the final part count.
i32 split_loop(i32* list, i32& count, i32 capacity, i32* pairs, i32& nparts, i32 paircap,
               RepeatSearch search) {
  i32 current = 1;
  for (;;) {
    i32 over = 0;
    LST_SPLIT_PARTS(list, count, pairs, nparts, paircap, over);
    if (over != 0) return 2;
    const Mat<const i32> pr(pairs, 2, paircap);
    bool split = false;
    for (i32 p = current; p <= nparts; ++p) {
      i32 i = 0, j = 0;
      search(list, pr(1, p), pr(2, p), i, j);
      if (i <= 0) continue;
      i32 full = 0;
      RING_SPLIT_AT_REPEAT(list, count, capacity, i, j, full);
      if (full != 0) return 1;
      current = p;
      split = true;
      break;
    }
    if (!split) return 0;
  }
}

bool part_closed(const i32* list, i32 first, i32 last) {
  const Vec<const i32> l(list, last);
  return last >= first && first >= 1 && l(first) == l(last);
}

}  // namespace

void RING_SELF_CROSS(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 count, i32& flag) {
  flag = 0;
  if (count < 3) return;
  const Vec<const i32> l(list, count);
  const PointView<const f64> p(P, n, ix, iy);
  for (i32 i = 1; i <= count - 2; ++i) {
    const i32 a = l(i);
    const i32 b = l(i + 1);
    if (a == 0 || b == 0) continue;
    const f64 xa = p.x(std::abs(a)), ya = p.y(std::abs(a));
    const f64 xb = p.x(std::abs(b)), yb = p.y(std::abs(b));
    f64 k1 = 0.0, b1 = 0.0;
    PLN_LINE_KB(xa, ya, xb, yb, k1, b1);
    for (i32 j = i + 1; j <= count - 1; ++j) {
      const i32 c = l(j);
      const i32 d = l(j + 1);
      // Edges that share a point number are never tested.
      if (c == 0 || d == 0 || c == a || c == b || d == a || d == b) continue;
      const f64 xc = p.x(std::abs(c)), yc = p.y(std::abs(c));
      const f64 xd = p.x(std::abs(d)), yd = p.y(std::abs(d));
      f64 k2 = 0.0, b2 = 0.0;
      PLN_LINE_KB(xc, yc, xd, yd, k2, b2);
      i32 code = 0;
      f64 x = 0.0, y = 0.0;
      OVL_SEG_SEG(xa, ya, xb, yb, k1, b1, xc, yc, xd, yd, k2, b2, kCrossTol, code, x, y);
      if (code == 10) {
        flag = 1;
        return;
      }
    }
  }
}

void RING_SPLIT_AT_REPEAT(i32* list, i32& count, i32 capacity, i32& i, i32& j, i32& flag) {
  if (capacity < count + 2) {
    flag = 1;
    return;
  }
  flag = 0;
  const Vec<i32> l(list, capacity);
  const i32 x = l(i);
  count = count + 1;
  l(count) = 0;
  LST_INSERT_ROW(list, 1, count, i);
  l(i) = x;
  i = i + 1;
  j = j + 1;
  // Move X, the loop and the repeat of X behind the new separator.
  const i32 moves = j - i + 1;
  for (i32 t = 0; t < moves; ++t) {
    const i32 v = l(i);
    for (i32 k = i; k <= count - 1; ++k) l(k) = l(k + 1);
    l(count) = v;
  }
}

void RING_SPLIT_ALL(i32* list, i32& count, i32 capacity, i32* pairs, i32& nparts, i32 paircap,
                    i32& flag) {
  flag = split_loop(list, count, capacity, pairs, nparts, paircap, LST_FIND_REPEAT);
}

void RING_SPLIT_TOUCHING(i32* list, i32& count, i32 capacity, i32* pairs, i32 paircap, i32& flag) {
  i32 nparts = 0;
  flag = split_loop(list, count, capacity, pairs, nparts, paircap, LST_FIND_REPEAT_ANY);
  if (flag != 0) return;
  // A part of two entries (X X) encloses nothing.
  const Mat<i32> pr(pairs, 2, paircap);
  for (i32 k = 1; k <= nparts; ++k)
    if (pr(2, k) - pr(1, k) == 1) pr(1, k) = -pr(1, k);
  RING_PARTS_REJOIN(pairs, nparts, list, count);
}

void RING_PARTS_REJOIN(i32* pairs, i32& nparts, i32* list, i32& count) {
  LST_JOIN_PARTS(pairs, nparts, list, count);
  LST_PAIRS_REMOVE_DEAD(pairs, nparts);
}

void RING_DROP_DUPLICATES(const f64* P, i32 n, i32 ix, i32 iy, i32* pairs, i32& nparts, i32* list) {
  if (nparts < 2) return;
  const i32 cap = nparts;
  const Mat<i32> pr(pairs, 2, nparts);
  for (i32 b = 1; b <= nparts - 1; ++b) {
    if (pr(1, b) < 0) continue;
    const i32 fb = pr(1, b), lb = pr(2, b);
    f64 mbx = 0.0, mby = 0.0;
    RING_SAMPLE_POINT(P, n, ix, iy, list, fb, lb, mbx, mby);
    detail::orient_part(P, n, ix, iy, list, fb, lb, false);
    for (i32 i = b + 1; i <= nparts; ++i) {
      if (pr(1, i) < 0) continue;
      const i32 fi = pr(1, i), li = pr(2, i);
      f64 mix = 0.0, miy = 0.0;
      RING_SAMPLE_POINT(P, n, ix, iy, list, fi, li, mix, miy);
      if (PLN_SAME_POINT(mbx, mby, mix, miy, kDupMeanTol, kDupMeanTol) == 0) continue;
      const f64 ai = RING_AREA(P, n, ix, iy, list, fi, li);
      if (ai < 0.0) LST_REVERSE_RANGE(list, fi, li);
      // b is clockwise and i now counter-clockwise: equal rings cancel.
      const f64 mean = RING_PAIR_AREA_MEAN(P, n, ix, iy, list, fb, lb, fi, li);
      if (PLN_EQ_TOL(std::fabs(mean), 0.0, kDupAreaFrac * std::fabs(ai))) pr(1, i) = -pr(1, i);
    }
  }
  i32 count = pr(2, nparts);
  LST_JOIN_PARTS(pairs, nparts, list, count);
  i32 flag = 0;
  LST_SPLIT_PARTS(list, count, pairs, nparts, cap, flag);
}

i32 RING_VALIDATE(const f64* P, i32 n, i32 ix, i32 iy, i32* list, i32& count, i32 capacity) {
  {
    const Vec<const i32> l(list, count > 0 ? count : 1);
    while (count > 0 && l(count) == 0) --count;
  }
  i32 flag = 0;
  RING_SELF_CROSS(P, n, ix, iy, list, count, flag);
  if (flag != 0) return 2;
  // A split that does not fit (list or part table full) leaves the list
  // unusable: report it as not held rather than as valid.
  RING_SPLIT_TOUCHING(list, count, capacity, validate_pairs, kValidatePartCap, flag);
  if (flag != 0) return 1;
  i32 nparts = 0;
  LST_SPLIT_PARTS(list, count, validate_pairs, nparts, kValidatePartCap, flag);
  if (flag != 0) return 1;
  if (nparts == 0) return 0;
  const Mat<const i32> pr(validate_pairs, 2, kValidatePartCap);
  for (i32 k = 1; k <= nparts; ++k) {
    if (part_closed(list, pr(1, k), pr(2, k)))
      detail::orient_part(P, n, ix, iy, list, pr(1, k), pr(2, k), false);
  }
  if (nparts == 1) return 0;
  RING_DROP_DUPLICATES(P, n, ix, iy, validate_pairs, nparts, list);
  count = pr(2, nparts);
  detail::ring_nesting_depths(P, n, ix, iy, list, validate_pairs, nparts, kValidateNestTol,
                              validate_depth);
  const Vec<const i32> dep(validate_depth, kValidatePartCap);
  for (i32 k = 1; k <= nparts; ++k) {
    if (part_closed(list, pr(1, k), pr(2, k)))
      detail::orient_part(P, n, ix, iy, list, pr(1, k), pr(2, k), (dep(k) % 2) != 0);
  }
  return 0;
}

void LST_FIND_LOOP(const i32* list, i32 count, i32& i, i32& j) {
  i = 0;
  j = 0;
  if (count < 4) return;
  const Vec<const i32> l(list, count);
  for (i32 a = 2; a <= count - 2; ++a) {
    if (l(a - 1) == 0 || l(a) == 0 || l(a + 1) == 0 || l(a + 2) == 0) continue;
    if (a > 2 && l(a - 2) == 0) continue;
    for (i32 b = a + 1; b <= count - 1; ++b) {
      if (l(b) == 0 || l(b + 1) == 0 || (b + 1 < count && l(b + 2) == 0)) break;
      if (l(b) == l(a)) {
        i = a;
        j = b;
        return;
      }
    }
  }
}

void LST_CUT_LOOP(i32* list, i32& count, i32 i, i32 j) {
  const i32 gap = j - i;
  if (gap <= 0) return;
  const Vec<i32> l(list, count);
  for (i32 t = j + 1; t <= count; ++t) l(t - gap) = l(t);
  count = count - gap;
}

void CHAIN_CLOSE_LOOP(i32* list, i32& count) {
  const i32 rounds = count;
  for (i32 r = 0; r < rounds; ++r) {
    i32 i = 0, j = 0;
    LST_FIND_LOOP(list, count, i, j);
    if (i == 0) return;
    LST_CUT_LOOP(list, count, i, j);
    const Vec<const i32> l(list, count);
    if (count == 3 && l(1) == l(3)) {
      // A degenerate ring A B A vanishes.
      count = 0;
      return;
    }
  }
}

void RING_DROP_INNER(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32* pairs, i32 i, i32 j,
                     i32 mode) {
  const Mat<i32> pr(pairs, 2, i > j ? i : j);
  auto test = [&](f64 x, f64 y, i32 f, i32 l) {
    return mode == 1 ? PIP_RING(list, f, l, P, n, ix, iy, x, y, kInnerTol)
                     : PIP_RING_ALT(list, f, l, P, n, ix, iy, x, y, kInnerTol);
  };
  // Inside or on the other part marks a part dead. A full crossing table
  // (3) decides nothing, so no ring is dropped on it.
  auto within = [](i32 r) { return r == 1 || r == 2; };
  f64 x = 0.0, y = 0.0;
  RING_SAMPLE_POINT(P, n, ix, iy, list, pr(1, i), pr(2, i), x, y);
  if (within(test(x, y, pr(1, j), pr(2, j)))) {
    pr(1, i) = -pr(1, i);
    return;
  }
  RING_SAMPLE_POINT(P, n, ix, iy, list, pr(1, j), pr(2, j), x, y);
  if (within(test(x, y, pr(1, i), pr(2, i)))) pr(1, j) = -pr(1, j);
}

i32 RING_BUILD_POLYGON(const f64* P, i32 n, i32 ix, i32 iy, i32* list, i32& count, i32 capacity,
                       i32 mode) {
  if (count < 1) return 0;
  const PointView<const f64> p(P, n, ix, iy);
  {
    const Vec<i32> l(list, count);
    const i32 a = l(1), b = l(count);
    if (a != b && a > 0 && b > 0 &&
        PLN_SAME_POINT(p.x(a), p.y(a), p.x(b), p.y(b), kCloseGap, kCloseGap))
      l(count) = a;
  }
  CHAIN_CLOSE_LOOP(list, count);
  if (count == 0 || !part_closed(list, 1, count)) return 0;

  i32 nparts = 0;
  i32 flag = 0;
  RING_SPLIT_ALL(list, count, capacity, polygon_pairs, nparts, kPolygonPartCap, flag);
  if (flag == 1) return 1;
  if (flag == 2) return 2;
  if (nparts == 1) return 0;
  const Mat<i32> pr(polygon_pairs, 2, kPolygonPartCap);
  for (i32 k = 1; k <= nparts; ++k) {
    if (!part_closed(list, pr(1, k), pr(2, k))) {
      CHAIN_CLOSE_LOOP(list, count);
      return 0;
    }
  }

  // Drop the rings of the unwanted orientation; when that leaves none, the
  // list ends empty (count 0), a normal outcome for the callers.
  if (mode == 1)
    RING_DROP_CCW_PARTS(P, n, ix, iy, list, count);
  else if (mode == 2)
    RING_DROP_CW_PARTS(P, n, ix, iy, list, count);

  LST_SPLIT_PARTS(list, count, polygon_pairs, nparts, kPolygonPartCap, flag);
  if (flag != 0) return 2;
  if (nparts < 2) return 0;
  // Rings lying in or on another ring go.
  for (i32 i = 1; i <= nparts; ++i) {
    for (i32 j = 1; j <= nparts && pr(1, i) > 0; ++j) {
      if (j == i || pr(1, j) <= 0) continue;
      RING_DROP_INNER(P, n, ix, iy, list, polygon_pairs, i, j, mode);
    }
  }
  LST_JOIN_PARTS(polygon_pairs, nparts, list, count);
  LST_SPLIT_PARTS(list, count, polygon_pairs, nparts, kPolygonPartCap, flag);
  if (flag != 0) return 2;
  if (nparts < 2) return 0;

  // Keep the largest ring; the first of equal ones wins, area 0 never does.
  f64 best = 0.0;
  i32 keep = 0;
  for (i32 k = 1; k <= nparts; ++k) {
    const f64 a = std::fabs(RING_AREA_PARTS(P, n, ix, iy, list, pr(1, k), pr(2, k)));
    if (a > best) {
      best = a;
      keep = k;
    }
  }
  for (i32 k = 1; k <= nparts; ++k)
    if (k != keep) pr(1, k) = -pr(1, k);
  LST_JOIN_PARTS(polygon_pairs, nparts, list, count);
  return 0;
}

}  // namespace tarvik
