// The two sources of a triangulation boundary: the convex hull of the
// points by gift wrapping, and a boundary given by the caller as coordinate
// columns with part markers.
#include "tin/construct/hull.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "base/grid_index.hpp"
#include "base/scratch.hpp"
#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "tin/construct/ring_dents.hpp"
#include "tin/construct/swap_test.hpp"

namespace tarvik {

namespace {

// A horizontal step this small counts as vertical in the gift wrapping.
constexpr f64 kVerticalStep = f32(0.00001f);
// A ring corner that turns inwards by more than this (a vertex this far
// inside the line between its neighbours) is no hull corner.
constexpr f64 kDentDepth = kVerticalStep;
// Part markers in the x entry of a coordinate boundary (exact values).
constexpr f64 kEndOpen = -999999.0;
constexpr f64 kEndClosed = -999998.0;
// From this many boundary columns on, the vertices are looked up in a grid.
constexpr i32 kIndexedColumns = 16;

// The hull chains: 1 left -> top, 2 top -> right, 3 right -> bottom,
// 4 bottom -> left. (xc, yc) is the current point, (xj, yj) the candidate.
struct Chain {
  i32 id;
  // Horizontal step towards the candidate: positive in the chain's direction.
  f64 step(f64 xc, f64 xj) const { return id <= 2 ? xj - xc : xc - xj; }
  // Key of a candidate when step() > kVerticalStep.
  f64 key(f64 xc, f64 yc, f64 xj, f64 yj) const {
    switch (id) {
      case 1:
        return (yj - yc) / (xj - xc);
      case 2:
        return (yc - yj) / (xj - xc);
      case 3:
        return (yc - yj) / (xc - xj);
      default:
        return (yj - yc) / (xc - xj);
    }
  }
  bool better(f64 key, f64 best) const { return id == 1 || id == 3 ? key > best : key < best; }
  bool in_window(f64 xc, f64 yc, f64 xe, f64 ye, f64 xj, f64 yj) const {
    switch (id) {
      case 1:
        return xj < xe && yj > yc;
      case 2:
        return xj > xc && yj > ye;
      case 3:
        return xj > xe && yj < yc;
      default:
        return xj < xc && yj < ye;
    }
  }
};

// A tie's height bounds the vertical rule of chains 1 to 3 for the rest of
// the pass, also where a later point with a strictly better key becomes the
// candidate b. A point h straight above or below the current point c that
// the bound held back is then passed for good when it lies strictly outside
// the edge from c to b (area2_anticlockwise) and the next pass's window,
// from b, no longer holds it: the ring would leave it outside. In that case
// h is taken in place of b (of such points, the nearest to c); elsewhere the
// candidate stays.
bool passed_by(const Chain& ch, f64 xc, f64 yc, f64 xb, f64 yb, f64 xh, f64 yh) {
  const bool gone = ch.id == 1 ? yh <= yb : ch.id == 2 ? xh <= xb : yh >= yb;
  if (!gone) return false;
  return detail::area2_anticlockwise(xc, yc, xb, yb, xh, yh);
}

// The point at yh is nearer to the current point along the vertical rule's
// line than the one at yo (chain 1 above it, chains 2 and 3 below it).
bool nearer_held(const Chain& ch, f64 yh, f64 yo) { return ch.id == 1 ? yh < yo : yh > yo; }

bool append(i32* BND, i32& NBND, i32 NBMAX, i32 v) {
  if (NBND >= NBMAX) return false;
  Vec<i32>(BND, NBMAX)(NBND + 1) = v;
  ++NBND;
  return true;
}

// Vertex b of the ring's corner (a, b, c) stands more than kDentDepth inside
// the line from a to c: the clockwise ring turns anticlockwise there, far
// beyond the rounding of the coordinates. The depth is taken relative to a
// (differences of national-grid coordinates, not the coordinates); the turn
// must also hold by the exact sign where that can be had. A NaN or infinite
// coordinate gives no dent.
bool deep_dent(const Mat<const f64>& P, i32 IX, i32 IY, i32 a, i32 b, i32 c) {
  const f64 xa = P(IX, a), ya = P(IY, a);
  const f64 xb = P(IX, b), yb = P(IY, b);
  const f64 xc = P(IX, c), yc = P(IY, c);
  const f64 ux = xc - xa, uy = yc - ya;  // the chord
  const f64 vx = xb - xa, vy = yb - ya;
  const f64 cross = ux * vy - uy * vx;  // negative where b lies on the inner side
  if (!(-cross > kDentDepth * std::hypot(ux, uy))) return false;
  const i32 e = detail::area2_exact_sign(xa, ya, xb, yb, xc, yc);
  return e == 1 || e == 2;
}

// Point b lies on the segment from a to c within kDentDepth: beside it, its
// foot between the ends and more than kDentDepth from each (relative to a;
// NaN gives false).
bool on_edge(const Mat<const f64>& P, i32 IX, i32 IY, i32 a, i32 b, i32 c) {
  const f64 ux = P(IX, c) - P(IX, a), uy = P(IY, c) - P(IY, a);
  const f64 vx = P(IX, b) - P(IX, a), vy = P(IY, b) - P(IY, a);
  const f64 len = std::hypot(ux, uy);
  const f64 along = (ux * vx + uy * vy) / len;
  if (!(along > kDentDepth && along < len - kDentDepth)) return false;
  return std::fabs(ux * vy - uy * vx) <= kDentDepth * len;
}

// Vertex b of the ring's corner (a, b, c) is the tip of a fold: the ring
// runs to b and back along the same line, both neighbours on one side of b
// and the nearer one within kDentDepth of the line from b to the farther
// (relative to b; NaN or infinite coordinates give no fold). Returns 1 when
// a is the nearer, 2 when c is, 0 for no fold.
i32 fold_tip(const Mat<const f64>& P, i32 IX, i32 IY, i32 a, i32 b, i32 c) {
  const f64 xb = P(IX, b), yb = P(IY, b);
  const f64 ax = P(IX, a) - xb, ay = P(IY, a) - yb;
  const f64 cx = P(IX, c) - xb, cy = P(IY, c) - yb;
  const f64 la = std::hypot(ax, ay), lc = std::hypot(cx, cy);
  if (!(ax * cx + ay * cy > 0.0)) return 0;
  if (!(std::fabs(ax * cy - ay * cx) <= kDentDepth * std::fmax(la, lc))) return 0;
  return la <= lc ? 1 : 2;
}

// Takes the inward folds out of the ring r(1..n0), in place (r(1..n) after
// it, in ring order), the vertices taken out appended to out(1..nout). The
// near-vertical rule can run the ring down a near-vertical line of points
// past the hull's corner and back up it: the fold's tip then stands inside
// the ring, the corner where the ring comes back turns inwards beyond it,
// and neither corner is a deep dent while the tip is there. A tip goes when,
// without it, the corner at its nearer neighbour is a deep dent (the fold
// ran inwards; the dent then goes with the others). Where that corner is
// again a fold tip (the ring zigzags along the line), the fold is followed
// on, at most kFoldTips tips, and its tips go together only when a deep
// dent ends it. A fold that runs outwards, as the ring of points on one
// line does, ends in no such corner and stays. The ring is kept as links
// over its places, so that a fold taken out costs the few corners beside it
// another look.
constexpr i32 kFoldTips = 64;

void drop_fold_tips(const Mat<const f64>& P, i32 IX, i32 IY, const Vec<i32>& r, i32 n0, i32& n,
                    const Vec<i32>& out, i32& nout, const Vec<i32>& nx, const Vec<i32>& pv) {
  n = n0;
  if (n0 < 4) return;
  for (i32 k = 1; k <= n0; ++k) {
    nx(k) = k == n0 ? 1 : k + 1;
    pv(k) = k == 1 ? n0 : k - 1;
  }
  bool any = false;
  i32 k = 1;
  i32 left = n0;  // corners still to look at, from k on
  while (left > 0 && n >= 4) {
    // The ring as it would be with the places strictly between p and q
    // taken out, t the tip between them.
    i32 p = pv(k), t = k, q = nx(k);
    i32 tips = 0;
    bool inward = false;
    while (tips < kFoldTips && tips < n - 3) {
      const i32 side = fold_tip(P, IX, IY, r(p), r(t), r(q));
      if (side == 0) break;
      ++tips;
      if (side == 2) {
        if (deep_dent(P, IX, IY, r(p), r(q), r(nx(q)))) {
          inward = true;
          break;
        }
        t = q;
        q = nx(q);
      } else {
        if (deep_dent(P, IX, IY, r(pv(p)), r(p), r(q))) {
          inward = true;
          break;
        }
        t = p;
        p = pv(p);
      }
    }
    if (!inward) {
      k = nx(k);
      --left;
      continue;
    }
    for (i32 j = nx(p); j != q; j = nx(j)) {
      out(++nout) = r(j);
      r(j) = 0;  // no vertex number is 0
      --n;
    }
    nx(p) = q;
    pv(q) = p;
    any = true;
    // The corners at p and q changed, and so did the corners uncovered
    // behind the ones beside them.
    k = pv(p);
    left += tips + 4;
  }
  if (!any) return;
  i32 m = 0;
  for (i32 i = 1; i <= n0; ++i)
    if (r(i) != 0) r(++m) = r(i);
}

// Below this much work of the plain put-back's scans (ring places times
// vertices taken out), the put-back runs the plain loop. (The fuzz build
// takes the index from the smallest rings on.)
#if defined(TARVIK_FUZZ_SMALL_THRESHOLDS) && TARVIK_FUZZ_SMALL_THRESHOLDS
constexpr i64 kPutBackPlainWork = 0;
#else
constexpr i64 kPutBackPlainWork = 4096;
#endif

}  // namespace

namespace detail {

// The vertices out(from..nout) taken out of the ring r(1..n), in order, each
// put back on the first edge in ring order that holds it (on_edge), the ring
// as the earlier put-backs left it; a vertex still in the ring stays out.
// The ring grows in place (r holds at least n + nout entries).
void put_back_plain(const Mat<const f64>& P, i32 IX, i32 IY, const Vec<i32>& r, i32& n,
                    const Vec<i32>& out, i32 nout, i32 from) {
  for (i32 k = from; k <= nout; ++k) {
    const i32 v = out(k);
    bool in_ring = false;
    for (i32 i = 1; i <= n && !in_ring; ++i) in_ring = r(i) == v;
    if (in_ring) continue;
    for (i32 i = 1; i <= n; ++i) {
      if (!on_edge(P, IX, IY, r(i), v, r(i == n ? 1 : i + 1))) continue;
      for (i32 j = n; j > i; --j) r(j + 1) = r(j);
      r(i + 1) = v;
      ++n;
      break;
    }
  }
}

namespace {

// Coordinates beyond this bound (or not finite) leave the put-back to the
// plain loop: below it, the reach of an edge (put_back_reach) bounds where
// a vertex it holds can lie.
constexpr f64 kPutBackCoordLimit = 1e15;
// Labels of the ring's places: in ring order, the first place's the least;
// kLabelEnd is above every label (the place after the last).
constexpr std::uint64_t kLabelEnd = std::uint64_t{1} << 63;

// How far outside the box of the edge from a to c a vertex b can lie while
// on_edge(a, b, c) holds: the edge's reach of kDentDepth, doubled, plus far
// more than the rounding of its differences, products and quotient can
// move it (each a few units of 2^-53 of the coordinates' size).
f64 put_back_reach(f64 xa, f64 ya, f64 xc, f64 yc) {
  return 2.0 * kDentDepth + 1e-13 * (std::fabs(xa) + std::fabs(ya) + std::fabs(xc) + std::fabs(yc));
}

// The cells of a grid of square cells of side s from (x0, y0), gx by gy,
// each holding a list of the ring's places whose edge may hold a vertex in
// the cell. cell() is monotone in each coordinate and clamped to the grid,
// so a vertex inside an edge's box widened by its reach lies in a cell of
// the block the edge was filed in.
struct PutBackGrid {
  f64 x0, y0, s;
  i32 gx, gy;
  i32 col(f64 x) const { return axis((x - x0) / s, gx); }
  i32 row(f64 y) const { return axis((y - y0) / s, gy); }
  static i32 axis(f64 t, i32 g) {
    if (!(t > 0.0)) return 0;
    if (t >= static_cast<f64>(g - 1)) return g - 1;
    return static_cast<i32>(t);
  }
};

struct CellBlock {
  i32 c0, c1, r0, r1;  // columns and rows, both ends in; c0 > c1: none
  i64 cells() const { return c0 > c1 ? 0 : i64{c1 - c0 + 1} * (r1 - r0 + 1); }
  bool holds(i32 c, i32 r) const { return c >= c0 && c <= c1 && r >= r0 && r <= r1; }
};

}  // namespace

// The put-back of put_back_plain through an index, for out(1..nout): the
// ring as a list of places with labels in ring order, a grid of cells
// holding for each place the cells its edge's box (widened by its reach)
// covers, and a flag per point number for the vertices in the ring. A
// vertex is looked for in its cell only: an edge that holds it covers that
// cell (put_back_reach); of the edges there that hold it, the one of the
// least label is the first in ring order. A put-back splits the edge of
// its place: the place keeps one half (filed again in the cells the half
// covers beyond those it was filed in), a new place takes the other, the
// half of fewer cells, and the labels stay in ring order (the later of the
// two halfway between its neighbours', all relabelled evenly when no label
// lies between). The vertices are taken in order, each
// seeing the ring the earlier ones left, as the plain loop does. Returns
// the first k whose vertex was not done (nout + 1 when all were; 1 when
// nothing was, the ring untouched): the coordinates are not all finite and
// within kPutBackCoordLimit, a vertex number is outside the table, scratch
// cannot be had, or the cells' lists outgrow their room; the plain loop
// then goes on from there on the ring as it stands.
i32 put_back_indexed(const Mat<const f64>& P, i32 IX, i32 IY, const Vec<i32>& r, i32& n,
                     const Vec<i32>& out, i32 nout) {
  if (nout < 1 || n < 2) return 1;
  const i64 npts = P.ncols();
  const i64 places = i64{n} + nout;
  if (places > r.size() || places > (i64{1} << 30)) return 1;
  f64 x0 = HUGE_VAL, x1 = -HUGE_VAL, y0 = HUGE_VAL, y1 = -HUGE_VAL;
  auto take = [&](i32 v) {
    if (v < 1 || v > npts) return false;
    const f64 x = P(IX, v), y = P(IY, v);
    if (!(std::fabs(x) <= kPutBackCoordLimit && std::fabs(y) <= kPutBackCoordLimit)) return false;
    x0 = std::fmin(x0, x);
    x1 = std::fmax(x1, x);
    y0 = std::fmin(y0, y);
    y1 = std::fmax(y1, y);
    return true;
  };
  for (i32 i = 1; i <= n; ++i)
    if (!take(r(i))) return 1;
  for (i32 k = 1; k <= nout; ++k)
    if (!take(out(k))) return 1;
  // About one cell per place, square, no smaller than four reaches of
  // kDentDepth.
  const f64 w = x1 - x0, h = y1 - y0;
  const f64 cn = static_cast<f64>(places);
  const f64 s = std::fmax(std::fmax(std::sqrt(w * h / cn), std::fmax(w, h) / cn), 8.0 * kDentDepth);
  PutBackGrid grid{x0, y0, s, static_cast<i32>(w / s) + 1, static_cast<i32>(h / s) + 1};
  const i64 ncells = i64{grid.gx} * grid.gy;
  // Room for the cells' lists: the ring's edges filed with some to spare
  // for the halves of the put-backs; past it the plain loop goes on.
  const i64 room = 8 * (places + ncells) + 64;
  if (room > i64{0x7fffffff}) return 1;
  Scratch<std::uint8_t> in_store(npts);
  Scratch<i32> head_store(ncells);
  Scratch<i32> entry_store(2 * room);
  Scratch<i32> place_store(3 * places);  // the vertex, the next and the previous place
  Scratch<std::uint64_t> label_store(places);
  Scratch<CellBlock> block_store(places);
  if (!in_store.ok() || !head_store.ok() || !entry_store.ok() || !place_store.ok() ||
      !label_store.ok() || !block_store.ok())
    return 1;
  const Vec<std::uint8_t> in_ring = in_store.vec();
  // Cell (column + 1, row + 1): its first entry, 0 none.
  const Mat<i32> head(head_store.data(), grid.gx, grid.gy);
  const Vec<i32> enext(entry_store.data(), room);
  const Vec<i32> eplace(entry_store.data() + room, room);
  const Vec<i32> vert(place_store.data(), places);
  const Vec<i32> next(place_store.data() + places, places);
  const Vec<i32> prev(place_store.data() + 2 * places, places);
  const Vec<std::uint64_t> label = label_store.vec();
  const Vec<CellBlock> block = block_store.vec();
  for (i64 i = 1; i <= npts; ++i) in_ring(i) = 0;
  for (i32 rw = 1; rw <= grid.gy; ++rw)
    for (i32 cl = 1; cl <= grid.gx; ++cl) head(cl, rw) = 0;
  i32 nplaces = n;
  i32 first = 1;  // the place of r(1), first in ring order
  for (i32 i = 1; i <= n; ++i) {
    vert(i) = r(i);
    next(i) = i == n ? 1 : i + 1;
    prev(i) = i == 1 ? n : i - 1;
    label(i) = static_cast<std::uint64_t>(i) << 32;
    in_ring(r(i)) = 1;
  }
  // Links the new place x into the ring between places before and after.
  const auto link_between = [&](i32 before, i32 x, i32 after) {
    next(before) = x;
    prev(x) = before;
    next(x) = after;
    prev(after) = x;
  };
  i64 used = 0;
  auto edge_block_of = [&](i32 a, i32 c) {
    const f64 xa = P(IX, a), ya = P(IY, a), xc = P(IX, c), yc = P(IY, c);
    const f64 m = put_back_reach(xa, ya, xc, yc);
    return CellBlock{grid.col(std::fmin(xa, xc) - m), grid.col(std::fmax(xa, xc) + m),
                     grid.row(std::fmin(ya, yc) - m), grid.row(std::fmax(ya, yc) + m)};
  };
  auto edge_block = [&](i32 p) { return edge_block_of(vert(p), vert(next(p))); };
  // Files place p in the cells of b not in the block it was filed in
  // (none for a new place); false when the lists' room runs out.
  auto file = [&](i32 p, const CellBlock& b, const CellBlock& was) {
    if (used + b.cells() > room) return false;
    for (i32 rw = b.r0; rw <= b.r1; ++rw) {
      for (i32 cl = b.c0; cl <= b.c1; ++cl) {
        if (was.holds(cl, rw)) continue;
        ++used;
        enext(used) = head(cl + 1, rw + 1);
        eplace(used) = p;
        head(cl + 1, rw + 1) = static_cast<i32>(used);
      }
    }
    block(p) = b;
    return true;
  };
  const CellBlock none{0, -1, 0, -1};
  bool filed = true;
  for (i32 i = 1; i <= n && filed; ++i) filed = file(i, edge_block(i), none);
  // The ring as it stands, back into r(1..n).
  auto write_back = [&] {
    i32 m = 0;
    i32 p = first;
    do {
      r(++m) = vert(p);
      p = next(p);
    } while (p != first);
    n = m;
  };
  if (!filed) return 1;
  for (i32 k = 1; k <= nout; ++k) {
    const i32 v = out(k);
    if (in_ring(v) != 0) continue;
    const f64 xv = P(IX, v), yv = P(IY, v);
    i32 best = 0;
    for (i32 e = head(grid.col(xv) + 1, grid.row(yv) + 1); e != 0; e = enext(e)) {
      const i32 p = eplace(e);
      if (best != 0 && label(p) >= label(best)) continue;
      const i32 a = vert(p), b = vert(next(p));
      const f64 xa = P(IX, a), ya = P(IY, a), xb = P(IX, b), yb = P(IY, b);
      const f64 m = put_back_reach(xa, ya, xb, yb);
      if (xv < std::fmin(xa, xb) - m || xv > std::fmax(xa, xb) + m) continue;
      if (yv < std::fmin(ya, yb) - m || yv > std::fmax(ya, yb) + m) continue;
      if (on_edge(P, IX, IY, a, v, b)) best = p;
    }
    if (best == 0) continue;
    // v goes between best's vertex a and the next one b.
    const i32 q = next(best);
    if ((q == first ? kLabelEnd : label(q)) - label(best) < 2) {
      // No label left between them: all places evenly apart again.
      const std::uint64_t step = kLabelEnd / static_cast<std::uint64_t>(nplaces + 2);
      i32 p = first;
      std::uint64_t l = 0;
      do {
        l += step;
        label(p) = l;
        p = next(p);
      } while (p != first);
    }
    const std::uint64_t lo = label(best), hi = q == first ? kLabelEnd : label(q);
    const i32 t = ++nplaces;
    in_ring(v) = 1;
    // The new place takes the half of fewer cells (filed in full), best
    // keeps the other (filed where it was not): a run of put-backs along
    // one long edge costs each the cells of its smaller half, not those of
    // the whole edge.
    const i32 a = vert(best), b = vert(q);
    const CellBlock first_half = edge_block_of(a, v), second_half = edge_block_of(v, b);
    const CellBlock was = block(best);
    if (first_half.cells() < second_half.cells()) {
      // t before best, on a; best moves to v.
      vert(t) = a;
      vert(best) = v;
      link_between(prev(best), t, best);
      label(t) = lo;
      label(best) = lo + (hi - lo) / 2;
      if (best == first) first = t;
    } else {
      vert(t) = v;
      link_between(best, t, q);
      label(t) = lo + (hi - lo) / 2;
    }
    if (!file(best, edge_block(best), was) || !file(t, edge_block(t), none)) {
      // Both places are in the ring; the plain loop goes on from the next
      // vertex on the ring written back.
      write_back();
      return k + 1;
    }
  }
  write_back();
  return nout + 1;
}

// The put-back of drop_deep_dents: through the index where the ring and
// the vertices taken out make the plain loop's scans long, else (or where
// the index gives up part way) the plain loop.
void put_back(const Mat<const f64>& P, i32 IX, i32 IY, const Vec<i32>& r, i32& n,
              const Vec<i32>& out, i32 nout) {
  i32 from = 1;
  if (i64{n} * nout > kPutBackPlainWork) from = put_back_indexed(P, IX, IY, r, n, out, nout);
  put_back_plain(P, IX, IY, r, n, out, nout, from);
}

}  // namespace detail

namespace {

// The ring's corner (a, b, c) turns anticlockwise, inwards for a clockwise
// ring, however little (area2_anticlockwise).
bool inward_turn(const Mat<const f64>& P, i32 IX, i32 IY, i32 a, i32 b, i32 c) {
  return detail::area2_anticlockwise(P(IX, a), P(IY, a), P(IX, b), P(IY, b), P(IX, c), P(IY, c));
}

// The places 1..n of the ring r whose vertex has an x and a y that are
// numbers, in order[0..m) sorted by x, then y; m returned.
i32 sorted_places(const Mat<const f64>& P, i32 IX, i32 IY, const Vec<i32>& r, i32 n, i32* order) {
  i32 m = 0;
  for (i32 i = 1; i <= n; ++i)
    if (!std::isnan(P(IX, r(i))) && !std::isnan(P(IY, r(i)))) order[m++] = i;
  std::sort(order, order + m, [&](i32 i, i32 j) {
    const f64 xi = P(IX, r(i)), xj = P(IX, r(j));
    return xi < xj || (xi == xj && P(IY, r(i)) < P(IY, r(j)));
  });
  return m;
}

// The ring r(1..n) names one place twice: a vertex twice, or two vertices
// equal in x and y. The near-vertical rule of one chain can take a point a
// rounding step inside the hull (within kDentDepth, so no deep dent) that a
// later chain reaches again as a hull corner, or its near-duplicate: the
// ring then runs out to a corner and back through the same place.
bool names_a_place_twice(const Mat<const f64>& P, i32 IX, i32 IY, const Vec<i32>& r, i32 n) {
  Scratch<i32> order(n);
  if (!order.ok()) return false;
  const i32 m = sorted_places(P, IX, IY, r, n, order.data());
  for (i32 k = 1; k < m; ++k) {
    const i32 a = r(order[k - 1]), b = r(order[k]);
    if (P(IX, a) == P(IX, b) && P(IY, a) == P(IY, b)) return true;
  }
  return false;
}

// Groups the vertices of the ring r(1..n) by place: grp(v) of a vertex v is
// the group of the vertices equal to it in x and y, cnt(g) the number of
// the ring's places in group g (grp is read only at the ring's vertices; a
// vertex with a coordinate that is not a number is a group of its own).
// order: room for n entries.
void group_places(const Mat<const f64>& P, i32 IX, i32 IY, const Vec<i32>& r, i32 n, i32* order,
                  const Vec<i32>& grp, const Vec<i32>& cnt) {
  for (i32 i = 1; i <= n; ++i) cnt(i) = 0;
  i32 groups = 0;
  for (i32 i = 1; i <= n; ++i) grp(r(i)) = 0;
  const i32 m = sorted_places(P, IX, IY, r, n, order);
  for (i32 k = 0; k < m; ++k) {
    const i32 v = r(order[k]);
    if (grp(v) == 0) {
      const i32 u = k > 0 ? r(order[k - 1]) : 0;
      const bool same = u != 0 && P(IX, u) == P(IX, v) && P(IY, u) == P(IY, v);
      grp(v) = same ? grp(u) : ++groups;
    }
    ++cnt(grp(v));
  }
  for (i32 i = 1; i <= n; ++i) {
    if (grp(r(i)) != 0) continue;
    grp(r(i)) = ++groups;  // a coordinate that is not a number
    ++cnt(groups);
  }
}

// Takes the deep dents out of the open clockwise ring BND(1..NBND). The
// near-vertical rule of the chains takes a point within kVerticalStep of
// straight above or below the current one at once, also where the hull
// goes on far from it (the highest point's neighbour a rounding step to its
// right and two metres lower, the hull going on level to the right): the
// ring turns inwards there, encloses less than the hull and may fold its
// corner away. Such a vertex goes (the corners beside it are looked at
// again); a ring without one is left as it is. Corners that turn inwards by
// no more than kDentDepth stay: they lose no more than a rounding sliver.
// A vertex taken out that lies on another ring edge within kDentDepth (a
// rounding step inside the hull's side below the corner it was taken
// from) goes back into the ring on that edge: the forcing of the edge
// passes through it all the same, and the ring's vertices stay those of
// the TIN's outline. Without scratch for the vertices taken out, the ring
// is left as it is.
bool drop_deep_dents(const Mat<const f64>& P, i32 IX, i32 IY, i32* BND, i32& NBND) {
  if (NBND < 3) return false;
  const i32 n1 = NBND;
  const Vec<i32> r(BND, n1);
  auto at = [&](i32 i) { return r((i - 1 + n1) % n1 + 1); };  // cyclic
  bool any = false;
  for (i32 i = 1; i <= n1 && !any; ++i) {
    any = deep_dent(P, IX, IY, at(i - 1), at(i), at(i + 1));
    // A fold tip: the links are needed to see whether the fold runs inwards.
    if (!any && n1 >= 4) any = fold_tip(P, IX, IY, at(i - 1), at(i), at(i + 1)) != 0;
  }
  if (!any) return false;
  Scratch<i32> out_store(n1);
  Scratch<i32> link_store(2 * static_cast<i64>(n1));
  if (!out_store.ok() || !link_store.ok()) return false;
  const Vec<i32> out = out_store.vec();
  i32 nout = 0;
  i32 n0 = n1;
  drop_fold_tips(P, IX, IY, r, n1, n0, out, nout, Vec<i32>(link_store.data(), n1),
                 Vec<i32>(link_store.data() + n1, n1));
  // The deep dents out of the ring r(1..n0), each kept in out.
  NBND = n0;
  detail::drop_ring_dents(
      r, NBND, [&](i32 a, i32 b, i32 c) { return deep_dent(P, IX, IY, a, b, c); },
      [&](i32 v) { out(++nout) = v; });
  // The vertices taken out that lie on an edge of the ring left, in the
  // order they were taken out; the first edge in ring order holding one
  // takes it.
  detail::put_back(P, IX, IY, r, NBND, out, nout);
  return nout > 0;
}

// Where the ring BND(1..NBND), its deep dents taken out, still names a
// place twice (names_a_place_twice), it runs out to a hull corner and back
// through that place, and encloses less than the hull: a vertex at such a
// place whose corner turns inwards at all goes, as do the deep dents this
// uncovers (the corners beside each vertex taken out are looked at again),
// until each place left stands once or at a corner that does not turn
// inwards. The vertices taken out go back onto an edge that holds them, as
// in drop_deep_dents. A ring that names no place twice is left as it is,
// as it is without scratch.
bool drop_twice_named(const Mat<const f64>& P, i32 IX, i32 IY, i32* BND, i32& NBND) {
  if (NBND < 3 || !names_a_place_twice(P, IX, IY, Vec<i32>(BND, NBND), NBND)) return false;
  const i32 n0 = NBND;
  const Vec<i32> r(BND, n0);
  Scratch<i32> out_store(n0);
  Scratch<i32> grp_store(P.ncols());
  Scratch<i32> cnt_store(n0);
  Scratch<i32> order_store(n0);
  if (!out_store.ok() || !grp_store.ok() || !cnt_store.ok() || !order_store.ok()) return true;
  const Vec<i32> out = out_store.vec(), grp = grp_store.vec(), cnt = cnt_store.vec();
  group_places(P, IX, IY, r, n0, order_store.data(), grp, cnt);
  i32 nout = 0;
  detail::drop_ring_dents(
      r, NBND,
      [&](i32 a, i32 b, i32 c) {
        return deep_dent(P, IX, IY, a, b, c) ||
               (cnt(grp(b)) >= 2 && inward_turn(P, IX, IY, a, b, c));
      },
      [&](i32 v) {
        out(++nout) = v;
        --cnt(grp(v));
      });
  detail::put_back(P, IX, IY, r, NBND, out, nout);
  return true;
}

// The sign of any size (area2_sign_any_size), rare work, out of line.
[[gnu::noinline, gnu::cold]] i32 turn_any_size(f64 xa, f64 ya, f64 xb, f64 yb, f64 xc, f64 yc) {
  return detail::area2_sign_any_size(xa, ya, xb, yb, xc, yc);
}

// The exact turn of a -> b -> c: 1 anticlockwise, -1 clockwise, 0 on one
// line, 2 where a coordinate is not finite: area2_exact_sign where it gives
// a sign, else the sign of any size (coordinates of the size of denormals,
// a few units of the last place beside a line through the origin, or
// beyond 2^400). The check and the exact hull call it for every corner and
// point they look at, so the usual sign is worked in place (flattened).
[[gnu::flatten]] i32 exact_turn(const Mat<const f64>& P, i32 IX, i32 IY, i32 a, i32 b, i32 c) {
  const f64 xa = P(IX, a), ya = P(IY, a), xb = P(IX, b), yb = P(IY, b);
  const f64 xc = P(IX, c), yc = P(IY, c);
  const i32 e = detail::area2_exact_sign(xa, ya, xb, yb, xc, yc);
  return e != 2 ? e : turn_any_size(xa, ya, xb, yb, xc, yc);
}

// Whether area2_exact_sign gives a sign for every triple holding the
// coordinate v: finite, at most 2^400 in size, and 0 or at least 2^-400.
bool in_exact_range(f64 v) {
  const f64 m = std::fabs(v);
  return m <= 0x1p400 && (m == 0.0 || m >= 0x1p-400);
}

// The direction from a to b and the one from c to d point away from each
// other by more than a right angle: their dot product is below zero beyond
// its rounding. Each difference is scaled by a power of two (exact, the
// sign kept) so that its larger part is about 1 before the products are
// taken, so that differences of the size of denormals do not vanish in
// them. Not finite or of no length: false.
bool opposed(const Mat<const f64>& P, i32 IX, i32 IY, i32 a, i32 b, i32 c, i32 d) {
  f64 ux = P(IX, b) - P(IX, a), uy = P(IY, b) - P(IY, a);
  f64 wx = P(IX, d) - P(IX, c), wy = P(IY, d) - P(IY, c);
  const f64 mu = std::fmax(std::fabs(ux), std::fabs(uy)),
            mw = std::fmax(std::fabs(wx), std::fabs(wy));
  if (!(mu > 0.0 && mw > 0.0) || !std::isfinite(mu) || !std::isfinite(mw)) return false;
  const int eu = std::ilogb(mu), ew = std::ilogb(mw);
  ux = std::ldexp(ux, -eu);
  uy = std::ldexp(uy, -eu);
  wx = std::ldexp(wx, -ew);
  wy = std::ldexp(wy, -ew);
  const f64 xx = ux * wx, yy = uy * wy;
  return xx + yy < -0x1p-40 * (std::fabs(xx) + std::fabs(yy));
}

// Length of the segment from a to b.
f64 length(const Mat<const f64>& P, i32 IX, i32 IY, i32 a, i32 b) {
  return std::hypot(P(IX, b) - P(IX, a), P(IY, b) - P(IY, a));
}

// How many edges on along a run of inward corners a fold is looked for
// from each of its edges.
constexpr i32 kFoldReach = 64;

// The clockwise ring r(1..n) folds back: along a run of corners that each
// turn anticlockwise by the exact sign (exact_turn), a later edge of the
// run goes against an earlier one (opposed; the run's edges from the one
// into it to the one out of it, each pair at most kFoldReach edges apart),
// both longer than kDentDepth, so it runs up a line and back down beside
// it, a fold of no width that the TINs built on the ring cannot follow.
// Its width is a few rounding steps (units in the last place at any
// offset, or steps of the size of denormals at the origin), far below
// kDentDepth, so the tests that measure against it see nothing. Where
// every vertex of the fold (of the run and at the ends of its edges) has
// coordinates in exact range, only a notch counts (an edge between the
// two, as up a column, across and down): a single tip, to it and back, is
// the fold-tip pass's to judge (drop_fold_tips: taken out where it runs
// inwards, kept along the hull's side, where its points lie on the hull).
// (A set narrower than kDentDepth, every step of it near-vertical, is
// ordered by the chains' rule as it stands.) A ring whose every corner
// turns anticlockwise (it runs the other way round) is not looked at here.
bool folds_back(const Mat<const f64>& P, i32 IX, i32 IY, const Vec<i32>& r, i32 n) {
  if (n < 3) return false;
  auto at = [&](i32 i) { return r((i - 1 + 2 * n) % n + 1); };  // cyclic
  auto inward = [&](i32 i) { return exact_turn(P, IX, IY, at(i - 1), at(i), at(i + 1)) == 1; };
  // A corner that does not turn inwards: runs start after it.
  i32 base = 0;
  for (i32 i = 1; i <= n && base == 0; ++i)
    if (!inward(i)) base = i;
  if (base == 0) return false;
  for (i32 k = 1; k < n; ++k) {
    const i32 i = base + k;
    if (!inward(i) || inward(i - 1)) continue;
    i32 j = i;  // the run's last corner
    while (j + 1 < base + n && inward(j + 1)) ++j;
    // In range, a fold's edges have an edge between them (a notch); two
    // edges meeting at one tip are left to the fold-tip pass.
    bool beyond = false;  // a vertex of the fold out of exact range
    for (i32 k2 = i - 1; k2 <= j + 1 && !beyond; ++k2)
      beyond = !in_exact_range(P(IX, at(k2))) || !in_exact_range(P(IY, at(k2)));
    const i32 gap = beyond ? 1 : 2;
    // Edge e runs from at(e) to at(e + 1), e = i - 1 .. j.
    for (i32 e1 = i - 1; e1 <= j; ++e1) {
      if (!(length(P, IX, IY, at(e1), at(e1 + 1)) > kDentDepth)) continue;
      for (i32 e2 = e1 + gap; e2 <= j && e2 <= e1 + kFoldReach; ++e2)
        if (length(P, IX, IY, at(e2), at(e2 + 1)) > kDentDepth &&
            opposed(P, IX, IY, at(e1), at(e1 + 1), at(e2), at(e2 + 1)))
          return true;
    }
  }
  return false;
}

// The edges of the closed ring r(1..n) (edge i from r(i) to the next
// vertex) filed by rows of y between the ring's lowest and highest vertex:
// each edge in every row its y-range meets, so that every edge whose
// y-range holds a height lies in that height's row (the row of a height
// never decreases as the height grows). Filed only where every vertex has
// coordinates in exact range and the filing holds at most 8 n + 64 entries
// (a hull ring's edges meet about three rows each); else not used.
class EdgeRows {
 public:
  EdgeRows(const Mat<const f64>& P, i32 IX, i32 IY, const Vec<i32>& r, i32 n) {
    for (i32 i = 1; i <= n; ++i) {
      const f64 x = P(IX, r(i)), y = P(IY, r(i));
      if (!in_exact_range(x) || !in_exact_range(y)) return;
      lo_ = i == 1 ? y : std::min(lo_, y);
      hi_ = i == 1 ? y : std::max(hi_, y);
    }
    if (!(hi_ > lo_)) return;
    nrows_ = n;
    scale_ = nrows_ / (hi_ - lo_);
    if (!std::isfinite(scale_)) return;
    if (!first_.reserve(static_cast<i64>(nrows_) + 1)) return;
    const Vec<i32> first = first_.vec();
    for (i32 k = 1; k <= nrows_ + 1; ++k) first(k) = 0;
    i64 total = 0;
    for (i32 i = 1; i <= n; ++i) {
      i32 k0 = 0, k1 = 0;
      span(P, IY, r, n, i, k0, k1);
      total += k1 - k0 + 1;
      for (i32 k = k0; k <= k1; ++k) ++first(k);
    }
    if (total > 8 * static_cast<i64>(n) + 64 || !edges_.reserve(total)) return;
    // first(k) becomes the end of row k's entries, then, filled backwards,
    // its start.
    for (i32 k = 2; k <= nrows_ + 1; ++k) first(k) += first(k - 1);
    const Vec<i32> edges = edges_.vec();
    for (i32 i = n; i >= 1; --i) {
      i32 k0 = 0, k1 = 0;
      span(P, IY, r, n, i, k0, k1);
      for (i32 k = k0; k <= k1; ++k) edges(first(k)--) = i;
    }
    used_ = true;
  }

  // Whether the ring winds round point j (a winding number not 0, exact
  // signs on the edges whose y-range holds its height, as the whole test
  // counts them); false where the rows are not used or j's coordinates are
  // out of exact range.
  bool winds_round(const Mat<const f64>& P, i32 IX, i32 IY, const Vec<i32>& r, i32 n, i32 j) const {
    const f64 yj = P(IY, j);
    if (!used_ || !in_exact_range(P(IX, j)) || !in_exact_range(yj)) return false;
    if (!(yj >= lo_ && yj < hi_)) return false;  // no edge straddles that height
    const Vec<const i32> first(first_.data(), static_cast<i64>(nrows_) + 1);
    const Vec<const i32> edges(edges_.data(), edges_.size());
    const i32 k = row(yj);
    i32 wind = 0;
    for (i32 m = first(k) + 1; m <= first(k + 1); ++m) {
      const i32 i = edges(m), a = r(i), c = r(i == n ? 1 : i + 1);
      if (P(IY, a) <= yj) {
        if (P(IY, c) > yj && exact_turn(P, IX, IY, a, c, j) == 1) ++wind;
      } else if (P(IY, c) <= yj && exact_turn(P, IX, IY, a, c, j) == -1) {
        --wind;
      }
    }
    return wind != 0;
  }

 private:
  i32 row(f64 y) const {
    const f64 t = (y - lo_) * scale_;
    return t < 1.0 ? 1 : (t >= nrows_ ? nrows_ : static_cast<i32>(t) + 1);
  }
  void span(const Mat<const f64>& P, i32 IY, const Vec<i32>& r, i32 n, i32 i, i32& k0,
            i32& k1) const {
    const f64 ya = P(IY, r(i)), yc = P(IY, r(i == n ? 1 : i + 1));
    k0 = row(std::min(ya, yc));
    k1 = row(std::max(ya, yc));
  }

  f64 lo_ = 0.0, hi_ = 0.0, scale_ = 0.0;
  i32 nrows_ = 0;
  bool used_ = false;
  Scratch<i32> first_, edges_;
};

// A point in the hull's work lies outside the clockwise ring r(1..n) and
// farther than kDentDepth from each of its edges: the ring has cut off a
// part of the hull that holds a point. Looked at are the points with a
// flag of 0 or more and finite coordinates that are no vertex of the ring
// and lie on or beyond the line of one of its edges (within kDentDepth;
// a point inside every edge's line is inside the ring); for those the
// winding number by exact signs (of any size: exact_turn) and the
// distances decide. Where a vertex of the ring is not finite, or scratch
// cannot be had, no point counts.
//
// Each point inside reads every edge in that test. Where the ring's
// vertices and the point have coordinates in exact range, the point's winding
// number is first taken from the edges whose y-range holds its height
// (filed by rows of y, EdgeRows): a point about which the ring winds is
// inside and cannot count, whatever the test below finds, and is passed
// over; the others take the test as it stands. The same answer, in the
// same order of points, as the test alone (by_rows false: the plain
// twin's way).
bool leaves_point_out(const Mat<const f64>& P, const Vec<const i8>& F, i32 IX, i32 IY, i32 N,
                      const Vec<i32>& r, i32 n, bool by_rows) {
  if (n < 3) return false;
  Scratch<std::uint8_t> on_store(N);
  if (!on_store.ok()) return false;
  const Vec<std::uint8_t> on = on_store.vec();
  for (i32 j = 1; j <= N; ++j) on(j) = 0;
  for (i32 i = 1; i <= n; ++i) on(r(i)) = 1;
  std::optional<EdgeRows> rows;
  if (by_rows) rows.emplace(P, IX, IY, r, n);
  for (i32 j = 1; j <= N; ++j) {
    if (on(j) != 0 || F(j) < 0 || !std::isfinite(P(IX, j)) || !std::isfinite(P(IY, j))) continue;
    if (rows && rows->winds_round(P, IX, IY, r, n, j)) continue;
    bool beyond = false;
    for (i32 i = 1; i <= n && !beyond; ++i) {
      const i32 a = r(i), c = r(i == n ? 1 : i + 1);
      const f64 ux = P(IX, c) - P(IX, a), uy = P(IY, c) - P(IY, a);
      const f64 vx = P(IX, j) - P(IX, a), vy = P(IY, j) - P(IY, a);
      beyond = !(ux * vy - uy * vx < -kDentDepth * std::hypot(ux, uy));
    }
    if (!beyond) continue;
    i32 wind = 0;
    bool near = false;
    const f64 yj = P(IY, j);
    for (i32 i = 1; i <= n && !near; ++i) {
      const i32 a = r(i), c = r(i == n ? 1 : i + 1);
      const i32 e = exact_turn(P, IX, IY, a, c, j);
      if (e == 2) return false;
      near = detail::segment_distance(P, IX, IY, j, a, c) <= kDentDepth;
      if (P(IY, a) <= yj) {
        if (P(IY, c) > yj && e == 1) ++wind;
      } else if (P(IY, c) <= yj && e == -1) {
        --wind;
      }
    }
    if (!near && wind == 0) return true;
  }
  return false;
}

// The convex hull of the points with a flag of 0 or more and finite
// coordinates as the four chains mean it, by exact signs
// (detail::exact_hull_of_places): the open clockwise ring from the point
// ixmin, written into r (room for N entries); returns its count, or 0
// where scratch cannot be had or the points lie on one line (a ring of no
// area).
i32 exact_hull_ring(const Mat<const f64>& P, const Vec<const i8>& F, i32 IX, i32 IY, i32 N,
                    i32 ixmin, const Vec<i32>& r) {
  Scratch<i32> store(3 * static_cast<i64>(N));
  if (!store.ok()) return 0;
  i32* s = store.data();
  i32 m = 0;
  for (i32 j = 1; j <= N; ++j)
    if (F(j) >= 0 && std::isfinite(P(IX, j)) && std::isfinite(P(IY, j))) s[m++] = j;
  const PointView<const f64> V(P.data(), P.ld(), IX, IY);
  const i32 nh = detail::exact_hull_of_places(V, s, m, store.size(), ixmin);
  for (i32 i = 0; i < nh; ++i) r(i + 1) = s[i];
  return nh;
}

// Some vertex of the clockwise ring r(1..n) is the tip of a slit into the
// hull: it lies farther than kDentDepth from the segment between its
// neighbours on the ring (the ring turns back there) and from every side
// of the exact hull h(1..nh) of the points (a ring vertex that is a vertex
// of h lies on it). The near-vertical rule can take a chain from the
// hull's side down a column of points a few rounding steps apart, deep
// into the hull, and back up it beside itself (down, up, down and up
// again: a zigzag whose corners do not all turn inwards, so that
// folds_back does not see it); the ring then encloses the hull, but along
// a slit of no width that the TINs built on it cannot follow. A fold along
// the hull's side keeps its points within kDentDepth of a side, and a
// vertex a little inside the hull where the ring goes on past it (shallow
// dents that add up along a side) lies near the segment between its
// neighbours: neither counts. Where scratch cannot be had, no vertex
// counts.
bool runs_inside(const Mat<const f64>& P, i32 IX, i32 IY, i32 N, const Vec<i32>& r, i32 n,
                 const Vec<i32>& h, i32 nh) {
  Scratch<std::uint8_t> on_store(N);
  if (!on_store.ok()) return false;
  const Vec<std::uint8_t> on = on_store.vec();
  for (i32 i = 1; i <= n; ++i) on(r(i)) = 0;
  for (i32 i = 1; i <= nh; ++i) on(h(i)) = 1;
  for (i32 i = 1; i <= n; ++i) {
    const i32 v = r(i);
    if (on(v) != 0) continue;
    const i32 a = r(i == 1 ? n : i - 1), c = r(i == n ? 1 : i + 1);
    if (detail::segment_distance(P, IX, IY, v, a, c) <= kDentDepth) continue;
    bool near = false;
    for (i32 k = 1; k <= nh && !near; ++k)
      near = detail::segment_distance(P, IX, IY, v, h(k), h(k == nh ? 1 : k + 1)) <= kDentDepth;
    if (!near) return true;
  }
  return false;
}

// The last step of the Q4 ring. The near-vertical rule takes a point a
// few rounding steps beside the current one at once, however far down or
// up the column it lies: the ring can then run along the column past a
// hull corner (from the top straight down to a point beside it and on to
// the rightmost), or down a column and back up it where the fold's tip is
// a pair of near-duplicates that the fold-tip pass does not see. Without a
// corner deep enough for the dent passes, it cuts off part of the hull.
// Such a ring is replaced by the exact hull of the points
// (exact_hull_ring) where that fits into BND. It is looked at only where
// the passes before took a vertex out or found a place named twice
// (touched), or a corner of the ring turns inwards at all (exact sign of
// any size, as every sign of this check and of the exact hull); it
// counts as faulty where it names a place twice, has a deep dent, encloses
// less than the exact hull by more than kDentDepth times the hull's
// perimeter (twice what corners within kDentDepth can cut off), or leaves
// a point outside farther than kDentDepth (leaves_point_out; by_rows as
// there), or folds back (folds_back: the last chain took points straight
// above the lowest one at once, up the column through points inside the
// hull and down beside it, a few rounding steps wide), or runs into the
// hull and back out (runs_inside: the tip of a zigzag down such a column
// from the hull's side). A sound ring, and every ring not looked at, stays
// as it is.
void replace_faulty_ring(const Mat<const f64>& P, const Vec<const i8>& F, i32 IX, i32 IY, i32 N,
                         i32 ixmin, i32* BND, i32& NBND, i32 NBMAX, bool touched, bool by_rows) {
  if (NBND < 3) return;
  const i32 n = NBND;
  const Vec<i32> r(BND, n);
  auto at = [&](i32 i) { return r((i - 1 + n) % n + 1); };  // cyclic
  bool look = touched;
  for (i32 i = 1; i <= n && !look; ++i)
    look = exact_turn(P, IX, IY, at(i - 1), at(i), at(i + 1)) == 1;
  if (!look) return;
  bool faulty = names_a_place_twice(P, IX, IY, r, n);
  for (i32 i = 1; i <= n && !faulty; ++i)
    faulty = deep_dent(P, IX, IY, at(i - 1), at(i), at(i + 1));
  if (!faulty) faulty = folds_back(P, IX, IY, r, n);
  Scratch<i32> ring_store(N);
  if (!ring_store.ok()) return;
  const Vec<i32> h = ring_store.vec();
  const i32 nh = exact_hull_ring(P, F, IX, IY, N, ixmin, h);
  if (nh < 3 || nh > NBMAX) return;
  if (!faulty) {
    f64 ah = 0.0, ph = 0.0, ar = 0.0, pr = 0.0;
    detail::ring_measures(P, IX, IY, h.data(), nh, h(1), ah, ph);
    detail::ring_measures(P, IX, IY, BND, n, h(1), ar, pr);
    faulty = (ar - ah) / 2.0 > kDentDepth * ph || leaves_point_out(P, F, IX, IY, N, r, n, by_rows);
  }
  if (!faulty) faulty = runs_inside(P, IX, IY, N, r, n, h, nh);
  if (!faulty) return;
  const Vec<i32> out(BND, NBMAX);
  for (i32 i = 1; i <= nh; ++i) out(i) = h(i);
  NBND = nh;
}

}  // namespace

i32 TIN_CONVEX_HULL_Q4_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32* BND, i32& NBND,
                             i32 NBMAX, const i8* FL, i32* W, i32 ixmin, f64 /*xmin*/, i32 iymin,
                             f64 /*ymin*/, i32 ixmax, f64 /*xmax*/, i32 iymax) {
  NBND = 0;
  if (N < 3) return 0;
  const Mat<const f64> P(PT, LD, N);
  const Vec<const i8> F(FL, N);
  const Vec<i32> M(W, N);
  const i32 start[4] = {ixmin, iymax, ixmax, iymin};
  const i32 target[4] = {iymax, ixmax, iymin, ixmin};
  f64 best = 0.0;  // carried from chain to chain when the target lies straight above or below
  for (i32 c = 0; c < 4; ++c) {
    const Chain ch{c + 1};
    const i32 s = start[c];
    const i32 e = target[c];
    if (s == e) continue;
    if (s < 1 || s > N || e < 1 || e > N) continue;  // no extreme point: nothing to wrap
    if (!append(BND, NBND, NBMAX, s)) return 1;
    // The points a pass still looks at, in table order: neither end, no
    // negative flag, not marked. A point outside the window is marked for the
    // rest of the chain and the candidate a pass takes is marked after it, so
    // the marked ones leave the list instead of being passed over again.
    i32 nl = 0;
    for (i32 j = 1; j <= N; ++j)
      if (j != s && j != e && F(j) >= 0) M(++nl) = j;
    const f64 xe = P(IX, e);
    const f64 ye = P(IY, e);
    i32 cur = s;
    for (;;) {
      const f64 xc = P(IX, cur);
      const f64 yc = P(IY, cur);
      if (ch.step(xc, xe) > kVerticalStep) best = ch.key(xc, yc, xe, ye);
      f64 q = xe;
      f64 p = ye;
      i32 cand = 0;
      i32 candpos = 0;
      bool stopped = false;
      // Chain 4: a point on the line at the best key was chosen (the first in
      // table order); the scan goes on, and only a later point strictly
      // beyond that line replaces it.
      bool tied = false;
      // Chains 1 to 3: the nearest point the vertical rule held back at a
      // tie's height (see passed_by).
      i32 held = 0;
      i32 heldpos = 0;
      i32 kept = 0;
      for (i32 r = 1; r <= nl; ++r) {
        const i32 j = M(r);
        if (j == 0) continue;  // taken by the previous pass
        if (stopped) {
          M(++kept) = j;  // not looked at in this pass
          continue;
        }
        const f64 xj = P(IX, j);
        const f64 yj = P(IY, j);
        if (!ch.in_window(xc, yc, xe, ye, xj, yj)) continue;
        M(++kept) = j;
        if (ch.step(xc, xj) > kVerticalStep) {
          const f64 k = ch.key(xc, yc, xj, yj);
          if (ch.better(k, best)) {
            cand = j;
            candpos = kept;
            best = k;
            tied = false;
          } else if (k == best) {
            if (ch.id == 4) {
              if (!tied) {
                cand = j;
                candpos = kept;
                tied = true;
              }
            } else if (ch.id == 3 ? xj >= q : xj <= q) {
              cand = j;
              candpos = kept;
              q = xj;
              p = yj;
            }
          }
        } else {
          // Straight above or below the current point (chain 4: not once a
          // point on the line has been chosen, as the scan used to end there).
          const bool take = ch.id == 1 ? yj <= p : ch.id == 4 ? !tied : yj >= p;
          if (take) {
            cand = j;
            candpos = kept;
            stopped = true;
          } else if (ch.id != 4 && (held == 0 || nearer_held(ch, yj, P(IY, held)))) {
            held = j;
            heldpos = kept;
          }
        }
      }
      nl = kept;
      if (held != 0 && cand != 0 &&
          passed_by(ch, xc, yc, P(IX, cand), P(IY, cand), P(IX, held), P(IY, held))) {
        cand = held;
        candpos = heldpos;
      }
      if (cand == 0) break;
      if (!append(BND, NBND, NBMAX, cand)) return 1;
      M(candpos) = 0;
      cur = cand;
    }
  }
  const bool dents = drop_deep_dents(P, IX, IY, BND, NBND);
  const bool twice = drop_twice_named(P, IX, IY, BND, NBND);
  replace_faulty_ring(P, F, IX, IY, N, ixmin, BND, NBND, NBMAX, dents || twice, false);
  return 0;
}

namespace {

// The fast gift wrapping. A pass's state (best key, candidate, q/p,
// stopped, tied, held) changes only at a point in the window that is straight
// above or below the current point or whose key ties or beats the best so
// far. Once a chain has run a few passes over a long list, the list's
// places are cut into blocks of kHullBlock, and a binary tree over the
// blocks holds the box of the points each subtree still has in the window.
// A pass walks the tree in list order and enters only the subtrees whose
// box may hold such a point at that moment (the bounds below rest on the
// rounding of each subtraction and division being monotone), so it meets
// the points that matter in the order the scan meets them and ends in the
// same state.
constexpr i32 kHullBlock = 16;
// The tree is built after this many passes of a chain, on a list still at
// least kHullTreeMin long.
constexpr i32 kHullListPasses = 2;
constexpr i32 kHullTreeMin = 4096;
// With every coordinate within this bound, the differences and quotients
// of the keys stay finite, which the box bounds need.
constexpr f64 kHullCoordLimit = 1e150;
// After this many passes in a row that cost the tree more than half a scan
// of the list would (a point looked at in a leaf costs more than in the
// list), the chain goes back to the list.
constexpr i32 kHullStrikes = 2;
// The tree is kept only when the blocks' boxes span on average at most this
// share of the list's width plus the same share of its height.
constexpr f64 kHullSpread = 0.5;
// The boxes bound a block of points on a curve (the top of a staircase of
// near-vertical steps) by a corner far outside it, so that a pass enters
// many blocks of points that never beat the best key. Once the passes of a
// tree have looked at as many nodes and points as the list holds, each node
// also gets the convex chain of its points on the side the chain wraps
// (see HullTree::build_chains); the room for them is kHullChainRoom entries
// per listed point: twelve levels where every point is on its node's chain
// (points on a curve), more where the chains are short; the lowest levels
// (nodes of few points, cheap to look through) are given up first.
constexpr i64 kHullChainRoom = 12;
// A key computed from a chain's vertex is at most a few units of rounding
// (2^-53) away from the exact slope, and a point's key as the scan computes
// it as far again: this relative margin covers both many times over.
constexpr f64 kHullKeyMargin = 0x1p-44;

// A point of a node's chain, in the frame of its chain: (x, y) for chains 1
// and 2, (-x, -y) for chains 3 and 4 (their lower chain becomes an upper
// one; negation is exact, and so are the keys computed from it).
struct HullPt {
  f64 x, y;
};

// The coordinate can enter the exact orientation sign (zero, or between
// 2^-400 and 2^400 in size): differences and products then neither
// overflow nor underflow.
bool hull_exact_range(f64 v) {
  const f64 m = std::fabs(v);
  return m == 0.0 || (m >= 0x1p-400 && m <= 0x1p400);
}

// The exact sign of the turn a -> b -> c (1 anticlockwise, -1 clockwise, 0
// on one line), for coordinates within hull_exact_range. The rounded
// determinant decides where it exceeds its error bound (three units of
// rounding of the two products' sizes, no underflow in that range), else
// the exact sign.
i32 hull_turn(HullPt a, HullPt b, HullPt c) {
  const f64 l = (b.x - a.x) * (c.y - a.y);
  const f64 r = (b.y - a.y) * (c.x - a.x);
  const f64 d = l - r;
  const f64 e = 0x1p-50 * (std::fabs(l) + std::fabs(r));
  if (d > e) return 1;
  if (d < -e) return -1;
  return detail::area2_exact_sign(a.x, a.y, b.x, b.y, c.x, c.y);
}

// Appends p to the upper chain h[0..m) of points taken in ascending (x, y)
// order: the chain keeps only strictly clockwise turns.
inline void hull_chain_add(HullPt* h, i64& m, HullPt p) {
  while (m >= 2 && hull_turn(h[m - 2], h[m - 1], p) >= 0) --m;
  h[m++] = p;
}

inline bool hull_pt_less(HullPt a, HullPt b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }

struct HullBox {
  f64 x0, x1, y0, y1;
};

constexpr HullBox kEmptyHullBox{HUGE_VAL, -HUGE_VAL, HUGE_VAL, -HUGE_VAL};

HullBox join(const HullBox& a, const HullBox& b) {
  return {a.x0 < b.x0 ? a.x0 : b.x0, a.x1 > b.x1 ? a.x1 : b.x1, a.y0 < b.y0 ? a.y0 : b.y0,
          a.y1 > b.y1 ? a.y1 : b.y1};
}

// The state of one pass (best lives outside: it is carried between passes
// when the target lies straight above or below).
struct HullPass {
  f64 q, p;
  i32 cand = 0;
  i32 candpos = 0;
  bool stopped = false;
  bool tied = false;  // chain 4: a point on the line at the best key was chosen
  // Chains 1 to 3: the nearest point the vertical rule held back at a tie's
  // height (see passed_by), its place and y.
  i32 held = 0;
  i32 heldpos = 0;
  f64 heldy = 0.0;
};

// One point of a pass inside the window, taken as the scan takes it.
inline void hull_look(const Chain& ch, f64 xc, f64 yc, f64 xj, f64 yj, i32 j, i32 pos, f64& best,
                      HullPass& s) {
  if (ch.step(xc, xj) > kVerticalStep) {
    const f64 k = ch.key(xc, yc, xj, yj);
    if (ch.better(k, best)) {
      s.cand = j;
      s.candpos = pos;
      best = k;
      s.tied = false;
    } else if (k == best) {
      if (ch.id == 4) {
        if (!s.tied) {
          s.cand = j;
          s.candpos = pos;
          s.tied = true;
        }
      } else if (ch.id == 3 ? xj >= s.q : xj <= s.q) {
        s.cand = j;
        s.candpos = pos;
        s.q = xj;
        s.p = yj;
      }
    }
  } else {
    // Straight above or below the current point.
    const bool take = ch.id == 1 ? yj <= s.p : ch.id == 4 ? !s.tied : yj >= s.p;
    if (take) {
      s.cand = j;
      s.candpos = pos;
      s.stopped = true;
    } else if (ch.id != 4 && (s.held == 0 || nearer_held(ch, yj, s.heldy))) {
      s.held = j;
      s.heldpos = pos;
      s.heldy = yj;
    }
  }
}

// False when no point of box b can be in the window and change the state:
// each is outside the window, or its step is above kVerticalStep and its key
// is strictly worse than best. The keys of the box's points are bounded by
// the key of a corner computed the same way (the numerator and denominator
// are monotone in the coordinates, and so is each rounding); a NaN best
// admits no key, as in the scan.
bool hull_box_may_matter(const Chain& ch, const HullBox& b, f64 xc, f64 yc, f64 xe, f64 ye,
                         f64 best) {
  switch (ch.id) {
    case 1: {
      if (!(b.x0 < xe && b.y1 > yc)) return false;
      const f64 d0 = b.x0 - xc;
      if (d0 <= kVerticalStep) return true;
      return (b.y1 - yc) / d0 >= best;  // the largest key
    }
    case 2: {
      if (!(b.x1 > xc && b.y1 > ye)) return false;
      const f64 d0 = b.x0 - xc;
      if (d0 <= kVerticalStep) return true;
      const f64 a = yc - b.y1;
      return (a >= 0.0 ? a / (b.x1 - xc) : a / d0) <= best;  // the smallest key
    }
    case 3: {
      if (!(b.x1 > xe && b.y0 < yc)) return false;
      const f64 d0 = xc - b.x1;
      if (d0 <= kVerticalStep) return true;
      return (yc - b.y0) / d0 >= best;
    }
    default: {
      if (!(b.x0 < xc && b.y0 < ye)) return false;
      const f64 d0 = xc - b.x1;
      if (d0 <= kVerticalStep) return true;
      const f64 a = b.y0 - yc;
      return (a >= 0.0 ? a / (xc - b.x0) : a / d0) <= best;
    }
  }
}

// False when no point under the upper chain h[0..m) (in the chain's frame,
// see HullPt) can change the state of the pass: the caller has made sure
// that every point still in the node is more than kVerticalStep beyond the
// current point (xc, yc). In the chain's frame, the current point lies
// strictly left of the chain's first vertex, so the steepest slope from it
// to any point under the chain is met at one vertex (the slopes to the
// vertices rise, then fall: the turn signs along the chain change once,
// exactly). Each chain's key is that slope (chains 1 and 3, the largest
// wins) or its negative (chains 2 and 4, the smallest wins), in floating
// point; the vertex's key, widened by kHullKeyMargin, must be strictly
// worse than best. A NaN best admits nothing to be cut.
template <i32 C>
bool hull_chain_may_matter(const HullPt* h, i64 m, f64 xc, f64 yc, f64 best) {
  constexpr Chain ch{C};
  constexpr f64 sg = C <= 2 ? 1.0 : -1.0;
  const HullPt c{sg * xc, sg * yc};
  if (!(c.x < h[0].x)) return true;
  i64 lo = 0, hi = m - 1;
  while (lo < hi) {
    const i64 mid = lo + (hi - lo) / 2;
    if (hull_turn(c, h[mid], h[mid + 1]) > 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  const f64 k = ch.key(xc, yc, sg * h[lo].x, sg * h[lo].y);
  if (C == 1 || C == 3) return !(k + std::fabs(k) * kHullKeyMargin < best);
  return !(k - std::fabs(k) * kHullKeyMargin > best);
}

// The box tree over the list M(1..nl) of one chain: node 1 the root, node
// k's children 2k and 2k + 1, leaf `leaves + b` the block b of places
// b * kHullBlock + 1 ... A point found outside the window leaves the list
// (its place is set to 0) and the boxes on its path shrink when the pass
// comes back up; a box the pass did not enter may still hold such points,
// which only makes it larger than needed.
class HullTree {
 public:
  HullTree(const Mat<const f64>& P, i32 IX, i32 IY, const Vec<i32>& M, i32 nl)
      : P_(P), IX_(IX), IY_(IY), M_(M), nl_(nl) {}

  // Builds the boxes; false when storage cannot be had or a coordinate is
  // beyond kHullCoordLimit (the list is then scanned as before).
  bool build(i32 s, i32 e) {
    const i64 blocks = (static_cast<i64>(nl_) + kHullBlock - 1) / kHullBlock;
    leaves_ = 1;
    while (leaves_ < blocks) leaves_ *= 2;
    if (!boxes_.reserve(2 * static_cast<i64>(leaves_))) return false;
    if (!bounded(P_(IX_, s), P_(IY_, s)) || !bounded(P_(IX_, e), P_(IY_, e))) return false;
    live_ = 0;
    for (i32 b = 0; b < leaves_; ++b) {
      HullBox box = kEmptyHullBox;
      const bool whole = for_block_points(b, [&](f64 x, f64 y) {
        if (!bounded(x, y)) return false;
        box = join(box, {x, x, y, y});
        ++live_;
        return true;
      });
      if (!whole) return false;
      boxes_[leaves_ + b] = box;
    }
    for (i32 k = leaves_ - 1; k >= 1; --k) boxes_[k] = join(boxes_[2 * k], boxes_[2 * k + 1]);
    // A list whose blocks spread over the whole extent (points in no
    // spatial order) gives boxes that prune nothing: the list is scanned.
    const HullBox& all = boxes_[1];
    const f64 w = all.x1 - all.x0, h = all.y1 - all.y0;
    f64 spread = 0.0;
    i64 used = 0;
    for (i32 b = 0; b < leaves_; ++b) {
      const HullBox& o = boxes_[leaves_ + b];
      if (!(o.x1 >= o.x0)) continue;
      if (w > 0.0) spread += (o.x1 - o.x0) / w;
      if (h > 0.0) spread += (o.y1 - o.y0) / h;
      ++used;
    }
    return spread <= kHullSpread * static_cast<f64>(used);
  }

  // One pass from (xc, yc); true when it cost more than half a scan of
  // the points still listed would have.
  bool pass(const Chain& ch, f64 xc, f64 yc, f64 xe, f64 ye, f64& best, HullPass& s) {
    xc_ = xc;
    yc_ = yc;
    xe_ = xe;
    ye_ = ye;
    best_ = &best;
    s_ = &s;
    work_ = 0;
    const i64 before = live_;
    chains_now_ = chains_ && hull_exact_range(xc) && hull_exact_range(yc);
    switch (ch.id) {
      case 1:
        visit<1>(1);
        break;
      case 2:
        visit<2>(1);
        break;
      case 3:
        visit<3>(1);
        break;
      default:
        visit<4>(1);
    }
    spent_ += work_;
    if (!chains_tried_ && spent_ > nl_) build_chains(ch);
    return 2 * work_ > before;
  }

 private:
  // Calls f(x, y) for each point still listed in block b, in list order,
  // passing over points with a coordinate that is not a number (never in a
  // window); false as soon as f answers false.
  template <class F>
  bool for_block_points(i32 b, F&& f) const {
    const i64 r1 = std::min((b + 1) * i64{kHullBlock}, i64{nl_});
    for (i64 r = b * i64{kHullBlock} + 1; r <= r1; ++r) {
      const i32 j = M_(r);
      if (j == 0) continue;
      const f64 x = P_(IX_, j), y = P_(IY_, j);
      if (std::isnan(x) || std::isnan(y)) continue;
      if (!f(x, y)) return false;
    }
    return true;
  }

  static bool bounded(f64 x, f64 y) {
    return std::fabs(x) <= kHullCoordLimit && std::fabs(y) <= kHullCoordLimit;
  }

  // The depth is that of the tree (at most 28 levels for 2^31 places). C
  // is the chain, fixed so that its branches fold away.
  template <i32 C>
  void visit(i32 k) {
    if (s_->stopped) return;
    ++work_;
    constexpr Chain ch{C};
    const HullBox& b = boxes_[k];
    if (!hull_box_may_matter(ch, b, xc_, yc_, xe_, ye_, *best_)) return;
    // Every point left in the node beyond the vertical rule: the keys
    // decide, and the node's chain bounds them.
    if (chains_now_ && (C <= 2 ? b.x0 - xc_ : xc_ - b.x1) > kVerticalStep) {
      const i32 m = cnt_[k];
      if (m == 0) return;  // no point left in it when the chains were built
      if (m > 0 && !hull_chain_may_matter<C>(&pts_[off_[k]], m, xc_, yc_, *best_)) return;
    }
    if (k >= leaves_) {
      leaf<C>(k);
      return;
    }
    visit<C>(2 * k);
    visit<C>(2 * k + 1);
    boxes_[k] = join(boxes_[2 * k], boxes_[2 * k + 1]);
  }

  template <i32 C>
  void leaf(i32 k) {
    constexpr Chain ch{C};
    const i32 b = k - leaves_;
    const f64 xc = xc_, yc = yc_, xe = xe_, ye = ye_;
    f64 best = *best_;
    HullPass s = *s_;
    HullBox box = kEmptyHullBox;
    i64 looked = 0;
    const i64 r1 = std::min((b + 1) * i64{kHullBlock}, i64{nl_});
    for (i64 r = b * i64{kHullBlock} + 1; r <= r1; ++r) {
      const i32 j = M_(r);
      if (j == 0) continue;
      ++looked;
      const f64 xj = P_(IX_, j), yj = P_(IY_, j);
      if (!ch.in_window(xc, yc, xe, ye, xj, yj)) {
        M_(r) = 0;  // outside for the rest of the chain
        --live_;
        continue;
      }
      box = join(box, {xj, xj, yj, yj});
      if (!s.stopped) hull_look(ch, xc, yc, xj, yj, j, static_cast<i32>(r), best, s);
    }
    work_ += looked;
    *best_ = best;
    *s_ = s;
    boxes_[k] = box;
  }

  // The upper chain (in the frame of chain ch, see HullPt) of the points
  // each node still has, for hull_chain_may_matter: built once per tree,
  // level by level from the leaves (a leaf's points sorted, a node's from
  // its children's chains merged), with exact turn signs, so that every
  // point of the node lies on or under its chain. Points leaving later only
  // make the chain larger than needed. Where the room runs out, the lowest
  // levels kept are given up (cnt_ -1: no chain, the box alone decides);
  // a coordinate outside hull_exact_range leaves the tree without chains.
  void build_chains(const Chain& ch) {
    chains_tried_ = true;
    const i64 nodes = 2 * static_cast<i64>(leaves_);
    const i64 room = kHullChainRoom * static_cast<i64>(nl_) + 64;
    if (!off_.reserve(nodes) || !cnt_.reserve(nodes) || !pts_.reserve(room)) return;
    Scratch<HullPt> merged(static_cast<i64>(nl_) + 1);
    if (!merged.ok()) return;
    const f64 sg = ch.id <= 2 ? 1.0 : -1.0;
    for (i64 k = 0; k < nodes; ++k) cnt_[k] = -1;
    // Starts (in pts_) of the levels kept, lowest first: level 0 the leaves.
    i64 start[32];
    i32 lowest = 0;
    i64 used = 0;
    for (i32 b = 0; b < leaves_; ++b) {
      HullPt q[kHullBlock];
      i32 nq = 0;
      const bool whole = for_block_points(b, [&](f64 x, f64 y) {
        if (!hull_exact_range(x) || !hull_exact_range(y)) return false;
        HullPt p{sg * x, sg * y};
        i32 i = nq++;
        for (; i > 0 && hull_pt_less(p, q[i - 1]); --i) q[i] = q[i - 1];
        q[i] = p;
        return true;
      });
      if (!whole) return;
      const i64 k = leaves_ + b;
      off_[k] = used;
      i64 m = 0;
      for (i32 i = 0; i < nq; ++i) hull_chain_add(&pts_[used], m, q[i]);
      cnt_[k] = static_cast<i32>(m);
      used += m;
    }
    start[0] = 0;
    i32 level = 0;
    for (i64 lo = leaves_ / 2; lo >= 1; lo /= 2) {
      // The level below (the children) stays; a level above it never holds
      // more points than it.
      const i64 below = used - start[level];
      while (lowest < level && used + below > room) {
        // Give up the lowest level kept: the levels above move down.
        const i64 shift = start[lowest + 1] - start[lowest];
        const i64 first = leaves_ >> lowest;
        for (i64 k = first; k < 2 * first; ++k) cnt_[k] = -1;
        for (i64 k = lo * 2; k < first; ++k) off_[k] -= shift;
        std::copy(&pts_[start[lowest + 1]], &pts_[0] + used, &pts_[start[lowest]]);
        used -= shift;
        ++lowest;
        for (i32 l = lowest; l <= level; ++l) start[l] -= shift;
      }
      if (used + below > room) return;  // cannot happen: room > 2 nl
      ++level;
      start[level] = used;
      for (i64 k = lo; k < 2 * lo; ++k) {
        const HullPt* a = &pts_[off_[2 * k]];
        const HullPt* c = &pts_[off_[2 * k + 1]];
        const i64 na = cnt_[2 * k], nc = cnt_[2 * k + 1];
        std::merge(a, a + na, c, c + nc, &merged[0], hull_pt_less);
        off_[k] = used;
        i64 m = 0;
        for (i64 i = 0; i < na + nc; ++i) hull_chain_add(&pts_[used], m, merged[i]);
        cnt_[k] = static_cast<i32>(m);
        used += m;
      }
    }
    chains_ = true;
  }

  const Mat<const f64> P_;
  const i32 IX_, IY_;
  const Vec<i32> M_;
  const i32 nl_;
  Scratch<HullBox> boxes_;
  Scratch<i64> off_;
  Scratch<i32> cnt_;
  Scratch<HullPt> pts_;
  bool chains_ = false;
  bool chains_tried_ = false;
  bool chains_now_ = false;
  i64 spent_ = 0;
  i32 leaves_ = 1;
  i64 live_ = 0;
  i64 work_ = 0;
  f64 xc_ = 0.0, yc_ = 0.0, xe_ = 0.0, ye_ = 0.0;
  f64* best_ = nullptr;
  HullPass* s_ = nullptr;
};

}  // namespace

// The gift wrapping of TIN_CONVEX_HULL_Q4_plain; long chains go through the
// box tree above, with the same points taken in the same order.
i32 TIN_CONVEX_HULL_Q4(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32* BND, i32& NBND, i32 NBMAX,
                       const i8* FL, i32* W, i32 ixmin, f64 /*xmin*/, i32 iymin, f64 /*ymin*/,
                       i32 ixmax, f64 /*xmax*/, i32 iymax) {
  NBND = 0;
  if (N < 3) return 0;
  const Mat<const f64> P(PT, LD, N);
  const Vec<const i8> F(FL, N);
  const Vec<i32> M(W, N);
  const i32 start[4] = {ixmin, iymax, ixmax, iymin};
  const i32 target[4] = {iymax, ixmax, iymin, ixmin};
  f64 best = 0.0;  // carried from chain to chain when the target lies straight above or below
  for (i32 c = 0; c < 4; ++c) {
    const Chain ch{c + 1};
    const i32 s = start[c];
    const i32 e = target[c];
    if (s == e) continue;
    if (s < 1 || s > N || e < 1 || e > N) continue;  // no extreme point: nothing to wrap
    if (!append(BND, NBND, NBMAX, s)) return 1;
    // The points a pass still looks at, in table order (as in the plain
    // routine; the tree, once built, keeps the places and sets those that
    // leave to 0).
    i32 nl = 0;
    for (i32 j = 1; j <= N; ++j)
      if (j != s && j != e && F(j) >= 0) M(++nl) = j;
    const f64 xe = P(IX, e);
    const f64 ye = P(IY, e);
    std::optional<HullTree> built;
    bool use_tree = false;
    bool tree_tried = false;
    i32 strikes = 0;
    i32 passes = 0;
    i32 cur = s;
    for (;;) {
      const f64 xc = P(IX, cur);
      const f64 yc = P(IY, cur);
      if (ch.step(xc, xe) > kVerticalStep) best = ch.key(xc, yc, xe, ye);
      if (!tree_tried && passes >= kHullListPasses && nl >= kHullTreeMin) {
        tree_tried = true;
        built.emplace(P, IX, IY, M, nl);
        use_tree = built->build(s, e);
        if (!use_tree) built.reset();
      }
      HullPass st{xe, ye};
      const bool from_tree = use_tree;
      if (use_tree) {
        const bool costly = built->pass(ch, xc, yc, xe, ye, best, st);
        strikes = costly ? strikes + 1 : 0;
        if (strikes >= kHullStrikes) {
          use_tree = false;  // the list (with its places set to 0) is scanned again
          built.reset();
        }
      } else {
        i32 kept = 0;
        for (i32 r = 1; r <= nl; ++r) {
          const i32 j = M(r);
          if (j == 0) continue;  // taken by the previous pass
          if (st.stopped) {
            M(++kept) = j;  // not looked at in this pass
            continue;
          }
          const f64 xj = P(IX, j);
          const f64 yj = P(IY, j);
          if (!ch.in_window(xc, yc, xe, ye, xj, yj)) continue;
          M(++kept) = j;
          hull_look(ch, xc, yc, xj, yj, j, kept, best, st);
        }
        nl = kept;
      }
      if (st.held != 0 && st.cand != 0 &&
          passed_by(ch, xc, yc, P(IX, st.cand), P(IY, st.cand), P(IX, st.held), st.heldy)) {
        st.cand = st.held;
        st.candpos = st.heldpos;
      }
      if (!from_tree && st.cand != 0) M(st.candpos) = 0;
      if (st.cand == 0) break;
      if (!append(BND, NBND, NBMAX, st.cand)) return 1;
      cur = st.cand;
      ++passes;
    }
  }
  const bool dents = drop_deep_dents(P, IX, IY, BND, NBND);
  const bool twice = drop_twice_named(P, IX, IY, BND, NBND);
  replace_faulty_ring(P, F, IX, IY, N, ixmin, BND, NBND, NBMAX, dents || twice, true);
  return 0;
}

namespace {

// The boundary from its columns; find(col, index) finds or appends the
// vertex of column col as PTB_FIND_OR_ADD_B does (index -1: the table is
// full).
template <class Find>
void boundary_from_coords(const f64* BXY, i32 D, i32 NBXY, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ,
                          i32& N, i32 NMAX, i32* BND, i32& NBND, i32 NBMAX, i32& err, f64 tol,
                          i8* FL, Find find) {
  if (D != 2 && D != 3) {
    err = -1;
    return;
  }
  err = 0;
  NBND = 0;
  if (NBXY < 1) return;
  const Mat<const f64> B(BXY, D, NBXY);
  const Vec<i32> L(BND, NBMAX);
  const Vec<i8> F(FL, NMAX);
  // Finds or appends the vertex of column col; a new point is active.
  auto enter = [&](i32 col, i32& index) {
    const i32 before = N;
    find(col, index);
    if (index < 0) return false;
    if (N > before) F(N) = 0;
    return true;
  };
  i32 g = 0;
  if (!enter(1, g)) {
    err = 1;
    return;
  }
  if (!append(BND, NBND, NBMAX, g)) {
    err = 2;
    return;
  }
  for (i32 col = 2; col <= NBXY; ++col) {
    const f64 xp = B(1, col - 1);
    const f64 x = B(1, col);
    const bool prev_marker = xp == kEndOpen || xp == kEndClosed;
    if (!prev_marker) {
      if (x == kEndOpen) continue;  // the part ends open
      if (x == kEndClosed) {
        if (NBND == 1 || L(NBND) != g) {
          if (!append(BND, NBND, NBMAX, g)) {
            err = 2;
            return;
          }
        }
        continue;
      }
      i32 v = 0;
      if (!enter(col, v)) {
        err = 1;
        return;
      }
      if (NBND == 1 || L(NBND) != v) {
        if (!append(BND, NBND, NBMAX, v)) {
          err = 2;
          return;
        }
      }
      continue;
    }
    // A new part starts at this column.
    if (!(L(NBND) == 0 && NBND > 1)) {
      if (!append(BND, NBND, NBMAX, 0)) {
        err = 2;
        return;
      }
    }
    if (!enter(col, g)) {
      err = 1;
      return;
    }
    if (!append(BND, NBND, NBMAX, g)) {
      err = 2;
      return;
    }
  }
  const i32 r = OVL_NODE_POINT_ON(BND, NBND, NBMAX, PT, LD, IX, IY, IZ, N, NMAX, tol, FL, 0);
  if (r == 1) err = 2;
  if (r == 2) err = 1;
}

}  // namespace

void TIN_BOUNDARY_FROM_COORDS_plain(const f64* BXY, i32 D, i32 NBXY, f64* PT, i32 LD, i32 IX,
                                    i32 IY, i32 IZ, i32& N, i32 NMAX, i32* BND, i32& NBND,
                                    i32 NBMAX, i32& err, f64 tol, i32* /*W*/, i8* FL) {
  const Mat<const f64> B(BXY, D == 3 ? 3 : 2, NBXY < 0 ? 0 : NBXY);
  boundary_from_coords(BXY, D, NBXY, PT, LD, IX, IY, IZ, N, NMAX, BND, NBND, NBMAX, err, tol, FL,
                       [&](i32 col, i32& index) {
                         const f64 z = D == 3 ? B(3, col) : kNoValue;
                         PTB_FIND_OR_ADD_B(PT, LD, IX, IY, IZ, 0, N, NMAX, B(1, col), B(2, col), z,
                                           tol, index);
                       });
}

// The vertices are looked up in a grid over the table's points and the
// boundary's columns: a column meets the points near it and the columns
// near it that were appended as points before, and takes the lowest point
// number within tol, which is the first one the plain search meets.
void TIN_BOUNDARY_FROM_COORDS(const f64* BXY, i32 D, i32 NBXY, f64* PT, i32 LD, i32 IX, i32 IY,
                              i32 IZ, i32& N, i32 NMAX, i32* BND, i32& NBND, i32 NBMAX, i32& err,
                              f64 tol, i32* W, i8* FL) {
  const i32 n0 = N < NMAX ? N : NMAX;  // the points searched (the plain search's top)
  auto plain = [&] {
    TIN_BOUNDARY_FROM_COORDS_plain(BXY, D, NBXY, PT, LD, IX, IY, IZ, N, NMAX, BND, NBND, NBMAX, err,
                                   tol, W, FL);
  };
  if ((D != 2 && D != 3) || NBXY < kIndexedColumns || n0 < 0 || !(tol > 0.0) ||
      !std::isfinite(tol)) {
    plain();
    return;
  }
  const Mat<const f64> B(BXY, D, NBXY);
  const Mat<const f64> P(PT, LD, n0);
  // The box of the finite coordinates of points and columns.
  f64 x0 = kEmptyMin, y0 = kEmptyMin, x1 = kEmptyMax, y1 = kEmptyMax;
  auto widen = [&](f64 x, f64 y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    x0 = std::fmin(x0, x);
    x1 = std::fmax(x1, x);
    y0 = std::fmin(y0, y);
    y1 = std::fmax(y1, y);
  };
  for (i32 i = 1; i <= n0; ++i) widen(P(IX, i), P(IY, i));
  for (i32 c = 1; c <= NBXY; ++c)
    if (B(1, c) != kEndOpen && B(1, c) != kEndClosed) widen(B(1, c), B(2, c));
  const i64 items = static_cast<i64>(n0) + NBXY;
  if (!(x1 >= x0) || !(y1 >= y0) || !std::isfinite(x1 - x0) || !std::isfinite(y1 - y0) ||
      items > INT32_MAX) {
    plain();
    return;
  }
  // About two items a cell, over the longer side as many as its share.
  const f64 w = std::fmax(x1 - x0, tol), h = std::fmax(y1 - y0, tol);
  const f64 cells = std::fmax(1.0, static_cast<f64>(items) / 2.0);
  const f64 side = std::sqrt(w * h / cells);
  const i32 nx = static_cast<i32>(std::fmin(std::fmax(1.0, std::ceil(w / side)), 4096.0));
  const i32 ny = static_cast<i32>(std::fmin(std::fmax(1.0, std::ceil(h / side)), 4096.0));
  const GridAxis ax{x0, nx / w, nx}, ay{y0, ny / h, ny};
  auto xy_of = [&](i32 item, f64& x, f64& y) {
    if (item <= n0) {
      x = P(IX, item);
      y = P(IY, item);
    } else {
      x = B(1, item - n0);
      y = B(2, item - n0);
    }
  };
  Scratch<i32> number(NBXY + 1);  // the point number of each appended column, 0 none
  CellLists grid;
  if (!number.ok() || !grid.build(nx * ny, static_cast<i32>(items), items, [&](i32 i, auto emit) {
        f64 x = 0.0, y = 0.0;
        xy_of(i, x, y);
        emit(ay.cell(y) * nx + ax.cell(x));
      })) {
    plain();
    return;
  }
  for (i32 c = 0; c <= NBXY; ++c) number[c] = 0;
  const Mat<f64> Pw(PT, LD, NMAX);
  auto find = [&](i32 col, i32& index) {
    const f64 x = B(1, col), y = B(2, col);
    // The cells within twice tol, and one more on each side: a point within
    // tol lies in them whatever the rounding of the bounds.
    const i32 cx0 = std::max(ax.cell(x - 2.0 * tol) - 1, 0);
    const i32 cx1 = std::min(ax.cell(x + 2.0 * tol) + 1, nx - 1);
    const i32 cy0 = std::max(ay.cell(y - 2.0 * tol) - 1, 0);
    const i32 cy1 = std::min(ay.cell(y + 2.0 * tol) + 1, ny - 1);
    i32 best = 0;
    for (i32 cy = cy0; cy <= cy1; ++cy)
      for (i32 cx = cx0; cx <= cx1; ++cx) {
        const i32 c = cy * nx + cx;
        for (const i32* e = grid.begin(c); e != grid.end(c); ++e) {
          const i32 item = *e;
          const i32 v = item <= n0 ? item : number[item - n0];
          if (v == 0 || (best != 0 && v >= best)) continue;
          if (PLN_SAME_POINT(Pw(IX, v), Pw(IY, v), x, y, tol, tol) == 1) best = v;
        }
      }
    if (best != 0) {
      index = best;
      return;
    }
    // Not in the table: appended (or -1 when it is full).
    const f64 z = D == 3 ? B(3, col) : kNoValue;
    PTB_FIND_OR_ADD_FROM(PT, LD, IX, IY, IZ, N + 1, N, NMAX, x, y, z, tol, index);
    if (index > 0) number[col] = index;
  };
  boundary_from_coords(BXY, D, NBXY, PT, LD, IX, IY, IZ, N, NMAX, BND, NBND, NBMAX, err, tol, FL,
                       find);
}

namespace detail {

i32 exact_hull_of_places(const PointView<const f64>& P, i32* s, i32 m, i64 room, i32 from) {
  std::sort(s, s + m, [&](i32 i, i32 j) {
    const f64 xi = P.x(i), xj = P.x(j), yi = P.y(i), yj = P.y(j);
    return xi < xj || (xi == xj && (yi < yj || (yi == yj && i < j)));
  });
  i32 k = 0;  // each place once, the lowest number
  for (i32 i = 0; i < m; ++i)
    if (k == 0 || P.x(s[i]) != P.x(s[k - 1]) || P.y(s[i]) != P.y(s[k - 1])) s[k++] = s[i];
  m = k;
  if (m < 3) return 0;
  // The upper chain from the lowest leftmost place to the highest
  // rightmost, then the lower one back: both run clockwise round the hull,
  // each drops a place where it would turn anticlockwise and keeps one on a
  // line with its neighbours.
  const Vec<i32> h(s + m, room - m);
  auto turn = [&](i32 a, i32 b, i32 c) {
    return area2_sign_any_size(P.x(a), P.y(a), P.x(b), P.y(b), P.x(c), P.y(c));
  };
  i32 nh = 0;
  for (i32 pass = 0; pass < 2; ++pass) {
    const i32 base = nh;
    for (i32 t = 0; t < m; ++t) {
      const i32 v = pass == 0 ? s[t] : s[m - 1 - t];
      while (nh - base >= 2) {
        const i32 e = turn(h(nh - 1), h(nh), v);
        if (e == 2) return 0;
        if (e != 1) break;
        --nh;
      }
      h(++nh) = v;
    }
    --nh;  // the last place of a chain starts the next
  }
  // Points on one line give both chains every place.
  if (nh > m) return 0;
  i32 start = 0;
  for (i32 i = 1; i <= nh; ++i)
    if (h(i) == from) start = i - 1;
  // Down over the sorted places, no longer needed (nh <= m: no entry of the
  // chains is written over).
  for (i32 i = 0; i < nh; ++i) s[i] = h((start + i) % nh + 1);
  return nh;
}

}  // namespace detail

}  // namespace tarvik
