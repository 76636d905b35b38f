// Point in polygon by crossings of the horizontal line through the point, and
// the ring, polyline and triangle routines built on it.
#include "planar/geometry/pip.hpp"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <type_traits>

#include "planar/planar.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarvik {

namespace {

// Every point test here works with at least this tolerance.
constexpr f64 kPipTolFloor = f32(0.0001f);
// Crossing table of one horizontal line (entries).
constexpr i32 kCrossingCap = 500;
// Height raise, in tolerances, of a vertex at the level of the tested point.
constexpr f64 kLevelRaise = 1.5;
// Tolerances passed on by the marking and triangle routines; the floor above
// raises them to 0.0001.
constexpr f64 kMarkTol = 1e-7;      // exact double
constexpr f64 kCentroidTol = 1e-8;  // exact double
constexpr f64 kPairTol = 1e-7;      // exact double
constexpr f64 kNoPoint = kNoValue;  // no test point
constexpr f64 kNoPointLimit = -999998.0;

f64 floor_tol(f64 tol) { return tol < kPipTolFloor ? kPipTolFloor : tol; }

// Whether an edge whose reach leaves the point outside crosses the point's
// level py, from its span's least and greatest heights s0, s1: an edge
// running from more than the level margin below the level to more than it
// above (most of those met) crosses at once; otherwise an end within the
// tolerance t of the level counts as raised above it, and an edge flat at
// the level (the point not between its ends) gives none.
inline bool crosses_off_reach(f64 s0, f64 s1, f64 py, f64 above, f64 below, f64 t) {
  if (s0 < below && s1 > above) return true;
  const i32 level0 = PLN_EQ_TOL(py, s0, t);
  const i32 level1 = PLN_EQ_TOL(py, s1, t);
  if (level0 && level1) return false;
  const f64 y0r = level0 ? s0 + kLevelRaise * t : s0;
  const f64 y1r = level1 ? s1 + kLevelRaise * t : s1;
  return !((y0r < py && y1r < py) || (y0r > py && y1r > py));
}

// f(std::true_type) for a table of pairs (is_pairs_layout: the long passes
// over a ring list then read it through layout_view<true>), else
// f(std::false_type).
template <class F>
[[gnu::always_inline]] inline decltype(auto) by_layout(i32 ld, i32 ix, i32 iy, F f) {
  return is_pairs_layout(ld, ix, iy) ? f(std::true_type{}) : f(std::false_type{});
}

// An edge whose midpoint lies on the boundary (within the tolerance) lies
// inside or on when neither end lies outside: both ends on the boundary (the
// edge runs along it), or one inside and one on (a short edge from the
// boundary into the inside, whose midpoint is still within the tolerance of
// the boundary: it must not count as outside, or the boundary it belongs to
// loses it). An undecided end (table full) decides nothing.
bool inside_or_on(i32 ra, i32 rb) { return (ra == 1 || ra == 2) && (rb == 1 || rb == 2); }

// The crossing test of one ring with a crossing table of its own. wide:
// once the table fills, the crossings go on in scratch storage with room for
// one per edge, so the answer is never "table full" (3 only where that
// storage cannot be had).
i32 ring_test(f64* table, const i32* list, i32 first, i32 last, const f64* P, i32 n, i32 ix, i32 iy,
              f64 px, f64 py, f64 tol, bool wide = false) {
  const f64 t = floor_tol(tol);
  i32 count = 0;
  if (last < 2) return 0;
  const Vec<const i32> l(list, last);
  const PointView<const f64> p(P, n, ix, iy);
  f64* tab = table;
  i32 cap = kCrossingCap;
  Scratch<f64> more;
  for (i32 i = first < 1 ? 1 : first; i <= last - 1; ++i) {
    const i32 a = std::abs(l(i));
    const i32 b = std::abs(l(i + 1));
    if (a == 0 || b == 0) continue;
    f64 x = 0.0;
    i32 flag = 0;
    PIP_EDGE_CROSSING(p.x(a), p.y(a), p.x(b), p.y(b), px, py, x, t, flag);
    if (flag == 1 || flag == 2) return 2;
    if (flag == 0) {
      // A ring of n edges makes at most n crossings: fewer than last.
      if (wide && count == cap && tab == table && more.reserve(last)) {
        std::memcpy(more.data(), table, sizeof(f64) * static_cast<std::size_t>(count));
        tab = more.data();
        cap = last;
      }
      i32 full = 0;
      PIP_ADD_CROSSING(tab, count, cap, x, t, full);
      if (full == 1) return 3;
    }
  }
  if (count < 2) return 0;
  const Vec<const f64> c(tab, count);
  for (i32 k = 1; 2 * k <= count; ++k) {
    if (c(2 * k - 1) < px && px < c(2 * k)) return 1;
  }
  return 0;
}

f64 table_main[kCrossingCap];
f64 table_alt[kCrossingCap];

}  // namespace

i32 PIP_RING(const i32* list, i32 first, i32 last, const f64* P, i32 n, i32 ix, i32 iy, f64 px,
             f64 py, f64 tol) {
  return ring_test(table_main, list, first, last, P, n, ix, iy, px, py, tol);
}

i32 PIP_RING_ALT(const i32* list, i32 first, i32 last, const f64* P, i32 n, i32 ix, i32 iy, f64 px,
                 f64 py, f64 tol) {
  return ring_test(table_alt, list, first, last, P, n, ix, iy, px, py, tol);
}

i32 PIP_RING_ALL(const i32* list, i32 count, const f64* P, i32 n, i32 ix, i32 iy, f64 px, f64 py,
                 f64 tol) {
  return PIP_RING(list, 1, count, P, n, ix, iy, px, py, floor_tol(tol));
}

i32 PIP_RING_WIDE(const i32* list, i32 first, i32 last, const f64* P, i32 n, i32 ix, i32 iy, f64 px,
                  f64 py, f64 tol) {
  return ring_test(table_main, list, first, last, P, n, ix, iy, px, py, tol, true);
}

void PIP_EDGE_CROSSING(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py, f64& x, f64 tol, i32& flag) {
  if (PLN_SAME_POINT(px, py, x1, y1, tol, tol) || PLN_SAME_POINT(px, py, x2, y2, tol, tol)) {
    flag = 1;
    return;
  }
  const i32 level1 = PLN_EQ_TOL(py, y1, tol);
  const i32 level2 = PLN_EQ_TOL(py, y2, tol);
  if (level1 && level2) {
    // A horizontal edge on the line: on it, or no crossing at all.
    const bool between = (x1 < px && px < x2) || (x2 < px && px < x1);
    flag = between ? 2 : -1;
    return;
  }
  // A vertex at the point's level counts as lying just above it, so a ring
  // that only touches the line at a vertex does not change the parity.
  const f64 y1r = level1 ? y1 + kLevelRaise * tol : y1;
  const f64 y2r = level2 ? y2 + kLevelRaise * tol : y2;
  if ((y1r < py && y2r < py) || (y1r > py && y2r > py)) {
    flag = -1;
    return;
  }
  f64 k = 0.0, b = 0.0;
  PLN_LINE_KB(x1, y1, x2, y2, k, b);
  if (PLN_SIDE_OF_SEG(x1, y1, x2, y2, k, b, px, py, tol) == 2) {
    flag = 2;
    return;
  }
  PIP_X_AT_LEVEL(x1, y1r, x2, y2r, x, py);
  flag = PLN_EQ_TOL(px, x, tol) ? 2 : 0;
}

void PIP_X_AT_LEVEL(f64 x1, f64 y1, f64 x2, f64 y2, f64& x, f64 y) {
  x = x1 + (x2 - x1) * (y - y1) / (y2 - y1);
}

void PIP_ADD_CROSSING(f64* table, i32& count, i32 capacity, f64 x, f64 tol, i32& flag) {
  if (count >= capacity) {
    flag = 1;
    return;
  }
  flag = 0;
  const Vec<f64> t(table, capacity);
  i32 pos = count + 1;
  for (i32 i = 1; i <= count; ++i) {
    if (PLN_EQ_TOL(t(i), x, tol)) {
      // Two equal crossings cancel.
      LST_DELETE_ROW_F64(table, 1, count, i);
      return;
    }
    if (t(i) >= x) {
      pos = i;
      break;
    }
  }
  LST_INSERT_ROW_F64(table, 1, count, pos);
  t(pos) = x;
}

void PIP_PAIR_TEST_POINT(const i32* list, i32 firstA, i32 lastA, i32 firstB, i32 lastB, f64& x,
                         f64& y, const f64* P, i32 n, i32 ix, i32 iy) {
  i32 top = lastA > lastB ? lastA : lastB;
  if (top < 1) top = 1;
  const Vec<const i32> l(list, top);
  const PointView<const f64> p(P, n, ix, iy);
  auto in_a = [&](i32 v) {
    for (i32 j = firstA; j <= lastA; ++j)
      if (l(j) == v) return true;
    return false;
  };
  // A vertex of B that A does not have.
  for (i32 i = firstB; i <= lastB; ++i) {
    const i32 v = l(i);
    if (v < 1 || in_a(v)) continue;
    x = p.x(v);
    y = p.y(v);
    return;
  }
  // Every vertex is shared: the first edge of B that A does not run along in
  // the opposite direction.
  for (i32 i = firstB + 1; i <= lastB; ++i) {
    const i32 u = l(i - 1);
    const i32 v = l(i);
    if (u < 1 || v < 1) continue;
    bool shared = false;
    for (i32 j = firstA; j <= lastA - 1; ++j) {
      if (l(j) == v && l(j + 1) == u) {
        shared = true;
        break;
      }
    }
    if (shared) continue;
    x = (p.x(v) + p.x(u)) * 0.5;
    y = (p.y(v) + p.y(u)) * 0.5;
    return;
  }
  x = kNoPoint;
  y = kNoPoint;
}

namespace {
// Where ring B lies against ring A, by the point test `ring` (PIP_RING or
// PIP_RING_WIDE) at B's test point.
template <class Ring>
i32 ring_pair(Ring ring, const i32* list, i32 firstA, i32 lastA, i32 firstB, i32 lastB,
              const f64* P, i32 n, i32 ix, i32 iy) {
  f64 x = 0.0, y = 0.0;
  PIP_PAIR_TEST_POINT(list, firstA, lastA, firstB, lastB, x, y, P, n, ix, iy);
  if (x < kNoPointLimit) return 2;
  return ring(list, firstA, lastA, P, n, ix, iy, x, y, kPairTol);
}
}  // namespace

i32 PIP_RING_PAIR(const i32* list, i32 firstA, i32 lastA, i32 firstB, i32 lastB, const f64* P,
                  i32 n, i32 ix, i32 iy) {
  return ring_pair(PIP_RING, list, firstA, lastA, firstB, lastB, P, n, ix, iy);
}

i32 PIP_RING_PAIR_WIDE(const i32* list, i32 firstA, i32 lastA, i32 firstB, i32 lastB, const f64* P,
                       i32 n, i32 ix, i32 iy) {
  return ring_pair(PIP_RING_WIDE, list, firstA, lastA, firstB, lastB, P, n, ix, iy);
}

void PIP_MARK_SEGS_IN_OR_ON_plain(const f64* P, i32 n, i32 ix, i32 iy, const i32* polygon,
                                  i32 npolygon, i32* list, i32 count) {
  if (count < 2) return;
  const Vec<i32> l(list, count);
  const PointView<const f64> p(P, n, ix, iy);
  for (i32 i = 1; i <= count - 1; ++i) {
    const i32 a = l(i);
    if (a <= 0 || l(i + 1) == 0) continue;
    const i32 b = std::abs(l(i + 1));
    const f64 mx = (p.x(a) + p.x(b)) * 0.5;
    const f64 my = (p.y(a) + p.y(b)) * 0.5;
    const i32 r = PIP_RING_WIDE(polygon, 1, npolygon, P, n, ix, iy, mx, my, kMarkTol);
    if (r == 1 ||
        (r == 2 &&
         inside_or_on(PIP_RING_WIDE(polygon, 1, npolygon, P, n, ix, iy, p.x(a), p.y(a), kMarkTol),
                      PIP_RING_WIDE(polygon, 1, npolygon, P, n, ix, iy, p.x(b), p.y(b), kMarkTol))))
      l(i) = -a;
  }
}

namespace {
// The midpoint of edge i of the list, an edge to mark (false for a break or
// an entry marked already).
[[gnu::always_inline]] inline bool mark_midpoint(const Vec<const i32>& l,
                                                 const PointView<const f64>& p, i32 i, f64& mx,
                                                 f64& my) {
  const i32 a = l(i), b = std::abs(l(i + 1));
  if (a <= 0 || b == 0) return false;
  mx = (p.x(a) + p.x(b)) * 0.5;
  my = (p.y(a) + p.y(b)) * 0.5;
  return true;
}
}  // namespace

namespace {
using F64x2 = AxisCellsFlat2::F64x2;
using I32x2 = AxisCellsFlat2::I32x2;
using I64x2 = i64 __attribute__((vector_size(16)));

// Point v of a table of (x, y) pairs as one pair {x, y}.
[[gnu::always_inline]] inline F64x2 pair_at(const PointView<const f64>& p, i32 v) {
  F64x2 q;
  std::memcpy(&q, &p.x(v), sizeof q);
  return q;
}

// a < b ? a : b and a > b ? a : b in each lane (a NaN or equal values give
// b), as the scalar forms are: one instruction each.
#if defined(__SSE2__)
[[gnu::always_inline]] inline F64x2 min2(F64x2 a, F64x2 b) { return _mm_min_pd(a, b); }
[[gnu::always_inline]] inline F64x2 max2(F64x2 a, F64x2 b) { return _mm_max_pd(a, b); }
#else
inline F64x2 min2(F64x2 a, F64x2 b) { return a < b ? a : b; }
inline F64x2 max2(F64x2 a, F64x2 b) { return a > b ? a : b; }
#endif

// Whether both lanes of a are below those of b (false for a NaN).
[[gnu::always_inline]] inline bool both_below(F64x2 a, F64x2 b) {
#if defined(__SSE2__)
  return _mm_movemask_pd(_mm_cmplt_pd(a, b)) == 3;
#else
  return a[0] < b[0] && a[1] < b[1];
#endif
}

// |a| in each lane.
[[gnu::always_inline]] inline F64x2 abs2(F64x2 a) {
  const I64x2 m = {INT64_MAX, INT64_MAX};
  F64x2 r;
  const I64x2 v = std::bit_cast<I64x2>(a) & m;
  std::memcpy(&r, &v, sizeof r);
  return r;
}

// The high lane of a (its y, for a point as a pair), taken in a register.
[[gnu::always_inline]] inline f64 high_lane(F64x2 a) {
#if defined(__SSE2__)
  return _mm_cvtsd_f64(_mm_unpackhi_pd(a, a));
#else
  return a[1];
#endif
}

// The clearance's reader (RingClearance::Reader) with its cells found by
// AxisCellsFlat, for a grid whose axes both fit(): the same cells and joins.
template <class Reader>
struct ReaderFlat {
  Reader r;
  AxisCellsFlat ax, ay;
  AxisCellsFlat2 axy;  // both axes, x in the low lane
  F64x2 lim2;
  explicit ReaderFlat(const Reader& g)
      : r(g), ax(g.ax), ay(g.ay), axy(ax, ay), lim2{g.lim, g.lim} {}
  static bool fits(const Reader& g) {
    return AxisCellsFlat::fits(g.ax) && AxisCellsFlat::fits(g.ay);
  }
  [[gnu::always_inline]] bool cell(f64 x, f64 y, RingClearance::Cell& c) const {
    if (!(std::fabs(x) < r.lim && std::fabs(y) < r.lim)) return false;
    c = RingClearance::Cell{ax.cell(x), ay.cell(y)};
    return true;
  }
  // cell() of the point m = {x, y}, both coordinates at once: the same
  // answer, and where it is true the same cell, given as its column and row
  // (low half the column) in one word too.
  [[gnu::always_inline]] bool cell_of_pair(F64x2 m, RingClearance::Cell& c,
                                           std::uint64_t& word) const {
    const I32x2 k = axy.cells(m);
    std::memcpy(&word, &k, sizeof word);
    c = RingClearance::Cell{k[0], k[1]};
    return both_below(abs2(m), lim2);
  }
  [[gnu::always_inline]] bool joined(RingClearance::Cell p, RingClearance::Cell q) const {
    return r.joined(p, q);
  }
};

// Whether a grid reader finds the cells of a point given as a pair
// (cell_of_pair): the flat ones.
template <class Grid>
constexpr bool kPairCells = false;
template <class Reader>
constexpr bool kPairCells<ReaderFlat<Reader>> = true;

// The kinds of the edges of list(1..count) (PIP_MARK_KINDS) over the grid g
// (the clearance's reader), tested(i, my) called for each tested edge i as
// its kind is settled, with its midpoint's y. Each edge's end is read once:
// the next edge starts at the same entry of the list.
// kPairs: the table has the layout of pairs (layout_view).
template <bool kPairs, class Grid, class Tested>
[[gnu::always_inline]] inline i32 mark_kinds(const Grid& g, const f64* P, i32 n, i32 ix, i32 iy,
                                             const i32* list, i32 count, std::uint8_t* kind,
                                             Tested tested) {
  if (count < 2) return 0;
  const Vec<const i32> l(list, count);
  const PointView<const f64> p = layout_view<kPairs>(P, n, ix, iy);
  i32 ntested = 0;
  bool prev = false;
  RingClearance::Cell q;
  bool q_clear = false;  // q's cell found clear (the previous edge followed)
  i32 a = l(1);          // the entry of the edge's start, as the list holds it
  i32 next = 0;          // the edge whose start (x1, y1) holds
  f64 x1 = 0.0, y1 = 0.0;
  // Settles the kind of edge i, its midpoint's height my and cell m (in:
  // found): true when it follows. A midpoint in the cell of the previous
  // one, which followed (so its cell is clear): joined, with no bit read.
  // (Inlined at both calls: a call would pass every value it reads in
  // memory.)
  auto settle = [&](i32 i, f64 my, bool in, RingClearance::Cell m) __attribute__((always_inline)) {
    const bool follows =
        prev && in && ((q_clear && m.col == q.col && m.row == q.row) || g.joined(q, m));
    kind[i] = follows ? 2 : 1;
    prev = in;
    q = m;
    q_clear = follows;
    if (follows) return true;
    ++ntested;
    tested(i, my);
    return false;
  };
  for (i32 i = 1; i <= count - 1; ++i) {
    const i32 e = l(i + 1), b = std::abs(e);
    if (a <= 0 || b == 0) {
      kind[i] = 0;
      prev = false;
      a = e;
      continue;
    }
    // mark_midpoint(), with the start's point from the previous edge.
    const f64 xa = next == i ? x1 : p.x(a), ya = next == i ? y1 : p.y(a);
    x1 = p.x(b);
    y1 = p.y(b);
    next = i + 1;
    a = e;
    const f64 mx = (xa + x1) * 0.5, my = (ya + y1) * 0.5;
    RingClearance::Cell m;
    const bool in = g.cell(mx, my, m);
    if (!settle(i, my, in, m) || a <= 0) continue;
    // Edge i followed: the edges after it, while they follow, in a loop of
    // their own (most edges along a wavy ring follow, their midpoints in
    // the cell of the one before), while the entries go on positive (the
    // loop above takes a break or an entry marked already). Each edge
    // starts at the previous edge's end, (x1, y1).
    if constexpr (kPairs && kPairCells<Grid>) {
      // Over a table of pairs with flat cells: each point read as one pair,
      // the midpoint formed lane by lane ((x1 + x2) * 0.5 as below) and its
      // cell found for both coordinates at once, compared with q's in one
      // word.
      F64x2 p1 = {x1, y1};
      std::uint64_t qw;
      std::memcpy(&qw, &q, sizeof qw);
      while (i < count - 1) {
        const i32 e2 = l(i + 2);
        if (e2 <= 0) break;
        ++i;
        const F64x2 p2 = pair_at(p, e2);
        const F64x2 mid = (p1 + p2) * 0.5;
        p1 = p2;
        RingClearance::Cell m2;
        std::uint64_t mw;
        const bool in2 = g.cell_of_pair(mid, m2, mw);
        if (in2 && mw == qw) {
          kind[i] = 2;
          continue;
        }
        if (!settle(i, mid[1], in2, m2)) break;
        std::memcpy(&qw, &q, sizeof qw);
      }
      x1 = p1[0];
      y1 = p1[1];
    } else {
      while (i < count - 1) {
        const i32 e2 = l(i + 2);
        if (e2 <= 0) break;
        ++i;
        const f64 x2 = p.x(e2), y2 = p.y(e2);
        const f64 mx2 = (x1 + x2) * 0.5, my2 = (y1 + y2) * 0.5;
        x1 = x2;
        y1 = y2;
        RingClearance::Cell m2;
        const bool in2 = g.cell(mx2, my2, m2);
        if (in2 && m2.col == q.col && m2.row == q.row) {
          // In q's cell, which is clear: prev, q and q_clear stay.
          kind[i] = 2;
          continue;
        }
        if (!settle(i, my2, in2, m2)) break;
      }
    }
    // (x1, y1) is entry i + 1's point.
    next = i + 1;
    a = l(i + 1);
  }
  return ntested;
}
}  // namespace

// An edge whose midpoint is joined to the previous edge's midpoint through
// clear cells of the ring (the segment between them far from every ring
// edge) gets that edge's answer, 0 or 1, so its mark, with no test. Which
// edges are tested and which follow is settled from the list as given,
// before any mark. Each midpoint's cell is found once, for its edge and the
// next.
i32 PIP_MARK_KINDS(const RingClearance& clear, const f64* P, i32 n, i32 ix, i32 iy, const i32* list,
                   i32 count, std::uint8_t* kind, i32* noted) {
  if (!clear.ok()) {
    // No grid: every edge to mark is tested.
    if (count < 2) return 0;
    const Vec<const i32> l(list, count);
    i32 ntested = 0;
    for (i32 i = 1; i <= count - 1; ++i) {
      kind[i] = l(i) > 0 && l(i + 1) != 0 ? 1 : 0;
      if (noted != nullptr && kind[i] == 1) noted[ntested] = i;
      ntested += kind[i];
    }
    return ntested;
  }
  // The grid's cells found by AxisCellsFlat where its axes fit it (those of
  // a built grid do), by the reader's own otherwise.
  using Flat = ReaderFlat<RingClearance::Reader>;
  const RingClearance::Reader g = clear.reader();
  const bool flat = Flat::fits(g);
  auto kinds = [&](auto tested) {
    return by_layout(n, ix, iy, [&](auto pairs) {
      constexpr bool kPairs = decltype(pairs)::value;
      return flat ? mark_kinds<kPairs>(Flat(g), P, n, ix, iy, list, count, kind, tested)
                  : mark_kinds<kPairs>(g, P, n, ix, iy, list, count, kind, tested);
    });
  };
  if (noted == nullptr) return kinds([](i32, f64) {});
  i32 j = 0;
  return kinds([&](i32 i, f64) { noted[j++] = i; });
}

// A test at (x, y) reads the band of y alone (none for y beyond the index's
// range; a point not finite is tested the plain way, whatever band it
// names).
void PIP_MARK_NEEDED_BANDS(const RingIndex& index, const f64* P, i32 n, i32 ix, i32 iy,
                           const i32* list, i32 count, const std::uint8_t* kind,
                           std::uint64_t* need) {
  const i32 nband = RingIndexTwins::pending_bands(index);
  if (nband == 0) return;
  for (i32 w = 0; w < (nband + 63) / 64; ++w) need[w] = 0;
  auto set = [&](f64 y) {
    const i32 k = index.band(y);
    need[k >> 6] |= std::uint64_t{1} << (k & 63);
  };
  if (count < 2) return;
  const Vec<const i32> l(list, count);
  const PointView<const f64> p(P, n, ix, iy);
  for (i32 i = 1; i <= count - 1; ++i) {
    f64 mx = 0.0, my = 0.0;
    if (kind[i] != 1 || !mark_midpoint(l, p, i, mx, my)) continue;
    const i32 a = l(i), b = std::abs(l(i + 1));
    set(my);
    set(p.y(a));
    set(p.y(b));
  }
}

// The kinds and the needed bands in one pass over the list: each edge's
// midpoint is formed once, and a tested edge's bands are set as its kind is
// settled (a kind reads only the edges before it).
i32 PIP_MARK_KINDS_NEEDED(const RingClearance& clear, const RingIndex& index, const f64* P, i32 n,
                          i32 ix, i32 iy, const i32* list, i32 count, std::uint8_t* kind,
                          std::uint64_t* need, i32* counts, i32* noted) {
  const i32 nband = RingIndexTwins::pending_bands(index);
  for (i32 w = 0; w < (nband + 63) / 64; ++w) need[w] = 0;
  if (counts != nullptr)
    for (i32 k = 0; k <= nband + 1; ++k) counts[k] = 0;
  if (count < 2) return 0;
  const Vec<const i32> l(list, count);
  const PointView<const f64> p(P, n, ix, iy);
  auto set = [&](f64 y) {
    const i32 k = index.band(y);
    need[k >> 6] |= std::uint64_t{1} << (k & 63);
    return k;
  };
  i32 j = 0;  // the tested edges noted
  auto tested = [&](i32 i, f64 my) {
    const i32 k = set(my);
    if (counts != nullptr) ++counts[k + 2];
    if (noted != nullptr) noted[j++] = i;
    set(p.y(l(i)));
    set(p.y(std::abs(l(i + 1))));
  };
  if (!clear.ok()) {
    // No grid: every edge to mark is tested.
    i32 ntested = 0;
    for (i32 i = 1; i <= count - 1; ++i) {
      f64 mx = 0.0, my = 0.0;
      kind[i] = mark_midpoint(l, p, i, mx, my) ? 1 : 0;
      if (kind[i] == 0) continue;
      ++ntested;
      tested(i, my);
    }
    return ntested;
  }
  // (As in PIP_MARK_KINDS, the flat cells where the grid's axes fit them.)
  using Flat = ReaderFlat<RingClearance::Reader>;
  const RingClearance::Reader g = clear.reader();
  const bool flat = Flat::fits(g);
  return by_layout(n, ix, iy, [&](auto pairs) {
    constexpr bool kPairs = decltype(pairs)::value;
    return flat ? mark_kinds<kPairs>(Flat(g), P, n, ix, iy, list, count, kind, tested)
                : mark_kinds<kPairs>(g, P, n, ix, iy, list, count, kind, tested);
  });
}

bool PIP_MARK_BAND_ORDER(const RingIndex& index, const f64* P, i32 n, i32 ix, i32 iy,
                         const i32* list, i32 count, const i32* tested, i32 ntested, i32* counts,
                         MarkMid* out) {
  const i32 nband = index.bands();
  if (nband < 1 || ntested < 0) return false;
  // ends[k]: the end of band k's entries in out (the start of band k + 1's);
  // counts[k] then band k's next place.
  Scratch<i32> band_ends(nband);
  if (!band_ends.ok()) return false;
  i32* ends = band_ends.data();
  i64 at = 0;
  for (i32 k = 0; k < nband; ++k) {
    const i32 c = counts[k + 2];
    if (c < 0 || c > ntested - at) return false;
    counts[k] = static_cast<i32>(at);
    at += c;
    ends[k] = static_cast<i32>(at);
  }
  if (at != ntested) return false;
  // Every midpoint is filed, none past its band's end: then no band was
  // given fewer than counted either.
  const Vec<const i32> l(list, count);
  const PointView<const f64> p(P, n, ix, iy);
  for (i32 j = 0; j < ntested; ++j) {
    const i32 i = tested[j];
    f64 mx = 0.0, my = 0.0;
    if (i < 1 || i >= count || !mark_midpoint(l, p, i, mx, my)) return false;
    const i32 k = index.band(my);
    if (k < 0 || k >= nband || counts[k] >= ends[k]) return false;
    out[counts[k]++] = MarkMid{mx, my, i};
  }
  return true;
}

void PIP_MARK_SEGS_IN_OR_ON(const f64* P, i32 n, i32 ix, i32 iy, const i32* polygon, i32 npolygon,
                            i32* list, i32 count) {
  if (count < 2) return;
  if (npolygon < kMarkIndexMin) {
    PIP_MARK_SEGS_IN_OR_ON_plain(P, n, ix, iy, polygon, npolygon, list, count);
    return;
  }
  // Many tests against one ring list: through its banded edge index. A point
  // that is not finite is tested the plain way.
  // The index builds the clear cells used below before it files its edges,
  // and files only the bands the tests then read (where the clear cells
  // cannot be built it files them all at once).
  RingClearance clear;
  RingIndex rings = RingIndexTwins::filed(polygon, npolygon, P, n, ix, iy, kMarkTol,
                                          RingFiling::kNeeded, &clear, count);
  // The edges by the heights they cross, where the ring's bands are
  // crowded (below): the same answers.
  const RingReaches* reaches = nullptr;
  auto ring = [&](f64 x, f64 y) {
    if (!std::isfinite(x) || !std::isfinite(y))
      return PIP_RING_WIDE(polygon, 1, npolygon, P, n, ix, iy, x, y, kMarkTol);
    return reaches != nullptr ? reaches->test_wide(rings, x, y) : rings.test_wide(x, y);
  };
  const Vec<i32> l(list, count);
  const PointView<const f64> p(P, n, ix, iy);
  // The mark of edge i: it reads no other edge's sign (its own entry's sign
  // before, the absolute value after), so the edges may go in any order.
  auto mark = [&](i32 i, f64 mx, f64 my) {
    const i32 a = l(i), b = std::abs(l(i + 1));
    const i32 r = ring(mx, my);
    if (r == 1 || (r == 2 && inside_or_on(ring(p.x(a), p.y(a)), ring(p.x(b), p.y(b))))) l(i) = -a;
  };
  const Vec<const i32> lc(list, count);
  auto midpoint = [&](i32 i, f64& mx, f64& my) { return mark_midpoint(lc, p, i, mx, my); };
  // kind[i]: 0 not tested, 1 tested, 2 follows edge i - 1 (PIP_MARK_KINDS).
  Scratch<std::uint8_t> kinds(clear.ok() ? count : 0);
  std::uint8_t* kind = clear.ok() && kinds.ok() ? kinds.data() : nullptr;
  // The tested edges in list order, noted by the kinds pass: the tests and
  // the followers then read them, not every kind (most edges along a wavy
  // ring follow).
  Scratch<i32> notes;
  i32* noted = kind != nullptr && notes.reserve(count) ? notes.data() : nullptr;
  i32 ntested = count;
  // The tested midpoints' counts by band for the order below (starts), taken
  // in the kinds pass when the index's bands wait to be filed: the bands
  // then filed are those counted.
  Scratch<i32> starts;
  bool counted = false;
  const i32 pending = RingIndexTwins::pending_bands(rings);
  if (kind != nullptr && pending > 0) {
    // Only the bands of the tested edges' midpoints and ends are filed:
    // nothing else is asked of the index. The followers are not tested, so
    // their answers, which the clear cells give (the proof above
    // RingClearance's constructor speaks of the full lists, whose counts
    // the clear cells read), need no band.
    if (pending > 1) starts.reserve(static_cast<i64>(pending) + 2);
    Scratch<std::uint64_t> need((static_cast<i64>(pending) + 63) / 64);
    if (need.ok()) {
      ntested = PIP_MARK_KINDS_NEEDED(clear, rings, P, n, ix, iy, list, count, kind, need.data(),
                                      starts.ok() ? starts.data() : nullptr, noted);
      counted = starts.ok();
      RingIndexTwins::file_needed(rings, need.data());
    } else {
      ntested = PIP_MARK_KINDS(clear, P, n, ix, iy, list, count, kind, noted);
      RingIndexTwins::file_needed(rings, nullptr);
    }
  } else {
    if (kind != nullptr) ntested = PIP_MARK_KINDS(clear, P, n, ix, iy, list, count, kind, noted);
    if (pending > 0) RingIndexTwins::file_needed(rings, nullptr);
  }
  auto tested = [&](i32 i, f64& mx, f64& my) {
    return (kind == nullptr || kind[i] == 1) && midpoint(i, mx, my);
  };
  // The tests in list order: the noted edges, or every edge whose kind
  // says so.
  auto mark_in_list_order = [&] {
    if (noted != nullptr) {
      for (i32 j = 0; j < ntested; ++j) {
        f64 mx = 0.0, my = 0.0;
        if (midpoint(noted[j], mx, my)) mark(noted[j], mx, my);
      }
      return;
    }
    for (i32 i = 1; i <= count - 1; ++i) {
      f64 mx = 0.0, my = 0.0;
      if (tested(i, mx, my)) mark(i, mx, my);
    }
  };
  // The tested midpoints taken band by band: a list along a wavy ring meets
  // a new band of the index at almost every edge, and each band's entries
  // are then read from memory once for all its tests. A few tests among
  // many bands go in list order, and so do all where the band counts do not
  // match the midpoints filed (PIP_MARK_BAND_ORDER then refuses them).
  const i32 nband = ntested > count / 8 ? rings.bands() : 0;
  if (nband > 1 && !starts.ok()) starts.reserve(static_cast<i64>(nband) + 2);
  Scratch<MarkMid> mids;
  Scratch<i32> all_tested;
  const bool by_band = nband > 1 && starts.ok() && starts.size() == static_cast<i64>(nband) + 2 &&
                       mids.reserve(ntested) && (noted != nullptr || all_tested.reserve(ntested));
  // A ring whose bands are crowded with edges running across them (a
  // comb's teeth) is tested by the heights its edges cross (taken after
  // the storage above, so given back first).
  const RingReaches reach(rings, ntested);
  if (reach.ok()) reaches = &reach;
  if (by_band) {
    i32* st = starts.data();
    const i32* in_order = noted;
    if (noted == nullptr) {
      // No notes (no kinds, or no room for them): the tested edges from a
      // scan of the list.
      i32* t = all_tested.data();
      i32 j = 0;
      for (i32 i = 1; i <= count - 1 && j < ntested; ++i) {
        f64 mx = 0.0, my = 0.0;
        if (tested(i, mx, my)) t[j++] = i;
      }
      ntested = j;
      in_order = t;
    }
    if (!counted) {
      for (i32 b = 0; b <= nband + 1; ++b) st[b] = 0;
      for (i32 j = 0; j < ntested; ++j) {
        f64 mx = 0.0, my = 0.0;
        if (midpoint(in_order[j], mx, my)) ++st[rings.band(my) + 2];
      }
    }
    MarkMid* m = mids.data();
    if (PIP_MARK_BAND_ORDER(rings, P, n, ix, iy, list, count, in_order, ntested, st, m)) {
      for (i32 k = 0; k < ntested; ++k) mark(m[k].i, m[k].x, m[k].y);
    } else {
      mark_in_list_order();
    }
  } else {
    mark_in_list_order();
  }
  // The followers in list order. Edge i - 1 was tested or followed (its
  // entry was positive) and holds its final mark: negative exactly when its
  // answer, which is edge i's, was 1. A run of followers begins after a
  // tested edge: from the notes, only the runs after a marked edge are read.
  if (noted != nullptr) {
    for (i32 j = 0; j < ntested; ++j)
      if (l(noted[j]) < 0)
        for (i32 i = noted[j] + 1; i <= count - 1 && kind[i] == 2; ++i) l(i) = -l(i);
  } else if (kind != nullptr) {
    for (i32 i = 2; i <= count - 1; ++i)
      if (kind[i] == 2 && l(i - 1) < 0) l(i) = -l(i);
  }
}

namespace {

// Negates the entries of list that start an edge whose midpoint inside(x, y)
// answers 1 for.
template <class Inside>
void mark_inside_segs(const f64* P, i32 n, i32 ix, i32 iy, i32* list, i32 count, Inside inside) {
  if (count < 2) return;
  const Vec<i32> l(list, count);
  const PointView<const f64> p(P, n, ix, iy);
  for (i32 i = 1; i <= count - 1; ++i) {
    const i32 a = std::abs(l(i));
    const i32 b = std::abs(l(i + 1));
    if (a == 0 || b == 0) continue;
    const f64 mx = (p.x(a) + p.x(b)) * 0.5;
    const f64 my = (p.y(a) + p.y(b)) * 0.5;
    if (inside(mx, my) == 1) l(i) = -a;
  }
}

}  // namespace

void PIP_MARK_INSIDE_SEGS(const f64* P, i32 n, i32 ix, i32 iy, const i32* polygon, i32 npolygon,
                          i32* list, i32 count) {
  mark_inside_segs(P, n, ix, iy, list, count, [&](f64 x, f64 y) {
    return PIP_RING_ALL(polygon, npolygon, P, n, ix, iy, x, y, kPipInsideTol);
  });
}

namespace {

// The inside runs of a list whose inside edges are marked (negated): each
// kept as a zero-separated part.
void keep_inside_runs(i32* list, i32& count, i32 capacity, i32& flag) {
  const Vec<i32> l(list, capacity > count ? capacity : count);
  bool keeping = false;
  for (i32 i = 1; i <= count; ++i) {
    const i32 v = l(i);
    if (v == 0) continue;
    if (v < 0) {
      // An inside edge starts here.
      l(i) = -v;
      keeping = true;
    } else if (!keeping) {
      l(i) = 0;
    } else {
      // The end of an inside run; a run that starts at once gets a separator.
      if (i < count && l(i + 1) < 0) {
        if (count >= capacity) {
          flag = 1;
          return;
        }
        LST_INSERT_ROW(list, 1, count, i + 1);
        l(i + 1) = 0;
        ++i;
      }
      keeping = false;
    }
  }
  LST_NORMALISE_PARTS(list, count);
}

}  // namespace

void PIP_CLIP_POLYLINE(const f64* P, i32 n, i32 ix, i32 iy, const i32* polygon, i32 npolygon,
                       i32* list, i32& count, i32 capacity, i32& flag) {
  flag = 0;
  PIP_MARK_INSIDE_SEGS(P, n, ix, iy, polygon, npolygon, list, count);
  keep_inside_runs(list, count, capacity, flag);
}

void PIP_CLIP_POLYLINE_INDEXED(const f64* P, i32 n, i32 ix, i32 iy, const i32* polygon,
                               i32 npolygon, const RingIndex& inside, i32* list, i32& count,
                               i32 capacity, i32& flag) {
  flag = 0;
  // A midpoint that is not finite is tested the plain way.
  mark_inside_segs(P, n, ix, iy, list, count, [&](f64 x, f64 y) {
    return std::isfinite(x) && std::isfinite(y)
               ? inside.test(x, y)
               : PIP_RING_ALL(polygon, npolygon, P, n, ix, iy, x, y, kPipInsideTol);
  });
  keep_inside_runs(list, count, capacity, flag);
}

// ---- the banded ring index ------------------------------------------------

namespace {
constexpr i32 kRingBandCap = 1 << 22;  // bands of the edge index
// Distance from the tested level, in tolerances, beyond which an edge whose
// ends both lie on one side is passed over (far more than the rounding of
// the level's bounds needs).
constexpr f64 kLevelMargin = 4.0;
// The crossing parity answers for points whose coordinates are below this
// many tolerances (2^40: about 1.1e8 at the 0.0001 floor, where doubles lie
// less than a thousandth of the tolerance apart).
constexpr f64 kParityReach = 1099511627776.0;
constexpr i32 kRingSlotCap = 1 << 24;  // band entries of the edge index
// Values kept per band entry: the edge's lower and upper y, and the x range
// within which a point can be on it or its crossing can lie.
constexpr i64 kSpanWidth = 4;
// That x range reaches this many tolerances beyond the edge (more than the
// 1.5 of a raised vertex plus one of the side test), and as many again
// times the edge's run over its rise (a flat edge's line passes within the
// tolerance of points far beyond its ends) ...
constexpr f64 kReachTols = 3.0;
// ... and this much of the largest coordinate for the rounding.
constexpr f64 kReachSlack = 1e-9;

}  // namespace

// The reach of an edge of run dx and rise dy, with r3 = kReachTols * t and
// base = kReachTols * t + slack as edge_span forms them (one value each).
[[gnu::always_inline]] inline f64 edge_reach(f64 dx, f64 dy, f64 r3, f64 base) {
  return base + (dy > 0.0 ? r3 * (dx / dy) : 0.0);
}

void edge_span(f64 xa, f64 ya, f64 xb, f64 yb, f64 t, f64 slack, f64* sp) {
  const f64 dx = std::fabs(xb - xa), dy = std::fabs(yb - ya);
  sp[0] = ya < yb ? ya : yb;
  sp[1] = ya < yb ? yb : ya;
  // How far left and right of the edge's x range a point can lie and still
  // be found on the edge. A point at the level of a crossing is "on" when
  // the edge's line passes within the tolerance above or below it: for a
  // flat edge that reaches far beyond its ends (tol / slope). A NaN or an
  // infinite coordinate gives a reach that no comparison passes: such an
  // edge is always tested.
  const f64 reach = edge_reach(dx, dy, kReachTols * t, kReachTols * t + slack);
  // (A NaN end makes both ends of the reach NaN below, so the plain
  // minimum and maximum, which may pass a NaN on, are enough here.)
  sp[2] = (xa < xb ? xa : xb) - reach;
  sp[3] = (xa > xb ? xa : xb) + reach;
  if (std::isnan(xa) || std::isnan(xb) || std::isnan(reach))
    sp[2] = sp[3] = std::numeric_limits<f64>::quiet_NaN();
}

namespace {
// edge_span from the ends as pairs a = {xa, ya}, b = {xb, yb}, with r3 and
// base as edge_reach takes them: ys = {sp[0], sp[1]}, xs = {sp[2], sp[3]}.
// Lane by lane the steps of edge_span: the run and the rise one difference
// and one magnitude for both, the lower ends one minimum (a < b ? a : b in
// each lane), the upper x a > b ? a : b and the upper y b > a ? b : a (ya <
// yb ? yb : ya, for equal heights of two signs of zero too), x - r taken
// as x + (-r) (the same, bit for bit).
[[gnu::always_inline]] inline void span_of_pair(F64x2 a, F64x2 b, f64 r3, f64 base, F64x2& ys,
                                                F64x2& xs) {
  const F64x2 d = b - a;
  const f64 dx = std::fabs(d[0]), dy = std::fabs(d[1]);
  const f64 reach = edge_reach(dx, dy, r3, base);
  const F64x2 lo = min2(a, b);
  const F64x2 hab = max2(a, b), hba = max2(b, a);
  ys = F64x2{lo[1], hba[1]};
  xs = F64x2{lo[0], hab[0]} + F64x2{-reach, reach};
  if (std::isunordered(a[0], b[0]) || std::isnan(reach))
    xs = F64x2{std::numeric_limits<f64>::quiet_NaN(), std::numeric_limits<f64>::quiet_NaN()};
}
}  // namespace

void edge_span_of_pair(f64 xa, f64 ya, f64 xb, f64 yb, f64 t, f64 slack, f64* sp) {
  F64x2 ys, xs;
  span_of_pair(F64x2{xa, ya}, F64x2{xb, yb}, kReachTols * t, kReachTols * t + slack, ys, xs);
  sp[0] = ys[0];
  sp[1] = ys[1];
  sp[2] = xs[0];
  sp[3] = xs[1];
}

namespace {
// The bits c0 .. c1 of one word of the grid (c0 and c1 in one word, so
// c1 - c0 is 0 .. 63).
[[gnu::always_inline]] inline std::uint64_t word_bits(i32 c0, i32 c1) {
  return (~std::uint64_t{0} >> (63 - (c1 - c0))) << (c0 & 63);
}

// GridAxis::cell over a copy of the axis held by a pass (its cell count
// taken as a double once): the same cells. A pass that writes a table of
// its own while it finds cells keeps the axis in registers so.
struct AxisCells {
  f64 lo, scale, cells;
  i32 last;
  explicit AxisCells(const GridAxis& a)
      : lo(a.lo), scale(a.scale), cells(a.cells), last(a.cells - 1) {}
  [[gnu::always_inline]] i32 cell(f64 v) const {
    if (!(v > lo)) return 0;
    const f64 c = (v - lo) * scale;
    return !(c < cells) ? last : static_cast<i32>(c);
  }
};

// The bounds RingIndex's build takes from its list in a first pass: the
// edges' count, y range and summed rise, the points' x range and largest
// coordinate, and whether every part of two or more entries ends where it
// starts.
struct RingBounds {
  i32 nedge = 0;
  f64 ymin = 0.0, ymax = 0.0, sum_dy = 0.0, amax = 0.0, xlo = HUGE_VAL, xhi = -HUGE_VAL;
  bool closed = true;
  // The point (x, y) taken into amax, xlo and xhi.
  [[gnu::always_inline]] static void widen(f64 x, f64 y, f64& amax, f64& xlo, f64& xhi) {
    // max_num(amax, max_num(|x|, |y|)) by two maxima that a NaN never
    // passes: the largest of the numbers among them, as max_num takes it
    // (amax is never NaN, and equal magnitudes are the same bits).
    const f64 ax = std::fabs(x), ay = std::fabs(y);
    amax = ax > amax ? ax : amax;
    amax = ay > amax ? ay : amax;
    xlo = min_num(xlo, x);
    xhi = max_num(xhi, x);
  }
};

// The first pass of RingIndex's build over list(1..count) (count >= 2):
// false, at the first height that is not finite (no index), else the
// bounds in out. kPairs: the table has the layout of pairs (layout_view).
// (The bounds are held in locals while the pass runs.)
template <bool kPairs>
[[gnu::noinline]] bool ring_bounds(const i32* list, i32 count, const f64* P, i32 n, i32 ix, i32 iy, RingBounds& out) {
  const Vec<const i32> l(list, count);
  const PointView<const f64> p = layout_view<kPairs>(P, n, ix, iy);
  i32 nedge = 0;
  f64 ymin = 0.0, ymax = 0.0, sum_dy = 0.0, amax = 0.0, xlo = HUGE_VAL, xhi = -HUGE_VAL;
  auto widen = [&](f64 x, f64 y) { RingBounds::widen(x, y, amax, xlo, xhi); };
  // Part by part: a part's first entry, then its edges in a loop of their
  // own, each entry's point read once (an edge's start is the previous edge's end, the same entry
  // of the list). Every entry's point is taken in list order, each edge's
  // heights in edge order, the first edge's start too: an open run whose
  // first point lies highest or lowest reaches there, and a test at that
  // height must read its band.
  // The same pass finds whether every part of two or more entries ends
  // where it starts.
  bool closed = true;
  for (i32 i = 1; i <= count;) {
    const i32 a = std::abs(l(i));
    if (a == 0) {
      ++i;
      continue;
    }
    widen(p.x(a), p.y(a));
    if (i == count) break;
    const i32 first = a;  // the point of the part's first entry
    if (l(i + 1) == 0) {  // a part of one entry, then a break
      i += 2;
      continue;
    }
    // The part's first point, then its edges one by one from entry i on,
    // each ending at the entry after it.
    i32 b = a;
    f64 yb = p.y(a);
    if (!std::isfinite(yb)) return false;
    ymin = nedge == 0 ? yb : min_num_of_number(ymin, yb);
    ymax = nedge == 0 ? yb : max_num_of_number(ymax, yb);
    if constexpr (kPairs) {
      // Over a table of pairs each point is read as one pair {x, y} and
      // taken into the bounds lane by lane: lo = {xlo, ymin}, hi = {xhi,
      // ymax}, mag = the largest |x| and |y| met. Where both coordinates are
      // finite, min_num(xlo, x) is xlo < x ? xlo : x, as min_num_of_number
      // takes ymin (min2, the new value at a tie, as both do), and so for
      // the maxima; the magnitudes' largest is the same number whatever
      // lane or order it is met in (none is NaN or negative). A point with
      // a coordinate not finite takes the scalar steps.
      F64x2 lo = {xlo, ymin}, hi = {xhi, ymax}, mag = {amax, amax};
      const F64x2 inf2 = {HUGE_VAL, HUGE_VAL};
      for (; i < count; ++i) {
        const i32 c = std::abs(l(i + 1));
        if (c == 0) break;
        const f64 ya = yb;
        const F64x2 q = pair_at(p, c);
        const F64x2 aq = abs2(q);
        yb = high_lane(q);
        if (both_below(aq, inf2)) [[likely]] {
          lo = min2(lo, q);
          hi = max2(hi, q);
          mag = max2(mag, aq);
        } else {
          if (!std::isfinite(yb)) return false;
          const f64 xb = q[0];
          lo = F64x2{min_num(lo[0], xb), min_num_of_number(lo[1], yb)};
          hi = F64x2{max_num(hi[0], xb), max_num_of_number(hi[1], yb)};
          mag = F64x2{aq[0] > mag[0] ? aq[0] : mag[0], aq[1] > mag[1] ? aq[1] : mag[1]};
        }
        sum_dy += std::fabs(ya - yb);
        ++nedge;
      }
      // (Entry i, the last the loop took, ends the part.)
      b = std::abs(l(i));
      xlo = lo[0];
      ymin = lo[1];
      xhi = hi[0];
      ymax = hi[1];
      amax = mag[1] > mag[0] ? mag[1] : mag[0];
    }
    for (; i < count && !kPairs; ++i) {
      const i32 c = std::abs(l(i + 1));
      if (c == 0) break;
      const f64 ya = yb, xb = p.x(c);
      yb = p.y(c);
      if (!std::isfinite(yb)) return false;
      ymin = min_num_of_number(ymin, yb);
      ymax = max_num_of_number(ymax, yb);
      sum_dy += std::fabs(ya - yb);
      ++nedge;
      widen(xb, yb);
      b = c;
    }
    // Entry i (the list's last, or one before a break) ends the part.
    if (b != first) closed = false;
    i += 2;
  }
  out.nedge = nedge;
  out.ymin = ymin;
  out.ymax = ymax;
  out.sum_dy = sum_dy;
  out.amax = amax;
  out.xlo = xlo;
  out.xhi = xhi;
  out.closed = closed;
  return true;
}
}  // namespace

RingIndex::RingIndex(const i32* list, i32 count, const f64* P, i32 n, i32 ix, i32 iy, f64 tol,
                     RingFiling filing, RingClearance* clear, i64 clear_tests)
    : list_(list), count_(count), P_(P), n_(n), ix_(ix), iy_(iy), t_(floor_tol(tol)) {
  const bool in_passes = filing == RingFiling::kPasses;
  if (count < 2) {
    ok_ = true;  // no edge: nothing crosses
    return;
  }
  const Vec<const i32> l(list, count);
  const PointView<const f64> p(P, n, ix, iy);
  // The edges' y range and mean rise, and the points' x range and largest
  // coordinate (every entry's point, in list order), in one pass
  // (ring_bounds), unless the index is built the reference way.
  RingBounds rb;
  if (!in_passes && !by_layout(n, ix, iy, [&](auto pairs) {
        return ring_bounds<decltype(pairs)::value>(list, count, P, n, ix, iy, rb);
      }))
    return;
  i32 nedge = rb.nedge;
  f64 ymin = rb.ymin, ymax = rb.ymax, sum_dy = rb.sum_dy, amax = rb.amax, xlo = rb.xlo,
      xhi = rb.xhi;
  bool closed = rb.closed;
  auto widen = [&](f64 x, f64 y) { RingBounds::widen(x, y, amax, xlo, xhi); };
  // The reference takes both heights of every edge (its points' bounds in
  // a pass of their own, below).
  bool any_height = false;
  for (i32 i = 1; i < count && in_passes; ++i) {
    const i32 a = std::abs(l(i)), b = std::abs(l(i + 1));
    if (a == 0 || b == 0) continue;
    for (const f64 y : {p.y(a), p.y(b)}) {
      if (!std::isfinite(y)) return;
      ymin = any_height ? min_num(ymin, y) : y;
      ymax = any_height ? max_num(ymax, y) : y;
      any_height = true;
    }
    sum_dy += std::fabs(p.y(a) - p.y(b));
    ++nedge;
  }
  nedge_ = nedge;
  if (nedge == 0) {
    ok_ = true;
    return;
  }
  y0_ = ymin - 2.0 * t_;
  y1_ = ymax + 2.0 * t_;
  // Bands about as high as the edges are on average, so that an edge is
  // filed in one or two of them; fewer when the lists would not fit.
  const f64 mean_dy = sum_dy / nedge;
  f64 want = mean_dy > 0.0 ? (y1_ - y0_) / mean_dy : 1.0;
  // A ring flatter than its tolerance band would ask for many bands more
  // than edges (every one empty but a few): the bands' count is work at
  // every build.
  want = min_num(want, 4.0 * nedge + 16.0);
  if (!(want < kRingBandCap)) want = kRingBandCap;
  if (in_passes) {
    amax = 0.0;
    xlo = HUGE_VAL;
    xhi = -HUGE_VAL;
    for (i32 i = 1; i <= count; ++i)
      if (l(i) != 0) widen(p.x(std::abs(l(i))), p.y(std::abs(l(i))));
  }
  // The rounding of a crossing or of a line's height, far below this beside
  // the largest coordinate.
  const f64 slack = kReachSlack * (1.0 + amax);
  // The reference finds whether the parts are closed in a pass of its own.
  for (i32 i = 1; i <= count && closed && in_passes;) {
    if (l(i) == 0) {
      ++i;
      continue;
    }
    i32 e = i;
    while (e < count && l(e + 1) != 0) ++e;
    if (e > i && std::abs(l(e)) != std::abs(l(i))) closed = false;
    i = e + 1;
  }
  // The bounds stay only with the spans (the clearance reads them).
  xlo_ = xlo;
  xhi_ = xhi;
  slack_ = slack;
  if (!in_passes) {
    file_fused(want, slack, closed, clear, clear_tests, filing == RingFiling::kNeeded);
  } else {
    file_in_passes(want, slack);
  }
  if (!spans_.ok()) {
    // (The needed filing waits only with its spans.)
    xlo_ = HUGE_VAL;
    xhi_ = -HUGE_VAL;
    slack_ = 0.0;
  }
  if (ok_ || pending_) closed_ = closed;
}

// Inlined: called per edge in the filing's hot loops.
[[gnu::always_inline]] inline void RingIndex::bands_of(f64 ylo, f64 yhi, i32& b0, i32& b1) const {
  b0 = bands_.cell(ylo - 2.0 * t_);
  b1 = bands_.cell(yhi + 2.0 * t_);
}

[[gnu::always_inline]] inline bool RingIndex::band_range(i32 i, i32& b0, i32& b1) const {
  const Vec<const i32> l(list_, count_);
  const PointView<const f64> p(P_, n_, ix_, iy_);
  const i32 a = std::abs(l(i)), b = std::abs(l(i + 1));
  if (a == 0 || b == 0) return false;
  const f64 ya = p.y(a), yb = p.y(b);
  bands_of(min_num(ya, yb), max_num(ya, yb), b0, b1);
  return true;
}

namespace {
// The needed filing's bands of each edge (RingIndex::edge_bands_), where
// the first count marks the clear cells, are followed by each edge's span
// as that count forms it: kSpanWidth doubles per edge from i32 place
// 2 (count - 1) on (the storage is aligned for any type, and the bands take
// a whole number of doubles), kEdgeBandsWidth i32 per edge in all. The
// spans of the edges the filing files are then copied, not formed again.
constexpr i64 kEdgeBandsWidth = 2 + 2 * kSpanWidth;
// Up to this many edges the spans are kept so (32 bytes an edge, a few
// megabytes at most, written as the count reads the points); beyond, where
// the tests are few beside the edges and the filing files a small share of
// them, writing every edge's span to memory costs more than forming the
// filed ones again. (The fuzz build forms them again from small rings on,
// so that both ways are met.)
#if defined(TARVIK_FUZZ_SMALL_THRESHOLDS) && TARVIK_FUZZ_SMALL_THRESHOLDS
constexpr i64 kEdgeSpansMax = 64;
#else
constexpr i64 kEdgeSpansMax = i64{1} << 17;
#endif
f64* edge_spans_of(const Scratch<i32>& edge_bands, i32 count) {
  const i64 nedges = static_cast<i64>(count) - 1;
  return nedges > 0 && edge_bands.size() == kEdgeBandsWidth * nedges
             ? reinterpret_cast<f64*>(edge_bands.data() + 2 * nedges)
             : nullptr;
}
}  // namespace

// Edge i (from entry i to entry i + 1) goes into every band its y range,
// grown by twice the tolerance, meets; each entry holds the edge's span.
// The bands are halved until the entries fit (kRingSlotCap).
void RingIndex::file_fused(f64 want, f64 slack, bool closed, RingClearance* clear, i64 clear_tests,
                           bool needed) {
  const Vec<const i32> l(list_, count_);
  const PointView<const f64> p(P_, n_, ix_, iy_);
  // The needed filing marks the clearance's grid from the edges' spans in
  // the count's own pass (the first count: a halving counts again, the
  // marks are made), before any list is filed (its grid and its crowded
  // bands' rows read only the bands' counts), the lists then left pending.
  // Its grid lies in the clearance's own storage, taken before the index's
  // (the clearance outlives the index). The fused filing marks the grid
  // while it files the edges, in the index's storage.
  bool mark_in_count = needed && clear != nullptr && clear_tests > 0 && closed &&
                       clear->begin(*this, clear_tests, clear->own_);
  // Gives up the grid begun (no clear cells).
  auto unmark = [&] {
    if (mark_in_count) clear->building_ = false;
  };
  // The needed filing keeps each edge's bands as the count finds them (the
  // last count, after any halving, is the one filed), and, where the first
  // count marks the clear cells of a list of up to kEdgeSpansMax edges, each
  // edge's span as that count forms it (es: the spans do not depend on the
  // bands' count), for the filing to copy (edge_spans_of()).
  const i64 nedges = static_cast<i64>(count_ - 1);
  i32* eb = nullptr;
  f64* es = nullptr;
  if (needed && mark_in_count && nedges <= kEdgeSpansMax &&
      edge_bands_.reserve(kEdgeBandsWidth * nedges)) {
    eb = edge_bands_.data();
    es = edge_spans_of(edge_bands_, count_);
  } else if (needed && edge_bands_.reserve(2 * nedges)) {
    eb = edge_bands_.data();
  }
  bool first = true;  // the first count
  auto range = [&](i32 i, i32& b0, i32& b1) {
    const bool edge = band_range(i, b0, b1);
    if (eb != nullptr) {
      eb[2 * (i - 1)] = edge ? b0 : 0;
      eb[2 * (i - 1) + 1] = edge ? b1 : -1;
    }
    return edge;
  };
  // The first count of the needed filing, which marks the clear cells from
  // each edge's span (RingClearance::mark<true>) and takes the bands from
  // the span's y range: the ends' lower and upper y, as band_range() takes
  // them (the heights are finite, so the two differ at most in the sign of
  // a zero, which no band tells apart). The grid's and the bands' values
  // are held in locals (the marks and the counts write tables the compiler
  // must otherwise take to change them), and each edge's start is read from
  // the previous edge's end, the same entry of the list.
  // The cells are found by AxisCellsFlat where the three axes fit it (the
  // bands and the grid span boxes of positive size: they do, unless a span
  // overflows), by AxisCells otherwise.
  // pairs: std::true_type where the table has the layout of pairs
  // (layout_view).
  auto count_marking = [&](i32 nband, auto axis_kind, auto pairs) {
    using Axis = typename decltype(axis_kind)::type;
    const Axis bc(bands_), cx(clear->ax_), cy(clear->ay_);
    // On flat axes the cells are found two at once (AxisCellsFlat2).
    constexpr bool kFlat = std::is_same_v<Axis, AxisCellsFlat>;
    struct NoPairs {
      NoPairs(const Axis&, const Axis&) {}
    };
    using Axis2 = std::conditional_t<kFlat, AxisCellsFlat2, NoPairs>;
    const Axis2 bc2(bc, bc), cx2(cx, cx), cy2(cy, cy);
    const PointView<const f64> pv = layout_view<decltype(pairs)::value>(P_, n_, ix_, iy_);
    const f64 t = t_, margin = clear->margin_;
    std::uint64_t* const bits = clear->bits_;
    const i64 words = clear->words_;
    i64 work = clear->work_;
    bool building = clear->building_;
    f64* const espan = es;
    // On flat axes over a table of pairs each point is read as one pair
    // and the span formed by span_of_pair (the same values).
    constexpr bool kPairSpans = kFlat && decltype(pairs)::value;
    const f64 r3 = kReachTols * t, base = kReachTols * t + slack;
    // The heights' growth for the bands and for the grid's rows.
    const F64x2 grow_bands = {-2.0 * t, 2.0 * t}, grow_rows = {-margin, margin};
    i32 next = 0;            // the edge whose start (x1, y1) holds
    f64 x1 = 0.0, y1 = 0.0;  // the previous edge's end
    // (Pair spans: the point of entry i as edge i is taken, read by the
    // edge before, or by the break before it, or here for entry 1.)
    F64x2 p1 = {0.0, 0.0};
    if constexpr (kPairSpans)
      if (l(1) != 0) p1 = pair_at(pv, std::abs(l(1)));
    // The last box marked by masks, its columns c0, c1 and its rows r0, r1
    // as the pairs of cells are found (columns, rows: the low half the
    // first), and its rows' count; none at first (no cell is negative).
    std::uint64_t last_cols = ~std::uint64_t{0}, last_rows = ~std::uint64_t{0};
    i64 last_height = 0;
    auto marked_range = [&](i32 i, i32& b0, i32& b1) {
      const i32 a = std::abs(l(i)), b = std::abs(l(i + 1));
      if (a == 0 || b == 0) {
        if constexpr (kPairSpans)
          if (b != 0) p1 = pair_at(pv, b);
        if (eb != nullptr) {
          eb[2 * (i - 1)] = 0;
          eb[2 * (i - 1) + 1] = -1;
        }
        return false;
      }
      // The span's lower and upper y, and its reach.
      F64x2 ys, xs;
      if constexpr (kPairSpans) {
        const F64x2 pa = p1;
        p1 = pair_at(pv, b);
        span_of_pair(pa, p1, r3, base, ys, xs);
      } else {
        const f64 xa = next == i ? x1 : pv.x(a), ya = next == i ? y1 : pv.y(a);
        x1 = pv.x(b);
        y1 = pv.y(b);
        next = i + 1;
        f64 sp[kSpanWidth];
        edge_span(xa, ya, x1, y1, t, slack, sp);
        ys = F64x2{sp[0], sp[1]};
        xs = F64x2{sp[2], sp[3]};
      }
      if (espan != nullptr) {
        std::memcpy(espan + kSpanWidth * (i - 1), &ys, sizeof ys);
        std::memcpy(espan + kSpanWidth * (i - 1) + 2, &xs, sizeof xs);
      }
      // (On flat axes two cells at once: x - d is x + (-d), bit for bit.)
      I32x2 bb;
      if constexpr (kFlat) {
        bb = bc2.cells(ys + grow_bands);
      } else {
        bb = I32x2{bc.cell(ys[0] - 2.0 * t), bc.cell(ys[1] + 2.0 * t)};
      }
      b0 = bb[0];
      b1 = bb[1];
      if (eb != nullptr) std::memcpy(eb + 2 * (i - 1), &bb, sizeof bb);
      // RingClearance::mark<true>: the box of the span, one mask per row
      // where it lies in one word of each row.
      // (The heights are finite, checked by the index's first pass, so the
      // span's y range is never NaN: only its reach is looked at.)
      if (!building) return true;
      if (std::isunordered(xs[0], xs[1])) {  // either a NaN
        building = false;
        return true;
      }
      I32x2 cc, rr;
      if constexpr (kFlat) {
        cc = cx2.cells(xs);
        rr = cy2.cells(ys + grow_rows);
      } else {
        cc = I32x2{cx.cell(xs[0]), cx.cell(xs[1])};
        rr = I32x2{cy.cell(ys[0] - margin), cy.cell(ys[1] + margin)};
      }
      // The box of the edge before, marked once more (edges far shorter
      // than the cells mark the same cell one after another): its bits are
      // set already, and no mark clears a bit; only its rows are counted
      // against the budget. (That box lay in one word of each row.)
      std::uint64_t cols, rows;
      std::memcpy(&cols, &cc, sizeof cols);
      std::memcpy(&rows, &rr, sizeof rows);
      if (cols == last_cols && rows == last_rows) {
        work -= last_height;
        if (work < 0) building = false;
        return true;
      }
      const i32 c0 = cc[0], c1 = cc[1], r0 = rr[0], r1 = rr[1];
      if ((c0 >> 6) != (c1 >> 6)) {
        clear->work_ = work;
        building = clear->mark_cells(c0, c1, r0, r1);
        work = clear->work_;
        return true;
      }
      const i64 height = static_cast<i64>(r1 - r0 + 1);
      work -= height;
      if (work < 0) {
        building = false;
        return true;
      }
      last_cols = cols;
      last_rows = rows;
      last_height = height;
      const std::uint64_t m = word_bits(c0, c1);
      std::uint64_t* w = bits + (c0 >> 6);
      for (i32 row = r0; row <= r1; ++row) w[words * row] |= m;
      return true;
    };
    const CellLists::Count c = edges_.count_ranges(nband, count_ - 1, kRingSlotCap, marked_range);
    clear->work_ = work;
    clear->building_ = building;
    return c;
  };
  for (i32 nband = want < 1.0 ? 1 : static_cast<i32>(want);; nband = (nband + 1) / 2) {
    bands_ = GridAxis{y0_, nband / (y1_ - y0_), nband};
    if (!std::isfinite(bands_.scale)) return unmark();
    const bool flat = mark_in_count && AxisCellsFlat::fits(bands_) &&
                      AxisCellsFlat::fits(clear->ax_) && AxisCellsFlat::fits(clear->ay_);
    auto marking = [&](auto pairs) {
      return flat ? count_marking(nband, std::type_identity<AxisCellsFlat>{}, pairs)
                  : count_marking(nband, std::type_identity<AxisCells>{}, pairs);
    };
    const CellLists::Count c = mark_in_count && first
                                   ? by_layout(n_, ix_, iy_, marking)
                                   : edges_.count_ranges(nband, count_ - 1, kRingSlotCap, range);
    first = false;
    if (c == CellLists::kFiled) break;
    if (c == CellLists::kNoRoom || nband == 1) return unmark();
  }
  // Each edge's points are read once, one after the other, for its bands
  // and its span, written into every entry of it.
  const i64 slots = edges_.entries();
  f64* spans = spans_.reserve(kSpanWidth * slots) ? spans_.data() : nullptr;
  if (mark_in_count && spans != nullptr) {
    pending_ = true;
    clear->end(*this);
    // No clear cells: every test to come reads the index.
    if (!clear->ok()) file_needed(nullptr);
    return;
  }
  // The clear cells need the spans: without them, no grid.
  unmark();
  // The clearance's grid, marked from the same spans while the edges are
  // filed (the fused filing, or the needed one that could not mark it).
  const bool marking = !needed && clear != nullptr && clear_tests > 0 && spans != nullptr &&
                       closed && clear->begin(*this, clear_tests, clear_bits_);
  for (i32 i = 1; i < count_; ++i) {
    i32 b0 = 0, b1 = 0;
    if (spans == nullptr) {
      if (!band_range(i, b0, b1)) continue;
      for (i32 k = b0; k <= b1; ++k) edges_.file(k, i);
      continue;
    }
    const i32 a = std::abs(l(i)), b = std::abs(l(i + 1));
    if (a == 0 || b == 0) continue;
    // The bands from the span's y range (as in the count above).
    f64 s[kSpanWidth];
    edge_span(p.x(a), p.y(a), p.x(b), p.y(b), t_, slack, s);
    bands_of(s[0], s[1], b0, b1);
    for (i32 k = b0; k <= b1; ++k) {
      f64* sp = spans + kSpanWidth * edges_.file(k, i);
      for (i64 j = 0; j < kSpanWidth; ++j) sp[j] = s[j];
    }
    if (marking) clear->mark<true>(s);
  }
  ok_ = true;
  if (marking) clear->end(*this);
}

// The needed filing's lists, band by band as file_fused files them, the
// bands not needed left unwritten (CellLists::skip keeps every other
// band's place): an edge with no needed band is passed over after its
// heights, its span not formed.
void RingIndex::file_needed(const std::uint64_t* need) {
  if (!pending_) return;
  pending_ = false;
  const Vec<const i32> l(list_, count_);
  const PointView<const f64> p(P_, n_, ix_, iy_);
  if (need != nullptr)
    for (i32 k = 0; k < edges_.cells(); ++k)
      if (!band_needed(need, k)) edges_.skip(k);
  f64* spans = spans_.data();
  const i32* eb = edge_bands_.ok() ? edge_bands_.data() : nullptr;
  // The edges' spans as the first count formed them, where it kept them.
  const f64* es = edge_spans_of(edge_bands_, count_);
  // The needed bands before each band (before[k] of bands 0 .. k - 1):
  // an edge of bands b0..b1 has one exactly when before[b1 + 1] exceeds
  // before[b0], told with two reads where most edges have none. (An entry
  // with no edge, bands 0..-1, reads before[0] twice: none.)
  Scratch<i32> needed_before(need != nullptr && eb != nullptr ? edges_.cells() + 1 : 0);
  i32* before =
      needed_before.ok() && need != nullptr && eb != nullptr ? needed_before.data() : nullptr;
  if (before != nullptr) {
    before[0] = 0;
    for (i32 k = 0; k < edges_.cells(); ++k) before[k + 1] = before[k] + band_needed(need, k);
  }
  // (The edge count in a local: the filing's writes could otherwise be
  // taken to change the member.)
  const i32 nentries = count_;
  // copied: each edge's span copied from the count's (es), and an edge whose
  // bands are all needed (most of them where the tests are many beside the
  // edges) filed in each with no look at the bits; else each filed edge's
  // span formed again.
  auto file_edges = [&](auto copied) {
    constexpr bool kCopied = decltype(copied)::value;
    for (i32 i = 1; i < nentries; ++i) {
      i32 b0 = 0, b1 = 0;
      if (eb != nullptr) {
        if (before != nullptr) {
          // The edges with no needed band (most of them), passed in a loop
          // of their own.
          while (i < nentries && before[eb[2 * (i - 1) + 1] + 1] == before[eb[2 * (i - 1)]]) ++i;
          if (i >= nentries) break;
        }
        b0 = eb[2 * (i - 1)];
        b1 = eb[2 * (i - 1) + 1];
      } else if (!band_range(i, b0, b1)) {
        continue;
      }
      i32 k = b0;
      if (need != nullptr)
        while (k <= b1 && !band_needed(need, k)) ++k;
      if (k > b1) continue;
      if constexpr (kCopied) {
        const f64* s = es + kSpanWidth * (i - 1);
        const bool all =
            need == nullptr || (before != nullptr && before[b1 + 1] - before[b0] == b1 - b0 + 1);
        for (; k <= b1; ++k) {
          if (!all && !band_needed(need, k)) continue;
          f64* sp = spans + kSpanWidth * edges_.file(k, i);
          std::memcpy(sp, s, sizeof(f64) * kSpanWidth);
        }
      } else {
        const i32 a = std::abs(l(i)), b = std::abs(l(i + 1));
        f64 s[kSpanWidth];
        edge_span(p.x(a), p.y(a), p.x(b), p.y(b), t_, slack_, s);
        for (; k <= b1; ++k) {
          if (need != nullptr && !band_needed(need, k)) continue;
          f64* sp = spans + kSpanWidth * edges_.file(k, i);
          for (i64 j = 0; j < kSpanWidth; ++j) sp[j] = s[j];
        }
      }
    }
  };
  if (es != nullptr) {
    file_edges(std::true_type{});
  } else {
    file_edges(std::false_type{});
  }
  ok_ = true;
}

void RingIndex::file_in_passes(f64 want, f64 slack) {
  const Vec<const i32> l(list_, count_);
  const PointView<const f64> p(P_, n_, ix_, iy_);
  for (i32 nband = want < 1.0 ? 1 : static_cast<i32>(want);; nband = (nband + 1) / 2) {
    bands_ = GridAxis{y0_, nband / (y1_ - y0_), nband};
    if (!std::isfinite(bands_.scale)) return;
    // The entries this many bands need, counted from the spans alone: a few
    // long edges over millions of bands would otherwise be filed entry by
    // entry only to find the lists too long, at every halving.
    i64 slots = 0;
    for (i32 i = 1; i < count_; ++i) {
      i32 b0 = 0, b1 = 0;
      if (band_range(i, b0, b1) && b1 >= b0) slots += b1 - b0 + 1;
    }
    if (slots > kRingSlotCap && nband > 1) continue;
    ok_ = edges_.build(nband, count_ - 1, kRingSlotCap, [&](i32 i, auto emit) {
      i32 b0 = 0, b1 = 0;
      if (!band_range(i, b0, b1)) return;
      for (i32 k = b0; k <= b1; ++k) emit(k);
    });
    if (ok_ || nband == 1) break;
  }
  if (!ok_) return;
  const i64 slots = edges_.end(edges_.cells() - 1) - edges_.begin(0);
  if (!spans_.reserve(kSpanWidth * slots)) return;
  f64* sp = spans_.data();
  for (const i32* e = edges_.begin(0); e != edges_.end(edges_.cells() - 1); ++e, sp += kSpanWidth) {
    const i32 a = std::abs(l(*e)), b = std::abs(l(*e + 1));
    edge_span(p.x(a), p.y(a), p.x(b), p.y(b), t_, slack, sp);
  }
}

bool RingIndexTwins::same_filing(const RingIndex& r, const RingIndex& o,
                                 const std::uint64_t* need) {
  auto bits = [](const void* a, const void* b, i64 bytes) {
    return bytes == 0 || std::memcmp(a, b, static_cast<size_t>(bytes)) == 0;
  };
  auto same_f64 = [&](f64 a, f64 b) { return bits(&a, &b, sizeof(f64)); };
  if (r.list_ != o.list_ || r.count_ != o.count_ || r.ok_ != o.ok_ || r.pending_ != o.pending_ ||
      r.closed_ != o.closed_ || !same_f64(r.y0_, o.y0_) || !same_f64(r.y1_, o.y1_) ||
      !same_f64(r.xlo_, o.xlo_) || !same_f64(r.xhi_, o.xhi_) || !same_f64(r.slack_, o.slack_) ||
      !same_f64(r.bands_.lo, o.bands_.lo) || !same_f64(r.bands_.scale, o.bands_.scale) ||
      r.bands_.cells != o.bands_.cells || r.edges_.cells() != o.edges_.cells() ||
      r.spans_.ok() != o.spans_.ok() || r.nedge_ != o.nedge_)
    return false;
  const i32 nb = r.edges_.cells();
  if (nb == 0) return true;
  for (i32 k = 0; k < nb; ++k)
    if (r.edges_.begin(k) - r.edges_.begin(0) != o.edges_.begin(k) - o.edges_.begin(0) ||
        r.edges_.end(k) - r.edges_.begin(0) != o.edges_.end(k) - o.edges_.begin(0))
      return false;
  const i64 slots = r.edges_.end(nb - 1) - r.edges_.begin(0);
  if (need == nullptr)
    return bits(r.edges_.begin(0), o.edges_.begin(0), slots * static_cast<i64>(sizeof(i32))) &&
           (!r.spans_.ok() || bits(r.spans_.data(), o.spans_.data(),
                                   kSpanWidth * slots * static_cast<i64>(sizeof(f64))));
  for (i32 k = 0; k < nb; ++k) {
    if (!band_needed(need, k)) continue;
    const i64 at = r.edges_.begin(k) - r.edges_.begin(0);
    const i64 len = r.edges_.end(k) - r.edges_.begin(k);
    if (!bits(r.edges_.begin(k), o.edges_.begin(k), len * static_cast<i64>(sizeof(i32))) ||
        (r.spans_.ok() &&
         !bits(r.spans_.data() + kSpanWidth * at, o.spans_.data() + kSpanWidth * at,
               kSpanWidth * len * static_cast<i64>(sizeof(f64)))))
      return false;
  }
  return true;
}

i32 RingIndex::bands() const { return ok_ ? edges_.cells() : 0; }

i32 RingIndex::band(f64 py) const { return bands_.cell(py); }

namespace {
// A band is split when it holds more than this many entries, and more than
// this many times the bands' mean.
constexpr i64 kSplitMin = 64;
constexpr i64 kSplitOverMean = 8;
// Entries per finer band aimed at, and the most entries the finer bands of
// a band may hold together per entry of the band (a flat edge lies in
// several of them: fewer finer bands are taken until they fit).
constexpr i64 kSplitPerCell = 8;
constexpr i64 kSplitFill = 4;
// Finer bands are at least this many tolerances high.
constexpr f64 kSplitLeast = 2.0;
// An entry goes into the finer bands of its y range grown by this many
// tolerances: more than the level margin, by far more than its rounding.
constexpr f64 kSplitMargin = 6.0;
// Tests below which nothing is split, and the most i32 the split may take.
constexpr i64 kSplitTestsMin = 64;
constexpr i64 kSplitCap = i64{1} << 30;
}  // namespace

// Why a test reads every entry it needs from its finer band. test() passes
// over an entry whose span lies above py + 4t or below py - 4t (t the
// tolerance; the bounds as rounded) on the span alone: the entries it looks
// at further have sp[0] <= py + 4t and sp[1] >= py - 4t. Bands are split
// only where every y of the index, and so py, sp[0] and sp[1], lies below
// 2^40 t in size, where doubles lie less than 2^-11 t apart: then
// sp[0] - 6t, as rounded, lies below py and sp[1] + 6t above it, and the
// finer band of a y is monotone in y, so the finer band of py lies within
// the finer bands the entry is filed in. The entries go into the finer bands
// in the band's order, so a test meets the entries it looks at in the order
// the whole band holds them, and answers as it does.
void RingIndex::split_crowded_bands(i64 tests) {
  if (!ok_ || !spans_.ok() || nsplit_ != 0 || split_.ok() || split_axes_.ok() ||
      tests < kSplitTestsMin)
    return;
  const i32 nb = edges_.cells();
  const f64 lim = kParityReach * t_;
  if (nb < 1 || !std::isfinite(lim) || !(y0_ > -lim && y1_ < lim && y1_ > y0_) ||
      !(bands_.scale > 0.0) || !std::isfinite(bands_.scale))
    return;
  const i32* first = edges_.begin(0);
  const i64 total = edges_.end(nb - 1) - first;
  const i64 crowd = std::max(kSplitMin, kSplitOverMean * total / nb);
  const f64 height = 1.0 / bands_.scale;
  // The finer bands of a band of e entries, before any are given up.
  auto finer = [&](i64 e) {
    const f64 most = height / (kSplitLeast * t_);
    const i64 m = e / kSplitPerCell;
    return most < static_cast<f64>(m) ? static_cast<i64>(most) : m;
  };
  i64 nsplit = 0, cells = 0, slots = 0;
  for (i32 k = 0; k < nb; ++k) {
    const i64 e = edges_.end(k) - edges_.begin(k);
    if (e <= crowd || finer(e) < 2) continue;
    ++nsplit;
    cells += finer(e);
    slots += kSplitFill * e;
  }
  const i64 size = nb + 2 * nsplit + cells + 1 + slots;
  if (nsplit == 0 || size > kSplitCap || !split_axes_.reserve(2 * nsplit) || !split_.reserve(size))
    return;
  i32* s = split_.data();
  f64* axes = split_axes_.data();
  const f64 g = kSplitMargin * t_;
  const f64* spans = spans_.data();
  const i32 base = static_cast<i32>(nb + 2 * nsplit);  // the finer bands' starts
  i32 next = 0;                                        // the next finer band
  i32 put = static_cast<i32>(base + cells + 1);        // the next entry's place
  i32 slot = 0;
  for (i32 k = 0; k < nb; ++k) {
    s[k] = -1;
    const i64 e = edges_.end(k) - edges_.begin(k);
    if (e <= crowd || finer(e) < 2) continue;
    const f64* sp0 = spans + kSpanWidth * (edges_.begin(k) - first);
    // Fewer finer bands until their entries fit.
    i32 m = static_cast<i32>(finer(e));
    GridAxis ax;
    for (; m >= 2; m /= 2) {
      ax = GridAxis{bands_.lo + k * height, bands_.scale * m, m};
      if (!(ax.scale > 0.0) || !std::isfinite(ax.scale) || !std::isfinite(ax.lo)) {
        m = 0;
        break;
      }
      i64 filed = 0;
      for (i64 q = 0; q < e; ++q) {
        const f64* sp = sp0 + kSpanWidth * q;
        filed += ax.cell(sp[1] + g) - ax.cell(sp[0] - g) + 1;
      }
      if (filed <= kSplitFill * e) break;
    }
    if (m < 2) continue;
    // Counted into each finer band's successor, summed to starts, filed in
    // the band's order (each start moving on to its successor's), moved back.
    i32* st = s + base + next;
    for (i32 c = 0; c <= m; ++c) st[c] = 0;
    for (i64 q = 0; q < e; ++q) {
      const f64* sp = sp0 + kSpanWidth * q;
      for (i32 c = ax.cell(sp[0] - g), c1 = ax.cell(sp[1] + g); c <= c1; ++c) ++st[c + 1];
    }
    st[0] = put;
    for (i32 c = 1; c <= m; ++c) st[c] += st[c - 1];
    for (i64 q = 0; q < e; ++q) {
      const f64* sp = sp0 + kSpanWidth * q;
      for (i32 c = ax.cell(sp[0] - g), c1 = ax.cell(sp[1] + g); c <= c1; ++c)
        s[st[c]++] = static_cast<i32>(q);
    }
    for (i32 c = m - 1; c >= 1; --c) st[c] = st[c - 1];
    st[0] = put;
    put = st[m];
    s[k] = slot;
    s[nb + 2 * slot] = base + next;
    s[nb + 2 * slot + 1] = m;
    axes[2 * slot] = ax.lo;
    axes[2 * slot + 1] = ax.scale;
    next += m;
    ++slot;
  }
  nsplit_ = slot;
}

inline i32 RingIndex::split_cell(i32 k, f64 py) const {
  if (nsplit_ == 0) return -1;
  const i32* s = split_.data();
  const i32 slot = s[k];
  if (slot < 0) return -1;
  const i32 nb = edges_.cells();
  const GridAxis ax{split_axes_[2 * slot], split_axes_[2 * slot + 1], s[nb + 2 * slot + 1]};
  return s[nb + 2 * slot] + ax.cell(py);
}

i32 RingIndex::test(f64 px, f64 py) const { return test_in<true>(px, py); }

i32 RingIndex::test_wide(f64 px, f64 py) const { return test_in<true, true>(px, py); }

i32 RingIndexTwins::test_whole_bands(const RingIndex& r, f64 px, f64 py) {
  return r.test_in<false>(px, py);
}

template <bool kSplit, bool kWide>
i32 RingIndex::test_in(f64 px, f64 py, const RingReaches* reach) const {
  if (!ok_) {
    return kWide ? PIP_RING_WIDE(list_, 1, count_, P_, n_, ix_, iy_, px, py, t_)
                 : PIP_RING_ALL(list_, count_, P_, n_, ix_, iy_, px, py, t_);
  }
  if (edges_.cells() == 0 || !(py >= y0_ && py <= y1_)) return 0;
  static f64 table[kCrossingCap];
  const Vec<const i32> l(list_, count_);
  const PointView<const f64> p(P_, n_, ix_, iy_);
  const i32 k = bands_.cell(py);
  // An edge whose two ends lie more than a few tolerances above the point's
  // level, or both below it, has no end at the point and no end at its
  // level, and gives no crossing: it is passed over without the test.
  const f64 above = py + kLevelMargin * t_, below = py - kLevelMargin * t_;
  // g(e, sp) for the band's entries e (with their spans sp, null without
  // spans) in the band's order, until g answers false: every entry, or,
  // in a split band, those of the finer band of py, which holds every
  // entry whose span is not away from the level (the others are passed
  // over below on their span alone).
  const i32 at = kSplit ? split_cell(k, py) : -1;
  auto each_entry = [&](auto g) {
    const i32* first = edges_.begin(k);
    const f64* spans =
        spans_.ok() ? spans_.data() + kSpanWidth * (first - edges_.begin(0)) : nullptr;
    if (kSplit && at >= 0) {
      const i32* s = split_.data();
      for (const i32* q = s + s[at]; q != s + s[at + 1]; ++q)
        if (!g(first + *q, spans + kSpanWidth * *q)) return;
      return;
    }
    for (const i32* e = first; e != edges_.end(k); ++e)
      if (!g(e, spans == nullptr ? nullptr : spans + kSpanWidth * (e - first))) return;
  };
  // f(flag, x) for the crossing test of every edge of the band that can
  // meet the level, in the band's order, until f answers false.
  auto each_edge = [&](auto f) {
    each_entry([&](const i32* e, const f64* sp) {
      const i32 i = *e;
      if (sp != nullptr && (sp[0] > above || sp[1] < below)) return true;
      const i32 a = std::abs(l(i)), b = std::abs(l(i + 1));
      if (sp == nullptr) {
        const f64 ya = p.y(a), yb = p.y(b);
        if ((ya > above && yb > above) || (ya < below && yb < below)) return true;
      }
      f64 x = 0.0;
      i32 flag = 0;
      PIP_EDGE_CROSSING(p.x(a), p.y(a), p.x(b), p.y(b), px, py, x, t_, flag);
      return f(flag, x);
    });
  };
  // As each_edge, for the parity only: an edge whose reach (the x range
  // within which the point can be on it or its crossing can lie) leaves the
  // point outside is not formed. PIP_EDGE_CROSSING's steps then depend on
  // its ends' heights alone: no crossing, or one wholly left or right of the
  // point, handed on as an x beyond every point.
  auto each_crossing = [&](auto f) {
    each_entry([&](const i32* e, const f64* sp) {
      // (The wide test counts no events: a reach wholly right of the point
      // adds nothing.)
      if (kWide && px < sp[2]) return true;
      if (sp[0] > above || sp[1] < below) return true;
      if (px < sp[2] || px > sp[3]) {
        // A crossing lies on the side of the point its reach lies.
        if (!crosses_off_reach(sp[0], sp[1], py, above, below, t_)) return true;
        return f(0, px > sp[3] ? -HUGE_VAL : HUGE_VAL);
      }
      const i32 i = *e;
      const i32 a = std::abs(l(i)), b = std::abs(l(i + 1));
      f64 x = 0.0;
      i32 flag = 0;
      PIP_EDGE_CROSSING(p.x(a), p.y(a), p.x(b), p.y(b), px, py, x, t_, flag);
      return f(flag, x);
    });
  };
  // The crossings of one ring with the line through the point are even in
  // number (every vertex counts as above or below the line, the ones at its
  // level above), none lies within the tolerance of the point (that edge
  // answers "on"), and two that cancel in the table lie within the
  // tolerance of each other, so on one side of the point: each crossing
  // left of the point changes the parity of the table's entries left of
  // it, and the point lies between a pair exactly when that parity is odd.
  // Where every part is closed, the parity answers without the table, unless
  // the table could have filled (more crossings than it holds: then the
  // table's own answer is taken; the wide test's table cannot fill) or a
  // crossing is not a number. The point's
  // coordinates must be small enough beside the tolerance that a raised
  // vertex lies above the line and two crossings on either side of the
  // point differ by more than the tolerance in their rounding too.
  const f64 lim = kParityReach * t_;
  if (closed_ && std::fabs(px) < lim && std::fabs(py) < lim) {
    i32 events = 0, left = 0;
    bool exact = true, on = false;
    auto crossing = [&](i32 flag, f64 x) {
      if (flag == 1 || flag == 2) {
        on = true;
        return false;
      }
      if (flag == 0) {
        exact = (++events <= kCrossingCap || kWide) && !std::isnan(x);
        if (x < px) ++left;
      }
      return exact;
    };
    if (kWide && kSplit && reach != nullptr && reach->ok()) {
      // The edges by the heights they cross (RingReaches). The edges tested
      // go out of list order, so the first (in list order, the band's) that
      // finds the point on the ring and the first whose crossing is not a
      // number are noted: the earlier decides, as it would stop the walk
      // there (the counts after it do not matter). The wide walk stops for
      // nothing else.
      const RingReaches& rr = *reach;
      const i32 nl = rr.leaves_.cells;
      const i32 leaf = rr.leaves_.cell(py);
      const f64 t = t_;
      constexpr i32 kNone = std::numeric_limits<i32>::max();
      i32 on_at = kNone, nan_at = kNone;
      // Edge i tested: its crossing counted, or noted.
      auto exact_test = [&](i32 i) {
        const i32 a = std::abs(l(i)), b = std::abs(l(i + 1));
        f64 x = 0.0;
        i32 flag = 0;
        PIP_EDGE_CROSSING(p.x(a), p.y(a), p.x(b), p.y(b), px, py, x, t, flag);
        if (flag == 1 || flag == 2) {
          on_at = std::min(on_at, i);
        } else if (flag == 0) {
          if (std::isnan(x)) {
            nan_at = std::min(nan_at, i);
          } else if (x < px) {
            ++left;
          }
        }
      };
      // At each node over the leaf: the edges whose reach ends left of the
      // point counted at once (the first right end not below px found by
      // halving); from there, those whose left end is not beyond the point
      // tested, up to a right end past hi. Beyond hi the left end lies right
      // of the point: hi exceeds px by the node's widest reach with room for
      // its rounding (a relative 2^-40 of |px| + width, far more than the
      // few roundings of the reach's width and of hi).
      for (i32 node = nl + leaf; node >= 1; node >>= 1) {
        const i32 b0 = rr.node_at_[node];
        const i32 m = rr.node_at_[node + 1] - b0;
        if (m == 0) continue;
        const f64* keys = rr.keys_ + 2 * static_cast<i64>(b0);
        i32 lo = 0, up = m;
        while (lo < up) {
          const i32 mid = lo + (up - lo) / 2;
          if (keys[2 * mid] < px) {
            lo = mid + 1;
          } else {
            up = mid;
          }
        }
        left += lo;
        const f64 w = rr.width_[node];
        const f64 hi = px + w + (std::fabs(px) + w) * 0x1p-40;
        for (i32 q = lo; q < m && keys[2 * q] <= hi; ++q)
          if (keys[2 * q + 1] <= px) exact_test(rr.kept_[b0 + q]);
      }
      // The leaf's other edges by the walk's steps.
      for (i32 q = rr.leaf_at_[leaf]; q != rr.leaf_at_[leaf + 1]; ++q) {
        const f64* sp = rr.spans_ + kSpanWidth * q;
        // (A reach wholly right of the point adds nothing.)
        if (px < sp[2]) continue;
        const f64 s0 = sp[0], s1 = sp[1];
        if (s0 > above || s1 < below) continue;
        const f64 s3 = sp[3];
        if (px > s3) {
          if (crosses_off_reach(s0, s1, py, above, below, t)) ++left;
          continue;
        }
        exact_test(rr.other_[q]);
      }
      on = on_at < nan_at;
      exact = nan_at == kNone;
    } else if (kSplit && at < 0 && spans_.ok()) {
      // each_crossing(crossing) over a band read whole, its steps written
      // out: the entry and its span walked side by side, the counts held in
      // locals, the crossings beyond the point's reach (most of those met)
      // counted at once. Such a crossing's x is an infinity, never NaN, left
      // of the point (the point's x is finite here) exactly when the point
      // lies right of the reach. The entries go in the band's order and the
      // pass stops where crossing() would stop it: the same counts.
      // (The walk steps by the spans alone: an entry is read, at the span's
      // place in its band, only for the crossings formed.)
      const i32* const e0 = edges_.begin(k);
      const f64* const sp0 = spans_.data() + kSpanWidth * (e0 - edges_.begin(0));
      const f64* const sp_end = sp0 + kSpanWidth * (edges_.end(k) - e0);
      const f64 t = t_;
      for (const f64* sp = sp0; sp != sp_end; sp += kSpanWidth) {
        // The wide walk counts no events: an entry whose reach lies wholly
        // right of the point adds nothing, whatever its heights (passed
        // first: about half the entries met), one wholly left adds its
        // crossing.
        if (kWide && px < sp[2]) continue;
        const f64 s0 = sp[0], s1 = sp[1];
        if (s0 > above || s1 < below) continue;
        const f64 s2 = sp[2], s3 = sp[3];
        if constexpr (kWide) {
          if (px > s3) {
            if (crosses_off_reach(s0, s1, py, above, below, t)) ++left;
            continue;
          }
        } else if (px < s2 || px > s3) {
          if (!crosses_off_reach(s0, s1, py, above, below, t)) continue;
          if (++events > kCrossingCap) {
            exact = false;
            break;
          }
          left += px > s3 ? 1 : 0;
          continue;
        }
        const i32 i = e0[static_cast<std::size_t>(sp - sp0) / kSpanWidth];
        const i32 a = std::abs(l(i)), b = std::abs(l(i + 1));
        f64 x = 0.0;
        i32 flag = 0;
        PIP_EDGE_CROSSING(p.x(a), p.y(a), p.x(b), p.y(b), px, py, x, t, flag);
        if (!crossing(flag, x)) break;
      }
    } else if (spans_.ok()) {
      each_crossing(crossing);
    } else {
      each_edge(crossing);
    }
    if (on) return 2;
    if (exact) return left % 2 == 1 ? 1 : 0;
  }
  i32 count = 0, answer = -1;
  // The wide test carries a full table on in scratch storage with room for
  // one crossing per entry of the band (no other edge is read).
  f64* tab = table;
  i32 cap = kCrossingCap;
  Scratch<f64> more;
  each_edge([&](i32 flag, f64 x) {
    if (flag == 1 || flag == 2) {
      answer = 2;
    } else if (flag == 0) {
      if (kWide && count == cap && tab == table) {
        const i64 room = band_entries(k);
        if (room > cap && more.reserve(room)) {
          std::memcpy(more.data(), table, sizeof(f64) * static_cast<std::size_t>(count));
          tab = more.data();
          cap = static_cast<i32>(room);
        }
      }
      i32 full = 0;
      PIP_ADD_CROSSING(tab, count, cap, x, t_, full);
      if (full == 1) answer = 3;
    }
    return answer < 0;
  });
  if (answer >= 0) return answer;
  if (count < 2) return 0;
  for (i32 m = 1; 2 * m <= count; ++m)
    if (tab[2 * m - 2] < px && px < tab[2 * m - 1]) return 1;
  return 0;
}

i32 RingReaches::test_wide(const RingIndex& index, f64 px, f64 py) const {
  return index.test_in<true, true>(px, py, this);
}

namespace {
// Leaves per edge of the ring, and the most leaves.
constexpr i64 kReachEdgesPerLeaf = 4;
constexpr i64 kReachLeavesCap = i64{1} << 20;
// The most edges the nodes and leaves may keep together, per edge.
constexpr i64 kReachKeptPerEdge = 48;
}  // namespace

// Why an edge kept at a node over leaf j gives a crossing at every height
// of that leaf, beyond its reach. The heights py that the tests find in
// leaf j (py in [y0_, y1_], leaves_.cell(py) == j) lie within [lo + j h,
// lo + (j + 1) h] (h = 1 / scale; y1_ at most for the last leaf) but for a
// few roundings of values below 2^41 t in size (t the tolerance), far below
// t; ylo(j) and yhi(j) are that range grown by t. An edge whose lower y
// lies below ylo(j) less margin_ ((kLevelMargin + 1) t) and whose upper y
// above yhi(j) plus as much has, for every such py, its span below py -
// kLevelMargin t and above py + kLevelMargin t as test() rounds them:
// neither end within the tolerance of the level, one below it and one
// above, so the walk counts it as a crossing wherever the point lies outside
// its reach, left of the point exactly where the point lies right of it.
// ylo and yhi grow with j, so the leaves an edge so crosses are a run,
// found by halving. An edge that comes near the level (its span not away
// from it as test() passes over edges) has its lower y below py + 4t and its
// upper above py - 4t: grown by 6t (kSplitMargin) its span's leaves hold
// the point's leaf, so the edge is in the leaf's others or crosses it. An
// edge whose reach is not finite, or out of order, crosses none: it lies
// with the others in every leaf it comes near.
bool RingReaches::place(const RingIndex& r, i32 i, f64* sp, i32& ca, i32& cb, i32& ja,
                        i32& jb) const {
  const Vec<const i32> l(r.list_, r.count_);
  const PointView<const f64> p(r.P_, r.n_, r.ix_, r.iy_);
  const i32 a = std::abs(l(i)), b = std::abs(l(i + 1));
  if (a == 0 || b == 0) return false;
  edge_span(p.x(a), p.y(a), p.x(b), p.y(b), r.t_, r.slack_, sp);
  const f64 g = kSplitMargin * t_;
  ca = leaves_.cell(sp[0] - g);
  cb = leaves_.cell(sp[1] + g);
  ja = cb + 1;
  jb = ca - 1;
  if (!(std::isfinite(sp[2]) && std::isfinite(sp[3]) && sp[2] <= sp[3])) return true;
  const f64 h = 1.0 / leaves_.scale;
  const i32 last = leaves_.cells - 1;
  auto ylo = [&](i32 j) { return leaves_.lo + j * h - t_; };
  auto yhi = [&](i32 j) { return (j == last ? r.y1_ : leaves_.lo + (j + 1) * h) + t_; };
  // The first leaf of ca..cb whose lower bound lies far enough above the
  // edge's lower end, and the last whose upper bound lies far enough below
  // its upper end: from the leaves of those ends moved by the margin, a
  // step or two off at most (the bounds grow with the leaf).
  auto crosses_lo = [&](i32 j) { return sp[0] < ylo(j) - margin_; };
  auto crosses_hi = [&](i32 j) { return sp[1] > yhi(j) + margin_; };
  ja = std::clamp(leaves_.cell(sp[0] + margin_), ca, cb + 1);
  while (ja > ca && crosses_lo(ja - 1)) --ja;
  while (ja <= cb && !crosses_lo(ja)) ++ja;
  jb = std::clamp(leaves_.cell(sp[1] - margin_), ca - 1, cb);
  while (jb < cb && crosses_hi(jb + 1)) ++jb;
  while (jb >= ca && !crosses_hi(jb)) --jb;
  return true;
}

namespace {
// Height orders not built because the band walks they would spare fall
// short of their build (detail::reach_orders_declined).
std::atomic<i64> g_reach_orders_declined{0};
}  // namespace

i64 detail::reach_orders_declined() {
  return g_reach_orders_declined.load(std::memory_order_relaxed);
}

RingReaches::RingReaches(const RingIndex& r, i64 tests) {
  if (!r.ok_ || r.pending_ || !r.closed_ || !r.spans_.ok() || tests < kReachTestsMin) return;
  // Built only with depths to spare: the tests it leaves to the walk must
  // find the storage the walk would have found without it.
  if (scratch_depths_free() < kReachDepthsFree) return;
  const i32 nb = r.edges_.cells();
  const f64 lim = kParityReach * r.t_;
  if (nb < 1 || r.count_ < 2 || !std::isfinite(lim) ||
      !(r.y0_ > -lim && r.y1_ < lim && r.y1_ > r.y0_))
    return;
  const i64 entries = r.edges_.end(nb - 1) - r.edges_.begin(0);
  if (entries <= kReachCrowd * nb) return;
  // The edges as the index's first pass counted them (every i with
  // entries i and i + 1 both points).
  const i64 nedge = r.nedge_;
  // The walks of the bands it spares (the tests by the entries of a band)
  // must outweigh its build, which places and orders every edge: a ring
  // whose bands are only just crowded, tested at a few of its edges (a
  // wavy ring beside another), walks its bands for less.
  if (static_cast<f64>(tests) * static_cast<f64>(entries) <
      static_cast<f64>(kReachWalkPerEdge * nedge) * nb) {
    g_reach_orders_declined.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  const i64 want = std::clamp<i64>(nedge / kReachEdgesPerLeaf, 1, kReachLeavesCap);
  const i32 nl = static_cast<i32>(std::bit_ceil(static_cast<std::uint64_t>(want)));
  leaves_ = GridAxis{r.y0_, nl / (r.y1_ - r.y0_), nl};
  if (!(leaves_.scale > 0.0) || !std::isfinite(leaves_.scale)) return;
  t_ = r.t_;
  margin_ = (kLevelMargin + 1.0) * t_;
  // The nodes covering leaves ja..jb, by f(node).
  auto nodes = [&](i32 ja, i32 jb, auto f) {
    for (i32 lo = ja + nl, up = jb + nl + 1; lo < up; lo >>= 1, up >>= 1) {
      if (lo & 1) f(lo++);
      if (up & 1) f(--up);
    }
  };
  // The leaves ca..cb but ja..jb (all of them for jb < ja), by f(leaf).
  auto others = [](i32 ca, i32 cb, i32 ja, i32 jb, auto f) {
    if (jb < ja) {
      for (i32 j = ca; j <= cb; ++j) f(j);
      return;
    }
    for (i32 j = ca; j < ja; ++j) f(j);
    for (i32 j = jb + 1; j <= cb; ++j) f(j);
  };
  // Counted: the edges kept at nodes, the others in leaves, the edges
  // crossing leaves.
  i64 kept = 0, other = 0, crossing = 0;
  f64 sp[kSpanWidth];
  i32 ca = 0, cb = 0, ja = 0, jb = 0;
  for (i32 i = 1; i < r.count_; ++i) {
    if (!place(r, i, sp, ca, cb, ja, jb)) continue;
    // (A height not finite: the leaves would not hold the bands' edges.)
    if (!std::isfinite(sp[0]) || !std::isfinite(sp[1])) return;
    if (ja <= jb) {
      ++crossing;
      nodes(ja, jb, [&](i32) { ++kept; });
      other += (ja - ca) + (cb - jb);
    } else {
      other += cb - ca + 1;
    }
  }
  // (No edge crossing a leaf, as where a coordinate is infinite and every
  // reach with it: the walk is as quick.)
  if (kept == 0 || kept + other > kReachKeptPerEdge * nedge + 2 * nl) return;
  const i64 nint = (2 * static_cast<i64>(nl) + 1) + (nl + 1) + kept + other;
  const i64 nreal = 2 * static_cast<i64>(nl) + 2 * kept + 4 * other;
  if (kept + other >= kRingSlotCap * i64{8} || !ints_.reserve(nint) || !reals_.reserve(nreal))
    return;
  i32* node_at = ints_.data();
  i32* leaf_at = node_at + 2 * nl + 1;
  i32* kept_at = leaf_at + nl + 1;
  i32* other_at = kept_at + kept;
  f64* width = reals_.data();
  f64* keys = width + 2 * nl;
  f64* spans = keys + 2 * kept;
  // The crossing edges by the right end of their reach (then list place):
  // (s3, i, q) sorted, the q-th crossing edge's (s2, ja, jb) beside them.
  struct Crossing {
    f64 s;
    i32 a, b;
  };
  Scratch<Crossing> order(2 * crossing);
  if (!order.ok()) return;
  // Counted into each node's and leaf's successor, summed to starts, filed
  // (each start moving on to its successor's), moved back.
  for (i64 k = 0; k <= 2 * nl; ++k) node_at[k] = 0;
  for (i64 k = 0; k <= nl; ++k) leaf_at[k] = 0;
  for (i64 k = 0; k < 2 * nl; ++k) width[k] = 0.0;
  Crossing* c = order.data();
  Crossing* d = c + crossing;
  i32 nc = 0;
  for (i32 i = 1; i < r.count_; ++i) {
    if (!place(r, i, sp, ca, cb, ja, jb)) continue;
    if (ja <= jb) {
      c[nc] = Crossing{sp[3], i, nc};
      d[nc++] = Crossing{sp[2], ja, jb};
      nodes(ja, jb, [&](i32 node) { ++node_at[node + 1]; });
    }
    others(ca, cb, ja, jb, [&](i32 j) { ++leaf_at[j + 1]; });
  }
  for (i64 k = 1; k <= 2 * nl; ++k) node_at[k] += node_at[k - 1];
  for (i64 k = 1; k <= nl; ++k) leaf_at[k] += leaf_at[k - 1];
  std::sort(c, c + nc, [](const Crossing& x, const Crossing& y) {
    return x.s < y.s || (x.s == y.s && x.a < y.a);
  });
  for (i32 q = 0; q < nc; ++q) {
    const Crossing& e = d[c[q].b];
    nodes(e.a, e.b, [&](i32 node) {
      const i32 at = node_at[node]++;
      kept_at[at] = c[q].a;
      keys[2 * static_cast<i64>(at)] = c[q].s;
      keys[2 * static_cast<i64>(at) + 1] = e.s;
      width[node] = std::max(width[node], c[q].s - e.s);
    });
  }
  for (i32 i = 1; i < r.count_; ++i) {
    if (!place(r, i, sp, ca, cb, ja, jb)) continue;
    others(ca, cb, ja, jb, [&](i32 j) {
      const i32 at = leaf_at[j]++;
      other_at[at] = i;
      for (i64 w = 0; w < kSpanWidth; ++w) spans[kSpanWidth * at + w] = sp[w];
    });
  }
  for (i64 k = 2 * nl; k >= 1; --k) node_at[k] = node_at[k - 1];
  node_at[0] = 0;
  for (i64 k = nl; k >= 1; --k) leaf_at[k] = leaf_at[k - 1];
  leaf_at[0] = 0;
  node_at_ = node_at;
  leaf_at_ = leaf_at;
  kept_ = kept_at;
  other_ = other_at;
  width_ = width;
  keys_ = keys;
  spans_ = spans;
  nkept_ = kept;
  nother_ = other;
  ok_ = true;
}

namespace {
// Entries the inside rows may file per row, on average, before they are not
// worth building.
constexpr i64 kInsideRowWork = 32;
// Tests per inside row, and the most rows.
constexpr i64 kTestsPerInsideRow = 64;
constexpr i64 kInsideRowsCap = 1 << 14;
}  // namespace

// Why a point of row r inside (lo, hi) gets 1 from test(): row r holds the
// points whose (py - y0_) * row_scale_ truncates to r, so their py lies
// within [y0_ + r / s, y0_ + (r + 1) / s] up to a few roundings, far below
// the tolerance t where test() takes the parity (coordinates below 2^40 t).
// That range grown by t, then by 2t more, is [lower, upper]. An edge whose y
// range ends below lower or starts above upper has both ends more than 2t
// off the point's level: no end at the level, no crossing, never "on". One
// that starts below lower and ends above upper crosses the point's level,
// no end at it; where the point lies beyond the edge's reach (the span's x
// range) the parity path counts it, left of the point when px > its reach.
// An edge crossing the level is filed in the point's band, so test() meets
// it. Every other edge near the row may cross the level or not: it must lie
// right of the point (px below its reach), where it counts nothing left.
// So lo is the least right end of the reach of an edge crossing the whole
// row (edge A), hi the least left end of the reach of every other edge
// near the row: between them exactly A lies left of the point, the parity
// is odd, and no edge answers "on". A row with a NaN reach near it, or more
// edges near it than the crossing table holds, or no edge crossing it, has
// no range.
void RingIndex::build_inside_rows(i64 tests) {
  const i32 rows = static_cast<i32>(std::min(tests / kTestsPerInsideRow, kInsideRowsCap));
  // (Not after the split bands, whose storage is taken after the rows'.)
  if (!ok_ || !closed_ || !spans_.ok() || edges_.cells() == 0 || rows < 1 || nrows_ != 0 ||
      split_.ok() || split_axes_.ok())
    return;
  const f64 lim = kParityReach * t_;
  if (!(y0_ > -lim && y1_ < lim && y1_ > y0_)) return;
  const f64 scale = rows / (y1_ - y0_);
  if (!(scale > 0.0) || !std::isfinite(scale)) return;
  const i32* first = edges_.begin(0);
  const i32* last = edges_.end(edges_.cells() - 1);
  const f64* spans = spans_.data();
  // The rows r0..r1 an entry may come near (a row or more to spare).
  auto row_range = [&](const f64* sp, i32& r0, i32& r1) {
    const f64 a = std::floor((sp[0] - y0_ - 4.0 * t_) * scale) - 1.0;
    const f64 b = std::floor((sp[1] - y0_ + 4.0 * t_) * scale) + 1.0;
    if (!(a <= rows - 1 && b >= 0.0)) return false;
    r0 = a < 0.0 ? 0 : static_cast<i32>(a);
    r1 = b > rows - 1 ? rows - 1 : static_cast<i32>(b);
    return r0 <= r1;
  };
  i64 work = 0;
  for (const i32* e = first; e != last; ++e) {
    i32 r0 = 0, r1 = 0;
    if (row_range(spans + kSpanWidth * (e - first), r0, r1)) work += r1 - r0 + 1;
  }
  if (work > kInsideRowWork * rows) return;
  // Per row: edge A (0 while none) and the entries near the row (-1 once a
  // NaN reach is near it); taken after the rows' own storage, which outlives
  // it.
  if (!inside_.reserve(2 * static_cast<i64>(rows))) return;
  Scratch<i32> row_edge(2 * static_cast<i64>(rows));
  if (!row_edge.ok()) return;
  i32* a_edge = row_edge.data();
  i32* near = a_edge + rows;
  f64* lohi = inside_.data();
  for (i32 r = 0; r < rows; ++r) {
    a_edge[r] = 0;
    near[r] = 0;
    lohi[2 * r] = HUGE_VAL;
    lohi[2 * r + 1] = HUGE_VAL;
  }
  // -1 below the row, 1 above it, 2 crossing it, 0 near it otherwise.
  auto place = [&](const f64* sp, i32 r) {
    const f64 lower = y0_ + r / scale - 3.0 * t_;
    const f64 upper = y0_ + (r + 1) / scale + 3.0 * t_;
    if (sp[1] < lower) return -1;
    if (sp[0] > upper) return 1;
    return sp[0] < lower && sp[1] > upper ? 2 : 0;
  };
  // f(edge, span, row, crossing) for every entry and row it is near, while
  // the row has no NaN reach near it.
  auto each_near = [&](auto f) {
    for (const i32* e = first; e != last; ++e) {
      const f64* sp = spans + kSpanWidth * (e - first);
      i32 r0 = 0, r1 = 0;
      if (!row_range(sp, r0, r1)) continue;
      for (i32 r = r0; r <= r1; ++r) {
        const i32 where = place(sp, r);
        if (where == 0 || where == 2) {
          if (near[r] >= 0) f(*e, sp, r, where == 2);
        }
      }
    }
  };
  each_near([&](i32 edge, const f64* sp, i32 r, bool crossing) {
    if (std::isnan(sp[2]) || std::isnan(sp[3])) {
      near[r] = -1;
      return;
    }
    ++near[r];
    if (crossing && (a_edge[r] == 0 || sp[3] < lohi[2 * r])) {
      a_edge[r] = edge;
      lohi[2 * r] = sp[3];
    }
  });
  each_near([&](i32 edge, const f64* sp, i32 r, bool) {
    if (edge != a_edge[r]) lohi[2 * r + 1] = min_num(lohi[2 * r + 1], sp[2]);
  });
  for (i32 r = 0; r < rows; ++r) {
    f64& lo = lohi[2 * r];
    f64& hi = lohi[2 * r + 1];
    if (a_edge[r] == 0 || near[r] < 0 || near[r] > kCrossingCap) {
      lo = HUGE_VAL;
      hi = -HUGE_VAL;
    } else {
      lo = max_num(lo, -lim);
      hi = min_num(hi, lim);
    }
  }
  row_scale_ = scale;
  nrows_ = rows;
}

namespace {
// Cells of the clearance grid per edge of the ring, and the most (the
// grid may be begun before the bands are counted; an edge is filed in about
// two bands).
constexpr i64 kClearCellsPerEdge = 32;
constexpr i64 kClearCellsCap = i64{1} << 26;
// Edges per test to come beyond which the grid costs more than the tests
// it may save.
constexpr i64 kClearEdgesPerTest = 8;
// Words the edges' reaches may mark per word of the grid (and per two
// edges) before the grid is not worth building.
constexpr i64 kClearMarkWork = 4;
// An edge's y range is grown by this many tolerances in the grid: more than
// the level margin within which test() looks at an edge, and than the raise
// of a vertex at the level, by far more than their rounding.
constexpr f64 kClearMargin = 6.0;
// Words of the clear-cell grid one same() reads at most.
constexpr i64 kClearWordsMax = 16;
}  // namespace

// Why two points joined through clear cells get the same answer. Take a
// point P outside every edge's grid box (its reach [sp2, sp3] in x, its y
// range grown by 6 tolerances t) and outside the rows of every band with
// more entries than the crossing table holds, with coordinates below the
// parity's limit. Then test() takes the parity path (the ring is closed),
// and for every entry of P's band either both ends lie more than 4t above
// or below P's level (passed over: such an edge does not cross the level
// and has no end at it) or P lies beyond its reach (only its ends' heights
// are read, and its crossing, if any, lies wholly on one side): no edge
// answers "on", no crossing is formed, none is NaN, and there are at most
// kCrossingCap events. The count is the parity of the crossings left of P
// of the ring with every vertex within t of P's level raised by 1.5t (no
// vertex then lies at the level: a raised one is at least 0.5t above, the
// others more than t off), that is whether P lies inside that raised ring.
// Raising a vertex sweeps only points vertically within 1.5t of its two
// edges, inside their x ranges: inside their grid boxes, so P lies inside
// the raised ring exactly when it lies inside the ring as given. A point
// more than 2t below or above every edge is answered 0 at once: outside the
// ring too. So test(P) is whether P lies inside the ring (0 or 1), which
// changes only across the ring's edges, and they lie in their own boxes: a
// path from P to Q through clear cells, whose ends are such points, crosses
// none, and test(P) == test(Q). The grid cell of a coordinate is monotone
// in it (a subtraction, a product and a truncation, clamped at both ends,
// NaN excluded), so a box meeting an edge's box has a cell in the edge's
// cell range, which is marked: clear cells hold no point of any edge box.
// The grid and its crowded rows need the edges' spans and the bands'
// counts alone, not the band lists: the needed filing marks them before
// it files any list. Its lists then hold only the bands its tests read,
// each exactly as the full filing holds it (the same edges in the same
// places, with the same spans), so a test in such a band answers as the
// full index, of which the argument above speaks; the points the clear
// cells join to a tested one are not tested at all.
RingClearance::RingClearance(const RingIndex& r, i64 tests) {
  if (!r.ok_ || !r.closed_ || !r.spans_.ok() || r.edges_.cells() == 0 || !begin(r, tests, own_))
    return;
  mark_edges<false>(r);
  end(r);
}

// Each edge's box from its span, edge by edge.
template <bool kByMask>
void RingClearance::mark_edges(const RingIndex& r) {
  const Vec<const i32> l(r.list_, r.count_);
  const PointView<const f64> p(r.P_, r.n_, r.ix_, r.iy_);
  for (i32 i = 1; i < r.count_ && building_; ++i) {
    const i32 a = std::abs(l(i)), b = std::abs(l(i + 1));
    if (a == 0 || b == 0) continue;
    f64 sp[kSpanWidth];
    edge_span(p.x(a), p.y(a), p.x(b), p.y(b), r.t_, r.slack_, sp);
    mark<kByMask>(sp);
  }
}

bool RingClearance::begin(const RingIndex& r, i64 tests, Scratch<std::uint64_t>& store) {
  // The list's entries but one: its edges, or more where it has breaks.
  const i64 edges = static_cast<i64>(r.count_) - 1;
  if (tests < edges / kClearEdgesPerTest) return false;
  lim_ = kParityReach * r.t_;
  if (!(r.y0_ > -lim_ && r.y1_ < lim_ && r.y1_ > r.y0_ && r.xlo_ > -lim_ && r.xhi_ < lim_ &&
        r.xlo_ <= r.xhi_))
    return false;
  const i64 ncells = std::min(kClearCellsPerEdge * edges + 64, kClearCellsCap);
  grid_axes(r.xlo_, r.y0_, r.xhi_ - r.xlo_, r.y1_ - r.y0_, static_cast<i32>(ncells), ax_, ay_);
  words_ = (static_cast<i64>(ax_.cells) + 63) / 64;
  const i64 total = words_ * ay_.cells;
  if (!store.reserve(total)) return false;
  bits_ = store.data();
  std::uint64_t* bits = bits_;
  for (i64 w = 0; w < total; ++w) bits[w] = 0;
  work_ = kClearMarkWork * (total + 2 * edges);
  margin_ = kClearMargin * r.t_;
  building_ = true;
  return true;
}

[[gnu::always_inline]] inline bool RingClearance::mark_cells(i32 c0, i32 c1, i32 r0, i32 r1) {
  work_ -= static_cast<i64>(r1 - r0 + 1) * ((c1 >> 6) - (c0 >> 6) + 1);
  if (work_ < 0) return false;
  std::uint64_t* bits = bits_;
  for (i32 row = r0; row <= r1; ++row) {
    std::uint64_t* w = bits + words_ * row;
    for (i32 c = c0; c <= c1;) {
      // The bits c .. min(c1, the end of c's word) at once.
      const i32 end = std::min(c1, c | 63);
      const i32 n = end - c + 1;
      w[c >> 6] |= (n == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << n) - 1) << (c & 63));
      c = end + 1;
    }
  }
  return true;
}

// mark_cells, with a box within one word of each row (an edge's box,
// nearly always) marked as one mask per row.
[[gnu::always_inline]] inline bool RingClearance::mark_box(i32 c0, i32 c1, i32 r0, i32 r1) {
  if ((c0 >> 6) != (c1 >> 6)) return mark_cells(c0, c1, r0, r1);
  work_ -= static_cast<i64>(r1 - r0 + 1);
  if (work_ < 0) return false;
  const std::uint64_t m = word_bits(c0, c1);
  for (i32 row = r0; row <= r1; ++row) bits_[words_ * row + (c0 >> 6)] |= m;
  return true;
}

// The box of an edge of span sp: its reach [sp2, sp3] by its y range grown
// by the margin. A NaN, or marks past the budget, and there is no grid.
template <bool kByMask>
[[gnu::always_inline]] inline void RingClearance::mark(const f64* sp) {
  if (!building_) return;
  if (std::isnan(sp[0]) || std::isnan(sp[1]) || std::isnan(sp[2]) || std::isnan(sp[3])) {
    building_ = false;
    return;
  }
  const i32 c0 = ax_.cell(sp[2]), c1 = ax_.cell(sp[3]);
  const i32 r0 = ay_.cell(sp[0] - margin_), r1 = ay_.cell(sp[1] + margin_);
  if (!(kByMask ? mark_box(c0, c1, r0, r1) : mark_cells(c0, c1, r0, r1))) building_ = false;
}

void RingClearance::end(const RingIndex& r) {
  if (!building_) return;
  building_ = false;
  // The rows a point of a band with more entries than the crossing table
  // holds can lie in (a tolerance to spare beyond the band's rounding): its
  // test may not take the parity.
  for (i32 k = 0; k < r.edges_.cells(); ++k) {
    if (r.band_entries(k) <= kCrossingCap) continue;
    const f64 lo = r.y0_ + k / r.bands_.scale - r.t_, hi = r.y0_ + (k + 1) / r.bands_.scale + r.t_;
    if (!mark_cells(0, ax_.cells - 1, ay_.cell(lo), ay_.cell(hi))) return;
  }
  ok_ = true;
}

bool RingClearance::same_grid(const RingClearance& o) const {
  if (ok_ != o.ok_) return false;
  if (!ok_) return true;
  const i64 total = words_ * ay_.cells;
  return lim_ == o.lim_ && ax_.lo == o.ax_.lo && ax_.scale == o.ax_.scale &&
         ax_.cells == o.ax_.cells && ay_.lo == o.ay_.lo && ay_.scale == o.ay_.scale &&
         ay_.cells == o.ay_.cells && words_ == o.words_ &&
         std::memcmp(bits_, o.bits_, static_cast<size_t>(total) * 8) == 0;
}

bool RingClearance::same(f64 px, f64 py, f64 qx, f64 qy) const {
  if (!ok_ || !(std::fabs(px) < lim_ && std::fabs(py) < lim_ && std::fabs(qx) < lim_ &&
                std::fabs(qy) < lim_))
    return false;
  // The segment PQ lies in its box.
  const i32 c0 = ax_.cell(min_num(px, qx)), c1 = ax_.cell(max_num(px, qx));
  const i32 r0 = ay_.cell(min_num(py, qy)), r1 = ay_.cell(max_num(py, qy));
  return clear_box(c0, c1, r0, r1);
}

bool RingClearance::cell(f64 x, f64 y, Cell& c) const { return ok_ && reader().cell(x, y, c); }

[[gnu::always_inline]] inline bool RingClearance::Reader::cell(f64 x, f64 y, Cell& c) const {
  if (!(std::fabs(x) < lim && std::fabs(y) < lim)) return false;
  c = Cell{ax.cell(x), ay.cell(y)};
  return true;
}

// The cell of a coordinate is monotone in it, so the cells of the box of
// P and Q are those between P's cell and Q's: same() without a cell
// computed twice.
bool RingClearance::same_cells(Cell p, Cell q) const { return joined(p, q); }

[[gnu::always_inline]] inline bool RingClearance::joined(Cell p, Cell q) const {
  return reader().joined(p, q);
}

[[gnu::always_inline]] inline bool RingClearance::Reader::joined(Cell p, Cell q) const {
  // Two points in one cell (two midpoints a short edge apart, mostly):
  // that cell's bit alone.
  if (p.col == q.col && p.row == q.row)
    return ((bits[words * p.row + (p.col >> 6)] >> (p.col & 63)) & 1) == 0;
  const i32 c0 = std::min(p.col, q.col), c1 = std::max(p.col, q.col);
  const i32 r0 = std::min(p.row, q.row), r1 = std::max(p.row, q.row);
  if ((c0 >> 6) != (c1 >> 6)) return clear_box(c0, c1, r0, r1);
  // Within one word of each row (two points a short edge apart, nearly
  // always): the bits c0 .. c1 of that word, row by row.
  if (r1 - r0 + 1 > kClearWordsMax) return false;
  const std::uint64_t m = word_bits(c0, c1);
  for (i32 row = r0; row <= r1; ++row)
    if (bits[words * row + (c0 >> 6)] & m) return false;
  return true;
}

[[gnu::always_inline]] inline bool RingClearance::clear_box(i32 c0, i32 c1, i32 r0, i32 r1) const {
  return reader().clear_box(c0, c1, r0, r1);
}

[[gnu::always_inline]] inline bool RingClearance::Reader::clear_box(i32 c0, i32 c1, i32 r0,
                                                                    i32 r1) const {
  // A box over many words of the grid costs more to read than the test it
  // would spare: it is not asked about (false is always a safe answer).
  if ((static_cast<i64>(r1) - r0 + 1) * ((c1 >> 6) - (c0 >> 6) + 1) > kClearWordsMax) return false;
  for (i32 row = r0; row <= r1; ++row) {
    const std::uint64_t* w = bits + words * row;
    for (i32 c = c0; c <= c1;) {
      const i32 end = std::min(c1, c | 63);
      const i32 n = end - c + 1;
      if (w[c >> 6] & (n == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << n) - 1) << (c & 63)))
        return false;
      c = end + 1;
    }
  }
  return true;
}

void PIP_DROP_TRIS_OUTSIDE_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32* NB, i32& NT,
                                 const i32* ring, i32 nring) {
  const Mat<i32> t(T, 3, NT);
  const Mat<i32> nb(NB, 3, NT);
  const PointView<const f64> p(PT, LD, IX, IY);
  i32 j = 1;
  while (j <= NT) {
    const i32 a = std::abs(t(1, j));
    const i32 b = std::abs(t(2, j));
    const i32 c = std::abs(t(3, j));
    const f64 cx = (p.x(a) + p.x(b) + p.x(c)) / 3.0;
    const f64 cy = (p.y(a) + p.y(b) + p.y(c)) / 3.0;
    // Inside, on the boundary and undecided (table full) all keep the
    // triangle: only a definite "outside" removes it.
    if (PIP_RING_ALL(ring, nring, PT, LD, IX, IY, cx, cy, kCentroidTol) != 0) {
      ++j;
      continue;
    }
    const i32 m = NT;
    for (i32 k = 1; k <= 3; ++k) {
      t(k, j) = t(k, m);
      nb(k, j) = nb(k, m);
    }
    for (i32 q = 1; q <= m; ++q) {
      for (i32 k = 1; k <= 3; ++k) {
        if (nb(k, q) == j)
          nb(k, q) = 0;
        else if (nb(k, q) == m)
          nb(k, q) = j;
      }
    }
    NT = m - 1;
  }
}

bool PIP_LINKS_NAMED_BACK_plain(const i32* NB, i32 NT) {
  if (NT < 1) return true;
  const Mat<const i32> nb(NB, 3, NT);
  for (i32 j = 1; j <= NT; ++j)
    for (i32 k = 1; k <= 3; ++k) {
      const i32 u = nb(k, j);
      if (u == 0) continue;
      if (u < 1 || u > NT || (nb(1, u) != j && nb(2, u) != j && nb(3, u) != j)) return false;
    }
  return true;
}

bool PIP_LINKS_NAMED_BACK(const i32* NB, i32 NT) {
  if (NT < 1) return true;
  const Mat<const i32> nb(NB, 3, NT);
  // An entry u of triangle j with u > j is checked by reading u; if u names
  // j back, then j names u, so every entry of u naming j is named back and
  // is counted (once: a repeated u in j is passed over). An entry naming a
  // lower triangle is named back exactly when it was counted that way, so
  // the entries naming lower triangles and the counted ones agree in number
  // only when all are named back. Only half the entries read another
  // triangle. An entry naming its own triangle is named back by itself.
  i64 lower = 0;
  i64 counted = 0;
  bool back = true;
  for (i32 j = 1; j <= NT; ++j) {
    const i32 e1 = nb(1, j), e2 = nb(2, j), e3 = nb(3, j);
    for (const i32 u : {e1, e2, e3}) {
      if (u != 0 && (u < 1 || u > NT)) return false;
    }
    lower += (e1 != 0 && e1 < j) + (e2 != 0 && e2 < j) + (e3 != 0 && e3 < j);
    auto up = [&](i32 u) {
      const i32 m = (nb(1, u) == j) + (nb(2, u) == j) + (nb(3, u) == j);
      back = back && m != 0;
      counted += m;
    };
    if (e1 > j) up(e1);
    if (e2 > j && e2 != e1) up(e2);
    if (e3 > j && e3 != e1 && e3 != e2) up(e3);
  }
  return back && counted == lower;
}

void PIP_DROP_TRIANGLE_NAMED_BACK(i32* T, i32* NB, i32& NT, i32 j) {
  const i32 m = NT;
  if (j < 1 || j > m) return;
  const Mat<i32> t(T, 3, m);
  const Mat<i32> nb(NB, 3, m);
  // The records that name j or m: their neighbours, and j itself once m
  // has moved there.
  i32 rec[7];
  i32 nrec = 0;
  auto note = [&](i32 r) {
    if (r < 1 || r > m) return;
    for (i32 q = 0; q < nrec; ++q)
      if (rec[q] == r) return;
    rec[nrec++] = r;
  };
  for (i32 k = 1; k <= 3; ++k) {
    note(nb(k, j));
    note(nb(k, m));
  }
  for (i32 k = 1; k <= 3; ++k) {
    t(k, j) = t(k, m);
    nb(k, j) = nb(k, m);
  }
  note(j);
  for (i32 q = 0; q < nrec; ++q)
    for (i32 k = 1; k <= 3; ++k) {
      i32& e = nb(k, rec[q]);
      if (e == j)
        e = 0;
      else if (e == m)
        e = j;
    }
  NT = m - 1;
}

namespace {

// The drop over links named back: a deleted triangle's entries are mended
// in its neighbours and in the last triangle's only. A link outside 1..m
// (which a table named back does not hold) is passed over, so that no
// table, however broken, is read outside it.
void drop_tris_outside_named_back(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32* NB, i32& NT,
                                  const i32* ring, i32 nring) {
  const Mat<i32> t(T, 3, NT);
  const PointView<const f64> p(PT, LD, IX, IY);
  RingIndex rings(ring, nring, PT, LD, IX, IY, kCentroidTol);
  rings.build_inside_rows(NT);
  rings.split_crowded_bands(NT);
  i32 j = 1;
  while (j <= NT) {
    const i32 a = std::abs(t(1, j));
    const i32 b = std::abs(t(2, j));
    const i32 c = std::abs(t(3, j));
    const f64 cx = (p.x(a) + p.x(b) + p.x(c)) / 3.0;
    const f64 cy = (p.y(a) + p.y(b) + p.y(c)) / 3.0;
    if (rings.surely_inside(cx, cy) || rings.test(cx, cy) != 0) {
      ++j;
      continue;
    }
    PIP_DROP_TRIANGLE_NAMED_BACK(T, NB, NT, j);
  }
}

}  // namespace

void PIP_DROP_TRIS_OUTSIDE(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32* NB, i32& NT,
                           const i32* ring, i32 nring) {
  if (NT < 1) return;
  // Only with links that name each other both ways do the neighbours of a
  // triangle hold every entry that names it.
  if (!PIP_LINKS_NAMED_BACK(NB, NT)) {
    PIP_DROP_TRIS_OUTSIDE_plain(PT, LD, IX, IY, T, NB, NT, ring, nring);
    return;
  }
  drop_tris_outside_named_back(PT, LD, IX, IY, T, NB, NT, ring, nring);
}

void PIP_DROP_TRIS_OUTSIDE_NAMED_BACK(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32* NB,
                                      i32& NT, const i32* ring, i32 nring) {
  if (NT < 1) return;
#if defined(TARVIK_CHECKED) && TARVIK_CHECKED
  // Checked builds hold the caller to its word: every test and fuzz run
  // through a caller that builds its table itself checks the table so.
  if (!PIP_LINKS_NAMED_BACK(NB, NT)) {
    std::fprintf(stderr, "tarvik: PIP_DROP_TRIS_OUTSIDE_NAMED_BACK given links not named back\n");
    std::abort();
  }
#endif
  drop_tris_outside_named_back(PT, LD, IX, IY, T, NB, NT, ring, nring);
}

}  // namespace tarvik
