// Marching along the unit clothoid (parameter A, origin at zero curvature,
// turning counter-clockwise) and writing the mapped curve as points.
//
// Two evaluators walk the curve in steps ds: the Fresnel series of
// CLO_XY_SERIES up to smax = 2.5065 A, where the tangent angle reaches pi,
// and beyond it the trapezoid rule on the Fresnel integrals, whose running
// sums reach lmax = 9.0378 A. Lengths are sums of ds from 0 in both, so a
// trapezoid walk reaches the lengths of a series walk bit for bit.
#include "alignment/tangent/clothoid/march.hpp"

#include <cmath>

#include "base/mathrt.hpp"
#include "base/table_view.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr i32 kFarWinding = 6;  // lmax = 9.0378 A (tangent angle 13 pi)
constexpr f64 kEndSteps = 3.0;  // end tangent points lie three steps from the ends
// The alternation of the two walkers makes at least one step per call; this
// bounds the calls even where a step cannot change a length.
constexpr i32 kMaxWalkerCalls = 4 * kMarchMaxSteps;

// The step parameters of one clothoid, and which evaluator walks.
struct Unit {
  f64 A = 0.0, ds = 0.0, h = 0.0, scale = 0.0, smax = 0.0, lmax = 0.0;
  bool trapezoid = false;
};

Unit unit_of(f64 A, f64 ds) {
  Unit u;
  u.A = A;
  u.ds = ds;
  f64 z[9] = {};
  CLO_FRESNEL_SETUP(A, z[0], z[1], z[2], z[3], z[4], ds, u.h, u.scale, z[5], z[6], z[7], z[8],
                    kFarWinding, u.smax, u.lmax);
  return u;
}

// A walk from the origin: the current point (x, y) at length s, the previous
// point (xp, yp) at length sp, and the trapezoid sums with the cosine and
// sine at s (cos 0 = 1 at the origin, so the first trapezoid is whole).
struct Walk {
  f64 s = 0.0, sp = 0.0;
  f64 xp = 0.0, yp = 0.0, x = 0.0, y = 0.0;
  f64 X = 0.0, Y = 0.0, pc = 1.0, ps = 0.0;
};

// One step of the walk; false (the walk then in an unspecified state) when
// it would leave the evaluator's range.
bool step(const Unit& u, Walk& w) {
  const f64 sp = w.s;
  i32 flag = 0;
  if (!u.trapezoid) {
    CLO_STEP_LENGTH(u.A, w.s, u.ds, w.xp, w.yp, w.x, w.y, u.smax, flag);
    if (flag != 0) return false;
  } else {
    CLO_FRESNEL_STEP(w.s, w.X, w.Y, w.pc, w.ps, u.ds, u.h, u.scale, w.xp, w.yp, w.x, w.y, u.lmax,
                     flag);
    if (flag != 1) return false;
  }
  w.sp = sp;
  return true;
}

// The trapezoid walk that stands where the series walk w stands (previous
// point at w.sp, current at w.s): the sums walked from the origin to w.sp,
// then one step. False when the lengths cannot be reached.
bool to_trapezoid(const Unit& u, Walk& w) {
  Unit t = u;
  t.trapezoid = true;
  Walk r;
  i32 flag = 0, count = 0;
  CLO_FRESNEL_WALK(r.s, r.X, r.Y, r.pc, r.ps, t.ds, t.h, t.scale, r.xp, r.yp, r.x, r.y, w.sp, flag,
                   count);
  if (r.s != w.sp || !step(t, r) || r.s != w.s) return false;
  w = r;
  return true;
}

// Counter-clockwise angle in degrees from the direction P1 -> P2 to P3 -> P4.
f64 ccw_deg(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4) {
  f64 c = 0.0, s = 0.0;
  PLN_LINES_COS_SIN(x1, y1, x2, y2, x3, y3, x4, y4, c, s);
  return PLN_ANGLE_COS_SIN_DEG(c, s);
}

// The interior angles of the tangent triangle: the start walk o holds O' as
// its previous point and On (one step on) as its current one; the end walk
// p holds P and its previous point Pp. At P from P -> O' to the backward
// chord P -> Pp; at O' from the forward chord O' -> On to O' -> P.
f64 angle_at_end(const Walk& o, const Walk& p) {
  return ccw_deg(p.x, p.y, o.xp, o.yp, p.x, p.y, p.xp, p.yp);
}
f64 angle_at_start(const Walk& o, const Walk& p) {
  return ccw_deg(o.xp, o.yp, o.x, o.y, o.xp, o.yp, p.x, p.y);
}

// Walker results.
constexpr i32 kPastBound = 0;  // the shared counter passed its bound
constexpr i32 kSwitch = 1;     // the other walker's turn
constexpr i32 kMet = 2;        // both angles met
constexpr i32 kOutOfRange = 3;

struct Target {
  f64 A1, A2, tol;
};

bool both_met(const Walk& o, const Walk& p, f64 ap, const Target& g) {
  return PLN_EQ_TOL(ap, g.A2, g.tol) == 1 && PLN_EQ_TOL(angle_at_start(o, p), g.A1, g.tol) == 1;
}

// Moves P forward until the angle at P exceeds A2 (kSwitch) or both angles
// are met. On kOutOfRange the walk stands where it stood before the step.
i32 CLO_WALK_END(const Unit& u, Walk& p, const Walk& o, const Target& g, i32& counter, i32 bound) {
  for (;;) {
    if (counter > bound) return kPastBound;
    const Walk keep = p;
    if (!step(u, p)) {
      p = keep;
      return kOutOfRange;
    }
    const f64 ap = angle_at_end(o, p);
    if (both_met(o, p, ap, g)) return kMet;
    if (ap > g.A2) return kSwitch;
    ++counter;
  }
}

// Moves O' forward until the angle at P falls below A2 (kSwitch) or both
// angles are met.
i32 CLO_WALK_START(const Unit& u, Walk& o, const Walk& p, const Target& g, i32& counter,
                   i32 bound) {
  for (;;) {
    if (counter > bound) return kPastBound;
    const Walk keep = o;
    if (!step(u, o)) {
      o = keep;
      return kOutOfRange;
    }
    const f64 ap = angle_at_end(o, p);
    if (both_met(o, p, ap, g)) return kMet;
    if (g.A2 > ap) return kSwitch;
    ++counter;
  }
}

// Maps a unit-clothoid point.
void map(const f64* m, f64 x, f64 y, f64& X, f64& Y) {
  LIN_AFFINE_APPLY(m[0], m[1], m[2], m[3], m[4], m[5], x, y, X, Y);
}

}  // namespace

void CLO_STEP_LENGTH(f64 A, f64& s, f64 ds, f64& xp, f64& yp, f64& x, f64& y, f64 smax, i32& flag) {
  xp = x;
  yp = y;
  s = s + ds;
  if (s > smax) {
    flag = 1;
    return;
  }
  flag = 0;
  CLO_XY_SERIES(A, s, x, y);
}

void CLO_STEP_BACK(f64 A, f64& s, f64 ds, f64& xp, f64& yp, f64& x, f64& y, i32& flag) {
  xp = x;
  yp = y;
  s = s - ds;
  if (s <= 0.0) {
    flag = 1;
    return;
  }
  flag = 0;
  CLO_XY_SERIES(A, s, x, y);
}

void CLO_FRESNEL_STEP(f64& t, f64& X, f64& Y, f64& pc, f64& ps, f64 dt, f64 h, f64 scale, f64& xp,
                      f64& yp, f64& x, f64& y, f64 tmax, i32& flag) {
  xp = x;
  yp = y;
  const f64 tn = t + dt;
  if (!(tn <= tmax)) {
    flag = 2;
    return;
  }
  t = tn;
  const f64 u = t / scale;
  f64 s = 0.0, c = 0.0;
  sincos(kPi / 2.0 * (u * u), s, c);
  X = X + (pc + c) * h / 2.0;
  Y = Y + (ps + s) * h / 2.0;
  x = X * scale;
  y = Y * scale;
  pc = c;
  ps = s;
  flag = 1;
}

void CLO_FRESNEL_WALK(f64& t, f64& X, f64& Y, f64& pc, f64& ps, f64 dt, f64 h, f64 scale, f64& xp,
                      f64& yp, f64& x, f64& y, f64 tmax, i32& flag, i32& count) {
  count = 0;
  flag = 0;
  while (count < kFresnelWalkMax) {
    ++count;
    CLO_FRESNEL_STEP(t, X, Y, pc, ps, dt, h, scale, xp, yp, x, y, tmax, flag);
    if (flag == 2) return;
  }
}

void CLO_MARCH_TO_ANGLE(f64 A1, f64 A2, f64 tol, f64 A, f64 ds, f64& s1, f64& s2, f64& smax,
                        f64& Ox, f64& Oy, f64& Px, f64& Py, f64& Vx, f64& Vy, i32& status) {
  Unit u = unit_of(A, ds);
  const Target g{A1, A2, tol};
  Walk p;  // the end point P
  Walk o;  // O' (previous point) and On (current point)
  i32 counter = 0;
  f64 len1 = 0.0;

  auto finish = [&](i32 st) {
    f64 ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
    PLN_SEGS_LINE_MEET(o.xp, o.yp, o.x, o.y, p.x, p.y, p.xp, p.yp, ax, ay, bx, by, Vx, Vy);
    Ox = o.xp;
    Oy = o.yp;
    Px = p.x;
    Py = p.y;
    s1 = len1;
    s2 = p.s - ds;
    smax = u.smax;
    status = st;
  };

  // Phase 1: O' at the origin, P walking out until its angle is A2.
  bool met = false;
  for (counter = 1; counter <= kMarchMaxSteps; ++counter) {
    if (!step(u, p)) break;
    if (counter == 1) {
      o = p;  // O' = the origin, On = the first point
      o.xp = 0.0;
      o.yp = 0.0;
    }
    if (PLN_EQ_TOL(angle_at_end(o, p), A2, tol) == 1) {
      met = true;
      break;
    }
  }
  if (!met) {
    status = march::kFailed;
    return;
  }
  const f64 a0 = angle_at_start(o, p);
  if (PLN_EQ_TOL(a0, A1, tol) == 1) return finish(march::kFound);
  if (a0 > A1) return finish(march::kStartOnly);

  // Phase 2: O' and P walk on in turn, P keeping its angle near A2 while O'
  // gains on A1; past the series range both go on by the trapezoid sums.
  bool end_turn = true;
  for (i32 calls = 0; calls < kMaxWalkerCalls; ++calls) {
    const i32 st = end_turn ? CLO_WALK_END(u, p, o, g, counter, kMarchMaxSteps)
                            : CLO_WALK_START(u, o, p, g, counter, kMarchMaxSteps);
    if (!end_turn) len1 = o.sp;
    switch (st) {
      case kMet:
        return finish(march::kFound);
      case kSwitch:
        end_turn = !end_turn;
        break;
      case kOutOfRange:
        // The trapezoid sums end at lmax: a second time means no triangle.
        if (u.trapezoid || !to_trapezoid(u, o) || !to_trapezoid(u, p)) {
          status = march::kFailed;
          return;
        }
        u.trapezoid = true;
        break;
      default:
        status = march::kFailed;
        return;
    }
  }
  status = march::kFailed;
}

void CLO_OUTPUT_POINTS(f64 A, f64 s_start, f64 s_end, f64 ds, f64 a1, f64 a2, f64 a3, f64 b1,
                       f64 b2, f64 b3, f64 spacing, f64* table, i32& count, i32 capacity,
                       i32& overflow, f64 P1x, f64 P1y, f64 P2x, f64 P2y, f64& Sx, f64& Sy, f64& Ex,
                       f64& Ey) {
  const f64 m[6] = {a1, a2, a3, b1, b2, b3};
  Unit u = unit_of(A, ds);
  u.trapezoid = u.smax < s_end;
  overflow = 0;
  count = 0;
  if (capacity < 1) {
    overflow = 1;
    return;
  }
  const Mat<f64> t(table, 2, capacity);
  t(1, 1) = P1x;
  t(2, 1) = P1y;
  count = 1;

  // Start and end tangent points, in the unit frame until mapped; without a
  // step in the range they fall back on the chord.
  bool have_s = false, have_e = false;
  f64 s0x = 0.0, s0y = 0.0, e0x = 0.0, e0y = 0.0;
  f64 lx = P1x, ly = P1y, sum = 0.0;
  Walk w;
  for (i32 n = 1; n <= kOutputMaxSteps; ++n) {
    if (!step(u, w)) break;
    if (w.s > s_end) {
      PLN_POINT_ALONG(w.x, w.y, w.xp, w.yp, kEndSteps * ds, e0x, e0y);
      have_e = true;
      break;
    }
    if (w.s < s_start) continue;
    if (!have_s) {
      PLN_POINT_ALONG(w.xp, w.yp, w.x, w.y, kEndSteps * ds, s0x, s0y);
      have_s = true;
    }
    f64 X = 0.0, Y = 0.0;
    map(m, w.x, w.y, X, Y);
    sum += PLN_DIST(lx, ly, X, Y);
    lx = X;
    ly = Y;
    if (sum >= spacing) {
      if (count >= capacity) {
        overflow = 1;
        return;
      }
      ++count;
      t(1, count) = X;
      t(2, count) = Y;
      sum = 0.0;
    }
  }
  if (count >= capacity) {
    overflow = 1;
    return;
  }
  ++count;
  t(1, count) = P2x;
  t(2, count) = P2y;
  if (have_s) {
    map(m, s0x, s0y, Sx, Sy);
  } else {
    PLN_POINT_ALONG(P1x, P1y, P2x, P2y, kEndSteps * ds, Sx, Sy);
  }
  if (have_e) {
    map(m, e0x, e0y, Ex, Ey);
  } else {
    PLN_POINT_ALONG(P2x, P2y, P1x, P1y, kEndSteps * ds, Ex, Ey);
  }
}

void CLO_OUTPUT_OFFSET_POINTS(f64 A, f64 s_start, f64 s_end, f64 ds, f64 a1, f64 a2, f64 a3, f64 b1,
                              f64 b2, f64 b3, f64 spacing, f64* table, i32& count, i32 capacity,
                              i32& overflow, f64 P1x, f64 P1y, f64 P2x, f64 P2y, f64& Sx, f64& Sy,
                              f64& Ex, f64& Ey, f64 offset, i32 side) {
  const f64 m[6] = {a1, a2, a3, b1, b2, b3};
  const bool left = side == 1;
  Unit u = unit_of(A, ds);
  u.trapezoid = u.smax < s_end;
  overflow = 0;
  count = 0;
  const Mat<f64> t(table, 2, capacity < 0 ? 0 : capacity);
  // Appends a row; false when the table is full.
  auto append = [&](f64 x, f64 y) {
    if (count >= capacity) {
      overflow = 1;
      return false;
    }
    ++count;
    t(1, count) = x;
    t(2, count) = y;
    return true;
  };
  // Row 1 and S' from S0, a point on the mapped start tangent.
  f64 spx = 0.0, spy = 0.0;
  auto first_row = [&](f64 s0x, f64 s0y) {
    f64 x = P1x, y = P1y;
    if (left) {
      PLN_OFFSET_LEFT(P1x, P1y, s0x, s0y, offset, x, y);
      PLN_OFFSET_RIGHT(s0x, s0y, P1x, P1y, offset, spx, spy);
    } else {
      PLN_OFFSET_RIGHT(P1x, P1y, s0x, s0y, offset, x, y);
      PLN_OFFSET_LEFT(s0x, s0y, P1x, P1y, offset, spx, spy);
    }
    return append(x, y);
  };

  bool started = false, have_e = false;
  f64 e0x = 0.0, e0y = 0.0, sum = 0.0;
  Walk w;
  for (i32 n = 1; n <= kOutputMaxSteps; ++n) {
    if (!step(u, w)) break;
    if (w.s > s_end) {
      PLN_POINT_ALONG(w.x, w.y, w.xp, w.yp, kEndSteps * ds, e0x, e0y);
      have_e = true;
      break;
    }
    if (w.s < s_start) continue;
    f64 qx = 0.0, qy = 0.0, sx = 0.0, sy = 0.0;
    map(m, w.xp, w.yp, qx, qy);
    map(m, w.x, w.y, sx, sy);
    if (!started) {
      // S0 three unit steps on from the previous point, mapped: ahead of P1
      // whatever the scale (three steps measured in the mapped plane would
      // fall behind P1, the image of this or the previous point, once the
      // map enlarges by more than 1.5).
      started = true;
      f64 ux = 0.0, uy = 0.0, s0x = 0.0, s0y = 0.0;
      PLN_POINT_ALONG(w.xp, w.yp, w.x, w.y, kEndSteps * ds, ux, uy);
      map(m, ux, uy, s0x, s0y);
      if (!first_row(s0x, s0y)) return;
    }
    sum += PLN_DIST(qx, qy, sx, sy);
    if (sum >= spacing) {
      f64 x = sx, y = sy;
      if (left) {
        PLN_OFFSET_RIGHT(sx, sy, qx, qy, offset, x, y);
      } else {
        PLN_OFFSET_LEFT(sx, sy, qx, qy, offset, x, y);
      }
      if (!append(x, y)) return;
      sum = 0.0;
    }
  }
  if (!started) {
    f64 s0x = 0.0, s0y = 0.0;
    PLN_POINT_ALONG(P1x, P1y, P2x, P2y, kEndSteps * ds, s0x, s0y);
    if (!first_row(s0x, s0y)) return;
  }
  f64 ex = 0.0, ey = 0.0;
  if (have_e) {
    map(m, e0x, e0y, ex, ey);
  } else {
    PLN_POINT_ALONG(P2x, P2y, P1x, P1y, kEndSteps * ds, ex, ey);
  }
  f64 x = P2x, y = P2y, epx = ex, epy = ey;
  if (left) {
    PLN_OFFSET_RIGHT(P2x, P2y, ex, ey, offset, x, y);
    PLN_OFFSET_LEFT(ex, ey, P2x, P2y, offset, epx, epy);
  } else {
    PLN_OFFSET_LEFT(P2x, P2y, ex, ey, offset, x, y);
    PLN_OFFSET_RIGHT(ex, ey, P2x, P2y, offset, epx, epy);
  }
  if (!append(x, y)) return;
  Sx = spx;
  Sy = spy;
  Ex = epx;
  Ey = epy;
}

void CLO_REVERSE_ROWS(f64* table, i32 ld, i32 first, i32 last) {
  if (ld < 1 || first < 1 || last <= first) return;
  const Mat<f64> t(table, ld, last);
  for (i32 k = 0; k <= (first + last) / 2 - first; ++k) {
    const i32 a = first + k, b = last - k;
    if (a >= b) break;
    for (i32 r = 1; r <= ld; ++r) {
      const f64 v = t(r, a);
      t(r, a) = t(r, b);
      t(r, b) = v;
    }
  }
}

}  // namespace tarvik
