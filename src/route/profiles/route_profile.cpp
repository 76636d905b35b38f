/*
 * Walks the route element by element, appending rows to ROWS, then cuts the profile where it
 * changes side of the rings. For each element the crossed edges are found and turned into rows
 * with stations from the element's start, the two ends are added, and the new rows are sorted,
 * moved to route stations and thinned. MID then receives one plan point per interval, and the last
 * pass tests these points against the rings. The result is 0 when complete, 1 when ROWS has no
 * room and 2 when an edge search fails; after 1 or 2 the rows are only partly built.
 */
#include "route/profiles/route_profile.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "alignment/kernel/kernel.hpp"
#include "base/scratch.hpp"
#include "planar/planar.hpp"
#include "route/draping/drape.hpp"
#include "route/profiles/edge_crossings.hpp"
#include "route/profiles/tri_grid.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

// One piece of an element as the crossings are sought: the element itself,
// or one half of an arc of more than half a circle. Coordinates relative to
// the route's origin; s0 is the piece's station from the element's start.
struct Piece {
  // 1 is a straight, 2 an arc, and other values are handled as a clothoid.
  i32 kind = 1;
  f64 x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // The sign of the bulge gives the turn, counter-clockwise when positive.
  f64 bulge = 0, cx = 0, cy = 0, R = 0;
  f64 vx = 0, vy = 0;
  f64 rec[7] = {};
  f64 s0 = 0, L = 0;
};

// pc needs room for two pieces; the return value tells how many were filled.
i32 pieces_of(const RouteElement& e, Piece* pc) {
  Piece p;
  p.kind = e.kind;
  p.x1 = e.x1, p.y1 = e.y1, p.x2 = e.x2, p.y2 = e.y2;
  p.bulge = e.bulge, p.cx = e.cx, p.cy = e.cy, p.R = e.R;
  p.vx = e.vx, p.vy = e.vy;
  std::memcpy(p.rec, e.rec, sizeof p.rec);
  p.L = e.L;
  if (e.kind != 2 || e.halves != 2) {
    pc[0] = p;
    return 1;
  }
  // Two arcs of half the central angle each: P1 to the middle point and on.
  const f64 half = std::tan(std::atan(e.bulge) / 2.0);
  // The bulge is the tangent of a quarter of the central angle, so half the angle means half the
  // arctangent. A bulge of 2 (about 254 degrees) gives two halves of about 0.618 (127 degrees
  // each), and a negative bulge keeps its sign and turn.
  pc[0] = p, pc[1] = p;
  pc[0].x2 = e.mx, pc[0].y2 = e.my, pc[0].bulge = half;
  pc[1].x1 = e.mx, pc[1].y1 = e.my, pc[1].bulge = half;
  pc[0].L = CIR_ARC_LENGTH_CHORD(e.R, e.x1, e.y1, e.mx, e.my);
  pc[1].s0 = pc[0].L;
  // Taken as the remainder, so the second piece ends at e.L however the first length was rounded.
  pc[1].L = e.L - pc[0].L;
  return 2;
}

// The plan point at station s from the piece's start (relative to the origin).
void piece_point(const Piece& p, f64 s, f64& x, f64& y) {
  if (p.kind == 1) {
    PLN_POINT_ALONG(p.x1, p.y1, p.x2, p.y2, s, x, y);
  } else if (p.kind == 2) {
    // The radius is measured from the centre to the start, so s / r is an unsigned angle in
    // radians and the bulge alone decides the direction. With r = 10, s = 5 turns by 0.5.
    const f64 r = PLN_DIST(p.cx, p.cy, p.x1, p.y1);
    if (p.bulge > 0) {
      PLN_ROTATE_CCW(p.cx, p.cy, p.x1, p.y1, s / r, x, y);
    } else {
      PLN_ROTATE_CW(p.cx, p.cy, p.x1, p.y1, s / r, x, y);
    }
  } else {
    f64 xo = 0.0, yo = 0.0, tx = 0.0, ty = 0.0;
    x = p.x1, y = p.y1;
    CLO_OFFSET_AT(p.rec[0], p.rec[1], p.rec[2], p.rec[3], p.rec[4], p.rec[5], p.rec[6], 0.0, s, xo,
                  yo, x, y, tx, ty);
  }
}

// Inside the rings for the side changes: on a ring counts as inside; an
// undecided parity test (its crossing table full) is decided by the winding.
i32 inside_rings(const RingIndex& rings, const i32* RING, i32 NRING, const f64* P, i32 LD, i32 IX,
                 i32 IY, f64 x, f64 y, f64 TOL) {
  i32 in = rings.test(x, y);
  if (in == 3) in = DRZ_RING_WINDING_TEST(RING, 1, NRING, P, LD, IX, IY, x, y, TOL);
  return in != 0 ? 1 : 0;
}

}  // namespace

i32 GPR_ROUTE_PROFILE(const f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* T, i32 NT, i32* EW,
                      i32 EWCAP, const f64* V, i32 NV, f64 NULLV, const i32* RING, i32 NRING,
                      f64* MID, f64* ROWS, i8* FLAG, i32& NPROF, i32 CAP, f64 TOL) {
  NPROF = 0;
  const Vec<i8> flag(FLAG, CAP > 0 ? CAP : 0);
  if (CAP >= 1) flag(1) = 1;
  // 0 means not yet classed: rows still 0 after the element loop are edge crossings and become 3.
  for (i32 k = 2; k <= CAP; ++k) flag(k) = 0;
  const Mat<f64> rows(ROWS, 4, CAP > 0 ? CAP : 0);
  const Mat<f64> mid(MID, 2, CAP > 1 ? CAP - 1 : 0);
  const Mat<const f64> v(V, 4, NV > 0 ? NV : 0);
  // The route is worked relative to its first vertex.
  const f64 ox = NV >= 1 ? v(1, 1) : 0.0, oy = NV >= 1 ? v(2, 1) : 0.0;
  ProfileTriGrid grid;
  ProfileTriGrid* g = grid.build(P, LD, IX, IY, T, NT, 0.0) ? &grid : nullptr;
  f64 S0 = 0.0;
  i32 o = 1;
  for (i32 i = 1; i <= NV - 1; ++i) {
    const i32 first = NPROF + 1;
    RouteElement e;
    RTE_ELEMENT_GEOMETRY(V, NV, i, NULLV, ox, oy, e);
    Piece pc[2];
    const i32 np = pieces_of(e, pc);
    i32 t1 = 0, t2 = 0;
    for (i32 q = 0; q < np; ++q) {
      const Piece& p = pc[q];
      i32 ne = 0, a1 = 0, a2 = 0, fail = 0;
      if (p.kind == 1) {
        GPR_LINE_EDGE_CROSSINGS(P, LD, IX, IY, T, NT, p.x1 + ox, p.y1 + oy, p.x2 + ox, p.y2 + oy,
                                TOL, EW, ne, EWCAP, a1, a2, fail, g);
      } else if (p.kind == 2) {
        GPR_ARC_EDGE_CROSSINGS(P, LD, IX, IY, T, NT, p.x1 + ox, p.y1 + oy, p.x2 + ox, p.y2 + oy,
                               p.cx + ox, p.cy + oy, p.R, TOL, EW, ne, EWCAP, a1, a2, fail, g);
      } else {
        GPR_CLOTHOID_EDGE_CROSSINGS(P, LD, IX, IY, T, NT, p.x1 + ox, p.y1 + oy, p.x2 + ox,
                                    p.y2 + oy, p.vx + ox, p.vy + oy, TOL, EW, ne, EWCAP, a1, a2,
                                    fail, g);
      }
      if (fail != 0) return 2;
      // Only the outer ends of the element need a triangle for their height; those found where two
      // halves meet are not used.
      if (q == 0) t1 = a1;
      if (q == np - 1) t2 = a2;
      const i32 from = NPROF + 1;
      if (p.kind == 1) {
        f64 k = 0.0, kb = 0.0, la = 0.0, lb = 0.0, lc = 0.0;
        PLN_LINE_KB(p.x1, p.y1, p.x2, p.y2, k, kb);
        PLN_LINE_ABC(p.x1, p.y1, p.x2, p.y2, la, lb, lc);
        GPR_LINE_CROSSING_ROWS(P, LD, IX, IY, IZ, EW, ne, p.x1, p.y1, p.x2, p.y2, TOL, k, kb, la, lb,
                               lc, ROWS, NPROF, CAP, fail, ox, oy);
      } else if (p.kind == 2) {
        GPR_ARC_CROSSING_ROWS(P, LD, IX, IY, IZ, EW, ne, p.x1, p.y1, p.x2, p.y2, p.bulge, p.R, ROWS,
                              NPROF, CAP, TOL, fail, ox, oy);
      } else {
        GPR_CLOTHOID_CROSSING_ROWS(P, LD, IX, IY, IZ, EW, ne, p.x1, p.y1, p.x2, p.y2, p.rec[0],
                                   p.rec[1], p.rec[2], p.rec[3], p.rec[4], p.rec[5], p.rec[6], ROWS,
                                   NPROF, CAP, TOL, fail, ox, oy);
      }
      // A second half's stations run on from the first half's end.
      for (i32 r = from; r <= NPROF; ++r) rows(4, r) += p.s0;
      if (fail != 0) return 1;
    }
    // Both ends need room even if one is merged away later: with CAP 10 and 9 rows held, the
    // result is 1.
    if (static_cast<i64>(NPROF) + 2 > CAP) return 1;
    const f64 z1 = t1 != 0 ? TIN_TRI_PLANE_Z(T, P, LD, IX, IY, IZ, e.x1 + ox, e.y1 + oy, t1) : NULLV;
    const f64 z2 = t2 != 0 ? TIN_TRI_PLANE_Z(T, P, LD, IX, IY, IZ, e.x2 + ox, e.y2 + oy, t2) : NULLV;
    ++NPROF;
    rows(1, NPROF) = e.x1 + ox, rows(2, NPROF) = e.y1 + oy, rows(3, NPROF) = z1, rows(4, NPROF) = 0.0;
    ++NPROF;
    rows(1, NPROF) = e.x2 + ox, rows(2, NPROF) = e.y2 + oy, rows(3, NPROF) = z2, rows(4, NPROF) = e.L;
    // Crossings and ends are still measured from the element's start, so only this element's rows
    // are sorted.
    GPR_SORT_ROWS_BY_STATION(ROWS, first, NPROF);
    for (i32 r = first; r <= NPROF; ++r) rows(4, r) += S0;
    // The start row now has the station of the previous element's end and is dropped in favour of
    // that row. After a first element of length 100, the second one's start also stands at 100.
    GPR_DROP_EQUAL_STATIONS(ROWS, first, NPROF, NPROF, TOL);
    // Set only after the thinning, which moves rows but not flag bytes. If the end row itself
    // merged into a crossing just before it, that crossing becomes the vertex.
    flag(NPROF) = 1;
    for (i32 m = o; m <= NPROF - 1; ++m) {
      const f64 a = rows(4, m) - rows(4, o), b = rows(4, m + 1) - rows(4, o);
      const f64 s = (a + b) / 2.0;
      // Stations here count from the element's start. If the first half is 60 long, a middle at 70
      // lies on the second half, 10 from its start.
      const Piece& p = (np == 2 && s > pc[1].s0) ? pc[1] : pc[0];
      f64 x = 0.0, y = 0.0;
      if (p.kind == 1) {
        // The mean of the interval's two ends on the straight.
        f64 xa = 0.0, ya = 0.0, xb = 0.0, yb = 0.0;
        PLN_POINT_ALONG(p.x1, p.y1, p.x2, p.y2, a, xa, ya);
        PLN_POINT_ALONG(p.x1, p.y1, p.x2, p.y2, b, xb, yb);
        x = (xa + xb) / 2.0, y = (ya + yb) / 2.0;
      } else {
        piece_point(p, s - p.s0, x, y);
      }
      mid(1, m) = x + ox;
      mid(2, m) = y + oy;
    }
    // The full length is added rather than the last row's station, which may fall short by up to
    // TOL after a merge.
    S0 += e.L;
    o = NPROF;
  }
  for (i32 k = 1; k <= NPROF; ++k)
    if (flag(k) == 0) flag(k) = 3;
  // Side changes, from the last interval back.
  const RingIndex rings(RING, NRING, P, LD, IX, IY, f32(0.0001f));
  const i32 N = NPROF;
  i32 h = -1;
  // Going backwards, each insertion shifts only rows after n + 1, so the intervals still to be
  // tested keep their numbers and their MID entries.
  for (i32 n = N - 1; n >= 1; --n) {
    const i32 in = inside_rings(rings, RING, NRING, P, LD, IX, IY, mid(1, n), mid(2, n), TOL);
    if (in == 1 && flag(n) == 1) flag(n) = 2;
    if (h != -1 && h != in) {
      if (static_cast<i64>(NPROF) + 2 > CAP) return 1;
      const i8 f = flag(n + 1);
      // Both inserts advance the count they are given, so the flags work on a copy and NPROF grows
      // once per row.
      i32 cnt = NPROF;
      LST_INSERT_ROW_F64(ROWS, 4, NPROF, n + 2);
      LST_INSERT_ROW_BYTES(FLAG, 1, cnt, n + 2);
      for (i32 r = 1; r <= 4; ++r) rows(r, n + 2) = rows(r, n + 1);
      const bool vertex = f == 1 || f == 2;
      if (h == 0) {  // interval n inside, n + 1 outside
        flag(n + 1) = vertex ? 1 : 3;
        flag(n + 2) = vertex ? 2 : 4;
      } else {
        flag(n + 1) = vertex ? 2 : 4;
        flag(n + 2) = vertex ? 1 : 3;
      }
      cnt = NPROF;
      // The null row goes between the two copies of the cut point. For n = 5, row 6 ends one
      // stretch, row 7 is all NULLV with flag 0, and row 8, pushed on from 7, starts the next.
      LST_INSERT_ROW_F64(ROWS, 4, NPROF, n + 2);
      LST_INSERT_ROW_BYTES(FLAG, 1, cnt, n + 2);
      for (i32 r = 1; r <= 4; ++r) rows(r, n + 2) = NULLV;
      flag(n + 2) = 0;
    }
    h = in;
  }
  return 0;
}

}  // namespace tarvik
