// Region building of a section network and the zero-code probe.
#include "sections/regions/build.hpp"

#include <cmath>
#include <cstdlib>

#include "planar/planar.hpp"

namespace tarvik {

namespace {

// Traces the closed loops of a section network and gives each a region code. The build snaps and
// stretches the points, walks the edges into a list of point numbers with a table of rows (code,
// first, last), and codes the rows from the boreholes. Rows still at 0 go to the probe, which
// takes one step of the loop, finds the boreholes on either side and reads the code above the
// nearest boundary. Edge and list entries can carry a sign, so point numbers are read by
// magnitude.
i32 nonneg(i32 n) { return n < 0 ? 0 : n; }

// Station and elevation of the first point of borehole row r.
f64 top_x(const f64* bpts, const i32* btab, i32 r) {
  return Mat<const f64>(bpts, 2, kUnknownCount)(1, Mat<const i32>(btab, 3, kUnknownCount)(2, r));
}
f64 top_y(const f64* bpts, const i32* btab, i32 r) {
  return Mat<const f64>(bpts, 2, kUnknownCount)(2, Mat<const i32>(btab, 3, kUnknownCount)(2, r));
}

// The largest point number the edges name.
i32 largest_point(const i32* edges, i32 ecount) {
  const Mat<const i32> e(edges, 2, nonneg(ecount));
  i32 m = 0;
  for (i32 k = 1; k <= ecount; ++k)
    for (i32 j = 1; j <= 2; ++j) m = std::max(m, std::abs(e(j, k)));
  return m;
}

// Only rows of code 0 are touched, so codes set earlier stand; a probe that decides nothing writes
// 0 again and leaves the row open for a later pass.
void probe_rows(const i32* attr, const f64* bpts, const i32* btab, i32 nb, const f64* lpts,
                const i32* list, i32* table, i32 nloops, bool top_test) {
  const Mat<i32> t(table, 3, nonneg(nloops));
  const Mat<const f64> lp(lpts, 2, kUnknownCount);
  for (i32 r = 1; r <= nloops; ++r) {
    if (t(1, r) != 0) continue;
    i32 p = 0, q = 0;
    if (!CTR_LOOP_PROBE(lpts, list, table, r, p, q)) continue;
    t(1, r) =
        CTR_PROBE_CODE_XY(attr, bpts, btab, nb, lp(1, p), lp(2, p), lp(1, q), lp(2, q), top_test);
  }
}

}  // namespace

bool CTR_LOOP_PROBE(const f64* pts, const i32* list, const i32* table, i32 row, i32& p, i32& q) {
  const Mat<const i32> t(table, 3, kUnknownCount);
  const Vec<const i32> l(list, kUnknownCount);
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const i32 first = t(2, row), last = t(3, row);
  p = q = 0;
  if (last <= first) return false;
  for (i32 i = first; i <= last - 1; ++i) {
    const i32 a = std::abs(l(i)), b = std::abs(l(i + 1));
    // Zeros in the list are not points; indexing the points with one would read outside the table.
    if (a == 0 || b == 0) continue;
    if (PLN_EQ_TOL(pt(1, a), pt(1, b), kProbeTol) == 0 && pt(1, a) > pt(1, b)) {
      p = a;
      q = b;
      return true;
    }
  }
  // No step ran towards smaller stations, so the last one stands in, whatever its direction.
  p = std::abs(l(last - 1));
  q = std::abs(l(last));
  return p != 0 && q != 0;
}

// Rows must stand in order of station. With stations 0, 10 and 20, x = 14 gives (2, 3), x = 10
// gives (0, 2) because the pair (1, 2) is tried first, and x = 0 gives (1, 0).
void CTR_FIND_STATION_SLOT(const f64* bpts, const i32* btab, i32 nb, f64 x, i32& left, i32& right) {
  left = right = 0;
  if (nb < 1) return;
  auto eq = [&](i32 r) { return PLN_EQ_TOL(x, top_x(bpts, btab, r), kProbeTol) == 1; };
  if (x < top_x(bpts, btab, 1) && !eq(1)) {
    right = 1;
    return;
  }
  if (x > top_x(bpts, btab, nb) && !eq(nb)) {
    left = nb;
    return;
  }
  for (i32 j = 1; j <= nb - 1; ++j) {
    if (eq(j)) {
      left = j;
      return;
    }
    if (eq(j + 1)) {
      right = j + 1;
      return;
    }
    if (x > top_x(bpts, btab, j) && x < top_x(bpts, btab, j + 1)) {
      left = j;
      right = j + 1;
      return;
    }
  }
}

// The top point is left out, so the code read above the result belongs to a piece of the borehole.
// On equal distances the strict comparison keeps the earlier entry.
i32 CTR_NEAREST_IN_RANGE(const f64* bpts, const i32* btab, i32 r, f64 y) {
  const Mat<const i32> bt(btab, 3, kUnknownCount);
  const Mat<const f64> p(bpts, 2, kUnknownCount);
  i32 best = 0;
  f64 least = 1e6;
  for (i32 i = bt(2, r) + 1; i <= bt(3, r); ++i) {
    const f64 d = std::abs(p(2, i) - y);
    if (d < least) {
      least = d;
      best = i;
    }
  }
  return best;
}

i32 CTR_PROBE_CODE_XY(const i32* attr, const f64* bpts, const i32* btab, i32 nb, f64 px, f64 py,
                      f64 qx, f64 qy, bool top_test) {
  const f64 mx = (px + qx) * 0.5, my = (py + qy) * 0.5;
  i32 left = 0, right = 0;
  CTR_FIND_STATION_SLOT(bpts, btab, nb, mx, left, right);
  // Without a borehole on one side the one there is serves for both.
  if (left == 0) left = right;
  if (right == 0) right = left;
  if (left == 0) return 0;
  if (top_test) {
    const f64 x1 = top_x(bpts, btab, left), y1 = top_y(bpts, btab, left);
    const f64 x2 = top_x(bpts, btab, right), y2 = top_y(bpts, btab, right);
    if (left == right) {
      if (my >= y1 - kProbeTol) return -1;  // above the only top
    } else {
      f64 k = 0.0, b = 0.0;
      PLN_LINE_KB(x1, y1, x2, y2, k, b);
      const i32 side = PLN_SIDE_OF_SEG(x1, y1, x2, y2, k, b, mx, my, kProbeTol);
      if (side == 0 || side == 2) return -1;  // the region lies above the ground
    }
  }
  // The step's line at the two borehole stations, and the boundaries there
  // nearest to it.
  const f64 xl = top_x(bpts, btab, left), xr = top_x(bpts, btab, right);
  const f64 slope = (py - qy) / (px - qx);
  // The step is extended to both borehole stations. With P (8, 4), Q (3, 1.5) and boreholes at 0
  // and 10, the slope is 0.5, yl is 0 and yr is 5; the right gap 2 is below the left gap 3, so the
  // right borehole decides. Equal gaps go to the left one.
  const f64 yl = qy + slope * (xl - qx), yr = qy + slope * (xr - qx);
  const i32 pl = CTR_NEAREST_IN_RANGE(bpts, btab, left, yl);
  const i32 pr = CTR_NEAREST_IN_RANGE(bpts, btab, right, yr);
  // The borehole nearer to the step decides.
  const i32 point = xr - px < qx - xl ? pr : pl;
  if (point == 0) return 0;
  i32 f4 = 0, above = 0, below = 0;
  XSC_DECODE_ATTR(attr, point, f4, above, below);
  return above;
}

void CTR_CODE_ZERO_LOOPS(const i32* attr, const f64* pts, const i32* btab, i32 nb, const i32* list,
                         i32* table, i32 nloops) {
  probe_rows(attr, pts, btab, nb, pts, list, table, nloops, true);
}

void CTR_FILL_ZERO_CODES(const i32* attr, const f64* bpts, const i32* btab, i32 nb, const f64* lpts,
                         const i32* list, i32* table, i32 nloops) {
  probe_rows(attr, bpts, btab, nb, lpts, list, table, nloops, false);
}

i32 CTR_FILL_ZERO_CODES_RUN(const i32* attr, const f64* bpts, const i32* btab, i32 nb,
                            const f64* lpts, const i32* list, i32* table, i32 nloops) {
  CTR_FILL_ZERO_CODES(attr, bpts, btab, nb, lpts, list, table, nloops);
  return 0;
}

i32 CTR_REGIONS_BUILD(const i32* attr, f64* pts, const i32* btab, i32 nb, i32* edges, i32& ecount,
                      i32 ecap, i32* list, i32& lcount, i32 lcap, i32* table, i32& nloops,
                      i32 tcap) {
  // The counts start from 0, so that the coding after a failed preparation
  // reads no row the caller left in the tables.
  lcount = 0;
  nloops = 0;
  XSC_SNAP_ENDPOINTS(pts, edges, ecount, kProbeTol);
  // The count is taken once, before the edges are prepared, so that the stretch and its undoing
  // cover the same points.
  const i32 m = largest_point(edges, ecount);
  XSC_SCALE_Y(pts, m, kBuildScale);
  i32 result = 0, status = 0;
  CTR_ORIENT_SEGS(pts, edges, ecount);
  CTR_PREPARE_SEGS(pts, edges, ecount, ecap, status);
  if (status != 0) {
    result = 1;
  } else {
    // Leaving here skips the common end, so the stretch has to be undone on this path too.
    if (CTR_ALL_POINTS_USED(btab, nb, edges, ecount) == 0) {
      XSC_SCALE_Y(pts, m, 1.0 / kBuildScale);
      return 1;
    }
    CTR_TRACE_LOOPS(pts, edges, ecount, list, lcount, lcap, table, nloops, tcap, status);
    result = status == -1 ? 0 : status;
  }
  if (lcount > 0) --lcount;  // the 0 behind the last loop
  const Mat<i32> e(edges, 2, nonneg(ecount));
  // Signs on the edges are removed even after a failed trace, so the caller gets plain point
  // numbers.
  for (i32 k = 1; k <= ecount; ++k) {
    e(1, k) = std::abs(e(1, k));
    e(2, k) = std::abs(e(2, k));
  }
  if (result == 0) {
    const Vec<i32> l(list, nonneg(lcount));
    for (i32 i = 1; i <= lcount; ++i) l(i) = std::abs(l(i));
    const Mat<const i32> t(table, 3, nonneg(nloops));
    for (i32 r = 1; r <= nloops; ++r) {
      // A closed loop repeats its first point as its last. One that does not sets the result to 1,
      // but the remaining rows are still classified.
      if (l(t(2, r)) != l(t(3, r))) result = 1;
      CTR_CLASSIFY_LOOP(attr, pts, btab, nb, list, table, r);
    }
  }
  CTR_CODE_ZERO_LOOPS(attr, pts, btab, nb, list, table, nloops);
  XSC_SCALE_Y(pts, m, 1.0 / kBuildScale);
  return result;
}

}  // namespace tarvik
