// Transitions from an element through a circle of given radius: clothoid 1
// leaves the element at the foot Q of a given point into the circle of
// radius R; from that circle a clothoid reaches a line, or an egg clothoid
// a second circle.
//
// Clothoid 1 leaves the element's osculating circle at Q (centre of
// curvature K, radius rho) with the turn code -1 (forwards, turning
// clockwise) or -2 (backwards, counter-clockwise): Q lies on that circle by
// construction, and the negative code spares the on-circle test, which a
// straight point of the element (rho = 1e20, K as far away) cannot pass in
// floating point.
#include "alignment/tangent/element/element_transitions.hpp"

#include <cmath>
#include <initializer_list>

#include "alignment/transitions/transitions.hpp"
#include "alignment/vertex/vertex.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr f64 kSideTol = kTol1e3f;  // P on the line within this
constexpr f64 kBehind = 10000.0;    // how far behind P1 the orientation's reference point lies
constexpr f64 kNegativeLength = -f32(0.1f);  // lengths at or below this build no clothoid

struct Elm {
  f64 r1 = 0.0, r2 = 0.0, l = 0.0, x = 0.0, y = 0.0, dx = 0.0, dy = 0.0;
};

// The element at the foot of P: the point Q, the radius rho >= 0, the
// centre of curvature K and the tangent vector t (length 10, when asked).
struct Located {
  f64 qx = 0.0, qy = 0.0, rho = 0.0, kx = 0.0, ky = 0.0, tx = 0.0, ty = 0.0;
};

bool finite(f64 a, f64 b) { return std::isfinite(a) && std::isfinite(b); }

bool locate(const Elm& e, f64 px, f64 py, bool tangent, Located& q) {
  f64 s = 0.0, R = 0.0;
  if (CLO_STATION_OF_POINT(e.r1, e.r2, e.l, e.x, e.y, e.dx, e.dy, 0.0, px, py, s) != 0) {
    return false;
  }
  if (tangent) {
    if (CLO_OFFSET_AT_B(e.r1, e.r2, e.l, e.x, e.y, e.dx, e.dy, 0.0, s, q.qx, q.qy, R, q.kx, q.ky,
                        q.tx, q.ty) != 0) {
      return false;
    }
    if (!finite(q.tx, q.ty) || (q.tx == 0.0 && q.ty == 0.0)) return false;
  } else if (ELM_POINT_FRAME_AT(e.r1, e.r2, e.l, e.x, e.y, e.dx, e.dy, 0.0, s, q.qx, q.qy, R, q.kx,
                                q.ky) != 0) {
    return false;
  }
  q.rho = std::fabs(R);
  return finite(q.qx, q.qy) && finite(q.kx, q.ky) && !(q.kx == q.qx && q.ky == q.qy);
}

// The foot of P for both records of a construction: their statuses start
// as built, and become not located (false returned) when P has no foot.
bool locate_both(const Elm& e, f64 px, f64 py, bool tangent, Located& q, i32& status1,
                 i32& status2) {
  status1 = ctr::kBuilt;
  status2 = ctr::kBuilt;
  if (locate(e, px, py, tangent, q)) return true;
  status1 = ctr::kNotLocated;
  status2 = ctr::kNotLocated;
  return false;
}

// The largest length of a clothoid between the radii a and b, as
// CCT_CLOTHOID_FROM_CIRCLE reports it; kNoValue unless both are positive.
f64 length_limit(f64 a, f64 b) {
  if (!(a > 0.0) || !(b > 0.0)) return kNoValue;
  const f64 rbig = b > a ? b : a;
  const f64 rsmall = b > a ? a : b;
  f64 f = 0.0;
  CCT_LENGTH_LIMIT_FACTOR(rbig / rsmall, f);
  return rbig * f;
}

// Clothoid 1 from the osculating circle at Q, turning forwards (side 1) or
// backwards (side 2); its end circle's centre in (mx, my). The limit is
// written to lmax whatever the result.
i32 from_circle(const Located& q, i32 side, f64 R, f64 Lc, f64& lmax, f64& mx, f64& my, Elm& c) {
  lmax = length_limit(q.rho, R);
  return CCT_CLOTHOID_FROM_CIRCLE(q.kx, q.ky, q.rho, q.qx, q.qy, -side, R, Lc, lmax, mx, my, c.r1,
                                  c.r2, c.l, c.x, c.y, c.dx, c.dy);
}

void put_element(const Vec<f64>& r, i32 first, const Elm& e) {
  r(first) = e.r1;
  r(first + 1) = e.r2;
  r(first + 2) = e.l;
  r(first + 3) = e.x;
  r(first + 4) = e.y;
  r(first + 5) = e.dx;
  r(first + 6) = e.dy;
}

Elm get_element(const Vec<f64>& r, i32 first) {
  return {r(first),     r(first + 1), r(first + 2), r(first + 3),
          r(first + 4), r(first + 5), r(first + 6)};
}

void end_point(const Elm& e, f64& x, f64& y) {
  CLO_END_POINT(e.r1, e.r2, e.l, e.x, e.y, e.x + e.dx, e.y + e.dy, 0.0, x, y);
}

// Clothoid 2 from the line (a -> b) into the circle (M, R), then the record
// of clothoid 1, written only when it is built. Returns the status.
i32 close_on_line(const Elm& c1, f64 mx, f64 my, f64 ax, f64 ay, f64 bx, f64 by, f64 lmax,
                  f64* rec) {
  f64 nx = 0.0, ny = 0.0, p = 0.0, k = 0.0;
  Elm c2;
  const i32 code = TRN_CIRCLE_BY_CLEARANCE(ax, ay, bx, by, c1.r2, mx, my, nx, ny, p, k, c2.r1,
                                           c2.r2, c2.l, c2.x, c2.y, c2.dx, c2.dy);
  if (code == 1) return ctr::kLineAngle;
  if (code != 0) return ctr::kLineCuts;
  // From its circle end towards the line.
  Elm rv;
  f64 d = 0.0;
  CLO_REVERSE(c2.r1, c2.r2, c2.l, c2.x, c2.y, c2.dx, c2.dy, 0.0, rv.r1, rv.r2, rv.l, rv.x, rv.y,
              rv.dx, rv.dy, d);
  const Vec<f64> r(rec, ctr::kSize);
  put_element(r, ctr::kFirst, c1);
  put_element(r, ctr::kSecond, rv);
  r(ctr::kMX) = mx;
  r(ctr::kMY) = my;
  end_point(c1, r(ctr::kEndX), r(ctr::kEndY));
  r(ctr::kStartX) = rv.x;
  r(ctr::kStartY) = rv.y;
  r(ctr::kLMax) = lmax;
  return ctr::kBuilt;
}

}  // namespace

i32 TARC_RADIUS_LINE_SETUP(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 x1, f64 y1,
                           f64 x2, f64 y2, f64 px, f64 py, f64& nR1, f64& nR2, f64& nL, f64& nX,
                           f64& nY, f64& nDX, f64& nDY, f64& lx1, f64& ly1, f64& lx2, f64& ly2,
                           f64& npx, f64& npy, i32& mirrored) {
  f64 ex = 0.0, ey = 0.0, fsx = 0.0, fsy = 0.0, fex = 0.0, fey = 0.0, tx = 0.0, ty = 0.0;
  CLO_END_POINT(R1, R2, L, X, Y, X + DX, Y + DY, 0.0, ex, ey);
  PLN_FOOT(x1, y1, x2, y2, X, Y, fsx, fsy);
  PLN_FOOT(x1, y1, x2, y2, ex, ey, fex, fey);
  // A point far behind P1: the foot nearer to it comes first.
  PLN_POINT_ALONG(x2, y2, x1, y1, PLN_DIST(x1, y1, x2, y2) + kBehind, tx, ty);
  if (PLN_DIST(tx, ty, fsx, fsy) <= PLN_DIST(tx, ty, fex, fey)) {
    lx1 = x1, ly1 = y1, lx2 = x2, ly2 = y2;
  } else {
    lx1 = x2, ly1 = y2, lx2 = x1, ly2 = y1;
  }
  if (R1 < 0.0) {
    ELM_MIRROR(R1, R2, L, X, Y, DX, DY, x1, y1, x2, y2, nR1, nR2, nL, nX, nY, nDX, nDY);
    f64 a = 0.0, b = 0.0, c = 0.0;
    PLN_LINE_ABC(x1, y1, x2, y2, a, b, c);
    PLN_MIRROR(px, py, a, b, c, npx, npy);
    mirrored = 1;
  } else {
    nR1 = R1, nR2 = R2, nL = L, nX = X, nY = Y, nDX = DX, nDY = DY;
    npx = px, npy = py;
    mirrored = 0;
  }
  f64 k = 0.0, kb = 0.0;
  PLN_LINE_KB(lx1, ly1, lx2, ly2, k, kb);
  return 1 + PLN_SIDE_OF_SEG(lx1, ly1, lx2, ly2, k, kb, npx, npy, kSideTol);
}

i32 TARC_RADIUS_LINE_FAM1(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 lx1, f64 ly1,
                          f64 lx2, f64 ly2, f64 R, f64& px, f64& py, f64 Lc, f64* rec1,
                          i32& status1, f64* rec2, i32& status2) {
  Located q;
  if (!locate_both({R1, R2, L, X, Y, DX, DY}, px, py, false, q, status1, status2)) return 0;
  px = q.qx;
  py = q.qy;
  for (i32 side = 1; side <= 2; ++side) {
    i32& status = side == 1 ? status1 : status2;
    f64 lmax = 0.0, mx = 0.0, my = 0.0;
    Elm c1;
    if (from_circle(q, side, R, Lc, lmax, mx, my, c1) != 0) {
      status = ctr::kFirstFailed;
      continue;
    }
    // Record 1 reaches the line travelling P1 -> P2, record 2 P2 -> P1.
    status = side == 1 ? close_on_line(c1, mx, my, lx1, ly1, lx2, ly2, lmax, rec1)
                       : close_on_line(c1, mx, my, lx2, ly2, lx1, ly1, lmax, rec2);
  }
  return 0;
}

i32 TARC_RADIUS_LINE_FAM2(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 lx1, f64 ly1,
                          f64 lx2, f64 ly2, f64 R, f64& px, f64& py, f64 Lc, f64* rec1,
                          i32& status1, f64* rec2, i32& status2) {
  Located q;
  if (!locate_both({R1, R2, L, X, Y, DX, DY}, px, py, true, q, status1, status2)) return 0;
  px = q.qx;
  py = q.qy;
  const f64 ax = q.qx + q.tx, ay = q.qy + q.ty;
  for (i32 side = 1; side <= 2; ++side) {
    i32& status = side == 1 ? status1 : status2;
    // A radius that is not positive, or a negative length, is no clothoid.
    if (!(R > 0.0) || !(Lc > kNegativeLength)) {
      status = ctr::kFirstFailed;
      continue;
    }
    f64 mx = 0.0, my = 0.0, nx = 0.0, ny = 0.0, p = 0.0, k = 0.0;
    Elm c1;
    // Record 1 runs back along the tangent turning clockwise, record 2
    // ahead along it turning counter-clockwise.
    const i32 code =
        side == 1 ? CLO_BY_LENGTH_RADIUS(ax, ay, q.qx, q.qy, q.qx, q.qy, Lc, R, mx, my, nx, ny, p,
                                         k, c1.r1, c1.r2, c1.l, c1.x, c1.y, c1.dx, c1.dy)
                  : CLO_BY_LENGTH_RADIUS(q.qx, q.qy, ax, ay, q.qx, q.qy, Lc, 0.0 - R, mx, my, nx,
                                         ny, p, k, c1.r1, c1.r2, c1.l, c1.x, c1.y, c1.dx, c1.dy);
    if (code != 0) {
      status = ctr::kFirstFailed;
      continue;
    }
    // Record 1 reaches the line travelling P2 -> P1, record 2 P1 -> P2.
    status = side == 1 ? close_on_line(c1, mx, my, lx2, ly2, lx1, ly1, kNoValue, rec1)
                       : close_on_line(c1, mx, my, lx1, ly1, lx2, ly2, kNoValue, rec2);
  }
  return 0;
}

void TARC_RADIUS_LINE_MIRROR_BACK(f64* rec, f64 x1, f64 y1, f64 x2, f64 y2, i32 mirrored) {
  if (mirrored != 1) return;
  const Vec<f64> r(rec, ctr::kSize);
  for (const i32 first : {ctr::kFirst, ctr::kSecond}) {
    const Elm e = get_element(r, first);
    Elm m;
    ELM_MIRROR(e.r1, e.r2, e.l, e.x, e.y, e.dx, e.dy, x1, y1, x2, y2, m.r1, m.r2, m.l, m.x, m.y,
               m.dx, m.dy);
    put_element(r, first, m);
  }
  f64 a = 0.0, b = 0.0, c = 0.0;
  PLN_LINE_ABC(x1, y1, x2, y2, a, b, c);
  for (const i32 slot : {ctr::kMX, ctr::kEndX, ctr::kStartX}) {
    f64 x = 0.0, y = 0.0;
    PLN_MIRROR(r(slot), r(slot + 1), a, b, c, x, y);
    r(slot) = x;
    r(slot + 1) = y;
  }
}

i32 TARC_RADIUS_LINE_B(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 x1, f64 y1, f64 x2,
                       f64 y2, f64 R, f64 px, f64 py, f64 Lc, f64* rec1, i32& status1, f64* rec2,
                       i32& status2) {
  // A line needs two distinct points (and numbers) to have a side.
  if (!(x1 != x2 || y1 != y2) || !finite(x1, y1) || !finite(x2, y2)) return ctr::kNoDirection;
  Elm n;
  f64 lx1 = 0.0, ly1 = 0.0, lx2 = 0.0, ly2 = 0.0, qx = 0.0, qy = 0.0;
  i32 mirrored = 0;
  const i32 side =
      TARC_RADIUS_LINE_SETUP(R1, R2, L, X, Y, DX, DY, x1, y1, x2, y2, px, py, n.r1, n.r2, n.l, n.x,
                             n.y, n.dx, n.dy, lx1, ly1, lx2, ly2, qx, qy, mirrored);
  if (side == 3) return ctr::kOnLine;
  if (side == 1) {
    TARC_RADIUS_LINE_FAM1(n.r1, n.r2, n.l, n.x, n.y, n.dx, n.dy, lx1, ly1, lx2, ly2, R, qx, qy, Lc,
                          rec1, status1, rec2, status2);
  } else {
    TARC_RADIUS_LINE_FAM2(n.r1, n.r2, n.l, n.x, n.y, n.dx, n.dy, lx1, ly1, lx2, ly2, R, qx, qy, Lc,
                          rec1, status1, rec2, status2);
  }
  if (status1 == ctr::kBuilt) TARC_RADIUS_LINE_MIRROR_BACK(rec1, x1, y1, x2, y2, mirrored);
  if (status2 == ctr::kBuilt) TARC_RADIUS_LINE_MIRROR_BACK(rec2, x1, y1, x2, y2, mirrored);
  return ctr::kDone;
}

i32 TARC_EGG_ELEMENT(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 cx, f64 cy, f64 cr,
                     f64 R, f64 px, f64 py, f64 Lc, f64* rec1, i32& status1, f64* rec2,
                     i32& status2) {
  Located q;
  if (!locate_both({R1, R2, L, X, Y, DX, DY}, px, py, false, q, status1, status2)) return 0;
  for (i32 side = 1; side <= 2; ++side) {
    i32& status = side == 1 ? status1 : status2;
    const Vec<f64> r(side == 1 ? rec1 : rec2, ctr::kEggSize);
    f64 lmax = 0.0, mx = 0.0, my = 0.0;
    Elm c1;
    const i32 code = from_circle(q, side, R, Lc, lmax, mx, my, c1);
    r(ctr::kLMax) = lmax;
    // Without clothoid 1 there is no circle about M to start the egg from.
    if (code != 0) {
      status = ctr::kFirstFailed;
      continue;
    }
    f64 dmax = 0.0, dmin = 0.0;
    Elm e1, e2;
    const i32 egg = CCT_EGG(mx, my, c1.r2, cx, cy, cr, dmax, dmin, e1.r1, e1.r2, e1.l, e1.x, e1.y,
                            e1.dx, e1.dy, e2.r1, e2.r2, e2.l, e2.x, e2.y, e2.dx, e2.dy);
    r(ctr::kMX) = mx;
    r(ctr::kMY) = my;
    r(ctr::kDMax) = dmax;
    r(ctr::kDMin) = dmin;
    if (egg != 0) {
      status = ctr::kNoEgg;
      continue;
    }
    // The egg that goes on round the circle the way clothoid 1 arrives.
    const Elm& e = e1.r1 * c1.r1 > 0.0 ? e1 : e2;
    put_element(r, ctr::kFirst, c1);
    put_element(r, ctr::kSecond, e);
    end_point(c1, r(ctr::kEndX), r(ctr::kEndY));
    r(ctr::kStartX) = e.x;
    r(ctr::kStartY) = e.y;
  }
  return 0;
}

}  // namespace tarvik
