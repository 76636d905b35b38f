// Intersection segments of two surfaces.
//
// Each triangle pair works in a small pair table of its own: A's corners are
// points 1..3, B's corners and the noding's crossings follow. The overlap of
// the two triangles in plan is a closed ring of pair-table points; the
// difference of the two planes along that ring gives the zero line.
#include "compare/volumes/intersect_pairs.hpp"

#include <cmath>
#include <cstdlib>

#include "compare/trim/point_lookup.hpp"
#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "tin/query/tri_boxes.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

// Pair table and lists of one triangle pair: refilled for every pair.
f64 s_pairs[kPairTableLd * kPairTableCap];
i32 s_chain[kPairTableCap];
// The factor of the tolerance for the crossings of the overlap polygon.
const f64 kCrossingFactor = f32(0.01f);

// Corners (x, y, z) of triangle t of T over PT (vertex numbers by absolute value).
void corners(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* T, i32 NT, i32 t, f64* c) {
  const PointView<const f64> p(PT, LD, IX, IY, IZ);
  const Mat<const i32> tt(T, 3, NT);
  const Mat<f64> cm(c, 3, 3);
  for (i32 k = 1; k <= 3; ++k) {
    const i64 v = std::llabs(static_cast<i64>(tt(k, t)));
    cm(1, k) = p.x(v);
    cm(2, k) = p.y(v);
    cm(3, k) = p.z(v);
  }
}

// PTB_FIND_OR_ADD over one surface's table.
struct ScanFinder {
  void operator()(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, f64 x, f64 y, f64 z,
                  f64 tol, i32& index) const {
    PTB_FIND_OR_ADD(PT, LD, IX, IY, IZ, N, NMAX, x, y, z, tol, index);
  }
};

// The same answers through a grid of the points present when it was built.
struct GridFinder {
  const PointLookup* lookup;
  void operator()(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, f64 x, f64 y, f64 z,
                  f64 tol, i32& index) const {
    lookup->find_or_add(PT, LD, IX, IY, IZ, N, NMAX, x, y, z, tol, index);
  }
};

// The plane of one triangle as the heights routine computes it: the
// coefficients of PLN_PLANE_3PT, its slopes and the bound of the rounding
// of a height it gives anywhere in a box.
struct PairPlane {
  f64 x1, y1, z1, gx, gy;
  bool ok;
  explicit PairPlane(const f64* c) {
    f64 a = 0.0, b = 0.0, cc = 0.0, d = 0.0;
    PLN_PLANE_3PT(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], a, b, cc, d);
    x1 = c[0], y1 = c[1], z1 = c[2];
    gx = -a / cc, gy = -b / cc;
    // Far from edge-on: PLN_TRI_PLANE_Z takes the plane's formula.
    ok = std::fabs(cc) >= kPlaneClearOfEdgeOn;
  }
  // PLN_TRI_PLANE_Z at (px, py) is (-a px - d - b py) / c with d = -a x1 -
  // b y1 - c z1: the products carry the absolute coordinates, and its
  // rounding stays within a few units of the last place of the sum of their
  // sizes divided by |c|. For any point of a box of largest absolute
  // coordinates xm, ym and largest distance L from corner 1 per axis, a
  // bound with ample room (4,500 units of the last place):
  f64 rounding(f64 xm, f64 ym, f64 L) const {
    const f64 sx = std::fabs(gx), sy = std::fabs(gy);
    return kPlaneRounding *
           (sx * (xm + std::fabs(x1) + L) + sy * (ym + std::fabs(y1) + L) + 2.0 * std::fabs(z1));
  }
  static constexpr f64 kPlaneClearOfEdgeOn = 1e-3;
  static constexpr f64 kPlaneRounding = 1e-12;
};

template <class Find>
void add_chain_pairs(const Find& find, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX,
                     i32* pairs, i32& npairs, i32 cap, const f64* P, i32 hrow, const i32* chain,
                     i32 nchain, f64 tol, i32& status) {
  status = 0;
  if (nchain <= 1) return;
  if (static_cast<i64>(cap) < static_cast<i64>(npairs) + nchain - 1) {
    status = 2;
    return;
  }
  const Mat<const f64> pt(P, kPairTableLd, kPairTableCap);
  const Vec<const i32> c(chain, nchain);
  Mat<i32> pr(pairs, 2, cap);
  for (i32 k = 1; k < nchain; ++k) {
    i32 ends[2];
    for (i32 e = 0; e < 2; ++e) {
      const i32 q = std::abs(c(k + e));
      find(PT, LD, IX, IY, IZ, N, NMAX, pt(1, q), pt(2, q), pt(hrow, q), tol, ends[e]);
      if (ends[e] < 1) {
        status = 1;
        return;
      }
    }
    ++npairs;
    pr(1, npairs) = ends[0];
    pr(2, npairs) = ends[1];
  }
}

// One pair; with `screen`, a pair whose planes stay apart over any overlap
// is passed over without building the overlap.
template <bool screen, class FindA, class FindB>
void two_triangles(const FindA& findA, const FindB& findB, f64* PTA, i32 LDA, i32 IXA, i32 IYA,
                   i32 IZA, i32& NA, i32 NMAXA, const f64* a, f64* PTB, i32 LDB, i32 IXB, i32 IYB,
                   i32 IZB, i32& NB_, i32 NMAXB, const f64* b, i32* PA, i32& nPA, i32 capPA,
                   i32* PB, i32& nPB, i32 capPB, f64 tol, f64 tolz, i32& status) {
  status = 0;
  if (TRI3_BOXES_OVERLAP(a[0], a[1], a[3], a[4], a[6], a[7], b[0], b[1], b[3], b[4], b[6], b[7]) !=
      1)
    return;
  if (screen && SJ_PAIR_PLANES_APART(a, b, tol, tolz)) return;
  i32 n = 0;
  SJ_TRIANGLE_PAIR_ZERO_LINE(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], b[0], b[1], b[2],
                             b[3], b[4], b[5], b[6], b[7], b[8], tol, tolz, s_pairs, s_chain, n);
  if (n == 0) return;
  i32 st = 0;
  add_chain_pairs(findA, PTA, LDA, IXA, IYA, IZA, NA, NMAXA, PA, nPA, capPA, s_pairs, 3, s_chain, n,
                  tol, st);
  if (st != 0) {
    status = st == 1 ? 1 : 3;
    return;
  }
  add_chain_pairs(findB, PTB, LDB, IXB, IYB, IZB, NB_, NMAXB, PB, nPB, capPB, s_pairs, 4, s_chain,
                  n, tol, st);
  if (st != 0) status = st == 1 ? 2 : 4;
}

}  // namespace

bool SJ_PAIR_PLANES_APART(const f64* a, const f64* b, f64 tol, f64 tolz) {
  const PairPlane pa(a), pb(b);
  if (!pa.ok || !pb.ok) return false;
  // Every point of the overlap ring: a corner of A, a corner of B or one
  // looked up among A's corners (within tol per axis), a crossing or touch
  // of the noding (within the boxes of the two edges, grown by 0.01 tol).
  const f64 grow = 4.0 * std::fabs(tol);
  const auto lo = [](const f64* c, i32 k) {
    return std::fmin(std::fmin(c[k], c[3 + k]), c[6 + k]);
  };
  const auto hi = [](const f64* c, i32 k) {
    return std::fmax(std::fmax(c[k], c[3 + k]), c[6 + k]);
  };
  const f64 xlo = std::fmax(lo(a, 0), lo(b, 0)) - grow, xhi = std::fmin(hi(a, 0), hi(b, 0)) + grow;
  const f64 ylo = std::fmax(lo(a, 1), lo(b, 1)) - grow, yhi = std::fmin(hi(a, 1), hi(b, 1)) + grow;
  // The difference A - B of the two planes is affine: its value at the
  // box's centre, in the frame of A's corner 1, and its reach to the corners.
  const f64 cx = 0.5 * (xlo + xhi), cy = 0.5 * (ylo + yhi);
  const f64 hx = 0.5 * (xhi - xlo), hy = 0.5 * (yhi - ylo);
  const f64 za = pa.z1 + pa.gx * (cx - pa.x1) + pa.gy * (cy - pa.y1);
  const f64 zb = pb.z1 + pb.gx * (cx - pb.x1) + pb.gy * (cy - pb.y1);
  const f64 reach = std::fabs(pa.gx - pb.gx) * hx + std::fabs(pa.gy - pb.gy) * hy;
  const f64 xm = std::fmax(std::fabs(xlo), std::fabs(xhi));
  const f64 ym = std::fmax(std::fabs(ylo), std::fabs(yhi));
  const f64 La = std::fmax(std::fmax(std::fabs(xlo - pa.x1), std::fabs(xhi - pa.x1)),
                           std::fmax(std::fabs(ylo - pa.y1), std::fabs(yhi - pa.y1)));
  const f64 Lb = std::fmax(std::fmax(std::fabs(xlo - pb.x1), std::fabs(xhi - pb.x1)),
                           std::fmax(std::fabs(ylo - pb.y1), std::fabs(yhi - pb.y1)));
  const f64 slack = reach + pa.rounding(xm, ym, La) + pb.rounding(xm, ym, Lb);
  const f64 d = za - zb, band = std::fabs(tolz);
  // Written so that a NaN anywhere answers false.
  return d - slack > band || d + slack < -band;
}

void SJ_MARK_EDGES_IN_TRIANGLE(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, const f64* P, i32 LD,
                               i32 IX, i32 IY, i32* list, i32 count, f64 tol) {
  if (count < 2) return;
  const PointView<const f64> p(P, LD, IX, IY);
  Vec<i32> l(list, count);
  for (i32 k = 1; k < count; ++k) {
    if (l(k) <= 0 || l(k + 1) == 0) continue;
    const i32 u = l(k), v = std::abs(l(k + 1));
    const f64 mx = (p.x(u) + p.x(v)) / 2.0, my = (p.y(u) + p.y(v)) / 2.0;
    if (TIN_POINT_IN_TRI_EXACT(x1, y1, x2, y2, x3, y3, mx, my, tol) >= 4) l(k) = -l(k);
  }
}

i32 SJ_TRIANGLE_OVERLAP_POLYGON(f64* P, i32 LD, i32 IX, i32 IY, i32& np, i32 npcap, i32* L1,
                                i32& c1, i32 cap1, i32* L2, i32& c2, i32 cap2, i32* R, i32& cR,
                                i32 capR, f64 tol, i32* W, i32 wcap) {
  cR = 0;
  const f64 ctol = tol * kCrossingFactor;
  const PointView<const f64> p(P, LD, IX, IY);
  // The corners of both triangles, read before the noding adds to the lists.
  f64 t1[6], t2[6];
  {
    const Vec<const i32> a(L1, c1), b(L2, c2);
    const Mat<f64> m1(t1, 2, 3), m2(t2, 2, 3);
    for (i32 k = 1; k <= 3; ++k) {
      m1(1, k) = p.x(a(k)), m1(2, k) = p.y(a(k));
      m2(1, k) = p.x(b(k)), m2(2, k) = p.y(b(k));
    }
  }
  i32 st = 0;
  OVL_NODE_BOUNDARIES(P, LD, IX, IY, np, npcap, L1, c1, cap1, L2, c2, cap2, st, ctol);
  if (st != 0) return st;
  OVL_MARK_SHARED(L1, c1, L2, c2);
  SJ_MARK_EDGES_IN_TRIANGLE(t2[0], t2[1], t2[2], t2[3], t2[4], t2[5], P, LD, IX, IY, L1, c1, ctol);
  SJ_MARK_EDGES_IN_TRIANGLE(t1[0], t1[1], t1[2], t1[3], t1[4], t1[5], P, LD, IX, IY, L2, c2, ctol);
  CB_FLIP_EDGE_MARKS(L1, c1);
  CB_FLIP_EDGE_MARKS(L2, c2);
  i32 flag = 0;
  LST_CUT_MARKED_EDGES(L1, c1, cap1, flag);
  if (flag != 0) return 1;
  LST_CUT_MARKED_EDGES(L2, c2, cap2, flag);
  if (flag != 0) return 2;
  if (c1 <= 0 && c2 <= 0) return 0;
  CB_ASSEMBLE_RESULT(L1, c1, L2, c2, R, cR, capR, st, W, wcap);
  if (st != 0) return st + 3;
  if (cR <= 2) return 0;
  Vec<i32> r(R, capR);
  if (r(cR) != r(1)) {
    if (cR >= capR) return 4;
    ++cR;
    r(cR) = r(1);
  }
  return 0;
}

void SJ_TRIANGLE_PAIR_ZERO_LINE(f64 ax1, f64 ay1, f64 az1, f64 ax2, f64 ay2, f64 az2, f64 ax3,
                                f64 ay3, f64 az3, f64 bx1, f64 by1, f64 bz1, f64 bx2, f64 by2,
                                f64 bz2, f64 bx3, f64 by3, f64 bz3, f64 tol, f64 tolz, f64* P,
                                i32* chain, i32& nchain) {
  static i32 l1[kPairTableCap], l2[kPairTableCap], work[2 * kPairTableCap];
  nchain = 0;
  Mat<f64> pt(P, kPairTableLd, kPairTableCap);
  for (i32 q = 1; q <= kPairTableCap; ++q)
    for (i32 r = 1; r <= kPairTableLd; ++r) pt(r, q) = 0.0;
  pt(1, 1) = ax1, pt(2, 1) = ay1, pt(1, 2) = ax2, pt(2, 2) = ay2, pt(1, 3) = ax3, pt(2, 3) = ay3;
  i32 np = 3;
  i32 c1 = 4, c2 = 4;
  l1[0] = 1, l1[1] = 2, l1[2] = 3, l1[3] = 1;
  i32 b[3];
  const f64 bx[3] = {bx1, bx2, bx3}, by[3] = {by1, by2, by3};
  for (i32 k = 0; k < 3; ++k) {
    PTB_FIND_OR_ADD(P, kPairTableLd, 1, 2, 0, np, kPairTableCap, bx[k], by[k], 0.0, tol, b[k]);
    if (b[k] < 1) return;
  }
  l2[0] = b[0], l2[1] = b[1], l2[2] = b[2], l2[3] = b[0];
  i32 n = 0;
  SJ_TRIANGLE_OVERLAP_POLYGON(P, kPairTableLd, 1, 2, np, kPairTableCap, l1, c1, kPairTableCap, l2,
                              c2, kPairTableCap, chain, n, kPairTableCap, tol, work, kPairTableCap);
  if (n <= 0) return;
  Vec<i32> r(chain, kPairTableCap);
  // A degenerate overlap can come back as several chains: the first one is
  // taken; entries that name no point of the table end the pair.
  for (i32 k = 1; k <= n; ++k) {
    if (r(k) == 0) {
      n = k - 1;
      break;
    }
    if (std::abs(r(k)) > np) return;
  }
  if (n < 2) return;
  // Heights of both planes along the ring and their difference.
  const auto heights = [&](i32 q) {
    pt(3, q) = PLN_TRI_PLANE_Z(ax1, ay1, az1, ax2, ay2, az2, ax3, ay3, az3, pt(1, q), pt(2, q));
    pt(4, q) = PLN_TRI_PLANE_Z(bx1, by1, bz1, bx2, by2, bz2, bx3, by3, bz3, pt(1, q), pt(2, q));
  };
  for (i32 k = 1; k <= n; ++k) {
    const i32 q = std::abs(r(k));
    heights(q);
    pt(5, q) = pt(3, q) - pt(4, q);
  }
  const auto zero = [&](i32 k) { return PLN_EQ_TOL(pt(5, std::abs(r(k))), 0.0, tolz) == 1; };
  // Where the difference changes sign along a ring segment, its zero
  // becomes a point of the ring.
  for (i32 k = 1; k < n; ++k) {
    const i32 q1 = std::abs(r(k)), q2 = std::abs(r(k + 1));
    const f64 d1 = pt(5, q1), d2 = pt(5, q2);
    if (zero(k) || zero(k + 1)) continue;
    if (!((d1 > 0.0 && 0.0 > d2) || (d1 < 0.0 && 0.0 < d2))) continue;
    if (np >= kPairTableCap || n >= kPairTableCap) return;
    f64 x = 0.0, y = 0.0;
    PLN_INTERP_POINT(pt(1, q1), pt(2, q1), d1, pt(1, q2), pt(2, q2), d2, x, y, 0.0);
    ++np;
    pt(1, np) = x, pt(2, np) = y;
    heights(np);
    pt(5, np) = 0.0;
    LST_INSERT_ROW(chain, 1, n, k + 1);
    r(k + 1) = np;
  }
  if (n < 2) return;
  if (n == 2) {
    if (zero(1) && zero(2)) nchain = 2;
    return;
  }
  i32 nzero = 0;
  for (i32 k = 1; k < n; ++k)
    if (zero(k)) {
      r(k) = -r(k);
      ++nzero;
    }
  if (nzero < 2) {
    for (i32 k = 1; k <= n; ++k) r(k) = std::abs(r(k));
    return;
  }
  if (nzero == 2) {
    i32 m = 0;
    for (i32 k = 1; k < n; ++k)
      if (r(k) < 0) r(++m) = -r(k);
    nchain = 2;
    return;
  }
  // Three or more: the ring starts at a run of zero entries.
  r(n) = r(1);
  i32 start = 1;
  if (r(1) > 0) {
    for (i32 k = 2; k < n; ++k)
      if (r(k) < 0) {
        start = k;
        break;
      }
  } else {
    for (i32 k = 2; k < n; ++k)
      if (r(k) < 0 && r(k - 1) > 0) {
        start = k;
        break;
      }
  }
  LST_ROTATE_RING(chain, n, start);
  r(n) = r(1);
  i32 run = 0;
  while (run < n && r(run + 1) < 0) {
    r(run + 1) = -r(run + 1);
    ++run;
  }
  for (i32 k = 1; k <= n; ++k) r(k) = std::abs(r(k));
  // The whole ring: the planes agree over the overlap. Otherwise the chain
  // is the run itself: the entry after it is off the zero line, and a
  // segment to it would not lie on the intersection.
  nchain = run >= n ? n : run;
  if (nchain < 2) nchain = 0;
}

void SJ_ADD_CHAIN_PAIRS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* pairs,
                        i32& npairs, i32 cap, const f64* P, i32 hrow, const i32* chain, i32 nchain,
                        f64 tol, i32& status) {
  add_chain_pairs(ScanFinder{}, PT, LD, IX, IY, IZ, N, NMAX, pairs, npairs, cap, P, hrow, chain,
                  nchain, tol, status);
}

void SJ_INTERSECT_TWO_TRIANGLES(f64* PTA, i32 LDA, i32 IXA, i32 IYA, i32 IZA, i32& NA, i32 NMAXA,
                                const i32* TA, i32 NTA, i32 i, f64* PTB, i32 LDB, i32 IXB, i32 IYB,
                                i32 IZB, i32& NB_, i32 NMAXB, const i32* TB, i32 NTB, i32 j,
                                i32* PA, i32& nPA, i32 capPA, i32* PB, i32& nPB, i32 capPB, f64 tol,
                                f64 tolz, i32& status) {
  f64 a[9], b[9];
  corners(PTA, LDA, IXA, IYA, IZA, TA, NTA, i, a);
  corners(PTB, LDB, IXB, IYB, IZB, TB, NTB, j, b);
  two_triangles<false>(ScanFinder{}, ScanFinder{}, PTA, LDA, IXA, IYA, IZA, NA, NMAXA, a, PTB, LDB,
                       IXB, IYB, IZB, NB_, NMAXB, b, PA, nPA, capPA, PB, nPB, capPB, tol, tolz,
                       status);
}

void SJ_INTERSECT_TRIANGLE_PAIRS_plain(f64* PTA, i32 LDA, i32 IXA, i32 IYA, i32 IZA, i32& NA,
                                       i32 NMAXA, const i32* TA, i32 NTA, f64* PTB, i32 LDB,
                                       i32 IXB, i32 IYB, i32 IZB, i32& NB_, i32 NMAXB,
                                       const i32* TB, i32 NTB, i32* PA, i32& nPA, i32 capPA,
                                       i32* PB, i32& nPB, i32 capPB, f64 tol, f64 tolz,
                                       i32& status) {
  nPA = 0, nPB = 0, status = 0;
  for (i32 i = 1; i <= NTA; ++i)
    for (i32 j = 1; j <= NTB; ++j) {
      SJ_INTERSECT_TWO_TRIANGLES(PTA, LDA, IXA, IYA, IZA, NA, NMAXA, TA, NTA, i, PTB, LDB, IXB, IYB,
                                 IZB, NB_, NMAXB, TB, NTB, j, PA, nPA, capPA, PB, nPB, capPB, tol,
                                 tolz, status);
      if (status != 0) return;
    }
}

void SJ_INTERSECT_TRIANGLE_PAIRS(f64* PTA, i32 LDA, i32 IXA, i32 IYA, i32 IZA, i32& NA, i32 NMAXA,
                                 const i32* TA, i32 NTA, f64* PTB, i32 LDB, i32 IXB, i32 IYB,
                                 i32 IZB, i32& NB_, i32 NMAXB, const i32* TB, i32 NTB, i32* PA,
                                 i32& nPA, i32 capPA, i32* PB, i32& nPB, i32 capPB, f64 tol,
                                 f64 tolz, i32& status) {
  nPA = 0, nPB = 0, status = 0;
  if (NTA < 1 || NTB < 1) return;
  TriBoxGrid grid;
  if (!grid.build(PTB, LDB, IXB, IYB, TB, NTB)) {
    SJ_INTERSECT_TRIANGLE_PAIRS_plain(PTA, LDA, IXA, IYA, IZA, NA, NMAXA, TA, NTA, PTB, LDB, IXB,
                                      IYB, IZB, NB_, NMAXB, TB, NTB, PA, nPA, capPA, PB, nPB, capPB,
                                      tol, tolz, status);
    return;
  }
  const PointLookup lookA(PTA, LDA, IXA, IYA, NA, tol);
  const PointLookup lookB(PTB, LDB, IXB, IYB, NB_, tol);
  const GridFinder findA{&lookA}, findB{&lookB};
  for (i32 i = 1; i <= NTA; ++i) {
    f64 a[9];
    corners(PTA, LDA, IXA, IYA, IZA, TA, NTA, i, a);
    const f64 xy[6] = {a[0], a[1], a[3], a[4], a[6], a[7]};
    const i32 nc = grid.candidates_of(xy, 1, NTB);
    for (i32 k = 0; k < nc; ++k) {
      f64 b[9];
      corners(PTB, LDB, IXB, IYB, IZB, TB, NTB, grid.list()[k], b);
      two_triangles<true>(findA, findB, PTA, LDA, IXA, IYA, IZA, NA, NMAXA, a, PTB, LDB, IXB, IYB,
                          IZB, NB_, NMAXB, b, PA, nPA, capPA, PB, nPB, capPB, tol, tolz, status);
      if (status != 0) return;
    }
  }
}

}  // namespace tarvik
