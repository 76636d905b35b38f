// Splitting a working list at the surface points on its segments through a
// bucket index of the point table.
#include "route/zoning/zone_grid.hpp"

#include <algorithm>
#include <cmath>

#include "base/scratch.hpp"
#include "planar/planar.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

// A point lies on a segment within this share of its length as well.
constexpr f64 kOnShare = f32(0.001f);
// Room for the rounding of a cell border against the index's own.
constexpr f64 kBorderSlack = 1e-9;

// The grid of the record: extent, cell sizes and counts.
struct GridShape {
  f64 x0, y0, x1, y1, dx, dy;
  i32 ncx, ncy;
};

bool shape_of(const f64* GRID, GridShape& g) {
  const Vec<const f64> r(GRID, gr::kSize);
  g = {r(gr::kXmin), r(gr::kYmin), r(gr::kXmax),        r(gr::kYmax),
       r(gr::kCellWidth), r(gr::kCellHeight), count_of(r(gr::kNx)), count_of(r(gr::kNy))};
  return g.ncx >= 1 && g.ncy >= 1 && g.dx > 0.0 && g.dy > 0.0 && std::isfinite(g.dx) &&
         std::isfinite(g.dy) && std::isfinite(g.x0) && std::isfinite(g.y0) &&
         std::isfinite(g.x1) && std::isfinite(g.y1) && g.x0 <= g.x1 && g.y0 <= g.y1;
}

// The column of x (from 1), clamped to [lo, hi]; NaN gives lo.
i32 column_of(const GridShape& g, f64 x, i32 lo, i32 hi) {
  const f64 c = std::floor((x - g.x0) / g.dx) + 1.0;
  if (!(c >= lo)) return lo;
  return c > hi ? hi : static_cast<i32>(c);
}

// The first registered point of the segment A-B's cells within tol of it
// (0 when none); cols(g, j, xa, ya, xb, yb, c0, c1, lo, hi) gives the
// columns of row j to visit within the rectangle's columns c0..c1.
template <class Columns>
struct FirstOn {
  const GridShape& g;
  const PointView<const f64>& p;
  f64 tol;
  const i32* CELLS;
  const i32* LINKS;
  const f64* GRID;
  i32 NLINKS;
  Columns cols;

  i32 operator()(i32 A, i32 B) const {
    i32 c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    const f64 xa = p.x(A), ya = p.y(A), xb = p.x(B), yb = p.y(B);
    DRZ_SEGMENT_CELL_RANGE(xa, ya, xb, yb, c0, c1, r0, r1, GRID);
    if (c0 == 0) return 0;
    for (i32 j = r0; j <= r1; ++j) {
      i32 lo = c0, hi = c1;
      cols(g, j, xa, ya, xb, yb, c0, c1, lo, hi);
      for (i32 i = lo; i <= hi; ++i) {
        i32 d = LST_CELL_OR_MAP(CELLS, g.ncx, LINKS, i, j, 0);
        for (i32 steps = 0; d > 0 && d <= NLINKS && steps < NLINKS; ++steps) {
          if (d != A && d != B) {
            const i32 r = PLN_POINT_VS_SEG(xa, ya, xb, yb, p.x(d), p.y(d), tol);
            if (r == 3 || r == 4) return d;
          }
          d = LST_CELL_OR_MAP(CELLS, g.ncx, LINKS, 0, 0, d);
        }
      }
    }
    return 0;
  }
};

// The splitting as a list edit: the point found on a segment is inserted
// behind its first end, the tail moving up one entry, and the segment up to
// that point is searched again. Each insertion takes one more entry of the
// list: the loop ends when no segment holds a point or the list is full.
template <class First>
i32 split_in_place(i32* LIST, i32& count, i32 CAPL, const First& first_on) {
  const Vec<i32> l(LIST, CAPL);
  for (i32 b = 1; b < count;) {
    if (!(l(b) > 0 && l(b + 1) > 0)) {
      ++b;
      continue;
    }
    const i32 d = first_on(l(b), l(b + 1));
    if (d == 0) {
      ++b;
      continue;
    }
    if (count + 1 >= CAPL) return 1;
    LST_INSERT_ROW(LIST, 1, count, b + 1);
    l(b + 1) = d;
    // The same b again: the segment up to the point inserted.
  }
  return 0;
}

// The same list, made in time linear in the entries written. The entries
// before the segment in work never change again, and every insertion goes
// right behind its first end: the list is kept as a head LIST(1..f), whose
// last entry is the segment's first end, and a tail LIST(t..CAPL) at the far
// end of the storage, whose first entry is the segment's other end; an
// insertion is one write in front of the tail. The tail is moved back
// behind the head at the end.
//
// The point found on a segment from A depends only on A and the segment's
// other end. When the ends found from one A come back to one that was an end
// before, the search from A turns in a cycle and inserts its points again
// and again until the list is full: the rest of the list is then written
// from the cycle without searching (stamp: per registered point the head
// position it last was an end from, for stamp.size() > NLINKS).
template <class First>
i32 split_by_gap(i32* LIST, i32& count, i32 CAPL, const First& first_on, i32 NLINKS,
                 const Scratch<i32>& stamp) {
  const Vec<i32> l(LIST, CAPL);
  const bool stamped = NLINKS >= 1 && stamp.size() > NLINKS;
  if (stamped)
    for (i64 k = 0; k <= NLINKS; ++k) stamp[k] = 0;
  // Head 1..f, tail t..CAPL; count = f + CAPL - t + 1.
  i32 f = 1, t = CAPL - count + 2;
  for (i32 k = count; k >= 2; --k) l(CAPL - count + k) = l(k);
  auto join = [&] {
    for (i32 k = t; k <= CAPL; ++k) l(++f) = l(k);
    t = CAPL + 1;
  };
  while (t <= CAPL) {
    const i32 A = l(f), B = l(t);
    if (!(A > 0 && B > 0)) {
      l(++f) = l(t++);
      continue;
    }
    if (stamped && B <= NLINKS) stamp[B] = f;
    const i32 d = first_on(A, B);
    if (d == 0) {
      l(++f) = l(t++);
      continue;
    }
    if (stamped && stamp[d] == f) {
      // d was an end from A already: the ends found since then come again
      // in the same order, each one insertion; the cycle's length is where
      // d stands in the tail.
      i32 period = 1;
      while (l(t + period - 1) != d) ++period;
      while (count + 1 < CAPL) {
        l(t - 1) = l(t + period - 1);
        --t, ++count;
      }
      join();
      return 1;
    }
    if (count + 1 >= CAPL) {
      join();
      return 1;
    }
    l(--t) = d;
    ++count;
  }
  return 0;
}

}  // namespace

void DRZ_SEGMENT_CELL_RANGE(f64 x1, f64 y1, f64 x2, f64 y2, i32& c0, i32& c1, i32& r0, i32& r1,
                            const f64* GRID) {
  c0 = c1 = r0 = r1 = 0;
  GridShape g{};
  if (!shape_of(GRID, g)) return;
  i32 visible = 0, moved1 = 0, moved2 = 0;
  f64 ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
  PLN_CLIP_SEG_BOX(g.x0, g.y0, g.x1, g.y1, x1, y1, x2, y2, visible, ax, ay, bx, by, moved1, moved2);
  if (visible == 0 || !std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) ||
      !std::isfinite(by))
    return;
  // A clipped end rounded just past the extent lies on it.
  ax = std::clamp(ax, g.x0, g.x1), bx = std::clamp(bx, g.x0, g.x1);
  ay = std::clamp(ay, g.y0, g.y1), by = std::clamp(by, g.y0, g.y1);
  i32 ca = 0, ra = 0, cb = 0, rb = 0;
  PLN_GRID_INDEX(g.x0, g.y0, g.x1, g.y1, ax, ay, g.dx, g.dy, ca, ra);
  PLN_GRID_INDEX(g.x0, g.y0, g.x1, g.y1, bx, by, g.dx, g.dy, cb, rb);
  // An end on the far border (or past the cells the record counts) is in
  // the last column or row: there is no cell beyond it.
  ca = std::clamp(ca, 1, g.ncx), cb = std::clamp(cb, 1, g.ncx);
  ra = std::clamp(ra, 1, g.ncy), rb = std::clamp(rb, 1, g.ncy);
  c0 = std::min(ca, cb), c1 = std::max(ca, cb);
  r0 = std::min(ra, rb), r1 = std::max(ra, rb);
}

i32 DRZ_SPLIT_BY_GRID_plain(i32* LIST, i32& count, i32 CAPL, const f64* P, i32 LD, i32 IX, i32 IY,
                            f64 tol, const i32* CELLS, const i32* LINKS, const f64* GRID,
                            i32 NLINKS) {
  GridShape g{};
  if (!shape_of(GRID, g) || count < 2) return 0;
  const PointView<const f64> p(P, LD, IX, IY);
  auto every_column = [](const GridShape&, i32, f64, f64, f64, f64, i32, i32, i32&, i32&) {};
  const FirstOn<decltype(every_column)> first_on{g, p, tol, CELLS, LINKS, GRID, NLINKS,
                                                 every_column};
  return split_in_place(LIST, count, CAPL, first_on);
}

i32 DRZ_SPLIT_BY_GRID(i32* LIST, i32& count, i32 CAPL, const f64* P, i32 LD, i32 IX, i32 IY,
                      f64 tol, const i32* CELLS, const i32* LINKS, const f64* GRID, i32 NLINKS) {
  // In row j only the columns that the band of the segment's reach (its
  // offset tolerance) meets, one more on each side for the rounding of the
  // index's cell borders; every point that can qualify is registered there.
  auto reach = [tol](const GridShape& g, i32 j, f64 xa, f64 ya, f64 xb, f64 yb, i32 c0, i32 c1,
                     i32& lo, i32& hi) {
    const f64 len = PLN_DIST(xa, ya, xb, yb);
    const f64 m = std::max(tol, kOnShare * len) * (1.0 + kBorderSlack) +
                  kBorderSlack * (g.dy + std::fabs(ya) + std::fabs(yb));
    if (!std::isfinite(m) || !std::isfinite(xa) || !std::isfinite(xb)) return;  // every column
    const f64 ylo = g.y0 + (j - 1) * g.dy - m, yhi = g.y0 + j * g.dy + m;
    f64 t0 = 0.0, t1 = 1.0;
    const f64 ey = yb - ya;
    if (ey != 0.0) {
      f64 ta = (ylo - ya) / ey, tb = (yhi - ya) / ey;
      if (ta > tb) std::swap(ta, tb);
      t0 = std::max(t0, ta), t1 = std::min(t1, tb);
    } else if (!(ya >= ylo && ya <= yhi)) {
      t1 = -1.0;
    }
    if (!(t0 <= t1)) {
      lo = 1, hi = 0;
      return;
    }
    const f64 xp = xa + t0 * (xb - xa), xq = xa + t1 * (xb - xa);
    lo = std::max(c0, column_of(g, std::min(xp, xq) - m, c0 - 1, c1 + 1) - 1);
    hi = std::min(c1, column_of(g, std::max(xp, xq) + m, c0 - 1, c1 + 1) + 1);
  };
  GridShape g{};
  if (!shape_of(GRID, g) || count < 2) return 0;
  if (count > CAPL) return 1;
  const PointView<const f64> p(P, LD, IX, IY);
  const FirstOn<decltype(reach)> first_on{g, p, tol, CELLS, LINKS, GRID, NLINKS, reach};
  // Without the stamps a cycle fills the list one search at a time.
  Scratch<i32> stamp(NLINKS > 0 ? static_cast<i64>(NLINKS) + 1 : 0);
  return split_by_gap(LIST, count, CAPL, first_on, NLINKS, stamp);
}

}  // namespace tarvik
