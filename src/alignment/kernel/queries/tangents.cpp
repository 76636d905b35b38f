// Tangents from a point to one element's offset curve.
//
// The point is first classified against the curve (on it, or on its concave
// side, where no tangent passes through it); then its sides against the
// tangent lines at both ends decide which walks along the curve look for a
// change of side, each contact being refined by bisection. A walk that ends
// without a change of side has found no contact and adds none.
#include "alignment/kernel/queries/tangents.hpp"

#include <cmath>

#include "alignment/kernel/clothoid.hpp"
#include "alignment/kernel/kernel.hpp"
#include "alignment/kernel/queries/projection.hpp"
#include "alignment/kernel/queries/record.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

constexpr f64 kTol = f32(1e-4f);        // side and equality tolerance of the contacts
constexpr f64 kStep = 1000.0 * kTol;    // walk step along the curve
constexpr f64 kClassTol = f32(0.001f);  // tolerance of the classification
constexpr f64 kHalfPi = 1.5707963267948966;
constexpr f64 kConcaveReach = 3.0;  // the concave side reaches this many radii
constexpr i32 kMaxContacts = 2;

// Side of P on the tangent line at the offset station s, with the offset
// point there.
i32 tangent_side(const f64* EV, f64 s, f64 lx, f64 ly, f64 tol, f64& x, f64& y) {
  f64 bx = 0.0, by = 0.0, cx = 0.0, cy = 0.0, R = 0.0, tx = 0.0, ty = 0.0;
  CLO_NORMAL_AT(EV, s, bx, by, x, y, cx, cy, R, tx, ty);
  return detail::side_of(x, y, tx, ty, lx, ly, tol);
}

// The walks test the side of P at every step; where P lies far from the
// tangent line, the side cannot change for a while, and the stations up to
// there need not be evaluated. At an evaluated station, with g the distance
// of P from the tangent line and rho its distance from the curve point, the
// line turns by at most kappa ds over ds of the curve (kappa the largest
// curvature of the offset curve), so g changes by at most kappa (rho + ds) ds.
// The side test answers on the line (2) within tol across it, within a
// 1e-6 square of the tangent segment, and for a line within 1e-5 of the
// vertical by the x distance alone: g beyond 1.5 tol + 2e-5 rho (and the
// rounding of the coordinates) decides the side by the sign of g. A station
// is passed over while half that margin covers the change.
class SideReach {
 public:
  explicit SideReach(const f64* EV) {
    const f64 A = detail::slot(EV, ev::kA), le = detail::slot(EV, ev::kLe);
    const f64 e = detail::slot(EV, ev::kOffset);
    const f64 rsmall = le > 0.0 ? A * A / le : kInfiniteRadius;
    const f64 r = rsmall - (e < 0.0 ? -e : 0.0);
    kappa_ = r > 0.0 ? kSafety / r : -1.0;
  }
  // Records the side test at station s: the offset point (x, y), with the
  // point 10 behind it (tx, ty), against P.
  void anchor(f64 s, f64 x, f64 y, f64 tx, f64 ty, f64 px, f64 py, f64 tol) {
    const f64 ux = (x - tx) / kBehindLength, uy = (y - ty) / kBehindLength;
    const f64 g = std::fabs(ux * (py - y) - uy * (px - x));
    rho_ = std::hypot(px - x, py - y);
    const f64 scale = 1.0 + std::fabs(x) + std::fabs(y) + std::fabs(px) + std::fabs(py);
    slack_ = 0.5 * (g - (1.5 * tol + kVerticalLean * rho_ + kRounding * scale));
    s_ = s;
    valid_ = kappa_ >= 0.0 && slack_ > 0.0 && std::isfinite(slack_);
  }
  // Whether the side at station t is certainly the anchored one (and not on
  // the line).
  bool holds(f64 t) const {
    if (!valid_) return false;
    const f64 ds = std::fabs(t - s_);
    return kappa_ * (rho_ + ds) * ds + kVerticalLean * ds <= slack_;
  }

 private:
  static constexpr f64 kSafety = 1.01;        // on the largest curvature
  static constexpr f64 kBehindLength = 10.0;  // the tangent point lies 10 behind
  static constexpr f64 kVerticalLean = 2e-5;  // x distance against g near the vertical
  static constexpr f64 kRounding = 1e-9;      // relative rounding of the coordinates
  f64 kappa_ = -1.0;
  f64 s_ = 0.0, rho_ = 0.0, slack_ = 0.0;
  bool valid_ = false;
};

// Side of P on the tangent line at s, anchoring the reach there.
i32 tangent_side_reach(const f64* EV, f64 s, f64 lx, f64 ly, f64 tol, f64& x, f64& y,
                       SideReach& reach) {
  f64 bx = 0.0, by = 0.0, cx = 0.0, cy = 0.0, R = 0.0, tx = 0.0, ty = 0.0;
  CLO_NORMAL_AT(EV, s, bx, by, x, y, cx, cy, R, tx, ty);
  reach.anchor(s, x, y, tx, ty, lx, ly, tol);
  return detail::side_of(x, y, tx, ty, lx, ly, tol);
}

// Side of P on the normal from the centre to the base point at t, with the
// base point, its centre and radius.
i32 normal_side(f64 A, f64 t, f64 lx, f64 ly, f64& x, f64& y, f64& cx, f64& cy, f64& R) {
  f64 xb = 0.0, yb = 0.0, xa = 0.0, ya = 0.0;
  CLO_POINT_LOCAL(A, t, R, xb, yb, x, y, xa, ya, cx, cy);
  return detail::side_of(cx, cy, x, y, lx, ly, kClassTol);
}

// Bisection on the tangent lines between a and b: the station moves down on
// the side `down`, up on the other.
void refine(const f64* EV, f64 a, f64 b, f64 tol, f64 lx, f64 ly, i32 down, f64& x, f64& y) {
  f64 half = (b - a) / 2.0;
  f64 m = a + half;
  for (i32 i = 0; i < detail::kMaxHalvings; ++i) {
    const i32 side = tangent_side(EV, m, lx, ly, tol, x, y);
    if (side == 2) return;
    half = half / 2.0;
    if (!(half >= tol)) return;
    const f64 next = side == down ? m - half : m + half;
    if (next == m) return;
    m = next;
  }
}

}  // namespace

void CLO_FOOT_CLASS(f64 A, f64& t_lo, f64 t_hi, f64 e, f64 lx, f64 ly, f64& x, f64& y, i32& code) {
  f64 fx = 0.0, fy = 0.0, cx = 0.0, cy = 0.0, R = 0.0;
  const i32 d = normal_side(A, t_lo, lx, ly, fx, fy, cx, cy, R);
  bool foot = d == 2;
  if (d == 0) {
    f64 hx = 0.0, hy = 0.0, hcx = 0.0, hcy = 0.0, hR = 0.0;
    const i32 o = normal_side(A, t_hi, lx, ly, hx, hy, hcx, hcy, hR);
    if (o == 2) {
      fx = hx, fy = hy, cx = hcx, cy = hcy, R = hR;
      foot = true;
    } else if (o == 1) {
      f64 half = (t_hi - t_lo) / 2.0;
      f64 s = t_lo + half;
      for (i32 i = 0; i < detail::kMaxHalvings; ++i) {
        t_lo = s;
        const i32 side = normal_side(A, s, lx, ly, fx, fy, cx, cy, R);
        if (side == 2) break;
        half = half / 2.0;
        if (!(half >= kClassTol)) break;
        const f64 next = side == 1 ? s - half : s + half;
        if (next == s) break;
        s = next;
      }
      foot = true;
    }
  }
  if (foot && e != 0.0) {
    f64 ox = fx, oy = fy;
    detail::offset_from_centre(cx, cy, fx, fy, R, e, ox, oy);
    fx = ox;
    fy = oy;
  }
  x = fx;
  y = fy;
  if (PLN_SAME_POINT(lx, ly, fx, fy, kClassTol, kClassTol) == 1) {
    code = 3;
    return;
  }
  f64 qx = fx, qy = fy;
  PLN_POINT_ALONG(fx, fy, cx, cy, kConcaveReach * R, qx, qy);
  code = PLN_BBOX_TEST(fx, fy, qx, qy, lx, ly, kClassTol) != 0 ? 1 : 2;
}

void CLO_POINT_CLASS(const f64* EV, f64 lx, f64 ly, f64& x1, f64& y1, i32& G1, f64& x2, f64& y2,
                     i32& G2) {
  const f64 A = detail::slot(EV, ev::kA);
  const f64 e = detail::slot(EV, ev::kOffset);
  const f64 ls = detail::slot(EV, ev::kLs);
  const f64 le = detail::slot(EV, ev::kLe);
  f64 t = 0.0;
  const f64 tau_s = CLO_SOLVE_LOCAL(A, ls, 0.0, t);
  const f64 tau_e = CLO_SOLVE_LOCAL(A, le, 0.0, t);
  f64 tv = 0.0, rv = 0.0;
  CLO_LENGTH_RADIUS(A, kHalfPi, tv, rv);
  if (tau_s <= kHalfPi && tau_e < kHalfPi) {
    f64 lo = ls;
    CLO_FOOT_CLASS(A, lo, le, e, lx, ly, x1, y1, G1);
    G2 = 0;
  } else if (tau_s <= kHalfPi && kHalfPi <= tau_e) {
    f64 lo = ls;
    CLO_FOOT_CLASS(A, lo, tv, e, lx, ly, x1, y1, G1);
    lo = tv;
    CLO_FOOT_CLASS(A, lo, le, e, lx, ly, x2, y2, G2);
  } else {
    G1 = 0;
    f64 lo = ls;
    CLO_FOOT_CLASS(A, lo, le, e, lx, ly, x2, y2, G2);
  }
}

void ELM_TANGENT_SIDES(const f64* EV, f64 lx, f64 ly, f64& xs, f64& ys, f64& ts_x, f64& ts_y,
                       f64& xe, f64& ye, f64& te_x, f64& te_y, f64 tol, i32& G, i32& H, i32& I) {
  f64 x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  i32 g1 = 0, g2 = 0;
  CLO_POINT_CLASS(EV, lx, ly, x1, y1, g1, x2, y2, g2);
  if (g1 == 1 && g2 == 1) {
    G = 1;
    return;
  }
  if (g1 == 3 || g2 == 3) {
    G = 3;
    return;
  }
  G = g1;
  f64 bx = 0.0, by = 0.0, cx = 0.0, cy = 0.0, R = 0.0;
  CLO_NORMAL_AT(EV, detail::slot(EV, ev::kOffsetStationLs), bx, by, xs, ys, cx, cy, R, ts_x, ts_y);
  CLO_NORMAL_AT(EV, detail::slot(EV, ev::kOffsetStationLe), bx, by, xe, ye, cx, cy, R, te_x, te_y);
  H = detail::side_of(xs, ys, ts_x, ts_y, lx, ly, tol);
  I = detail::side_of(xe, ye, te_x, te_y, lx, ly, tol);
}

void CLO_TANGENT_WALK_BACK(const f64* EV, f64 lo, f64 hi, f64 tol, f64 step, f64 lx, f64 ly, f64& t,
                           f64& c, i32& flag, f64& x, f64& y) {
  SideReach reach(EV);
  c = hi;
  for (i32 k = 0; k < detail::kMaxWalkSteps; ++k) {
    t = c - step;
    if (t < lo) {
      if (!(c > lo)) break;
      t = lo;
    }
    if (!(t < c)) break;
    if (!reach.holds(t)) {
      const i32 side = tangent_side_reach(EV, t, lx, ly, tol, x, y, reach);
      if (side == 2) {
        flag = 1;
        return;
      }
      if (side == 0) {
        flag = 0;
        return;
      }
    }
    c = t;
  }
  flag = 3;
}

void CLO_TANGENT_WALK_BACK_plain(const f64* EV, f64 lo, f64 hi, f64 tol, f64 step, f64 lx, f64 ly,
                                 f64& t, f64& c, i32& flag, f64& x, f64& y) {
  c = hi;
  for (i32 k = 0; k < detail::kMaxWalkSteps; ++k) {
    t = c - step;
    // The last, shorter step ends on lo itself, so that a contact there is
    // bracketed as well.
    if (t < lo) {
      if (!(c > lo)) break;
      t = lo;
    }
    if (!(t < c)) break;
    const i32 side = tangent_side(EV, t, lx, ly, tol, x, y);
    if (side == 2) {
      flag = 1;
      return;
    }
    if (side == 0) {
      flag = 0;
      return;
    }
    c = t;
  }
  flag = 3;
}

void CLO_TANGENT_WALK_FORWARD(const f64* EV, f64 lo, f64 hi, f64 tol, f64 step, f64 lx, f64 ly,
                              f64& a, f64& b, i32& flag, f64& x, f64& y) {
  SideReach reach(EV);
  a = lo;
  for (i32 k = 0; k < detail::kMaxWalkSteps && PLN_EQ_TOL(a, hi, tol) == 0; ++k) {
    const f64 next = a + step;
    b = hi < next ? hi : next;
    if (!(b > a)) break;
    if (!reach.holds(b)) {
      const i32 side = tangent_side_reach(EV, b, lx, ly, tol, x, y, reach);
      if (side == 2) {
        flag = 2;
        return;
      }
      if (side == 0) {
        flag = 0;
        return;
      }
    }
    a = b;
  }
  flag = 3;
}

void CLO_TANGENT_WALK_FORWARD_plain(const f64* EV, f64 lo, f64 hi, f64 tol, f64 step, f64 lx,
                                    f64 ly, f64& a, f64& b, i32& flag, f64& x, f64& y) {
  a = lo;
  for (i32 k = 0; k < detail::kMaxWalkSteps && PLN_EQ_TOL(a, hi, tol) == 0; ++k) {
    const f64 next = a + step;
    b = hi < next ? hi : next;
    if (!(b > a)) break;
    const i32 side = tangent_side(EV, b, lx, ly, tol, x, y);
    if (side == 2) {
      flag = 2;
      return;
    }
    if (side == 0) {
      flag = 0;
      return;
    }
    a = b;
  }
  flag = 3;
}

void CLO_TANGENT_REFINE_BACK(const f64* EV, f64 a, f64 b, f64 tol, f64 lx, f64 ly, f64& x, f64& y) {
  refine(EV, a, b, tol, lx, ly, 1, x, y);
}

void CLO_TANGENT_REFINE_FORWARD(const f64* EV, f64 a, f64 b, f64 tol, f64 lx, f64 ly, f64& x,
                                f64& y) {
  refine(EV, a, b, tol, lx, ly, 0, x, y);
}

i32 ELM_TANGENTS_FROM_POINT(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, f64 px,
                            f64 py, f64* C) {
  const detail::Evaluated e = detail::evaluate(R1, R2, L, X, Y, DX, DY, D);
  if (e.turns_too_far()) return -1;
  if (e.offset_too_far()) return -2;
  f64 lx = 0.0, ly = 0.0;
  detail::to_local(e.s, px, py, lx, ly);
  f64 xs = 0.0, ys = 0.0, tsx = 0.0, tsy = 0.0, xe = 0.0, ye = 0.0, tex = 0.0, tey = 0.0;
  i32 G = 0, H = 0, I = 0;
  ELM_TANGENT_SIDES(e.s, lx, ly, xs, ys, tsx, tsy, xe, ye, tex, tey, kTol, G, H, I);
  const Mat<f64> out(C, 2, kMaxContacts);
  if (G == 3) {
    detail::to_global(e.s, lx, ly, out(1, 1), out(2, 1));
    return 1;
  }
  if (G == 1) return 0;
  f64 cx[kMaxContacts] = {};
  f64 cy[kMaxContacts] = {};
  i32 n = 0;
  auto add = [&](f64 x, f64 y) {
    if (n < kMaxContacts) {
      cx[n] = x;
      cy[n] = y;
      n = n + 1;
    }
  };
  const f64 s7 = e(ev::kOffsetStationLs);
  const f64 s8 = e(ev::kOffsetStationLe);
  auto back = [&] {
    f64 t = 0.0, c = 0.0, x = 0.0, y = 0.0;
    i32 flag = 3;
    CLO_TANGENT_WALK_BACK(e.s, s7, s8, kTol, kStep, lx, ly, t, c, flag, x, y);
    if (flag == 0) CLO_TANGENT_REFINE_BACK(e.s, t, c, kTol, lx, ly, x, y);
    if (flag != 3) add(x, y);
  };
  auto forward = [&] {
    f64 a = 0.0, b = 0.0, x = 0.0, y = 0.0;
    i32 flag = 3;
    CLO_TANGENT_WALK_FORWARD(e.s, s7, s8, kTol, kStep, lx, ly, a, b, flag, x, y);
    if (flag == 0) CLO_TANGENT_REFINE_FORWARD(e.s, a, b, kTol, lx, ly, x, y);
    if (flag != 3) add(x, y);
  };
  if (H == 2) add(xs, ys);
  if (I == 2) add(xe, ye);
  if ((H == 0 || H == 2) && I == 1) back();
  if (H == 1 && (I == 0 || I == 2)) forward();
  if (H == 1 && I == 1) {
    forward();
    back();
  }
  if (n == 2 && PLN_SAME_POINT(cx[0], cy[0], cx[1], cy[1], kTol, kTol) == 1) n = 1;
  for (i32 i = 0; i < n; ++i) detail::to_global(e.s, cx[i], cy[i], out(1, i + 1), out(2, i + 1));
  return n;
}

}  // namespace tarvik
