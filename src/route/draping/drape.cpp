#include "route/draping/drape.hpp"

#include <cstdlib>

#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "route/draping/surface_z.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

// Column markers of the two-row line: below kEndPart a column ends the part;
// above kClosePart among those it closes it first.
constexpr f64 kEndPart = -999999990.0;
constexpr f64 kClosePart = -999999998.5;
// Noding of the line with the rings.
constexpr f64 kNodeTol = f32(0.002f);
// Vertex and midpoint tests against the rings.
constexpr f64 kRingTol = f32(0.0001f);

}  // namespace

void DRZ_WINDING_TERM(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py, f64 tol, i32& term) {
  if (PLN_SAME_POINT(px, py, x1, y1, tol, tol)) {
    term = 11;
    return;
  }
  if (PLN_SAME_POINT(px, py, x2, y2, tol, tol)) {
    term = 12;
    return;
  }
  const i32 a = PLN_EQ_TOL(py, y1, tol);
  const i32 b = PLN_EQ_TOL(py, y2, tol);
  if (a && b) {
    // A level segment: the point lies on it when it is between its ends;
    // beyond them the neighbouring segments, which meet the level at one
    // end, decide.
    const f64 lo = x1 < x2 ? x1 : x2, hi = x1 < x2 ? x2 : x1;
    term = (px > lo - tol && px < hi + tol) ? 13 : 0;
    return;
  }
  if ((py > y1 && py > y2) || (py < y1 && py < y2)) {
    term = 0;
    return;
  }
  f64 k = 0.0, kb = 0.0;
  PLN_LINE_KB(x1, y1, x2, y2, k, kb);
  const i32 side = PLN_SIDE_OF_SEG(x1, y1, x2, y2, k, kb, px, py, tol);
  if (side == 2) {
    term = 13;
  } else if (side == 1) {
    term = (a || b) ? 1 : 2;
  } else {
    term = (a || b) ? -1 : -2;
  }
}

i32 DRZ_RING_WINDING_TEST(const i32* RINGS, i32 first, i32 NRINGS, const f64* P, i32 LD, i32 IX,
                          i32 IY, f64 x, f64 y, f64 tol) {
  const f64 t = tol > kRingTol ? tol : kRingTol;
  if (first < 1 || NRINGS < first + 1) return 0;
  const Vec<const i32> r(RINGS, NRINGS);
  const PointView<const f64> p(P, LD, IX, IY);
  i32 sum = 0;
  for (i32 i = first; i <= NRINGS - 1; ++i) {
    if (r(i) <= 0 || r(i + 1) == 0) continue;
    const i32 a = r(i), b = std::abs(r(i + 1));
    i32 term = 0;
    DRZ_WINDING_TERM(p.x(a), p.y(a), p.x(b), p.y(b), x, y, t, term);
    if (term == 20) return 1;
    if (term > 2) return 2;
    sum += term;
  }
  return sum > 0 ? 1 : 0;
}

void DRZ_MARK_OUTSIDE_VERTICES(const f64* P, i32 LD, i32 IX, i32 IY, const i32* RINGS, i32 NRINGS,
                               i32* LIST, i32 NLIST) {
  if (NLIST <= 0) return;
  const Vec<i32> l(LIST, NLIST);
  const Vec<const i32> r(RINGS, NRINGS > 0 ? NRINGS : 0);
  const PointView<const f64> p(P, LD, IX, IY);
  for (i32 k = 1; k <= NLIST; ++k) {
    if (l(k) == 0) continue;
    const i32 v = std::abs(l(k));
    const f64 x = p.x(v), y = p.y(v);
    bool ring_point = false;
    for (i32 i = 1; i <= NRINGS && !ring_point; ++i) {
      if (r(i) == 0) continue;
      const i32 w = std::abs(r(i));
      ring_point = PLN_SAME_POINT(x, y, p.x(w), p.y(w), kRingTol, kRingTol) != 0;
    }
    if (ring_point) continue;
    if (DRZ_RING_WINDING_TEST(RINGS, 1, NRINGS, P, LD, IX, IY, x, y, kRingTol) == 0) l(k) = -v;
  }
}

void DRZ_MIDPOINT_RING_TEST(const f64* P, i32 LD, i32 IX, i32 IY, const i32* RINGS, i32 NRINGS,
                            i32* LIST, i32& NLIST, i32 CAPL, i32 gap, i32& status) {
  status = 0;
  const PointView<const f64> p(P, LD, IX, IY);
  const Vec<i32> l(LIST, CAPL);
  const RingIndex rings(RINGS, NRINGS, P, LD, IX, IY, kRingTol);
  for (i32 k = 1; k <= NLIST - 1; ++k) {
    if (l(k) <= 0 || l(k + 1) <= 0) continue;
    const f64 mx = (p.x(l(k)) + p.x(l(k + 1))) / 2.0;
    const f64 my = (p.y(l(k)) + p.y(l(k + 1))) / 2.0;
    i32 in = rings.test(mx, my);
    // 3: the crossing table of the parity test filled up, which decides
    // nothing; the winding of the ring segments, which needs no table, does.
    if (in == 3) in = DRZ_RING_WINDING_TEST(RINGS, 1, NRINGS, P, LD, IX, IY, mx, my, kRingTol);
    if (in != 0) continue;
    if (NLIST >= CAPL) {
      status = 1;
      return;
    }
    LST_INSERT_ROW(LIST, 1, NLIST, k + 1);
    l(k + 1) = gap;
  }
}

namespace detail {

void append_polylines(const f64* LINE, i32 rows, i32 NLINE, f64 end_below, f64 close_above,
                      f64* P, i32 LD, i32 IX, i32 IY, i32& N, i32 NMAX, const i32* RINGS,
                      i32 NRINGS, i32* LIST, i32& NLIST, i32 CAPL, i32& status, f64 tol, i32& NA,
                      bool gaps) {
  status = 0;
  const i64 ncols = NLINE > 0 ? NLINE : 0;
  if (static_cast<i64>(N) + ncols > NMAX) {
    status = 1;
    return;
  }
  if (ncols > CAPL) {
    status = 2;
    return;
  }
  const Mat<const f64> line(LINE, rows, ncols);
  const PointView<f64> p(P, LD, IX, IY);
  const Vec<i32> l(LIST, CAPL > 0 ? CAPL : 0);
  i32 m = 0, s = 1;
  auto append = [&](i32 v) {
    if (m >= CAPL) return false;
    l(++m) = v;
    return true;
  };
  for (i32 j = 1; j <= ncols; ++j) {
    const f64 x = line(1, j);
    if (x < end_below) {
      if (x > close_above && s <= m && !append(l(s))) {
        NLIST = m;
        status = 2;
        return;
      }
      if (j < ncols) {
        if (!append(0)) {
          NLIST = m;
          status = 2;
          return;
        }
        s = m + 1;
      }
      continue;
    }
    ++N;
    p.x(N) = x;
    p.y(N) = line(2, j);
    if (!append(N)) {
      NLIST = m;
      status = 2;
      return;
    }
  }
  NLIST = m;
  NA = N;
  i32 st = 0;
  OVL_NODE_PROFILE(P, LD, IX, IY, N, NMAX, RINGS, NRINGS, LIST, NLIST, CAPL, st, tol);
  if (st == 2) {
    status = 2;
    return;
  }
  if (st == 3) {
    status = 1;
    return;
  }
  DRZ_MARK_OUTSIDE_VERTICES(P, LD, IX, IY, RINGS, NRINGS, LIST, NLIST);
  if (!gaps) return;
  i32 gap_st = 0;
  DRZ_MIDPOINT_RING_TEST(P, LD, IX, IY, RINGS, NRINGS, LIST, NLIST, CAPL, -(NMAX + 1), gap_st);
  if (gap_st != 0) status = 2;
}

}  // namespace detail

void DRZ_APPEND_POLYLINES_2D(const f64* LINE, i32 NLINE, f64* P, i32 LD, i32 IX, i32 IY, i32& N,
                             i32 NMAX, const i32* RINGS, i32 NRINGS, i32* LIST, i32& NLIST,
                             i32 CAPL, i32& status, f64 tol, i32& NA) {
  detail::append_polylines(LINE, 2, NLINE, kEndPart, kClosePart, P, LD, IX, IY, N, NMAX, RINGS,
                           NRINGS, LIST, NLIST, CAPL, status, tol, NA, true);
}

i32 DRZ_DRAPE_POLYLINES(const i32* T, const i32* NB, i32 NT, f64* P, i32 LD, i32 IX, i32 IY, i32 IZ,
                        i32& N, i32 NMAX, const i32* RINGS, i32 NRINGS, i32* EDGES, i32 CAPE,
                        const f64* LINE, i32 NLINE, i32* LIST, i8* FLAGS, i32& NLIST, i32 CAPL,
                        f64 TOL) {
  const i32 N0 = N + 1;
  i32 status = 0, NA = N;
  DRZ_APPEND_POLYLINES_2D(LINE, NLINE, P, LD, IX, IY, N, NMAX, RINGS, NRINGS, LIST, NLIST, CAPL,
                          status, kNodeTol, NA);
  if (status != 0) return status;
  const PointView<f64> p(P, LD, IX, IY, IZ);
  const Vec<i32> l(LIST, CAPL);
  // One grid of the surface for the heights before and after the draping.
  const SurfaceZ surface(T, NT, P, LD, IX, IY, IZ);
  if (IZ > 0) {
    for (i32 k = 1; k <= NLIST; ++k)
      if (l(k) > 0) p.z(l(k)) = surface.at(p.x(l(k)), p.y(l(k)));
  }
  // The gap value names no point, and the draping reads every entry's
  // point: while it runs, each gap holds the negated number of the point
  // before it (a gap always follows a positive entry, and no entry equals
  // its predecessor after the noding), which adds nothing to the line's box
  // and, being negative, keeps its segment undraped.
  const i32 gap = -(NMAX + 1);
  for (i32 k = 2; k <= NLIST; ++k)
    if (l(k) == gap) l(k) = -l(k - 1);
  TIN_DRAPE_POLYLINE(P, LD, IX, IY, IZ, N0, N, NMAX, T, NB, NT, EDGES, CAPE, LIST, NLIST, CAPL,
                     status, TOL);
  for (i32 k = 2; k <= NLIST; ++k)
    if (l(k) < 0 && l(k - 1) > 0 && l(k) == -l(k - 1)) l(k) = gap;
  if (status != 0) return status;
  const Vec<i8> f(FLAGS, CAPL);
  {
    for (i32 k = 1; k <= NLIST; ++k) {
      const i32 w = l(k);
      if (w == 0) {
        f(k) = 0;
      } else if (w < 0) {
        // w is -(NMAX + 1) at most in magnitude, NMAX < INT32_MAX.
        l(k) = -w;
        if (-w > NA) {
          f(k) = 3;
        } else {
          f(k) = 1;
          if (IZ > 0) p.z(-w) = surface.at(p.x(-w), p.y(-w));
        }
      } else {
        f(k) = w > NA ? 3 : 2;
      }
    }
  }
  for (i32 k = 1; k <= NLIST; ++k)
    if (l(k) > N) l(k) = -l(k);
  return 0;
}

}  // namespace tarvik
