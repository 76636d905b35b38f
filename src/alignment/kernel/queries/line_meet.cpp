// Intersection of a straight line with one element's offset curve.
//
// The line is first classified against the triangle that encloses the curve
// piece (its chord and its two end tangents). For a line that crosses it,
// the curve point whose tangent is parallel to the line, and the sides of
// that point and of both ends, decide between no crossing, a touch, and one
// or two crossings; each crossing is found by bisection of the offset
// station on side tests against the line.
#include "alignment/kernel/queries/line_meet.hpp"

#include <cmath>
#include <limits>
#include <utility>

#include "alignment/kernel/kernel.hpp"
#include "alignment/kernel/lines_meet.hpp"
#include "alignment/kernel/queries/projection.hpp"
#include "alignment/kernel/queries/record.hpp"
#include "planar/planar.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

constexpr f64 kNoMeet = -1e9;       // missing tangent-intersection point
constexpr f64 kBehind = 1.0;        // distance of the tangent points behind the ends
constexpr f64 kRelationTol = 1e-9;  // tolerance of the line relation
// A crossing is located to within the side test's smallest square (half
// side 1e-6) of the line, so its box test against A-B allows that much per
// axis and as much again for rounding: a crossing of a line parallel to an
// axis, or one at A or B, must not fall outside the box.
constexpr f64 kCrossingBoxTol = 2e-6;
constexpr f64 kSamePoint = 1e-6;         // a crossing this close to an end is that end
constexpr f64 kZeroLength = f32(1e-4f);  // an element this short ends at its start
constexpr i32 kInsideTri = 7;            // TIN_POINT_IN_TRI: strictly inside
// Two points closer than this give PLN_UNIT_DIR no direction.
constexpr f64 kDirectionMin = f32(0.00001f);

// A directed line Qa -> Qb with its slope form.
struct Line {
  f64 ax, ay, bx, by, k, b;
  Line(f64 qax, f64 qay, f64 qbx, f64 qby) : ax(qax), ay(qay), bx(qbx), by(qby), k(0.0), b(0.0) {
    PLN_LINE_KB(ax, ay, bx, by, k, b);
  }
  i32 side(f64 px, f64 py, f64 tol) const {
    return PLN_SIDE_OF_SEG(ax, ay, bx, by, k, b, px, py, tol);
  }
};

// Side of the offset point at the station s, which is written to (x, y).
i32 side_at(const f64* EV, const Line& line, f64 s, f64 tol, f64& x, f64& y) {
  detail::offset_point(EV, s, x, y);
  return line.side(x, y, tol);
}

// Bisection from the station s with the step half: after each test the step
// is halved, and the station moves forward on the side `forward`, back on
// the other, until the point lies on the line or the step no longer moves
// the station. (x, y, sout) is the last point evaluated.
void halve_to_line(const f64* EV, const Line& line, f64 s, f64 half, i32 forward, f64 tol, f64& x,
                   f64& y, f64& sout) {
  for (i32 i = 0; i < detail::kMaxHalvings; ++i) {
    sout = s;
    const i32 side = side_at(EV, line, s, tol, x, y);
    if (side == 2) return;
    half = half / 2.0;
    const f64 next = side == forward ? s + half : s - half;
    if (next == s) return;
    s = next;
  }
}

// The sides of one crossing row of the classification.
struct Ends {
  f64 x7, y7, s7;  // the slot-7 point and station
  f64 x8, y8, s8;  // the slot-8 point and station
};

}  // namespace

void CLO_CHORD_POINTS(const f64* EV, f64 lo, f64 hi, f64& x_lo, f64& y_lo, f64& x_hi, f64& y_hi,
                      f64& x_mid, f64& y_mid, f64& xv, f64& yv) {
  const f64 A = detail::slot(EV, ev::kA);
  const f64 e = detail::slot(EV, ev::kOffset);
  f64 x = 0.0, y = 0.0, clx = 0.0, cly = 0.0, chx = 0.0, chy = 0.0, R = 0.0, cmx = 0.0, cmy = 0.0;
  CLO_POINT_AT(A, lo, e, x, y, x_lo, y_lo, clx, cly, R);
  CLO_POINT_AT(A, hi, e, x, y, x_hi, y_hi, chx, chy, R);
  CLO_POINT_AT(A, (lo + hi) / 2.0, e, x, y, x_mid, y_mid, cmx, cmy, R);
  // Points 1.0 behind each end on its tangent.
  f64 blx = x_lo, bly = y_lo, bhx = x_hi, bhy = y_hi;
  PLN_OFFSET_LEFT(x_lo, y_lo, clx, cly, kBehind, blx, bly);
  PLN_OFFSET_LEFT(x_hi, y_hi, chx, chy, kBehind, bhx, bhy);
  f64 xa = 0.0, ya = 0.0, xb = 0.0, yb = 0.0;
  PLN_SEGS_LINE_MEET(x_lo, y_lo, blx, bly, x_hi, y_hi, bhx, bhy, xa, ya, xb, yb, xv, yv);
  if (xv == kNoMeet && yv == kNoMeet) {
    // Tangents turning less than the slope test resolves still meet.
    f64 mx = 0.0, my = 0.0;
    if (detail::lines_meet_parametric(x_lo, y_lo, blx - x_lo, bly - y_lo, x_hi, y_hi, bhx - x_hi,
                                      bhy - y_hi, 1, mx, my)) {
      xv = mx;
      yv = my;
    }
  }
}

void CLO_CHORD_MEET_KB(f64 a, f64 b, f64 c, f64 a2, f64 b2, f64 c2, i32& flag, f64& x, f64& y) {
  f64 k1 = 0.0, b1 = 0.0, k2 = 0.0, d2 = 0.0;
  PLN_ABC_TO_KB(a, b, c, k1, b1);
  PLN_ABC_TO_KB(a2, b2, c2, k2, d2);
  PLN_LINES_MEET_KB(k1, b1, k2, d2, flag, x, y);
}

void CLO_CHORD_MEET(f64 a, f64 b, f64 c, f64 x1, f64 y1, f64 x2, f64 y2, f64 a2, f64 b2, f64 c2,
                    i32& code, f64& x, f64& y, f64 tol) {
  i32 flag = 0;
  CLO_CHORD_MEET_KB(a, b, c, a2, b2, c2, flag, x, y);
  if (flag == 1) {
    code = PLN_BBOX_TEST(x1, y1, x2, y2, x, y, tol) != 0 ? 10 : 0;
  } else {
    code = flag == 2 ? 2 : 0;
  }
}

void CLO_LINE_MEET_TRIANGLE(f64 x_lo, f64 y_lo, f64 x_hi, f64 y_hi, f64 xv, f64 yv, f64 ax, f64 ay,
                            f64 bx, f64 by, f64 tol, f64& qx1, f64& qy1, f64& qx2, f64& qy2,
                            i32& code) {
  f64 a = 0.0, b = 0.0, c = 0.0;
  PLN_LINE_ABC(ax, ay, bx, by, a, b, c);
  f64 a1 = 0.0, b1 = 0.0, c1 = 0.0, a2 = 0.0, b2 = 0.0, c2 = 0.0, a3 = 0.0, b3 = 0.0, c3 = 0.0;
  PLN_LINE_ABC(x_lo, y_lo, x_hi, y_hi, a1, b1, c1);
  PLN_LINE_ABC(x_hi, y_hi, xv, yv, a2, b2, c2);
  PLN_LINE_ABC(xv, yv, x_lo, y_lo, a3, b3, c3);
  i32 k1 = 0, k2 = 0, k3 = 0;
  f64 m1x = 0.0, m1y = 0.0, m2x = 0.0, m2y = 0.0, m3x = 0.0, m3y = 0.0;
  CLO_CHORD_MEET(a, b, c, x_lo, y_lo, x_hi, y_hi, a1, b1, c1, k1, m1x, m1y, tol);
  CLO_CHORD_MEET(a, b, c, x_hi, y_hi, xv, yv, a2, b2, c2, k2, m2x, m2y, tol);
  CLO_CHORD_MEET(a, b, c, xv, yv, x_lo, y_lo, a3, b3, c3, k3, m3x, m3y, tol);
  if (k1 == 2) {
    code = 12;
    qx1 = x_lo;
    qy1 = y_lo;
    qx2 = x_hi;
    qy2 = y_hi;
  } else if (k2 == 2) {
    code = 23;
    qx1 = qx2 = x_hi;
    qy1 = qy2 = y_hi;
    return;
  } else if (k3 == 2) {
    code = 31;
    qx1 = qx2 = x_lo;
    qy1 = qy2 = y_lo;
    return;
  } else if (k1 == 0 && k2 == 0 && k3 == 0) {
    code = 0;
    return;
  } else {
    code = 10;
    if (k1 == 10 && k3 == 10) {
      qx1 = m1x, qy1 = m1y, qx2 = m3x, qy2 = m3y;
    } else if (k1 == 10 && k2 == 10) {
      qx1 = m1x, qy1 = m1y, qx2 = m2x, qy2 = m2y;
    } else if (k2 == 10 && k3 == 10) {
      qx1 = m2x, qy1 = m2y, qx2 = m3x, qy2 = m3y;
    } else {
      return;  // one side met: Q1 and Q2 are not written
    }
  }
  if (PLN_DIST2(ax, ay, qx1, qy1) > PLN_DIST2(ax, ay, qx2, qy2)) {
    std::swap(qx1, qx2);
    std::swap(qy1, qy2);
  }
}

void CLO_POINT_AT_ANGLE(f64 A, f64 tau, f64 e, f64& x, f64& y, f64& t) {
  t = std::sqrt(2.0 * tau) * A;
  f64 bx = 0.0, by = 0.0, ox = 0.0, oy = 0.0, cx = 0.0, cy = 0.0, R = 0.0;
  CLO_POINT_AT(A, t, 0.0, bx, by, ox, oy, cx, cy, R);
  if (e != 0.0) {
    detail::offset_from_centre(cx, cy, bx, by, R, e, x, y);
  } else {
    x = bx;
    y = by;
  }
}

void CLO_LINE_ROOT_BEFORE(const f64* EV, f64 lo, f64 hi, f64 qax, f64 qay, f64 qbx, f64 qby,
                          i32& flag, f64& x, f64& y, f64& s, f64 tol) {
  const Line line(qax, qay, qbx, qby);
  s = hi;
  const i32 at_hi = side_at(EV, line, hi, tol, x, y);
  if (at_hi == 0 || at_hi == 2) {
    flag = at_hi;
    return;
  }
  const f64 half = (hi - lo) / 2.0;
  halve_to_line(EV, line, lo + half, half, 0, tol, x, y, s);
  flag = 1;
}

void CLO_LINE_ROOT_AFTER(const f64* EV, f64 lo, f64 hi, f64 qax, f64 qay, f64 qbx, f64 qby,
                         i32& flag, f64& x, f64& y, f64& s, f64 tol) {
  const Line line(qax, qay, qbx, qby);
  s = lo;
  const i32 at_lo = side_at(EV, line, lo, tol, x, y);
  if (at_lo == 0) {
    flag = 0;
    return;
  }
  if (at_lo == 2) {
    flag = 1;
    return;
  }
  const f64 half = (hi - lo) / 2.0;
  halve_to_line(EV, line, lo + half, half, 1, tol, x, y, s);
  flag = 1;
}

void CLO_LINE_ROOT_RISING(const f64* EV, f64 qax, f64 qay, f64 qbx, f64 qby, i32& flag, f64& x,
                          f64& y, f64& s, f64 tol) {
  const Line line(qax, qay, qbx, qby);
  const f64 s7 = detail::slot(EV, ev::kOffsetStationLs);
  const f64 s8 = detail::slot(EV, ev::kOffsetStationLe);
  const f64 lo = s7 < s8 ? s7 : s8;
  const f64 hi = s7 < s8 ? s8 : s7;
  const f64 half = (hi - lo) / 2.0;
  halve_to_line(EV, line, lo + half, half, 0, tol, x, y, s);
  flag = 1;
}

void CLO_LINE_ROOT_FALLING(const f64* EV, f64 qax, f64 qay, f64 qbx, f64 qby, i32& flag, f64& x,
                           f64& y, f64& s, f64 tol) {
  const Line line(qax, qay, qbx, qby);
  const f64 s7 = detail::slot(EV, ev::kOffsetStationLs);
  const f64 s8 = detail::slot(EV, ev::kOffsetStationLe);
  const f64 lo = s7 < s8 ? s7 : s8;
  const f64 hi = s7 < s8 ? s8 : s7;
  const f64 half = (hi - lo) / 2.0;
  halve_to_line(EV, line, lo + half, half, 1, tol, x, y, s);
  flag = 1;
}

void CLO_LINE_MEET(const f64* EV, f64 ax, f64 ay, f64 bx, f64 by, i32& code, f64& x1, f64& y1,
                   f64& s1, f64& x2, f64& y2, f64& s2, f64 tol) {
  code = 0;
  const f64 s7 = detail::slot(EV, ev::kOffsetStationLs);
  const f64 s8 = detail::slot(EV, ev::kOffsetStationLe);
  f64 xlo = 0.0, ylo = 0.0, xhi = 0.0, yhi = 0.0, xmid = 0.0, ymid = 0.0, xv = 0.0, yv = 0.0;
  CLO_CHORD_POINTS(EV, s7, s8, xlo, ylo, xhi, yhi, xmid, ymid, xv, yv);
  constexpr f64 kUnset = std::numeric_limits<f64>::quiet_NaN();
  f64 q1x = kUnset, q1y = kUnset, q2x = kUnset, q2y = kUnset;
  i32 tri = 0;
  CLO_LINE_MEET_TRIANGLE(xlo, ylo, xhi, yhi, xv, yv, ax, ay, bx, by, tol, q1x, q1y, q2x, q2y, tri);
  switch (tri) {
    case 0:
      return;
    case 31:
      x1 = xlo;
      y1 = ylo;
      code = 1;
      return;
    case 23:
      x1 = xhi;
      y1 = yhi;
      code = 2;
      return;
    case 12:
      x1 = xlo;
      y1 = ylo;
      x2 = xhi;
      y2 = yhi;
      code = 3;
      return;
    default:
      break;
  }
  // A line through a corner of the triangle meets it in one point only (or
  // in one side only), or in two points too close to give it a direction:
  // the line's own points stand for it.
  const bool degenerate = std::isnan(q1x) || std::isnan(q2x) ||
                          PLN_SAME_POINT(q1x, q1y, q2x, q2y, tol, tol) == 1 ||
                          !(PLN_DIST(q1x, q1y, q2x, q2y) >= kDirectionMin);
  if (!degenerate &&
      TIN_POINT_IN_TRI(xlo, ylo, xhi, yhi, xmid, ymid, q1x, q1y, tol) == kInsideTri &&
      TIN_POINT_IN_TRI(xlo, ylo, xhi, yhi, xmid, ymid, q2x, q2y, tol) == kInsideTri) {
    return;
  }
  if (degenerate) {
    q1x = ax, q1y = ay, q2x = bx, q2y = by;
  }
  // Qa -> Qb runs upwards, or along +x for a level line.
  f64 qax = q1x, qay = q1y, qbx = q2x, qby = q2y;
  const bool keep = PLN_EQ_TOL(q1y, q2y, tol) == 1 ? bx > ax : q2y > q1y;
  if (!keep) {
    std::swap(qax, qbx);
    std::swap(qay, qby);
  }
  f64 ux = 0.0, uy = 0.0, len = 0.0;
  PLN_UNIT_DIR(qax, qay, qbx, qby, ux, uy, len);
  const f64 angle = PLN_ANGLE_COS_SIN(ux, uy);
  const f64 A = detail::slot(EV, ev::kA);
  const f64 e = detail::slot(EV, ev::kOffset);
  f64 ptx = 0.0, pty = 0.0, t = 0.0;
  CLO_POINT_AT_ANGLE(A, angle, e, ptx, pty, t);
  const Line line(qax, qay, qbx, qby);
  Ends end{};
  end.s7 = s7;
  end.s8 = s8;
  detail::offset_point(EV, s7, end.x7, end.y7);
  detail::offset_point(EV, s8, end.x8, end.y8);
  const i32 H = line.side(ptx, pty, tol);
  const i32 I = line.side(end.x7, end.y7, tol);
  const i32 J = line.side(end.x8, end.y8, tol);
  if (H == 2) {
    x1 = x2 = ptx;
    y1 = y2 = pty;
    s1 = s2 = t;
    code = 6;
    return;
  }
  i32 flag = 0;
  auto both = [&](f64 x, f64 y, f64 s, i32 c) {
    x1 = x2 = x;
    y1 = y2 = y;
    s1 = s2 = s;
    code = c;
  };
  if (I == 0 && J == 0) {
    if (H == 1) {
      CLO_LINE_ROOT_BEFORE(EV, s7, t, qax, qay, qbx, qby, flag, x1, y1, s1, tol);
      CLO_LINE_ROOT_AFTER(EV, t, s8, qax, qay, qbx, qby, flag, x2, y2, s2, tol);
      code = 5;
    }
  } else if (I == 1 && J == 1) {
    code = 0;
  } else if (I == 0 && J == 1) {
    CLO_LINE_ROOT_RISING(EV, qax, qay, qbx, qby, flag, x2, y2, s2, tol);
    both(x2, y2, s2, 4);
  } else if (I == 1 && J == 0) {
    CLO_LINE_ROOT_FALLING(EV, qax, qay, qbx, qby, flag, x1, y1, s1, tol);
    both(x1, y1, s1, 4);
  } else if (I == 1 && J == 2) {
    both(end.x8, end.y8, end.s8, 2);
  } else if (I == 2 && J == 2) {
    x1 = end.x7, y1 = end.y7, s1 = end.s7;
    x2 = end.x8, y2 = end.y8, s2 = end.s8;
    code = 3;
  } else if (I == 2 && J == 1) {
    both(end.x7, end.y7, end.s7, 1);
  } else if (I == 0 && J == 2) {
    // The slot-8 end lies on the line. With the tangent point right of it
    // the curve crosses it once more before that point; otherwise the end
    // is the only meeting.
    f64 x = 0.0, y = 0.0, s = 0.0;
    if (H == 1) CLO_LINE_ROOT_BEFORE(EV, s7, t, qax, qay, qbx, qby, flag, x, y, s, tol);
    if (H == 1 && PLN_SAME_POINT(x, y, end.x8, end.y8, kSamePoint, kSamePoint) == 0) {
      x1 = x, y1 = y, s1 = s;
      x2 = end.x8, y2 = end.y8, s2 = end.s8;
      code = 5;
    } else {
      both(end.x8, end.y8, end.s8, 2);
    }
  } else if (I == 2 && J == 0) {
    // The same with the slot-7 end on the line.
    f64 x = 0.0, y = 0.0, s = 0.0;
    if (H == 1) CLO_LINE_ROOT_AFTER(EV, t, s8, qax, qay, qbx, qby, flag, x, y, s, tol);
    if (H == 1 && PLN_SAME_POINT(x, y, end.x7, end.y7, kSamePoint, kSamePoint) == 0) {
      x1 = end.x7, y1 = end.y7, s1 = end.s7;
      x2 = x, y2 = y, s2 = s;
      code = 5;
    } else {
      both(end.x7, end.y7, end.s7, 1);
    }
  }
}

i32 CLO_POINT_RELATION(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64 ax, f64 ay,
                       f64 bx, f64 by, f64& x1, f64& y1, i32& in1, f64& x2, f64& y2, i32& in2) {
  const detail::Evaluated e = detail::evaluate(R1, R2, L, X, Y, DX, DY, D);
  if (e.turns_too_far()) return -1;
  if (e.offset_too_far()) return -2;
  const f64 tol = kRelationTol;
  auto in_box = [&](f64 px, f64 py) {
    return PLN_BBOX_TEST(ax, ay, bx, by, px, py, kCrossingBoxTol) != 0 ? 1 : 0;
  };
  f64 lax = 0.0, lay = 0.0, lbx = 0.0, lby = 0.0;
  detail::to_local(e.s, ax, ay, lax, lay);
  detail::to_local(e.s, bx, by, lbx, lby);
  i32 code = 0;
  f64 p1x = 0.0, p1y = 0.0, t1 = 0.0, p2x = 0.0, p2y = 0.0, t2 = 0.0;
  CLO_LINE_MEET(e.s, lax, lay, lbx, lby, code, p1x, p1y, t1, p2x, p2y, t2, tol);
  i32 result = 0;
  if (code != 0) {
    detail::to_global(e.s, p1x, p1y, x1, y1);
    in1 = in_box(x1, y1);
    if (code == 3 || code == 5) {
      detail::to_global(e.s, p2x, p2y, x2, y2);
      in2 = in_box(x2, y2);
      result = 3;
    } else {
      x2 = x1;
      y2 = y1;
      in2 = in1;
      return code == 6 ? 1 : 2;
    }
  }
  // Ends of the base curve, and the line's own points, that lie on the
  // element without a crossing being found there.
  f64 k = 0.0, b = 0.0;
  PLN_LINE_KB(ax, ay, bx, by, k, b);
  auto on_line = [&](f64 px, f64 py) {
    return PLN_SIDE_OF_SEG(ax, ay, bx, by, k, b, px, py, tol) == 2;
  };
  if (result == 0 && on_line(X, Y)) {
    x1 = X;
    y1 = Y;
    in1 = in_box(X, Y);
    result = 1;
  }
  // The end of the base curve (CLO_END_POINT of the element, which has
  // passed the evaluator's tests: the record's end slot).
  const i32 end_slot = ev::end_x_slot(e(ev::kOrientation));
  const f64 ex = PLN_EQ_TOL(L, 0.0, kZeroLength) == 1 ? X : e(end_slot);
  const f64 ey = PLN_EQ_TOL(L, 0.0, kZeroLength) == 1 ? Y : e(end_slot + 1);
  if (on_line(ex, ey)) {
    if (result == 0) {
      x1 = ex;
      y1 = ey;
      in1 = in_box(ex, ey);
      result = 1;
    } else if (result == 1 && PLN_SAME_POINT(ex, ey, x1, y1, tol, tol) == 0) {
      x2 = ex;
      y2 = ey;
      in2 = in_box(ex, ey);
      return 2;
    }
  }
  const f64 pts[2][2] = {{ax, ay}, {bx, by}};
  for (i32 i = 0; i < 2; ++i) {
    const f64 px = pts[i][0], py = pts[i][1];
    constexpr f64 kUnset = std::numeric_limits<f64>::quiet_NaN();
    f64 gx = kUnset, gy = kUnset;
    detail::nearest_point(e.s, px, py, gx, gy);
    if (PLN_SAME_POINT(gx, gy, px, py, tol, tol) != 1) continue;
    if (result == 0) {
      x1 = px;
      y1 = py;
      in1 = 1;
      result = 1;
      if (i == 1) return 1;
    } else if (result == 1) {
      if (PLN_SAME_POINT(x1, y1, gx, gy, tol, tol) == 1) return 1;
      x2 = px;
      y2 = py;
      in2 = 1;
      return 2;
    }
  }
  return result;
}

}  // namespace tarvik
