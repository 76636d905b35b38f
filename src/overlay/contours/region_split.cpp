// Contours that cross or touch themselves become simple loops, and closed
// regions are split by cut lines into the rings the cuts bound. Both rebuild
// rings from the edges of a noded list by the face tracing of the planar
// base (always the sharpest right turn).
#include "overlay/contours/region_split.hpp"

#include "overlay/contours/edge_marks.hpp"
#include "overlay/contours/node_snap.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

// Steps 1 to 4 shared by both region splits: noding, the cuts appended, one
// number per place. merge_always: the pairs variant merges also a list of
// one entry. Returns 0 or the split's code.
i32 prepare_region(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* C, i32& countC,
                   i32 capC, i32* L, i32& countL, i32 capL, f64 tol, i32 countR_cap,
                   bool merge_always) {
  const i32 s =
      CB_NODE_CONTOUR_AND_CUTS(PT, LD, IX, IY, IZ, N, NMAX, C, countC, capC, L, countL, capL, tol);
  if (s != 0) return s;
  // Without a cut the rings are the contour itself: R must hold it.
  if (countL == 0 && countR_cap < countC) return 4;
  i32 flag = 0;
  CB_APPEND_CUT_LINES(C, countC, capC, L, countL, flag);
  if (flag != 0) return 2;
  if (merge_always || countC > 1) CB_MERGE_COINCIDENT(PT, LD, IX, IY, C, countC, tol);
  return 0;
}

}  // namespace

void CB_SPLIT_INTO_SIMPLE_LOOPS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX,
                                i32* list, i32& count, i32 capacity, i32* pairs, i32 pairCap,
                                f64 tol, i32& status) {
  status = 0;
  CB_TRIM_TRAILING_ZEROS(list, count);
  if (count < 3) return;
  i32 s = 0;
  OVL_NODE_SELF(PT, LD, IX, IY, IZ, N, NMAX, list, count, capacity, s, tol);
  if (s != 0) {
    // A full point table leaves crossings out: the loops would be wrong.
    status = s == 3 ? 4 : s;
    return;
  }
  i32 npairs = 0, flag = 0;
  OVL_SEGS_TO_PAIRS(list, count, pairs, npairs, pairCap, flag);
  if (flag != 0) {
    status = 3;
    return;
  }
  // Every undirected edge once; the walk goes along each in both directions.
  OVL_DEDUP_PAIRS(pairs, npairs);
  CHAIN_FROM_SEGS(PT, LD, IX, IY, pairs, npairs, list, count, capacity, flag);
  if (flag != 0) {
    status = 2;
    return;
  }
  i32 nparts = 0;
  LST_SPLIT_PARTS(list, count, pairs, nparts, pairCap, flag);
  if (flag != 0) {
    status = 3;
    return;
  }
  // The walk traces the outside of every figure-eight counter-clockwise.
  RING_DROP_CCW_PARTS(PT, LD, IX, IY, list, count);
}

i32 CB_RESOLVE_SELF_CROSSINGS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* list,
                              i32& count, i32 capacity, i32* pairs, i32 pairCap, f64 tol) {
  i32 status = 0;
  CB_SPLIT_INTO_SIMPLE_LOOPS(PT, LD, IX, IY, IZ, N, NMAX, list, count, capacity, pairs, pairCap,
                             tol, status);
  return status;
}

i32 CB_NODE_CONTOUR_AND_CUTS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* C,
                             i32& countC, i32 capC, i32* L, i32& countL, i32 capL, f64 tol) {
  // Cut lines that cross each other must share their crossing as a vertex,
  // or the regions between them cannot be traced.
  i32 s = 0;
  OVL_NODE_SELF(PT, LD, IX, IY, IZ, N, NMAX, L, countL, capL, s, tol);
  if (s == 1) return 3;
  if (s == 3) return 1;
  if (s != 0) return s;
  OVL_NODE_WITH_TABLE(PT, LD, IX, IY, IZ, N, NMAX, C, countC, capC, L, countL, capL, s, tol);
  if (s == 1) return 2;
  if (s == 2) return 3;
  if (s == 3) return 1;
  if (s != 0) return s;
  i32 flag = 0;
  PIP_CLIP_POLYLINE(PT, LD, IX, IY, C, countC, L, countL, capL, flag);
  return flag != 0 ? 3 : 0;
}

void CB_APPEND_CUT_LINES(i32* C, i32& countC, i32 capC, const i32* L, i32 countL, i32& flag) {
  if (static_cast<i64>(countC) + countL >= capC) {
    flag = 1;
    return;
  }
  flag = 0;
  const Vec<i32> c(C, capC);
  const Vec<const i32> l(L, countL > 0 ? countL : 0);
  if (countC > 0) c(++countC) = 0;
  for (i32 k = 1; k <= countL; ++k) c(++countC) = l(k);
  if (countC > 0 && c(countC) == 0) --countC;
  // A cut running along the contour or along another cut counts once.
  LST_CUT_REPEATED_EDGES(C, countC, capC, flag);
}

void CB_MERGE_COINCIDENT(const f64* PT, i32 LD, i32 IX, i32 IY, i32* C, i32 countC, f64 tol) {
  if (countC < 2) return;
  const PointView<const f64> p(PT, LD, IX, IY);
  const Vec<i32> c(C, countC);
  for (i32 i = 1; i <= countC - 1; ++i) {
    const i32 v = c(i);
    if (v < 1) continue;
    for (i32 j = i + 1; j <= countC; ++j) {
      const i32 w = c(j);
      if (w < 1 || w == v) continue;
      if (PLN_SAME_POINT(p.x(w), p.y(w), p.x(v), p.y(v), tol, tol)) c(j) = v;
    }
  }
}

i32 CB_BUILD_RINGS(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* C, i32 countC, i32 /*capC*/,
                   i32* R, i32& countR, i32 capR, i32* parts, i32& nparts, i32 partCap, f64 tol) {
  static i32 segs[2 * kRegionSegCap];
  const i32 r = RING_FROM_EDGE_LIST(PT, LD, IX, IY, C, countC, 0, 0, 0, 0, segs, 2 * kRegionSegCap,
                                    R, countR, capR, parts, nparts, partCap, tol);
  if (r == 0) return 0;
  return r == 6 ? 3 : 2;
}

void LST_PAIRS_PRUNE_COMPACT(i32* segs, i32& nsegs) {
  LST_PAIRS_PRUNE_FREE(segs, nsegs);
  LST_PAIRS_COMPACT(segs, nsegs);
}

i32 CB_SPLIT_REGION_RINGS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* C,
                          i32& countC, i32 capC, i32* L, i32& countL, i32 capL, f64 tol, i32* R,
                          i32& countR, i32 capR, i32* parts, i32& nparts, i32 partCap) {
  const i32 s = prepare_region(PT, LD, IX, IY, IZ, N, NMAX, C, countC, capC, L, countL, capL, tol,
                               capR, false);
  if (s != 0) return s;
  switch (CB_BUILD_RINGS(PT, LD, IX, IY, C, countC, capC, R, countR, capR, parts, nparts, partCap,
                         tol)) {
    case 0:
      return 0;
    case 3:
      return 4;
    default:
      return 6;
  }
}

i32 CB_SPLIT_REGION_PAIRS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* C,
                          i32& countC, i32 capC, i32* L, i32& countL, i32 capL, f64 tol, i32* R,
                          i32& countR, i32 capR, i32* parts, i32& nparts, i32 partCap, i32* segs,
                          i32 segCap) {
  const i32 s = prepare_region(PT, LD, IX, IY, IZ, N, NMAX, C, countC, capC, L, countL, capL, tol,
                               capR, true);
  if (s != 0) return s;
  if (segCap < countC) return 6;
  const Mat<i32> sg(segs, 2, segCap);
  i32 nsegs = 0;
  if (countC >= 2) {
    const Vec<const i32> c(C, countC);
    for (i32 p = 1; p <= countC - 1; ++p) {
      if (c(p) == 0 || c(p + 1) == 0) continue;
      ++nsegs;
      sg(1, nsegs) = c(p);
      sg(2, nsegs) = c(p + 1);
    }
  }
  LST_PAIRS_PRUNE_COMPACT(segs, nsegs);
  i32 flag = 0;
  CHAIN_FROM_SEGS(PT, LD, IX, IY, segs, nsegs, R, countR, capR, flag);
  if (flag == 1) return 4;
  if (flag == 2) return 6;
  LST_SPLIT_PARTS(R, countR, parts, nparts, partCap, flag);
  if (flag != 0) return 5;
  RING_MARK_HOLES(PT, LD, IX, IY, R, countR, parts, nparts, tol);
  return 0;
}

}  // namespace tarvik
