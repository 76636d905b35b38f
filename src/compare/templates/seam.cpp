// The seam steps of the template insertions.
#include "compare/templates/seam.hpp"

#include <cstdlib>

#include "base/scratch.hpp"
#include "planar/planar.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

// Tolerance of the midpoint and centroid tests against a region (single
// precision 0.001).
constexpr f64 kRegionTol = kTol1e3f;
// A height below marker + kHeightMargin is missing.
constexpr f64 kHeightMargin = 9.0;
// Mark of a point that is a vertex of the TIN.
constexpr i32 kVertexMark = -2;
// The star of the vertex a seam point replaces.
i32 g_star[kTplStarCap];
// The work lists of the seam forcing, and the star of its edge check.
i32 g_force_e[2 * kTplForceCap];
i32 g_force_tl[kTplForceCap + 1];
i32 g_force_wt[3 * kTplForceCap];
i32 g_force_wnb[3 * kTplForceCap];
i32 g_force_r2[kTplForceCap];
constexpr i32 kCheckStarCap = 1000;
i32 g_check_star[kCheckStarCap];

// Whether some live triangle of T(1..NT) holds both a and b; -1 when a is
// the vertex of no triangle.
i32 edge_state(const i32* T, const i32* NB, i32 NT, i32 a, i32 b) {
  i32 ns = 0;
  const i32 r = TIN_STAR_OF_VERTEX(T, NB, NT, a, g_check_star, ns, kCheckStarCap);
  const Mat<const i32> t(T, 3, NT);
  auto holds = [&](i32 j, i32 v) { return std::abs(t(1, j)) == v || t(2, j) == v || t(3, j) == v; };
  if (r == 0) {
    if (ns == 0) return -1;
    for (i32 i = 0; i < ns; ++i)
      if (holds(g_check_star[i], b)) return 1;
    return 0;
  }
  // A star too large for the list: every triangle is looked at.
  bool any = false;
  for (i32 j = 1; j <= NT; ++j) {
    if (t(1, j) < 0 || !holds(j, a)) continue;
    any = true;
    if (holds(j, b)) return 1;
  }
  return any ? 0 : -1;
}

// The first outline edge (no triangle beyond it) of T(1..NT) on which v
// lies between its ends within w, away from the third corner: its triangle
// u and edge k (opposite slot k); false when there is none.
bool outline_edge_holding(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, const i32* NB,
                          i32 NT, i32 v, f64 w, i32& u, i32& k) {
  const PointView<const f64> p(PT, LD, IX, IY);
  const Mat<const i32> t(T, 3, NT), nb(NB, 3, NT);
  const f64 px = p.x(v), py = p.y(v);
  for (i32 j = 1; j <= NT; ++j) {
    if (t(1, j) < 0) continue;
    for (i32 e = 1; e <= 3; ++e) {
      if (nb(e, j) != 0) continue;
      const i32 a = t(e % 3 + 1, j), b = t((e + 1) % 3 + 1, j), c = t(e, j);
      if (PLN_POINT_VS_SEG(p.x(a), p.y(a), p.x(b), p.y(b), px, py, w) != 3) continue;
      if (PLN_SAME_POINT(px, py, p.x(c), p.y(c), w, w) == 1) continue;
      u = j;
      k = e;
      return true;
    }
  }
  return false;
}

}  // namespace

void TPL_BOUNDARY_INTO_BASE(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX,
                            const f64* PT2, i32 LD2, i32 IX2, i32 IY2, i32 IZ2, i32* list,
                            i32 count, f64 tol, i32& status) {
  status = 0;
  if (count <= 0) return;
  const PointView<const f64> q(PT2, LD2, IX2, IY2, IZ2);
  const Vec<i32> l(list, count);
  for (i32 i = 1; i <= count; ++i) {
    const i32 v = l(i);
    if (v == 0) continue;
    i32 k = 0;
    PTB_FIND_OR_ADD(PT, LD, IX, IY, IZ, N, NMAX, q.x(v), q.y(v), q.z(v), tol, k);
    if (k < 1) {
      status = 1;
      return;
    }
    l(i) = k;
  }
}

void TPL_MARK_BOUNDARY_SEGS(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* region, i32 nregion,
                            i32* list, i32 count) {
  if (count < 2) return;
  const PointView<const f64> p(PT, LD, IX, IY);
  const Vec<i32> l(list, count);
  const RingIndex rings(region, nregion, PT, LD, IX, IY, kRegionTol);
  for (i32 i = 1; i <= count - 1; ++i) {
    const i32 a = std::abs(l(i)), b = std::abs(l(i + 1));
    if (a == 0 || b == 0) continue;
    const f64 mx = (p.x(a) + p.x(b)) * 0.5, my = (p.y(a) + p.y(b)) * 0.5;
    if (rings.test(mx, my) != 0) l(i) = -l(i);
  }
}

void TPL_SPLIT_BOUNDARY(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* region, i32 nregion,
                        i32* list, i32& count, i32 cap, i32& status) {
  status = 0;
  TPL_MARK_BOUNDARY_SEGS(PT, LD, IX, IY, region, nregion, list, count);
  bool inside = false;
  // Each step moves p on by one; an inserted separator also adds one entry,
  // and the capacity bounds those.
  for (i32 p = 1; p <= count; ++p) {
    const Vec<i32> l(list, cap);
    const i32 e = l(p);
    if (e == 0) continue;
    if (e < 0) {
      l(p) = -e;
      inside = true;
    } else if (!inside) {
      l(p) = 0;
    } else {
      inside = false;
      if (p < count && l(p + 1) < 0) {
        if (count >= cap) {
          status = 1;
          return;
        }
        LST_INSERT_ROW(list, 1, count, p + 1);
        l(p + 1) = 0;
        ++p;
      }
    }
  }
  LST_NORMALISE_PARTS(list, count);
}

void TPL_INSERT_POINT_IN_TRIANGLE(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 tol, i32* T, i32* NB,
                                  i32& NT, i32 NTMAX, i32 v, i32 t, i32& flag, f64 marker) {
  flag = 0;
  const PointView<f64> p(PT, LD, IX, IY, IZ);
  const Mat<i32> tt(T, 3, NTMAX);
  i32 code = TIN_POINT_IN_TRI(p.x(tt(1, t)), p.y(tt(1, t)), p.x(tt(2, t)), p.y(tt(2, t)),
                              p.x(tt(3, t)), p.y(tt(3, t)), p.x(v), p.y(v), tol);
  if (code == 0) return;
  if (code >= 4 && !(code <= 6 && Mat<const i32>(NB, 3, NTMAX)(code - 3, t) == 0)) {
    // A point on the TIN's outline goes onto the outline edge. In a sliver
    // along the outline it also lies on an inner edge (or inside), and
    // splitting that would leave a triangle of no area whose outline edge
    // passes the point by: the seam would then be no edge on this side, and
    // the triangles on its two sides would overlap.
    i32 u = 0, k = 0;
    if (outline_edge_holding(PT, LD, IX, IY, T, NB, NT, v, 2.0 * tol, u, k)) {
      t = u;
      code = k + 3;
    }
  }
  const i32 a = tt(1, t), b = tt(2, t), c = tt(3, t);
  const f64 have = marker + kHeightMargin;
  if (IZ > 0 && p.z(v) < have && p.z(a) >= have && p.z(b) >= have && p.z(c) >= have)
    p.z(v) = PLN_TRI_PLANE_Z(p.x(a), p.y(a), p.z(a), p.x(b), p.y(b), p.z(b), p.x(c), p.y(c), p.z(c),
                             p.x(v), p.y(v));
  if (code == 7) {
    i32 tri[3] = {0, 0, 0};
    TIN_SPLIT_TRIANGLE(T, NT, NB, t, v, NTMAX, tri);
    if (NT < 0) return;
  } else if (code <= 3) {
    // v takes the place of the vertex w it coincides with, in every
    // triangle around w.
    const i32 w = tt(code, t);
    i32 ns = 0;
    if (TIN_STAR_OF_VERTEX(T, NB, NT, w, g_star, ns, kTplStarCap) == 0) {
      for (i32 i = 0; i < ns; ++i)
        for (i32 k = 1; k <= 3; ++k)
          if (tt(k, g_star[i]) == w) tt(k, g_star[i]) = v;
    } else {
      // More triangles than the star list holds: all of them are found by
      // a scan.
      for (i32 j = 1; j <= NT; ++j)
        for (i32 k = 1; k <= 3; ++k)
          if (tt(k, j) == w) tt(k, j) = v;
    }
  } else {
    i32 list[4] = {0, 0, 0, 0};
    i32 n = 0;
    TIN_SPLIT_EDGE(t, code - 3, v, T, NB, NT, NTMAX, list, n);
    if (NT < 0) return;
  }
  flag = 1;
}

void TPL_INSERT_MISSING_POINTS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, i32* W, i32* T,
                               i32* NB, i32& NT, i32 NTMAX, const i32* list, i32 count, i32& status,
                               f64 tol, f64 marker) {
  status = 0;
  if (count <= 0 || N <= 0) return;
  const Vec<const i32> l(list, count);
  const Vec<i32> mark(W, N);
  for (i32 i = 1; i <= count; ++i)
    if (l(i) >= 1 && l(i) <= N) mark(l(i)) = 0;
  if (NT > 0) {
    const Mat<const i32> t(T, 3, NT);
    for (i32 j = 1; j <= NT; ++j)
      for (i32 k = 1; k <= 3; ++k)
        if (t(k, j) >= 1 && t(k, j) <= N) mark(t(k, j)) = kVertexMark;
  }
  for (i32 i = 1; i <= count && NT > 0; ++i) {
    const i32 v = l(i);
    if (v < 1 || v > N || mark(v) < 0) continue;
    for (i32 j = 1; j <= NT; ++j) {
      const i32 nt0 = NT;
      i32 flag = 0;
      TPL_INSERT_POINT_IN_TRIANGLE(PT, LD, IX, IY, IZ, tol, T, NB, NT, NTMAX, v, j, flag, marker);
      if (NT < 0) {
        // The split left the tables as they were: the count goes back too.
        NT = nt0;
        status = 1;
        break;
      }
      if (flag == 1) {
        mark(v) = kVertexMark;
        break;
      }
    }
    if (status != 0) break;
  }
  for (i32 p = 1; p <= N; ++p)
    if (mark(p) == kVertexMark) mark(p) = 0;
}

i32 TPL_FORCE_SEAM_EDGES(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY,
                         const i32* list, i32 count) {
  if (count < 2 || NT <= 0) return 0;
  i32 st = 0;
  TIN_ADD_BREAKLINES_B(T, NB, NT, PT, LD, IX, IY, list, count, g_force_e, g_force_tl, kTplForceCap,
                       st, g_force_wt, g_force_wnb, g_force_r2);
  // The segments between two vertices that are still no edge.
  const Vec<const i32> l(list, count);
  i32 missing = 0;
  for (i32 i = 1; i < count; ++i) {
    const i32 a = l(i), b = l(i + 1);
    if (a <= 0 || b <= 0 || a == b) continue;
    if (edge_state(T, NB, NT, a, b) != 0) continue;
    if (edge_state(T, NB, NT, b, a) == -1) continue;
    ++missing;
  }
  return missing;
}

i32 TPL_SEGMENTS_NOT_EDGES(const i32* T, const i32* NB, i32 NT, const i32* list, i32 count) {
  if (count < 2 || NT <= 0) return 0;
  const Vec<const i32> l(list, count);
  i32 missing = 0;
  for (i32 i = 1; i < count; ++i) {
    const i32 a = l(i), b = l(i + 1);
    if (a <= 0 || b <= 0 || a == b) continue;
    if (edge_state(T, NB, NT, a, b) != 1) ++missing;
  }
  return missing;
}

void TPL_CUT_BASE(i32* T, i32* NB, i32& NT, i32 NTMAX, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ,
                  i32& N, i32 NMAX, i32* W, i32 WCAP, i32* list, i32& count, i32 cap, f64 tol,
                  i32& status) {
  status = 0;
  i32 st = 0;
  TIN_DRAPE_POLYLINE(PT, LD, IX, IY, IZ, 1, N, NMAX, T, NB, NT, W, WCAP, list, count, cap, st, tol);
  if (st != 0) {
    status = st == 1 ? 1 : (st == 2 ? 3 : 4);
    return;
  }
  // The work array next holds one mark per point.
  if (static_cast<i64>(WCAP) * 2 < N) {
    status = 4;
    return;
  }
  TPL_INSERT_MISSING_POINTS(PT, LD, IX, IY, IZ, N, W, T, NB, NT, NTMAX, list, count, st, tol,
                            kNoValue);
  if (st != 0) {
    status = 2;
    return;
  }
  if (TPL_FORCE_SEAM_EDGES(T, NB, NT, PT, LD, IX, IY, list, count) != 0) status = 5;
}

i32 TPL_POINT_IN_RINGS(const i32* ring, i32 nring, const f64* PT, i32 LD, i32 IX, i32 IY, f64 px,
                       f64 py, f64 tol) {
  return PIP_RING_ALL(ring, nring, PT, LD, IX, IY, px, py, tol);
}

i32 TPL_REMOVE_COVERED_TRIANGLES(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32& NT, i32* NB,
                                 const i32* ring, i32 nring) {
  if (NT <= 0) return 0;
  const PointView<const f64> p(PT, LD, IX, IY);
  const RingIndex rings(ring, nring, PT, LD, IX, IY, kRegionTol);
  i32 deleted = 0;
  i32 t = 1;
  while (t <= NT) {
    const Mat<const i32> tt(T, 3, NT);
    const i32 a = tt(1, t), b = tt(2, t), c = tt(3, t);
    const f64 cx = ((p.x(a) + p.x(b)) + p.x(c)) / 3.0;
    const f64 cy = ((p.y(a) + p.y(b)) + p.y(c)) / 3.0;
    if (rings.test(cx, cy) != 0) {
      TIN_DELETE_TRIANGLE(T, NT, NB, t);
      ++deleted;
    } else {
      ++t;
    }
  }
  return deleted;
}

void TPL_COPY_TEMPLATE_POINTS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX,
                              const f64* PT2, i32 LD2, i32 IX2, i32 IY2, i32 IZ2, i32 M, i32* T2,
                              i32 NT2, const i32* OLT, const i32* OLB, i32 NOL, i32& status) {
  status = 0;
  if (static_cast<i64>(NMAX) < static_cast<i64>(N) + M) {
    status = 1;
    return;
  }
  if (M <= 0) return;
  const PointView<f64> p(PT, LD, IX, IY, IZ);
  const PointView<const f64> q(PT2, LD2, IX2, IY2, IZ2, M);
  const Vec<const i32> olt(OLT, NOL < 0 ? 0 : NOL);
  const Vec<const i32> olb(OLB, NOL < 0 ? 0 : NOL);
  // The base number of every template point: its first outline position's,
  // or a new point.
  Scratch<i32> map(M);
  const bool fast = map.ok();
  auto base_number = [&](i32 d) {
    for (i32 i = 1; i <= NOL; ++i)
      if (olt(i) == d) return olb(i);
    ++N;
    p.x(N) = q.x(d);
    p.y(N) = q.y(d);
    if (IZ > 0 && IZ2 > 0) p.z(N) = q.z(d);
    return N;
  };
  if (fast) {
    const Vec<i32> m = map.vec();
    for (i32 d = 1; d <= M; ++d) m(d) = 0;
    for (i32 i = NOL; i >= 1; --i)
      if (olt(i) >= 1 && olt(i) <= M) m(olt(i)) = -i;  // first position wins
    for (i32 d = 1; d <= M; ++d) {
      if (m(d) < 0) {
        m(d) = olb(-m(d));
      } else {
        ++N;
        p.x(N) = q.x(d);
        p.y(N) = q.y(d);
        if (IZ > 0 && IZ2 > 0) p.z(N) = q.z(d);
        m(d) = N;
      }
    }
    if (NT2 > 0) {
      const Mat<i32> t2(T2, 3, NT2);
      for (i32 j = 1; j <= NT2; ++j)
        for (i32 k = 1; k <= 3; ++k)
          if (t2(k, j) >= 1 && t2(k, j) <= M) t2(k, j) = m(t2(k, j));
    }
    return;
  }
  // Without scratch: one pass over the triangles per point, the renumbered
  // entries marked negative until the end.
  for (i32 d = 1; d <= M; ++d) {
    const i32 e = base_number(d);
    if (NT2 <= 0) continue;
    const Mat<i32> t2(T2, 3, NT2);
    for (i32 j = 1; j <= NT2; ++j)
      for (i32 k = 1; k <= 3; ++k)
        if (t2(k, j) == d) t2(k, j) = -e;
  }
  if (NT2 > 0) {
    const Mat<i32> t2(T2, 3, NT2);
    for (i32 j = 1; j <= NT2; ++j)
      for (i32 k = 1; k <= 3; ++k) t2(k, j) = std::abs(t2(k, j));
  }
}

void TPL_APPEND_TRIANGLES(i32* T, i32& NT, i32 NTMAX, const i32* T2, i32 NT2, i32& status) {
  status = 0;
  if (static_cast<i64>(NTMAX) < static_cast<i64>(NT) + NT2) {
    status = 1;
    return;
  }
  if (NT2 <= 0) return;
  const Mat<i32> t(T, 3, NTMAX);
  const Mat<const i32> t2(T2, 3, NT2);
  for (i32 j = 1; j <= NT2; ++j)
    for (i32 k = 1; k <= 3; ++k) t(k, NT + j) = t2(k, j);
  NT += NT2;
}

}  // namespace tarvik
