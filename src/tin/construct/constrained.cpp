// Constrained triangulation inside boundary rings.
//
// The points are inserted into a strip of auxiliary cells laid over their
// widened extent. Guide points half a station spacing outside the boundary
// make the boundary segments come out as edges more often; those that do not
// are forced afterwards. The strip and guide points and every triangle on
// them or outside the rings are removed at the end.
#include "tin/construct/constrained.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "planar/planar.hpp"
#include "tin/construct/aux_insert.hpp"
#include "tin/construct/buckets.hpp"
#include "tin/construct/driver.hpp"
#include "tin/construct/force_edges.hpp"
#include "tin/construct/grid_tri.hpp"

namespace tarvik {

namespace {

constexpr f64 kGuideTol = f32(0.001f);    // inside test and find-or-add of guide points
constexpr f64 kStationTol = f32(0.001f);  // the station walker's equality of distances
constexpr i32 kGuideDivisor = 10;         // about one guide point per ten boundary entries
constexpr i32 kPointsPerCell = 100;       // density of the insertion grid
constexpr i8 kStripFlag = -1;
constexpr i8 kOutside = -1;

// Points classified against the rings in batches (the ring edges are indexed
// once per batch).
constexpr i32 kBatch = 4096;
f64 g_batch_xy[2 * kBatch];
i32 g_batch_in[kBatch];

}  // namespace

i32 TIN_DENSIFY_LINES(i32* L, i32& n, i32 cap, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N,
                      i32 NMAX, f64 len, f64 tol) {
  if (!(len > 0.0) || n < 2) return 0;
  const f64 len2 = len * len;
  const Vec<i32> l(L, cap > n ? cap : n);
  // Each pass of the loop either moves on or inserts an entry, and an
  // insertion needs n < cap: the loop ends within n + 2 cap passes.
  const i64 bound = static_cast<i64>(n) + 2 * static_cast<i64>(cap > 0 ? cap : 0) + 2;
  i32 j = 1;
  for (i64 pass = 0; j < n && pass < bound; ++pass) {
    const i32 a = l(j), b = l(j + 1);
    if (a < 1 || b < 1) {
      ++j;
      continue;
    }
    const Mat<f64> P(PT, LD, NMAX);
    const f64 xa = P(IX, a), ya = P(IY, a), xb = P(IX, b), yb = P(IY, b);
    if (!(len2 < PLN_DIST2(xa, ya, xb, yb))) {
      ++j;
      continue;
    }
    if (n >= cap) return 1;
    if (N >= NMAX) return 2;
    const f64 z = IZ > 0 ? (P(IZ, a) + P(IZ, b)) / 2.0 : 0.0;
    i32 k = 0;
    PTB_FIND_OR_ADD(PT, LD, IX, IY, IZ, N, NMAX, (xa + xb) / 2.0, (ya + yb) / 2.0, z, tol, k);
    if (k < 0) return 2;
    if (k == a || k == b) {
      ++j;  // the segment cannot be split within the tolerance
      continue;
    }
    LST_INSERT_ROW(L, 1, n, j + 1);
    l(j + 1) = k;
  }
  return 0;
}

void TIN_NEXT_STATION_POINT(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* L, i32 n, i32& e,
                            f64& rest, f64 step, f64& x, f64& y, i32& flag) {
  flag = 0;
  if (e < 1 || e > n) {
    flag = -2;
    return;
  }
  const Vec<const i32> l(L, n);
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const i32 p = l(e);
  if (p == 0) {
    ++e;
  } else if (PLN_EQ_TOL(rest, 0.0, kStationTol)) {
    x = P(IX, std::abs(p));
    y = P(IY, std::abs(p));
    flag = 1;
    rest = step;
  } else {
    const i32 q = e + 1 <= n ? l(e + 1) : 0;
    if (q == 0) {
      e += 2;
    } else {
      const i32 ap = std::abs(p), aq = std::abs(q);
      const f64 d = PLN_DIST(P(IX, ap), P(IY, ap), P(IX, aq), P(IY, aq));
      if (PLN_EQ_TOL(rest, d, kStationTol)) {
        x = P(IX, aq);
        y = P(IY, aq);
        flag = 1;
        rest = step;
        ++e;
      } else if (d < rest) {
        rest = rest - d;
        ++e;
      } else {
        PLN_POINT_ALONG(P(IX, ap), P(IY, ap), P(IX, aq), P(IY, aq), rest, x, y);
        flag = 1;
        rest = rest + step;  // the next station is measured from L(e) again
      }
    }
  }
  if (e > n) flag = flag == 1 ? 2 : -2;
}

void TIN_NODE_LINES(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i32 NMAX, const i32* L, i32 n, i32 K,
                    i32& status) {
  status = 0;
  const i32 m = n < 0 ? -n : n;
  if (m < 2) return;
  const Vec<const i32> l(L, m);
  const i32 q = K >= 1 ? m / K : m;
  const i32 a = q >= 10 ? q : m;
  // Total length of the lines.
  const Mat<const f64> P0(PT, LD, kUnknownCount);
  f64 S = 0.0;
  for (i32 i = 1; i < m; ++i) {
    const i32 u = std::abs(l(i)), v = std::abs(l(i + 1));
    if (u == 0 || v == 0) continue;
    S += PLN_DIST(P0(IX, u), P0(IY, u), P0(IX, v), P0(IY, v));
  }
  const f64 step = S / (a - 1);
  // Stations must lie farther apart than the walker's tolerance, or it
  // would stand still at the first one.
  if (!(step > kStationTol) || !std::isfinite(step)) return;
  const f64 half = step / 2.0;
  f64 rest = 0.0;
  i32 e = 1;
  // Every call moves e on or places a station (rest then grows by step);
  // there are at most about S / step + m stations.
  const i64 bound = 4 * (static_cast<i64>(m) + a) + 16;
  for (i64 calls = 0; e < m && calls < bound; ++calls) {
    f64 x = 0.0, y = 0.0;
    i32 flag = 0;
    TIN_NEXT_STATION_POINT(PT, LD, IX, IY, L, m, e, rest, step, x, y, flag);
    if (flag == -2) return;
    if (flag == 0) continue;
    const i32 v1 = std::abs(l(e));
    const i32 v2 = e + 1 <= m ? std::abs(l(e + 1)) : 0;
    if (v1 == 0 || v2 == 0) {
      e += 2;  // a station at the end of a line: no segment to offset along
      if (flag == 2) return;
      continue;
    }
    const Mat<f64> P(PT, LD, NMAX);
    const f64 x1 = P(IX, v1), y1 = P(IY, v1), x2 = P(IX, v2), y2 = P(IY, v2);
    const f64 t = PLN_DIST(x, y, x1, y1);
    const f64 u = PLN_DIST(x, y, x2, y2);
    f64 gx = 0.0, gy = 0.0;
    if (t > u)
      PLN_OFFSET_RIGHT(x, y, x1, y1, half, gx, gy);
    else
      PLN_OFFSET_LEFT(x, y, x2, y2, half, gx, gy);
    if (n < 1) {
      if (N >= NMAX) {
        status = 1;
        return;
      }
      ++N;
      P(IX, N) = gx;
      P(IY, N) = gy;
    } else if (PIP_RING_ALL(L, m, PT, LD, IX, IY, gx, gy, kGuideTol) == 0) {
      i32 k = 0;
      PTB_FIND_OR_ADD(PT, LD, IX, IY, 0, N, NMAX, gx, gy, 0.0, kGuideTol, k);
      if (k < 0) {
        status = 1;
        return;
      }
    }
    if (flag == 2) return;
  }
}

void TIN_STRIP_FRAME(f64* PT, i32 LD, i32 IX, i32 IY, i8* FL, i32& N, i32 NMAX, i32* T, i32* NB,
                     i32& NT, i32 NTMAX, f64& xmin, f64& ymin, f64& xmax, f64& ymax, i32& status) {
  status = 0;
  const f64 dx = (xmax - xmin) / 10.0;
  const f64 dy = (ymax - ymin) / 10.0;
  xmin = xmin - dx;
  xmax = xmax + dx;
  ymin = ymin - dy;
  ymax = ymax + dy;
  f64 W = xmax - xmin;
  f64 H = ymax - ymin;
  if (!std::isfinite(W) || !std::isfinite(H) || W < 0.0 || H < 0.0) {
    status = 1;
    return;
  }
  // All points on one line (or one point): the frame gets a proper shape.
  if (W == 0.0 && H == 0.0) {
    xmin -= 0.5;
    xmax += 0.5;
    ymin -= 0.5;
    ymax += 0.5;
  } else if (W == 0.0) {
    xmin -= H / 2.0;
    xmax += H / 2.0;
  } else if (H == 0.0) {
    ymin -= W / 2.0;
    ymax += W / 2.0;
  }
  W = xmax - xmin;
  H = ymax - ymin;
  const bool along_y = H > W;
  const f64 Lside = along_y ? H : W;
  const f64 Sside = along_y ? W : H;
  const f64 kr = std::trunc(Lside / Sside);
  // Room for N + 2k + 2 points and 2k triangles, decided before k is taken
  // as an integer.
  if (!(kr >= 1.0) || static_cast<f64>(N) + 2.0 * kr + 2.0 > static_cast<f64>(NMAX)) {
    status = 1;
    return;
  }
  if (2.0 * kr > static_cast<f64>(NTMAX)) {
    status = 2;
    return;
  }
  const i32 k = static_cast<i32>(kr);
  const f64 cell = Lside / k;
  const i64 nend = static_cast<i64>(N) + 2 * k + 2;
  const Mat<f64> P(PT, LD, nend);
  const Vec<i8> fl(FL, nend);
  auto put = [&](i32 p, f64 x, f64 y) {
    P(IX, p) = x;
    P(IY, p) = y;
    fl(p) = kStripFlag;
  };
  if (along_y) {
    put(N + 1, xmin, ymax);
    put(N + 2, xmax, ymax);
    for (i32 i = 1; i <= k; ++i) {
      const f64 yi = ymax - i * cell;
      put(N + 2 * i + 1, xmin, yi);
      put(N + 2 * i + 2, xmax, yi);
    }
  } else {
    put(N + 1, xmin, ymin);
    put(N + 2, xmin, ymax);
    for (i32 i = 1; i <= k; ++i) {
      const f64 xi = xmin + i * cell;
      put(N + 2 * i + 1, xi, ymin);
      put(N + 2 * i + 2, xi, ymax);
    }
  }
  const Mat<i32> t3(T, 3, 2 * k);
  const Mat<i32> nb(NB, 3, 2 * k);
  for (i32 i = 1; i <= k; ++i) {
    const i32 q = N + 2 * i - 2;
    const i32 a = 2 * i - 1, b = 2 * i;
    t3(1, a) = q + 1;
    t3(2, a) = q + 2;
    t3(3, a) = q + 4;
    nb(1, a) = 0;
    nb(2, a) = b;
    nb(3, a) = i == 1 ? 0 : a - 1;
    t3(1, b) = q + 1;
    t3(2, b) = q + 4;
    t3(3, b) = q + 3;
    nb(1, b) = i == k ? 0 : b + 1;
    nb(2, b) = 0;
    nb(3, b) = a;
  }
  NT = 2 * k;
  N = static_cast<i32>(nend);
}

void TIN_INSERT_LINE_EDGES(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i32 NMAX, i8* FL, f64 tol,
                           i32 NX, i32 NY, f64& xmin, f64& ymin, f64& xmax, f64& ymax, i32* T,
                           i32* NB, i32& NT, i32 NTMAX, i32& A, i32& status) {
  const i32 n0 = N;
  A = 0;
  TIN_STRIP_FRAME(PT, LD, IX, IY, FL, N, NMAX, T, NB, NT, NTMAX, xmin, ymin, xmax, ymax, status);
  if (status != 0) return;
  TIN_INSERT_LINE_POINTS(PT, LD, IX, IY, N, FL, tol, xmin, ymin, xmax, ymax, NX, NY, T, NB, NT,
                         NTMAX);
  if (NT < 0) status = 2;
  A = n0 - N;
}

void TIN_TRIANGULATE_CONSTRAINED(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i8* FL,
                                 i32* BND, i32& NBND, i32 BNDMAX, f64 tol, f64 DENS, i32* T,
                                 i32* NB, i32& NT, i32 NTMAX, i32& status) {
  status = 0;
  NT = 0;
  i32 m = NBND < 0 ? -NBND : NBND;
  if (m > BNDMAX) m = BNDMAX;
  if (N < 0 || N > NMAX) return;
  const Vec<i32> bnd(BND, BNDMAX > 0 ? BNDMAX : 0);
  {
    const Vec<i8> fl(FL, NMAX);
    for (i32 i = 1; i <= m; ++i) {
      const i32 v = std::abs(bnd(i));
      if (v >= 1 && v <= N) fl(v) = 0;
    }
  }

  // 2. Extent of the active points, and each of them inside or outside.
  f64 xmin = kEmptyMin, ymin = kEmptyMin, xmax = kEmptyMax, ymax = kEmptyMax;
  {
    const Mat<const f64> P(PT, LD, NMAX);
    const Vec<i8> fl(FL, NMAX);
    i32 i = 1;
    while (i <= N) {
      i32 nb = 0;
      i32 first = i;
      for (; i <= N && nb < kBatch; ++i) {
        if (fl(i) < 0) continue;
        const f64 x = P(IX, i), y = P(IY, i);
        if (x < xmin) xmin = x;
        if (x > xmax) xmax = x;
        if (y < ymin) ymin = y;
        if (y > ymax) ymax = y;
        g_batch_xy[2 * nb] = x;
        g_batch_xy[2 * nb + 1] = y;
        ++nb;
      }
      TIN_POINTS_VS_BOUNDARY(BND, m, PT, LD, IX, IY, g_batch_xy, nb, tol, -INFINITY, -INFINITY,
                             INFINITY, INFINITY, g_batch_in);
      i32 j = 0;
      for (i32 p = first; p < i; ++p) {
        if (fl(p) < 0) continue;
        fl(p) = g_batch_in[j++] != 0 ? 0 : kOutside;
      }
    }
  }

  // 3. Long boundary segments split.
  if (DENS > 0.0) {
    f64 len = 0.0;
    PTB_MEAN_SPACING(PT, LD, IX, IY, N, BND, m, len);
    const i32 before = N;
    const i32 r = TIN_DENSIFY_LINES(BND, m, BNDMAX, PT, LD, IX, IY, IZ, N, NMAX, len, tol);
    {
      const Vec<i8> fl(FL, NMAX);
      for (i32 i = before + 1; i <= N; ++i) fl(i) = 0;
    }
    NBND = NBND < 0 ? -m : m;
    if (r == 1) {
      status = 2;
      return;
    }
    if (r == 2) {
      status = 1;
      return;
    }
  }

  // 4. Guide points outside the boundary.
  const i32 N0 = N;
  i32 st = 0;
  TIN_NODE_LINES(PT, LD, IX, IY, N, NMAX, BND, NBND, kGuideDivisor, st);
  {
    const Mat<const f64> P(PT, LD, NMAX);
    const Vec<i8> fl(FL, NMAX);
    for (i32 i = N0 + 1; i <= N; ++i) {
      fl(i) = 0;
      const f64 x = P(IX, i), y = P(IY, i);
      if (x < xmin) xmin = x;
      if (x > xmax) xmax = x;
      if (y < ymin) ymin = y;
      if (y > ymax) ymax = y;
    }
  }
  if (st != 0) {
    N = N0;
    status = 5;
    return;
  }

  // 5, 6. Grid, strip and insertion.
  i32 nx = 1, ny = 1;
  TIN_GRID_DIMS(N / kPointsPerCell, N, kPointsPerCell, xmin, ymin, xmax, ymax, nx, ny);
  i32 A = 0;
  TIN_INSERT_LINE_EDGES(PT, LD, IX, IY, N, NMAX, FL, tol, nx, ny, xmin, ymin, xmax, ymax, T, NB, NT,
                        NTMAX, A, st);
  if (st != 0) {
    N = N0;
    status = st == 1 ? 5 : 1;
    return;
  }

  // 7. Every boundary segment an edge.
  if (TIN_FORCE_BOUNDARY(T, NB, NT, PT, LD, IX, IY, BND, 1, m) != 0) {
    N = N0;
    status = 3;
    return;
  }

  // 8, 9. Auxiliary points and outside triangles removed.
  TIN_DROP_AUX_TRIANGLES(N0, T, NB, NT);
  N = N0;
  PIP_DROP_TRIS_OUTSIDE(PT, LD, IX, IY, T, NB, NT, BND, m);
}

}  // namespace tarvik
