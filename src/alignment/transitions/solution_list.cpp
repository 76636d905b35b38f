// Clothoid-arc solutions between two circles: a clothoid of given length
// leaves circle 1 clockwise and runs into the radius RM; an arc of radius RM
// follows and touches circle 2. The clothoid is built once from the
// leftmost point of circle 1. Turning it about C1 moves the centre M of its
// end circle on the circle of radius |C1 M| about C1; the turned positions
// G at which the arc's circle touches circle 2 (|G C2| = RM - r2, RM + r2
// or r2 - RM) are that circle's crossings with the circle of that radius
// about C2. Each touching position gives one record; the mirror images in
// the line of centres give the counter-clockwise solutions.
#include "alignment/transitions/solution_list.hpp"

#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "alignment/transitions/chain.hpp"
#include "base/table_view.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

using detail::Element;

constexpr i32 kRec = cct::kClothoidArcRecord;
constexpr i32 kTurnClockwise = -1;      // the clothoid turns clockwise, start not tested
constexpr f64 kTouchTol = f32(0.001f);  // contact on the arc's circle; arc of length 0
constexpr f64 kTangentLength = 10.0;    // tangent vector at the contact point
constexpr i32 kMaxSolutions = 2;        // each branch below adds at most two
constexpr i32 kMaxRecords = 2 * kMaxSolutions;

// A touching position: the crossings G1 (left of C1 -> C2) and G2 (right)
// of the circle of radius rho about C1 with the circle of radius delta
// about C2; false when they do not cut (touching included).
bool crossings(f64 X1, f64 Y1, f64 rho, f64 X2, f64 Y2, f64 delta, f64& g1x, f64& g1y, f64& g2x,
               f64& g2y) {
  i32 flag = 1;
  CIR_CIRCLES_MEET(X1, Y1, rho, X2, Y2, delta, g1x, g1y, g2x, g2y, flag);
  return flag == 0;
}

// The contact point when the line through G and C2 gives none: circle 2
// below the touching tolerance (its centre's distance from that line
// counts as touching), or G on C2. K is the point of circle 2 on the line
// G C2 whose distance from G is nearer RM; with G on C2, the point towards
// the clothoid's end P, which lies on the arc's circle.
void contact_on_centre_line(f64 gx, f64 gy, f64 rm, f64 X2, f64 Y2, f64 r2, f64 px, f64 py, f64& kx,
                            f64& ky) {
  f64 ux = gx - X2, uy = gy - Y2;
  f64 d = std::hypot(ux, uy);
  if (!(d > 0.0)) {
    ux = px - X2;
    uy = py - Y2;
    d = std::hypot(ux, uy);
  }
  if (!(d > 0.0)) {
    kx = X2;
    ky = Y2;
    return;
  }
  const f64 ax = X2 + r2 * ux / d, ay = Y2 + r2 * uy / d;
  const f64 bx = X2 - r2 * ux / d, by = Y2 - r2 * uy / d;
  const f64 ea = std::fabs(PLN_DIST(gx, gy, ax, ay) - rm);
  const f64 eb = std::fabs(PLN_DIST(gx, gy, bx, by) - rm);
  kx = eb < ea ? bx : ax;
  ky = eb < ea ? by : ay;
}

bool finite_record(const Mat<const f64>& w, i32 j) {
  for (i32 k = 1; k <= kRec; ++k)
    if (!std::isfinite(w(k, j))) return false;
  return true;
}

}  // namespace

void CCT_LIST_ITEM(f64 SR1, f64 SR2, f64 SL, f64 SX, f64 SY, f64 SDX, f64 SDY, f64 X1, f64 Y1,
                   f64 X2, f64 Y2, f64 r2, f64 XM, f64 YM, f64& RM, f64 QX, f64 QY, f64* LIST,
                   i32& N, i32 CAP, i32& STATUS) {
  STATUS = 0;
  // The clothoid turned about C1 so that its end circle is centred on Q.
  const Element e =
      detail::carried(detail::get(SR1, SR2, SL, SX, SY, SDX, SDY), X1, Y1, XM, YM, X1, Y1, QX, QY);
  if (N >= CAP) {
    STATUS = 1;
    return;
  }

  // The arc's start, the clothoid's end.
  f64 px = 0.0, py = 0.0;
  detail::end_point(e, px, py);

  // Radius of curvature at the clothoid's end, signed like its R1: the
  // arc's radius (RM up to rounding). An evaluator refusal leaves no number.
  // A clothoid of length 0 has no curvature of its own to evaluate (the
  // evaluator reports a straight there): its end radius is its R2.
  f64 r = std::nan("");
  if (e.l == 0.0) {
    r = e.r1 < 0.0 ? 0.0 - e.r2 : e.r2;
  } else {
    f64 ox = 0.0, oy = 0.0, cx = 0.0, cy = 0.0, tx = 0.0, ty = 0.0;
    if (CLO_OFFSET_AT_B(e.r1, e.r2, e.l, e.x, e.y, e.dx, e.dy, 0.0, e.l, ox, oy, r, cx, cy, tx,
                        ty) != 0)
      r = std::nan("");
  }

  // The contact point K: of the two points where the line G C2 meets circle
  // 2, the one on the arc's circle.
  f64 a = 0.0, b = 0.0, c = 0.0;
  PLN_LINE_ABC(QX, QY, X2, Y2, a, b, c);
  f64 k1x = 0.0, k1y = 0.0, k2x = 0.0, k2y = 0.0, kx = 0.0, ky = 0.0;
  i32 code = 1;
  CIR_X_LINE_ABC(X2, Y2, r2, a, b, c, k1x, k1y, k2x, k2y, code);
  if (code == 0) {
    const bool first = PLN_POINT_VS_CIRCLE(QX, QY, RM, k1x, k1y, kTouchTol) == 3;
    kx = first ? k1x : k2x;
    ky = first ? k1y : k2y;
  } else {
    contact_on_centre_line(QX, QY, RM, X2, Y2, r2, px, py, kx, ky);
  }

  // Tangent of travel at K: the arc turns about G with the sign of r
  // (clockwise for r > 0, G then right of the direction of travel).
  f64 qx = kx, qy = ky;
  if (r > 0.0) {
    PLN_OFFSET_LEFT(kx, ky, QX, QY, kTangentLength, qx, qy);
  } else {
    PLN_OFFSET_RIGHT(kx, ky, QX, QY, kTangentLength, qx, qy);
  }
  const f64 kdx = qx - kx, kdy = qy - ky;
  const f64 la = PLN_SAME_POINT(px, py, kx, ky, kTouchTol, kTouchTol) == 1
                     ? 0.0
                     : CIR_ARC_LENGTH_TO_END(r, px, py, kx, ky, kdx, kdy);

  N = N + 1;
  const Mat<f64> out(LIST, kRec, CAP);
  detail::put(e, out(1, N), out(2, N), out(3, N), out(4, N), out(5, N), out(6, N), out(7, N));
  out(8, N) = px;
  out(9, N) = py;
  out(10, N) = kx;
  out(11, N) = ky;
  out(12, N) = kdx;
  out(13, N) = kdy;
  out(14, N) = r;
  out(15, N) = la;
  RM = r;
}

void CCT_SOLUTION_LIST_MIRRORS(f64* LIST, i32& N, i32 CAP, f64 X1, f64 Y1, f64 X2, f64 Y2,
                               i32& STATUS) {
  STATUS = 0;
  if (static_cast<i64>(CAP) < 2 * static_cast<i64>(N)) {
    STATUS = 1;
    return;
  }
  const Mat<f64> w(LIST, kRec, CAP);
  f64 a = 0.0, b = 0.0, c = 0.0;
  PLN_LINE_ABC(X1, Y1, X2, Y2, a, b, c);
  for (i32 i = 1; i <= N; ++i) {
    const i32 j = N + i;
    const Element m = detail::mirrored(
        detail::get(w(1, i), w(2, i), w(3, i), w(4, i), w(5, i), w(6, i), w(7, i)), X1, Y1, X2, Y2);
    detail::put(m, w(1, j), w(2, j), w(3, j), w(4, j), w(5, j), w(6, j), w(7, j));
    PLN_MIRROR(w(8, i), w(9, i), a, b, c, w(8, j), w(9, j));
    PLN_MIRROR(w(10, i), w(11, i), a, b, c, w(10, j), w(11, j));
    f64 tx = 0.0, ty = 0.0;
    PLN_MIRROR(w(10, i) + w(12, i), w(11, i) + w(13, i), a, b, c, tx, ty);
    w(12, j) = tx - w(10, j);
    w(13, j) = ty - w(11, j);
    w(14, j) = 0.0 - w(14, i);
    w(15, j) = w(15, i);
  }
  N = 2 * N;
}

void CCT_SOLUTION_LIST_SOLVE(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L, f64& RM,
                             f64* LIST, i32& N, i32 CAP, i32& STATUS) {
  STATUS = 0;
  N = 0;
  const f64 r2 = std::fabs(R2);
  // Circle 1, the arc and circle 2 must be circles (a radius of 999995 and
  // above is a straight, whose centre no turning can place), and every value
  // a number.
  if (!std::isfinite(X1) || !std::isfinite(Y1) || !std::isfinite(X2) || !std::isfinite(Y2) ||
      !std::isfinite(L) || !detail::circle_radius(R1) || !detail::circle_radius(RM) ||
      !(r2 < 999995.0)) {
    STATUS = 1;
    return;
  }
  f64 ranges[6] = {};
  if (ELM_CIRCLE_PAIR_RANGES(X1, Y1, R1, X2, Y2, r2, ranges) == 0) {
    STATUS = 1;
    return;
  }

  // The clothoid from the leftmost point of circle 1, and the centre M of
  // its end circle.
  Element s;
  f64 lmax = 0.0, mx = 0.0, my = 0.0;
  if (CCT_CLOTHOID_FROM_CIRCLE(X1, Y1, R1, X1 - R1, Y1, kTurnClockwise, RM, L, lmax, mx, my, s.r1,
                               s.r2, s.l, s.x, s.y, s.dx, s.dy) != 0) {
    STATUS = 1;
    return;
  }
  const f64 rho = PLN_DIST(X1, Y1, mx, my);

  // The solutions and their mirror images are built in a private list
  // first, so that a failure leaves the caller's list untouched and the
  // caller's capacity is applied as the records are handed over.
  f64 work[kRec * kMaxRecords] = {};
  i32 nw = 0;
  i32 st = 0;
  f64 rm = RM;
  auto add = [&](f64 gx, f64 gy) {
    CCT_LIST_ITEM(s.r1, s.r2, s.l, s.x, s.y, s.dx, s.dy, X1, Y1, X2, Y2, r2, mx, my, rm, gx, gy,
                  work, nw, kMaxSolutions, st);
  };
  auto nearer = [&](f64 g1x, f64 g1y, f64 g2x, f64 g2y) {
    if (PLN_DIST(mx, my, g2x, g2y) < PLN_DIST(mx, my, g1x, g1y)) {
      add(g2x, g2y);
    } else {
      add(g1x, g1y);
    }
  };
  f64 g1x = 0.0, g1y = 0.0, g2x = 0.0, g2y = 0.0;
  // The arc's circle enclosing circle 2 and, when that exists, the one
  // touching it from outside, each at the turning nearer the built one.
  // When no enclosing position exists, the outside and the inside touching
  // positions left of C1 -> C2 are taken instead.
  bool enclosing = false;
  if (RM >= r2 && crossings(X1, Y1, rho, X2, Y2, rm - r2, g1x, g1y, g2x, g2y)) {
    enclosing = true;
    nearer(g1x, g1y, g2x, g2y);
    if (crossings(X1, Y1, rho, X2, Y2, rm + r2, g1x, g1y, g2x, g2y)) nearer(g1x, g1y, g2x, g2y);
  }
  if (!enclosing) {
    if (crossings(X1, Y1, rho, X2, Y2, r2 + rm, g1x, g1y, g2x, g2y)) add(g1x, g1y);
    if (crossings(X1, Y1, rho, X2, Y2, r2 - rm, g1x, g1y, g2x, g2y)) add(g1x, g1y);
  }
  const i32 nsol = nw;
  CCT_SOLUTION_LIST_MIRRORS(work, nw, kMaxRecords, X1, Y1, X2, Y2, st);
  const Mat<const f64> w(work, kRec, kMaxRecords);
  for (i32 j = 1; j <= nw; ++j) {
    if (!finite_record(w, j)) {  // coordinates near the end of the double range
      STATUS = 1;
      return;
    }
  }

  // Hand over: the solutions while they fit, then all mirror images or none.
  const Mat<f64> out(LIST, kRec, CAP);
  for (i32 j = 1; j <= nsol; ++j) {
    if (N >= CAP) {
      STATUS = 2;
      return;
    }
    N = N + 1;
    for (i32 k = 1; k <= kRec; ++k) out(k, N) = w(k, j);
    RM = w(14, j);
  }
  if (static_cast<i64>(CAP) < 2 * static_cast<i64>(nsol)) {
    STATUS = 2;
    return;
  }
  for (i32 j = nsol + 1; j <= nw; ++j) {
    N = N + 1;
    for (i32 k = 1; k <= kRec; ++k) out(k, N) = w(k, j);
  }
}

i32 CCT_SOLUTION_LIST(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64 L, f64& RM, f64* LIST,
                      i32& N, i32 CAP) {
  i32 status = 0;
  CCT_SOLUTION_LIST_SOLVE(X1, Y1, R1, X2, Y2, R2, L, RM, LIST, N, CAP, status);
  return status;
}

}  // namespace tarvik
