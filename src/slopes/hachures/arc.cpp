/*
 * Fills a zone along an arc with strokes by turning a ray about the arc's centre C in equal angle
 * steps and giving the rays to HCH_PLACE_STROKE. Both public stroke functions run one path: the
 * outline is cut at shared edges, the ends S1, S2 and the limits T, U are found, HCH_ARC_POINT
 * picks spacing and start from them, and arc_sweep turns until a limit or a full turn stops it.
 * HCH_ARC_SIDE stands apart and tells on which side of the arc the zone lies; its static list
 * rules out calls at the same time.
 */
#include "slopes/hachures/arc.hpp"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "alignment/kernel/kernel.hpp"
#include "base/table_view.hpp"
#include "planar/planar.hpp"
#include "slopes/hachures/zone_edges.hpp"
#include "slopes/hachures/corner.hpp"
#include "slopes/hachures/strip.hpp"

namespace tarvik {

namespace {

// Gives 0 for a point left of the line from a to b and 1 for one right of it; callers take 2 as
// neither side.
i32 side_of(f64 ax, f64 ay, f64 bx, f64 by, f64 px, f64 py) {
  f64 k = 0.0, b = 0.0;
  PLN_LINE_KB(ax, ay, bx, by, k, b);
  return PLN_SIDE_OF_SEG(ax, ay, bx, by, k, b, px, py, kHchTol);
}

}  // namespace

void HCH_ARC_SIDE(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, const i32* Z, i32 m, f64 cx,
                  f64 cy, f64 midx, f64 midy, i32& side, i32& status) {
  side = 2;
  status = 0;
  const f64 d = PLN_DIST(cx, cy, midx, midy);
  f64 x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  // The test segment runs through both C and Mid and kHchRayReach past each, so it can meet the
  // zone on either side of the arc.
  PLN_POINT_ALONG(midx, midy, cx, cy, d + kHchRayReach, x1, y1);
  PLN_POINT_ALONG(cx, cy, midx, midy, d + kHchRayReach, x2, y2);
  static i32 list[kHchClipList];
  i32 count = 0;
  if (HCH_CLIP_SEGMENT(PT, LD, IX, IY, N, NMAX, Z, m, x1, y1, x2, y2, kHchTol, list, count) != 0) {
    status = 1;
    return;
  }
  if (count < 2 || list[0] == 0 || list[1] == 0) return;
  const PointView<const f64> p(PT, LD, IX, IY, 0, NMAX);
  const f64 zx = 0.5 * (p.x(list[0]) + p.x(list[1])), zy = 0.5 * (p.y(list[0]) + p.y(list[1]));
  // With C at 0 and Mid at 10, a piece from 6 to 10 has its middle at 8 and gives 1; one from 10
  // to 14 gives 2.
  side = d > PLN_DIST(cx, cy, zx, zy) ? 1 : 2;
}

namespace {

void ends_on_arc(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* Z, i32 tf, i32 tl, f64* S1,
                 f64* S2, f64* T, f64* U) {
  const PointView<const f64> p(PT, LD, IX, IY);
  // T and U start on S1 and S2, so a branch that finds nothing further out leaves the limits at
  // the arc's own ends.
  S1[0] = T[0] = p.x(Z[tf - 1]);
  S1[1] = T[1] = p.y(Z[tf - 1]);
  S2[0] = U[0] = p.x(Z[tl - 1]);
  S2[1] = U[1] = p.y(Z[tl - 1]);
}

// The outline's outermost points on either side of the ray C -> Mid: T on
// the side `t_side` (0 left, 1 right) of both rays, U on the other.
void sweep_limits(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* Z, i32 m, f64 cx, f64 cy,
                  f64 midx, f64 midy, i32 t_side, f64* T, f64* U) {
  const PointView<const f64> p(PT, LD, IX, IY);
  for (i32 i = 1; i <= m - 1; ++i) {
    const i32 v = Z[i - 1];
    if (v <= 0) continue;
    const f64 x = p.x(v), y = p.y(v);
    const i32 sm = side_of(cx, cy, midx, midy, x, y);
    // A point must lie beyond both the ray to Mid and the present limit, so T and U only move
    // outwards. With t_side 1, C (0, 0), Mid (0, 10) and T (3, 9), the point (5, 8) becomes T and
    // (2, 9) does not.
    if (sm == t_side && side_of(cx, cy, T[0], T[1], x, y) == t_side) {
      T[0] = x;
      T[1] = y;
    } else if (sm == 1 - t_side && side_of(cx, cy, U[0], U[1], x, y) == 1 - t_side) {
      U[0] = x;
      U[1] = y;
    }
  }
}

}  // namespace

void HCH_ARC_LIMITS(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* Z, i32 m, i32 tf, i32 tl,
                    f64 cx, f64 cy, f64 midx, f64 midy, f64* S1, f64* S2, f64* T, f64* U) {
  ends_on_arc(PT, LD, IX, IY, Z, tf, tl, S1, S2, T, U);
  const i32 side = side_of(S1[0], S1[1], S2[0], S2[1], cx, cy);
  if (side == 2) return;
  if (side == 1) {
    const f64 r1 = PLN_DIST(cx, cy, S1[0], S1[1]);
    f64 tx = 0.0, ty = 0.0;
    HCH_ARC_TANGENT_RIGHT(S2[0], S2[1], S1[0], S1[1], cx, cy, r1, tx, ty);
    PLN_POINT_ALONG(cx, cy, tx, ty, r1, T[0], T[1]);
    U[0] = T[0];
    U[1] = T[1];
    return;
  }
  sweep_limits(PT, LD, IX, IY, Z, m, cx, cy, midx, midy, 1, T, U);
}

void HCH_ARC_LIMITS_INNER(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* Z, i32 m, i32 tf,
                          i32 tl, f64 cx, f64 cy, f64 midx, f64 midy, f64* S1, f64* S2, f64* T,
                          f64* U) {
  ends_on_arc(PT, LD, IX, IY, Z, tf, tl, S1, S2, T, U);
  if (PIP_RING(Z, 1, m, PT, LD, IX, IY, cx, cy, kHchTol) <= 0) {
    sweep_limits(PT, LD, IX, IY, Z, m, cx, cy, midx, midy, 0, T, U);
    return;
  }
  const PointView<const f64> p(PT, LD, IX, IY);
  if (PLN_LINES_ANGLE_DEG(cx, cy, S2[0], S2[1], S1[0], S1[1]) >= 179.0) {
    // With tl at the last entry the next one is Z[1], since a closed ring's last entry repeats
    // Z[0]. A separator leaves T or U at the arc's end.
    const i32 first = Z[0], after = tl < m ? Z[tl] : Z[1];
    if (first > 0) {
      T[0] = p.x(first);
      T[1] = p.y(first);
    }
    if (after > 0) {
      U[0] = p.x(after);
      U[1] = p.y(after);
    }
    return;
  }
  const f64 r1 = PLN_DIST(cx, cy, S1[0], S1[1]);
  f64 tx = 0.0, ty = 0.0;
  HCH_ARC_TANGENT_LEFT(S2[0], S2[1], S1[0], S1[1], cx, cy, r1, tx, ty);
  PLN_POINT_ALONG(cx, cy, tx, ty, r1, T[0], T[1]);
  U[0] = T[0];
  U[1] = T[1];
}

void HCH_ARC_POINT(f64 step, const f64* S1, const f64* S2, f64 cx, f64 cy, f64 rs, const f64* T,
                   f64& e, f64& qx, f64& qy) {
  const f64 A = CIR_ARC_LENGTH_CHORD(rs, S1[0], S1[1], S2[0], S2[1]);
  const f64 nq = std::trunc(A / step + 0.5);
  // The count falls back to 1 for NaN, infinite or huge quotients (from a step of 0, say), which
  // could not be cast.
  i64 n = nq >= 1.0 && nq < 1e9 ? static_cast<i64>(nq) : 1;
  // The arc is split into an even number of steps: A = 23 and step = 5 give n = 5 and e = 23 / 6,
  // while A = 21 gives n = 4 and e = 5.25.
  e = n % 2 == 0 ? A / static_cast<f64>(n) : A / static_cast<f64>(n + 1);
  const f64 r = std::fabs(rs);
  f64 px = 0.0, py = 0.0;
  PLN_POINT_ALONG(cx, cy, T[0], T[1], r, px, py);
  const f64 A2 = CIR_ARC_LENGTH_CHORD(rs, px, py, S1[0], S1[1]);
  qx = S1[0];
  qy = S1[1];
  if (A2 == 0.0 || !(e > 0.0)) return;
  const f64 gq = std::trunc(A2 / e + 0.5);
  const i64 g = gq >= 0.0 && gq < 1e9 ? static_cast<i64>(gq) : 0;
  // The start lies an even number of steps, at least 2, from S1: A2 = 12 and e = 4 give g = 3 and
  // h = 4. With the start as ray 1, S1 falls on an odd ray, which endh 1 does not skip.
  const i64 h = g % 2 != 0 ? g + 1 : (g == 0 ? 2 : g);
  const f64 angle = PLN_DIV(static_cast<f64>(h) * e, r);
  if (rs > 0.0)
    PLN_ROTATE_CCW(cx, cy, S1[0], S1[1], angle, qx, qy);
  else
    PLN_ROTATE_CW(cx, cy, S1[0], S1[1], angle, qx, qy);
}

namespace {

// The sweep shared by both zone sides: rays G -> E turned about C by the
// angle step, each tested against Mid, S1, S2 and U.
void arc_sweep(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, i32* Z, i32 m, i32 bf, i32 bl,
               i32 mode, f64 L1, f64 L2, f64 ref, i32 endh, f64 midx, f64 midy, f64 cx, f64 cy,
               const f64* S1, const f64* S2, const f64* U, f64 radius, f64 astep, bool inner,
               f64 qx, f64 qy, f64* L1s, i32& n1, i32 cap1, f64* L2s, i32& n2, i32 cap2,
               i32& status) {
  // An arc of no length in the zone gives no spacing: nothing is drawn.
  if (!(astep > 0.0)) return;
  const f64 turns = std::trunc(kHchFullTurn / astep);
  const i32 n = turns >= 1.0 ? static_cast<i32>(std::min<f64>(turns, kHchMaxRays)) : 0;
  f64 gx = 0.0, gy = 0.0, ex = 0.0, ey = 0.0;
  PLN_POINT_ALONG(cx, cy, qx, qy, radius, gx, gy);
  // Inner rays end at C, outer ones kHchRayReach outside the circle. It has to be called again
  // after each turn of G.
  const auto far_end = [&] {
    if (inner) {
      ex = cx;
      ey = cy;
    } else {
      PLN_POINT_ALONG(cx, cy, gx, gy, radius + kHchRayReach, ex, ey);
    }
  };
  far_end();
  const detail::ZoneSweep indexed(PT, LD, IX, IY, Z, m);
  for (i32 i = 1; i <= n; ++i) {
    const i32 side_mid = side_of(gx, gy, ex, ey, midx, midy);
    const bool even = i % 2 == 0;
    bool skip = false;
    // With Mid still on its left the ray is on the S1 half: short of S1 it is left out when endh
    // is 0, and on even rays when endh is 1.
    if (side_mid == 0) {
      if ((endh == 0 || (endh == 1 && even)) && side_of(gx, gy, ex, ey, S1[0], S1[1]) == 0)
        skip = true;
    } else if (side_mid == 1) {
      // Past Mid, S2 plays the same part, except that endh 0 ends the sweep there. U on the right
      // ends it for any endh; a ray through Mid itself meets none of these tests.
      const bool s2_right = side_of(gx, gy, ex, ey, S2[0], S2[1]) == 1;
      if (endh == 0 && s2_right) return;
      if (endh == 1 && even && s2_right) skip = true;
      if (side_of(gx, gy, ex, ey, U[0], U[1]) == 1) return;
    }
    if (!skip) {
      HCH_PLACE_STROKE(PT, LD, IX, IY, N, NMAX, Z, -m, gx, gy, ex, ey, i, bf, bl, mode, endh, L1,
                       L2, ref, ref, L1s, n1, cap1, L2s, n2, cap2, status);
      if (status > 0) return;
    }
    if (inner)
      PLN_ROTATE_CW(cx, cy, gx, gy, astep, gx, gy);
    else
      PLN_ROTATE_CCW(cx, cy, gx, gy, astep, gx, gy);
    far_end();
  }
}

}  // namespace

namespace {

// The strokes of an arc zone, outer (rays from the arc towards the centre)
// or inner (REV: the limits from the inner arc, radii measured to S1).
void arc_zone_strokes(bool inner, f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, i32* Z, i32 m,
                      i32 tf, i32 tl, i32 bf, i32 bl, i32 mode, f64 L1, f64 L2, f64 ref, f64 step,
                      i32 endh, f64 midx, f64 midy, f64 cx, f64 cy, f64* S1, i32& n1, i32 cap1,
                      f64* S2, i32& n2, i32 cap2, i32& status) {
  n1 = n2 = 0;
  status = 0;
  const f64 r = PLN_DIST(midx, midy, cx, cy);
  i32 cut = 0;
  LST_CUT_SHARED_EDGES(Z, m, m + kHchCutRoom, cut);
  if (cut != 0) {
    status = 4;
    return;
  }
  if (tf < 1 || tl < 1) return;
  // The cut puts separators into the copy and drops parts of one entry, so
  // the top line's positions, taken on the copy before it, can name a
  // separator or lie past its end: no point to start the arc's limits from,
  // and the zone gets no strokes.
  if (tf > m || tl > m) return;
  for (const i32 v : {Z[tf - 1], Z[tl - 1]})
    if (v < 1 || v > N) return;
  f64 s1[2], s2[2], T[2], U[2];
  (inner ? HCH_ARC_LIMITS_INNER : HCH_ARC_LIMITS)(PT, LD, IX, IY, Z, m, tf, tl, cx, cy, midx, midy,
                                                  s1, s2, T, U);
  // A positive area gives -r, and HCH_ARC_POINT then turns clockwise from S1, against the outer
  // sweep, which so starts before S1 and runs up to it.
  const f64 rs = PLN_TRI_AREA(s1[0], s1[1], midx, midy, s2[0], s2[1]) > 0.0 ? -r : r;
  f64 e = 0.0, qx = 0.0, qy = 0.0;
  HCH_ARC_POINT(step, s1, s2, cx, cy, rs, T, e, qx, qy);
  const f64 D = inner ? PLN_DIST(cx, cy, s1[0], s1[1]) : r;
  // e is a length along the arc, so dividing it by the radius gives the angle between rays.
  arc_sweep(PT, LD, IX, IY, N, NMAX, Z, m, bf, bl, mode, L1, L2, ref, endh, midx, midy, cx, cy, s1,
            s2, U, D, e / D, inner, qx, qy, S1, n1, cap1, S2, n2, cap2, status);
}

}  // namespace

void HCH_ARC_ZONE_STROKES(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, i32* Z, i32 m, i32 tf,
                          i32 tl, i32 bf, i32 bl, i32 mode, f64 L1, f64 L2, f64 ref, f64 step,
                          i32 endh, f64 midx, f64 midy, f64 cx, f64 cy, f64* S1, i32& n1,
                          i32 cap1, f64* S2, i32& n2, i32 cap2, i32& status) {
  arc_zone_strokes(false, PT, LD, IX, IY, N, NMAX, Z, m, tf, tl, bf, bl, mode, L1, L2, ref, step,
                   endh, midx, midy, cx, cy, S1, n1, cap1, S2, n2, cap2, status);
}

void HCH_ARC_ZONE_STROKES_REV(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, i32* Z, i32 m,
                              i32 tf, i32 tl, i32 bf, i32 bl, i32 mode, f64 L1, f64 L2, f64 ref,
                              f64 step, i32 endh, f64 midx, f64 midy, f64 cx, f64 cy, f64* S1,
                              i32& n1, i32 cap1, f64* S2, i32& n2, i32 cap2, i32& status) {
  arc_zone_strokes(true, PT, LD, IX, IY, N, NMAX, Z, m, tf, tl, bf, bl, mode, L1, L2, ref, step,
                   endh, midx, midy, cx, cy, S1, n1, cap1, S2, n2, cap2, status);
}

}  // namespace tarvik
