// 3-D triangles against a level and against each other.
//
// The level crossing is the contour step of one triangle; the intersection of
// two triangles takes each triangle's heights relative to the other's plane
// and crosses both at level 0, so that the two cut segments lie on the plan
// line where the planes meet, and keeps the stretch they share.
#include <cmath>
#include <utility>

#include "planar/geometry/tri3.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

// Height of a vertex for the level test: off the level by at least the nudge.
inline f64 nudged(f64 z, f64 level) {
  return PLN_EQ_TOL(z, level, kLevelNudge) ? level + kLevelNudge : z;
}

inline bool straddles(f64 za, f64 zb, f64 level) {
  return (za > level && level > zb) || (za < level && level < zb);
}

}  // namespace

i32 TRI3_LEVEL_CROSS_EDGES(f64 x1, f64 y1, f64 z1, f64 x2, f64 y2, f64 z2, f64 x3, f64 y3, f64 z3,
                           f64 level, f64& xa, f64& ya, f64& xb, f64& yb, i32& ea, i32& eb) {
  const f64 w1 = nudged(z1, level);
  const f64 w2 = nudged(z2, level);
  const f64 w3 = nudged(z3, level);
  if (level <= w1 && level <= w2 && level <= w3) return 1;
  if (level >= w1 && level >= w2 && level >= w3) return 1;
  // A height or the level that is not a number crosses nothing.
  if (std::isnan(w1) || std::isnan(w2) || std::isnan(w3) || std::isnan(level)) return 1;
  if (straddles(w1, w2, level)) {
    PLN_INTERP_POINT(x1, y1, w1, x2, y2, w2, xa, ya, level);
    ea = 1;
    if (straddles(w2, w3, level)) {
      PLN_INTERP_POINT(x2, y2, w2, x3, y3, w3, xb, yb, level);
      eb = 2;
    } else {
      PLN_INTERP_POINT(x3, y3, w3, x1, y1, w1, xb, yb, level);
      eb = 3;
    }
    return 0;
  }
  PLN_INTERP_POINT(x2, y2, w2, x3, y3, w3, xa, ya, level);
  PLN_INTERP_POINT(x3, y3, w3, x1, y1, w1, xb, yb, level);
  ea = 2;
  eb = 3;
  return 0;
}

i32 TRI3_LEVEL_CROSS(f64 x1, f64 y1, f64 z1, f64 x2, f64 y2, f64 z2, f64 x3, f64 y3, f64 z3,
                     f64 level, f64& xa, f64& ya, f64& xb, f64& yb) {
  i32 ea = 0, eb = 0;
  return TRI3_LEVEL_CROSS_EDGES(x1, y1, z1, x2, y2, z2, x3, y3, z3, level, xa, ya, xb, yb, ea, eb);
}

void TRI3_SEG_CLIP(f64& xa, f64& ya, f64& xb, f64& yb, f64 x1, f64 y1, f64 h1, f64 x2, f64 y2,
                   f64 h2, f64 x3, f64 y3, f64 h3) {
  // The highest vertex; a later vertex wins only when strictly higher.
  f64 vx = x1, vy = y1, vh = h1;
  if (h2 > vh) vx = x2, vy = y2, vh = h2;
  if (h3 > vh) vx = x3, vy = y3;
  f64 k = 0.0, b = 0.0;
  PLN_LINE_KB(xa, ya, xb, yb, k, b);
  if (PLN_SIDE_OF_SEG(xa, ya, xb, yb, k, b, vx, vy, 0.0) == 1) {
    std::swap(xa, xb);
    std::swap(ya, yb);
  }
}

i32 TRI3_BOXES_OVERLAP(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 s1, f64 t1, f64 s2,
                       f64 t2, f64 s3, f64 t3) {
  const f64 xmin = std::fmin(x1, std::fmin(x2, x3)), xmax = std::fmax(x1, std::fmax(x2, x3));
  const f64 ymin = std::fmin(y1, std::fmin(y2, y3)), ymax = std::fmax(y1, std::fmax(y2, y3));
  const f64 smin = std::fmin(s1, std::fmin(s2, s3)), smax = std::fmax(s1, std::fmax(s2, s3));
  const f64 tmin = std::fmin(t1, std::fmin(t2, t3)), tmax = std::fmax(t1, std::fmax(t2, t3));
  if (xmin > smax || smin > xmax || ymin > tmax || ymax < tmin) return 0;
  return 1;
}

void TRI3_INTERSECT(f64 x1, f64 y1, f64 z1, f64 x2, f64 y2, f64 z2, f64 x3, f64 y3, f64 z3, f64 aA,
                    f64 bA, f64 cA, f64 dA, f64 s1, f64 t1, f64 r1, f64 s2, f64 t2, f64 r2, f64 s3,
                    f64 t3, f64 r3, f64 aB, f64 bB, f64 cB, f64 dB, i32& code, f64& xa, f64& ya,
                    f64& xb, f64& yb) {
  code = 0;
  // A vertical plane gives no height over the plan: such a triangle (zero
  // plan area) has no plan-view cut with another.
  if (cA == 0.0 || cB == 0.0) return;
  // Heights above the other triangle's plane: A's vertices above B's plane,
  // B's vertices below A's plane, so that both count positive where A is the
  // higher surface.
  const f64 hA1 = z1 - PLN_PLANE_Z(aB, bB, cB, dB, x1, y1);
  const f64 hA2 = z2 - PLN_PLANE_Z(aB, bB, cB, dB, x2, y2);
  const f64 hA3 = z3 - PLN_PLANE_Z(aB, bB, cB, dB, x3, y3);
  const f64 hB1 = PLN_PLANE_Z(aA, bA, cA, dA, s1, t1) - r1;
  const f64 hB2 = PLN_PLANE_Z(aA, bA, cA, dA, s2, t2) - r2;
  const f64 hB3 = PLN_PLANE_Z(aA, bA, cA, dA, s3, t3) - r3;
  if (!std::isfinite(hA1) || !std::isfinite(hA2) || !std::isfinite(hA3) || !std::isfinite(hB1) ||
      !std::isfinite(hB2) || !std::isfinite(hB3)) {
    return;
  }

  // The four cut ends S1..S4 as (x, y) pairs: S1 -> S2 on A, S3 -> S4 on B,
  // each running with its triangle's higher side on the left.
  f64 sx[4] = {}, sy[4] = {};
  if (TRI3_LEVEL_CROSS(x1, y1, hA1, x2, y2, hA2, x3, y3, hA3, 0.0, sx[0], sy[0], sx[1], sy[1]) == 1)
    return;
  TRI3_SEG_CLIP(sx[0], sy[0], sx[1], sy[1], x1, y1, hA1, x2, y2, hA2, x3, y3, hA3);
  if (TRI3_LEVEL_CROSS(s1, t1, hB1, s2, t2, hB2, s3, t3, hB3, 0.0, sx[2], sy[2], sx[3], sy[3]) == 1)
    return;
  TRI3_SEG_CLIP(sx[2], sy[2], sx[3], sy[3], s1, t1, hB1, s2, t2, hB2, s3, t3, hB3);

  // The four points lie on one line: the two outer ends are the point
  // farthest from S1 and the point farthest from that one (the first of equal
  // maxima in the order S1..S4); the other two are the inner pair.
  i32 m = 1;
  f64 best = PLN_DIST2(sx[0], sy[0], sx[1], sy[1]);
  for (i32 i = 2; i < 4; ++i) {
    const f64 d = PLN_DIST2(sx[0], sy[0], sx[i], sy[i]);
    if (d > best) best = d, m = i;
  }
  i32 far = -1;
  best = -1.0;
  for (i32 i = 0; i < 4; ++i) {
    if (i == m) continue;
    const f64 d = PLN_DIST2(sx[m], sy[m], sx[i], sy[i]);
    if (far < 0 || d > best) best = d, far = i;
  }
  i32 inner[2] = {0, 0}, n = 0;
  for (i32 i = 0; i < 4; ++i) {
    if (i != m && i != far) inner[n++] = i;
  }
  xa = sx[inner[0]];
  ya = sy[inner[0]];
  xb = sx[inner[1]];
  yb = sy[inner[1]];

  // The inner pair shares A's cut segment only when its midpoint lies on it.
  const f64 mx = (xa + xb) * 0.5, my = (ya + yb) * 0.5;
  const f64 len2 = PLN_DIST2(sx[0], sy[0], sx[1], sy[1]);
  if (PLN_DIST2(sx[0], sy[0], mx, my) > len2 || PLN_DIST2(sx[1], sy[1], mx, my) > len2) return;
  code = 10;
  if (PLN_SAME_DIRECTION(sx[0], sy[0], sx[1], sy[1], xa, ya, xb, yb) == 2) {
    std::swap(xa, xb);
    std::swap(ya, yb);
  }
}

}  // namespace tarvik
