// Tracing of a finished section network into coded regions.
#include "sections/trace/network.hpp"

#include <algorithm>
#include <cmath>

#include "base/grid_index.hpp"
#include "planar/planar.hpp"
#include "sections/correlate/edge_incidence.hpp"
#include "sections/trace/loops.hpp"

namespace tarvik {

namespace {

// Turns the edges of a section network into loops of point numbers and gives each loop a region
// code read from the borehole intervals. The edge table itself carries the state of the walks: a
// negated first entry means the edge was walked forward, a negated second entry backward, so later
// steps skip that direction. The outer boundary is marked first, which leaves the inner directions
// to be chained into faces, and the chains are then turned into table rows and coded. Coding marks
// finished rows by negating their first position and restores the signs before the holes inherit
// their codes. The index and grid searches fall back to full scans when they cannot be set up.
constexpr f64 kTraceTol = f32(0.001f);

// One static buffer serves every outer walk, so two such walks must not run at the same time.
i32 s_outer[kOuterCandidates];

i32 nonneg(i32 n) { return n < 0 ? 0 : n; }
i32 mag(i32 v) { return v < 0 ? -v : v; }

// The candidates of CHAIN_NEXT_SEG at point p after segment seg, in table
// order, from the edges at p; flag 1 beyond the capacity.
void next_segs(const detail::EdgeIncidence& idx, Scratch<i32>& work, const Mat<const i32>& e,
               i32 seg, i32 p, i32* cand, i32& ncand, i32 cap, i32& flag) {
  i32 m = 0;
  idx.for_each(p, [&](i32 j) { work[m++] = j; });
  // The candidates must come out in table order, as a scan of the whole table would give them.
  // Sorting restores that order, and dropping repeats keeps an edge from being offered twice.
  std::sort(work.data(), work.data() + m);
  m = static_cast<i32>(std::unique(work.data(), work.data() + m) - work.data());
  ncand = 0;
  flag = 0;
  for (i32 i = 0; i < m; ++i) {
    const i32 j = work[i];
    // The edge just walked is left out, so the walk does not turn straight back on itself.
    if (j == mag(seg)) continue;
    // The live table is compared, not the index, so marks made after the index was built count.
    // Edge 4 = (7, 9) offers +4 at point 7; once walked forward it reads (-7, 9) and offers
    // nothing there, but still -4 at point 9.
    const i32 c = e(1, j) == p ? j : e(2, j) == p ? -j : 0;
    if (c == 0) continue;
    // The test comes after a further candidate is found, so a node with exactly cap candidates
    // still passes.
    if (ncand >= cap) {
      flag = 1;
      return;
    }
    cand[ncand++] = c;
  }
}

}  // namespace

void XSC_CHAINS_FROM_EDGES(const f64* pts, i32* edges, i32 ecount, i32* list, i32& lcount,
                           i32 lcap, i32& flag) {
  // The landed walker's room of candidates at a node (50).
  constexpr i32 kChainCandidates = 50;
  // Static like the outer walk's buffer: calls of this routine must not overlap.
  static i32 s_cand[kChainCandidates];
  const Mat<i32> e(edges, 2, nonneg(ecount));
  const Mat<const i32> ec(edges, 2, nonneg(ecount));
  Scratch<i32> work;
  detail::EdgeIncidence idx;
  i32 most = 0;
  // Some entries may already be negated by the outer walk, so the largest point number is taken
  // over magnitudes.
  for (i32 k = 1; k <= ecount; ++k) most = std::max({most, mag(e(1, k)), mag(e(2, k))});
  // Each edge can be listed at both of its ends, hence room for two entries per edge. With no
  // edges, or without room or index, the scanning routine does the whole job; nothing has been
  // marked or listed yet.
  if (ecount < 1 || !work.reserve(2 * i64{ecount}) || !idx.build(edges, ecount, ecount, most))
    return CHAIN_FROM_SEGS(pts, 2, 1, 2, edges, ecount, list, lcount, lcap, flag);
  const Vec<i32> l(list, nonneg(lcap));
  lcount = 0;
  flag = 0;
  // Directions are only ever marked walked, so the first free one in each
  // row never moves back: a cursor per row finds it.
  i32 c1 = 1, c2 = 1;
  // Forward directions are used up before backward ones, which come back negated; 0 means that
  // both rows are exhausted. The cursors live outside the lambda, so all calls together pass over
  // each row only once.
  auto first_free = [&]() {
    while (c1 <= ecount && e(1, c1) <= 0) ++c1;
    if (c1 <= ecount) return c1;
    while (c2 <= ecount && e(2, c2) <= 0) ++c2;
    return c2 <= ecount ? -c2 : 0;
  };
  // Must be called once per direction: a second call would flip the sign back and free the
  // direction again.
  auto walk = [&](i32 sg) {
    const i32 k = mag(sg), row = sg > 0 ? 1 : 2;
    e(row, k) = -e(row, k);
  };
  // Magnitudes are needed because either entry may already carry a mark.
  auto ends = [&](i32 sg, i32& from, i32& to) {
    const i32 a = mag(e(1, mag(sg))), b = mag(e(2, mag(sg)));
    from = sg > 0 ? a : b;
    to = sg > 0 ? b : a;
  };
  // One chain (CHAIN_EXTEND): -1 no free direction, -2 a dead end (the
  // chain goes, its directions stay walked), 1 the list or 2 a node's
  // candidates are full, 0 closed.
  auto extend = [&]() {
    // Remembers the list length before this chain, so that a dead end can cut the list back to it.
    const i32 start = lcount;
    const i32 s0 = first_free();
    if (s0 == 0) return -1;
    if (i64{lcount} + 2 > lcap) return 1;
    i32 first = 0, to = 0;
    ends(s0, first, to);
    l(++lcount) = first;
    l(++lcount) = to;
    walk(s0);
    i32 current = s0;
    // There are two directions per edge and each step uses up one, so this bound is enough for the
    // longest possible chain.
    for (i64 step = 1; step <= 2 * i64{ecount}; ++step) {
      i32 from = 0, at = 0;
      ends(current, from, at);
      i32 ncand = 0, full = 0;
      next_segs(idx, work, ec, current, at, s_cand, ncand, kChainCandidates, full);
      if (full != 0) return 2;
      i32 next = 0;
      CHAIN_STEP(pts, 2, 1, 2, edges, s_cand, ncand, current, next);
      if (next == 0) {
        // Only the points are taken back. The marks stay, so the next call of first_free moves on
        // instead of starting the same dead end again.
        lcount = start;
        return -2;
      }
      if (lcount >= lcap) return 1;
      i32 fn = 0, tn = 0;
      ends(next, fn, tn);
      // The point is stored before the closing test, so the start stands at both ends: a triangle
      // from point 5 is listed as 5 7 9 5 0.
      l(++lcount) = tn;
      walk(next);
      if (tn == first) {
        // A closed chain also needs room for its 0; without it the chain counts as not fitting.
        if (lcount < lcap) {
          l(++lcount) = 0;
          return 0;
        }
        return 1;
      }
      current = next;
    }
    return 0;
  };
  for (i32 round = 1; round <= ecount; ++round) {
    const i32 f = extend();
    if (f == -2) continue;
    if (f == 1 || f == 2) {
      flag = f;
      return;
    }
    if (f == -1) break;
  }
  // The 0 separates chains, so the one behind the last chain is dropped.
  if (lcount > 0 && l(lcount) == 0) --lcount;
}

void XSC_CHECK_CLOSING_SEGS(const f64* pts, const i32* edges, i32 n, i32 ecount, const i32* stab,
                            i32 nb, i32& flag) {
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const Mat<const i32> e(edges, 2, nonneg(ecount)), st(stab, 3, nonneg(nb));
  flag = 0;
  if (nb < 1) return;
  // The first point of a borehole stands for its station. The test expects the first borehole to
  // lie left of the last; with a single borehole both stations are equal and the flag stays 0.
  const f64 x1 = pt(1, st(2, 1)), x2 = pt(1, st(2, nb));
  // Edges up to n are the caller's own and may lie anywhere; only those appended after them are
  // tested.
  for (i32 k = n + 1; k <= ecount; ++k)
    for (i32 r = 1; r <= 2; ++r) {
      const f64 x = pt(1, mag(e(r, k)));
      if (x1 < x && x < x2) {
        flag = 1;
        return;
      }
    }
}

void XSC_MARK_OUTER_LOOP(const f64* pts, i32 ld, i32 ix, i32 iy, i32* edges, i32 ecount, i32* list,
                         i32& lcount, i32 lcap, i32& flag) {
  const PointView<const f64> p(pts, ld, ix, iy);
  const Mat<i32> e(edges, 2, nonneg(ecount));
  const Vec<i32> l(list, nonneg(lcap));
  flag = 0;
  lcount = 0;
  // The leftmost vertical edge (any station can be the least).
  i32 e0 = 0;
  f64 best = HUGE_VAL;
  for (i32 k = 1; k <= ecount; ++k) {
    const i32 a = mag(e(1, k)), b = mag(e(2, k));
    // The strict comparison keeps the first edge in table order among those at the same least
    // station.
    if (PLN_EQ_TOL(p.x(a), p.x(b), kTraceTol) == 1 && p.x(a) < best) {
      best = p.x(a);
      e0 = k;
    }
  }
  if (e0 == 0 || lcap < 2) {
    // Without a vertical edge the walk has nowhere to start.
    flag = 1;
    return;
  }
  // The walk starts downwards whichever way the edge is stored. For an edge (3, 8) with point 8
  // above point 3, start is 8, end is 3, the second entry is negated and cur becomes -e0, the
  // backward direction.
  const bool up = p.y(mag(e(2, e0))) > p.y(mag(e(1, e0)));
  const i32 start = mag(e(up ? 2 : 1, e0)), end = mag(e(up ? 1 : 2, e0));
  l(1) = start;
  l(2) = end;
  lcount = 2;
  if (up)
    e(2, e0) = -e(2, e0);
  else
    e(1, e0) = -e(1, e0);
  i32 cur = up ? -e0 : e0, at = end;
  Scratch<i32> work;
  detail::EdgeIncidence idx;
  i32 most = 0;
  // The starting edge is already marked here, so magnitudes are needed.
  for (i32 k = 1; k <= ecount; ++k) most = std::max({most, mag(e(1, k)), mag(e(2, k))});
  const bool fast = work.reserve(2 * i64{ecount}) && idx.build(edges, ecount, ecount, most);
  // A read-only view of the same table: marks written through e are seen by the next candidate
  // search.
  const Mat<const i32> ec(edges, 2, nonneg(ecount));
  for (i64 step = 1; step <= 2 * i64{ecount}; ++step) {
    i32 ncand = 0, f = 0;
    if (fast)
      next_segs(idx, work, ec, cur, at, s_outer, ncand, kOuterCandidates, f);
    else
      CHAIN_NEXT_SEG(cur, at, edges, ecount, s_outer, ncand, kOuterCandidates, f);
    if (f != 0) {
      flag = 2;
      return;
    }
    i32 next = 0;
    CHAIN_STEP(pts, ld, ix, iy, edges, s_outer, ncand, cur, next);
    if (next == 0) {
      flag = -1;
      return;
    }
    if (lcount >= lcap) {
      flag = 1;
      return;
    }
    const i32 j = mag(next);
    const i32 far = next > 0 ? mag(e(2, j)) : mag(e(1, j));
    l(++lcount) = far;
    // The sign is changed only while positive, so a mark can never be undone here.
    if (next > 0 && e(1, j) > 0) e(1, j) = -e(1, j);
    if (next < 0 && e(2, j) > 0) e(2, j) = -e(2, j);
    // The walk ends at the first return to the starting point. One free place must remain behind
    // the closing point, so a boundary that fills the list exactly still gives flag 1.
    if (far == start) {
      if (lcount >= lcap) flag = 1;
      return;
    }
    cur = next;
    at = far;
  }
}

namespace {

// Positive area means counter-clockwise; a loop of zero area is not a hole. The first position
// must be positive here, so rows marked as coded cannot be asked.
bool is_hole(const f64* pts, const i32* list, const i32* table, i32 r) {
  const Mat<const i32> t(table, 3, kUnknownCount);
  return RING_AREA_PARTS(pts, 2, 1, 2, list, t(2, r), t(3, r)) > 0.0;
}

// The holes (counter-clockwise loops: the outer boundaries of islands) take
// the code of the smallest clockwise loop around them: the one that holds
// their first point strictly inside (the island's own faces have it on
// their boundary).
template <class Hole>
void code_holes(const f64* pts, const i32* list, i32* table, i32 nloops, Hole hole) {
  const Mat<i32> t(table, 3, nonneg(nloops));
  const Vec<const i32> l(list, kUnknownCount);
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  for (i32 h = 1; h <= nloops; ++h) {
    if (!hole(h)) continue;
    const i32 v = mag(l(t(2, h)));
    f64 least = HUGE_VAL;
    for (i32 r = 1; r <= nloops; ++r) {
      if (hole(r)) continue;
      // Clockwise loops have negative area, so the sign is turned to compare sizes. Of two loops
      // of area 100 and 20 around a hole, the one of 20 gives its code; with equal areas the
      // earlier row wins. A hole with no loop around it keeps its code.
      const f64 a = -RING_AREA_PARTS(pts, 2, 1, 2, list, t(2, r), t(3, r));
      if (!(a < least) ||
          PIP_RING(list, t(2, r), t(3, r), pts, 2, 1, 2, pt(1, v), pt(2, v), kTraceTol) != 1)
        continue;
      least = a;
      // Codes are read only from rows that are not holes, so the order in which holes are treated
      // does not matter.
      t(1, h) = t(1, r);
    }
  }
}

}  // namespace

void XSC_CODE_LOOPS_plain(const i32* attr, const f64* pts, const i32* stab, i32 nb,
                          const i32* list, i32* table, i32 nloops) {
  const Mat<i32> t(table, 3, nonneg(nloops));
  const Mat<const i32> st(stab, 3, nonneg(nb));
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  for (i32 r = 1; r <= nloops; ++r) t(1, r) = 0;
  // A hole takes no code from the boreholes: the island inside it holds the
  // borehole intervals that reach it (and comes first on them).
  auto hole = [&](i32 r) { return is_hole(pts, list, table, r); };
  // Counts the loops still to be coded, so the borehole scan can stop as soon as none is left.
  i32 left = 0;
  for (i32 r = 1; r <= nloops; ++r)
    if (!hole(r)) ++left;
  for (i32 b = 1; b <= nb && left > 0; ++b) {
    for (i32 k = st(2, b); k <= st(3, b) - 1 && left > 0; ++k) {
      const f64 px = (pt(1, k) + pt(1, k + 1)) * 0.5, py = (pt(2, k) + pt(2, k + 1)) * 0.5;
      i32 f4 = 0, above = 0, below = 0;
      XSC_DECODE_ATTR(attr, k, f4, above, below);
      for (i32 r = 1; r <= nloops; ++r) {
        // The order of the two tests matters: a coded row has a negated first position, and hole()
        // would use it as a list position.
        if (t(2, r) < 0 || hole(r)) continue;  // coded, or a hole
        if (PIP_RING(list, t(2, r), t(3, r), pts, 2, 1, 2, px, py, kTraceTol) > 0) {
          t(1, r) = below;
          t(2, r) = -t(2, r);
          --left;
          // One interval codes at most one loop. If its midpoint lies on the side shared by rows 2
          // and 5, row 2 gets the code; if row 2 was coded earlier, row 5 gets it.
          break;
        }
      }
    }
  }
  // The signs must be restored before code_holes, which reads these entries as list positions.
  for (i32 r = 1; r <= nloops; ++r) t(2, r) = mag(t(2, r));
  code_holes(pts, list, table, nloops, hole);
}

void XSC_CODE_LOOPS(const i32* attr, const f64* pts, const i32* stab, i32 nb, const i32* list,
                    i32* table, i32 nloops) {
  const Mat<i32> t(table, 3, nonneg(nloops));
  const Mat<const i32> st(stab, 3, nonneg(nb));
  const Mat<const f64> pt(pts, 2, kUnknownCount);
  const Vec<const i32> l(list, kUnknownCount);
  // A loop answers PIP_RING > 0 only for points in its box grown by the
  // tolerance, or, with a crossing table that can fill (500 crossings), for
  // any point: the loops of many entries are asked always. The rest are
  // found through a grid of their boxes, each cell listing its loops in row
  // order.
  constexpr i32 kCrossingRoom = 500;
  Scratch<f64> box(4 * i64{nloops} + 4);
  Scratch<i32> big(i64{nloops} + 1);
  Scratch<i8> hole(i64{nloops} + 1);
  if (nloops < 1 || !box.ok() || !big.ok() || !hole.ok())
    return XSC_CODE_LOOPS_plain(attr, pts, stab, nb, list, table, nloops);
  // The boxes grow by four tolerances, well beyond the one PIP_RING allows, so rounding cannot
  // keep a loop out of a cell where it could answer.
  const f64 g = 4.0 * kTraceTol;
  f64 x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
  i32 nbig = 0;
  for (i32 r = 1; r <= nloops; ++r) {
    f64 a = HUGE_VAL, b = HUGE_VAL, c = -HUGE_VAL, d = -HUGE_VAL;
    for (i32 i = t(2, r); i <= t(3, r); ++i) {
      if (l(i) == 0) continue;
      const f64 x = pt(1, mag(l(i))), y = pt(2, mag(l(i)));
      if (!std::isfinite(x) || !std::isfinite(y))
        return XSC_CODE_LOOPS_plain(attr, pts, stab, nb, list, table, nloops);
      a = std::min(a, x);
      b = std::min(b, y);
      c = std::max(c, x);
      d = std::max(d, y);
    }
    // A loop without points keeps an inverted box (infinite bounds the wrong way round) and is
    // later entered into no cell.
    box[4 * (r - 1)] = a - g;
    box[4 * (r - 1) + 1] = b - g;
    box[4 * (r - 1) + 2] = c + g;
    box[4 * (r - 1) + 3] = d + g;
    // The difference is the number of steps in the loop: positions 10 to 510 give 500 and make it
    // big. Rows are added in ascending order, which the merge below relies on.
    if (t(3, r) - t(2, r) >= kCrossingRoom) big[nbig++] = r;
    if (a <= c) {
      x0 = std::min(x0, a - g);
      y0 = std::min(y0, b - g);
      x1 = std::max(x1, c + g);
      y1 = std::max(y1, d + g);
    }
  }
  // True only when no loop had a point to span a grid. Like the other fallbacks it comes before
  // the table is changed.
  if (!(x0 <= x1)) return XSC_CODE_LOOPS_plain(attr, pts, stab, nb, list, table, nloops);
  GridAxis ax, ay;
  grid_axes(x0, y0, x1 - x0, y1 - y0, nloops, ax, ay);
  CellLists grid;
  if (!grid.build(ax.cells * ay.cells, nloops, 16 * i64{nloops} + 1024, [&](i32 r, auto emit) {
        const f64* bx = &box[4 * (r - 1)];
        if (!(bx[0] <= bx[2])) return;
        for (i32 j = ay.cell(bx[1]); j <= ay.cell(bx[3]); ++j)
          for (i32 i = ax.cell(bx[0]); i <= ax.cell(bx[2]); ++i) emit(j * ax.cells + i);
      }))
    return XSC_CODE_LOOPS_plain(attr, pts, stab, nb, list, table, nloops);
  for (i32 r = 1; r <= nloops; ++r) t(1, r) = 0;
  i32 left = 0;
  for (i32 r = 1; r <= nloops; ++r) {
    // Found once, while all first positions are still positive, so the scan can test holes without
    // computing areas again.
    hole[r] = is_hole(pts, list, table, r) ? 1 : 0;
    if (hole[r] == 0) ++left;
  }
  for (i32 b = 1; b <= nb && left > 0; ++b) {
    for (i32 k = st(2, b); k <= st(3, b) - 1 && left > 0; ++k) {
      const f64 px = (pt(1, k) + pt(1, k + 1)) * 0.5, py = (pt(2, k) + pt(2, k + 1)) * 0.5;
      i32 f4 = 0, above = 0, below = 0;
      XSC_DECODE_ATTR(attr, k, f4, above, below);
      // The candidates in row order: the cell's loops merged with the big ones.
      const i32 c = (px >= x0 && px <= x1 && py >= y0 && py <= y1)
                        ? ay.cell(py) * ax.cells + ax.cell(px)
                        : -1;
      // A midpoint outside the common box has no cell, and only the big loops are asked.
      const i32* ci = c >= 0 ? grid.begin(c) : nullptr;
      const i32* ce = c >= 0 ? grid.end(c) : nullptr;
      i32 bi = 0;
      while (ci != ce || bi < nbig) {
        i32 r = 0;
        // Merges two ascending lists so that the first match is the same as in a scan of all rows.
        // Cell loops 2 5 9 and big loops 5 7 are asked as 2 5 7 9; a row in both lists is taken
        // once.
        if (ci != ce && (bi >= nbig || *ci <= big[bi])) {
          r = *ci++;
          if (bi < nbig && big[bi] == r) ++bi;
        } else {
          r = big[bi++];
        }
        if (t(2, r) < 0 || hole[r] != 0) continue;  // coded, or a hole
        if (PIP_RING(list, t(2, r), t(3, r), pts, 2, 1, 2, px, py, kTraceTol) > 0) {
          t(1, r) = below;
          t(2, r) = -t(2, r);
          --left;
          break;
        }
      }
    }
  }
  for (i32 r = 1; r <= nloops; ++r) t(2, r) = mag(t(2, r));
  code_holes(pts, list, table, nloops, [&](i32 r) { return hole[r] != 0; });
}

// Returns 0 when the loops are traced and coded, 1 when the side closing fails, 3 when a walk
// fails and 4 when the loop table cannot be made. Edges added by the closing stay in the caller's
// table.
i32 XSC_TRACE_NETWORK(const i32* attr, f64* pts, const i32* stab, i32 nb, i32* edges, i32& ecount,
                      i32 ecap, i32* list, i32& lcount, i32 lcap, i32* table, i32& nloops,
                      i32 tcap) {
  const Mat<i32> e(edges, 2, nonneg(ecap));
  i32 m = 0;
  // Taken before any edge is added, and used for both scalings so that they cover the same points.
  for (i32 k = 1; k <= ecount; ++k) m = std::max({m, mag(e(1, k)), mag(e(2, k))});
  CTR_ORIENT_SEGS(pts, edges, ecount);
  f64 s = 1.0;
  XSC_SCALE_FACTOR(pts, stab, 3, nb, s);
  XSC_SCALE_Y(pts, m, s);
  lcount = 0;
  nloops = 0;
  // Every return after the scaling must go through here, or the caller would get back scaled
  // elevations and negated edges. ecount is read at the time of the call, so added edges are
  // unmarked too.
  auto done = [&](i32 status) {
    // The marks are the tracing's own; the scale is undone.
    for (i32 k = 1; k <= ecount; ++k) {
      e(1, k) = mag(e(1, k));
      e(2, k) = mag(e(2, k));
    }
    XSC_SCALE_Y(pts, m, 1.0 / s);
    return status;
  };
  // Keeps the count before the closing, so that the check below can tell added edges from the
  // caller's.
  const i32 n = ecount;
  i32 st = 0;
  CTR_PREPARE_SEGS(pts, edges, ecount, ecap, st);
  if (st != 0) return done(1);
  i32 flag = 0;
  XSC_CHECK_CLOSING_SEGS(pts, edges, n, ecount, stab, nb, flag);
  if (flag != 0) return done(1);
  // Has to run before the chaining: directions of the outer boundary left unmarked would be
  // chained as a loop of their own.
  XSC_MARK_OUTER_LOOP(pts, 2, 1, 2, edges, ecount, list, lcount, lcap, flag);
  if (flag != 0) return done(3);
  // Starts the list again from its first position, so of the outer walk only the edge marks live
  // on.
  XSC_CHAINS_FROM_EDGES(pts, edges, ecount, list, lcount, lcap, flag);
  if (flag == 1) return done(3);
  LST_DROP_SINGLE_PARTS(list, lcount);
  CTR_LOOPS_FROM_MARKS(list, lcount, table, nloops, tcap, flag);
  if (flag != 0) return done(4);
  const Vec<i32> l(list, nonneg(lcount));
  for (i32 i = 1; i <= lcount; ++i) l(i) = mag(l(i));
  XSC_CODE_LOOPS(attr, pts, stab, nb, list, table, nloops);
  return done(0);
}

}  // namespace tarvik
