// Circle, line and arc primitives: circles against lines, segments and
// circles, arc centres from a tangent or a chord, arc lengths and middle
// points, a point against an arc, the interior angles of a triangle and one
// corner construction on two offset directions.
//
// Points are (x, y) with x to the right and y up; lines in a, b, c form are
// a x + b y + c = 0 as PLN_LINE_ABC builds them (not unit-normalised).
// Angles are in degrees where a routine says so, radians otherwise.
#include "alignment/kernel/circle_primitives.hpp"

#include <cmath>

#include "alignment/kernel/clothoid.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr f64 kNoPoint = -1e9;           // missing meeting point
constexpr f64 kFarPoint = 1e9;           // second marker of CIR_X_LINE_IN_SEG
constexpr f64 kSameCentre = f32(1e-5f);  // centres equal per axis

// A cosine that rounding has pushed just past +-1 is put back, so that the
// arc cosine of a half circle is 180 degrees and not a NaN.
f64 clamp_cos(f64 c) {
  if (c > 1.0) return 1.0;
  if (c < -1.0) return -1.0;
  return c;
}

// The answer of CIR_X_CIRCLE_ANGLE for two circles that touch: code 1,
// angle 0 and both points the contact point, found as the point where the
// line of centres meets both circles. Circles with one centre have no single
// contact point and are answered as nested.
void touching_answer(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64 tol, f64& x1, f64& y1,
                     f64& x2, f64& y2, f64& angle, i32& code) {
  if ((cx1 == cx2 && cy1 == cy2) || PLN_SAME_POINT(cx1, cy1, cx2, cy2, tol, tol) == 1) {
    code = r2 >= r1 ? 3 : 4;
    angle = kNoValue;
    return;
  }
  code = 1;
  angle = 0.0;
  f64 la = 0.0, lb = 0.0, lc = 0.0;
  PLN_LINE_ABC(cx1, cy1, cx2, cy2, la, lb, lc);
  // The line passes through both centres, so it cuts each circle of
  // non-negative radius; the centres stand in for the points otherwise.
  f64 p1x = cx1, p1y = cy1, p2x = cx1, p2y = cy1;
  i32 c1 = 1;
  CIR_X_LINE_ABC(cx1, cy1, r1, la, lb, lc, p1x, p1y, p2x, p2y, c1);
  f64 q1x = cx2, q1y = cy2, q2x = cx2, q2y = cy2;
  i32 c2 = 1;
  CIR_X_LINE_ABC(cx2, cy2, r2, la, lb, lc, q1x, q1y, q2x, q2y, c2);
  auto on_circle1 = [&](f64 x, f64 y) {
    return PLN_SAME_POINT(p1x, p1y, x, y, tol, tol) == 1 ||
           PLN_SAME_POINT(p2x, p2y, x, y, tol, tol) == 1;
  };
  if (on_circle1(q1x, q1y)) {
    q2x = q1x;
    q2y = q1y;
  } else if (on_circle1(q2x, q2y)) {
    q1x = q2x;
    q1y = q2y;
  } else {
    // No pair within tol (a small tol on large coordinates): the point of
    // circle 2 nearest to a point of circle 1 is the contact point.
    const f64 d1 = std::fmin(PLN_DIST2(p1x, p1y, q1x, q1y), PLN_DIST2(p2x, p2y, q1x, q1y));
    const f64 d2 = std::fmin(PLN_DIST2(p1x, p1y, q2x, q2y), PLN_DIST2(p2x, p2y, q2x, q2y));
    if (d2 < d1) {
      q1x = q2x;
      q1y = q2y;
    } else {
      q2x = q1x;
      q2y = q1y;
    }
  }
  x1 = q1x;
  y1 = q1y;
  x2 = q2x;
  y2 = q2y;
}

}  // namespace

void CIR_X_LINE_ABC(f64 cx, f64 cy, f64 r, f64 a, f64 b, f64 c, f64& x1, f64& y1, f64& x2, f64& y2,
                    i32& code) {
  constexpr f64 kTouch = f32(0.001f);
  code = 0;
  // Everything in the frame of the centre: the line moved by -C keeps its
  // normal (a, b) and takes its value at C as constant. Two points of the
  // line rebuilt where it meets y = 0 and y = 100 of the caller's frame
  // would lie millions of metres from a circle at national-grid coordinates
  // and lose the crossing's digits; in the centre's frame they lie near it.
  const f64 cl = (a * cx + c) + b * cy;
  // Foot F of the centre on the line.
  f64 ap = 0.0, bp = 0.0, cp = 0.0;
  PLN_PERP_ABC(a, b, cl, 0.0, 0.0, ap, bp, cp);
  i32 flag = 1;
  f64 fx = 0.0, fy = 0.0;
  PLN_LINES_MEET_ABC(ap, bp, cp, a, b, cl, flag, fx, fy);
  const f64 d = PLN_DIST(0.0, 0.0, fx, fy);
  if (flag != 0 || !std::isfinite(d)) {  // a = b = 0, or no finite foot: no line
    code = 1;
    return;
  }
  if (PLN_EQ_TOL(d, r, kTouch) == 1) {
    code = 2;
    x1 = fx + cx;
    y1 = fy + cy;
    x2 = x1;
    y2 = y1;
    return;
  }
  if (d > r) {
    code = 1;
    return;
  }
  f64 px1 = 0.0, py1 = 0.0, px2 = 0.0, py2 = 0.0;
  PLN_ABC_TWO_POINTS(a, b, cl, px1, py1, px2, py2);
  i32 f = 1;
  f64 u1 = 0.0, v1 = 0.0, u2 = 0.0, v2 = 0.0;
  PLN_CIRCLE_X_LINE(0.0, 0.0, r, px1, py1, px2, py2, u1, v1, u2, v2, f);
  code = f;
  if (f != 0) return;
  x1 = u1 + cx;
  y1 = v1 + cy;
  x2 = u2 + cx;
  y2 = v2 + cy;
}

void PLN_ABC_TWO_POINTS(f64 a, f64 b, f64 c, f64& x1, f64& y1, f64& x2, f64& y2) {
  // Meetings with y = 100 (A), y = 0 (B), x = 0 (C) and x = 100 (D).
  f64 ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0, cx = 0.0, cy = 0.0, dx = 0.0, dy = 0.0;
  i32 fa = 1, fb = 1, fc = 1, fd = 1;
  PLN_LINES_MEET_ABC(a, b, c, 0.0, 1.0, -100.0, fa, ax, ay);
  PLN_LINES_MEET_ABC(a, b, c, 0.0, 1.0, 0.0, fb, bx, by);
  PLN_LINES_MEET_ABC(a, b, c, 1.0, 0.0, 0.0, fc, cx, cy);
  PLN_LINES_MEET_ABC(a, b, c, 1.0, 0.0, -100.0, fd, dx, dy);
  const bool horizontal_pair = fa == 0 && fb == 0;
  const bool vertical_pair = fc == 0 && fd == 0;
  bool use_ab = false;
  if (horizontal_pair && vertical_pair) {
    use_ab = PLN_DIST(ax, ay, bx, by) <= PLN_DIST(cx, cy, dx, dy);
  } else if (horizontal_pair) {
    use_ab = true;
  } else if (!vertical_pair) {
    return;  // a = b = 0: no line
  }
  if (use_ab) {
    x1 = ax;
    y1 = ay;
    x2 = bx;
    y2 = by;
  } else {
    x1 = cx;
    y1 = cy;
    x2 = dx;
    y2 = dy;
  }
}

void PLN_LINES_MEET_ABC_B(f64 a1, f64 b1, f64 c1, f64 a2, f64 b2, f64 c2, i32& flag, f64& x,
                          f64& y) {
  constexpr f64 kSmall = 1e-6;
  auto small = [](f64 v) { return std::fabs(v) < kSmall; };
  const f64 det = a1 * b2 - a2 * b1;
  if (std::fabs(det) >= kSmall) {
    flag = 1;
    x = (b1 * c2 - b2 * c1) / det;
    y = (a2 * c1 - a1 * c2) / det;
    return;
  }
  // (Nearly) parallel: decided by the ratios of the coefficients where the
  // second line's are not small.
  if ((small(a2) && small(b2)) || (small(a2) && small(c2)) || (small(b2) && small(c2))) {
    flag = 2;
    return;
  }
  if (small(a2) && small(b1 / b2 - c1 / c2)) {
    flag = 2;
    return;
  }
  if (small(b2) && small(a1 / a2 - c1 / c2)) {
    flag = 2;
    return;
  }
  if (small(b1 / b2 - a1 / a2)) {
    // Parallel. With c2 not small the c ratios tell the same line from two.
    flag = small(c2) || small(a1 / a2 - c1 / c2) ? 2 : 0;
    return;
  }
  // No ratio test held: the lines are taken as meeting after all. Two
  // distinct lines parallel to one axis end here with a zero determinant;
  // they do not meet.
  const f64 mx = (b1 * c2 - b2 * c1) / det;
  const f64 my = (a2 * c1 - a1 * c2) / det;
  if (det == 0.0 || !std::isfinite(mx) || !std::isfinite(my)) {
    flag = 0;
    return;
  }
  flag = 1;
  x = mx;
  y = my;
}

void CIR_X_LINE_ANGLE(f64 cx, f64 cy, f64 r, f64 a, f64 b, f64 c, f64& x1, f64& y1, f64& x2,
                      f64& y2, f64& angle, f64 tol, i32& code) {
  constexpr f64 kFlat = f32(1e-6f);
  code = 0;
  f64 d = 0.0;
  PLN_DIST_TO_ABC(a, b, c, cx, cy, d);
  if (std::fabs(d - r) < tol) {
    code = 1;
    angle = 0.0;
    return;
  }
  if (d > r || (a == 0.0 && b == 0.0)) {
    code = 2;
    angle = kNoValue;
    return;
  }
  // The circle x^2 + y^2 + e x + f y + g = 0 and the line, one coordinate
  // eliminated: for a (nearly) horizontal line y = (a x + c)/(-b) and the
  // quadratic in x, otherwise x = (b y + c)/(-a) and the quadratic in y.
  const f64 e = -2.0 * cx;
  const f64 f = -2.0 * cy;
  const f64 g = (e * e + f * f) / 4.0 - r * r;
  const bool in_x = std::fabs(a) < kFlat && b != 0.0;
  f64 qa = 0.0, qb = 0.0, qc = 0.0;
  if (in_x) {
    qa = 1.0 + (a * a) / (b * b);
    qb = (2.0 * a * c) / (b * b) + e - (a * f) / b;
    qc = (c * c) / (b * b) - (f * c) / b + g;
  } else {
    qa = 1.0 + (b * b) / (a * a);
    qb = (2.0 * b * c) / (a * a) - (b * e) / a + f;
    qc = (c * c) / (a * a) - (e * c) / a + g;
  }
  f64 u1 = 0.0, u2 = 0.0;
  i32 flag = 1;
  PLN_QUADRATIC(qa, qb, qc, u1, u2, flag);
  if (flag != 0) {
    code = 1;
    angle = 0.0;
    return;
  }
  f64 px1 = 0.0, py1 = 0.0, px2 = 0.0, py2 = 0.0;
  if (in_x) {
    px1 = u1;
    py1 = (a * u1 + c) / (0.0 - b);
    px2 = u2;
    py2 = (a * u2 + c) / (0.0 - b);
  } else {
    py1 = u1;
    px1 = (b * u1 + c) / (0.0 - a);
    py2 = u2;
    px2 = (b * u2 + c) / (0.0 - a);
  }
  // A double root is a touching line: there is no chord to measure.
  if (px1 == px2 && py1 == py2) {
    code = 1;
    angle = 0.0;
    return;
  }
  x1 = px1;
  y1 = py1;
  x2 = px2;
  y2 = py2;
  // 90 minus the angle between the radius C -> X1 and the chord X1 -> X2.
  f64 cs = 0.0, sn = 0.0;
  PLN_LINES_COS_SIN(cx, cy, px1, py1, px1, py1, px2, py2, cs, sn);
  angle = 90.0 - PLN_ANGLE_COS_SIN_DEG(std::fabs(cs), std::fabs(sn));
}

void CIR_X_LINE_IN_SEG(f64 cx, f64 cy, f64 r, f64 x1, f64 y1, f64 x2, f64 y2, f64& xa, f64& ya,
                       f64& xb, f64& yb, i32& n, f64 tol) {
  xa = kNoPoint;
  ya = kNoPoint;
  xb = kFarPoint;
  yb = kFarPoint;
  n = 0;
  i32 flag = 1;
  PLN_CIRCLE_X_LINE(cx, cy, r, x1, y1, x2, y2, xa, ya, xb, yb, flag);
  if (flag != 0) return;  // the line misses: the markers stand
  const bool in_a = PLN_BBOX_TEST(x1, y1, x2, y2, xa, ya, tol) != 0;
  const bool in_b = PLN_BBOX_TEST(x1, y1, x2, y2, xb, yb, tol) != 0;
  if (in_a && in_b) {
    n = 2;
  } else if (in_a) {
    n = 1;
  } else if (in_b) {
    xa = xb;
    ya = yb;
    xb = kFarPoint;
    yb = kFarPoint;
    n = 1;
  }
}

void CIR_CIRCLES_MEET(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64& x1, f64& y1, f64& x2,
                      f64& y2, i32& flag) {
  flag = 0;
  const f64 d = PLN_DIST(cx1, cy1, cx2, cy2);
  // Written as "not strictly cutting" so that a NaN counts as no crossing.
  const bool cut = d < r1 + r2 && r2 < d + r1 && r1 < d + r2;
  if (PLN_SAME_POINT(cx1, cy1, cx2, cy2, kSameCentre, kSameCentre) == 1 || !cut) {
    flag = 1;
    return;
  }
  CIR_CIRCLES_MEET_CORE(cx1, cy1, r1, cx2, cy2, r2, x1, y1, x2, y2);
}

void CIR_CIRCLES_MEET_CORE(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64& x1, f64& y1,
                           f64& x2, f64& y2) {
  const f64 d = PLN_DIST(cx1, cy1, cx2, cy2);
  // M: foot of the common chord on the line of centres, m from C1.
  const f64 m = (r1 * r1 - r2 * r2 + d * d) * 0.5 / d;
  f64 mx = 0.0, my = 0.0;
  PLN_POINT_ALONG(cx1, cy1, cx2, cy2, m, mx, my);
  // Half the chord; rounding may leave a tiny negative square for circles
  // that barely cut, which is a chord of length 0.
  const f64 h2 = r1 * r1 - m * m;
  const f64 h = h2 > 0.0 ? std::sqrt(h2) : 0.0;
  const f64 nx = 0.0 - (cy2 - cy1);  // left normal of C1 -> C2, length d
  const f64 ny = cx2 - cx1;
  x1 = mx + h * nx / d;
  y1 = my + h * ny / d;
  x2 = mx - h * nx / d;
  y2 = my - h * ny / d;
}

void CIR_X_CIRCLE_ANGLE(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64 tol, f64& x1,
                        f64& y1, f64& x2, f64& y2, f64& angle, i32& code) {
  code = 0;
  if (r2 < 0.0) {  // (cx2, cy2) are a line y = k x + b
    f64 a = 0.0, b = 0.0, c = 0.0;
    PLN_KB_TO_ABC(a, b, c, cx2, cy2);
    CIR_X_LINE_ANGLE(cx1, cy1, r1, a, b, c, x1, y1, x2, y2, angle, tol, code);
    return;
  }
  const f64 d = PLN_DIST(cx1, cy1, cx2, cy2);
  if (std::fabs(d + r1 - r2) < tol) {  // circle 1 touches circle 2 from inside
    touching_answer(cx1, cy1, r1, cx2, cy2, r2, tol, x1, y1, x2, y2, angle, code);
    return;
  }
  if (r2 > r1 + d) {
    code = 3;
    angle = kNoValue;
    return;
  }
  if (std::fabs(d + r2 - r1) < tol) {  // circle 2 touches circle 1 from inside
    touching_answer(cx1, cy1, r1, cx2, cy2, r2, tol, x1, y1, x2, y2, angle, code);
    return;
  }
  if (r1 > d + r2) {
    code = 4;
    angle = kNoValue;
    return;
  }
  if (std::fabs(d - (r1 + r2)) < tol) {  // touching from outside
    touching_answer(cx1, cy1, r1, cx2, cy2, r2, tol, x1, y1, x2, y2, angle, code);
    return;
  }
  if (d > r1 + r2) {
    code = 2;
    angle = kNoValue;
    return;
  }
  // The circles cut: their radical line against circle 1.
  const f64 a = 2.0 * (cx2 - cx1);
  const f64 b = 2.0 * (cy2 - cy1);
  const f64 c = (r2 * r2 - r1 * r1) + (cx1 * cx1 + cy1 * cy1) - (cx2 * cx2 + cy2 * cy2);
  f64 p1x = cx1, p1y = cy1, p2x = cx1, p2y = cy1;
  i32 lc = 1;
  CIR_X_LINE_ABC(cx1, cy1, r1, a, b, c, p1x, p1y, p2x, p2y, lc);
  if (lc == 1) {  // rounding put the radical line just off circle 1
    touching_answer(cx1, cy1, r1, cx2, cy2, r2, tol, x1, y1, x2, y2, angle, code);
    return;
  }
  if (PLN_DIST(p1x, p1y, p2x, p2y) > tol) {
    x1 = p1x;
    y1 = p1y;
    x2 = p2x;
    y2 = p2y;
    f64 cs = 0.0, sn = 0.0;
    PLN_LINES_COS_SIN(cx1, cy1, p1x, p1y, cx2, cy2, p1x, p1y, cs, sn);
    angle = PLN_ANGLE_COS_SIN_DEG(std::fabs(cs), std::fabs(sn));
    code = 0;
    return;
  }
  // Two points within tol of each other: the circles (nearly) touch there.
  const f64 mx = (p1x + p2x) / 2.0;
  const f64 my = (p1y + p2y) / 2.0;
  code = 1;
  angle = 0.0;
  x1 = mx;
  y1 = my;
  x2 = mx;
  y2 = my;
}

void CIR_CENTRE_FROM_TANGENT(f64 /*unused1*/, f64 /*unused2*/, f64 px, f64 py, f64 R, f64 dx,
                             f64 dy, f64& cx, f64& cy) {
  if (R > 0.0) {
    PLN_OFFSET_RIGHT(px, py, px + dx, py + dy, R, cx, cy);
  } else if (R < 0.0) {
    PLN_OFFSET_LEFT(px, py, px + dx, py + dy, 0.0 - R, cx, cy);
  }
}

void VTX_ARC_CENTRE(f64 x1, f64 y1, f64 x2, f64 y2, f64 R, f64& cx, f64& cy, f64 px, f64 py) {
  constexpr f64 kShort = f32(1e-5f);
  const f64 len = PLN_DIST(x1, y1, x2, y2);
  if (len > kShort) {
    cx = px - (y2 - y1) * R / len;
    cy = py + (x2 - x1) * R / len;
  } else {
    cx = px;
    cy = py;
  }
}

void CIR_CENTRE_FROM_CHORD(f64 R, f64 x1, f64 y1, f64 x2, f64 y2, f64& cx, f64& cy) {
  constexpr f64 kOneCentre = f32(1e-4f);
  if (R == 0.0 || std::isnan(R)) return;
  const f64 r = std::fabs(R);
  f64 ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
  i32 flag = 1;
  CIR_CIRCLES_MEET(x1, y1, r, x2, y2, r, ax, ay, bx, by, flag);
  if (flag != 0) {
    // The circles about the ends do not cross: the same point (no centre),
    // or a chord of 2|R| or more, whose nearest circle is the half circle on
    // the chord.
    if (PLN_SAME_POINT(x1, y1, x2, y2, kSameCentre, kSameCentre) == 1) return;
    cx = (x1 + x2) / 2.0;
    cy = (y1 + y2) / 2.0;
    return;
  }
  if (PLN_SAME_POINT(ax, ay, bx, by, kOneCentre, kOneCentre) == 1) {
    cx = (x1 + x2) / 2.0;
    cy = (y1 + y2) / 2.0;
    return;
  }
  if (R > 0.0) {
    cx = ax;
    cy = ay;
  } else {
    cx = bx;
    cy = by;
  }
}

f64 CIR_ARC_LENGTH_CHORD(f64 R, f64 x1, f64 y1, f64 x2, f64 y2) {
  constexpr f64 kSame = f32(0.001f);
  if (PLN_SAME_POINT(x1, y1, x2, y2, kSame, kSame) == 1 || R == 0.0) return 0.0;
  f64 cx = (x1 + x2) / 2.0;
  f64 cy = (y1 + y2) / 2.0;
  CIR_CENTRE_FROM_CHORD(R, x1, y1, x2, y2, cx, cy);
  f64 c = 0.0, s = 0.0;
  if (R > 0.0) {
    PLN_LINES_COS_SIN(cx, cy, x1, y1, cx, cy, x2, y2, c, s);
  } else {
    PLN_LINES_COS_SIN(cx, cy, x2, y2, cx, cy, x1, y1, c, s);
  }
  return PLN_DEG_TO_RAD_MUL(PLN_ACOS_DEG(clamp_cos(c), s), std::fabs(R));
}

f64 CIR_ARC_LENGTH_TO_END(f64 R, f64 x1, f64 y1, f64 x2, f64 y2, f64 dx, f64 dy) {
  constexpr f64 kSame = f32(1e-4f);
  if (PLN_SAME_POINT(x1, y1, x2, y2, kSame, kSame) == 1 || R == 0.0) return 0.0;
  f64 cx = x2;
  f64 cy = y2;
  CIR_CENTRE_FROM_TANGENT(0.0, 0.0, x2, y2, R, dx, dy, cx, cy);
  f64 c = 0.0, s = 0.0;
  if (R > 0.0) {
    PLN_LINES_COS_SIN(cx, cy, x2, y2, cx, cy, x1, y1, c, s);
  } else {
    PLN_LINES_COS_SIN(cx, cy, x1, y1, cx, cy, x2, y2, c, s);
  }
  return PLN_DEG_TO_RAD_MUL(PLN_ACOS_DEG(clamp_cos(c), s), std::fabs(R));
}

void CIR_ARC_MIDPOINT(f64 cx, f64 cy, f64 x1, f64 y1, f64 x2, f64 y2, f64& xm, f64& ym) {
  constexpr f64 kShortChord2 = f32(0.001f);
  constexpr f64 kSideTol = f32(0.001f);
  constexpr f64 kAside = 100.0;
  const f64 r = PLN_DIST(cx, cy, x1, y1);
  const f64 mx = (x1 + x2) / 2.0;
  const f64 my = (y1 + y2) / 2.0;
  f64 ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
  i32 flag = 1;
  if (PLN_DIST2(x1, y1, x2, y2) < kShortChord2) {
    if (mx == cx && my == cy) {  // a circle of radius 0
      xm = mx;
      ym = my;
      return;
    }
    PLN_CIRCLE_X_LINE(cx, cy, r, mx, my, cx, cy, ax, ay, bx, by, flag);
    if (flag != 0) return;
    if (PLN_DIST2(bx, by, mx, my) < PLN_DIST2(ax, ay, mx, my)) {
      xm = bx;
      ym = by;
    } else {
      xm = ax;
      ym = ay;
    }
    return;
  }
  // The perpendicular bisector of the chord, through M and the point 100 to
  // the left of M -> P2.
  f64 tx = mx, ty = my;
  PLN_OFFSET_LEFT(mx, my, x2, y2, kAside, tx, ty);
  PLN_CIRCLE_X_LINE(cx, cy, r, mx, my, tx, ty, ax, ay, bx, by, flag);
  if (flag != 0) return;
  f64 k = 0.0, b = 0.0;
  PLN_LINE_KB(x2, y2, x1, y1, k, b);
  if (PLN_SIDE_OF_SEG(x2, y2, x1, y1, k, b, ax, ay, kSideTol) == 1) {
    xm = bx;
    ym = by;
  } else {
    xm = ax;
    ym = ay;
  }
}

i32 CIR_ON_ARC_TEST_B(f64 cx, f64 cy, f64 t1x, f64 t1y, f64 t2x, f64 t2y, f64 px, f64 py, f64 tol) {
  const f64 d1 = PLN_DIST(cx, cy, t1x, t1y);
  if (PLN_EQ_TOL(d1, PLN_DIST(cx, cy, t2x, t2y), tol) == 0) return -2;
  if (PLN_EQ_TOL(PLN_DIST(cx, cy, px, py), d1, tol) == 0) return -1;
  if (PLN_SAME_POINT(px, py, t1x, t1y, tol, tol) == 1) return 1;
  if (PLN_SAME_POINT(px, py, t2x, t2y, tol, tol) == 1) return 2;
  if (PLN_SAME_POINT(t1x, t1y, t2x, t2y, tol, tol) == 1) return 0;
  f64 ka = 0.0, ba = 0.0, kb = 0.0, bb = 0.0;
  PLN_LINE_KB(t1x, t1y, cx, cy, ka, ba);
  PLN_LINE_KB(t2x, t2y, cx, cy, kb, bb);
  return CIR_ARC_CONTAINS(t1x, t1y, cx, cy, t2x, t2y, ka, ba, kb, bb, px, py, tol) == 1 ? 3 : 0;
}

void ELM_VERTEX_ANGLE(f64 x1, f64 y1, f64& a1, f64 x2, f64 y2, f64& a2, f64 x3, f64 y3, f64& a3) {
  constexpr f64 kCentreTol = f32(1e-4f);
  // Work table of the three points, one (x, y) column each, made to run
  // counter-clockwise.
  f64 w[6] = {x1, y1, x2, y2, x3, y3};
  const Mat<f64> q(w, 2, 3);
  const f64 area = PLN_TRI_AREA_TABLE(w, 2, 1, 2, 1, 2, 3);
  const bool swapped = area < 0.0;
  if (swapped) {
    q(1, 2) = x3;
    q(2, 2) = y3;
    q(1, 3) = x2;
    q(2, 3) = y2;
  }
  // Each angle is half the central angle over the opposite side.
  f64 ox = 0.0, oy = 0.0;
  PLN_CIRCUMCENTRE(q(1, 1), q(2, 1), q(1, 2), q(2, 2), q(1, 3), q(2, 3), ox, oy, kCentreTol);
  const f64 t1 = PLN_LINES_ANGLE_B(ox, oy, q(1, 2), q(2, 2), q(1, 3), q(2, 3)) / 2.0;
  const f64 t2 = PLN_LINES_ANGLE_B(ox, oy, q(1, 3), q(2, 3), q(1, 1), q(2, 1)) / 2.0;
  const f64 t3 = kPi - t1 - t2;
  if (area == 0.0 || !std::isfinite(t1) || !std::isfinite(t2)) {
    // Three points on one line have no circumcircle: the angles by position.
    f64 d1 = 0.0, d2 = 0.0, d3 = 0.0;
    PLN_TRI_ANGLES_DEG(x1, y1, d1, x2, y2, d2, x3, y3, d3);
    // Exact at the straight and right angles that those answers are.
    auto rad = [](f64 d) { return d == 180.0 ? kPi : (d == 90.0 ? kPi / 2.0 : d * kPi / 180.0); };
    a1 = rad(d1);
    a2 = rad(d2);
    a3 = rad(d3);
    return;
  }
  a1 = t1;
  a2 = swapped ? t3 : t2;
  a3 = swapped ? t2 : t3;
}

void PLN_CORNER_OFFSETS(f64 x1, f64 y1, f64 d1, f64 x2, f64 y2, f64 d2, f64 vx, f64 vy, f64 ax,
                        f64 ay, f64 bx, f64 by, f64 fx, f64 fy, f64& q1x, f64& q1y, f64& r1x,
                        f64& r1y, f64& q2x, f64& q2y, f64& r2x, f64& r2y, f64& sx, f64& sy) {
  constexpr f64 kAside = 0.9999999776482582;
  f64 c1 = 0.0, s1 = 0.0, c2 = 0.0, s2 = 0.0;
  PLN_LINES_COS_SIN(vx, vy, ax, ay, vx, vy, bx, by, c1, s1);
  PLN_LINES_COS_SIN(bx, by, fx, fy, bx, by, vx, vy, c2, s2);
  // Counter-clockwise turns: PLN_ROT_ABOUT with (cos, -sin).
  f64 w1x = 0.0, w1y = 0.0, w2x = 0.0, w2y = 0.0;
  PLN_ROT_ABOUT(x2, y2, x1, y1, c1, 0.0 - s1, w1x, w1y);
  PLN_ROT_ABOUT(x1, y1, x2, y2, c2, 0.0 - s2, w2x, w2y);
  f64 p1x = 0.0, p1y = 0.0, p2x = 0.0, p2y = 0.0;
  PLN_POINT_ALONG(x1, y1, w1x, w1y, d1, p1x, p1y);
  PLN_POINT_ALONG(x2, y2, w2x, w2y, d2, p2x, p2y);
  f64 t1x = p1x, t1y = p1y, t2x = p2x, t2y = p2y;
  PLN_OFFSET_RIGHT(p1x, p1y, x1, y1, kAside, t1x, t1y);
  PLN_OFFSET_LEFT(p2x, p2y, x2, y2, kAside, t2x, t2y);
  f64 xa = 0.0, ya = 0.0, xb = 0.0, yb = 0.0, mx = 0.0, my = 0.0;
  PLN_SEGS_LINE_MEET(p1x, p1y, t1x, t1y, t2x, t2y, p2x, p2y, xa, ya, xb, yb, mx, my);
  q1x = p1x;
  q1y = p1y;
  r1x = t1x;
  r1y = t1y;
  q2x = p2x;
  q2y = p2y;
  r2x = t2x;
  r2y = t2y;
  sx = mx;
  sy = my;
}

}  // namespace tarvik
