// Single clothoids between two tangents. The triangle of the two end points
// and the tangents' meeting point fixes the clothoid's shape by its angles
// at the ends and its size by the chord: the unit clothoid (parameter 10)
// is marched to a tangent triangle of the same angles, which an affine map
// carries onto the caller's triangle, and the mapped curve is written as
// points. The clothoid starts at the end with the smaller angle, the end
// nearer its point of infinite radius.
#include "alignment/tangent/clothoid/single.hpp"

#include <cmath>
#include <utility>

#include "alignment/tangent/clothoid/march.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr f64 kRefA = 10.0;               // parameter of the unit clothoid
constexpr f64 kStep = f32(0.001f);        // marching step on it
constexpr f64 kAngleTol = f32(0.01f);     // degrees
constexpr f64 kRadiusZero = f32(0.001f);  // a radius this close to 0 has no station
constexpr f64 kSideTol = f32(0.001f);     // side of the vertex against P1 -> P2
constexpr f64 kNoStation = 1e9;

struct Point {
  f64 x = 0.0, y = 0.0;
};

// How the rows are written: along the curve, or offset to one side.
struct Rows {
  bool offset = false;
  f64 off = 0.0;
  i32 side = 1;
};

// The shape of the triangle p placed onto the triangle q (p = q but for the
// fallback), rows as r asks.
i32 fit(const Point p[3], const Point q[3], f64 spacing, f64* table, i32& count, i32 capacity,
        f64& A, f64& L1, f64& L2, f64& Lmax, f64& Sx, f64& Sy, f64& Ex, f64& Ey, const Rows& r) {
  f64 a1 = 0.0, a2 = 0.0, a3 = 0.0;
  PLN_TRI_ANGLES_DEG(p[0].x, p[0].y, a1, p[1].x, p[1].y, a2, p[2].x, p[2].y, a3);
  if (PLN_EQ_TOL(a1, a2, kAngleTol) == 1) return sc::kEqualAngles;
  Point t1 = q[0], t2 = q[1];
  const Point t3 = q[2];
  const bool swapped = a1 > a2;
  if (swapped) {
    std::swap(a1, a2);
    std::swap(t1, t2);
  }
  f64 s1 = 0.0, s2 = 0.0, smax = 0.0, ox = 0.0, oy = 0.0, px = 0.0, py = 0.0, vx = 0.0, vy = 0.0;
  i32 st = march::kFailed;
  CLO_MARCH_TO_ANGLE(a1, a2, kAngleTol, kRefA, kStep, s1, s2, smax, ox, oy, px, py, vx, vy, st);
  if (st == march::kFailed) return sc::kNoClothoid;
  const i32 code = st == march::kStartOnly ? sc::kStartNotMet : sc::kDone;
  const f64 u = PLN_DIST(t1.x, t1.y, t2.x, t2.y) / PLN_DIST(ox, oy, px, py);
  f64 m[6] = {};
  i32 singular = 0;
  LIN_AFFINE_FROM_3PT(ox, oy, px, py, vx, vy, t1.x, t1.y, t2.x, t2.y, t3.x, t3.y, m[0], m[1], m[2],
                      m[3], m[4], m[5], singular);
  // A unit triangle without area (its tangents parallel) carries nothing.
  if (singular != 0) return sc::kNoClothoid;
  i32 overflow = 0;
  f64 sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0;
  if (r.offset) {
    CLO_OUTPUT_OFFSET_POINTS(kRefA, s1, s2, kStep, m[0], m[1], m[2], m[3], m[4], m[5], spacing,
                             table, count, capacity, overflow, t1.x, t1.y, t2.x, t2.y, sx, sy, ex,
                             ey, r.off, r.side);
  } else {
    CLO_OUTPUT_POINTS(kRefA, s1, s2, kStep, m[0], m[1], m[2], m[3], m[4], m[5], spacing, table,
                      count, capacity, overflow, t1.x, t1.y, t2.x, t2.y, sx, sy, ex, ey);
  }
  if (overflow != 0) return sc::kTableFull;
  if (swapped) {
    CLO_REVERSE_ROWS(table, 2, 1, count);
    std::swap(sx, ex);
    std::swap(sy, ey);
    std::swap(s1, s2);
  }
  A = kRefA * u;
  L1 = s1 * u;
  L2 = s2 * u;
  Lmax = smax * u;
  Sx = sx;
  Sy = sy;
  Ex = ex;
  Ey = ey;
  return code;
}

// P1, P2 and the meeting point V of the lines P1-Q1 and P2-Q2, and the side
// code turned over when the angle at P1 exceeds the one at P2.
void triangle(f64 P1x, f64 P1y, f64 Q2x, f64 Q2y, f64 Q1x, f64 Q1y, f64 P2x, f64 P2y, i32 CASE,
              Point t[3], i32& c) {
  PLN_SEGS_LINE_MEET(P1x, P1y, Q1x, Q1y, P2x, P2y, Q2x, Q2y, t[0].x, t[0].y, t[1].x, t[1].y, t[2].x,
                     t[2].y);
  f64 a1 = 0.0, a2 = 0.0, a3 = 0.0;
  PLN_TRI_ANGLES_DEG(t[0].x, t[0].y, a1, t[1].x, t[1].y, a2, t[2].x, t[2].y, a3);
  c = CASE;
  if (a1 > a2) c = c == 1 ? 2 : c - 1;
}

}  // namespace

i32 CLO_SINGLE_OFFSET_OUT(f64 P1x, f64 P1y, f64 P2x, f64 P2y, f64 P3x, f64 P3y, f64 spacing,
                          f64* table, i32& count, i32 capacity, f64& A, f64& L1, f64& L2, f64& Lmax,
                          f64& Sx, f64& Sy, f64& Ex, f64& Ey, f64 offset, i32 side) {
  const Point p[3] = {{P1x, P1y}, {P2x, P2y}, {P3x, P3y}};
  return fit(p, p, spacing, table, count, capacity, A, L1, L2, Lmax, Sx, Sy, Ex, Ey,
             Rows{true, offset, side});
}

i32 CLO_SINGLE_FALLBACK(f64 P1x, f64 P1y, f64 P2x, f64 P2y, f64 P3x, f64 P3y, f64 spacing,
                        f64* table, i32& count, i32 capacity, f64& A, f64& L1, f64& L2, f64& Lmax,
                        f64& Sx, f64& Sy, f64& Ex, f64& Ey, f64 Q1x, f64 Q1y, f64 Q2x, f64 Q2y,
                        f64 Q3x, f64 Q3y) {
  const Point p[3] = {{P1x, P1y}, {P2x, P2y}, {P3x, P3y}};
  const Point q[3] = {{Q1x, Q1y}, {Q2x, Q2y}, {Q3x, Q3y}};
  return fit(p, q, spacing, table, count, capacity, A, L1, L2, Lmax, Sx, Sy, Ex, Ey, Rows{});
}

i32 CLO_SINGLE_BY_TANGENTS(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 X3, f64 Y3, f64 STEP, f64* PTS,
                           i32& N, i32 CAP, f64& A, f64& S1, f64& S2, f64& SMAX, f64& T1X, f64& T1Y,
                           f64& T2X, f64& T2Y) {
  const Point p[3] = {{X1, Y1}, {X2, Y2}, {X3, Y3}};
  return fit(p, p, STEP, PTS, N, CAP, A, S1, S2, SMAX, T1X, T1Y, T2X, T2Y, Rows{});
}

i32 CLO_SINGLE_FROM_SEGMENTS(f64 P1x, f64 P1y, f64 Q2x, f64 Q2y, f64 Q1x, f64 Q1y, f64 P2x, f64 P2y,
                             f64 OFF, i32 CASE, f64 STEP, f64* PTS, i32& N, i32 CAP, f64& A,
                             f64& S1, f64& S2, f64& SMAX, f64& T1X, f64& T1Y, f64& T2X, f64& T2Y) {
  if (CASE != 1 && CASE != 2) return sc::kBadSide;
  Point t[3];
  i32 c = CASE;
  triangle(P1x, P1y, Q2x, Q2y, Q1x, Q1y, P2x, P2y, CASE, t, c);
  // The rows are offset along the clothoid's own walk, which runs from P2
  // when the angle there is the smaller: the side is turned over so that
  // after the rows are reversed they lie on the side asked for.
  return CLO_SINGLE_OFFSET_OUT(t[0].x, t[0].y, t[1].x, t[1].y, t[2].x, t[2].y, STEP, PTS, N, CAP, A,
                               S1, S2, SMAX, T1X, T1Y, T2X, T2Y, OFF, c);
}

i32 CLO_SINGLE_OFFSET_LINES(f64 P1x, f64 P1y, f64 Q2x, f64 Q2y, f64 Q1x, f64 Q1y, f64 P2x, f64 P2y,
                            f64 OFF, i32 CASE, f64 STEP, f64* PTS, i32& N, i32 CAP, f64& A, f64& S1,
                            f64& S2, f64& SMAX, f64& T1X, f64& T1Y, f64& T2X, f64& T2Y) {
  if (CASE != 1 && CASE != 2) return sc::kBadSide;
  Point t[3];
  i32 c = CASE;
  triangle(P1x, P1y, Q2x, Q2y, Q1x, Q1y, P2x, P2y, CASE, t, c);
  // Both lines shifted by OFF: for c = 1 the start line left of P1 -> Q1 and
  // the end line right of Q2 -> P2, for c = 2 the other way.
  Point p1, q1, q2, p2;
  if (c == 1) {
    PLN_OFFSET_LEFT(P1x, P1y, Q1x, Q1y, OFF, p1.x, p1.y);
    PLN_OFFSET_RIGHT(Q1x, Q1y, P1x, P1y, OFF, q1.x, q1.y);
    PLN_OFFSET_RIGHT(Q2x, Q2y, P2x, P2y, OFF, q2.x, q2.y);
    PLN_OFFSET_LEFT(P2x, P2y, Q2x, Q2y, OFF, p2.x, p2.y);
  } else {
    PLN_OFFSET_RIGHT(P1x, P1y, Q1x, Q1y, OFF, p1.x, p1.y);
    PLN_OFFSET_LEFT(Q1x, Q1y, P1x, P1y, OFF, q1.x, q1.y);
    PLN_OFFSET_LEFT(Q2x, Q2y, P2x, P2y, OFF, q2.x, q2.y);
    PLN_OFFSET_RIGHT(P2x, P2y, Q2x, Q2y, OFF, p2.x, p2.y);
  }
  Point s[3];
  PLN_SEGS_LINE_MEET(p1.x, p1.y, q1.x, q1.y, p2.x, p2.y, q2.x, q2.y, s[0].x, s[0].y, s[1].x, s[1].y,
                     s[2].x, s[2].y);
  const i32 r = CLO_SINGLE_BY_TANGENTS(s[0].x, s[0].y, s[1].x, s[1].y, s[2].x, s[2].y, STEP, PTS, N,
                                       CAP, A, S1, S2, SMAX, T1X, T1Y, T2X, T2Y);
  if (r != sc::kNoClothoid) return r;
  // The shifted triangle has no clothoid: the unshifted one's shape is
  // placed onto it. Its failures are passed on; a placement counts as 2.
  const i32 f = CLO_SINGLE_FALLBACK(t[0].x, t[0].y, t[1].x, t[1].y, t[2].x, t[2].y, STEP, PTS, N,
                                    CAP, A, S1, S2, SMAX, T1X, T1Y, T2X, T2Y, s[0].x, s[0].y,
                                    s[1].x, s[1].y, s[2].x, s[2].y);
  return f == sc::kDone || f == sc::kStartNotMet ? sc::kStartNotMet : f;
}

i32 CLO_LENGTHS_FROM_A(f64 A, f64 P1x, f64 P1y, f64 P2x, f64 P2y, f64 R1, f64 R2, f64 T1x, f64 T1y,
                       f64 T2x, f64 T2y, f64& Vx, f64& Vy, f64& L1, f64& L2, f64& DR) {
  f64 ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
  PLN_SEGS_LINE_MEET(P1x, P1y, T1x, T1y, P2x, P2y, T2x, T2y, ax, ay, bx, by, Vx, Vy);
  L1 = kNoStation;
  L2 = kNoStation;
  if (PLN_EQ_TOL(R1, 0.0, kRadiusZero) == 0) L1 = A * A / R1;
  if (PLN_EQ_TOL(R2, 0.0, kRadiusZero) == 0) L2 = A * A / R2;
  f64 k = 0.0, b = 0.0;
  PLN_LINE_KB(P1x, P1y, P2x, P2y, k, b);
  if (PLN_SIDE_OF_SEG(P1x, P1y, P2x, P2y, k, b, Vx, Vy, kSideTol) == 0) L1 = -L1;
  DR = std::fabs(R2 - R1);
  return 0;
}

}  // namespace tarvik
