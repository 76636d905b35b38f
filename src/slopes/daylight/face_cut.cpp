// Slope faces against the terrain.
#include "slopes/daylight/face_cut.hpp"

#include <cmath>

#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "tin/query/tri_boxes.hpp"
#include "tin/query/walk_grid.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {
// Work lists of the edge forcing of the polygon triangulation.
constexpr i32 kForceCap = 2000;
constexpr i32 kRefillCap = 500;
// Cells of the polygon triangulation's point grid.
constexpr i32 kStripCells = 2;

// The cut of face triangle t with the terrain triangles that `each` hands
// over, in ascending order; false when the face's work is full (flag set).
template <class Each>
bool cut_triangle(f64* W, i32 LD, i32 IX, i32 IY, i32 IZ, i32& count, i32 cap, const i32* FT, i32 t,
                  const f64* TP, i32 TLD, i32 TIX, i32 TIY, i32 TIZ, const i32* TT, i32* pairs,
                  i32& npairs, i32& flag, f64 tol, const TerrainIndex& index, Each each) {
  const PointView<f64> w(W, LD, IX, IY, IZ);
  const PointView<const f64> tp(TP, TLD, TIX, TIY, TIZ);
  const Mat<const i32> ft(FT, 3, kUnknownCount);
  const Mat<const i32> tt(TT, 3, kUnknownCount);
  const Mat<i32> pr(pairs, 2, kCutPairs);
  const i32 a = ft(1, t), b = ft(2, t), c = ft(3, t);
  if (a < 1 || a > count || b < 1 || b > count || c < 1 || c > count) return true;
  const f64 x1 = w.x(a), y1 = w.y(a), z1 = w.z(a), x2 = w.x(b), y2 = w.y(b), z2 = w.z(b);
  const f64 x3 = w.x(c), y3 = w.y(c), z3 = w.z(c);
  f64 pa = 0, pb = 0, pc = 0, pd = 0;
  TRI3_PLANE(x1, y1, z1, x2, y2, z2, x3, y3, z3, pa, pb, pc, pd);
  bool ok = true;
  // The loops that call this cannot be broken off from in here, so after a failure ok turns the
  // remaining calls into no-ops.
  each([&](i32 u) {
    if (!ok) return;
    const i32 p = tt(1, u), q = tt(2, u), r = tt(3, u);
    // The terrain comes down into the face's frame: with ox = 5000 a corner at 5012.5 is worked as
    // 12.5. Heights are not shifted.
    const f64 s1 = tp.x(p) - index.ox, t1 = tp.y(p) - index.oy, s2 = tp.x(q) - index.ox,
              t2 = tp.y(q) - index.oy, s3 = tp.x(r) - index.ox, t3 = tp.y(r) - index.oy;
    if (TRI3_BOXES_OVERLAP(x1, y1, x2, y2, x3, y3, s1, t1, s2, t2, s3, t3) == 0) return;
    f64 qa = 0, qb = 0, qc = 0, qd = 0;
    TRI3_PLANE(s1, t1, tp.z(p), s2, t2, tp.z(q), s3, t3, tp.z(r), qa, qb, qc, qd);
    i32 code = 0;
    f64 xa = 0, ya = 0, xb = 0, yb = 0;
    TRI3_INTERSECT(x1, y1, z1, x2, y2, z2, x3, y3, z3, pa, pb, pc, pd, s1, t1, tp.z(p), s2, t2,
                   tp.z(q), s3, t3, tp.z(r), qa, qb, qc, qd, code, xa, ya, xb, yb);
    if (code != 10) return;
    i32 ka = 0, kb = 0;
    // The search covers the whole table from point 1, so an end shared by neighbouring triangles
    // gets the number it already has. The chaining sees only numbers and depends on this.
    PTB_FIND_OR_ADD_FROM(W, LD, IX, IY, IZ, 1, count, cap, xa, ya,
                         PLN_PLANE_Z(pa, pb, pc, pd, xa, ya), tol, ka);
    if (ka > 0)
      PTB_FIND_OR_ADD_FROM(W, LD, IX, IY, IZ, 1, count, cap, xb, yb,
                           PLN_PLANE_Z(pa, pb, pc, pd, xb, yb), tol, kb);
    // The second end is tried only once the first has its number. A first end already added stays
    // in the table when the second fails.
    if (ka < 0 || kb < 0) {
      flag = 1;
      ok = false;
      return;
    }
    if (npairs >= kCutPairs) {
      flag = 2;
      ok = false;
      return;
    }
    ++npairs;
    // Both ends may have found the same point; such a pair takes up a place here until chain_cut
    // drops it.
    pr(1, npairs) = ka;
    pr(2, npairs) = kb;
  });
  return ok;
}

// The pairs chained into the cut list.
void chain_cut(i32* pairs, i32 npairs, i32* cut, i32& ccount, i32 ccap, i32& flag) {
  if (npairs < 1) return;
  DAY_DROP_NULL_PAIRS(pairs, npairs);
  i32 full = 0;
  LST_CHAIN_PAIRS(pairs, npairs, cut, ccount, ccap, full);
  if (full != 0) flag = 2;
}
}  // namespace

// Solves A x + B y + C z + D = 0 for z: A = 1, B = 0, C = 2, D = -4 and x = 2 give (-2 + 4 - 0) /
// 2 = 1.
f64 DAY_PLANE_Z(f64 A, f64 B, f64 C, f64 D, f64 x, f64 y) {
  if (std::fabs(C) < kVerticalPlaneC) return kNoValue;
  return ((0.0 - A * x) - D - B * y) / C;
}

f64 DAY_TERRAIN_Z(const i32* T, const i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY,
                  i32 IZ, f64 x, f64 y, f64 novalue, f64 tol, const TriGrid* grid) {
  if (IZ < 1) return novalue;  // a terrain without heights
  i32 t = grid != nullptr ? walk_locate_by_grid(*grid, PT, LD, IX, IY, T, x, y, tol) : -1;
  // A negative t means the grid is missing or did not decide; a 0 from it skips the walk.
  if (t < 0) {
    i32 code = 0;
    t = TIN_WALK_LOCATE(PT, LD, IX, IY, T, NB, NT, x, y, code, tol);
  }
  // Outside the surface the walk names the triangle of the nearest
  // centroid, negated: no height there.
  if (t < 1) return novalue;
  const PointView<const f64> p(PT, LD, IX, IY, IZ);
  const Mat<const i32> tt(T, 3, NT);
  const i32 a = tt(1, t), b = tt(2, t), c = tt(3, t);
  // Differences to corner a keep large map coordinates from eating the digits of the slope;
  // heights stay absolute throughout.
  const f64 ox = p.x(a), oy = p.y(a);
  return PLN_TRI_PLANE_Z(0.0, 0.0, p.z(a), p.x(b) - ox, p.y(b) - oy, p.z(b), p.x(c) - ox,
                         p.y(c) - oy, p.z(c), x - ox, y - oy);
}

void DAY_TRIANGULATE_STRIP(f64* W, i32 LD, i32 IX, i32 IY, i32& count, i8* flags, f64 tol,
                           i32* outline, i32& ocount, i32 ocap, i32* T, i32* NB, i32& nt, i32 tcap,
                           i32& flag) {
  // These tables are static and shared by every call, so two calls must not run at once.
  static i32 edges[2 * kForceCap], crossed[kForceCap];
  static i32 refill_t[3 * kRefillCap], refill_nb[3 * kRefillCap], refill_r[kRefillCap];
  flag = 0;
  nt = 0;
  TIN_BUILD_GRID(W, LD, IX, IY, count, flags, tol, kStripCells, kStripCells, T, NB, nt, tcap);
  if (nt < 0) {
    nt = 0;
    flag = 1;
    return;
  }
  const i32 v = RING_VALIDATE(W, LD, IX, IY, outline, ocount, ocap);
  // From here on a failure leaves nt at the count of the unconstrained triangles, so flag has to
  // be read before T is used.
  if (v != 0) {
    flag = v == 1 ? 2 : 3;
    return;
  }
  // Points lying on an outline segment must become entries of it before the forcing: an edge
  // cannot run straight through a vertex of the triangulation.
  if (OVL_SPLIT_AT_POINTS_B(outline, ocount, ocap, W, LD, IX, IY, count, tol) != 0) {
    flag = 4;
    return;
  }
  i32 status = 0;
  TIN_ADD_BREAKLINES_B(T, NB, nt, W, LD, IX, IY, outline, ocount, edges, crossed, kForceCap, status,
                       refill_t, refill_nb, refill_r);
  // Comes last because a triangle can be judged inside or outside as a whole only along edges that
  // follow the outline.
  PIP_DROP_TRIS_OUTSIDE(W, LD, IX, IY, T, NB, nt, outline, ocount);
}

void DAY_FAN_TRIANGLES(const i32* outline, i32 n, i32* T, i32& nt, i32 tcap, i32& flag) {
  flag = 0;
  nt = 0;
  if (n - 3 > tcap) {
    flag = 1;
    return;
  }
  if (n < 4) return;
  const Vec<const i32> l(outline, n);
  const Mat<i32> t(T, 3, tcap);
  // For the closed ring 7 8 9 10 7, n is 5 and the apex is the last entry: k = 1 gives (7, 8, 9)
  // and k = 2 gives (7, 9, 10).
  for (i32 k = 1; k <= n - 3; ++k) {
    // A triangle over a separator of the outline's rings is none.
    if (l(n) == 0 || l(k + 1) == 0 || l(k + 2) == 0) continue;
    ++nt;
    t(1, nt) = l(n);
    t(2, nt) = l(k + 1);
    t(3, nt) = l(k + 2);
  }
}

void DAY_LADDER_TRIANGLES(const i32* outline, const i8* ucodes, i32 n, i32* T, i32& nt, i32 tcap,
                          i32& flag) {
  flag = 0;
  nt = 0;
  if (n < 2) return;
  i32 a = 0;
  {
    const Vec<const i8> c(ucodes, n);
    for (i32 k = 1; k <= n - 1 && a == 0; ++k)
      if (c(k) == 1) a = k;
  }
  if (a == 0) return;
  // A face of several rings: the ladder of the ring that holds the top edge.
  {
    const Vec<const i32> l(outline, n);
    i32 s = a, e = a;
    while (s > 1 && l(s - 1) != 0) --s;
    while (e < n && l(e + 1) != 0) ++e;
    if (s > 1 || e < n)
      return DAY_LADDER_TRIANGLES(outline + (s - 1), ucodes + (s - 1), e - s + 1, T, nt, tcap,
                                  flag);
  }
  const Vec<const i32> l(outline, n);
  const Vec<const i8> c(ucodes, n);
  i32 e = 0;
  // A code belongs to the segment that its entry starts, so the first other code stands at the top
  // edge's last point.
  for (i32 k = a + 1; k <= n - 1 && e == 0; ++k)
    if (c(k) != 1) e = k;
  if (e == 0) e = n - 1;
  if (e + 1 == n - 1) return DAY_FAN_TRIANGLES(outline, n, T, nt, tcap, flag);
  if (2 * static_cast<i64>(e - a) + 2 > tcap) {
    flag = 1;
    return;
  }
  const Mat<i32> t(T, 3, tcap);
  const auto add = [&](i32 p, i32 q, i32 r) {
    ++nt;
    t(1, nt) = p;
    t(2, nt) = q;
    t(3, nt) = r;
  };
  i32 b = n - 1;
  // b runs backwards from the end of the ring while s runs forwards along the top edge. Ring 1 2 3
  // 4 5 6 1 with a = 1 and e = 3 starts at b = 6: s = 0 gives (1, 2, 6) and (2, 5, 6), s = 1 gives
  // (2, 3, 5) and (3, 4, 5).
  for (i32 s = 0; s <= e - a - 1; ++s) {
    const i32 P = l(a + s), Q = l(a + s + 1), B = l(b);
    // Once b is held at e + 1, B2 equals B and a rung is a single triangle.
    b = b - 1 > e + 1 ? b - 1 : e + 1;
    const i32 B2 = l(b);
    add(P, Q, B);
    if (B2 != B) add(Q, B2, B);
  }
}

void DAY_DROP_NULL_PAIRS(i32* pairs, i32& n) {
  if (n < 1) return;
  const Mat<i32> pr(pairs, 2, n);
  i32 k = 1;
  while (k <= n) {
    // The pair moved in may be null too: in (1, 2) (3, 3) (4, 4) the last goes to place 2 and is
    // dropped from there. The order of the pairs is not kept.
    if (pr(1, k) != pr(2, k)) {
      ++k;
      continue;
    }
    pr(1, k) = pr(1, n);
    pr(2, k) = pr(2, n);
    --n;
  }
}

void DAY_TRI_TRI_CUT_plain(f64* W, i32 LD, i32 IX, i32 IY, i32 IZ, i32& count, i32 cap,
                           const i32* FT, i32 nft, const f64* TP, i32 TLD, i32 TIX, i32 TIY,
                           i32 TIZ, const i32* TT, i32 TNT, i32* cut, i32& ccount, i32 ccap,
                           i32* pairs, i32& flag, f64 tol, const TerrainIndex& index) {
  flag = 0;
  ccount = 0;
  i32 npairs = 0;
  for (i32 t = 1; t <= nft; ++t) {
    const bool ok = cut_triangle(W, LD, IX, IY, IZ, count, cap, FT, t, TP, TLD, TIX, TIY, TIZ, TT,
                                 pairs, npairs, flag, tol, index, [&](auto&& f) {
                                   for (i32 u = 1; u <= TNT; ++u) f(u);
                                 });
    // Nothing is chained after a failure: ccount is still 0, while points already added stay
    // counted.
    if (!ok) return;
  }
  chain_cut(pairs, npairs, cut, ccount, ccap, flag);
}

void DAY_TRI_TRI_CUT(f64* W, i32 LD, i32 IX, i32 IY, i32 IZ, i32& count, i32 cap, const i32* FT,
                     i32 nft, const f64* TP, i32 TLD, i32 TIX, i32 TIY, i32 TIZ, const i32* TT,
                     i32 TNT, i32* cut, i32& ccount, i32 ccap, i32* pairs, i32& flag, f64 tol,
                     const TerrainIndex& index) {
  if (index.boxes == nullptr)
    return DAY_TRI_TRI_CUT_plain(W, LD, IX, IY, IZ, count, cap, FT, nft, TP, TLD, TIX, TIY, TIZ, TT,
                                 TNT, cut, ccount, ccap, pairs, flag, tol, index);
  flag = 0;
  ccount = 0;
  i32 npairs = 0;
  const PointView<const f64> w(W, LD, IX, IY);
  const Mat<const i32> ft(FT, 3, kUnknownCount);
  for (i32 t = 1; t <= nft; ++t) {
    // The face triangle's box in the terrain's frame, grown past what the
    // move between the frames can round.
    // (A corner that is not a number hands over every triangle.)
    f64 x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    for (i32 k = 1; k <= 3; ++k) {
      const i32 v = ft(k, t);
      const f64 x = w.x(v) + index.ox, y = w.y(v) + index.oy;
      // x != x holds only for NaN. Once taken it stays, since no later comparison with it is true.
      x0 = x < x0 || x != x ? x : x0;
      x1 = x > x1 || x != x ? x : x1;
      y0 = y < y0 || y != y ? y : y0;
      y1 = y > y1 || y != y ? y : y1;
    }
    // The margin grows with the coordinates: at 500000 it is about 0.0005.
    const f64 m = 1e-9 * (1.0 + std::fmax(std::fmax(std::fabs(x0), std::fabs(x1)),
                                          std::fmax(std::fabs(y0), std::fabs(y1))));
    const f64 box[6] = {x0 - m, y0 - m, x1 + m, y1 + m, x0 - m, y1 + m};
    const i32 n = index.boxes->candidates_of(box, 1, TNT);
    const i32* list = index.boxes->list();
    const bool ok = cut_triangle(W, LD, IX, IY, IZ, count, cap, FT, t, TP, TLD, TIX, TIY, TIZ, TT,
                                 pairs, npairs, flag, tol, index, [&](auto&& f) {
                                   for (i32 k = 0; k < n; ++k) f(list[k]);
                                 });
    if (!ok) return;
  }
  chain_cut(pairs, npairs, cut, ccount, ccap, flag);
}

}  // namespace tarvik
