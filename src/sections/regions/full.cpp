// The full region build of a section network.
#include "sections/regions/full.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "base/key_groups.hpp"
#include "base/scratch.hpp"
#include "planar/planar.hpp"
#include "sections/regions/build.hpp"
#include "sections/regions/ground.hpp"
#include "sections/regions/labels.hpp"
#include "sections/regions/outline.hpp"
#include "sections/regions/queries.hpp"
#include "sections/correlate/edge_incidence.hpp"
#include "sections/trace/loops.hpp"

namespace tarvik {

namespace {

// Builds the regions of a section network: it stretches the points, closes the open left and right
// sides, walks the outer face, walks the remaining directions into loops, codes the loops and
// matches the labels, then restores the scale. The walks share one convention: entry 1 or 2 of an
// edge turns negative once the edge has been walked from that end, and a signed edge number gives
// the direction. The outer face therefore has to be walked before the loops. In the loop table 0
// means not yet coded and a negative code means above the ground.
i32 nonneg(i32 n) { return n < 0 ? 0 : n; }
i32 mag(i32 v) { return v < 0 ? -v : v; }

// Candidates the outline walk holds at one point.
constexpr i32 kRingCandidates = 50;

// The number of borehole points: the last point of the last row.
i32 borehole_points(const i32* btab, i32 nb) {
  return nb > 0 ? Mat<const i32>(btab, 3, nb)(3, nb) : 0;
}

f64 row_area(const f64* pts, const i32* list, const i32* table, i32 row) {
  const Mat<const i32> t(table, 3, kUnknownCount);
  return RING_AREA_PARTS(pts, 2, 1, 2, list, t(2, row), t(3, row));
}

// The largest point number the edges name.
i32 largest_point(const i32* edges, i32 ecount) {
  const Mat<const i32> e(edges, 2, nonneg(ecount));
  i32 m = 0;
  for (i32 k = 1; k <= ecount; ++k)
    for (i32 j = 1; j <= 2; ++j) m = std::max(m, mag(e(j, k)));
  return m;
}

// Stations of points 1..n times factor, the missing ones left.
void scale_x(f64* pts, i32 n, f64 factor) {
  const Mat<f64> p(pts, 2, nonneg(n));
  for (i32 i = 1; i <= n; ++i)
    if (!(p(1, i) < kMissingElevation)) p(1, i) *= factor;
}

void scale_label_fields(f64* labels, i32 n, f64 factor, i32 f1, i32 f2) {
  const Mat<f64> lb(labels, 4, nonneg(n));
  for (i32 i = 1; i <= n; ++i) {
    lb(f1, i) *= factor;
    lb(f2, i) *= factor;
  }
}

// A signed edge in walking order: +j from its first entry to its second.
void walk_ends(const i32* edges, i32 se, i32& from, i32& to) {
  // Entries are read by magnitude since either may carry a walking mark. For edge 5 = (3, 8), se =
  // 5 walks from 3 to 8 and se = -5 from 8 to 3.
  const Mat<const i32> e(edges, 2, kUnknownCount);
  const i32 a = mag(e(1, mag(se))), b = mag(e(2, mag(se)));
  from = se > 0 ? a : b;
  to = se > 0 ? b : a;
}

// Marks the end the walk leaves, so the opposite direction stays free: edge (3, 8) walked as -j
// becomes (3, -8). Taking the magnitude first keeps a mark in place when the same direction is
// marked twice.
void mark_walked(i32* edges, i32 se) {
  const Mat<i32> e(edges, 2, kUnknownCount);
  const i32 r = se > 0 ? 1 : 2;
  e(r, mag(se)) = -mag(e(r, mag(se)));
}

// Signed wrapping negation (the least i32 stays itself).
i32 negate(i32 v) { return static_cast<i32>(0u - static_cast<std::uint32_t>(v)); }

// Collects the dangling ends near either side for both versions below, which differ only in the
// dangles(v, i) test. An end at an inner station is ignored. Capacity is checked before repeats
// are dropped, so a point found twice needs two places. On overflow the lists come back unsorted,
// with status 1 for the left and 2 for the right.
template <class Dangles>
void side_ends_with(const f64* pts, f64 xl, f64 xr, const i32* edges, i32 ecount, i32* left,
                    i32& nleft, i32 lcap, i32* right, i32& nright, i32 rcap, i32& status,
                    Dangles dangles) {
  const Mat<const i32> e(edges, 2, nonneg(ecount));
  const Mat<const f64> p(pts, 2, kUnknownCount);
  const Vec<i32> lv(left, nonneg(lcap)), rv(right, nonneg(rcap));
  nleft = nright = 0;
  status = 0;
  for (i32 i = 1; i <= ecount; ++i)
    for (i32 j = 1; j <= 2; ++j) {
      const i32 v = mag(e(j, i));
      if (!dangles(v, i)) continue;
      if (p(1, v) < xl + kFullTol) {
        if (nleft >= lcap) {
          status = 1;
          return;
        }
        lv(++nleft) = v;
      } else if (p(1, v) > xr - kFullTol) {
        if (nright >= rcap) {
          status = 2;
          return;
        }
        rv(++nright) = v;
      }
    }
  CTR_SORT_BY_Y(pts, left, nleft);
  LST_DROP_REPEATS(left, nleft);
  CTR_SORT_BY_Y(pts, right, nright);
  LST_DROP_REPEATS(right, nright);
}

// The turn rule at start for a walk arriving from the east: the candidate
// met first turning counter-clockwise from the east.
i32 turn_from_east(const f64* pts, i32 ld, i32 ix, i32 iy, const i32* edges, const i32* cand,
                   i32 ncand, i32 start) {
  const PointView<const f64> p(pts, ld, ix, iy);
  const Vec<const i32> c(cand, ncand);
  // A point due east of start stands for where the walk came from. The added |x| / 2^20 keeps it
  // apart from start when x is so large that adding 1 would be lost in rounding.
  const f64 ex = p.x(start) + 1.0 + std::abs(p.x(start)) * 0x1p-20, ey = p.y(start);
  i32 from = 0, b = 0;
  walk_ends(edges, c(1), from, b);
  i32 next = c(1);
  // The best candidate so far bounds the sector from the east; a candidate whose far end lies
  // inside it is met earlier and takes its place. The first candidate is read unchecked, so ncand
  // must be at least 1.
  for (i32 i = 2; i <= ncand; ++i) {
    i32 f = 0, to = 0;
    walk_ends(edges, c(i), f, to);
    if (PLN_POINT_IN_SECTOR(ex, ey, p.x(start), p.y(start), p.x(b), p.y(b), p.x(to), p.y(to),
                            1e-7) == 1) {
      next = c(i);
      b = to;
    }
  }
  return next;
}

}  // namespace

// ---- the frame -------------------------------------------------------------

void CTR_SCALE_X_FACTOR(const f64* pts, const i32* btab, i32 ld, i32 nb, f64& factor) {
  const Mat<const i32> bt(btab, ld, nonneg(nb));
  const Mat<const f64> p(pts, 2, kUnknownCount);
  // The factor is the power of ten that brings the smallest gap between neighbouring rows to 1 or
  // more: a gap of 0.03 goes to 0.3 and then 3, giving 100. Without a countable gap the start
  // value 1e6 leaves the factor at 1.
  factor = 1.0;
  // Boreholes at one station have no gap to bring to 1: they do not count.
  f64 gap = 1e6;
  for (i32 r = 1; r <= nb - 1; ++r) {
    const f64 d = std::abs(p(1, bt(2, r + 1)) - p(1, bt(2, r)));
    if (d >= kSharedStationGap && d < gap) gap = d;
  }
  // At most ten steps: the gap is at least 1e-9.
  while (gap < 1.0) {
    gap *= 10.0;
    factor *= 10.0;
  }
}

// A label holds stations in fields 1 and 3 and elevations in fields 2 and 4, so each axis is
// scaled by its own call.
void CTR_SCALE_LABELS_X(f64* labels, i32 n, f64 factor) {
  scale_label_fields(labels, n, factor, 1, 3);
}

void CTR_SCALE_LABELS_Y(f64* labels, i32 n, f64 factor) {
  scale_label_fields(labels, n, factor, 2, 4);
}

// ---- closing the sides -----------------------------------------------------

i32 CTR_OTHER_SEG_AT_POINT_ABS(i32 point, i32 skip, const i32* edges, i32 ecount) {
  const Mat<const i32> e(edges, 2, nonneg(ecount));
  for (i32 j = 1; j <= ecount; ++j)
    if (j != skip && (mag(e(1, j)) == point || mag(e(2, j)) == point)) return j;
  return 0;
}

void CTR_DANGLING_SIDE_ENDS_plain(const f64* pts, f64 xl, f64 xr, const i32* edges, i32 ecount,
                                  i32* left, i32& nleft, i32 lcap, i32* right, i32& nright,
                                  i32 rcap, i32& status) {
  side_ends_with(pts, xl, xr, edges, ecount, left, nleft, lcap, right, nright, rcap, status,
                 [&](i32 v, i32 i) { return CTR_OTHER_SEG_AT_POINT_ABS(v, i, edges, ecount) == 0; });
}

void CTR_DANGLING_SIDE_ENDS(const f64* pts, f64 xl, f64 xr, const i32* edges, i32 ecount,
                            i32* left, i32& nleft, i32 lcap, i32* right, i32& nright, i32 rcap,
                            i32& status) {
  const Mat<const i32> e(edges, 2, nonneg(ecount));
  KeyGroups ends;
  // Ends are numbered from 1, two per edge: number 7 is the first entry of edge 4 and number 8 its
  // second.
  if (ecount < 1 || !ends.build(2 * i64{ecount}, [&](i64 i) {
        return i64{mag(e(i % 2 == 1 ? 1 : 2, static_cast<i32>((i + 1) / 2)))};
      }))
    return CTR_DANGLING_SIDE_ENDS_plain(pts, xl, xr, edges, ecount, left, nleft, lcap, right,
                                        nright, rcap, status);
  // An end dangles when every end of its group belongs to its own edge.
  side_ends_with(pts, xl, xr, edges, ecount, left, nleft, lcap, right, nright, rcap, status,
                 [&](i32 v, i32 i) {
                   const i32 g = ends.find(v);
                   const i32 own = (mag(e(1, i)) == v ? 1 : 0) + (mag(e(2, i)) == v ? 1 : 0);
                   return ends.end(g) - ends.first(g) - own < 1;
                 });
}

// Dangling ends are sought at the stations of the first and last borehole row. Status 2 or 3
// reports a full left or right list, before any edge is added; otherwise the status is that of the
// linking. The right side is linked only after the left succeeded.
void CTR_CLOSE_SIDES(const f64* pts, const i32* btab, i32 nb, i32* edges, i32& ecount, i32 ecap,
                     i32* left, i32& nleft, i32 lcap, i32* right, i32& nright, i32 rcap,
                     i32& status) {
  nleft = nright = 0;
  status = 0;
  if (nb < 1) return;
  const Mat<const i32> bt(btab, 3, nb);
  const Mat<const f64> p(pts, 2, kUnknownCount);
  i32 st = 0;
  CTR_DANGLING_SIDE_ENDS(pts, p(1, bt(2, 1)), p(1, bt(2, nb)), edges, ecount, left, nleft, lcap,
                         right, nright, rcap, st);
  if (st != 0) {
    status = st + 1;
    return;
  }
  CTR_LINK_POINTS(left, nleft, edges, ecount, ecap, status);
  if (status == 0) CTR_LINK_POINTS(right, nright, edges, ecount, ecap, status);
}

// ---- the outline ring ------------------------------------------------------

i32 CTR_FIND_EDGE_END(i32 p, const i32* edges, i32 ecount) {
  const Mat<const i32> e(edges, 2, nonneg(ecount));
  // Entries are compared with their sign: one marked as walked does not match, and second entries
  // are not looked at.
  for (i32 k = 1; k <= ecount; ++k)
    if (e(1, k) == p) return k;
  return 0;
}

i32 CTR_LOWER_RIGHT_END(const f64* pts, const i32* edges, i32 ecount) {
  const Mat<const i32> e(edges, 2, nonneg(ecount));
  const Mat<const f64> p(pts, 2, kUnknownCount);
  i32 best = 0;
  for (i32 k = 1; k <= ecount; ++k)
    for (i32 j = 1; j <= 2; ++j) {
      const i32 v = mag(e(j, k));
      if (best == 0 || p(1, v) > p(1, best) || (p(1, v) == p(1, best) && p(2, v) < p(2, best)))
        best = v;
    }
  return best;
}

namespace {

// The segments at a point for the walks of the outer face and the faces:
// CHAIN_NEXT_SEG's candidates (in increasing number, the same overflow
// flag) and CHAIN_FIRST_FREE_SEG's answer, read through an index of the
// segments by their points. Walks only negate entries, so the first free
// segment of each direction never moves back: one cursor per direction.
class SegIndex {
 public:
  // Keeps a pointer to the table, not a copy, so marks the walk sets later are seen by the
  // queries. Fails on an empty table, and the callers then take the plain search.
  bool build(const i32* segs, i32 nsegs) {
    segs_ = segs;
    nsegs_ = nsegs;
    i32 most = 0;
    const Mat<const i32> sg(segs, 2, nonneg(nsegs));
    for (i32 k = 1; k <= nsegs; ++k) most = std::max({most, mag(sg(1, k)), mag(sg(2, k))});
    return nsegs >= 1 && most >= 1 && idx_.build(segs, nsegs, nsegs, most);
  }
  void next_seg(i32 seg, i32 e, i32* cand, i32& ncand, i32 capacity, i32& flag) const {
    ncand = 0;
    flag = 0;
    const Mat<const i32> sg(segs_, 2, nonneg(nsegs_));
    const i32 own = mag(seg);
    // The distinct candidates, then in increasing number; past capacity
    // the flag is all that counts.
    i32 found[kRingCandidates + 1];
    // One place beyond the capacity: with room for 50, the 51st distinct candidate raises the
    // flag.
    const i32 limit = std::min(capacity, kRingCandidates) + 1;
    i32 nfound = 0;
    bool over = false;
    if (idx_.fits(e)) {
      idx_.for_each(e, [&](i32 j) {
        if (over || j == own) return;
        // A marked entry is negative and cannot equal e, so walked directions drop out by
        // themselves. Leaving along the first entry gives j, along the second -j.
        const i32 s = sg(1, j) == e ? j : sg(2, j) == e ? -j : 0;
        if (s == 0) return;
        for (i32 i = 0; i < nfound; ++i)
          if (found[i] == s) return;
        found[nfound++] = s;
        over = nfound >= limit;
      });
    }
    if (over) {
      flag = 1;
      return;
    }
    std::sort(found, found + nfound, [](i32 a, i32 b) { return mag(a) < mag(b); });
    const Vec<i32> c(cand, nonneg(capacity));
    for (i32 i = 0; i < nfound; ++i) c(++ncand) = found[i];
  }
  // Forward directions are used up before backward ones are offered; s = 0 means that no direction
  // is left to walk.
  void first_free(i32& s) {
    const Mat<const i32> sg(segs_, 2, nonneg(nsegs_));
    s = 0;
    while (fwd_ <= nsegs_ && sg(1, fwd_) <= 0) ++fwd_;
    if (fwd_ <= nsegs_) {
      s = fwd_;
      return;
    }
    while (bwd_ <= nsegs_ && sg(2, bwd_) <= 0) ++bwd_;
    if (bwd_ <= nsegs_) s = -bwd_;
  }

 private:
  const i32* segs_ = nullptr;
  i32 nsegs_ = 0;
  // Lowest segment not yet ruled out in each direction; valid only while entries are not turned
  // positive again during a walk.
  i32 fwd_ = 1, bwd_ = 1;
  detail::EdgeIncidence idx_;
};

// The walk of the outer face; next(seg, e, cand, ncand, cap, flag) lists
// the candidates at e.
template <class Next>
void outline_ring(const f64* pts, i32 ld, i32 ix, i32 iy, i32* edges, i32 ecount, i32* ring,
                  i32& count, i32 cap, i32 start, i32& status, Next next_seg) {
  // The candidate buffer is static, so two walks of the same instantiation must not overlap in
  // time. Status 1 means no room in ring, 2 too many candidates at a point, 3 no free edge at
  // start, and -1 a dead end.
  static i32 cand[kRingCandidates];
  const Vec<i32> r(ring, nonneg(cap));
  count = 0;
  status = 0;
  if (cap < 2) {
    status = 1;
    return;
  }
  i32 ncand = 0, flag = 0;
  // An edge whose first entry is start is taken at once; only when there is none do the edges
  // ending there compete by their turn from the east.
  i32 current = CTR_FIND_EDGE_END(start, edges, ecount);
  if (current == 0) {
    next_seg(0, start, cand, ncand, kRingCandidates, flag);
    if (flag != 0) {
      status = 2;
      return;
    }
    if (ncand == 0) {
      status = 3;
      return;
    }
    current = turn_from_east(pts, ld, ix, iy, edges, cand, ncand, start);
  }
  i32 from = 0, to = 0;
  walk_ends(edges, current, from, to);
  r(++count) = start;
  r(++count) = to;
  mark_walked(edges, current);
  // Every step walks a direction not walked before.
  const i64 steps = 2 * i64{ecount};
  for (i64 s = 1; s <= steps; ++s) {
    walk_ends(edges, current, from, to);
    next_seg(current, to, cand, ncand, kRingCandidates, flag);
    if (flag != 0) {
      status = 2;
      return;
    }
    i32 next = 0;
    CHAIN_STEP(pts, ld, ix, iy, edges, cand, ncand, current, next);
    if (next == 0) {
      status = -1;
      return;
    }
    if (count >= cap) {
      status = 1;
      return;
    }
    i32 f = 0, far = 0;
    walk_ends(edges, next, f, far);
    r(++count) = far;
    mark_walked(edges, next);
    // The closed ring holds start at both ends, and a 0 is written behind it without being
    // counted. A ring that fills the buffer exactly therefore reports status 1.
    if (far == start) {
      if (count < cap)
        r(count + 1) = 0;
      else
        status = 1;
      return;
    }
    current = next;
  }
}

}  // namespace

void CTR_OUTLINE_RING_plain(const f64* pts, i32 ld, i32 ix, i32 iy, i32* edges, i32 ecount,
                            i32* ring, i32& count, i32 cap, i32 start, i32& status) {
  outline_ring(pts, ld, ix, iy, edges, ecount, ring, count, cap, start, status,
               [&](i32 seg, i32 e, i32* cand, i32& ncand, i32 capacity, i32& flag) {
                 CHAIN_NEXT_SEG(seg, e, edges, ecount, cand, ncand, capacity, flag);
               });
}

// The edges keep their marks on return; the loop walk that follows in the full build relies on
// them to leave the outer face out.
void CTR_OUTLINE_RING(const f64* pts, i32 ld, i32 ix, i32 iy, i32* edges, i32 ecount, i32* ring,
                      i32& count, i32 cap, i32 start, i32& status) {
  SegIndex idx;
  if (!idx.build(edges, ecount))
    return CTR_OUTLINE_RING_plain(pts, ld, ix, iy, edges, ecount, ring, count, cap, start, status);
  outline_ring(pts, ld, ix, iy, edges, ecount, ring, count, cap, start, status,
               [&](i32 seg, i32 e, i32* cand, i32& ncand, i32 capacity, i32& flag) {
                 idx.next_seg(seg, e, cand, ncand, capacity, flag);
               });
}

// Each closed chain is written with its first point repeated and a 0 behind it: a triangle gives
// 1, 2, 3, 1, 0. The 0 after the last chain is taken off at the end. Flag 1 means that the list is
// full, 2 that a point has too many candidates.
void CHAIN_FROM_SEGS_INDEXED(const f64* P, i32 n, i32 ix, i32 iy, i32* segs, i32 nsegs,
                             i32* list, i32& count, i32 capacity, i32& flag) {
  static i32 cand[kRingCandidates];
  SegIndex idx;
  if (!idx.build(segs, nsegs))
    return CHAIN_FROM_SEGS(P, n, ix, iy, segs, nsegs, list, count, capacity, flag);
  const Vec<i32> l(list, nonneg(capacity));
  count = 0;
  flag = 0;
  // One chain a round, as many rounds as segments.
  for (i32 round = 1; round <= nsegs; ++round) {
    const i32 begin = count;
    i32 s = 0;
    idx.first_free(s);
    if (s == 0) break;
    if (i64{count} + 2 > capacity) {
      flag = 1;
      return;
    }
    i32 first = 0, to = 0;
    walk_ends(segs, s, first, to);
    l(++count) = first;
    l(++count) = to;
    mark_walked(segs, s);
    i32 current = s;
    bool dead = false, closed = false;
    const i64 steps = 2 * i64{nsegs};
    for (i64 step = 1; step <= steps && !dead && !closed; ++step) {
      i32 from = 0, e = 0;
      walk_ends(segs, current, from, e);
      i32 ncand = 0, full = 0;
      idx.next_seg(current, e, cand, ncand, kRingCandidates, full);
      if (full != 0) {
        flag = 2;
        return;
      }
      i32 next = 0;
      CHAIN_STEP(P, n, ix, iy, segs, cand, ncand, current, next);
      if (next == 0) {
        count = begin;  // a dead end: the chain goes, its segments stay walked
        dead = true;
        continue;
      }
      if (count >= capacity) {
        flag = 1;
        return;
      }
      i32 fn = 0, tn = 0;
      walk_ends(segs, next, fn, tn);
      l(++count) = tn;
      mark_walked(segs, next);
      if (tn == first) {
        if (count >= capacity) {
          flag = 1;
          return;
        }
        l(++count) = 0;
        closed = true;
      }
      current = next;
    }
  }
  // The separator after the last chain goes.
  if (count > 0 && l(count) == 0) --count;
}

// ---- coding the loops ------------------------------------------------------

i32 CTR_FIND_IN_LOOP(i32 value, const i32* list, const i32* table, i32 row) {
  const Mat<const i32> t(table, 3, kUnknownCount);
  const Vec<const i32> l(list, kUnknownCount);
  for (i32 j = t(2, row); j <= t(3, row); ++j)
    if (mag(l(j)) == value) return j;
  return 0;
}

// Codes at most one row: the first still uncoded one that holds both a and b and has no positive
// area. The points need not be neighbours in the loop.
void CTR_CODE_LOOP_WITH_PIECE(const f64* pts, const i32* list, i32* table, i32 nloops, i32 a,
                              i32 b, i32 c) {
  const Mat<i32> t(table, 3, nonneg(nloops));
  for (i32 r = 1; r <= nloops; ++r) {
    if (t(1, r) != 0 || CTR_FIND_IN_LOOP(a, list, table, r) == 0 ||
        CTR_FIND_IN_LOOP(b, list, table, r) == 0 || row_area(pts, list, table, r) > 0.0)
      continue;
    t(1, r) = c;
    return;
  }
}

// Each borehole piece (i, i + 1) offers the code below its first point i. Table order decides
// which row gets it, and a row coded by an earlier piece is passed over.
void CTR_CODES_FROM_BOREHOLES_plain(const i32* attr, const f64* pts, const i32* btab, i32 nb,
                                    const i32* list, i32* table, i32 nloops) {
  const Mat<const i32> bt(btab, 3, nonneg(nb));
  for (i32 r = 1; r <= nb; ++r)
    for (i32 i = bt(2, r); i <= bt(3, r) - 1; ++i) {
      i32 f4 = 0, above = 0, below = 0;
      XSC_DECODE_ATTR(attr, i, f4, above, below);
      CTR_CODE_LOOP_WITH_PIECE(pts, list, table, nloops, i, i + 1, below);
    }
}

void CTR_CODES_FROM_BOREHOLES(const i32* attr, const f64* pts, const i32* btab, i32 nb,
                              const i32* list, i32* table, i32 nloops) {
  const Mat<i32> t(table, 3, nonneg(nloops));
  const Mat<const i32> bt(btab, 3, nonneg(nb));
  // The index needs rows in list order that do not overlap: each position
  // then belongs to one row, and positions in ascending order meet the rows
  // in table order.
  i32 npos = 0;
  bool ordered = nloops >= 1;
  for (i32 r = 1; r <= nloops && ordered; ++r) {
    // Rows 1..4 and 6..9 pass; rows 1..4 and 4..8 do not, because position 4 would belong to two
    // rows.
    ordered = t(2, r) > npos && t(3, r) >= t(2, r);
    npos = std::max(npos, t(3, r));
  }
  if (!ordered) return CTR_CODES_FROM_BOREHOLES_plain(attr, pts, btab, nb, list, table, nloops);
  const Vec<const i32> l(list, npos);
  Scratch<i32> row_of(i64{npos} + 1);
  Scratch<f64> area(i64{nloops} + 1);
  KeyGroups at;
  if (!row_of.ok() || !area.ok() ||
      !at.build(npos, [&](i64 i) { return i64{mag(l(static_cast<i32>(i)))}; }))
    return CTR_CODES_FROM_BOREHOLES_plain(attr, pts, btab, nb, list, table, nloops);
  // Positions between rows keep 0 and are skipped below. Areas are worked out once per row, since
  // coding changes neither the points nor the list.
  for (i32 i = 0; i <= npos; ++i) row_of[i] = 0;
  for (i32 r = 1; r <= nloops; ++r) {
    for (i32 j = t(2, r); j <= t(3, r); ++j) row_of[j] = r;
    area[r] = row_area(pts, list, table, r);
  }
  for (i32 b = 1; b <= nb; ++b)
    for (i32 i = bt(2, b); i <= bt(3, b) - 1; ++i) {
      i32 f4 = 0, above = 0, below = 0;
      XSC_DECODE_ATTR(attr, i, f4, above, below);
      const i32 gi = at.find(i), gn = at.find(i64{i} + 1);
      if (gi == 0 || gn == 0) continue;
      i32 last_row = 0;
      for (i32 k = at.first(gi); k < at.end(gi); ++k) {
        const i32 r = row_of[at.member(k)];
        // A closed loop holds its first point twice, and comparing with the last row avoids
        // testing it again.
        if (r == 0 || r == last_row) continue;
        last_row = r;
        if (t(1, r) != 0 || area[r] > 0.0) continue;
        bool holds = false;
        for (i32 m = at.first(gn); m < at.end(gn) && !holds; ++m) holds = row_of[at.member(m)] == r;
        if (!holds) continue;
        t(1, r) = below;
        break;
      }
    }
}

// Only holes still at code 0 take the code of row. The gathered list is read from its second entry
// on. A null holes pointer selects the search without a list, which compares loops pairwise and
// needs no work table.
void CTR_CODE_HOLES_FROM_OUTER(const f64* pts, i32 ld, i32 ix, i32 iy, const i32* list,
                               i32* table, i32 nloops, i32 row, i32* holes, i32& nholes, f64 tol) {
  const Mat<i32> t(table, 3, nonneg(nloops));
  nholes = 0;
  if (holes != nullptr) {
    EDT_GATHER_HOLES_ALL(pts, ld, ix, iy, list, table, nloops, row, holes, nholes, tol);
    const Vec<const i32> h(holes, nholes);
    for (i32 j = 2; j <= nholes; ++j)
      if (t(1, h(j)) == 0) t(1, h(j)) = t(1, row);
    return;
  }
  // Without a list: a loop of area 0 or more inside row that lies in no
  // other such loop is a hole of row.
  auto candidate = [&](i32 b) {
    if (b == row || RING_AREA_PARTS(pts, ld, ix, iy, list, t(2, b), t(3, b)) < 0.0) return false;
    i32 answer = 0;
    EDT_LOOP_INSIDE_LOOP(pts, ld, ix, iy, list, table, row, b, tol, answer);
    return answer == 2;
  };
  for (i32 b = 1; b <= nloops; ++b) {
    if (t(1, b) != 0 || !candidate(b)) continue;
    bool nested = false;
    // A loop inside another candidate belongs to that one, not directly to row: with a loop C in a
    // hole B of row, only B is coded here.
    for (i32 c = 1; c <= nloops && !nested; ++c) {
      if (c == b || !candidate(c)) continue;
      i32 answer = 0;
      EDT_LOOP_INSIDE_LOOP(pts, ld, ix, iy, list, table, c, b, tol, answer);
      nested = answer == 2;
    }
    if (!nested) t(1, b) = t(1, row);
  }
}

i32 CTR_FIND_IN_LIST(i32 value, const i32* list, i32 count) {
  const Vec<const i32> l(list, nonneg(count));
  for (i32 i = 1; i <= count; ++i)
    if (l(i) == value) return i;
  return 0;
}

// Answers 1 above, 2 below, 0 on the line and -1 undecided, as for points outside the line's
// stations or at an end of the segment being tested. For a top from (0, 10) to (10, 20), the point
// (5, 16) lies above the height 15 and gives 1. The end stations are read from the first and last
// entry, so top must run from left to right.
i32 CTR_POINT_VS_TOP_LINE(const f64* pts, i32 p, const i32* top, i32 k) {
  if (k < 2) return -1;
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const Vec<const i32> t(top, k);
  const f64 x = pt(1, p), y = pt(2, p);
  if (x < pt(1, t(1)) || x > pt(1, t(k))) return -1;
  // Level with a vertex: above, below or undecided by the elevations.
  auto level = [&](i32 v) { return y > pt(2, v) ? 1 : y < pt(2, v) ? 2 : -1; };
  for (i32 j = 1; j <= k - 1; ++j) {
    const i32 a = t(j), b = t(j + 1);
    if (p == a || p == b) return -1;
    if (PLN_EQ_TOL(x, pt(1, a), kFullTol) == 1) return level(a);
    if (PLN_EQ_TOL(x, pt(1, b), kFullTol) == 1) return level(b);
    if (x < std::min(pt(1, a), pt(1, b)) || x > std::max(pt(1, a), pt(1, b))) continue;
    f64 kk = 0.0, bb = 0.0;
    PLN_LINE_KB(pt(1, a), pt(2, a), pt(1, b), pt(2, b), kk, bb);
    const i32 side = PLN_SIDE_OF_SEG(pt(1, a), pt(2, a), pt(1, b), pt(2, b), kk, bb, x, y, kFullTol);
    return side == 0 ? 1 : side == 1 ? 2 : 0;
  }
  return -1;
}

// Marks a loop -1 when it has no borehole point and no step whose two ends both lie in top.
// Borehole points are numbered 1 to L, so the number alone tells them apart. Loops of positive
// area are left as they are.
void CTR_MARK_FREE_LOOP(const f64* pts, const i32* btab, i32 nb, const i32* list, i32* table,
                        i32 row, const i32* top, i32 k) {
  const Mat<i32> t(table, 3, kUnknownCount);
  const Vec<const i32> l(list, kUnknownCount);
  if (row_area(pts, list, table, row) > 0.0) return;
  const i32 L = borehole_points(btab, nb);
  for (i32 j = t(2, row); j <= t(3, row); ++j)
    if (mag(l(j)) <= L) return;
  for (i32 j = t(2, row); j <= t(3, row) - 1; ++j)
    if (CTR_FIND_IN_LIST(mag(l(j)), top, k) != 0 && CTR_FIND_IN_LIST(mag(l(j + 1)), top, k) != 0)
      return;
  t(1, row) = -1;
}

// One point above the line is enough. The last entry is left out because a closed loop repeats its
// first point there.
void CTR_LOOP_ABOVE_TOP(const f64* pts, const i32* list, i32* table, i32 row, const i32* top,
                        i32 k) {
  const Mat<i32> t(table, 3, kUnknownCount);
  const Vec<const i32> l(list, kUnknownCount);
  for (i32 j = t(2, row); j <= t(3, row) - 1; ++j) {
    if (l(j) == 0) continue;
    if (CTR_POINT_VS_TOP_LINE(pts, mag(l(j)), top, k) == 1) {
      t(1, row) = -1;
      return;
    }
  }
}

void CTR_MARK_ABOVE_TOP(const f64* pts, const i32* btab, i32 nb, const i32* list, i32* table,
                        i32 nloops, const i32* top, i32 k) {
  const Mat<i32> t(table, 3, nonneg(nloops));
  for (i32 r = 1; r <= nloops; ++r) {
    if (EDT_LOOP_ENDS_ONLY(btab, nb, list, table, r) != 1) continue;
    CTR_MARK_FREE_LOOP(pts, btab, nb, list, table, r, top, k);
    if (t(1, r) >= 0) CTR_LOOP_ABOVE_TOP(pts, list, table, r, top, k);
  }
}

// ---- labels ----------------------------------------------------------------

void EDT_LABEL_DELETE(i32& n, f64* labels, i32* codes, i32 k) {
  const Mat<f64> lb(labels, 4, nonneg(n));
  const Vec<i32> c(codes, nonneg(n));
  // The last label moves into place k, so the order changes; k = n just shortens the list.
  for (i32 f = 1; f <= 4; ++f) lb(f, k) = lb(f, n);
  c(k) = c(n);
  --n;
}

void EDT_LABELS_DROP_UNMATCHED(i32& n, f64* labels, i32* codes) {
  // Each pass removes a label or moves on: at most 2n steps.
  i32 i = 1;
  while (i <= n) {
    // After a deletion the same place is looked at again, as it now holds the former last label:
    // codes (5, -3, 7, -2) become (5, -2, 7) and then (5, 7).
    if (Vec<const i32>(codes, n)(i) < 0)
      EDT_LABEL_DELETE(n, labels, codes, i);
    else
      ++i;
  }
}

// ---- the build ---------------------------------------------------------------

i32 CTR_REGIONS_FULL(const i32* attr, f64* pts, const i32* btab, i32 nb, i32* edges, i32& ecount,
                     i32 ecap, i32* top, i32 mode, i32 topcap, i32* list, i32& lcount, i32 lcap,
                     i32* table, i32& nloops, i32 tcap, i32* out1, i32& n1, i32 cap1, i32* out2,
                     i32& n2, i32 cap2, i32& nlabels, f64* labels, i32* lcodes) {
  // Static work lists: two builds must not run at the same time.
  static i32 s_left[kSideEndCap];
  static i32 s_right[kSideEndCap];
  // The outputs start empty, so that nothing after a failure reads what the
  // caller left in them.
  lcount = nloops = n1 = n2 = 0;
  if (ecount < 1) return 0;
  // Taken before the sides are closed and reused at the end, so the points scaled back are exactly
  // those scaled here.
  const i32 m = largest_point(edges, ecount);
  const Mat<i32> e(edges, 2, nonneg(ecap));
  const Vec<i32> tl(top, nonneg(topcap));

  // 1. The frame: borehole stations at least 1 apart, then the vertical
  // factor of the scaled section.
  f64 xf = 1.0, yf = kOneBoreholeFactor;
  // A single borehole has no gap between stations, so it keeps factor 1 and the fixed vertical
  // factor. Otherwise the stations are stretched first, and the vertical factor is worked out from
  // the stretched points.
  if (nb != 1) {
    CTR_SCALE_X_FACTOR(pts, btab, 3, nb, xf);
    scale_x(pts, m, xf);
    XSC_SCALE_FACTOR(pts, btab, 3, nb, yf);
  }
  XSC_SCALE_Y(pts, m, yf);
  CTR_SCALE_LABELS_Y(labels, nlabels, yf);
  CTR_SCALE_LABELS_X(labels, nlabels, xf);

  // The outline's work table holds a pair per edge as the count then stands
  // (the closing edges included).
  auto outline = [&](i32& status) {
    Scratch<i32> pairs(2 * i64{ecount});
    if (!pairs.ok()) {
      status = 1;
      return;
    }
    COL_OUTLINE(pts, edges, ecount, pairs.data(), out1, n1, cap1, out2, n2, cap2, status);
    // Only second entries lose their signs here; step 3 still reads the signs on the first
    // entries.
    for (i32 k = 1; k <= ecount; ++k) e(2, k) = mag(e(2, k));
  };

  i32 result = 0;
  // The number of top points given back in step 9, which is not k: mode 0 builds a top of nb
  // points but gives none back.
  const i32 k0 = mode < 0 ? 0 : mode;
  i32 k = 0;
  // traced says that loops exist to match labels with; go_on lets steps 8 and 9 run. A failed
  // linking of the sides sets only the second.
  bool traced = false, go_on = false;
  // The steps run in a lambda so that a return on failure still reaches step 10; leaving the
  // function directly would hand back scaled points and labels.
  [&] {
    // 2. The top line.
    if (mode == 0) {
      if (nb > topcap) {
        result = 8;
        return;
      }
      const Mat<const i32> bt(btab, 3, nonneg(nb));
      for (i32 i = 1; i <= nb; ++i) tl(i) = bt(2, i);
      k = nb;
    } else if (mode == 1) {
      if (topcap < 3) {
        result = 6;
        return;
      }
      i32 st = 0;
      outline(st);
      if (st != 0 || n1 < 1) {
        result = 6;
        return;
      }
      const Vec<const i32> u(out1, n1);
      // The caller's point is saved before its place is overwritten; it becomes the middle of a
      // three point top between the ends of the outline's first list.
      const i32 given = tl(1);
      tl(1) = u(1);
      tl(2) = given;
      tl(3) = u(n1);
      k = 3;
    } else {
      k = std::min(mode, nonneg(topcap));
    }
    // 3. Marks on entry: a marked point of the lower chain is listed again.
    for (i32 j = 1; j <= ecount; ++j) {
      if (e(1, j) < 0) {
        const i32 v = mag(e(1, j));
        if (CTR_FIND_IN_LIST(v, out2, n2) != 0) {
          if (n2 >= cap2) {
            result = 7;
            return;
          }
          Vec<i32>(out2, cap2)(++n2) = v;
        }
        e(1, j) = v;
      }
    }
    // A sign left here would count as a direction already walked in steps 5 and 6.
    for (i32 j = 1; j <= ecount; ++j) e(2, j) = mag(e(2, j));
    XSC_SNAP_ENDPOINTS(pts, edges, ecount, kFullTol);

    // 4. The sides.
    i32 nl = 0, nr = 0, st = 0;
    CTR_CLOSE_SIDES(pts, btab, nb, edges, ecount, ecap, s_left, nl, kSideEndCap, s_right, nr,
                    kSideEndCap, st);
    if (st == 2 || st == 3) {
      result = 5;
      return;
    }
    if (st == 1) {
      // The coding goes on over the (empty) tables.
      result = 1;
      go_on = true;
      return;
    }
    if (CTR_ALL_POINTS_USED(btab, nb, edges, ecount) == 0) {
      result = 1;
      return;
    }

    // 5. The outer face: from the lowest right-hand end (or, when no edge
    // starts there, the lower right corner), then turned to start at the
    // lowest left-hand end and split into the top line and the rest.
    const Vec<const i32> lv(s_left, kSideEndCap), rv(s_right, kSideEndCap);
    i32 s = nr > 0 ? rv(1) : 0;
    if (s == 0 || CTR_FIND_EDGE_END(s, edges, ecount) == 0)
      s = CTR_LOWER_RIGHT_END(pts, edges, ecount);
    CTR_OUTLINE_RING(pts, 2, 1, 2, edges, ecount, out1, n1, cap1, s, st);
    if (st != 0) {
      result = 6;
      return;
    }
    if (nl > 0) {
      i32 pos = 0;
      LST_FIND(lv(1), out1, n1, pos);
      if (pos > 1) LST_ROTATE_RING(out1, n1, pos);
    }
    SRF_CLIP_TOP(pts, out1, n1, cap1, out2, n2, cap2, st);
    if (st == 1 || st == 2) {
      result = st == 1 ? 7 : 6;
      return;
    }

    // 6. The other faces, walked into loops.
    i32 flag = 0;
    // The marks of the outer walk are still set, so its directions are not walked a second time.
    // Clearing them before this call would bring the outer face into the list.
    CHAIN_FROM_SEGS_INDEXED(pts, 2, 1, 2, edges, ecount, list, lcount, lcap, flag);
    if (flag == 1) {
      result = 3;
      return;
    }
    LST_DROP_SINGLE_PARTS(list, lcount);
    CTR_LOOPS_FROM_MARKS(list, lcount, table, nloops, tcap, flag);
    if (flag == 1) {
      result = 4;
      return;
    }
    for (i32 j = 1; j <= ecount; ++j) {
      e(1, j) = mag(e(1, j));
      e(2, j) = mag(e(2, j));
    }
    const Vec<i32> l(list, nonneg(lcount));
    for (i32 j = 1; j <= lcount; ++j) l(j) = mag(l(j));
    traced = true;

    // 7. Codes from the boreholes, from the loops around the holes, and
    // against the top line.
    CTR_CODES_FROM_BOREHOLES(attr, pts, btab, nb, list, table, nloops);
    {
      Scratch<i32> holes(i64{nloops} + 1);
      const Mat<const i32> t(table, 3, nonneg(nloops));
      // A hole coded here hands its code on to its own holes in the same pass if its row comes
      // later in the table.
      for (i32 r = 1; r <= nloops; ++r) {
        if (t(1, r) == 0) continue;  // nothing to hand on
        i32 nh = 0;
        CTR_CODE_HOLES_FROM_OUTER(pts, 2, 1, 2, list, table, nloops, r,
                                  holes.ok() ? holes.data() : nullptr, nh, kFullTol);
      }
    }
    CTR_MARK_ABOVE_TOP(pts, btab, nb, list, table, nloops, top, k);
    go_on = true;
  }();

  if (go_on) {
    // 8. The probe, the labels (matched only against traced loops: after a
    // failed side closing there are none, and the labels stay), the codes
    // above the ground to 0.
    CTR_CODE_ZERO_LOOPS(attr, pts, btab, nb, list, table, nloops);
    const Mat<i32> t(table, 3, nonneg(nloops));
    if (traced) {
      const Mat<f64> lb(labels, 4, nonneg(nlabels));
      const Vec<i32> lc(lcodes, nonneg(nlabels));
      // A label overrides the code of its region, and of two labels in one region the later wins.
      // The minus sign on an unmatched code marks the label for dropping, which is done after the
      // loop because dropping reorders the labels.
      for (i32 i = 1; i <= nlabels; ++i) {
        i32 row = 0;
        f64 box[4];
        EDT_LABEL_TO_REGION(pts, btab, nb, labels, i, list, table, nloops, row, box);
        if (row != 0) {
          t(1, row) = lc(i);
          for (i32 f = 1; f <= 4; ++f) lb(f, i) = box[f - 1];
        } else {
          lc(i) = negate(lc(i));
        }
      }
      EDT_LABELS_DROP_UNMATCHED(nlabels, labels, lcodes);
    }
    // Negative codes had to last until here: at 0 the probe would have tried to code those loops
    // again.
    for (i32 r = 1; r <= nloops; ++r)
      if (t(1, r) < 0) t(1, r) = 0;
    // 9. The outline of the network, then the top line given back in the
    // first list.
    i32 st = 0;
    outline(st);
    // Capped by the room in both arrays. The top points overwrite the outline's first list, and n1
    // then counts only them.
    const i32 kb = std::min({k0, nonneg(cap1), nonneg(topcap)});
    const Vec<i32> o1(out1, nonneg(cap1));
    for (i32 i = 1; i <= kb; ++i) o1(i) = tl(i);
    n1 = kb;
  }

  // 10. Back to the caller's frame.
  CTR_SCALE_LABELS_X(labels, nlabels, 1.0 / xf);
  if (nb != 1) scale_x(pts, m, 1.0 / xf);
  XSC_SCALE_Y(pts, m, 1.0 / yf);
  CTR_SCALE_LABELS_Y(labels, nlabels, 1.0 / yf);
  return result;
}

}  // namespace tarvik
