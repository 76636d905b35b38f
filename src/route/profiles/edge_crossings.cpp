/*
 * Turns the meeting of a plan element (straight, arc or clothoid) with the edges of a TIN into
 * profile rows of x, y, height and station along the element. The work has two stages joined by
 * the edge list EW: a walk gathers the edges of the triangles near the element, then the
 * crossing-rows routine for that kind intersects each listed edge and appends what it finds. The
 * walks work in table coordinates, while the crossing steps take the element relative to an origin
 * (ox, oy) and add it back in the rows. Rows come out in edge order, not by station.
 */
#include "route/profiles/edge_crossings.hpp"

#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "planar/planar.hpp"
#include "route/profiles/edge_set.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

// An axis-parallel box with its minima first, the order box_of relies on in its braced return.
// Since fmin and fmax pass over a NaN operand, adding a NaN coordinate leaves that side as it was.
struct Box {
  f64 xmin, ymin, xmax, ymax;
  void add(f64 x, f64 y) {
    xmin = std::fmin(xmin, x), ymin = std::fmin(ymin, y);
    xmax = std::fmax(xmax, x), ymax = std::fmax(ymax, y);
  }
};

// The ends may come in either order: (5, 1) and (2, 4) give xmin 2, ymin 1, xmax 5, ymax 4.
Box box_of(f64 x1, f64 y1, f64 x2, f64 y2) {
  return {x1 < x2 ? x1 : x2, y1 < y2 ? y1 : y2, x1 < x2 ? x2 : x1, y1 < y2 ? y2 : y1};
}

// The walk shared by the three element kinds: `box` is the element's box
// before the growth by TOL, `whole(j)` whether triangle j holds the whole
// element (asked at the first candidate only).
template <class Whole>
void edge_walk(const f64* P, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT, f64 x1, f64 y1, f64 x2,
               f64 y2, Box box, f64 TOL, i32* EW, i32& NE, i32 EWCAP, i32& t1, i32& t2, i32& fail,
               ProfileTriGrid* grid, Whole whole) {
  // The results are reset before the early returns, so NE = 0 with fail = 0 means either that no
  // triangle came near or that the first candidate held the whole element; t1 and t2 tell the two
  // apart.
  NE = 0, t1 = 0, t2 = 0, fail = 0;
  const f64 xmin = box.xmin - TOL, ymin = box.ymin - TOL;
  const f64 xmax = box.xmax + TOL, ymax = box.ymax + TOL;
  const Mat<const i32> tt(T, 3, NT > 0 ? NT : 0);
  const PointView<const f64> p(P, LD, IX, IY);
  const Mat<i32> ew(EW, 2, EWCAP > 0 ? EWCAP : 0);
  i32 ncand = NT > 0 ? NT : 0;
  const i32* cand = nullptr;
  // The list belongs to the query just made, so in_box has to come before list(). Without a grid
  // cand stays null and the loop runs over the table in its own order.
  if (grid != nullptr) {
    ncand = grid->in_box(xmin, ymin, xmax, ymax);
    cand = grid->list();
  }
  // A candidate adds at most three edges and EW holds at most EWCAP, so the smaller number is
  // enough: 20 candidates with EWCAP 100 ask for 60, 40 candidates for 100. The product is formed
  // in i64 so that a large candidate count cannot overflow.
  detail::EdgeSet seen(grid != nullptr ? (3 * static_cast<i64>(ncand) < EWCAP ? 3 * static_cast<i64>(ncand)
                                                                      : static_cast<i64>(EWCAP))
                               : -1);
  // If the set cannot be had, listed() scans EW instead; the answer is the same, at a cost that
  // grows with NE.
  const bool hashed = grid != nullptr && seen.ok();
  auto listed = [&](i32 a, i32 b) {
    if (hashed) return seen.contains(a, b);
    for (i32 e = 1; e <= NE; ++e)
      if (ew(1, e) == a && ew(2, e) == b) return true;
    return false;
  };
  for (i32 n = 1; n <= ncand; ++n) {
    const i32 j = cand != nullptr ? cand[n - 1] : n;
    const i32 a = tt(1, j), b = tt(2, j), c = tt(3, j);
    const f64 xa = p.x(a), ya = p.y(a), xb = p.x(b), yb = p.y(b), xc = p.x(c), yc = p.y(c);
    // A triangle is dropped when its three corners lie beyond the same side of the grown box. The
    // comparisons are strict, so one that just touches the box stays; one passing a corner of the
    // box diagonally may stay too and merely adds edges to test.
    if ((xa < xmin && xb < xmin && xc < xmin) || (ya < ymin && yb < ymin && yc < ymin) ||
        (xa > xmax && xb > xmax && xc > xmax) || (ya > ymax && yb > ymax && yc > ymax))
      continue;
    // The first candidate that holds the end within TOL wins, which settles an end lying on a
    // shared edge or vertex. The value stays 0 when no visited triangle holds it.
    if (t1 == 0 && TIN_POINT_IN_TRI(xa, ya, xb, yb, xc, yc, x1, y1, TOL) != 0) t1 = j;
    if (t2 == 0 && TIN_POINT_IN_TRI(xa, ya, xb, yb, xc, yc, x2, y2, TOL) != 0) t2 = j;
    // Returning here leaves the edge list empty, as an element within one triangle has no edge to
    // cross. A first candidate that fails the test lists its edges, so NE > 0 keeps later ones
    // from being asked.
    if (NE == 0 && whole(xa, ya, xb, yb, xc, yc)) return;
    const i32 e[3][2] = {{a, b}, {b, c}, {c, a}};
    for (const auto& ed : e) {
      // The edge is looked up reversed because neighbours wound the same way run their shared edge
      // in opposite directions. After triangle 1, 2, 3 has listed 1-2, its neighbour 2, 1, 4
      // brings 2-1, finds 1-2 and skips it. Triangles of mixed winding would list the shared edge
      // twice.
      if (listed(ed[1], ed[0])) continue;
      // On overflow the EWCAP edges already stored remain, but the list is incomplete and t1 or t2
      // may not have been found yet.
      if (NE >= EWCAP) {
        fail = 1;
        return;
      }
      ++NE;
      ew(1, NE) = ed[0];
      ew(2, NE) = ed[1];
      if (hashed) seen.insert(ed[0], ed[1]);
    }
  }
}

// The arc's box: the chord's, grown to the circle's extreme points on the arc.
Box arc_box(f64 x1, f64 y1, f64 x2, f64 y2, f64 cx, f64 cy, f64 R, f64 TOL) {
  Box b = box_of(x1, y1, x2, y2);
  const f64 r = std::fabs(R);
  f64 xs = x1, ys = y1, xe = x2, ye = y2;
  // The on-arc test takes the ends in one sense of travel, so they are swapped for an R that is
  // not positive; otherwise it would judge the complementary arc.
  if (!(R > 0)) xs = x2, ys = y2, xe = x1, ye = y1;
  // The short arc from (3, -4) to (3, 4) about (0, 0) with radius 5 has a chord box of no width at
  // x = 3. Of the four extreme points only (5, 0) lies on it, which moves xmax to 5.
  const f64 ext[4][2] = {{cx - r, cy}, {cx + r, cy}, {cx, cy - r}, {cx, cy + r}};
  for (const auto& q : ext)
    if (CIR_ON_ARC_TEST(cx, cy, xs, ys, xe, ye, q[0], q[1], TOL) == 3) b.add(q[0], q[1]);
  return b;
}

// Appends the row (x, y, z, s); false when the table is full.
bool append_row(f64* ROWS, i32& NPROF, i32 CAP, f64 x, f64 y, f64 z, f64 s) {
  // Checked before anything is written, so a refused row leaves both the table and NPROF
  // unchanged. NPROF is not reset here or in the crossing steps: rows go after those the caller
  // already has.
  if (NPROF >= CAP) return false;
  const Mat<f64> rows(ROWS, 4, CAP);
  ++NPROF;
  rows(1, NPROF) = x;
  rows(2, NPROF) = y;
  rows(3, NPROF) = z;
  rows(4, NPROF) = s;
  return true;
}

// Both ends of one TIN edge with their heights; x and y are relative to the element's origin, the
// heights are not shifted.
struct EdgeEnds {
  f64 x1, y1, z1, x2, y2, z2;
};

// The ends of edge a-b relative to the origin (ox, oy).
EdgeEnds edge_ends(const f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, i32 a, i32 b, f64 ox, f64 oy) {
  const PointView<const f64> p(P, LD, IX, IY, IZ);
  return {p.x(a) - ox, p.y(a) - oy, p.z(a), p.x(b) - ox, p.y(b) - oy, p.z(b)};
}

}  // namespace

// ---- walks ------------------------------------------------------------------

void GPR_LINE_EDGE_CROSSINGS(const f64* P, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT, f64 x1,
                             f64 y1, f64 x2, f64 y2, f64 TOL, i32* EW, i32& NE, i32 EWCAP, i32& t1,
                             i32& t2, i32& fail, ProfileTriGrid* grid) {
  // A triangle is convex, so holding both ends means holding the whole straight.
  edge_walk(P, LD, IX, IY, T, NT, x1, y1, x2, y2, box_of(x1, y1, x2, y2), TOL, EW, NE, EWCAP, t1, t2,
            fail, grid, [&](f64 xa, f64 ya, f64 xb, f64 yb, f64 xc, f64 yc) {
              return TIN_POINT_IN_TRI(xa, ya, xb, yb, xc, yc, x1, y1, TOL) != 0 &&
                     TIN_POINT_IN_TRI(xa, ya, xb, yb, xc, yc, x2, y2, TOL) != 0;
            });
}

void GPR_ARC_EDGE_CROSSINGS(const f64* P, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT, f64 x1,
                            f64 y1, f64 x2, f64 y2, f64 cx, f64 cy, f64 R, f64 TOL, i32* EW, i32& NE,
                            i32 EWCAP, i32& t1, i32& t2, i32& fail, ProfileTriGrid* grid) {
  // The corners tested below are those of the box before its growth by TOL. A triangle holding all
  // four holds the box and with it the arc; an arc that fits while its box does not merely gets
  // its edges listed.
  const Box b = arc_box(x1, y1, x2, y2, cx, cy, R, TOL);
  edge_walk(P, LD, IX, IY, T, NT, x1, y1, x2, y2, b, TOL, EW, NE, EWCAP, t1, t2, fail, grid,
            [&](f64 xa, f64 ya, f64 xb, f64 yb, f64 xc, f64 yc) {
              const f64 q[4][2] = {
                  {b.xmin, b.ymin}, {b.xmin, b.ymax}, {b.xmax, b.ymax}, {b.xmax, b.ymin}};
              for (const auto& c : q)
                if (TIN_POINT_IN_TRI(xa, ya, xb, yb, xc, yc, c[0], c[1], TOL) == 0) return false;
              return true;
            });
}

void GPR_CLOTHOID_EDGE_CROSSINGS(const f64* P, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT, f64 x1,
                                 f64 y1, f64 x2, f64 y2, f64 xv, f64 yv, f64 TOL, i32* EW, i32& NE,
                                 i32 EWCAP, i32& t1, i32& t2, i32& fail, ProfileTriGrid* grid) {
  // Both the box and the holding test rest on the two ends and (xv, yv), so they cover the curve
  // as long as it stays within the triangle of these three points.
  Box b = box_of(x1, y1, x2, y2);
  b.add(xv, yv);
  edge_walk(P, LD, IX, IY, T, NT, x1, y1, x2, y2, b, TOL, EW, NE, EWCAP, t1, t2, fail, grid,
            [&](f64 xa, f64 ya, f64 xb, f64 yb, f64 xc, f64 yc) {
              return TIN_POINT_IN_TRI(xa, ya, xb, yb, xc, yc, x1, y1, TOL) != 0 &&
                     TIN_POINT_IN_TRI(xa, ya, xb, yb, xc, yc, x2, y2, TOL) != 0 &&
                     TIN_POINT_IN_TRI(xa, ya, xb, yb, xc, yc, xv, yv, TOL) != 0;
            });
}

// The null grid makes the walk visit the whole table in order and search EW itself for edges
// already listed; the two variants below do the same.
void GPR_LINE_EDGE_CROSSINGS_plain(const f64* P, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT,
                                   f64 x1, f64 y1, f64 x2, f64 y2, f64 TOL, i32* EW, i32& NE,
                                   i32 EWCAP, i32& t1, i32& t2, i32& fail) {
  GPR_LINE_EDGE_CROSSINGS(P, LD, IX, IY, T, NT, x1, y1, x2, y2, TOL, EW, NE, EWCAP, t1, t2, fail,
                          nullptr);
}

void GPR_ARC_EDGE_CROSSINGS_plain(const f64* P, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT,
                                  f64 x1, f64 y1, f64 x2, f64 y2, f64 cx, f64 cy, f64 R, f64 TOL,
                                  i32* EW, i32& NE, i32 EWCAP, i32& t1, i32& t2, i32& fail) {
  GPR_ARC_EDGE_CROSSINGS(P, LD, IX, IY, T, NT, x1, y1, x2, y2, cx, cy, R, TOL, EW, NE, EWCAP, t1,
                         t2, fail, nullptr);
}

void GPR_CLOTHOID_EDGE_CROSSINGS_plain(const f64* P, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT,
                                       f64 x1, f64 y1, f64 x2, f64 y2, f64 xv, f64 yv, f64 TOL,
                                       i32* EW, i32& NE, i32 EWCAP, i32& t1, i32& t2, i32& fail) {
  GPR_CLOTHOID_EDGE_CROSSINGS(P, LD, IX, IY, T, NT, x1, y1, x2, y2, xv, yv, TOL, EW, NE, EWCAP, t1,
                              t2, fail, nullptr);
}

// ---- crossing steps ----------------------------------------------------------

void GPR_LINE_CROSS_SEGMENT(const f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, i32 a, i32 b, f64 x1,
                            f64 y1, f64 x2, f64 y2, f64 TOL, f64 k, f64 kb, f64 la, f64 lb, f64 lc,
                            f64* ROWS, i32& NPROF, i32 CAP, i32& fail, f64 ox, f64 oy) {
  fail = 0;
  const EdgeEnds e = edge_ends(P, LD, IX, IY, IZ, a, b, ox, oy);
  // k, kb and la, lb, lc must describe the line through the element's ends, in the same shifted
  // coordinates. The first pair serves the side test, the three coefficients the intersection.
  const i32 s1 = PLN_SIDE_OF_SEG(x1, y1, x2, y2, k, kb, e.x1, e.y1, TOL);
  const i32 s2 = PLN_SIDE_OF_SEG(x1, y1, x2, y2, k, kb, e.x2, e.y2, TOL);
  // Ends on the same side cannot cross. Side 2 for both means the edge runs along the line, and it
  // goes on so that each end can give its own row.
  if (s1 == s2 && s1 != 2) return;
  // An edge end on the element's line, within its box.
  auto end_on_line = [&](f64 x, f64 y, f64 z) {
    // Near an end of the element the row takes that end's exact point and station, but the height
    // of the edge's vertex. An edge end outside the element's box gives no row, and the true
    // returned then means no failure.
    const i32 w = PLN_BBOX_TEST(x1, y1, x2, y2, x, y, TOL);
    if (w == 3) return append_row(ROWS, NPROF, CAP, x1 + ox, y1 + oy, z, 0.0);
    if (w == 4) return append_row(ROWS, NPROF, CAP, x2 + ox, y2 + oy, z, PLN_DIST(x1, y1, x2, y2));
    if (w == 2) return append_row(ROWS, NPROF, CAP, x + ox, y + oy, z, PLN_DIST(x1, y1, x, y));
    return true;
  };
  if (s1 == 2 && !end_on_line(e.x1, e.y1, e.z1)) {
    fail = 1;
    return;
  }
  if (s2 == 2 && !end_on_line(e.x2, e.y2, e.z2)) {
    fail = 1;
    return;
  }
  // An edge with an end on the line has had its row from that end; intersecting as well would
  // repeat it or, for an edge along the line, meet a parallel. A vertex shared by several listed
  // edges still yields a row for each.
  if (s1 == 2 || s2 == 2) return;
  f64 ea = 0.0, eb = 0.0, ec = 0.0, x = 0.0, y = 0.0;
  i32 flag = 0;
  PLN_LINE_ABC(e.x1, e.y1, e.x2, e.y2, ea, eb, ec);
  PLN_LINES_MEET_ABC(la, lb, lc, ea, eb, ec, flag, x, y);
  // The ends lie on different sides, so the meeting point is within the edge; what remains to
  // check is that it is within the element. For the straight (0, 0)-(10, 0) and an edge from (4,
  // -3) at height 10 to (4, 3) at height 16, the row is (4, 0) plus the origin, height 13, station
  // 4.
  if (flag != 0 || PLN_BBOX_TEST(x1, y1, x2, y2, x, y, TOL) == 0) return;
  const f64 z = PLN_INTERP_ON_SEG(e.x1, e.y1, e.z1, e.x2, e.y2, e.z2, x, y);
  if (!append_row(ROWS, NPROF, CAP, x + ox, y + oy, z, PLN_DIST(x1, y1, x, y))) fail = 1;
}

void GPR_LINE_CROSSING_ROWS(const f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* EW, i32 NE,
                            f64 x1, f64 y1, f64 x2, f64 y2, f64 TOL, f64 k, f64 kb, f64 la, f64 lb,
                            f64 lc, f64* ROWS, i32& NPROF, i32 CAP, i32& fail, f64 ox, f64 oy) {
  fail = 0;
  const Mat<const i32> ew(EW, 2, NE > 0 ? NE : 0);
  // The loop stops at the first row that does not fit; the rows appended before it stay and are
  // counted in NPROF.
  for (i32 e = 1; e <= NE && fail == 0; ++e)
    GPR_LINE_CROSS_SEGMENT(P, LD, IX, IY, IZ, ew(1, e), ew(2, e), x1, y1, x2, y2, TOL, k, kb, la,
                           lb, lc, ROWS, NPROF, CAP, fail, ox, oy);
}

void GPR_ARC_CROSS_SEGMENT(f64 x1, f64 y1, f64 x2, f64 y2, f64 A3, f64 xa, f64 ya, f64 xb, f64 yb,
                           f64 TOL, i32& n, f64& X1, f64& Y1, f64& X2, f64& Y2) {
  n = 0;
  f64 cx = 0.0, cy = 0.0, r = 0.0, xs = 0.0, ys = 0.0, xe = 0.0, ye = 0.0;
  // Besides centre and radius this yields the ends in the order the on-arc test expects, so no
  // swap by sign is needed here as in arc_box.
  CIR_ARC_FROM_BULGE(x1, y1, x2, y2, A3, cx, cy, r, xs, ys, xe, ye);
  f64 pa = 0.0, qa = 0.0, pb = 0.0, qb = 0.0;
  i32 m = 0;
  CIR_X_LINE_IN_SEG(cx, cy, r, xa, ya, xb, yb, pa, qa, pb, qb, m, TOL);
  // A point of the circle counts when it lies on the arc (its ends included).
  auto on_arc = [&](f64 x, f64 y) { return CIR_ON_ARC_TEST(cx, cy, xs, ys, xe, ye, x, y, TOL) > 0; };
  auto take = [&](f64 x, f64 y) {
    // Points fill the slots in the order they are accepted: if only the second circle point lies
    // on the arc, it goes to X1, Y1. Slots beyond n keep what the caller had in them.
    if (n == 0) {
      X1 = x, Y1 = y;
    } else {
      X2 = x, Y2 = y;
    }
    ++n;
  };
  if (m >= 1 && on_arc(pa, qa)) take(pa, qa);
  // A line touching the circle can give two points within TOL of each other, which count once. The
  // comparison applies only if the first was taken; otherwise the second must still have its
  // chance.
  if (m == 2 && on_arc(pb, qb) && !(n == 1 && PLN_SAME_POINT(pa, qa, pb, qb, TOL, TOL)))
    take(pb, qb);
}

void GPR_ARC_CROSS_EDGE(const f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, i32 a, i32 b, f64 x1, f64 y1,
                        f64 x2, f64 y2, f64 A3, f64 R, f64* ROWS, i32& NPROF, i32 CAP, f64 TOL,
                        i32& fail, f64 ox, f64 oy) {
  fail = 0;
  const EdgeEnds e = edge_ends(P, LD, IX, IY, IZ, a, b, ox, oy);
  i32 n = 0;
  f64 X[2] = {0.0, 0.0}, Y[2] = {0.0, 0.0};
  // A3 locates the points and R gives their stations below, so both must describe the same arc.
  GPR_ARC_CROSS_SEGMENT(x1, y1, x2, y2, A3, e.x1, e.y1, e.x2, e.y2, TOL, n, X[0], Y[0], X[1], Y[1]);
  for (i32 i = 0; i < n; ++i) {
    const f64 z = PLN_INTERP_ON_SEG(e.x1, e.y1, e.z1, e.x2, e.y2, e.z2, X[i], Y[i]);
    if (!append_row(ROWS, NPROF, CAP, X[i] + ox, Y[i] + oy, z, CIR_ARC_LENGTH_CHORD(R, x1, y1, X[i], Y[i]))) {
      fail = 1;
      return;
    }
  }
}

void GPR_ARC_CROSSING_ROWS(const f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* EW, i32 NE,
                           f64 x1, f64 y1, f64 x2, f64 y2, f64 A3, f64 R, f64* ROWS, i32& NPROF,
                           i32 CAP, f64 TOL, i32& fail, f64 ox, f64 oy) {
  fail = 0;
  const Mat<const i32> ew(EW, 2, NE > 0 ? NE : 0);
  for (i32 e = 1; e <= NE && fail == 0; ++e)
    GPR_ARC_CROSS_EDGE(P, LD, IX, IY, IZ, ew(1, e), ew(2, e), x1, y1, x2, y2, A3, R, ROWS, NPROF,
                       CAP, TOL, fail, ox, oy);
}

void GPR_CLOTHOID_CROSS_SEGMENT(const f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, i32 a, i32 b, f64 x1,
                                f64 y1, f64 x2, f64 y2, f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX,
                                f64 DY, f64* ROWS, i32& NPROF, i32 CAP, f64 TOL, i32& fail, f64 ox, f64 oy) {
  fail = 0;
  // Room for two rows is required before the edge is looked at, even if it gives none: with CAP 10
  // and NPROF 9 it fails. The check in append_row is still needed, since an end row and two
  // meeting points can make three.
  if (static_cast<i64>(NPROF) + 2 > CAP) {
    fail = 1;
    return;
  }
  const EdgeEnds e = edge_ends(P, LD, IX, IY, IZ, a, b, ox, oy);
  auto row = [&](f64 x, f64 y, f64 z, f64 s) {
    if (!append_row(ROWS, NPROF, CAP, x + ox, y + oy, z, s)) fail = 1;
    return fail == 0;
  };
  // An edge whose ends are the element's ends.
  const bool a1 = PLN_SAME_POINT(e.x1, e.y1, x1, y1, TOL, TOL) != 0;
  const bool b2 = PLN_SAME_POINT(e.x2, e.y2, x2, y2, TOL, TOL) != 0;
  // A match at one end does not finish the edge, since it may meet the curve again further on.
  // With both ends matched the edge is the element's chord, and the two end rows are all it gives.
  if (a1 && !row(x1, y1, e.z1, 0.0)) return;
  if (b2 && !row(x2, y2, e.z2, L)) return;
  if (a1 && b2) return;
  // The same edge may be stored in the opposite direction, so the ends are compared crosswise,
  // with the heights exchanged accordingly.
  if (!a1 && !b2) {
    const bool b1 = PLN_SAME_POINT(e.x2, e.y2, x1, y1, TOL, TOL) != 0;
    const bool a2 = PLN_SAME_POINT(e.x1, e.y1, x2, y2, TOL, TOL) != 0;
    if (b1 && !row(x1, y1, e.z2, 0.0)) return;
    if (a2 && !row(x2, y2, e.z1, L)) return;
    if (b1 && a2) return;
  }
  f64 px[2] = {0.0, 0.0}, py[2] = {0.0, 0.0};
  i32 in[2] = {0, 0};
  const i32 k = CLO_POINT_RELATION(R1, R2, L, X, Y, DX, DY, 0.0, e.x1, e.y1, e.x2, e.y2, px[0],
                                   py[0], in[0], px[1], py[1], in[1]);
  // The relation code settles how many of the two slots are filled: two for 3, one for 1 or 2,
  // none otherwise. Each filled slot still has to carry the mark 1 in its in entry to count.
  const i32 count = k == 3 ? 2 : (k == 1 || k == 2) ? 1 : 0;
  for (i32 i = 0; i < count; ++i) {
    if (in[i] != 1) continue;
    // The station of a meeting point; one without a foot on the element
    // (outside it by rounding) gives no row.
    f64 s = 0.0;
    if (CLO_STATION_OF_POINT(R1, R2, L, X, Y, DX, DY, 0.0, px[i], py[i], s) != 0) continue;
    const f64 z = PLN_INTERP_ON_SEG(e.x1, e.y1, e.z1, e.x2, e.y2, e.z2, px[i], py[i]);
    if (!row(px[i], py[i], z, s)) return;
  }
}

void GPR_CLOTHOID_CROSSING_ROWS(const f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* EW, i32 NE,
                                f64 x1, f64 y1, f64 x2, f64 y2, f64 R1, f64 R2, f64 L, f64 X, f64 Y,
                                f64 DX, f64 DY, f64* ROWS, i32& NPROF, i32 CAP, f64 TOL, i32& fail, f64 ox, f64 oy) {
  fail = 0;
  const Mat<const i32> ew(EW, 2, NE > 0 ? NE : 0);
  // As every edge asks for two free rows, CAP has to leave that much beyond the rows already
  // present even at the last edge.
  for (i32 e = 1; e <= NE && fail == 0; ++e)
    GPR_CLOTHOID_CROSS_SEGMENT(P, LD, IX, IY, IZ, ew(1, e), ew(2, e), x1, y1, x2, y2, R1, R2, L, X,
                               Y, DX, DY, ROWS, NPROF, CAP, TOL, fail, ox, oy);
}

}  // namespace tarvik
