// Single transitions from a straight into a circle: one clothoid leaving a
// straight, fixed by its end tangent angle, its length or its shift, laid
// from a start point on the straight or moved onto a given end-circle
// centre (forwards along the straight, or backwards and described from its
// circle end), or slid along the straight by the clearance of the centre.
//
// Every form lays the clothoid with CLO_BY_ANGLE; the forms onto a centre
// then move the whole construction (start, normal crossing N and the
// tangent-intersection point T) by the vector from the laid end circle's
// centre to the given one.
#include "alignment/vertex/single/single_transition.hpp"

#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr f64 kMaxAngleDeg = 179.0;          // largest end tangent angle by angle
constexpr f64 kMaxTauOnCentre = f32(3.09f);  // by length or shift onto a centre
constexpr f64 kSideTol = f32(1e-5f);         // turn side of the reversed forms
constexpr f64 kClearanceTol = 1e-9;          // touching test and side of the clearance form
constexpr f64 kNoMeet = -1e9;                // N of a normal parallel to the straight
constexpr i32 kCircleCutsLine = 3;

// The clothoid as CLO_BY_ANGLE lays it, with the tangent-intersection point.
struct Laid {
  f64 cx = 0.0, cy = 0.0, nx = 0.0, ny = 0.0, p = 0.0, k = 0.0;
  f64 r1 = 0.0, r2 = 0.0, l = 0.0, x = 0.0, y = 0.0, tx = 0.0, ty = 0.0;
};

Laid lay(f64 x1, f64 y1, f64 x2, f64 y2, f64 xs, f64 ys, f64 tau, f64 R) {
  Laid m;
  CLO_BY_ANGLE(x1, y1, x2, y2, xs, ys, tau, R, m.cx, m.cy, m.nx, m.ny, m.p, m.k, m.r1, m.r2, m.l,
               m.x, m.y, m.tx, m.ty);
  return m;
}

// Moves the laid clothoid by the vector from its end circle's centre to C;
// the tangent vector T - S keeps its value, N keeps its marker.
void move_onto(Laid& m, f64 cx, f64 cy) {
  const f64 dx = m.tx - m.x, dy = m.ty - m.y;
  PLN_TRANSLATE_BY(m.cx, m.cy, cx, cy, m.x, m.y, m.x, m.y);
  if (m.nx != kNoMeet || m.ny != kNoMeet) {
    PLN_TRANSLATE_BY(m.cx, m.cy, cx, cy, m.nx, m.ny, m.nx, m.ny);
  }
  m.tx = m.x + dx;
  m.ty = m.y + dy;
  m.cx = cx;
  m.cy = cy;
}

bool has_direction(f64 x1, f64 y1, f64 x2, f64 y2) { return !(x1 == x2 && y1 == y2); }

// Whether ANG (degrees) is an end tangent angle the angle forms build.
bool angle_ok(f64 ang) { return ang > 0.0 && ang < kMaxAngleDeg; }

// Writes the laid clothoid: the tangent-intersection point N, the shift P,
// K, the element and its tangent vector T - S.
void put(const Laid& m, f64& XN, f64& YN, f64& P, f64& K, f64& R1, f64& R2, f64& L, f64& X, f64& Y,
         f64& DX, f64& DY) {
  XN = m.nx;
  YN = m.ny;
  P = m.p;
  K = m.k;
  R1 = m.r1;
  R2 = m.r2;
  L = m.l;
  X = m.x;
  Y = m.y;
  DX = m.tx - m.x;
  DY = m.ty - m.y;
}

// Whether the circle (C, |R|) cuts the line X1 X2 in two points.
bool circle_cuts_line(f64 x1, f64 y1, f64 x2, f64 y2, f64 cx, f64 cy, f64 R) {
  f64 a = 0.0, b = 0.0, c = 0.0;
  PLN_LINE_ABC(x1, y1, x2, y2, a, b, c);
  f64 qx = 0.0, qy = 0.0, rx = 0.0, ry = 0.0;
  i32 code = 1;
  CIR_X_LINE_ABC(cx, cy, std::fabs(R), a, b, c, qx, qy, rx, ry, code);
  return code == 0;
}

// Forwards onto C: the clothoid laid from X1 along X1 -> X2 and moved.
void write_forward(f64 x1, f64 y1, f64 x2, f64 y2, f64 tau, f64 R, f64 cx, f64 cy, f64& XN, f64& YN,
                   f64& P, f64& K, f64& R1, f64& R2, f64& L, f64& X, f64& Y, f64& DX, f64& DY,
                   f64& XQ, f64& YQ, f64& XS, f64& YS) {
  Laid m = lay(x1, y1, x2, y2, x1, y1, tau, R);
  move_onto(m, cx, cy);
  put(m, XN, YN, P, K, R1, R2, L, X, Y, DX, DY);
  XS = m.x;
  YS = m.y;
  PLN_TRANSLATE_BY(x2, y2, x1, y1, m.x, m.y, XQ, YQ);
}

// Backwards onto C: laid from X2 towards X1, turning with R when C lies
// right of X2 -> X1 or on it, moved, and described from its circle end.
void write_reversed(f64 cx, f64 cy, f64 R, f64 x1, f64 y1, f64 x2, f64 y2, f64 tau, f64& XN,
                    f64& YN, f64& P, f64& K, f64& R1, f64& R2, f64& L, f64& X, f64& Y, f64& DX,
                    f64& DY, f64& XQ, f64& YQ, f64& XS, f64& YS) {
  f64 k = 0.0, b = 0.0;
  PLN_LINE_KB(x2, y2, x1, y1, k, b);
  const bool left = PLN_SIDE_OF_SEG(x2, y2, x1, y1, k, b, cx, cy, kSideTol) == 0;
  Laid m = lay(x2, y2, x1, y1, x2, y2, tau, left ? 0.0 - R : R);
  move_onto(m, cx, cy);
  f64 dr = 0.0;
  CLO_REVERSE(m.r1, m.r2, m.l, m.x, m.y, m.tx - m.x, m.ty - m.y, 0.0, R1, R2, L, X, Y, DX, DY, dr);
  XN = m.nx;
  YN = m.ny;
  P = m.p;
  K = m.k;
  XS = m.x;
  YS = m.y;
  PLN_TRANSLATE_BY(x2, y2, x1, y1, m.x, m.y, XQ, YQ);
}

// The end tangent angle of the clothoid into |R| with shift P, or a value
// above every limit when P is not positive or the search finds none.
f64 tau_of_shift(f64 P, f64 R) {
  if (!(P > 0.0)) return kTwoPi;
  return ELM_TAU_FROM_RATIO(P, std::fabs(R));
}

}  // namespace

i32 TRN_BY_ANGLE(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 XS, f64 YS, f64 ANG, f64 R, f64& XC, f64& YC,
                 f64& XN, f64& YN, f64& P, f64& K, f64& R1, f64& R2, f64& L, f64& X, f64& Y,
                 f64& DX, f64& DY) {
  if (!angle_ok(ANG) || !has_direction(X1, Y1, X2, Y2)) return 1;
  const Laid m = lay(X1, Y1, X2, Y2, XS, YS, PLN_DEG_TO_RAD(ANG), R);
  XC = m.cx;
  YC = m.cy;
  put(m, XN, YN, P, K, R1, R2, L, X, Y, DX, DY);
  return 0;
}

i32 TRN_CIRCLE_BY_LENGTH(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 L, f64 R, f64 CX, f64 CY, f64& XN,
                         f64& YN, f64& P, f64& K, f64& R1, f64& R2, f64& Lo, f64& X, f64& Y,
                         f64& DX, f64& DY, f64& XQ, f64& YQ, f64& XS, f64& YS) {
  if (!has_direction(X1, Y1, X2, Y2)) return 2;
  if (circle_cuts_line(X1, Y1, X2, Y2, CX, CY, R)) return kCircleCutsLine;
  const f64 tau = L / (2.0 * std::fabs(R));
  if (!(L > 0.0) || !(tau < kMaxTauOnCentre)) return 2;
  write_forward(X1, Y1, X2, Y2, tau, R, CX, CY, XN, YN, P, K, R1, R2, Lo, X, Y, DX, DY, XQ, YQ, XS,
                YS);
  return 0;
}

i32 SAS_SPIRAL_TO_POINT(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 R, f64 CX, f64 CY, f64& XN, f64& YN,
                        f64& P, f64& K, f64& R1, f64& R2, f64& L, f64& X, f64& Y, f64& DX, f64& DY,
                        f64& XQ, f64& YQ, f64& XS, f64& YS) {
  if (!has_direction(X1, Y1, X2, Y2)) return 1;
  if (circle_cuts_line(X1, Y1, X2, Y2, CX, CY, R)) return kCircleCutsLine;
  const f64 tau = tau_of_shift(P, R);
  if (!(tau < kMaxTauOnCentre)) return 1;
  write_forward(X1, Y1, X2, Y2, tau, R, CX, CY, XN, YN, P, K, R1, R2, L, X, Y, DX, DY, XQ, YQ, XS,
                YS);
  return 0;
}

i32 TRN_CIRCLE_BY_ANGLE(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 ANG, f64 R, f64 CX, f64 CY, f64& XN,
                        f64& YN, f64& P, f64& K, f64& R1, f64& R2, f64& L, f64& X, f64& Y, f64& DX,
                        f64& DY, f64& XQ, f64& YQ, f64& XS, f64& YS) {
  if (!has_direction(X1, Y1, X2, Y2)) return 1;
  if (circle_cuts_line(X1, Y1, X2, Y2, CX, CY, R)) return kCircleCutsLine;
  if (!angle_ok(ANG)) return 1;
  write_forward(X1, Y1, X2, Y2, PLN_DEG_TO_RAD(ANG), R, CX, CY, XN, YN, P, K, R1, R2, L, X, Y, DX,
                DY, XQ, YQ, XS, YS);
  return 0;
}

i32 TRN_CENTRE_BY_SHIFT(f64 CX, f64 CY, f64 R, f64 X1, f64 Y1, f64 X2, f64 Y2, f64& XN, f64& YN,
                        f64& P, f64& K, f64& R1, f64& R2, f64& L, f64& X, f64& Y, f64& DX, f64& DY,
                        f64& XQ, f64& YQ, f64& XS, f64& YS) {
  if (!has_direction(X1, Y1, X2, Y2)) return 1;
  const f64 tau = tau_of_shift(P, R);
  if (!(tau < kMaxTauOnCentre)) return 1;
  write_reversed(CX, CY, R, X1, Y1, X2, Y2, tau, XN, YN, P, K, R1, R2, L, X, Y, DX, DY, XQ, YQ, XS,
                 YS);
  return 0;
}

i32 TRN_CENTRE_BY_ANGLE(f64 CX, f64 CY, f64 R, f64 X1, f64 Y1, f64 X2, f64 Y2, f64 ANG, f64& XN,
                        f64& YN, f64& P, f64& K, f64& R1, f64& R2, f64& L, f64& X, f64& Y, f64& DX,
                        f64& DY, f64& XQ, f64& YQ, f64& XS, f64& YS) {
  if (!angle_ok(ANG) || !has_direction(X1, Y1, X2, Y2)) return 1;
  write_reversed(CX, CY, R, X1, Y1, X2, Y2, PLN_DEG_TO_RAD(ANG), XN, YN, P, K, R1, R2, L, X, Y, DX,
                 DY, XQ, YQ, XS, YS);
  return 0;
}

i32 TRN_CIRCLE_BY_CLEARANCE(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 R, f64 CX, f64 CY, f64& XN, f64& YN,
                            f64& P, f64& K, f64& R1, f64& R2, f64& L, f64& X, f64& Y, f64& DX,
                            f64& DY) {
  if (!has_direction(X1, Y1, X2, Y2)) return 2;
  f64 a = 0.0, b = 0.0, c = 0.0, D = 0.0;
  PLN_LINE_ABC(X1, Y1, X2, Y2, a, b, c);
  PLN_DIST_TO_ABC(a, b, c, CX, CY, D);
  const f64 ar = std::fabs(R);
  if (PLN_EQ_TOL(D, ar, kClearanceTol) == 1 || ar > D) return 2;
  P = D - ar;
  f64 k = 0.0, kb = 0.0;
  PLN_LINE_KB(X1, Y1, X2, Y2, k, kb);
  const f64 rs = PLN_SIDE_OF_SEG(X1, Y1, X2, Y2, k, kb, CX, CY, kClearanceTol) == 0 ? 0.0 - ar : ar;
  Laid m;
  f64 p = P;
  if (ELM_CLOTHOID_BY_RATIO(X1, Y1, X2, Y2, X1, Y1, rs, m.cx, m.cy, m.nx, m.ny, p, m.k, m.r1, m.r2,
                            m.l, m.x, m.y, DX, DY) != 0) {
    return 1;
  }
  // The laid centre stands D off the line on C's side: the move slides the
  // clothoid along the line.
  m.tx = m.x + DX;
  m.ty = m.y + DY;
  move_onto(m, CX, CY);
  XN = m.nx;
  YN = m.ny;
  P = p;
  K = m.k;
  R1 = m.r1;
  R2 = m.r2;
  L = m.l;
  X = m.x;
  Y = m.y;
  return 0;
}

}  // namespace tarvik
