#include "route/zoning/zone_outline.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/scratch.hpp"
#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "route/draping/drape.hpp"
#include "base/plan_cells.hpp"
#include "route/zoning/segment_walk.hpp"
#include "route/zoning/zone_grid.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

// Column markers of the three-row outline: below kEndPart a column ends the
// part; above kClosePart among those it closes it first.
constexpr f64 kEndPart = -999990.0;
constexpr f64 kClosePart = -999998.5;
// Noding, splitting, draping and matching list points with outline vertices.
constexpr f64 kZoneTol = f32(0.001f);
// Design and ground heights closer than this are equal.
constexpr f64 kEqualHeights = f32(0.0001f);
// A height not known.
constexpr f64 kNoHeight = -999999.0;

// The working storage: the list, the design heights and classes parallel
// to it, the outline points outside the rings.
i32 g_list[kZoneList];
f64 g_design[kZoneList];
i8 g_class[kZoneList];
i32 g_outside[kZoneList];

bool above_or_below(i8 c) { return c == 2 || c == 3; }

}  // namespace

void DRZ_APPEND_POLYLINES_3D(const f64* OUTLINE, i32 NOUTLINE, f64* P, i32 LD, i32 IX, i32 IY,
                             i32& N, i32 NMAX, const i32* RINGS, i32 NRINGS, i32* LIST, i32& NLIST,
                             i32 CAPL, i32& status, f64 tol, i32& NA) {
  detail::append_polylines(OUTLINE, 3, NOUTLINE, kEndPart, kClosePart, P, LD, IX, IY, N, NMAX,
                           RINGS, NRINGS, LIST, NLIST, CAPL, status, tol, NA, false);
}

void DRZ_DESIGN_Z(const f64* P, i32 LD, i32 IX, i32 IY, const f64* OUTLINE, i32 NOUTLINE,
                  i32* LIST, i32 count, f64* D, i32* OUTSIDE, i32& NOUT, i32 V0) {
  NOUT = 0;
  if (count <= 0) return;
  const i32 ncols = NOUTLINE > 0 ? NOUTLINE : 0;
  const PointView<const f64> p(P, LD, IX, IY);
  const Mat<const f64> o(OUTLINE, 3, ncols);
  const Vec<i32> l(LIST, count);
  const Vec<f64> d(D, count);
  const Vec<i32> out(OUTSIDE, count);
  // The outline's vertices in order (columns), for the vertices' own
  // heights, and their plan cells, for the first vertex at a plan position.
  i32 nv = 0;
  for (i32 j = 1; j <= ncols; ++j) nv += o(1, j) < kEndPart ? 0 : 1;
  Scratch<i32> column;
  const bool numbered = V0 >= 0 && column.reserve(static_cast<i64>(nv) + 1);
  if (numbered) {
    i32 k = 0;
    for (i32 j = 1; j <= ncols; ++j)
      if (!(o(1, j) < kEndPart)) column[++k] = j;
  }
  detail::PlanCells cells(kZoneTol, ncols);
  if (cells.ok())
    for (i32 j = 1; j <= ncols; ++j)
      if (!(o(1, j) < kEndPart)) cells.add(j, o(1, j), o(2, j));
  auto vertex_column = [&](i32 v) {
    if (V0 < 0 || v <= V0 || v - V0 > nv) return 0;
    if (numbered) return column[v - V0];
    i32 k = 0;
    for (i32 j = 1; j <= ncols; ++j)
      if (!(o(1, j) < kEndPart) && ++k == v - V0) return j;
    return 0;
  };
  auto first_match = [&](f64 x, f64 y) {
    auto same = [&](i32 j) {
      return !(o(1, j) < kEndPart) && PLN_SAME_POINT(x, y, o(1, j), o(2, j), kZoneTol, kZoneTol);
    };
    if (cells.ok()) return cells.first(x, y, ncols, same);
    for (i32 j = 1; j <= ncols; ++j)
      if (same(j)) return j;
    return 0;
  };
  i32 c = 0;
  f64 xc = 0.0, yc = 0.0, zc = 0.0;
  for (i32 i = 1; i <= count; ++i) {
    d(i) = kNoHeight;
    if (l(i) == 0) continue;
    if (l(i) < 0) {
      l(i) = -l(i);
      out(++NOUT) = l(i);
    }
    const f64 x = p.x(l(i)), y = p.y(l(i));
    i32 j = vertex_column(l(i));
    if (j == 0) j = first_match(x, y);
    if (j == 0) continue;
    const f64 zj = o(3, j);
    d(i) = zj;
    if (c > 0 && c < i - 1) {
      for (i32 m = c + 1; m <= i - 1; ++m) {
        if (l(m) == 0) continue;
        const i32 v = std::abs(l(m));
        d(m) = PLN_INTERP_Z(xc, yc, zc, x, y, zj, p.x(v), p.y(v));
        l(m) = -v;
      }
    }
    c = i;
    xc = o(1, j), yc = o(2, j), zc = zj;
  }
}

void DRZ_ZERO_CROSSING(f64 x1, f64 y1, f64 g1, f64 d1, f64 x2, f64 y2, f64 g2, f64 d2, f64& x,
                       f64& y, f64& z) {
  const f64 L = PLN_DIST(x1, y1, x2, y2);
  const f64 c1 = std::fabs(g1 - d1), c2 = std::fabs(g2 - d2);
  const f64 t = L * c1 / (c1 + c2);
  if (L > 0.0) {
    PLN_POINT_ALONG(x1, y1, x2, y2, t, x, y);
  } else {
    // One plan position (a vertical step of the design): the crossing is there.
    x = x1, y = y1;
  }
  z = PLN_INTERP_ON_SEG(x1, y1, g1, x2, y2, g2, x, y);
}

void DRZ_CLASS_VS_GROUND(f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* LIST,
                         f64* D, i32& count, i32 CAPL, const i32* OUTSIDE, i32 NOUT, i8* CLS,
                         i32& status) {
  status = 0;
  if (count <= 0) return;
  const PointView<f64> p(P, LD, IX, IY, IZ);
  const Vec<i32> l(LIST, CAPL);
  const Vec<f64> d(D, CAPL);
  const Vec<i8> cls(CLS, CAPL);
  // The outside points, sorted for a binary search (scanned without room).
  Scratch<i32> sorted(NOUT > 0 ? NOUT : 0);
  const Vec<const i32> out(OUTSIDE, NOUT > 0 ? NOUT : 0);
  if (sorted.ok()) {
    for (i32 k = 0; k < NOUT; ++k) sorted[k] = out(k + 1);
    std::sort(sorted.data(), sorted.data() + NOUT);
  }
  auto outside = [&](i32 v) {
    if (sorted.ok()) return std::binary_search(sorted.data(), sorted.data() + NOUT, v);
    for (i32 k = 1; k <= NOUT; ++k)
      if (out(k) == v) return true;
    return false;
  };
  for (i32 i = 1; i <= count; ++i) {
    const i32 v = std::abs(l(i));
    if (v == 0) {
      cls(i) = 0;
    } else if (outside(v)) {
      cls(i) = -1;
    } else {
      const f64 G = p.z(v), Dz = d(i);
      cls(i) = PLN_EQ_TOL(Dz, G, kEqualHeights) ? 1 : (Dz > G ? 2 : 3);
    }
  }
  // Zero crossings between two neighbours, one above and one below the
  // ground. Each pair of the list as it stands is examined once (a crossing
  // inserted after j moves the scan on to the old j + 1): the points are
  // appended first, then the list is widened from its end.
  auto crossing_at = [&](i32 j) {
    return above_or_below(cls(j)) && above_or_below(cls(j + 1)) && cls(j) != cls(j + 1);
  };
  i32 m = 0;
  for (i32 j = 1; j <= count - 1; ++j) {
    if (!crossing_at(j)) continue;
    if (N + m >= NMAX) {
      status = 1;
      return;
    }
    const i32 a = std::abs(l(j)), b = std::abs(l(j + 1));
    f64 x = 0.0, y = 0.0, z = 0.0;
    DRZ_ZERO_CROSSING(p.x(a), p.y(a), p.z(a), d(j), p.x(b), p.y(b), p.z(b), d(j + 1), x, y, z);
    ++m;
    p.x(N + m) = x, p.y(N + m) = y, p.z(N + m) = z;
    if (count + m - 1 >= CAPL) {
      status = 2;
      return;
    }
  }
  if (m > 0) {
    i32 w = count + m, k = m;
    for (i32 j = count; j >= 1 && w > j; --j) {
      l(w) = l(j), d(w) = d(j), cls(w) = cls(j);
      --w;
      if (j > 1 && crossing_at(j - 1)) {
        l(w) = N + k;
        d(w) = p.z(N + k);
        cls(w) = 1;
        --w, --k;
      }
    }
    count += m;
  }
  // An interpolated point stays marked only inside a stretch above or below
  // the ground. A point on the ground between a stretch above and one below
  // is where the design meets the ground: it is kept like a zero crossing.
  for (i32 k = 2; k <= count - 1; ++k) {
    if (l(k) >= 0) continue;
    const bool inside = above_or_below(cls(k - 1)) && above_or_below(cls(k + 1)) &&
                        !(cls(k) == 1 && cls(k - 1) != cls(k + 1));
    if (!inside) l(k) = -l(k);
  }
  N += m;
}

namespace {

// The zoning's steps around the splitting and draping of the outline, which
// each driver makes its own way: split_drape(count, status) splits and
// drapes the working list of count entries and returns the driver's code
// (0 to go on).
template <class SplitDrape>
i32 zone_outline(f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, const i32* RINGS,
                 i32 NRINGS, const f64* OUTLINE, i32 NOUTLINE, f64* SET1, i32& NSET1, i32 CAP1,
                 f64* SET2, i32& NSET2, i32 CAP2, f64* SET3, i32& NSET3, i32 CAP3,
                 SplitDrape split_drape) {
  const i32 V0 = N;
  i32 count = 0, status = 0, NA = N;
  DRZ_APPEND_POLYLINES_3D(OUTLINE, NOUTLINE, P, LD, IX, IY, N, NMAX, RINGS, NRINGS, g_list, count,
                          kZoneList, status, kZoneTol, NA);
  if (status != 0) return status;
  // The points appended have no ground height yet: the draping gives it to
  // the list's points.
  {
    const PointView<f64> p(P, LD, IX, IY, IZ);
    for (i32 k = V0 + 1; k <= N; ++k) p.z(k) = kNoHeight;
  }
  const i32 r = split_drape(count);
  if (r != 0) return r;
  i32 nout = 0;
  DRZ_DESIGN_Z(P, LD, IX, IY, OUTLINE, NOUTLINE, g_list, count, g_design, g_outside, nout, V0);
  DRZ_CLASS_VS_GROUND(P, LD, IX, IY, IZ, N, NMAX, g_list, g_design, count, kZoneList, g_outside,
                      nout, g_class, status);
  if (status != 0) return status;
  DRZ_WRITE_ZONE_SETS(P, LD, IX, IY, g_list, g_design, g_class, count, SET1, NSET1, CAP1, SET2,
                      NSET2, CAP2, SET3, NSET3, CAP3, status);
  static constexpr i32 kResult[5] = {0, 4, 5, 6, 6};
  return kResult[status];
}

}  // namespace

i32 DRZ_ZONE_OUTLINE(const i32* T, const i32* NB, i32 NT, f64* P, i32 LD, i32 IX, i32 IY, i32 IZ,
                     i32& N, i32 NMAX, const i32* RINGS, i32 NRINGS, const f64* OUTLINE,
                     i32 NOUTLINE, i32* EDGES, i32 CAPE, f64* SET1, i32& NSET1, i32 CAP1, f64* SET2,
                     i32& NSET2, i32 CAP2, f64* SET3, i32& NSET3, i32 CAP3) {
  return zone_outline(P, LD, IX, IY, IZ, N, NMAX, RINGS, NRINGS, OUTLINE, NOUTLINE, SET1, NSET1,
                      CAP1, SET2, NSET2, CAP2, SET3, NSET3, CAP3, [&](i32& count) {
                        if (OVL_SPLIT_AT_POINTS(g_list, count, kZoneList, P, LD, IX, IY, N,
                                                kZoneTol) != 0)
                          return 1;
                        i32 status = 0;
                        TIN_DRAPE_POLYLINE(P, LD, IX, IY, IZ, N + 1, N, NMAX, T, NB, NT, EDGES,
                                           CAPE, g_list, count, kZoneList, status, kZoneTol);
                        return status;
                      });
}

i32 DRZ_ZONE_OUTLINE_GRID(const i32* T, const i32* NB, i32 NT, f64* P, i32 LD, i32 IX, i32 IY,
                          i32 IZ, i32& N, i32 NMAX, const i32* RINGS, i32 NRINGS,
                          const f64* OUTLINE, i32 NOUTLINE, const i32* CELLS, const i32* LINKS,
                          const f64* GRID, f64* SET1, i32& NSET1, i32 CAP1, f64* SET2, i32& NSET2,
                          i32 CAP2, f64* SET3, i32& NSET3, i32 CAP3) {
  // The index registers the points there were before the outline came.
  const i32 registered = N;
  return zone_outline(P, LD, IX, IY, IZ, N, NMAX, RINGS, NRINGS, OUTLINE, NOUTLINE, SET1, NSET1,
                      CAP1, SET2, NSET2, CAP2, SET3, NSET3, CAP3, [&](i32& count) {
                        if (DRZ_SPLIT_BY_GRID(g_list, count, kZoneList, P, LD, IX, IY, kZoneTol,
                                              CELLS, LINKS, GRID, registered) != 0)
                          return 1;
                        i32 status = 0;
                        DRZ_DRAPE_BY_GRID(P, LD, IX, IY, IZ, N, NMAX, T, NB, NT, g_list, count,
                                          kZoneList, status, kZoneTol);
                        return status;
                      });
}

}  // namespace tarvik
