// Face tracing: segment tables walked into chains that keep the region being
// traced on their right, and the closed chains turned into rings with holes.
#include "planar/lists/faces.hpp"

#include <cstdlib>

#include "planar/planar.hpp"

namespace tarvik {

namespace {

// Tolerance of the sector test that picks the sharpest right turn (double).
constexpr f64 kTurnTol = 1e-7;

// Walks signed segment s: negates its start entry for that direction.
void mark_walked(const Mat<i32>& sg, i32 s) {
  const i32 k = std::abs(s);
  const i32 row = s > 0 ? 1 : 2;
  sg(row, k) = -sg(row, k);
}

}  // namespace

void CHAIN_FIRST_FREE_SEG(const i32* segs, i32 nsegs, i32& s) {
  s = 0;
  if (nsegs < 1) return;
  const Mat<const i32> sg(segs, 2, nsegs);
  for (i32 i = 1; i <= nsegs; ++i) {
    if (sg(1, i) > 0) {
      s = i;
      return;
    }
  }
  for (i32 i = 1; i <= nsegs; ++i) {
    if (sg(2, i) > 0) {
      s = -i;
      return;
    }
  }
}

void CHAIN_SEG_ENDS(const i32* segs, i32 s, i32& k, i32& from, i32& to) {
  k = std::abs(s);
  const Mat<const i32> sg(segs, 2, k);
  const i32 a = std::abs(sg(1, k));
  const i32 b = std::abs(sg(2, k));
  from = s > 0 ? a : b;
  to = s > 0 ? b : a;
}

void CHAIN_NEXT_SEG(i32 seg, i32 e, const i32* segs, i32 nsegs, i32* cand, i32& ncand, i32 capacity,
                    i32& flag) {
  ncand = 0;
  flag = 0;
  if (nsegs < 1) return;
  const Mat<const i32> sg(segs, 2, nsegs);
  const Vec<i32> c(cand, capacity < 0 ? 0 : capacity);
  const i32 own = std::abs(seg);
  for (i32 j = 1; j <= nsegs; ++j) {
    if (j == own) continue;
    i32 s = 0;
    if (sg(1, j) == e) {
      s = j;
    } else if (sg(2, j) == e) {
      s = -j;
    } else {
      continue;
    }
    if (ncand >= capacity) {
      flag = 1;
      return;
    }
    c(++ncand) = s;
  }
}

void CHAIN_STEP(const f64* P, i32 n, i32 ix, i32 iy, const i32* segs, const i32* cand, i32 ncand,
                i32 current, i32& next) {
  next = 0;
  if (ncand < 1) return;
  const Vec<const i32> c(cand, ncand);
  next = c(1);
  if (ncand == 1) return;
  const PointView<const f64> p(P, n, ix, iy);
  i32 k = 0, f = 0, e = 0;
  CHAIN_SEG_ENDS(segs, current, k, f, e);
  // The far end of a candidate: its to point, or its from point when the to
  // point is where the walk stands.
  auto far_end = [&](i32 s) {
    i32 kk = 0, from = 0, to = 0;
    CHAIN_SEG_ENDS(segs, s, kk, from, to);
    return to == e ? from : to;
  };
  i32 b = far_end(c(1));
  for (i32 i = 2; i <= ncand; ++i) {
    i32 kk = 0, from = 0, to = 0;
    CHAIN_SEG_ENDS(segs, c(i), kk, from, to);
    // The candidate whose far end comes first when the ray back to F turns
    // counter-clockwise about E: the sharpest turn to the right.
    if (PLN_POINT_IN_SECTOR(p.x(f), p.y(f), p.x(e), p.y(e), p.x(b), p.y(b), p.x(to), p.y(to),
                            kTurnTol) == 1) {
      next = c(i);
      b = to;
    }
  }
}

void CHAIN_EXTEND(const f64* P, i32 n, i32 ix, i32 iy, i32* segs, i32 nsegs, i32* list, i32& count,
                  i32 capacity, i32& flag) {
  static i32 cand[kChainCandidateCap];
  flag = 0;
  const i32 start = count;
  i32 s = 0;
  CHAIN_FIRST_FREE_SEG(segs, nsegs, s);
  if (s == 0) {
    flag = -1;
    return;
  }
  if (static_cast<i64>(count) + 2 > capacity) {
    flag = 1;
    return;
  }
  const Mat<i32> sg(segs, 2, nsegs);
  const Vec<i32> l(list, capacity);
  i32 k = 0, first = 0, to = 0;
  CHAIN_SEG_ENDS(segs, s, k, first, to);
  l(++count) = first;
  l(++count) = to;
  mark_walked(sg, s);
  i32 current = s;
  // Every step walks a direction not walked before, so a walk ends, closed
  // or at a dead end, within 2 * nsegs steps. (A boundary that runs along a
  // bridge between two rings walks the bridge twice: more than nsegs steps.)
  const i64 max_steps = 2 * static_cast<i64>(nsegs);
  for (i64 step = 1; step <= max_steps; ++step) {
    i32 kk = 0, from = 0, e = 0;
    CHAIN_SEG_ENDS(segs, current, kk, from, e);
    i32 ncand = 0, full = 0;
    CHAIN_NEXT_SEG(current, e, segs, nsegs, cand, ncand, kChainCandidateCap, full);
    if (full != 0) {
      flag = 2;
      return;
    }
    i32 next = 0;
    CHAIN_STEP(P, n, ix, iy, segs, cand, ncand, current, next);
    if (next == 0) {
      // A dead end: the chain goes, its segments stay walked.
      count = start;
      flag = -2;
      return;
    }
    // No room for the next point: stop before writing it.
    if (count >= capacity) {
      flag = 1;
      return;
    }
    i32 kn = 0, fn = 0, tn = 0;
    CHAIN_SEG_ENDS(segs, next, kn, fn, tn);
    l(++count) = tn;
    mark_walked(sg, next);
    if (tn == first) {
      if (count < capacity) {
        l(++count) = 0;
      } else {
        flag = 1;
      }
      return;
    }
    current = next;
  }
}

void CHAIN_FROM_SEGS(const f64* P, i32 n, i32 ix, i32 iy, i32* segs, i32 nsegs, i32* list,
                     i32& count, i32 capacity, i32& flag) {
  count = 0;
  flag = 0;
  for (i32 round = 1; round <= nsegs; ++round) {
    CHAIN_EXTEND(P, n, ix, iy, segs, nsegs, list, count, capacity, flag);
    if (flag == -2) {
      flag = 0;
      continue;
    }
    if (flag == 1 || flag == 2) return;
    if (flag == -1) {
      flag = 0;
      break;
    }
  }
  // The separator after the last chain goes (never a point).
  if (count > 0 && Vec<const i32>(list, count)(count) == 0) --count;
}

void RING_FROM_SEGS(const f64* P, i32 n, i32 ix, i32 iy, i32* segs, i32 nsegs, i32* list,
                    i32& count, i32 capacity, i32* pairs, i32& nparts, i32 paircap, f64 tol,
                    i32& flag) {
  nparts = 0;
  CHAIN_FROM_SEGS(P, n, ix, iy, segs, nsegs, list, count, capacity, flag);
  if (flag == 1) return;
  if (flag == 2) {
    flag = 3;
    return;
  }
  i32 over = 0;
  LST_SPLIT_PARTS(list, count, pairs, nparts, paircap, over);
  if (over != 0) {
    flag = 2;
    return;
  }
  RING_MARK_HOLES(P, n, ix, iy, list, count, pairs, nparts, tol);
  flag = 0;
}

i32 RING_FROM_EDGE_LIST(const f64* P, i32 n, i32 ix, i32 iy, const i32* list, i32 count,
                        i32 /*spare1*/, i32 /*spare2*/, i32 /*spare3*/, i32 /*spare4*/, i32* segs,
                        i32 maxsegs, i32* rings, i32& nrings, i32 capacity, i32* pairs, i32& nparts,
                        i32 paircap, f64 tol) {
  if (maxsegs / 2 < count) return 2;
  nparts = 0;
  const i32 segcap = maxsegs / 2;
  const Mat<i32> sg(segs, 2, segcap);
  i32 nsegs = 0;
  if (count >= 2) {
    const Vec<const i32> l(list, count);
    for (i32 p = 1; p <= count - 1; ++p) {
      if (l(p) == 0 || l(p + 1) == 0) continue;
      ++nsegs;
      sg(1, nsegs) = l(p);
      sg(2, nsegs) = l(p + 1);
    }
  }
  LST_PAIRS_PRUNE_FREE(segs, nsegs);
  i32 flag = 0;
  CHAIN_FROM_SEGS(P, n, ix, iy, segs, nsegs, rings, nrings, capacity, flag);
  if (flag == 1) return 6;
  if (flag == 2) return 2;
  i32 over = 0;
  LST_SPLIT_PARTS(rings, nrings, pairs, nparts, paircap, over);
  if (over != 0) return 5;
  RING_MARK_HOLES(P, n, ix, iy, rings, nrings, pairs, nparts, tol);
  return 0;
}

}  // namespace tarvik
