// The complete spiral of an element, its reach beyond the element, and new
// elements cut from it.
//
// Every element is a piece of one clothoid; the complete spiral runs from
// that clothoid's origin (infinite radius) to Lmax = 0.99 * 2.5065 A, just
// before the tangent has turned through pi. It is written as an element
// that runs in the element's own direction of travel: from the origin when
// the element runs from its larger radius to its smaller, else from Lmax.
#include "alignment/kernel/queries/full_spiral.hpp"

#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "alignment/kernel/queries/element_points.hpp"
#include "alignment/kernel/queries/record.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {
constexpr f64 kSpiralStraight = 999999.0;     // radius of the spiral's straight end
constexpr f64 kSpiralDir = 10.0;              // length of the local direction vector
constexpr f64 kShortOfHalfTurn = f32(0.01f);  // the spiral stops this fraction short
}  // namespace

i32 ELM_POINT_FRAME_ANY(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64 s, f64& xo,
                        f64& yo, f64& R, f64& cx, f64& cy) {
  const detail::Evaluated e = detail::evaluate(R1, R2, L, X, Y, DX, DY, D);
  if (e.turns_too_far()) return 2;
  if (e.offset_too_far()) return 3;
  f64 x = 0.0, y = 0.0, rad = 0.0;
  i32 status = 0;
  CLO_POSITION_ANY(e.s, s, x, y, xo, yo, cx, cy, rad, status);
  R = R1 < 0.0 ? -rad : rad;
  return 0;
}

i32 ELM_FULL_SPIRAL_CORE(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64& R1s, f64& R2s,
                         f64& Ls_, f64& Xs, f64& Ys, f64& DXs, f64& DYs, f64& Ls, f64& Le,
                         f64& Lmax) {
  const detail::Evaluated e = detail::evaluate(R1, R2, L, X, Y, DX, DY, 0.0);
  if (e.turns_too_far()) return 1;
  // The evaluator's map mirrors when the global triangle of the ends and V
  // runs the other way round from the local one.
  const f64 global_area = PLN_TRI_AREA(e(ev::kGlobalLsX), e(ev::kGlobalLsY), e(ev::kGlobalLeX),
                                       e(ev::kGlobalLeY), e(ev::kGlobalVX), e(ev::kGlobalVY));
  const f64 local_area = PLN_TRI_AREA(e(ev::kLocalLsX), e(ev::kLocalLsY), e(ev::kLocalLeX),
                                      e(ev::kLocalLeY), e(ev::kLocalVX), e(ev::kLocalVY));
  const i32 mirror = global_area * local_area < 0.0 ? 1 : 0;
  const f64 r1 = std::fabs(R1);
  const f64 rsmall = R2 > r1 ? r1 : R2;
  // The spiral from the origin to the element's sharper end, carried from
  // the local frame into place.
  f64 c1 = 0.0, c2 = 0.0, c3 = 0.0, c4 = 0.0, c5 = 0.0, c6 = 0.0;
  f64 mr1 = 0.0, mr2 = 0.0, ml = 0.0, mx = 0.0, my = 0.0, mdx = 0.0, mdy = 0.0;
  CRV_ELEMENT_TRANSFORM(-kSpiralStraight, rsmall, e(ev::kLe), 0.0, 0.0, kSpiralDir, 0.0,
                        e(ev::kLocalLsX), e(ev::kLocalLsY), e(ev::kLocalLeX), e(ev::kLocalLeY),
                        e(ev::kGlobalLsX), e(ev::kGlobalLsY), e(ev::kGlobalLeX), e(ev::kGlobalLeY),
                        mirror, c1, c2, c3, c4, c5, c6, mr1, mr2, ml, mx, my, mdx, mdy);
  const f64 s4 = e(ev::kHalfTurnStation);
  const f64 lmax = s4 - kShortOfHalfTurn * s4;
  f64 xo = 0.0, yo = 0.0, rend = 0.0, cx = 0.0, cy = 0.0;
  ELM_POINT_FRAME_ANY(mr1, mr2, ml, mx, my, mdx, mdy, 0.0, lmax, xo, yo, rend, cx, cy);
  const f64 r_end = std::fabs(rend);
  if (r1 >= R2) {
    R1s = mr1;
    R2s = r_end;
    Ls_ = lmax;
    Xs = mx;
    Ys = my;
    DXs = mdx;
    DYs = mdy;
  } else {
    // Travelled from its end at Lmax back to the origin.
    f64 d = 0.0;
    CLO_REVERSE(mr1, r_end, lmax, mx, my, mdx, mdy, 0.0, R1s, R2s, Ls_, Xs, Ys, DXs, DYs, d);
  }
  Ls = e(ev::kLs);
  Le = e(ev::kLe);
  Lmax = lmax;
  return 0;
}

i32 ELM_FULL_SPIRAL(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64& R1s, f64& R2s,
                    f64& Lsp, f64& Xs, f64& Ys, f64& DXs, f64& DYs) {
  f64 r1 = 0.0, r2 = 0.0, l = 0.0, x = 0.0, y = 0.0, dx = 0.0, dy = 0.0;
  f64 ls = 0.0, le = 0.0, lmax = 0.0;
  if (ELM_FULL_SPIRAL_CORE(R1, R2, L, X, Y, DX, DY, r1, r2, l, x, y, dx, dy, ls, le, lmax) != 0) {
    return 1;
  }
  R1s = r1;
  R2s = r2;
  Lsp = l;
  Xs = x;
  Ys = y;
  DXs = dx;
  DYs = dy;
  return 0;
}

i32 ELM_FULL_SPIRAL_REACH(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64& a, f64& b) {
  f64 r1 = 0.0, r2 = 0.0, l = 0.0, x = 0.0, y = 0.0, dx = 0.0, dy = 0.0;
  f64 ls = 0.0, le = 0.0, lmax = 0.0;
  if (ELM_FULL_SPIRAL_CORE(R1, R2, L, X, Y, DX, DY, r1, r2, l, x, y, dx, dy, ls, le, lmax) != 0) {
    return 1;
  }
  if (std::fabs(R1) > R2) {
    a = lmax - ls;
    b = -le;
  } else {
    a = le;
    b = -(lmax - ls);
  }
  return 0;
}

i32 ELM_LENGTH_ON_SPIRAL(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 Lnew, f64& R1n,
                         f64& R2n, f64& Ln, f64& Xn, f64& Yn, f64& DXn, f64& DYn, f64& reach) {
  f64 sr1 = 0.0, sr2 = 0.0, sl = 0.0, sx = 0.0, sy = 0.0, sdx = 0.0, sdy = 0.0;
  f64 ls = 0.0, le = 0.0, lmax = 0.0;
  if (ELM_FULL_SPIRAL_CORE(R1, R2, L, X, Y, DX, DY, sr1, sr2, sl, sx, sy, sdx, sdy, ls, le, lmax) !=
      0) {
    return 1;
  }
  // Point, radius and tangent vector of the spiral at its station s.
  f64 px = 0.0, py = 0.0, rs = 0.0, tx = 0.0, ty = 0.0;
  auto at = [&](f64 s) {
    f64 cx = 0.0, cy = 0.0;
    CLO_OFFSET_AT_B(sr1, sr2, sl, sx, sy, sdx, sdy, 0.0, s, px, py, rs, cx, cy, tx, ty);
    rs = std::fabs(rs);
  };
  const f64 sign = R1 < 0.0 ? -1.0 : 1.0;
  if (!(Lnew > 0.0) && !(Lnew < 0.0)) {
    R1n = R1;
    R2n = R2;
    Ln = 0.0;
    Xn = X;
    Yn = Y;
    DXn = DX;
    DYn = DY;
    reach = le;
    return 0;
  }
  // Stations of the element's start and end on the spiral.
  const bool from_origin = std::fabs(R1) > R2;
  const f64 s_start = from_origin ? ls : lmax - le;
  const f64 s_end = from_origin ? le : lmax - ls;
  f64 r = 0.0;
  if (Lnew > 0.0) {  // keep the start
    const f64 s = std::fmin(lmax, s_start + Lnew);
    at(s);
    r = from_origin ? lmax - ls : le;
    R1n = R1;
    R2n = rs;
    Ln = s - s_start;
    Xn = X;
    Yn = Y;
    DXn = DX;
    DYn = DY;
  } else {  // keep the end
    const f64 s = std::fmax(0.0, s_end - std::fabs(Lnew));
    at(s);
    r = from_origin ? le : lmax - ls;
    R1n = sign * rs;
    R2n = R2;
    Ln = s_end - s;
    Xn = px;
    Yn = py;
    DXn = tx;
    DYn = ty;
  }
  reach = Lnew < 0.0 ? -r : r;
  return 0;
}

}  // namespace tarvik
