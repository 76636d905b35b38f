// Zero-difference regions of a difference surface.
//
// Once the zero line is a chain of edges, every triangle lies wholly on one
// side of it, so the first corner whose difference is not zero tells its
// class. The triangles of one class are outlined together; the outline
// rings become the regions, and each triangle is given to the region that
// holds its centroid.
#include "compare/volumes/zero_regions.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "base/scratch.hpp"
#include "compare/volumes/zero_line.hpp"
#include "planar/planar.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

bool zero(f64 d, f64 ztol) { return PLN_EQ_TOL(d, 0.0, ztol) == 1; }

// The zero-difference vertices that may enter a region's mean: -mode for a
// negative mode (every one for the most negative), else kMeanZeroQuota.
i32 zero_quota(i32 mode) {
  if (mode >= 0) return kMeanZeroQuota;
  return mode == INT32_MIN ? INT32_MAX : -mode;
}

// Centroid of triangle t.
void centroid(const PointView<const f64>& p, const Mat<const i32>& tt, i32 t, f64& cx, f64& cy) {
  const i32 a = std::abs(tt(1, t)), b = std::abs(tt(2, t)), c = std::abs(tt(3, t));
  cx = ((p.x(a) + p.x(b)) + p.x(c)) / 3.0;
  cy = ((p.y(a) + p.y(b)) + p.y(c)) / 3.0;
}

// The sums of the classification, the region of each triangle given.
void sum_parts(const f64* PT, i32 LD, i32 IX, i32 IY, i32 ID, const i32* T, i32 NT, i32 nR, f64* RV,
               const i32* TREG, i32 mode) {
  Mat<f64> rv(RV, 3, nR);
  for (i32 r = 1; r <= nR; ++r) rv(1, r) = 0.0, rv(2, r) = 0.0, rv(3, r) = 0.0;
  const PointView<const f64> p(PT, LD, IX, IY);
  const Mat<const f64> m(PT, LD, kUnknownCount);
  const Mat<const i32> tt(T, 3, NT);
  for (i32 t = 1; t <= NT; ++t) {
    const i32 r = TREG[t - 1];
    if (r < 1) continue;
    const i32 a = std::abs(tt(1, t)), b = std::abs(tt(2, t)), c = std::abs(tt(3, t));
    const f64 ar = PLN_TRI_AREA_XY(p.x(a), p.y(a), p.x(b), p.y(b), p.x(c), p.y(c));
    rv(1, r) = rv(1, r) + (0.0 - ar);
    const f64 da = m(ID, a), db = m(ID, b), dc = m(ID, c);
    const bool flat = zero(da, kZeroDiffTol) && zero(db, kZeroDiffTol) && zero(dc, kZeroDiffTol);
    if (!flat) rv(3, r) = rv(3, r) + (0.0 - ar) * (((da + db) + dc) / 3.0);
    if (mode == 1) rv(2, r) = rv(3, r);
  }
}

// The mean of one region from its corners in ascending order.
f64 region_mean(const f64* PT, i32 LD, i32 ID, const i32* pts, i64 n, i32 quota, f64 ztol, i32& k) {
  const Mat<const f64> m(PT, LD, kUnknownCount);
  f64 sum = 0.0;
  i32 zeros = 0;
  k = 0;
  for (i64 i = 0; i < n; ++i) {
    const f64 d = m(ID, pts[i]);
    if (zero(d, ztol)) {
      ++zeros;
      if (zeros > quota) continue;
    }
    sum = sum + d;
    ++k;
  }
  return sum;
}

}  // namespace

void SJ_CUT_ZERO_EDGE_LINKS(const f64* PT, i32 LD, i32 ID, const i32* T, i32* NB, i32 NT) {
  const Mat<const i32> tt(T, 3, NT);
  Mat<i32> nb(NB, 3, NT);
  const Mat<const f64> m(PT, LD, kUnknownCount);
  // Edges 1-2 (slot 3), 2-3 (slot 1), 3-1 (slot 2).
  static constexpr i32 kEnds[3][3] = {{1, 2, 3}, {2, 3, 1}, {3, 1, 2}};
  for (i32 t = 1; t <= NT; ++t)
    for (const auto& e : kEnds) {
      if (nb(e[2], t) == 0) continue;
      if (zero(m(ID, std::abs(tt(e[0], t))), kZeroDiffTol) &&
          zero(m(ID, std::abs(tt(e[1], t))), kZeroDiffTol))
        nb(e[2], t) = 0;
    }
}

void SJ_MARK_TRIANGLE_SIGN(const f64* PT, i32 LD, i32 ID, i32* T, i32 NT) {
  Mat<i32> tt(T, 3, NT);
  const Mat<const f64> m(PT, LD, kUnknownCount);
  for (i32 t = 1; t <= NT; ++t) {
    i32 slot = 3;
    for (i32 k = 1; k <= 3; ++k) {
      const f64 d = m(ID, std::abs(tt(k, t)));
      if (zero(d, kZeroDiffTol)) continue;
      slot = d < 0.0 ? 1 : 2;
      break;
    }
    tt(slot, t) = -std::abs(tt(slot, t));
  }
}

void SJ_APPEND_CLASS_OUTLINE(i32* RL, i32& nRL, i32 capRL, i32* RT, i32& nR, i32 capRT,
                             const i32* OL, i32 nOL, const i32* P, i32 nP, i32& status) {
  status = 0;
  if (nOL < 1) return;
  if (nOL + nRL >= capRL) {
    status = 1;
    return;
  }
  if (capRT < nR + nP) {
    status = 2;
    return;
  }
  Vec<i32> rl(RL, capRL);
  Mat<i32> rt(RT, 2, capRT);
  const Mat<const i32> pp(P, 2, nP);
  if (nRL > 0) rl(++nRL) = 0;
  const i32 shift = nRL;
  for (i32 k = 0; k < nOL; ++k) rl(++nRL) = OL[k];
  for (i32 k = 1; k <= nP; ++k) {
    ++nR;
    rt(1, nR) = pp(1, k) + shift;
    rt(2, nR) = pp(2, k) + shift;
  }
}

void SJ_BR03_CLASSIFY_PARTS_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32 ID, i32 /*N*/,
                                  const i32* T, i32 NT, const i32* RL, const i32* RT, i32 nR,
                                  f64* RV, i32* TREG, i32 mode) {
  const PointView<const f64> p(PT, LD, IX, IY);
  const Mat<const i32> tt(T, 3, NT);
  const Mat<const i32> rt(RT, 2, nR);
  for (i32 t = 1; t <= NT; ++t) {
    f64 cx = 0.0, cy = 0.0;
    centroid(p, tt, t, cx, cy);
    TREG[t - 1] = 0;
    for (i32 r = 1; r <= nR; ++r)
      if (PIP_RING(RL, rt(1, r), rt(2, r), PT, LD, IX, IY, cx, cy, kRegionCentroidTol) == 1) {
        TREG[t - 1] = r;
        break;
      }
  }
  sum_parts(PT, LD, IX, IY, ID, T, NT, nR, RV, TREG, mode);
}

void SJ_BR03_CLASSIFY_PARTS(const f64* PT, i32 LD, i32 IX, i32 IY, i32 ID, i32 N, const i32* T,
                            i32 NT, const i32* RL, const i32* RT, i32 nR, f64* RV, i32* TREG,
                            i32 mode) {
  const PointView<const f64> p(PT, LD, IX, IY);
  const Mat<const i32> tt(T, 3, NT);
  const Mat<const i32> rt(RT, 2, nR);
  // The centroids once.
  Scratch<f64> cxy(2 * static_cast<i64>(NT > 0 ? NT : 1));
  if (!cxy.ok()) {
    SJ_BR03_CLASSIFY_PARTS_plain(PT, LD, IX, IY, ID, N, T, NT, RL, RT, nR, RV, TREG, mode);
    return;
  }
  for (i32 t = 1; t <= NT; ++t) {
    centroid(p, tt, t, cxy[2 * (t - 1)], cxy[2 * (t - 1) + 1]);
    TREG[t - 1] = 0;
  }
  // Region by region in table order: the first region holding a centroid
  // keeps it. A centroid beyond a region's box (grown past the tolerance of
  // the on-boundary answer) is not inside it.
  for (i32 r = 1; r <= nR; ++r) {
    const i32 first = rt(1, r), last = rt(2, r);
    if (first < 1 || last < first) continue;
    f64 x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
    for (i32 e = first; e <= last; ++e) {
      const i32 v = std::abs(RL[e - 1]);
      if (v == 0) continue;
      x0 = std::fmin(x0, p.x(v)), x1 = std::fmax(x1, p.x(v));
      y0 = std::fmin(y0, p.y(v)), y1 = std::fmax(y1, p.y(v));
    }
    const bool boxed =
        std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1);
    const f64 g = 4.0 * kRegionCentroidTol;
    const RingIndex ring(RL + (first - 1), last - first + 1, PT, LD, IX, IY, kRegionCentroidTol);
    for (i32 t = 1; t <= NT; ++t) {
      if (TREG[t - 1] != 0) continue;
      const f64 cx = cxy[2 * (t - 1)], cy = cxy[2 * (t - 1) + 1];
      if (boxed && (cx < x0 - g || cx > x1 + g || cy < y0 - g || cy > y1 + g)) continue;
      if (ring.test(cx, cy) == 1) TREG[t - 1] = r;
    }
  }
  sum_parts(PT, LD, IX, IY, ID, T, NT, nR, RV, TREG, mode);
}

void SJ_REGION_MEAN_DIFFERENCE_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32 ID, i32 N,
                                     const i32* T, i32 NT, const i32* RL, const i32* RT, i32 nR,
                                     const i32* TREG, f64* RV, i32* FLAGS, i32 mode, f64 ztol) {
  if (mode == 1) return;
  const i32 quota = zero_quota(mode);
  Mat<f64> rv(RV, 3, nR);
  const Mat<const i32> rt(RT, 2, nR);
  const Mat<const i32> tt(T, 3, NT);
  const Mat<const f64> m(PT, LD, kUnknownCount);
  Vec<i32> fl(FLAGS, N);
  for (i32 r = 1; r <= nR; ++r) {
    rv(1, r) = -RING_AREA_PARTS(PT, LD, IX, IY, RL, rt(1, r), rt(2, r));
    rv(2, r) = 0.0;
    for (i32 v = 1; v <= N; ++v) fl(v) = 0;
    for (i32 t = 1; t <= NT; ++t)
      if (TREG[t - 1] == r)
        for (i32 s = 1; s <= 3; ++s) fl(std::abs(tt(s, t))) = 1;
    f64 sum = 0.0;
    i32 k = 0, zeros = 0;
    for (i32 v = 1; v <= N; ++v) {
      if (fl(v) == 0) continue;
      const f64 d = m(ID, v);
      if (zero(d, ztol)) {
        ++zeros;
        if (zeros > quota) continue;
      }
      sum = sum + d;
      ++k;
    }
    if (k > 0) rv(2, r) = sum / k * rv(1, r);
  }
}

void SJ_REGION_MEAN_DIFFERENCE(const f64* PT, i32 LD, i32 IX, i32 IY, i32 ID, i32 N, const i32* T,
                               i32 NT, const i32* RL, const i32* RT, i32 nR, const i32* TREG,
                               f64* RV, i32* FLAGS, i32 mode, f64 ztol) {
  if (mode == 1) return;
  // The triangles of each region together (counting sort by region), their
  // corners gathered once each and taken in ascending number.
  Scratch<i32> start(static_cast<i64>(nR) + 2), order(NT > 0 ? NT : 1),
      pts(3 * static_cast<i64>(NT > 0 ? NT : 1));
  if (!start.ok() || !order.ok() || !pts.ok()) {
    SJ_REGION_MEAN_DIFFERENCE_plain(PT, LD, IX, IY, ID, N, T, NT, RL, RT, nR, TREG, RV, FLAGS, mode,
                                    ztol);
    return;
  }
  const i32 quota = zero_quota(mode);
  Mat<f64> rv(RV, 3, nR);
  const Mat<const i32> rt(RT, 2, nR);
  const Mat<const i32> tt(T, 3, NT);
  Vec<i32> fl(FLAGS, N);
  for (i32 r = 0; r <= nR + 1; ++r) start[r] = 0;
  for (i32 t = 1; t <= NT; ++t)
    if (TREG[t - 1] >= 1 && TREG[t - 1] <= nR) ++start[TREG[t - 1] + 1];
  for (i32 r = 1; r <= nR + 1; ++r) start[r] += start[r - 1];
  for (i32 t = 1; t <= NT; ++t) {
    const i32 r = TREG[t - 1];
    if (r >= 1 && r <= nR) order[start[r]++] = t;
  }
  // start[r] is now the end of region r's run, start[r - 1] its beginning.
  for (i32 v = 1; v <= N; ++v) fl(v) = 0;
  i32 begin = 0;
  for (i32 r = 1; r <= nR; ++r) {
    rv(1, r) = -RING_AREA_PARTS(PT, LD, IX, IY, RL, rt(1, r), rt(2, r));
    rv(2, r) = 0.0;
    i64 n = 0;
    for (i32 i = begin; i < start[r]; ++i)
      for (i32 s = 1; s <= 3; ++s) {
        const i32 v = std::abs(tt(s, order[i]));
        if (fl(v) != 0) continue;
        fl(v) = 1;
        pts[n++] = v;
      }
    begin = start[r];
    std::sort(pts.data(), pts.data() + n);
    i32 k = 0;
    const f64 sum = region_mean(PT, LD, ID, pts.data(), n, quota, ztol, k);
    if (k > 0) rv(2, r) = sum / k * rv(1, r);
    for (i64 i = 0; i < n; ++i) fl(pts[i]) = 0;
  }
}

i32 SJ_SPLIT_AT_ZERO_DIFFERENCE(f64* PT, i32 LD, i32 IX, i32 IY, i32 ID, i32& N, i32 NMAX, i32* T,
                                i32* NB, i32& NT, i32 NTMAX, f64 tol, i32* TREG, i32* PL, i32 cap,
                                i32* TS, i32* NBS, i32* RL, i32& nRL, i32 capRL, i32* OS, i32* RT,
                                i32& nR, i32 capRT, f64* RV, i32* ZL, i32& nZL, i32 mode, i32 IZ,
                                i32 NTMAXS) {
  static i32 parts[2 * kClassPartCap];
  static i32 grouped[2 * kGroupedRegionCap];
  nRL = 0, nR = 0;
  if (NT == 0) return 0;
  // Triangles with coinciding corners. A merge list that fills up leaves
  // triangles marked: they are unmarked and the stage stops.
  {
    i32 st = 0;
    // PL holds 2 cap pairs (4 cap entries); the pair count is capped so that
    // it and the entry count stay within i32 for a capacity above 2^29.
    const i32 pairs = static_cast<i32>(std::min<i64>(2 * static_cast<i64>(cap), INT32_MAX / 2));
    SJ_COLLAPSE_DEGENERATE_TRIANGLES(PT, LD, IX, IY, N, T, NB, NT, PL, pairs, st, tol);
    if (st != 0) {
      Mat<i32> tt(T, 3, NT);
      for (i32 t = 1; t <= NT; ++t) tt(1, t) = std::abs(tt(1, t));
      return 7;
    }
  }
  // Differences near zero become zero; corner 1 of each triangle its highest.
  {
    Mat<f64> m(PT, LD, kUnknownCount);
    for (i32 i = 1; i <= N; ++i)
      if (PLN_EQ_TOL(m(ID, i), 0.0, kDiffSnap) == 1) m(ID, i) = 0.0;
    f64 dmin = 0.0, dmax = 0.0;
    SJ_ROTATE_TO_HIGHEST_VERTEX(T, NB, NT, PT, LD, ID, dmin, dmax);
  }
  // The zero line.
  const i32 n0 = N;
  i32 npairs = 0;
  {
    i32 st = 0;
    SJ_BUILD_ZERO_LINE(PT, LD, IX, IY, ID, 0.0, kZeroDiffTol, N, NMAX, T, NB, NT, tol, PL, npairs,
                       cap, st, IZ);
    if (st == 1) return 1;
    if (st == 2) return 7;
  }
  // Its points into the TIN (D as the height row).
  for (i32 k = n0 + 1; k <= N; ++k) {
    const i32 nt0 = NT;
    i32 st = 0;
    TIN_INSERT_TABLE_POINT(PT, LD, IX, IY, ID, T, NB, NT, NTMAX, k, tol, kNoValue, st);
    if (st != 0 || NT < 0) {
      // The split found no room and left the tables as they were.
      NT = nt0;
      return 2;
    }
  }
  // B's outline must fit the region list.
  {
    Scratch<i32> work(2 * static_cast<i64>(capRL > 0 ? capRL : 1));
    if (!work.ok()) return kZeroScratchTooSmall;
    if (TIN_BOUNDARY_PARTS(T, NB, NT, RL, nRL, capRL, work.data()) != 0) return 5;
  }
  // The zero line chained.
  nZL = 0;
  if (npairs > 0) {
    i32 flag = 0;
    LST_CHAIN_PAIRS(PL, npairs, ZL, nZL, capRL, flag);
    if (flag != 0) return 5;
  }
  // Each class outlined into the region list. B's triangles carry
  // their class marks until every class is done.
  SJ_CUT_ZERO_EDGE_LINKS(PT, LD, ID, T, NB, NT);
  SJ_MARK_TRIANGLE_SIGN(PT, LD, ID, T, NT);
  // B goes back unmarked, with links that match its triangles again: the
  // cut links served only to separate the classes.
  const auto restore = [&]() {
    Mat<i32> tt(T, 3, NT);
    for (i32 t = 1; t <= NT; ++t)
      for (i32 s = 1; s <= 3; ++s) tt(s, t) = std::abs(tt(s, t));
    TIN_BUILD_NEIGHBOURS(T, NT, NB);
  };
  nRL = 0, nR = 0;
  const i32 capOS = std::min(cap, capRL);
  for (i32 c = 1; c <= 3; ++c) {
    const Mat<const i32> tt(T, 3, NT);
    i32 ns = 0;
    for (i32 t = 1; t <= NT; ++t)
      if (tt(c, t) < 0) ++ns;
    if (ns == 0) continue;
    if (ns > NTMAXS) {
      restore();
      return kZeroScratchTooSmall;
    }
    Mat<i32> ts(TS, 3, NTMAXS);
    ns = 0;
    for (i32 t = 1; t <= NT; ++t) {
      if (tt(c, t) >= 0) continue;
      ++ns;
      for (i32 s = 1; s <= 3; ++s) ts(s, ns) = std::abs(tt(s, t));
    }
    TIN_BUILD_NEIGHBOURS(TS, ns, NBS);
    i32 nOS = 0;
    if (TIN_BOUNDARY_PARTS(TS, NBS, ns, OS, nOS, capOS, PL) != 0) {
      restore();
      return 3;
    }
    i32 np = 0, flag = 0;
    LST_SPLIT_PARTS(OS, nOS, parts, np, kClassPartCap, flag);
    if (flag != 0) {
      restore();
      return 7;
    }
    i32 st = 0;
    SJ_APPEND_CLASS_OUTLINE(RL, nRL, capRL, RT, nR, capRT, OS, nOS, parts, np, st);
    if (st != 0) {
      restore();
      return st == 1 ? 5 : 6;
    }
  }
  restore();
  // Open chains and rings without area are no regions.
  {
    i32 flag = 0;
    LST_SPLIT_PARTS(RL, nRL, RT, nR, capRT, flag);
    if (flag != 0) return 6;
    Mat<i32> rt(RT, 2, capRT);
    const Vec<const i32> rl(RL, capRL);
    bool dropped = false;
    for (i32 r = 1; r <= nR; ++r) {
      const i32 first = rt(1, r), last = rt(2, r);
      const bool keep = last >= first && rl(first) == rl(last) &&
                        PLN_EQ_TOL(std::fabs(RING_AREA_PARTS(PT, LD, IX, IY, RL, first, last)), 0.0,
                                   kZeroDiffTol) == 0;
      if (!keep) rt(1, r) = -first, dropped = true;
    }
    if (dropped) {
      LST_JOIN_PARTS(RT, nR, RL, nRL);
      LST_SPLIT_PARTS(RL, nRL, RT, nR, capRT, flag);
      if (flag != 0) return 6;
    }
  }
  // One outer ring with its holes per region.
  {
    i32 nout = 0, ng = 0, st = 0;
    SJ_GROUP_RINGS_BY_OUTER(PT, LD, IX, IY, RL, RT, nR, OS, nout, capOS, grouped, ng,
                            kGroupedRegionCap, st);
    if (st == 1) return cap < capRL ? kZeroScratchTooSmall : 5;
    if (st == 3) return 5;
    if (st == 2 || ng > capRT) return 6;
    Vec<i32> rl(RL, capRL);
    Mat<i32> rt(RT, 2, capRT);
    for (i32 k = 1; k <= nout; ++k) rl(k) = OS[k - 1];
    nRL = nout;
    const Mat<const i32> g(grouped, 2, kGroupedRegionCap);
    for (i32 r = 1; r <= ng; ++r) rt(1, r) = g(1, r), rt(2, r) = g(2, r);
    nR = ng;
  }
  // The region of every triangle, its areas and volumes.
  if (NT > cap || (mode != 1 && N > 3 * static_cast<i64>(NTMAXS))) return kZeroScratchTooSmall;
  SJ_BR03_CLASSIFY_PARTS(PT, LD, IX, IY, ID, N, T, NT, RL, RT, nR, RV, TREG, mode);
  SJ_REGION_MEAN_DIFFERENCE(PT, LD, IX, IY, ID, N, T, NT, RL, RT, nR, TREG, RV, NBS, mode,
                            kZeroDiffTol);
  // The plan area of each region from its rings.
  {
    Mat<f64> rv(RV, 3, nR);
    const Mat<const i32> rt(RT, 2, nR);
    for (i32 r = 1; r <= nR; ++r)
      rv(1, r) = -RING_AREA_PARTS(PT, LD, IX, IY, RL, rt(1, r), rt(2, r));
  }
  return 0;
}

}  // namespace tarvik
