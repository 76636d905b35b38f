// Ring areas, vertex means, orientation by nesting, holes and sense tests.
//
// Rings are closed parts of an index list over a point table: a ring repeats
// its first point number at its end. A positive signed area is
// counter-clockwise (x to the right, y up); outer rings are made clockwise
// and holes counter-clockwise.
#include "planar/lists/rings.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "planar/lists/ring_depth.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

// Parts the orientation by nesting can hold.
constexpr i32 kOrientPartCap = 500;
// Point-in-ring tolerance of the nesting test (single precision).
constexpr f64 kNestTol = f32(0.001f);
// Angle between two open chords beyond which they run in opposite senses.
constexpr f64 kOppositeAngle = 90.0;

// Signed area of the polygon through the points entry(first..last), no
// closing edge added; y is taken relative to the first point to keep the
// products small. Edges that touch a 0 entry add nothing. kPairs: the point
// table holds (x, y) pairs (is_pairs_layout), read through layout_view.
template <bool kPairs = false, class Entry>
f64 area_of(const f64* P, i32 n, i32 ix, i32 iy, Entry entry, i32 first, i32 last) {
  if (last <= first) return 0.0;
  const PointView<const f64> p = layout_view<kPairs>(P, n, ix, iy);
  i32 ref = 0;
  for (i32 i = first; i <= last && ref == 0; ++i) ref = std::abs(entry(i));
  if (ref == 0) return 0.0;
  const f64 y0 = p.y(ref);
  f64 sum = 0.0;
  // Each point is read once: an edge's start is the previous edge's end,
  // its x and its height over y0 carried over (the same values, so the same
  // sum). `a` is 0 where the edge before ended at a 0 entry.
  i32 a = std::abs(entry(first));
  f64 xa = a != 0 ? p.x(a) : 0.0, ya = a != 0 ? p.y(a) - y0 : 0.0;
  for (i32 i = first; i <= last - 1; ++i) {
    const i32 b = std::abs(entry(i + 1));
    if (b == 0) {
      a = 0;
      continue;
    }
    const f64 xb = p.x(b), yb = p.y(b) - y0;
    if (a != 0) sum = sum + (xa - xb) * (ya + yb);
    a = b;
    xa = xb;
    ya = yb;
  }
  return 0.5 * sum;
}

// area_of's sum over list(first..last) run by run: from a point entry, the
// edges while the entries after it are points, two edges a step, each edge's
// start the previous edge's end held in a register; a 0 entry ends the run,
// and the next point entry starts the next one. The same edges give the same
// products, added in list order: the same sum bit for bit.
template <bool kPairs>
f64 area_by_runs(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 first, i32 last) {
  if (last <= first) return 0.0;
  const PointView<const f64> p = layout_view<kPairs>(P, n, ix, iy);
  const Vec<const i32> l(list, last);
  i32 ref = 0;
  for (i32 i = first; i <= last && ref == 0; ++i) ref = std::abs(l(i));
  if (ref == 0) return 0.0;
  const f64 y0 = p.y(ref);
  f64 sum = 0.0;
  i32 i = first;  // the entry a run may start at
  while (i < last) {
    const i32 a = std::abs(l(i));
    if (a == 0) {
      ++i;
      continue;
    }
    f64 xa = p.x(a), ya = p.y(a) - y0;
    // Entry i is the point (xa, ya): the edges to entries i + 1 and i + 2.
    while (i + 2 <= last) {
      const i32 b = std::abs(l(i + 1));
      if (b == 0) break;
      const f64 xb = p.x(b), yb = p.y(b) - y0;
      sum = sum + (xa - xb) * (ya + yb);
      const i32 c = std::abs(l(i + 2));
      if (c == 0) {
        ++i;  // entry i + 1 ends the run, a 0 after it
        break;
      }
      xa = p.x(c);
      ya = p.y(c) - y0;
      sum = sum + (xb - xa) * (yb + ya);
      i += 2;
    }
    // The run's last edge, where entry i + 1 is the list's last.
    if (i + 1 == last) {
      const i32 b = std::abs(l(last));
      if (b != 0) sum = sum + (xa - p.x(b)) * (ya + (p.y(b) - y0));
      break;
    }
    // Entry i ends the run (entry i + 1 is 0, or i is the last).
    i += 2;
  }
  return 0.5 * sum;
}

f64 area_range(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 first, i32 last) {
  if (last <= first) return 0.0;
  if (is_pairs_layout(n, ix, iy)) return area_by_runs<true>(P, n, ix, iy, list, first, last);
  return area_by_runs<false>(P, n, ix, iy, list, first, last);
}

// Area of list(1..count) closed by a virtual repeat of its first entry, as if
// list(count + 1) = list(1), without touching the caller's array.
f64 area_closed(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 count) {
  const Vec<const i32> l(list, count);
  return area_of(
      P, n, ix, iy, [&](i32 i) { return i > count ? l(1) : l(i); }, 1, count + 1);
}

bool is_closed(const i32* list, i32 count) {
  const Vec<const i32> l(list, count);
  return l(1) == l(count);
}

template <class Drop>
void drop_parts_by_area(const f64* P, i32 n, i32 ix, i32 iy, i32* list, i32& count, Drop drop) {
  if (count < 1) return;
  const Vec<i32> l(list, count);
  // Mark (negate) the entries of every part whose area is to be dropped.
  i32 s = 1;
  for (i32 p = 1; p <= count + 1; ++p) {
    if (p <= count && l(p) != 0) continue;
    const i32 e = p - 1;
    if (e >= s && drop(RING_AREA(P, n, ix, iy, list, s, e))) {
      for (i32 i = s; i <= e; ++i) l(i) = -std::abs(l(i));
    }
    s = p + 1;
  }
  // Compact: positive entries stay, a 0 stays once something was kept.
  i32 k = 0;
  bool kept = false;
  for (i32 i = 1; i <= count; ++i) {
    const i32 v = l(i);
    if (v > 0) {
      l(++k) = v;
      kept = true;
    } else if (v == 0 && kept) {
      l(++k) = 0;
    }
  }
  if (k > 0 && l(k) == 0) --k;
  count = k;
}

i32 orient_pairs[2 * kOrientPartCap];
i32 orient_depth[kOrientPartCap];

}  // namespace

namespace detail {

void ring_nesting_depths(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, const i32* pairs,
                         i32 nparts, f64 tol, i32* depth) {
  const Mat<const i32> pr(pairs, 2, nparts);
  const Vec<i32> dep(depth, nparts);
  const PointView<const f64> p(P, n, ix, iy);
  i32 top = 1;
  for (i32 k = 1; k <= nparts; ++k)
    if (pr(2, k) > top) top = pr(2, k);
  const Vec<const i32> l(list, top);
  for (i32 d = 1; d <= nparts; ++d) dep(d) = 0;
  for (i32 d = 1; d <= nparts; ++d) {
    const i32 fd = pr(1, d);
    const i32 ld = pr(2, d);
    if (ld - fd + 1 < 2) continue;
    for (i32 f = 1; f <= nparts; ++f) {
      if (f == d) continue;
      // The first edge of d that the test decides against f; the wide test
      // then takes the edges again where every one was undecided by the
      // crossing table's 500 (a comb's levels), rather than let f add
      // nothing and a hole in a comb be taken for an outer ring.
      bool decided = false, full = false;
      for (i32 pass = 0; pass < 2 && !decided && (pass == 0 || full); ++pass) {
        for (i32 i = fd; i <= ld - 1; ++i) {
          const i32 a = std::abs(l(i));
          const i32 b = std::abs(l(i + 1));
          if (a == 0 || b == 0) continue;
          const f64 mx = (p.x(a) + p.x(b)) * 0.5;
          const f64 my = (p.y(a) + p.y(b)) * 0.5;
          const i32 r = pass == 0
                            ? PIP_RING(list, pr(1, f), pr(2, f), P, n, ix, iy, mx, my, tol)
                            : PIP_RING_WIDE(list, pr(1, f), pr(2, f), P, n, ix, iy, mx, my, tol);
          if (r == 0 || r == 1) {
            dep(d) += r;
            decided = true;
            break;
          }
          if (r == 3) full = true;
        }
      }
    }
  }
}

void orient_part(const f64* P, i32 n, i32 ix, i32 iy, i32* list, i32 first, i32 last, bool hole) {
  const f64 a = RING_AREA(P, n, ix, iy, list, first, last);
  if ((hole && a < 0.0) || (!hole && a > 0.0)) LST_REVERSE_RANGE(list, first, last);
}

}  // namespace detail

f64 RING_AREA(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 first, i32 last) {
  return area_range(P, n, ix, iy, list, first, last);
}

f64 RING_AREA_plain(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 first, i32 last) {
  if (last <= first) return 0.0;
  const Vec<const i32> l(list, last);
  return area_of(
      P, n, ix, iy, [&](i32 i) { return l(i); }, first, last);
}

f64 RING_AREA_B(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 count) {
  // Edges never span a 0, so one sum over the list covers every part; the
  // reference height is that of the list's first point for all parts.
  return area_range(P, n, ix, iy, list, 1, count);
}

f64 RING_AREA_PARTS(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 first, i32 last) {
  // The sum of the areas of the zero-separated parts of list(first..last),
  // each measured on its own (relative to its own first point).
  if (last < first) return 0.0;
  const Vec<const i32> l(list, last);
  f64 sum = 0.0;
  i32 s = first;
  for (i32 p = first; p <= last; ++p) {
    if (l(p) != 0) continue;
    sum = sum + RING_AREA(P, n, ix, iy, list, s, p - 1);
    s = p + 1;
  }
  if (s <= last) sum = sum + RING_AREA(P, n, ix, iy, list, s, last);
  return sum;
}

f64 RING_PAIR_AREA_MEAN(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 first1, i32 last1,
                        i32 first2, i32 last2) {
  return 0.5 * (RING_AREA(P, n, ix, iy, list, first1, last1) +
                RING_AREA(P, n, ix, iy, list, first2, last2));
}

void RING_SAMPLE_POINT(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 first, i32 last,
                       f64& x, f64& y) {
  // The vertex mean without the closing repeat; a part of one entry or none
  // has no vertices to average and gives the sum of nothing, (0, 0).
  x = 0.0;
  y = 0.0;
  const i32 m = last - first;
  if (m <= 0) return;
  const Vec<const i32> l(list, last);
  const PointView<const f64> p(P, n, ix, iy);
  const f64 fm = static_cast<f64>(m);
  for (i32 i = first; i <= last - 1; ++i) {
    const i32 v = std::abs(l(i));
    if (v == 0) continue;
    x = x + p.x(v) / fm;
    y = y + p.y(v) / fm;
  }
}

void PTB_MEAN_SPACING(const f64* P, i32 n, i32 ix, i32 iy, i32 npoints, const i32* boundary,
                      i32 nboundary, f64& h) {
  const f64 a = RING_AREA_B(P, n, ix, iy, boundary, nboundary);
  // Inner points count whole, boundary points half; worked in single
  // precision and truncated.
  const float inner = static_cast<float>(npoints - nboundary + 1);
  const float edge = static_cast<float>(nboundary - 1) * 0.5f;
  i32 m = static_cast<i32>(inner + edge);
  // A boundary with no fewer points than the whole set: one point per area.
  if (m < 1) m = 1;
  h = std::sqrt(std::fabs(a) / static_cast<f64>(m));
}

i32 RING_ORIENT_NESTED(const f64* P, i32 n, i32 ix, i32 iy, i32* list, i32 count) {
  i32 nparts = 0;
  i32 flag = 0;
  LST_SPLIT_PARTS(list, count, orient_pairs, nparts, kOrientPartCap, flag);
  if (flag != 0) return 1;
  const Mat<const i32> pr(orient_pairs, 2, kOrientPartCap);
  // Every part clockwise first.
  for (i32 k = 1; k <= nparts; ++k)
    detail::orient_part(P, n, ix, iy, list, pr(1, k), pr(2, k), false);
  if (nparts == 1) return 0;
  detail::ring_nesting_depths(P, n, ix, iy, list, orient_pairs, nparts, kNestTol, orient_depth);
  const Vec<const i32> dep(orient_depth, kOrientPartCap);
  for (i32 k = 1; k <= nparts; ++k)
    detail::orient_part(P, n, ix, iy, list, pr(1, k), pr(2, k), (dep(k) % 2) != 0);
  return 0;
}

void RING_HOLE_CHECK(const f64* P, i32 n, i32 ix, i32 iy, i32* list, const i32* pairs, i32 hole,
                     i32 outer, f64 tol, i32& flag) {
  const i32 top = hole > outer ? hole : outer;
  const Mat<const i32> pr(pairs, 2, top);
  const i32 fh = std::abs(pr(1, hole));
  const i32 lh = std::abs(pr(2, hole));
  const i32 fo = std::abs(pr(1, outer));
  const i32 lo = std::abs(pr(2, outer));
  const Vec<const i32> l(list, lh > lo ? lh : lo);
  const PointView<const f64> p(P, n, ix, iy);
  flag = 0;
  // Both parts clockwise for the test (their edges are then taken in that
  // order); undone at the end.
  const bool rev_hole = RING_AREA_PARTS(P, n, ix, iy, list, fh, lh) > 0.0;
  if (rev_hole) LST_REVERSE_RANGE(list, fh, lh);
  const bool rev_outer = RING_AREA_PARTS(P, n, ix, iy, list, fo, lo) > 0.0;
  if (rev_outer) LST_REVERSE_RANGE(list, fo, lo);

  auto midpoint = [&](i32 i, f64& mx, f64& my) {
    const i32 a = std::abs(l(i));
    const i32 b = std::abs(l(i + 1));
    mx = (p.x(a) + p.x(b)) * 0.5;
    my = (p.y(a) + p.y(b)) * 0.5;
  };

  if (lo - fo + 1 < 2) {
    flag = 3;
  } else {
    bool decided = false;
    for (i32 i = fo; i <= lo - 1 && !decided; ++i) {
      if (l(i) == 0 || l(i + 1) == 0) continue;
      f64 mx = 0.0, my = 0.0;
      midpoint(i, mx, my);
      const i32 r = PIP_RING(list, fh, lh, P, n, ix, iy, mx, my, tol);
      if (r == 1) {
        flag = 2;
        decided = true;
      } else if (r == 0) {
        // Outer leaves the hole's ring: does the hole lie inside outer?
        for (i32 k = fh; k <= lh - 1; ++k) {
          if (l(k) == 0 || l(k + 1) == 0) continue;
          midpoint(k, mx, my);
          const i32 s = PIP_RING(list, fo, lo, P, n, ix, iy, mx, my, tol);
          if (s == 1) {
            flag = 1;
            break;
          }
          if (s == 0) break;
        }
        decided = true;
      }
    }
    if (!decided) flag = 3;
  }

  if (rev_outer) LST_REVERSE_RANGE(list, fo, lo);
  if (rev_hole) LST_REVERSE_RANGE(list, fh, lh);
}

void RING_MARK_HOLES(const f64* P, i32 n, i32 ix, i32 iy, i32* list, i32& count, i32* pairs,
                     i32& nparts, f64 tol) {
  const i32 cap = nparts;
  if (nparts < 1) return;
  const Mat<i32> pr(pairs, 2, nparts);
  // Counter-clockwise parts are holes: mark their last entry.
  for (i32 k = 1; k <= nparts; ++k) {
    if (RING_AREA_PARTS(P, n, ix, iy, list, std::abs(pr(1, k)), std::abs(pr(2, k))) > 0.0)
      pr(2, k) = -std::abs(pr(2, k));
  }
  // A hole that lies in no outer part is dead.
  for (i32 a = 1; a <= nparts; ++a) {
    if (pr(2, a) >= 0 || pr(1, a) < 0) continue;
    bool kept = false;
    for (i32 i = 1; i <= nparts && !kept; ++i) {
      if (pr(2, i) < 0) continue;
      i32 flag = 0;
      RING_HOLE_CHECK(P, n, ix, iy, list, pairs, a, i, tol, flag);
      kept = flag == 1;
    }
    if (!kept) pr(1, a) = -pr(1, a);
  }
  for (i32 k = 1; k <= nparts; ++k) pr(2, k) = std::abs(pr(2, k));
  LST_JOIN_PARTS(pairs, nparts, list, count);
  // Fewer parts than before: the table cannot overflow.
  i32 flag = 0;
  LST_SPLIT_PARTS(list, count, pairs, nparts, cap, flag);
}

void RING_DROP_CCW_PARTS(const f64* P, i32 n, i32 ix, i32 iy, i32* list, i32& count) {
  drop_parts_by_area(P, n, ix, iy, list, count, [](f64 a) { return a > 0.0; });
}

void RING_DROP_CW_PARTS(const f64* P, i32 n, i32 ix, i32 iy, i32* list, i32& count) {
  drop_parts_by_area(P, n, ix, iy, list, count, [](f64 a) { return a < 0.0; });
}

void RING_DROP_PARTS_WITHOUT_AREA(i32* list, i32& count) {
  if (count <= 0) return;
  const Vec<i32> r(list, count);
  i32 n = 0, first = 1;
  for (i32 i = 1; i <= count + 1; ++i) {
    if (i <= count && r(i) != 0) continue;
    if (i - first >= 4) {
      if (n > 0) r(++n) = 0;
      for (i32 k = first; k < i; ++k) r(++n) = r(k);
    }
    first = i + 1;
  }
  count = n;
}

bool RING_PARTS_CLOSED(const i32* list, i32 count) {
  if (count <= 0) return true;
  const Vec<const i32> r(list, count);
  i32 first = 1;
  for (i32 i = 1; i <= count + 1; ++i) {
    if (i <= count && r(i) != 0) continue;
    const i32 len = i - first;
    if (len > 0 && !(len >= 4 && r(i - 1) == r(first))) return false;
    first = i + 1;
  }
  return true;
}

i32 RING_SAME_SENSE(const f64* P, i32 n, i32 ix, i32 iy, const i32* list1, i32 count1,
                    const i32* list2, i32 count2) {
  if (count1 < 1 || count2 < 1) return 1;
  const bool closed1 = is_closed(list1, count1);
  const bool closed2 = is_closed(list2, count2);
  f64 a1 = 0.0, a2 = 0.0;
  if (closed1) {
    a1 = RING_AREA(P, n, ix, iy, list1, 1, count1);
    a2 = closed2 ? RING_AREA(P, n, ix, iy, list2, 1, count2)
                 : area_closed(P, n, ix, iy, list2, count2);
  } else if (!closed2) {
    // Two open lines: the angle between their first-to-last chords.
    const Vec<const i32> l1(list1, count1);
    const Vec<const i32> l2(list2, count2);
    const PointView<const f64> p(P, n, ix, iy);
    const i32 s1 = std::abs(l1(1)), e1 = std::abs(l1(count1));
    const i32 s2 = std::abs(l2(1)), e2 = std::abs(l2(count2));
    f64 c = 0.0, s = 0.0;
    PLN_LINES_COS_SIN(p.x(s1), p.y(s1), p.x(e1), p.y(e1), p.x(s2), p.y(s2), p.x(e2), p.y(e2), c, s);
    f64 g = PLN_ANGLE_COS_SIN_DEG(c, s);
    if (g > 180.0) g = 360.0 - g;
    return g > kOppositeAngle ? 2 : 1;
  } else {
    a1 = area_closed(P, n, ix, iy, list1, count1);
    a2 = RING_AREA(P, n, ix, iy, list2, 1, count2);
  }
  return ((a1 > 0.0 && a2 < 0.0) || (a1 < 0.0 && a2 > 0.0)) ? 2 : 1;
}

}  // namespace tarvik
