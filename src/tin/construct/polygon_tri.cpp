// Triangulation of the points inside one closed polygon without a bucket grid:
// ear clipping of the polygon, Delaunay swap passes over the whole table, and
// insertion of every point by a search over all triangles. Meant for small
// point sets and small polygons; the cost of the insertion grows with the
// number of points times the number of triangles.
#include "tin/construct/polygon_tri.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "base/scratch.hpp"
#include "overlay/overlay.hpp"
#include "planar/planar.hpp"
#include "tin/construct/boundary_clean.hpp"
#include "tin/construct/hull4.hpp"
#include "tin/construct/insert.hpp"
#include "tin/construct/swap_test.hpp"
#include "tin/edit/flip_edge.hpp"
#include "tin/slots.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

constexpr i32 kMaxPolygonParts = 100;  // parts of a caller's polygon
constexpr i32 kSwapQueue = 1000;       // triangles queued while legalising one corner
constexpr i32 kMaxSwapPasses = 20;     // passes of TIN_SWAP_PASSES

i32 g_parts[2 * kMaxPolygonParts];  // part table of the caller's polygon
i32 g_queue[kSwapQueue];            // queue of the swap passes

// x, y of point |v|.
inline f64 coord(const Mat<const f64>& pt, i32 IX, i32 v) { return pt(IX, v < 0 ? -v : v); }

// Side of point c against the line from a to b (0 left, 1 right, 2 on it).
i32 side_of(const Mat<const f64>& pt, i32 IX, i32 IY, i32 a, i32 b, i32 c, f64 tol) {
  const f64 xa = coord(pt, IX, a), ya = coord(pt, IY, a);
  const f64 xb = coord(pt, IX, b), yb = coord(pt, IY, b);
  f64 k = 0.0;
  f64 q = 0.0;
  PLN_LINE_KB(xa, ya, xb, yb, k, q);
  return PLN_SIDE_OF_SEG(xa, ya, xb, yb, k, q, coord(pt, IX, c), coord(pt, IY, c), tol);
}

// Whether ring entries a and b are one vertex: the same point, or points at
// the same place.
bool same_vertex(const PointView<const f64>& pt, i32 a, i32 b) {
  if (a == b) return true;
  const i32 u = a < 0 ? -a : a, v = b < 0 ? -b : b;
  return pt.x(u) == pt.x(v) && pt.y(u) == pt.y(v);
}

// Removes ring entry i (1 <= i < NR); when it was the first entry the closing
// entry follows the new first one.
void drop_ring_entry(i32* R, i32& NR, i32 i) {
  LST_DELETE_ROW(R, 1, NR, i);
  if (i == 1) {
    const Vec<i32> r(R, NR);
    r(NR) = r(1);
  }
}

}  // namespace

namespace {

// Triangle t is strictly clockwise: its rounded area form is negative beyond
// its rounding, or the exact sign says so (a form that cannot be had exactly
// is taken as it rounds).
bool clockwise(const PointView<const f64>& pt, const i32* T, i32 t) {
  const Mat<const i32> t3(T, 3, kUnknownCount);
  const i32 a = t3(1, t), b = t3(2, t), c = t3(3, t);
  const f64 xa = pt.x(a), ya = pt.y(a), xb = pt.x(b), yb = pt.y(b), xc = pt.x(c), yc = pt.y(c);
  return detail::area2_clockwise(detail::area2(xa, ya, xb, yb, xc, yc), xa, ya, xb, yb, xc, yc);
}

// Triangle t is clockwise by more than its area form's rounding: no exact
// test is needed to trust it.
bool surely_clockwise(const PointView<const f64>& pt, const i32* T, i32 t) {
  const Mat<const i32> t3(T, 3, kUnknownCount);
  const i32 a = t3(1, t), b = t3(2, t), c = t3(3, t);
  return detail::area2_surely_clockwise(pt.x(a), pt.y(a), pt.x(b), pt.y(b), pt.x(c), pt.y(c));
}

// Triangle t is strictly clockwise by the exact sign of its area form (the
// rounded form decides only where the exact sign cannot be had). Unlike
// clockwise(), a form rounded to zero or above is checked too.
bool exactly_clockwise(const PointView<const f64>& pt, const i32* T, i32 t) {
  const Mat<const i32> t3(T, 3, kUnknownCount);
  const i32 a = t3(1, t), b = t3(2, t), c = t3(3, t);
  const f64 xa = pt.x(a), ya = pt.y(a), xb = pt.x(b), yb = pt.y(b), xc = pt.x(c), yc = pt.y(c);
  if (detail::area2_surely_clockwise(xa, ya, xb, yb, xc, yc)) return true;
  const i32 e = detail::area2_exact_sign(xa, ya, xb, yb, xc, yc);
  return e == 2 ? detail::area2(xa, ya, xb, yb, xc, yc) < 0.0 : e == -1;
}

void reswap_around(const f64* PT, i32 LD, i32 IX, i32 IY, f64 tol, i32* T, i32* NB, i32& NT,
                   i32 NTMAX, i32 p, i32 careful);

// Cuts the closed polygon BND(1..NBND) into triangles (ring by ring, see
// TIN_TRIANGULATE_IN_POLYGON), makes them Delaunay and inserts points 1..N
// (`careful`: see offer_point and reswap_around). 0 done, 1 the triangle
// table is too small (NT = -1 when it filled). `uncut`: a ring the ear
// clipping could not use up, its rest enclosing more than tol (an interior
// not covered).
i32 cut_and_insert(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32* T, i32* NB, i32& NT,
                   i32 NTMAX, i32* BND, i32& NBND, i32 BNDMAX, f64 tol, i32 careful, bool& uncut) {
  NT = 0;
  uncut = false;
  if (static_cast<i64>(NTMAX) < 2 * static_cast<i64>(N) - NBND - 2) return 1;

  // Cut every closed clockwise part as a ring of its own (a single ring is
  // the whole list). A part ends at a 0 or at the end of the list. A part
  // whose area is zero within tol (its vertices on one line, up to rounding)
  // encloses nothing, as a whole polygon of zero area: cut, it would give a
  // sliver lying on an edge of the other parts' triangles, unlinked to them.
  const Vec<i32> bnd(BND, BNDMAX);
  const i32 count = NBND;
  bool single = true;
  for (i32 p = 1; p <= count; ++p)
    if (bnd(p) == 0) single = false;
  i32 s = 1;
  for (i32 p = 1; p <= count + 1; ++p) {
    if (p <= count && bnd(p) != 0) continue;
    i32 nr = p - s;
    bool cut = single;
    if (!single && nr >= 4 && bnd(s) == bnd(p - 1)) {
      const f64 a = RING_AREA(PT, LD, IX, IY, BND, s, p - 1);
      cut = a < 0.0 && PLN_EQ_TOL(a, 0.0, tol) == 0;
    }
    if (cut && nr >= 4) {
      if (NT + (nr - 3) > NTMAX) {
        NT = -1;
        return 1;
      }
      TIN_EAR_CLIP_POLYGON(PT, LD, IX, IY, bnd.at(s), nr, T, NT, tol);
      if (nr > 0 && PLN_EQ_TOL(RING_AREA(PT, LD, IX, IY, BND, s, s + nr - 1), 0.0, tol) == 0)
        uncut = true;
    }
    s = p + 1;
  }
  NBND = 0;

  TIN_BUILD_NEIGHBOURS(T, NT, NB);
  TIN_SWAP_PASSES(T, NB, NT, PT, LD, IX, IY);

  // A point whose x or y is not finite lies in no triangle and is left out
  // (its location tests would compare infinities and NaNs).
  const PointView<const f64> pt(PT, LD, IX, IY);
  for (i32 p = 1; p <= N; ++p) {
    if (!std::isfinite(pt.x(p)) || !std::isfinite(pt.y(p))) continue;
    reswap_around(PT, LD, IX, IY, tol, T, NB, NT, NTMAX, p, careful);
    if (NT < 0) return 1;
  }

  return 0;
}

// Every triangle 1..NT is strictly clockwise.
bool all_clockwise(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT) {
  const PointView<const f64> pt(PT, LD, IX, IY);
  for (i32 u = 1; u <= NT; ++u)
    if (!exactly_clockwise(pt, T, u)) return false;
  return true;
}

// Some point of 1..N with finite x and y is neither a vertex of triangles
// 1..NT nor within twice tol of one on both axes (the insertion leaves out
// a point at a vertex within the tolerance, no other): a point lost.
bool point_left_out(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, const i32* T, i32 NT, f64 tol) {
  if (N < 1) return false;
  Scratch<i32> used(N);
  if (!used.ok()) return false;
  const Vec<i32> at(used.data(), N);
  const PointView<const f64> pt(PT, LD, IX, IY);
  const Mat<const i32> t3(T, 3, kUnknownCount);
  for (i32 p = 1; p <= N; ++p) at(p) = 0;
  for (i32 u = 1; u <= NT; ++u)
    for (i32 k = 1; k <= 3; ++k) {
      const i32 v = t3(k, u);
      if (v >= 1 && v <= N) at(v) = 1;
    }
  const f64 w = 2.0 * tol;
  for (i32 p = 1; p <= N; ++p) {
    if (at(p) != 0 || !std::isfinite(pt.x(p)) || !std::isfinite(pt.y(p))) continue;
    bool near = false;
    for (i32 v = 1; v <= N && !near; ++v)
      near = at(v) == 1 && PLN_SAME_POINT(pt.x(p), pt.y(p), pt.x(v), pt.y(v), w, w) != 0;
    if (!near) return true;
  }
  return false;
}

// Triangles 1..NT do not hang together across their edges (links NB, 0 at
// an outline edge): a triangulation of a convex hull is one piece, and a
// gap between pieces is hull area left uncovered. Counted by a walk over
// the links from triangle 1.
bool in_pieces(const i32* NB, i32 NT) {
  if (NT <= 1) return false;
  Scratch<i32> seen_rows(NT);
  Scratch<i32> stack_rows(NT);
  if (!seen_rows.ok() || !stack_rows.ok()) return false;
  const Vec<i32> seen(seen_rows.data(), NT), stack(stack_rows.data(), NT);
  const Mat<const i32> nb(NB, 3, NT);
  for (i32 u = 1; u <= NT; ++u) seen(u) = 0;
  // Each triangle goes on the stack once, when it is first seen.
  i32 top = 0;
  i32 reached = 1;
  seen(1) = 1;
  stack(++top) = 1;
  while (top > 0) {
    const i32 u = stack(top--);
    for (i32 k = 1; k <= 3; ++k) {
      const i32 w = nb(k, u);
      if (w < 1 || w > NT || seen(w) != 0) continue;
      seen(w) = 1;
      ++reached;
      stack(++top) = w;
    }
  }
  return reached < NT;
}

// Triangles 1..NT cover less than half the area of the closed hull ring
// H(1..NH): the split ring ran out along an edge and back (a hull thinner
// than the tolerance), far beyond what the points moved onto its edges
// within the tolerance can take.
bool covers_under_half(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT, const i32* H,
                       i32 NH) {
  const f64 hull = -RING_AREA(PT, LD, IX, IY, H, 1, NH);
  f64 covered = 0.0;
  for (i32 u = 1; u <= NT; ++u) covered -= TIN_TRI_AREA(PT, LD, IX, IY, T, u);
  return std::isfinite(hull) && covered < 0.5 * hull;
}

// Triangulates again from the closed hull ring H(1..NH) without the points
// on its edges: with the careful insertion placing points nearest first
// (see offer_point), then without that placement, then with the plain
// insertion. The first tables of which every
// triangle is strictly clockwise (and that did not fill; with `whole`, whose
// ring was cut up whole as well and that leaves no point out) replace T, NB
// and NT; else they stay as they were.
void redo_from_hull(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32* T, i32* NB, i32& NT,
                    i32 NTMAX, i32* BND, i32& NBND, i32 BNDMAX, f64 tol, const i32* H, i32 NH,
                    bool whole) {
  const i32 nt0 = NT;
  Scratch<i32> kept(6 * static_cast<i64>(nt0));
  if (!kept.ok()) return;
  i32* const kept_nb = kept.data() + 3 * static_cast<i64>(nt0);
  detail::copy_columns(T, kept.data(), nt0);
  detail::copy_columns(NB, kept_nb, nt0);
  const Vec<i32> bnd(BND, BNDMAX);
  for (const i32 careful : {2, 1, 0}) {
    for (i32 i = 1; i <= NH; ++i) bnd(i) = H[i - 1];
    NBND = NH;
    bool uncut = false;
    const i32 cut =
        cut_and_insert(PT, LD, IX, IY, N, T, NB, NT, NTMAX, BND, NBND, BNDMAX, tol, careful, uncut);
    if (cut == 0 && NT >= 0 && all_clockwise(PT, LD, IX, IY, T, NT) &&
        !(whole && (uncut || point_left_out(PT, LD, IX, IY, N, T, NT, tol) || in_pieces(NB, NT))))
      return;
  }
  detail::copy_columns(kept.data(), T, nt0);
  detail::copy_columns(kept_nb, NB, nt0);
  NT = nt0;
  NBND = 0;
}

}  // namespace

// Points 1..N inside the closed polygon BND(1..NBND) (or inside their
// convex hull when NBND <= 0) as a Delaunay TIN; BND returns the outline.
//
// The polygon is oriented clockwise as a whole (every part reversed when
// the sum of the parts' areas is positive) and the points lying on its
// edges become vertices. A polygon of several zero-separated parts is cut
// part by part: each closed clockwise part is a ring of its own, and a part
// left counter-clockwise (a hole) or of zero area within tol is not cut
// out. The table's room is checked before every ring is cut, so nothing is
// written beyond NTMAX. Points whose x or y is not finite are no part of the
// hull and are not inserted; a polygon naming one is answered as a polygon
// of zero area.
//
// Without a polygon, a hull thinner than the tolerance lets points lie
// within it of two hull edges: the ring split at them may run out along
// one edge and back and be cut into flat or turned triangles. Such a
// result is made again from the hull ring as built (see redo_from_hull)
// and replaced where the new one has every triangle strictly clockwise.
i32 TIN_TRIANGULATE_IN_POLYGON(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i8* FL, i32* T,
                               i32* NB, i32& NT, i32 NTMAX, i32* BND, i32& NBND, i32 BNDMAX,
                               i32* PW, f64 tol) {
  Scratch<i32> hull;  // hull mode: the closed hull ring before the split at points
  i32 nhull = 0;
  if (NBND <= 0) {
    // The hull ring needs room for every point and the closing entry (counted
    // in i64: N + 1 has no i32 for N = INT32_MAX).
    NBND = 0;
    if (N < 3) {
      NT = 0;
      return 0;
    }
    if (static_cast<i64>(BNDMAX) < static_cast<i64>(N) + 1) return 2;
    TIN_CONVEX_HULL_RING(PT, LD, IX, IY, N, BND, NBND, FL);
    if (NBND == 0) {
      NT = 0;
      return 0;
    }
    const Vec<i32> bnd(BND, BNDMAX);
    bnd(NBND + 1) = bnd(1);
    NBND = NBND + 1;
    if (hull.reserve(NBND)) {
      nhull = NBND;
      for (i32 i = 1; i <= NBND; ++i) hull[i - 1] = bnd(i);
    }
    if (OVL_SPLIT_AT_POINTS(BND, NBND, BNDMAX, PT, LD, IX, IY, N, tol) == 1) return 2;
    // A hull whose area overflows (coordinates near the largest double) has
    // no triangulation that can be computed: answered as one of zero area.
    // The area is the hull ring's as built: the ring split at the points may
    // run out along an edge and back (points within the tolerance of two
    // edges) and enclose nothing although the hull does; that case goes on
    // to the checks after the cut below, which make it again from the hull.
    const f64 A = hull.ok() ? RING_AREA(PT, LD, IX, IY, hull.data(), 1, nhull)
                            : RING_AREA_PARTS(PT, LD, IX, IY, BND, 1, NBND);
    if (PLN_EQ_TOL(A, 0.0, tol) == 1 || !std::isfinite(A) ||
        !std::isfinite(RING_AREA_PARTS(PT, LD, IX, IY, BND, 1, NBND))) {
      NBND = 0;
      NT = 0;
      return 0;
    }
  } else {
    // An entry repeating the one before it (the same point, or one at the
    // same place) closes an edge of no length: it is one vertex, and an ear
    // cut there would name a point twice.
    {
      const PointView<const f64> pt(PT, LD, IX, IY);
      const Vec<i32> b(BND, NBND);
      i32 m = 0;
      for (i32 i = 1; i <= NBND; ++i) {
        const i32 v = b(i);
        const i32 u = m >= 1 ? b(m) : 0;
        if (v != 0 && u != 0 && same_vertex(pt, u, v)) continue;
        b(++m) = v;
      }
      NBND = m;
    }
    i32 np = 0;
    i32 flag = 0;
    LST_SPLIT_PARTS(BND, NBND, g_parts, np, kMaxPolygonParts, flag);
    if (flag != 0) return 3;
    // A vertex whose x or y is not finite bounds no area that can be cut,
    // nor does a polygon whose area overflows: such a polygon is answered as
    // one of zero area.
    const PointView<const f64> pt(PT, LD, IX, IY);
    const Vec<const i32> b(BND, NBND);
    bool finite = true;
    for (i32 i = 1; i <= NBND && finite; ++i) {
      const i32 v = std::abs(b(i));
      if (v != 0) finite = std::isfinite(pt.x(v)) && std::isfinite(pt.y(v));
    }
    const f64 A = finite ? RING_AREA_PARTS(PT, LD, IX, IY, BND, 1, NBND) : 0.0;
    if (PLN_EQ_TOL(A, 0.0, tol) == 1 || !std::isfinite(A)) {
      NBND = 0;
      NT = 0;
      return 0;
    }
    if (A > 0.0) TIN_REVERSE_PARTS(BND, g_parts, np);
    if (OVL_SPLIT_AT_POINTS(BND, NBND, BNDMAX, PT, LD, IX, IY, N, tol) == 1) return 2;
  }

  bool uncut = false;
  const i32 cut =
      cut_and_insert(PT, LD, IX, IY, N, T, NB, NT, NTMAX, BND, NBND, BNDMAX, tol, 0, uncut);
  if (cut != 0) return cut;
  const bool clean = !hull.ok() || all_clockwise(PT, LD, IX, IY, T, NT);
  if (hull.ok() &&
      (!clean || uncut || point_left_out(PT, LD, IX, IY, N, T, NT, tol) ||
       covers_under_half(PT, LD, IX, IY, T, NT, hull.data(), nhull) || in_pieces(NB, NT))) {
    // The hull's edges took points that lie within the tolerance of two of
    // them (a hull thinner than the tolerance): the ring then runs out along
    // one edge and back, encloses less than the hull and cuts into flat or
    // turned triangles, or (its corners of no area dropped) leaves part of
    // the hull uncovered and its points out of the TIN, or (a point within
    // the tolerance of two edges made a vertex of both) pinches the ring and
    // leaves the TIN in pieces with the hull between them uncovered. The hull ring as
    // built is cut instead, its points inserted like the others; that
    // triangulation is kept where every triangle of it is strictly clockwise
    // (and, where the first had none flat or turned, the ring was cut whole,
    // no point is left out and the TIN is one piece).
    redo_from_hull(PT, LD, IX, IY, N, T, NB, NT, NTMAX, BND, NBND, BNDMAX, tol, hull.data(), nhull,
                   clean);
  }

  const i32 r = TIN_BOUNDARY_PARTS(T, NB, NT, BND, NBND, BNDMAX, PW);
  if (r == 1) return 2;
  if (r == 2) return 3;
  // Triangles cut from a polygon whose parts cross themselves or each other
  // overlap, and their outline need not close: that is no result.
  return RING_PARTS_CLOSED(BND, NBND) ? 0 : 3;
}

// A closed clockwise ring R(1..NR) (R(NR) = R(1)) is cut into clockwise
// triangles appended after NT. An ear is a convex corner (prev, cur, next)
// whose triangle holds no other ring vertex, inside or on its border, within
// tol / 10. NR ends at 0 when the ring was used up; rings of fewer than four
// entries are left alone.
//
// A corner whose neighbours are one vertex (the same point or one at the same
// place: the ring runs out along an edge and back) encloses no area: it goes
// with the repeated neighbour, without a triangle, before the next ear is
// searched.
//
// A ring without an ear can only be degenerate or not simple and clockwise.
// A corner whose vertex lies on the line of its neighbours encloses no area
// and is removed without a triangle; when no such corner is left either, the
// clipping stops and the remaining ring stays in R (NR > 0): its interior is
// not covered, and no turned-over or overlapping triangle is written.
void TIN_EAR_CLIP_POLYGON(const f64* PT, i32 LD, i32 IX, i32 IY, i32* R, i32& NR, i32* T, i32& NT,
                          f64 tol) {
  const f64 e = tol / 10.0;
  const PointView<const f64> pt(PT, LD, IX, IY);
  const Mat<i32> t3(T, 3, kUnknownCount);
  while (NR > 3) {
    const Vec<i32> r(R, NR);
    if (NR == 4) {
      // The last three vertices: a triangle only when they turn clockwise;
      // three points on a line enclose nothing and leave nothing behind.
      const f64 a = PLN_TRI_AREA_XY(coord(pt, IX, r(1)), coord(pt, IY, r(1)), coord(pt, IX, r(2)),
                                    coord(pt, IY, r(2)), coord(pt, IX, r(3)), coord(pt, IY, r(3)));
      if (a > 0.0) return;  // counter-clockwise: not covered, left in R
      if (a < 0.0) {
        ++NT;
        t3(1, NT) = r(1);
        t3(2, NT) = r(2);
        t3(3, NT) = r(3);
      }
      NR = 0;
      return;
    }
    // The ring running out along one edge and back (prev, cur, prev): the
    // corner and the repeated neighbour enclose nothing and go together,
    // before any ear (an ear there, or one that passes over the repeated
    // vertex, would name a point twice or cover a triangle twice).
    i32 spike = 0;
    for (i32 i = 1; i <= NR - 1 && spike == 0; ++i)
      if (same_vertex(pt, i == 1 ? r(NR - 1) : r(i - 1), r(i + 1))) spike = i;
    if (spike != 0) {
      drop_ring_entry(R, NR, spike);
      drop_ring_entry(R, NR, spike < NR ? spike : 1);
      continue;
    }
    i32 ear = 0;
    i32 flat = 0;  // first corner lying on the line of its neighbours
    i32 prev = 0, cur = 0, next = 0;
    for (i32 i = 1; i <= NR - 1 && ear == 0; ++i) {
      prev = i == 1 ? r(NR - 1) : r(i - 1);
      cur = r(i);
      next = r(i + 1);
      const i32 s = side_of(pt, IX, IY, prev, next, cur, e);
      if (s != 0) {
        if (s == 2 && flat == 0) flat = i;
        continue;
      }
      const f64 x1 = coord(pt, IX, prev), y1 = coord(pt, IY, prev);
      const f64 x2 = coord(pt, IX, cur), y2 = coord(pt, IY, cur);
      const f64 x3 = coord(pt, IX, next), y3 = coord(pt, IY, next);
      bool empty = true;
      for (i32 j = 1; j <= NR - 1 && empty; ++j) {
        const i32 v = r(j);
        if (v == prev || v == cur || v == next) continue;
        const f64 xv = coord(pt, IX, v), yv = coord(pt, IY, v);
        if (TIN_POINT_IN_TRI_EXACT(x1, y1, x2, y2, x3, y3, xv, yv, e) != 0) empty = false;
      }
      if (empty) ear = i;
    }
    if (ear != 0) {
      ++NT;
      t3(1, NT) = prev;
      t3(2, NT) = cur;
      t3(3, NT) = next;
      drop_ring_entry(R, NR, ear);
    } else if (flat != 0) {
      drop_ring_entry(R, NR, flat);
    } else {
      return;
    }
  }
}

// Delaunay swap passes over triangles 1..NT (no deleted columns, consistent
// links): each pass legalises the corners of every triangle in table order,
// marking a finished corner by negating its entry; passes repeat until one
// makes no swap, at most 20. 0 done, 1 a pass failed (a queued triangle lost
// the vertex, or more than 1000 triangles queued for one corner). Every entry
// is positive again on return.
i32 TIN_SWAP_PASSES(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY) {
  bool settled = false;
  return TIN_SWAP_PASSES(T, NB, NT, PT, LD, IX, IY, settled);
}

namespace {

// Ends one pass over the corners: the marks the pass set on the corners it
// took (vertex numbers made negative) are cleared. True where the passes
// stop, with their answer in status: 1 where a corner failed, 0 where the
// pass made no swap (settled unless a test met links that do not name each
// other).
bool pass_ends(const Mat<i32>& t3, i32 NT, i32 fail, i32 swaps, bool unlinked, bool& settled,
               i32& status) {
  for (i32 t = 1; t <= NT; ++t)
    for (i32 k = 1; k <= 3; ++k) t3(k, t) = std::abs(t3(k, t));
  if (fail != 0) {
    status = 1;
    return true;
  }
  if (swaps == 0) {
    settled = !unlinked;
    status = 0;
    return true;
  }
  return false;
}

// The passes themselves, making every swap test.
i32 swap_passes(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, bool& settled) {
  settled = false;
  if (NT <= 0) return 0;
  const Mat<i32> t3(T, 3, NT);
  const Mat<i32> nb(NB, 3, NT);
  const Vec<i32> queue(g_queue, kSwapQueue);
  for (i32 pass = 1; pass <= kMaxSwapPasses; ++pass) {
    i32 swaps = 0;
    i32 fail = 0;
    bool unlinked = false;  // a swap test met links that do not name each other
    const i32 n = NT;
    for (i32 t = 1; t <= n && fail == 0; ++t) {
      for (i32 k = 1; k <= 3 && fail == 0; ++k) {
        const i32 v = t3(k, t);
        if (v < 0) continue;
        queue(1) = t;
        i32 head = 1;
        i32 tail = 1;
        while (head <= tail) {
          const i32 u = queue(head);
          i32 s = 0;
          for (i32 j = 1; j <= 3; ++j) {
            if (std::abs(t3(j, u)) == v) {
              s = j;
              break;
            }
          }
          if (s == 0) {
            fail = 1;
            break;
          }
          const i32 w = nb(s, u);
          i32 swapped = 0;
          if (w != 0) TIN_SWAP_IF_NEEDED_B(u, w, PT, LD, IX, IY, T, NB, swapped);
          if (swapped < 0) unlinked = true;
          if (w != 0 && swapped == 1) {
            ++swaps;
            if (tail + 1 > kSwapQueue) {
              fail = 2;
              break;
            }
            queue(++tail) = w;
            continue;  // u holds v opposite a new edge: test it again
          }
          ++head;
        }
        if (fail == 0) t3(k, t) = -t3(k, t);
      }
    }
    i32 status = 0;
    if (pass_ends(t3, NT, fail, swaps, unlinked, settled, status)) return status;
  }
  return 0;
}

// The first slot of triangle u whose link names t (0 when none), as
// TIN_WHICH_NEIGHBOUR finds it; u in the table.
inline i32 link_slot(const Mat<i32>& nb, i32 u, i32 t) {
  for (i32 j = 1; j <= 3; ++j)
    if (nb(j, u) == t) return j;
  return 0;
}

// Points the first link of w that names old_t at new_t (nothing when w
// names no old_t or is no triangle of the table 1..NT).
inline void relink_in(const Mat<i32>& nb, i32 NT, i32 w, i32 old_t, i32 new_t) {
  if (w < 1 || w > NT) return;
  const i32 j = link_slot(nb, w, old_t);
  if (j != 0) nb(j, w) = new_t;
}

// The passes of swap_passes with the swap test and the swap written in
// (those of TIN_SWAP_IF_NEEDED_B: the slots of the shared edge are the
// first links of each triangle that name the other, the vertices are read
// at |vertex|), making the same swaps in the same order. A swap test that
// answered "no swap" is not made again while neither of its two triangles
// has been written since: the test reads only the vertices and links of
// those two triangles (and the coordinates), so it would answer the same,
// and a test answering "no swap" writes nothing. memo (4 NT entries) holds,
// for the edge opposite slot s of triangle u, the number of swaps made in
// the call when its test last answered "no swap" (entry 3 (u - 1) + s - 1,
// -1 none), then for each triangle the number of swaps made when it was
// last one of the two triangles of a swap (entry 3 NT + u - 1). The mark
// signs, which the passes flip, are no part of what a test reads.
//
// A swap writes the vertices and links of the two triangles u and w, and in
// each triangle it moves between them the one link that named one of the
// two and now names the other. That link change cannot alter a test of two
// triangles neither of which is u or w: the test reads the link in slot s
// of its first triangle (a changed one now names u or w), and the first
// slot of each naming the other (which moves only when the other is the
// old or new name, u or w). So only u and w count as written.
//
// The tables hold triangles 1..NT (NT >= 1). A link to a number above NT,
// which the table does not hold, is taken as one not returned: no test is
// made over it (the passes above would read the link column beyond the
// table there).
i32 swap_passes_memo(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, bool& settled,
                     i32* memo) {
  settled = false;
  const Mat<i32> t3(T, 3, NT);
  const Mat<i32> nb(NB, 3, NT);
  const PointView<const f64> pt(PT, LD, IX, IY);
  const Vec<i32> queue(g_queue, kSwapQueue);
  const Mat<i32> tested(memo, 3, NT);
  const Vec<i32> written(memo + 3 * static_cast<i64>(NT), NT);
  for (i32 u = 1; u <= NT; ++u) {
    for (i32 s = 1; s <= 3; ++s) tested(s, u) = -1;
    written(u) = 0;
  }
  auto x = [&](i32 v) { return pt.x(v < 0 ? -v : v); };
  auto y = [&](i32 v) { return pt.y(v < 0 ? -v : v); };
  i32 made = 0;  // swaps made in the call
  for (i32 pass = 1; pass <= kMaxSwapPasses; ++pass) {
    i32 swaps = 0;
    i32 fail = 0;
    bool unlinked = false;  // a swap test met links that do not name each other
    // Legalises corner k of t, at vertex v: u, the triangle in hand, holds
    // v in slot s, across from it w; the triangles across from v that a
    // swap gave v are queued. Every queued number is in the table (t, or a
    // link checked below). 0 done, 1 a queued triangle lost v, 2 the queue
    // is full. Most corners end at t itself (its side across from v on the
    // border, or tested since either triangle was written): that is looked
    // at before the queue is set up.
    auto corner = [&](i32 t, i32 k, i32 v) -> i32 {
      i32 s = k;  // the first slot holding v
      for (i32 j = 1; j < k; ++j) {
        if (std::abs(t3(j, t)) == v) {
          s = j;
          break;
        }
      }
      i32 w = nb(s, t);
      if (w == 0) return 0;
      if (w >= 1 && w <= NT) {
        const i32 ts = tested(s, t);
        if (ts >= 0 && written(t) <= ts && written(w) <= ts) {
          tested(s, t) = made;
          return 0;
        }
      }
      queue(1) = t;
      i32 head = 1;
      i32 tail = 1;
      i32 u = t;
      // Finds s and w for u.
      auto across = [&]() -> bool {
        s = 0;
        for (i32 j = 1; j <= 3; ++j) {
          if (std::abs(t3(j, u)) == v) {
            s = j;
            break;
          }
        }
        if (s == 0) return false;
        w = nb(s, u);
        return true;
      };
      for (;;) {
        bool swap = false;
        if (w >= 1 && w <= NT) {
          const i32 ts = tested(s, u);
          if (ts >= 0 && written(u) <= ts && written(w) <= ts) {
            tested(s, u) = made;  // tested since either was written: no swap
          } else {
            const i32 c = link_slot(nb, u, w);  // slot s or one before it naming w too
            const i32 e = link_slot(nb, w, u);
            if (e == 0) {
              unlinked = true;
            } else {
              // u = (P1, P2, P3) from slot c, P4 the vertex of w opposite
              // the shared edge.
              const i32 P1 = t3(c, u);
              const i32 P2 = t3(detail::slot_next(c), u);
              const i32 P3 = t3(detail::slot_prev(c), u);
              const i32 P4 = t3(e, w);
              bool sure = false;
              swap = detail::swap_test_paired_sure(x(P1), y(P1), x(P2), y(P2), x(P3), y(P3), x(P4),
                                                   y(P4), sure) != 0;
              if (swap) {
                // u = (P1, P4, P3) and w = (P4, P1, P2); the links across
                // P4-P3 and P1-P2 move with their sides.
                detail::swap_diagonal(t3, nb, u, c, w, e, [&](i32 a, i32 old_t, i32 new_t) {
                  relink_in(nb, NT, a, old_t, new_t);
                });
              } else {
                tested(s, u) = made;
                // The reverse test, from w's slot e across the same edge
                // (whose first link naming u is that slot, and u's naming
                // w is c), reads P4 and w's other two vertices, and P1:
                // where those two are P3 and P2, it tests the same two
                // triangles and answers "no swap" too while neither is
                // written.
                if (sure && w != u && std::abs(t3(detail::slot_next(e), w)) == std::abs(P3) &&
                    std::abs(t3(detail::slot_prev(e), w)) == std::abs(P2)) {
                  tested(e, w) = made;
                }
              }
            }
          }
        } else if (w != 0) {
          unlinked = true;  // a link to no triangle of the table
        }
        if (swap) {
          ++swaps;
          ++made;
          written(u) = made;
          written(w) = made;
          if (tail + 1 > kSwapQueue) return 2;
          queue(++tail) = w;
          // u holds v opposite a new edge: test it again.
          if (!across()) return 1;
          continue;
        }
        if (++head > tail) return 0;
        u = queue(head);
        if (!across()) return 1;
      }
    };
    const i32 n = NT;
    for (i32 t = 1; t <= n && fail == 0; ++t) {
      for (i32 k = 1; k <= 3 && fail == 0; ++k) {
        const i32 v = t3(k, t);
        if (v < 0) continue;
        fail = corner(t, k, v);
        if (fail == 0) t3(k, t) = -t3(k, t);
      }
    }
    i32 status = 0;
    if (pass_ends(t3, NT, fail, swaps, unlinked, settled, status)) return status;
  }
  return 0;
}

// At most this many flips mend the triangles around one inserted point.
constexpr i32 kMaxMends = 16;

// Mends the triangles around the newly inserted point p that are of no area
// or turned over. The location test takes a point within twice the
// tolerance of an edge as lying on it, so the edge split can put p exactly
// on the line of another side of a piece (the piece has no area) or a
// rounding step beyond it (the piece turns). Such a piece u is replaced,
// with the triangle across one of its sides, by the two triangles across
// the other diagonal of their quadrilateral, where both are exactly
// clockwise (the side opposite p first, then the others in slot order); the
// new triangles that hold p are legalised as after a split. A flip leaves
// one bad triangle fewer and neither it nor the legalisation makes one, so
// the loop ends; a piece no flip can mend (on the hull, or every flip
// refused) stays. Returns the number of flips.
i32 mend_around_point(i32 p, const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32* NB, i32 NT) {
  const PointView<const f64> pt(PT, LD, IX, IY);
  const Mat<i32> t3(T, 3, kUnknownCount);
  const Mat<const i32> nb(NB, 3, kUnknownCount);
  i32 mended = 0;
  bool again = true;
  while (again && mended < kMaxMends) {
    again = false;
    for (i32 u = 1; u <= NT && !again; ++u) {
      const i32 j = t3(1, u) == p ? 1 : t3(2, u) == p ? 2 : t3(3, u) == p ? 3 : 0;
      if (j == 0 || clockwise(pt, T, u)) continue;
      for (i32 step = 0; step < 3 && !again; ++step) {
        const i32 k = step == 0 ? j : detail::slot_next(step == 1 ? j : detail::slot_next(j));
        const i32 w = nb(k, u);
        // The flip reads the first slots that name the other triangle.
        i32 s = 0, k1 = 0;
        if (w >= 1 && w <= NT) {
          TIN_WHICH_NEIGHBOUR(u, w, NB, s);
          TIN_WHICH_NEIGHBOUR(w, u, NB, k1);
        }
        if (s == 0 || k1 != k) continue;
        // The flip makes u = (A, D, G) and w = (D, A, F): A opposite the
        // side in u, D opposite it in w, G and F the vertices before them.
        const i32 A = t3(k, u), G = t3(detail::slot_prev(k), u);
        const i32 D = t3(s, w), F = t3(detail::slot_prev(s), w);
        const f64 xa = pt.x(A), ya = pt.y(A), xd = pt.x(D), yd = pt.y(D);
        const f64 xg = pt.x(G), yg = pt.y(G), xf = pt.x(F), yf = pt.y(F);
        if (!detail::area2_clockwise(detail::area2(xa, ya, xd, yd, xg, yg), xa, ya, xd, yd, xg,
                                     yg) ||
            !detail::area2_clockwise(detail::area2(xd, yd, xa, ya, xf, yf), xd, yd, xa, ya, xf, yf))
          continue;
        i32 status = 0;
        TIN_FLIP_EDGE(u, w, PT, LD, IX, IY, T, NB, status);
        if (status != 0) continue;
        ++mended;
        again = true;
        i32 flag = 0;
        if (t3(1, u) == p || t3(2, u) == p || t3(3, u) == p)
          TIN_LEGALISE(u, p, T, NB, PT, LD, IX, IY, flag);
        if (t3(1, w) == p || t3(2, w) == p || t3(3, w) == p)
          TIN_LEGALISE(w, p, T, NB, PT, LD, IX, IY, flag);
      }
    }
  }
  return mended;
}

}  // namespace

i32 TIN_SWAP_PASSES(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, bool& settled) {
  if (NT <= 0) return swap_passes(T, NB, NT, PT, LD, IX, IY, settled);
  Scratch<i32> memo(4 * static_cast<i64>(NT));
  if (!memo.ok()) return swap_passes(T, NB, NT, PT, LD, IX, IY, settled);
  return swap_passes_memo(T, NB, NT, PT, LD, IX, IY, settled, memo.data());
}

i32 TIN_SWAP_PASSES_plain(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY,
                          bool& settled) {
  return swap_passes(T, NB, NT, PT, LD, IX, IY, settled);
}

namespace {

// The columns an edge split of edge k of t may rewrite (t, the triangle
// across the edge and the outer neighbours of both, whose links follow),
// kept so that the split can be undone.
class SplitUndo {
 public:
  SplitUndo(i32* T, i32* NB, i32 NTMAX, i32 t, i32 k) : t3_(T, 3, NTMAX), nb_(NB, 3, NTMAX) {
    const i32 across = nb_(k, t);
    save(t);
    save(across);
    for (i32 j = 1; j <= 3; ++j) save(nb_(j, t));
    if (across > 0)
      for (i32 j = 1; j <= 3; ++j) save(nb_(j, across));
  }
  // Gives every saved column its former vertices and links back.
  void undo() const {
    for (i32 i = 0; i < n_; ++i) {
      for (i32 k = 1; k <= 3; ++k) {
        t3_(k, ids_[i]) = cols_[i][k - 1];
        nb_(k, ids_[i]) = cols_[i][k + 2];
      }
    }
  }

 private:
  void save(i32 u) {
    if (u <= 0) return;
    for (i32 i = 0; i < n_; ++i)
      if (ids_[i] == u) return;
    ids_[n_] = u;
    for (i32 k = 1; k <= 3; ++k) {
      cols_[n_][k - 1] = t3_(k, u);
      cols_[n_][k + 2] = nb_(k, u);
    }
    ++n_;
  }
  static constexpr i32 kSaved = 8;
  Mat<i32> t3_;
  Mat<i32> nb_;
  i32 ids_[kSaved] = {};
  i32 cols_[kSaved][6] = {};
  i32 n_ = 0;
};

// p is a vertex of triangle u.
bool has_vertex(const Mat<i32>& t3, i32 u, i32 p) {
  return t3(1, u) == p || t3(2, u) == p || t3(3, u) == p;
}

// Some triangle with the vertex p is not strictly clockwise.
bool star_not_clockwise(const PointView<const f64>& pt, const i32* T, i32 NT, i32 p) {
  const Mat<const i32> t3(T, 3, kUnknownCount);
  for (i32 u = 1; u <= NT; ++u)
    if ((t3(1, u) == p || t3(2, u) == p || t3(3, u) == p) && !exactly_clockwise(pt, T, u))
      return true;
  return false;
}

// Places p on an edge of triangle t other than edge `skip` that p lies on
// within twice tol, the edges in slot order, where the split leaves every
// piece strictly clockwise (exact signs); an edge whose triangle across
// holds p already is passed over. In a triangle thinner than the tolerance
// a point lies within it of two edges, and the location names the first:
// the point then goes onto the edge it lies on. Legalises around p after
// the split. True when p was placed; false leaves the tables as they were
// (NT = -1 after an overflow).
bool split_near_edge_exactly(const f64* PT, i32 LD, i32 IX, i32 IY, f64 tol, i32* T, i32* NB,
                             i32& NT, i32 NTMAX, i32 p, i32 t, i32 skip) {
  const PointView<const f64> pt(PT, LD, IX, IY);
  const Mat<i32> t3(T, 3, NTMAX);
  const Mat<i32> nb(NB, 3, NTMAX);
  const f64 w = 2.0 * tol;
  for (i32 k = 1; k <= 3; ++k) {
    if (k == skip) continue;
    const i32 a = t3(detail::slot_next(k), t), b = t3(detail::slot_prev(k), t);
    if (PLN_POINT_VS_SEG(pt.x(a), pt.y(a), pt.x(b), pt.y(b), pt.x(p), pt.y(p), w) != 3) continue;
    const i32 across = nb(k, t);
    if (across > 0 && has_vertex(t3, across, p)) continue;
    const SplitUndo saved(T, NB, NTMAX, t, k);
    const i32 nt0 = NT;
    i32 list[4] = {0, 0, 0, 0};
    i32 count = 0;
    TIN_SPLIT_EDGE(t, k, p, T, NB, NT, NTMAX, list, count);
    if (NT == -1) return false;
    bool ok = exactly_clockwise(pt, T, t) && (across <= 0 || exactly_clockwise(pt, T, across));
    for (i32 u = nt0 + 1; u <= NT && ok; ++u) ok = exactly_clockwise(pt, T, u);
    if (!ok) {
      saved.undo();
      NT = nt0;
      continue;
    }
    i32 flag = 0;
    for (i32 i = 0; i < count; ++i) TIN_LEGALISE(list[i], p, T, NB, PT, LD, IX, IY, flag);
    return true;
  }
  return false;
}

// The edge of triangle t that p lies nearest to among those it lies on
// within twice tol (PLN_POINT_VS_SEG), `first` when it is the nearest or
// the only one; distances as the side form over the edge's length.
i32 nearest_edge(const PointView<const f64>& pt, const Mat<i32>& t3, i32 t, i32 p, f64 tol,
                 i32 first) {
  const f64 w = 2.0 * tol;
  const f64 px = pt.x(p), py = pt.y(p);
  i32 best = first;
  f64 dbest = 0.0;
  for (i32 pass = 0; pass < 2; ++pass) {
    for (i32 k = 1; k <= 3; ++k) {
      if ((pass == 0) != (k == first)) continue;
      const i32 a = t3(detail::slot_next(k), t), b = t3(detail::slot_prev(k), t);
      const f64 xa = pt.x(a), ya = pt.y(a), xb = pt.x(b), yb = pt.y(b);
      if (pass == 1 && PLN_POINT_VS_SEG(xa, ya, xb, yb, px, py, w) != 3) continue;
      const f64 len = std::hypot(xb - xa, yb - ya);
      if (!(len > 0.0)) continue;
      const f64 d = std::fabs((xb - xa) * (py - ya) - (yb - ya) * (px - xa)) / len;
      if (pass == 0) {
        dbest = d;
      } else if (d < dbest) {
        dbest = d;
        best = k;
      }
    }
  }
  return best;
}

// Offers point p to triangle t: a split inside t, an edge split (undone when
// one of the triangles it changes or adds would turn counter-clockwise, so
// that the search goes on), nothing at a vertex, nor near an edge whose
// triangle across has p as a vertex. Legalises around p after a split.
// done = 1 when p is dealt with.
//
// `careful` 1 or 2 (the hull's second triangulation, whose result is kept
// only where every triangle is strictly clockwise): with 2, a point within
// the tolerance of two or three edges of t goes onto the one it lies
// nearest to (in a triangle thinner than the tolerance the location names
// the first in slot order, which may lie across the triangle from the
// point); with 1 or 2, when an edge split whose pieces were uncertain still
// leaves a piece around p flat or turned after the legalisation and the
// mend, p goes onto another edge of t that it lies on within the tolerance
// where every piece is exactly clockwise (else the mended tables stand);
// so does a point found inside t by the rounded side tests whose three
// pieces are not all exactly clockwise (else t is split as before).
void offer_point(const f64* PT, i32 LD, i32 IX, i32 IY, f64 tol, i32* T, i32* NB, i32& NT,
                 i32 NTMAX, i32 p, i32 t, i32& done, i32 careful) {
  done = 0;
  const PointView<const f64> pt(PT, LD, IX, IY);
  const Mat<i32> t3(T, 3, NTMAX);
  const Mat<i32> nb(NB, 3, NTMAX);
  const i32 v1 = t3(1, t), v2 = t3(2, t), v3 = t3(3, t);
  i32 c = TIN_POINT_IN_TRI(pt.x(v1), pt.y(v1), pt.x(v2), pt.y(v2), pt.x(v3), pt.y(v3), pt.x(p),
                           pt.y(p), tol);
  if (careful == 2 && c >= 4 && c <= 6) c = 3 + nearest_edge(pt, t3, t, p, tol, c - 3);
  if (c == 0) return;
  if (c <= 3) {
    done = 1;
    return;
  }
  i32 flag = 0;
  if (c == 7) {
    i32 three[3] = {0, 0, 0};
    if (careful == 0) {
      TIN_SPLIT_TRIANGLE(T, NT, NB, t, p, NTMAX, three);
      if (NT == -1) return;
    } else {
      const SplitUndo saved(T, NB, NTMAX, t, 1);  // t and its neighbours
      const i32 nt0 = NT;
      TIN_SPLIT_TRIANGLE(T, NT, NB, t, p, NTMAX, three);
      if (NT == -1) return;
      if (!(exactly_clockwise(pt, T, three[0]) && exactly_clockwise(pt, T, three[1]) &&
            exactly_clockwise(pt, T, three[2]))) {
        // Inside by the rounded side tests only: onto an edge it lies on
        // within the tolerance where the pieces are strictly clockwise, else
        // split as before.
        saved.undo();
        NT = nt0;
        if (split_near_edge_exactly(PT, LD, IX, IY, tol, T, NB, NT, NTMAX, p, t, 0)) {
          done = 1;
          return;
        }
        if (NT == -1) return;
        TIN_SPLIT_TRIANGLE(T, NT, NB, t, p, NTMAX, three);
        if (NT == -1) return;
      }
    }
    for (const i32 u : three) TIN_LEGALISE(u, p, T, NB, PT, LD, IX, IY, flag);
    done = 1;
    return;
  }

  // A point found within the tolerance of an edge whose triangle across holds
  // it as a vertex is in the TIN already (a thin triangle whose corner at p
  // lies almost on the edge): split there, the two halves across would name
  // p twice. It is dealt with, as a point found at a vertex.
  const i32 across = nb(c - 3, t);
  if (across > 0 && has_vertex(t3, across, p)) {
    done = 1;
    return;
  }

  // Edge split: remember every column the split may rewrite, to undo it.
  const SplitUndo saved(T, NB, NTMAX, t, c - 3);
  const i32 nt0 = NT;

  i32 list[4] = {0, 0, 0, 0};
  i32 count = 0;
  TIN_SPLIT_EDGE(t, c - 3, p, T, NB, NT, NTMAX, list, count);
  if (NT == -1) return;

  bool turned = TIN_TRI_AREA(PT, LD, IX, IY, T, t) > 0.0;
  if (across > 0 && TIN_TRI_AREA(PT, LD, IX, IY, T, across) > 0.0) turned = true;
  for (i32 u = nt0 + 1; u <= NT && !turned; ++u)
    if (TIN_TRI_AREA(PT, LD, IX, IY, T, u) > 0.0) turned = true;
  if (turned) {
    saved.undo();
    NT = nt0;
    return;
  }
  // The check above reads rounded areas: a piece of no area, or turned by
  // less than the rounding, passes it and is mended after the legalisation.
  bool uncertain = !surely_clockwise(pt, T, t) || (across > 0 && !surely_clockwise(pt, T, across));
  for (i32 u = nt0 + 1; u <= NT && !uncertain; ++u) uncertain = !surely_clockwise(pt, T, u);
  if (!uncertain || careful == 0) {
    for (i32 i = 0; i < count; ++i) TIN_LEGALISE(list[i], p, T, NB, PT, LD, IX, IY, flag);
    if (uncertain) mend_around_point(p, PT, LD, IX, IY, T, NB, NT);
    done = 1;
    return;
  }
  // The split as made is kept (columns 1..NT) for the case that the mend
  // leaves a piece around p flat or turned: p then lies within the tolerance
  // of another edge of t as well (t thinner than the tolerance) and goes
  // onto that one where its pieces are strictly clockwise; else the mended
  // tables stand.
  const i32 nts = NT;
  Scratch<i32> split(6 * static_cast<i64>(nts));
  if (split.ok()) {
    for (i64 i = 0; i < 3 * static_cast<i64>(nts); ++i) {
      split[i] = T[i];
      split[3 * static_cast<i64>(nts) + i] = NB[i];
    }
  }
  for (i32 i = 0; i < count; ++i) TIN_LEGALISE(list[i], p, T, NB, PT, LD, IX, IY, flag);
  mend_around_point(p, PT, LD, IX, IY, T, NB, NT);
  done = 1;
  if (!split.ok() || !star_not_clockwise(pt, T, NT, p)) return;
  Scratch<i32> mended(6 * static_cast<i64>(nts));
  if (!mended.ok()) return;
  for (i64 i = 0; i < 3 * static_cast<i64>(nts); ++i) {
    mended[i] = T[i];
    mended[3 * static_cast<i64>(nts) + i] = NB[i];
    T[i] = split[i];
    NB[i] = split[3 * static_cast<i64>(nts) + i];
  }
  saved.undo();
  NT = nt0;
  if (split_near_edge_exactly(PT, LD, IX, IY, tol, T, NB, NT, NTMAX, p, t, c - 3)) return;
  // No other edge takes p: the mended tables stand (an overflow of the
  // other split is no overflow of theirs).
  for (i64 i = 0; i < 3 * static_cast<i64>(nts); ++i) {
    T[i] = mended[i];
    NB[i] = mended[3 * static_cast<i64>(nts) + i];
  }
  NT = nts;
}

// Point p lies in triangle t or on its border by the exact signs (t
// clockwise: p on the right of or on each edge); false where a sign cannot
// be had exactly.
bool holds_exactly(const PointView<const f64>& pt, const i32* T, i32 t, i32 p) {
  const Mat<const i32> t3(T, 3, kUnknownCount);
  const f64 px = pt.x(p), py = pt.y(p);
  for (i32 k = 1; k <= 3; ++k) {
    const i32 a = t3(k, t), b = t3(detail::slot_next(k), t);
    const i32 e = detail::area2_exact_sign(pt.x(a), pt.y(a), pt.x(b), pt.y(b), px, py);
    if (e != -1 && e != 0) return false;
  }
  return true;
}

// TIN_RESWAP_AROUND, with the careful insertion where `careful` is 1 or 2
// (see offer_point). The careful insertion offers p first to the triangles
// that hold it by the exact signs: within the tolerance of an edge, a
// point may be found first in the triangle across that edge, whose split
// there leaves a piece of no area beyond it; then to all, as the plain one.
void reswap_around(const f64* PT, i32 LD, i32 IX, i32 IY, f64 tol, i32* T, i32* NB, i32& NT,
                   i32 NTMAX, i32 p, i32 careful) {
  const i32 n = NT;
  if (careful != 0) {
    const PointView<const f64> pt(PT, LD, IX, IY);
    for (i32 t = 1; t <= n; ++t) {
      if (!holds_exactly(pt, T, t, p)) continue;
      i32 done = 0;
      offer_point(PT, LD, IX, IY, tol, T, NB, NT, NTMAX, p, t, done, careful);
      if (done == 1 || NT < 0) return;
    }
  }
  for (i32 t = 1; t <= n; ++t) {
    i32 done = 0;
    offer_point(PT, LD, IX, IY, tol, T, NB, NT, NTMAX, p, t, done, careful);
    if (done == 1 || NT < 0) return;
  }
}

}  // namespace

// Inserts point p into the first of the triangles 1..NT (as counted on entry)
// that takes it; a point at a vertex or outside every triangle is left out.
// NT = -1 when the table overflowed.
void TIN_RESWAP_AROUND(const f64* PT, i32 LD, i32 IX, i32 IY, f64 tol, i32* T, i32* NB, i32& NT,
                       i32 NTMAX, i32 p) {
  reswap_around(PT, LD, IX, IY, tol, T, NB, NT, NTMAX, p, 0);
}

void TIN_INSERT_POINT(const f64* PT, i32 LD, i32 IX, i32 IY, f64 tol, i32* T, i32* NB, i32& NT,
                      i32 NTMAX, i32 p, i32 t, i32& done) {
  offer_point(PT, LD, IX, IY, tol, T, NB, NT, NTMAX, p, t, done, 0);
}

}  // namespace tarvik
