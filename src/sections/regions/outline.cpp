// The outline of a section network: upper and lower chains.
#include "sections/regions/outline.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "base/scratch.hpp"
#include "planar/planar.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

// Splits a network of edges into its upper and lower chain by marking the edges that do not belong
// and linking those left over. COL_OUTLINE drives it: dangling edges are peeled, steep ends and
// beaten edges are marked, and COL_CHAIN_COLLECT links the rest. The lower pass then repeats this
// with the upper chain's edges marked as well. The marks in the edge table are the state the steps
// share, and collecting clears them, so the peel has to run again before the second pass. Peel and
// envelope scan each have an indexed form that falls back to a plain one when scratch storage
// fails.
i32 nonneg(i32 n) { return n < 0 ? 0 : n; }
bool marked(const Mat<i32>& e, i32 k) { return e(2, k) < 0; }
// Taking the absolute value first keeps a second marking harmless; a bare negation would unmark an
// edge the peel had already marked.
void mark(const Mat<i32>& e, i32 k) { e(2, k) = -std::abs(e(2, k)); }

// The least and greatest station of the edge ends, from 1e9 and -1e9.
void station_range(const f64* pts, const i32* edges, i32 ne, f64& xmin, f64& xmax) {
  f64 ymin = 0.0, ymax = 0.0;
  COL_POINT_EXTREMES(pts, edges, ne, xmin, xmax, ymin, ymax);
}

// Ends at the least or greatest station never dangle.
bool side_end(const f64* pts, i32 p, f64 xmin, f64 xmax) {
  const f64 x = Mat<const f64>(pts, 2, kUnknownCount)(1, p);
  return PLN_EQ_TOL(x, xmin, kOutlineTol) == 1 || PLN_EQ_TOL(x, xmax, kOutlineTol) == 1;
}

// The peel of COL_PRUNE_DANGLING_plain through the edges of each point: an
// edge with a dangling end stays dangling while edges are marked (degrees
// only fall), so every order of marking ends with the same marks.
bool prune_indexed(const f64* pts, i32* edges, i32 ne, f64 xmin, f64 xmax) {
  const Mat<i32> e(edges, 2, ne);
  i32 vmax = 0;
  for (i32 k = 1; k <= ne; ++k)
    for (i32 j = 1; j <= 2; ++j)
      if (std::abs(e(j, k)) > vmax) vmax = std::abs(e(j, k));
  // Points run from 0 to vmax, and start needs one slot more because counts are entered at v + 1.
  Scratch<i32> degree(i64{vmax} + 2);
  Scratch<i32> start(i64{vmax} + 2);
  Scratch<i32> inc(2 * i64{ne} + 1);
  // Each edge is pushed at first and at most once more per end.
  const i64 room = 3 * i64{ne} + 1;
  Scratch<i32> stack(room);
  // Both failure returns come before the first mark, so the plain peel can take over from an
  // unchanged edge table.
  if (!degree.ok() || !start.ok() || !inc.ok() || !stack.ok()) return false;
  for (i32 v = 0; v <= vmax + 1; ++v) degree[v] = start[v] = 0;
  // Edges of each point (unmarked ones), and the degrees as the plain scan
  // counts them (an edge from a point to itself once).
  for (i32 k = 1; k <= ne; ++k) {
    if (marked(e, k)) continue;
    const i32 a = std::abs(e(1, k)), b = std::abs(e(2, k));
    ++degree[a];
    // Counting one slot late makes the running sum below give the first position of each point.
    // With two edges at point 1 and one at point 2, start[1..3] becomes 0, 2, 3: point 1 owns
    // inc[0..1] and point 2 owns inc[2].
    ++start[a + 1];
    if (b != a) {
      ++degree[b];
      ++start[b + 1];
    }
  }
  for (i32 v = 1; v <= vmax + 1; ++v) start[v] += start[v - 1];
  {
    // A moving copy of the starts; start itself must stay intact, as the peel reads each point's
    // range from it.
    Scratch<i32> fill(i64{vmax} + 1);
    if (!fill.ok()) return false;
    for (i32 v = 0; v <= vmax; ++v) fill[v] = start[v];
    for (i32 k = 1; k <= ne; ++k) {
      if (marked(e, k)) continue;
      const i32 a = std::abs(e(1, k)), b = std::abs(e(2, k));
      inc[fill[a]++] = k;
      if (b != a) inc[fill[b]++] = k;
    }
  }
  // Reads the live degrees, so the answer for a point can turn from false to true as edges are
  // marked, but not back.
  auto dangles = [&](i32 v) { return degree[v] < 2 && !side_end(pts, v, xmin, xmax); };
  i32 top = 0;
  for (i32 k = 1; k <= ne; ++k) {
    if (marked(e, k)) continue;
    if (dangles(std::abs(e(1, k))) || dangles(std::abs(e(2, k)))) stack[top++] = k;
  }
  // Every edge is marked once and pushed at most once per end.
  while (top > 0) {
    const i32 k = stack[--top];
    // An edge can lie on the stack more than once. Without this test its ends would lose a degree
    // for each copy.
    if (marked(e, k)) continue;
    mark(e, k);
    const i32 a = std::abs(e(1, k)), b = std::abs(e(2, k));
    --degree[a];
    if (b != a) --degree[b];
    for (const i32 v : {a, b}) {
      // A chain is eaten from its loose end: with edges (1,2), (2,3), (3,4) and only point 1 at a
      // side station, (3,4) goes first, point 3 drops to degree 1 and releases (2,3), which in
      // turn releases (1,2).
      if (!dangles(v)) continue;
      for (i32 j = start[v]; j < start[v + 1]; ++j)
        if (!marked(e, inc[j]) && top < room) stack[top++] = inc[j];
    }
  }
  return true;
}

}  // namespace

void COL_POINT_EXTREMES(const f64* pts, const i32* edges, i32 ne, f64& xmin, f64& xmax, f64& ymin,
                        f64& ymax) {
  const Mat<const i32> e(edges, 2, nonneg(ne));
  const Mat<const f64> p(pts, 2, kUnknownCount);
  xmin = ymin = 1e9;
  xmax = ymax = -1e9;
  for (i32 k = 1; k <= ne; ++k)
    for (i32 j = 1; j <= 2; ++j) {
      // Marked edges count too, so the side stations stay the same however many edges have been
      // peeled. With no edges the start values 1e9 and -1e9 come back.
      const i32 v = std::abs(e(j, k));
      if (v == 0) continue;
      if (p(1, v) < xmin) xmin = p(1, v);
      if (p(1, v) > xmax) xmax = p(1, v);
      if (p(2, v) < ymin) ymin = p(2, v);
      if (p(2, v) > ymax) ymax = p(2, v);
    }
}

i32 COL_END_DEGREE(const f64* pts, const i32* edges, i32 ne, i32 p, f64 xmin, f64 xmax) {
  const f64 x = Mat<const f64>(pts, 2, kUnknownCount)(1, p);
  // The codes 11 and 12 are both at least 2, so the degree test in COL_FIND_DANGLING passes side
  // ends without a separate case.
  if (PLN_EQ_TOL(x, xmin, kOutlineTol) == 1) return 11;
  if (PLN_EQ_TOL(x, xmax, kOutlineTol) == 1) return 12;
  const Mat<const i32> e(edges, 2, nonneg(ne));
  i32 n = 0;
  // The two ends are joined by "or", so an edge from a point to itself adds one, not two; the
  // indexed peel counts the same way.
  for (i32 k = 1; k <= ne; ++k)
    if (e(2, k) > 0 && (std::abs(e(1, k)) == p || e(2, k) == p)) ++n;
  return n;
}

i32 COL_FIND_DANGLING(const f64* pts, const i32* edges, i32 ne, f64 xmin, f64 xmax) {
  const Mat<const i32> e(edges, 2, nonneg(ne));
  for (i32 k = 1; k <= ne; ++k) {
    if (e(2, k) < 0) continue;
    if (COL_END_DEGREE(pts, edges, ne, std::abs(e(1, k)), xmin, xmax) < 2 ||
        COL_END_DEGREE(pts, edges, ne, e(2, k), xmin, xmax) < 2)
      return k;
  }
  return 0;
}

void COL_PRUNE_DANGLING_plain(const f64* pts, i32* edges, i32 ne) {
  f64 xmin = 0.0, xmax = 0.0;
  station_range(pts, edges, ne, xmin, xmax);
  const Mat<i32> e(edges, 2, nonneg(ne));
  // Each pass marks one edge, so ne passes are enough. The search restarts at edge 1 because a
  // mark can leave an earlier edge dangling.
  for (i32 n = 1; n <= ne; ++n) {
    const i32 k = COL_FIND_DANGLING(pts, edges, ne, xmin, xmax);
    if (k == 0) return;
    mark(e, k);
  }
}

void COL_PRUNE_DANGLING(const f64* pts, i32* edges, i32 ne) {
  f64 xmin = 0.0, xmax = 0.0;
  station_range(pts, edges, ne, xmin, xmax);
  if (ne > 0 && prune_indexed(pts, edges, ne, xmin, xmax)) return;
  COL_PRUNE_DANGLING_plain(pts, edges, ne);
}

void COL_MARK_END_VERTICALS(const f64* pts, i32* edges, i32 ne) {
  f64 xmin = 0.0, xmax = 0.0;
  station_range(pts, edges, ne, xmin, xmax);
  const Mat<i32> e(edges, 2, nonneg(ne));
  const Mat<const f64> p(pts, 2, kUnknownCount);
  for (i32 k = 1; k <= ne; ++k) {
    if (marked(e, k)) continue;
    const i32 a = std::abs(e(1, k)), b = e(2, k);
    // Compares exactly, without kOutlineTol: an edge is a candidate as soon as one of its ends is
    // at an extreme station.
    const bool inside = p(1, a) > xmin && p(1, a) < xmax && p(1, b) > xmin && p(1, b) < xmax;
    if (inside) continue;
    const f64 dx = p(1, b) - p(1, a), dy = p(2, b) - p(2, a);
    // With dx = 1 and dy = 4 the length is about 4.12 and the limit 1.24, so the edge is marked;
    // with dx = 2 the limit is about 1.34 and it stays. An edge of zero length also stays, since 0
    // < 0 is false.
    if (std::abs(dx) < kSteepShare * std::sqrt(dx * dx + dy * dy)) mark(e, k);
  }
}

f64 COL_TWO_CHAIN_AREA(const f64* pts, const i32* P, i32 s, i32 e, const i32* Q, i32 s2, i32 e2) {
  const Mat<const f64> p(pts, 2, kUnknownCount);
  const Vec<const i32> cp(P, kUnknownCount), cq(Q, kUnknownCount);
  // Shifting the heights does not change a closed sum, but keeps the products small when
  // elevations are large. Entries in both ranges must be non-zero, as each is used as a point
  // index.
  const f64 y0 = p(2, std::abs(cp(s)));
  f64 sum = 0.0;
  auto step = [&](i32 a, i32 b) {
    if (a == b) return;
    // For P from (0,0) to (1,0) and Q from (0,1) to (1,1), only the step back along Q counts: (1 -
    // 0) * (1 + 1) = 2, twice the unit square.
    sum += (p(1, a) - p(1, b)) * (p(2, a) + p(2, b) - 2.0 * y0);
  };
  i32 prev = std::abs(cp(s));
  for (i32 j = s + 1; j <= e; ++j) {
    step(prev, std::abs(cp(j)));
    prev = std::abs(cp(j));
  }
  for (i32 j = e2; j >= s2; --j) {
    step(prev, std::abs(cq(j)));
    prev = std::abs(cq(j));
  }
  step(prev, std::abs(cp(s)));
  return sum;
}

i32 COL_ENVELOPE_STEP(const f64* pts, const i32* edges, i32 b, i32 i) {
  const Mat<const i32> e(edges, 2, kUnknownCount);
  const Mat<const f64> p(pts, 2, kUnknownCount);
  if (e(2, b) < 0 || e(2, i) < 0) return 0;
  const i32 b1 = std::abs(e(1, b)), b2 = e(2, b), i1 = std::abs(e(1, i)), i2 = e(2, i);
  if (b2 == i1 || b1 == i2) return 0;
  // The comparisons are strict, so edges that only touch at one station are still compared unless
  // they follow each other.
  if (p(1, b1) < p(1, i1) && p(1, b2) < p(1, i1)) return 0;
  if (p(1, b1) > p(1, i2) && p(1, b2) > p(1, i2)) return 0;
  const i32 P[2] = {b1, b2}, Q[2] = {i1, i2};
  // The polygon runs out along b and back along i, clockwise when b is on top. For b at height 1
  // and i at height 0, both over stations 0 to 2, the sum is -4 and the answer 1. Crossing edges
  // are decided by the net area, and a zero area answers 2.
  return COL_TWO_CHAIN_AREA(pts, P, 1, 2, Q, 1, 2) < 0.0 ? 1 : 2;
}

void COL_CHAIN_COLLECT(i32* edges, i32 ne, i32* pairs, i32* list, i32& count, i32 cap, i32& flag) {
  const Mat<i32> e(edges, 2, nonneg(ne));
  const Mat<i32> pr(pairs, 2, nonneg(ne));
  i32 n = 0;
  for (i32 k = 1; k <= ne; ++k) {
    if (marked(e, k)) {
      // Clearing happens before the linking, so the table is unmarked even when the list turns out
      // too small.
      e(2, k) = -e(2, k);
      continue;
    }
    ++n;
    pr(1, n) = std::abs(e(1, k));
    pr(2, n) = e(2, k);
  }
  TIN_BOUNDARY_GROUP(pairs, n, list, count, cap, flag);
}

namespace {

// One step of the envelope scan: of edges b and i, the one found on the
// wrong side is marked; true when that is b (its scan ends). beats is the
// answer under which b stays.
bool envelope_step(const f64* pts, i32* edges, i32 b, i32 i, i32 beats) {
  const Mat<i32> e(edges, 2, kUnknownCount);
  const i32 a = COL_ENVELOPE_STEP(pts, edges, b, i);
  if (a == 0) return false;
  mark(e, a == beats ? i : b);
  return a != beats;
}

// The envelope scan: each unmarked edge b against the later ones.
void envelope_plain(const f64* pts, i32* edges, i32 ne, i32 beats) {
  const Mat<i32> e(edges, 2, nonneg(ne));
  // Marked edges are skipped as b here, and as i they answer 0 in COL_ENVELOPE_STEP. The result
  // depends on the order of the pairs, since a beaten edge no longer beats others.
  for (i32 b = 1; b <= ne - 1; ++b) {
    if (marked(e, b)) continue;
    for (i32 i = b + 1; i <= ne; ++i)
      if (envelope_step(pts, edges, b, i, beats)) break;
  }
}

// The same scan over the later edges whose station ranges meet b's: the
// others answer 0 and change nothing. The edges are filed in cells of
// station; an edge over more than kLongCells cells, or with a coordinate
// that is not finite (it meets everything), is looked at by every b.
constexpr i64 kLongCells = 64;

bool envelope_indexed(const f64* pts, i32* edges, i32 ne, i32 beats) {
  const Mat<i32> e(edges, 2, ne);
  const Mat<const f64> p(pts, 2, kUnknownCount);
  f64 lo = 1e300, hi = -1e300;
  auto range_of = [&](i32 k, f64& a, f64& b) {
    const f64 x1 = p(1, std::abs(e(1, k))), x2 = p(1, std::abs(e(2, k)));
    a = x1 < x2 ? x1 : x2;
    b = x1 < x2 ? x2 : x1;
    return std::isfinite(x1) && std::isfinite(x2) && std::isfinite(p(2, std::abs(e(1, k)))) &&
           std::isfinite(p(2, std::abs(e(2, k))));
  };
  for (i32 k = 1; k <= ne; ++k) {
    f64 a = 0.0, b = 0.0;
    if (!range_of(k, a, b)) continue;
    if (a < lo) lo = a;
    if (b > hi) hi = b;
  }
  const i64 ncells = ne / 8 + 1;
  // With ne = 100 there are 13 cells. The width falls back to 1 when all stations coincide, which
  // avoids a division by zero.
  const f64 width = hi > lo ? (hi - lo) / static_cast<f64>(ncells) : 1.0;
  auto cell = [&](f64 x) {
    const f64 c = std::floor((x - lo) / width);
    // The greatest station lands one past the end and is pulled into the last cell. Cell numbers
    // never fall as x grows, so two edges with a common station always share a cell.
    return c < 0.0 ? i64{0} : c >= static_cast<f64>(ncells) ? ncells - 1 : static_cast<i64>(c);
  };
  // Cells of each edge: -1 for the edges every b looks at.
  Scratch<i64> first(i64{ne} + 1), last(i64{ne} + 1), start(ncells + 2);
  if (!first.ok() || !last.ok() || !start.ok()) return false;
  for (i64 c = 0; c <= ncells + 1; ++c) start[c] = 0;
  i64 nlong = 0;
  for (i32 k = 1; k <= ne; ++k) {
    f64 a = 0.0, b = 0.0;
    // The range test must come first: cell() is not defined for a coordinate that is not finite.
    if (!range_of(k, a, b) || cell(b) - cell(a) >= kLongCells) {
      first[k] = -1;
      ++nlong;
      continue;
    }
    first[k] = cell(a);
    last[k] = cell(b);
    for (i64 c = first[k]; c <= last[k]; ++c) ++start[c + 1];
  }
  for (i64 c = 1; c <= ncells + 1; ++c) start[c] += start[c - 1];
  Scratch<i32> filed(start[ncells] + 1), longs(nlong + 1), seen(i64{ne} + 1), cand(i64{ne} + 1);
  Scratch<i64> fill(ncells + 1);
  if (!filed.ok() || !longs.ok() || !seen.ok() || !cand.ok() || !fill.ok()) return false;
  for (i64 c = 0; c <= ncells; ++c) fill[c] = start[c];
  i64 nl = 0;
  for (i32 k = 1; k <= ne; ++k) {
    seen[k] = 0;
    if (first[k] < 0) {
      longs[nl++] = k;
      continue;
    }
    for (i64 c = first[k]; c <= last[k]; ++c) filed[fill[c]++] = k;
  }
  for (i32 b = 1; b <= ne - 1; ++b) {
    if (marked(e, b)) continue;
    i32 n = 0;
    auto take = [&](i32 i) {
      // An edge filed in several cells is offered several times. Stamping it with b admits it once
      // per scan without clearing seen; the initial 0 matches no b.
      if (i > b && seen[i] != b) {
        seen[i] = b;
        cand[n++] = i;
      }
    };
    if (first[b] < 0) {
      for (i32 i = b + 1; i <= ne; ++i) take(i);
    } else {
      for (i64 c = first[b]; c <= last[b]; ++c)
        for (i64 j = start[c]; j < start[c + 1]; ++j) take(filed[j]);
      for (i64 j = 0; j < nl; ++j) take(longs[j]);
      // Cells deliver edges out of order, and the scan stops at the first edge that beats b.
      // Ascending order is needed to leave the same marks as the plain scan.
      std::sort(cand.data(), cand.data() + n);
    }
    for (i32 j = 0; j < n; ++j)
      if (envelope_step(pts, edges, b, cand[j], beats)) break;
  }
  return true;
}

void envelope(const f64* pts, i32* edges, i32 ne, i32 beats) {
  // The index gives up only before its first mark, so the plain scan starts from the same state.
  if (ne > 1 && envelope_indexed(pts, edges, ne, beats)) return;
  envelope_plain(pts, edges, ne, beats);
}

}  // namespace

void COL_UPPER_CHAIN(const f64* pts, i32* edges, i32 ne, i32* pairs, i32* list, i32& count, i32 cap,
                     i32& flag) {
  // Steep side edges have to go before the envelope, or they would compete with the edges that
  // meet them at the side station.
  COL_MARK_END_VERTICALS(pts, edges, ne);
  envelope(pts, edges, ne, 1);
  COL_CHAIN_COLLECT(edges, ne, pairs, list, count, cap, flag);
}

void COL_LOWER_CHAIN(const f64* pts, i32* edges, i32 ne, i32* pairs, i32* list, i32& count, i32 cap,
                     i32& flag) {
  COL_MARK_END_VERTICALS(pts, edges, ne);
  // A tie answers 2, so here b survives and the later edge is marked; in the upper chain it is the
  // other way round.
  envelope(pts, edges, ne, 2);
  COL_CHAIN_COLLECT(edges, ne, pairs, list, count, cap, flag);
}

void COL_ENVELOPE_plain(const f64* pts, i32* edges, i32 ne, i32 beats) {
  envelope_plain(pts, edges, ne, beats);
}

void COL_ENVELOPE(const f64* pts, i32* edges, i32 ne, i32 beats) {
  envelope(pts, edges, ne, beats);
}

i32 COL_FIND_EDGE(const i32* edges, i32 ne, i32 u, i32 v) {
  const Mat<const i32> e(edges, 2, nonneg(ne));
  // Direction matters: an edge stored as (v, u) is not found.
  for (i32 k = 1; k <= ne; ++k)
    if (std::abs(e(1, k)) == u && std::abs(e(2, k)) == v) return k;
  return 0;
}

void COL_MARK_CHAIN_EDGES(i32* edges, i32 ne, const i32* list, i32 count) {
  const Mat<i32> e(edges, 2, nonneg(ne));
  const Vec<const i32> l(list, nonneg(count));
  for (i32 j = 1; j <= count - 1; ++j) {
    // A 0 separates parts, so in 3 5 0 7 8 the pairs (3,5) and (7,8) are looked up, but not (5,7).
    // Neighbours without a stored edge are passed over.
    if (l(j) == 0 || l(j + 1) == 0) continue;
    const i32 k = COL_FIND_EDGE(edges, ne, std::abs(l(j)), std::abs(l(j + 1)));
    if (k != 0) mark(e, k);
  }
}

void COL_OUTLINE(const f64* pts, i32* edges, i32 ne, i32* pairs, i32* upper, i32& nupper, i32 ucap,
                 i32* lower, i32& nlower, i32 lcap, i32& status) {
  const Mat<i32> e(edges, 2, nonneg(ne));
  i32 flag = 0;
  status = 0;
  COL_PRUNE_DANGLING(pts, edges, ne);
  COL_UPPER_CHAIN(pts, edges, ne, pairs, upper, nupper, ucap, flag);
  // On this return the lower list and its count have not been touched.
  if (flag != 0) {
    status = 1;
    return;
  }
  CHAIN_JOIN_PARTS(upper, nupper, flag);
  if (flag != 0) {
    status = 3;
    return;
  }
  // The peel must precede the marking of the upper chain: marked edges do not count towards
  // degrees, so the other order would make edges hanging from that chain look loose and peel them.
  COL_PRUNE_DANGLING(pts, edges, ne);
  COL_MARK_CHAIN_EDGES(edges, ne, upper, nupper);
  COL_LOWER_CHAIN(pts, edges, ne, pairs, lower, nlower, lcap, flag);
  if (flag != 0) {
    status = 2;
    return;
  }
  CHAIN_JOIN_PARTS(lower, nlower, flag);
  if (flag != 0) status = 3;
  // Reached after a failed join of the lower parts as well, so status 3 also hands back an
  // unmarked table.
  for (i32 k = 1; k <= ne; ++k) e(2, k) = std::abs(e(2, k));
}

i32 COL_OUTLINE_RUN(const f64* pts, i32* edges, i32 ne, i32* pairs, i32* upper, i32& nupper,
                    i32 ucap, i32* lower, i32& nlower, i32 lcap) {
  i32 status = 0;
  COL_OUTLINE(pts, edges, ne, pairs, upper, nupper, ucap, lower, nlower, lcap, status);
  return status;
}

}  // namespace tarvik
