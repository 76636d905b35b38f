// Route stations: the stations of the vertices, the points at stations and
// offsets (one, or a table of them), and the chainage along a point list.
#include "route/stationing/stations.hpp"

#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "base/scratch.hpp"
#include "planar/planar.hpp"
#include "route/stationing/elements.hpp"

namespace tarvik {

namespace {

constexpr f64 kTangentReach = 1000.0;  // a point on the tangent of an arc, ahead of its point

// The point at distance ds along element e and offset OFF from it; false
// when there is none (an offset that is not a number, a clothoid that cannot
// be evaluated there).
bool element_point(const RouteElement& e, f64 ds, f64 OFF, f64 TOL, f64& X, f64& Y) {
  f64 qx = 0.0, qy = 0.0, tx = 0.0, ty = 0.0;
  switch (e.kind) {
    case 2: {
      const f64 angle = ds / e.r;
      if (e.bulge > 0.0) {
        PLN_ROTATE_CCW(e.cx, e.cy, e.x1, e.y1, angle, qx, qy);
        PLN_OFFSET_RIGHT(qx, qy, e.cx, e.cy, kTangentReach, tx, ty);
      } else {
        PLN_ROTATE_CW(e.cx, e.cy, e.x1, e.y1, angle, qx, qy);
        PLN_OFFSET_LEFT(qx, qy, e.cx, e.cy, kTangentReach, tx, ty);
      }
      break;
    }
    case 3: {
      const f64 L = e.rec[2];
      if (PLN_EQ_TOL(ds, 0.0, TOL)) {
        qx = e.x1;
        qy = e.y1;
        tx = e.vx;
        ty = e.vy;
      } else if (PLN_EQ_TOL(ds, L, TOL)) {
        // The end tangent runs from V through P2: as far beyond P2 as V lies before it.
        qx = e.x2;
        qy = e.y2;
        PLN_POINT_ALONG(e.vx, e.vy, e.x2, e.y2, 2.0 * PLN_DIST(e.vx, e.vy, e.x2, e.y2), tx, ty);
      } else {
        f64 ox = 0.0, oy = 0.0, dx = 0.0, dy = 0.0;
        if (CLO_OFFSET_AT(e.rec[0], e.rec[1], e.rec[2], e.rec[3], e.rec[4], e.rec[5], e.rec[6], 0.0,
                          ds, ox, oy, qx, qy, dx, dy) != 0)
          return false;
        tx = qx + dx;
        ty = qy + dy;
      }
      break;
    }
    default:
      PLN_POINT_ALONG(e.x1, e.y1, e.x2, e.y2, ds, qx, qy);
      break;
  }
  // On the axis: within TOL of 0, and exactly 0 whatever TOL.
  if (OFF == 0.0 || PLN_EQ_TOL(std::fabs(OFF), 0.0, TOL)) {
    X = qx;
    Y = qy;
    return true;
  }
  if (!(OFF < 0.0) && !(OFF > 0.0)) return false;
  const f64 d = std::fabs(OFF);
  if (e.kind == 1) {
    // A straight's offset is taken at P1 and moved along with the point.
    f64 wx = 0.0, wy = 0.0;
    if (OFF < 0.0) {
      PLN_OFFSET_LEFT(e.x1, e.y1, e.x2, e.y2, d, wx, wy);
    } else {
      PLN_OFFSET_RIGHT(e.x1, e.y1, e.x2, e.y2, d, wx, wy);
    }
    PLN_TRANSLATE_BY(e.x1, e.y1, wx, wy, qx, qy, X, Y);
  } else if (OFF < 0.0) {
    PLN_OFFSET_LEFT(qx, qy, tx, ty, d, X, Y);
  } else {
    PLN_OFFSET_RIGHT(qx, qy, tx, ty, d, X, Y);
  }
  return true;
}

// The point of element i at station S (ds = S - ST(i)) moved back from the
// route's frame, or NULLV.
void station_point(const RouteElement& e, f64 st, f64 S, f64 OFF, f64 ox, f64 oy, f64 NULLV,
                   f64 TOL, f64& X, f64& Y) {
  f64 x = 0.0, y = 0.0;
  if (element_point(e, S - st, OFF, TOL, x, y)) {
    X = x + ox;
    Y = y + oy;
  } else {
    X = NULLV;
    Y = NULLV;
  }
}

}  // namespace

i32 RTE_VERTEX_STATIONS(const f64* V, i32 NV, f64* ST, f64 NULLV) {
  if (NV < 1) return 0;
  const Vec<f64> st(ST, NV);
  f64 ox = 0.0, oy = 0.0;
  RTE_LOCAL_ORIGIN(V, NV, ox, oy);
  st(1) = 0.0;
  RouteElement e;
  for (i32 i = 2; i <= NV; ++i) {
    RTE_ELEMENT_GEOMETRY(V, NV, i - 1, NULLV, ox, oy, e);
    st(i) = st(i - 1) + e.L;
  }
  return 0;
}

i32 RTE_POINT_AT_STATION(const f64* V, i32 NV, const f64* ST, f64 S, f64 OFF, f64& X, f64& Y,
                         f64 NULLV, f64 TOL) {
  X = NULLV;
  Y = NULLV;
  if (S < 0.0 || NV < 2) return 0;
  const Vec<const f64> st(ST, NV);
  i32 i = 0;
  for (i32 k = 1; k <= NV - 1 && i == 0; ++k)
    if (st(k + 1) >= S) i = k;
  if (i == 0) return 0;
  f64 ox = 0.0, oy = 0.0;
  RTE_LOCAL_ORIGIN(V, NV, ox, oy);
  RouteElement e;
  RTE_ELEMENT_GEOMETRY(V, NV, i, NULLV, ox, oy, e);
  station_point(e, st(i), S, OFF, ox, oy, NULLV, TOL, X, Y);
  return 0;
}

i32 RTE_POINTS_AT_STATIONS_plain(const f64* V, i32 NV, const f64* ST, f64* ROWS, i32 NROWS,
                                 f64 NULLV, f64 TOL) {
  if (NROWS <= 0) return 0;
  const Mat<f64> rows(ROWS, 4, NROWS);
  for (i32 j = 1; j <= NROWS; ++j)
    RTE_POINT_AT_STATION(V, NV, ST, rows(3, j), rows(4, j), rows(1, j), rows(2, j), NULLV, TOL);
  return 0;
}

i32 RTE_POINTS_AT_STATIONS(const f64* V, i32 NV, const f64* ST, f64* ROWS, i32 NROWS, f64 NULLV,
                           f64 TOL) {
  if (NROWS <= 0) return 0;
  // Halving finds the first element whose end station reaches S only when
  // the end stations ascend and are numbers.
  bool ascending = NV >= 2;
  const Vec<const f64> st(ST, NV > 0 ? NV : 0);
  for (i32 k = 2; k <= NV && ascending; ++k)
    ascending = !std::isnan(st(k)) && (k == 2 || st(k) >= st(k - 1));
  Scratch<RouteElement> cache(ascending ? NV - 1 : 0);
  Scratch<i8> done(ascending ? NV - 1 : 0);
  if (!ascending || !cache.ok() || !done.ok())
    return RTE_POINTS_AT_STATIONS_plain(V, NV, ST, ROWS, NROWS, NULLV, TOL);
  for (i32 k = 0; k < NV - 1; ++k) done[k] = 0;
  f64 ox = 0.0, oy = 0.0;
  RTE_LOCAL_ORIGIN(V, NV, ox, oy);
  const Mat<f64> rows(ROWS, 4, NROWS);
  for (i32 j = 1; j <= NROWS; ++j) {
    const f64 S = rows(3, j), OFF = rows(4, j);
    rows(1, j) = NULLV;
    rows(2, j) = NULLV;
    if (S < 0.0 || std::isnan(S)) continue;
    // The first k in 2..NV with ST(k) >= S; element k - 1.
    i32 lo = 2, hi = NV + 1;
    while (lo < hi) {
      const i32 mid = lo + (hi - lo) / 2;
      if (st(mid) >= S) {
        hi = mid;
      } else {
        lo = mid + 1;
      }
    }
    if (lo > NV) continue;
    const i32 i = lo - 1;
    if (!done[i - 1]) {
      RTE_ELEMENT_GEOMETRY(V, NV, i, NULLV, ox, oy, cache[i - 1]);
      done[i - 1] = 1;
    }
    station_point(cache[i - 1], st(i), S, OFF, ox, oy, NULLV, TOL, rows(1, j), rows(2, j));
  }
  return 0;
}

i32 RTE_TABLE_CHAINAGE(const f64* P, i32 LD, i32 IX, i32 IY, const i32* LIST, i32 N, f64* CH,
                       f64 NULLV) {
  if (N < 1) return 0;
  const PointView<const f64> p(P, LD, IX, IY);
  const Vec<const i32> list(LIST, N);
  const Vec<f64> ch(CH, N);
  f64 sum = 0.0;
  i32 b = 0;  // the last point taken, 0 before the first
  for (i32 i = 1; i <= N; ++i) {
    const i32 k = list(i);
    if (k < 1) {
      ch(i) = NULLV;
      continue;
    }
    if (b > 0) sum += PLN_DIST(p.x(b), p.y(b), p.x(k), p.y(k));
    ch(i) = sum;
    b = k;
  }
  return 0;
}

}  // namespace tarvik
