// Regions, areas and volumes between two surfaces by their intersection
// line.
//
// Both surfaces carry the intersection line as edges, so each triangle lies
// on one side of it and its centroid names its region. The regions are the
// rings that B's intersection segments and B's outline enclose.
#include "compare/volumes/regions.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "base/scratch.hpp"
#include "compare/volumes/insert_lines.hpp"
#include "compare/volumes/intersect_pairs.hpp"
#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

// Stage statuses and the entry's codes.
i32 entry_code(i32 stage) {
  switch (stage) {
    case 1:
      return 1;
    case 2:
      return 2;
    case 3:
      return 13;
    case 4:
      return 3;
    case 5:
      return 4;
    case 6:
      return 8;
    case 7:
      return 9;
    case 8:
      return 13;
    case 9:
      return 11;
    case 10:
      return 12;
    case 11:
      return 11;
    case kStageUnforcedA:
    case kStageUnforcedB:
      return kUnforcedLineCode;
    default:
      return 0;
  }
}

// Centroid and mean height of triangle t.
void centroid(const PointView<const f64>& p, const Mat<const i32>& T, i32 t, f64& cx, f64& cy,
              f64& cz) {
  const i32 a = std::abs(T(1, t)), b = std::abs(T(2, t)), c = std::abs(T(3, t));
  cx = ((p.x(a) + p.x(b)) + p.x(c)) / 3.0;
  cy = ((p.y(a) + p.y(b)) + p.y(c)) / 3.0;
  cz = ((p.z(a) + p.z(b)) + p.z(c)) / 3.0;
}

// Sums of both surfaces' triangles into AV, region(t) giving each
// triangle's region (0: none): B's areas and volumes, then A's volumes.
template <class RegionB, class RegionA>
void sum_regions(const f64* PTA, i32 LDA, i32 IXA, i32 IYA, i32 IZA, const i32* TA, i32 NTA,
                 const f64* PTB, i32 LDB, i32 IXB, i32 IYB, i32 IZB, const i32* TB, i32 NTB, i32 nR,
                 f64* AV, RegionB regionB, RegionA regionA) {
  Mat<f64> av(AV, 2, nR);
  for (i32 r = 1; r <= nR; ++r) av(1, r) = 0.0, av(2, r) = 0.0;
  if (nR < 1) return;
  {
    const PointView<const f64> p(PTB, LDB, IXB, IYB, IZB);
    const Mat<const i32> t(TB, 3, NTB);
    for (i32 k = 1; k <= NTB; ++k) {
      f64 cx, cy, cz;
      centroid(p, t, k, cx, cy, cz);
      const i32 r = regionB(k, cx, cy);
      if (r < 1) continue;
      const f64 a = TIN_TRI_AREA(PTB, LDB, IXB, IYB, TB, k);
      av(1, r) = av(1, r) + (0.0 - a);
      av(2, r) = cz * (0.0 - a) + av(2, r);
    }
  }
  {
    const PointView<const f64> p(PTA, LDA, IXA, IYA, IZA);
    const Mat<const i32> t(TA, 3, NTA);
    for (i32 k = 1; k <= NTA; ++k) {
      f64 cx, cy, cz;
      centroid(p, t, k, cx, cy, cz);
      const i32 r = regionA(k, cx, cy);
      if (r < 1) continue;
      const f64 a = TIN_TRI_AREA(PTA, LDA, IXA, IYA, TA, k);
      av(2, r) = cz * a + av(2, r);
    }
  }
  for (i32 r = 1; r <= nR; ++r)
    if (PLN_EQ_TOL(av(2, r), 0.0, kZeroAreaVolume) == 1) av(2, r) = 0.0;
}

// The regions of the centroids of T(1..NT) over B's table, region by region
// in table order (the first region holding a centroid keeps it), through a
// ring index per region. False when the storage cannot be had.
bool regions_of_centroids(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* T, i32 NT,
                          const f64* PTB, i32 LDB, i32 IXB, i32 IYB, const i32* RL, const i32* RT,
                          i32 nR, i32* out) {
  const PointView<const f64> p(PT, LD, IX, IY, IZ);
  const Mat<const i32> t(T, 3, NT);
  const Mat<const i32> rt(RT, 2, nR);
  const Vec<i32> o(out, NT);
  for (i32 k = 1; k <= NT; ++k) o(k) = 0;
  for (i32 r = 1; r <= nR; ++r) {
    const i32 first = rt(1, r), last = rt(2, r);
    if (last < first || first < 1) continue;
    const RingIndex ring(RL + (first - 1), last - first + 1, PTB, LDB, IXB, IYB, kCentroidTol);
    for (i32 k = 1; k <= NT; ++k) {
      if (o(k) != 0) continue;
      f64 cx, cy, cz;
      centroid(p, t, k, cx, cy, cz);
      if (ring.test(cx, cy) == 1) o(k) = r;
    }
  }
  return true;
}

}  // namespace

void SJ_DROP_OUTLINE_PAIRS(i32* P, i32& nP, const i32* OL, i32 nOL) {
  if (nOL < 2 || nP < 1) return;
  Mat<i32> pr(P, 2, nP);
  const Vec<const i32> ol(OL, nOL);
  for (i32 k = 1; k <= nP; ++k) {
    const i32 a = pr(1, k), b = pr(2, k);
    for (i32 j = 1; j < nOL; ++j) {
      const i32 u = ol(j), v = ol(j + 1);
      if (u == 0 || v == 0) continue;
      if ((a == u && b == v) || (a == v && b == u)) {
        pr(1, k) = 0;
        break;
      }
    }
  }
  LST_PAIRS_COMPACT(P, nP);
}

void SJ_RINGS_INSIDE_OUTER(const f64* PT, i32 LD, i32 IX, i32 IY, i32* list, const i32* table,
                           i32 nparts, i32 outer, i32* out, i32& nout, i32 cap, f64 tol,
                           i32& status) {
  status = 0;
  nout = 0;
  const Mat<const i32> tb(table, 2, nparts);
  if (cap < 1) {
    status = 1;
    return;
  }
  const Vec<i32> o(out, cap);
  o(++nout) = outer;
  for (i32 b = 1; b <= nparts; ++b) {
    if (b == outer) continue;
    if (RING_AREA_PARTS(PT, LD, IX, IY, list, tb(1, b), tb(2, b)) < 0.0) continue;
    i32 flag = 0;
    RING_HOLE_CHECK(PT, LD, IX, IY, list, table, outer, b, tol, flag);
    if (flag != 2) continue;
    if (nout >= cap) {
      status = 1;
      return;
    }
    o(++nout) = b;
  }
}

void SJ_GROUP_RINGS_BY_OUTER(const f64* PT, i32 LD, i32 IX, i32 IY, i32* list, const i32* table,
                             i32 nparts, i32* out, i32& nout, i32 cap, i32* outT, i32& nOutT,
                             i32 outTcap, i32& status) {
  static i32 rings[kRegionRingCap];
  status = 0;
  nout = 0;
  nOutT = 0;
  if (nparts < 1) return;
  const Mat<const i32> tb(table, 2, nparts);
  Vec<i32> o(out, cap < 0 ? 0 : cap);
  Mat<i32> ot(outT, 2, outTcap < 0 ? 0 : outTcap);
  for (i32 c = 1; c <= nparts; ++c) {
    if (RING_AREA_PARTS(PT, LD, IX, IY, list, tb(1, c), tb(2, c)) > 0.0) continue;
    i32 n = 0, st = 0;
    SJ_RINGS_INSIDE_OUTER(PT, LD, IX, IY, list, table, nparts, c, rings, n, kRegionRingCap,
                          kGroupNestTol, st);
    if (st != 0) {
      status = 3;
      break;
    }
    if (nOutT >= outTcap) {
      status = 2;
      break;
    }
    const i32 first = nout + 1;
    const Vec<const i32> r(rings, kRegionRingCap);
    for (i32 k = 1; k <= n && status == 0; ++k) {
      const i32 q = r(k);
      for (i32 e = tb(1, q); e <= tb(2, q); ++e) {
        if (nout >= cap) {
          status = 1;
          break;
        }
        o(++nout) = list[e - 1];
      }
      if (status == 0) {
        if (nout >= cap) {
          status = 1;
          break;
        }
        o(++nout) = 0;
      }
    }
    if (status != 0) {
      nout = first - 1;
      break;
    }
    ++nOutT;
    ot(1, nOutT) = first;
    ot(2, nOutT) = nout - 1;
  }
  // No trailing zero after the last region.
  if (nout > 0 && o(nout) == 0) --nout;
}

i32 SJ_REGION_OF_POINT(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* RL, const i32* RT, i32 nR,
                       f64 x, f64 y, f64 tol) {
  const Mat<const i32> rt(RT, 2, nR);
  for (i32 r = 1; r <= nR; ++r)
    if (PIP_RING(RL, rt(1, r), rt(2, r), PT, LD, IX, IY, x, y, tol) == 1) return r;
  return 0;
}

void SJ_REGION_AREA_VOLUME_plain(const f64* PTA, i32 LDA, i32 IXA, i32 IYA, i32 IZA, const i32* TA,
                                 i32 NTA, const f64* PTB, i32 LDB, i32 IXB, i32 IYB, i32 IZB,
                                 const i32* TB, i32 NTB, const i32* RL, const i32* RT, i32 nR,
                                 f64* AV) {
  const auto region = [&](i32, f64 x, f64 y) {
    return SJ_REGION_OF_POINT(PTB, LDB, IXB, IYB, RL, RT, nR, x, y, kCentroidTol);
  };
  sum_regions(PTA, LDA, IXA, IYA, IZA, TA, NTA, PTB, LDB, IXB, IYB, IZB, TB, NTB, nR, AV, region,
              region);
}

void SJ_REGION_AREA_VOLUME(const f64* PTA, i32 LDA, i32 IXA, i32 IYA, i32 IZA, const i32* TA,
                           i32 NTA, const f64* PTB, i32 LDB, i32 IXB, i32 IYB, i32 IZB,
                           const i32* TB, i32 NTB, const i32* RL, const i32* RT, i32 nR, f64* AV) {
  Scratch<i32> ra(NTA > 0 ? NTA : 1), rb(NTB > 0 ? NTB : 1);
  if (!ra.ok() || !rb.ok() ||
      !regions_of_centroids(PTB, LDB, IXB, IYB, IZB, TB, NTB, PTB, LDB, IXB, IYB, RL, RT, nR,
                            rb.data()) ||
      !regions_of_centroids(PTA, LDA, IXA, IYA, IZA, TA, NTA, PTB, LDB, IXB, IYB, RL, RT, nR,
                            ra.data())) {
    SJ_REGION_AREA_VOLUME_plain(PTA, LDA, IXA, IYA, IZA, TA, NTA, PTB, LDB, IXB, IYB, IZB, TB, NTB,
                                RL, RT, nR, AV);
    return;
  }
  const i32* a = ra.data();
  const i32* b = rb.data();
  sum_regions(
      PTA, LDA, IXA, IYA, IZA, TA, NTA, PTB, LDB, IXB, IYB, IZB, TB, NTB, nR, AV,
      [&](i32 k, f64, f64) { return b[k - 1]; }, [&](i32 k, f64, f64) { return a[k - 1]; });
}

void SJ_DROP_EMPTY_REGIONS(f64* AV, i32* RT, i32& nR) {
  // Deleting the empty regions one by one in ascending order, later ones
  // moving down, leaves the others in order: one compacting pass does it.
  Mat<f64> av(AV, 2, nR);
  Mat<i32> rt(RT, 2, nR);
  i32 m = 0;
  for (i32 r = 1; r <= nR; ++r) {
    if (PLN_EQ_TOL(av(1, r), 0.0, kZeroAreaVolume) == 1) continue;
    ++m;
    av(1, m) = av(1, r), av(2, m) = av(2, r);
    rt(1, m) = rt(1, r), rt(2, m) = rt(2, r);
  }
  nR = m;
}

void SJ_INTERSECTION_REGIONS(f64* PTA, i32 LDA, i32 IXA, i32 IYA, i32 IZA, i32& NA, i32 NMAXA,
                             i32* TA, i32* NBA, i32& NTA, i32 NTMAXA, i32* OA, i32& nOA, i32 capOA,
                             f64* PTB, i32 LDB, i32 IXB, i32 IYB, i32 IZB, i32& NB_, i32 NMAXB,
                             i32* TB, i32* NBB, i32& NTB, i32 NTMAXB, i32* OB, i32& nOB, i32 capOB,
                             i32* PA, i32* PB, i32* RL, i32& nRL, i32 capRL, i32* RT, i32& nR,
                             i32 capRT, f64* AV, i32* IL, i32& nIL, f64 tol, i32& status) {
  status = 0;
  const i32 NA0 = NA, NB0 = NB_;
  const i32 capPA = NTMAXA, capPB = NTMAXB;
  i32 nPA = 0, nPB = 0, st = 0;
  // 1. The intersection segments of every triangle pair.
  SJ_INTERSECT_TRIANGLE_PAIRS(PTA, LDA, IXA, IYA, IZA, NA, NMAXA, TA, NTA, PTB, LDB, IXB, IYB, IZB,
                              NB_, NMAXB, TB, NTB, PA, nPA, capPA, PB, nPB, capPB, tol, tol, st);
  if (st != 0) {
    const i32 map[5] = {0, 1, 3, 2, 6};
    status = map[st];
    return;
  }
  // 2-5. Each segment once, the border points in the outlines, the
  // segments along the outlines left to the outlines.
  OVL_DEDUP_PAIRS(PA, nPA);
  OVL_DEDUP_PAIRS(PB, nPB);
  const auto split_outlines = [&]() {
    if (OVL_SPLIT_AT_POINTS(OA, nOA, capOA, PTA, LDA, IXA, IYA, NA, tol) != 0) return 3;
    if (OVL_SPLIT_AT_POINTS(OB, nOB, capOB, PTB, LDB, IXB, IYB, NB_, tol) != 0) return 6;
    return 0;
  };
  if ((status = split_outlines()) != 0) return;
  SJ_DROP_OUTLINE_PAIRS(PA, nPA, OA, nOA);
  SJ_DROP_OUTLINE_PAIRS(PB, nPB, OB, nOB);
  OVL_DEDUP_PAIRS(PA, nPA);
  OVL_DEDUP_PAIRS(PB, nPB);
  // 6-7. The segments become edges of both surfaces. The walk swaps edges
  // without the links and reads none, so the links of each surface are
  // rebuilt once, after its walk (or on a failure, where the forcing left
  // them stale).
  bool forcedA = false, forcedB = false;
  SJ_INSERT_LINES_LINKS_LEFT(PTA, LDA, IXA, IYA, NA0, NA, TA, NBA, NTA, NTMAXA, PA, nPA, tol, st,
                             forcedA);
  if (st != 0) {
    status = 2;
    return;
  }
  SJ_INSERT_LINES_LINKS_LEFT(PTB, LDB, IXB, IYB, NB0, NB_, TB, NBB, NTB, NTMAXB, PB, nPB, tol, st,
                             forcedB);
  if (st != 0) {
    if (forcedA) TIN_BUILD_NEIGHBOURS(TA, NTA, NBA);
    status = 5;
    return;
  }
  SJ_WALK_LINES_INTO_SURFACE(TA, NTA, PTA, LDA, IXA, IYA, PA, nPA, tol);
  SJ_WALK_LINES_INTO_SURFACE(TB, NTB, PTB, LDB, IXB, IYB, PB, nPB, tol);
  TIN_BUILD_NEIGHBOURS(TA, NTA, NBA);
  TIN_BUILD_NEIGHBOURS(TB, NTB, NBB);
  // A segment left crossing triangles would count them whole in one region.
  if (SJ_COUNT_UNFORCED_PAIRS(PTA, LDA, IXA, IYA, TA, NTA, PA, nPA, tol) != 0) {
    status = kStageUnforcedA;
    return;
  }
  if (SJ_COUNT_UNFORCED_PAIRS(PTB, LDB, IXB, IYB, TB, NTB, PB, nPB, tol) != 0) {
    status = kStageUnforcedB;
    return;
  }
  // 8.
  if ((status = split_outlines()) != 0) return;
  // 9. The intersection line.
  nIL = 0;
  if (nPB > 0) {
    i32 flag = 0;
    LST_CHAIN_PAIRS(PB, nPB, IL, nIL, capRL, flag);
    if (flag != 0) {
      status = 9;
      return;
    }
  }
  // 10. B's outline segments join the pairs.
  {
    const Vec<const i32> ob(OB, nOB);
    Mat<i32> pb(PB, 2, capPB < 0 ? 0 : capPB);
    for (i32 k = 1; k < nOB; ++k) {
      if (ob(k) == 0 || ob(k + 1) == 0) continue;
      if (nPB >= capPB) {
        status = 6;
        return;
      }
      ++nPB;
      pb(1, nPB) = ob(k), pb(2, nPB) = ob(k + 1);
    }
  }
  // 11. Closed rings.
  i32 flag = 0;
  nRL = 0, nR = 0;
  RING_FROM_SEGS(PTB, LDB, IXB, IYB, PB, nPB, RL, nRL, capRL, RT, nR, capRT, tol, flag);
  if (flag != 0) {
    status = flag + 8;
    return;
  }
  // 12. One outer ring with its holes per region: the new list in pair list
  // A, the new table in pair list B, then copied back.
  {
    i32 nl = 0, nt = 0;
    // A's pair list holds two entries per pair: 2 capPA entries, capped at
    // the largest i32 so that a capacity above 2^30 cannot wrap round.
    const i32 capL = static_cast<i32>(std::min<i64>(2 * static_cast<i64>(capPA), INT32_MAX));
    const i32 capT = capPB;
    SJ_GROUP_RINGS_BY_OUTER(PTB, LDB, IXB, IYB, RL, RT, nR, PA, nl, capL, PB, nt, capT, st);
    if (st == 1 || st == 3) {
      status = 9;
      return;
    }
    if (st == 2) {
      status = 10;
      return;
    }
    if (nt > capRT) {
      status = 10;
      return;
    }
    if (nl > capRL) {
      status = 9;
      return;
    }
    const Mat<const i32> nt_(PB, 2, nt);
    Mat<i32> rt(RT, 2, capRT);
    for (i32 r = 1; r <= nt; ++r) rt(1, r) = nt_(1, r), rt(2, r) = nt_(2, r);
    nR = nt;
    // A hole inside two nested outer rings, or a ring of no area (outer and
    // hole at once), is copied into each region that holds it: the new list
    // can be longer than the rings, and its count is the list's own.
    if (nl > 0) {
      Vec<i32> rl(RL, capRL);
      for (i32 k = 1; k <= nl; ++k) rl(k) = PA[k - 1];
      nRL = nl;
    }
  }
  // 13-14.
  SJ_REGION_AREA_VOLUME(PTA, LDA, IXA, IYA, IZA, TA, NTA, PTB, LDB, IXB, IYB, IZB, TB, NTB, RL, RT,
                        nR, AV);
  SJ_DROP_EMPTY_REGIONS(AV, RT, nR);
}

i32 SJ_REGIONS_BY_INTERSECTION(f64* PTA, i32 LDA, i32 IXA, i32 IYA, i32 IZA, i32& NA, i32 NMAXA,
                               i32* TA, i32* NBA, i32& NTA, i32 NTMAXA, const i32* OLA, i32 nOLA,
                               f64* PTB, i32 LDB, i32 IXB, i32 IYB, i32 IZB, i32& NB_, i32 NMAXB,
                               i32* C, i32* TB, i32* NBB, i32& NTB, i32 NTMAXB, const i32* OLB,
                               i32 nOLB, f64 tolC, i32* SCRATCH, i32* PA, i32 cap, i32* PB,
                               const f64* R, i32 n, i32* OA, i32& nOA, i32 capOA, i32* OB, i32& nOB,
                               i32 capOB, i32* RL, i32& nRL, i32 capRL, i32* RT, i32& nR, i32 capRT,
                               f64* AV, i32* IL, i32& nIL) {
  if (NTA == 0 || NTB == 0) {
    nRL = 0, nR = 0;
    return 0;
  }
  const i32 clip =
      SJ_CLIP_BOTH_TO_REGION(PTA, LDA, IXA, IYA, IZA, NA, NMAXA, TA, NBA, NTA, NTMAXA, OLA, nOLA,
                             PTB, LDB, IXB, IYB, IZB, NB_, NMAXB, C, TB, NBB, NTB, NTMAXB, OLB,
                             nOLB, tolC, SCRATCH, PA, cap, R, n, OA, nOA, capOA, OB, nOB, capOB);
  if (clip != 0) return clip;
  if (nOA == 0 || NTA == 0 || NTB == 0) {
    nRL = 0, nR = 0;
    return 0;
  }
  i32 st = 0;
  SJ_INTERSECTION_REGIONS(PTA, LDA, IXA, IYA, IZA, NA, NMAXA, TA, NBA, NTA, NTMAXA, OA, nOA, capOA,
                          PTB, LDB, IXB, IYB, IZB, NB_, NMAXB, TB, NBB, NTB, NTMAXB, OB, nOB, capOB,
                          PA, PB, RL, nRL, capRL, RT, nR, capRT, AV, IL, nIL, kIntersectionTol, st);
  return entry_code(st);
}

}  // namespace tarvik
