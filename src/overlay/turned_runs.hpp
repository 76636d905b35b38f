// Boxes turned to the mean direction of a run of segments, and the side of
// a line over such a box: the bounds that the self-noding's run hierarchy
// and the boundary noding's runs share. A run of a comb's long thin spikes
// (or of a stretch of contour) is hugged by a box in a frame turned to its
// own direction, where boxes along the axes overlap those of many
// neighbours. Private to the overlay subsystem.
#pragma once

#include <cmath>

#include "base/table_view.hpp"

namespace tarvik::detail {

inline constexpr f64 kTurnedEps = 2.220446049250313e-16;

// An affine function of the plane, f(p) = f0 + gx (px - ox) + gy (py - oy)
// about a local point o, and the band |f| <= tau outside which a set of
// points lies wholly on one side.
struct SideAffine {
  f64 f0, gx, gy, tau;
  bool one_sided(f64 lo, f64 hi) const { return lo > tau || hi < -tau; }
};

// A box in a frame turned to a run's mean direction: axes (ux, uy) and
// (-uy, ux) about the local point, s along the first and t along the
// second; dc, ds the sum of the run's doubled-angle vectors (what a parent
// run sums to find its own direction).
struct TurnedBox {
  f64 ux, uy;
  f64 s0, s1, t0, t1;
  f64 dc, ds;
};

// The frame of the mean direction: half the angle of the doubled-angle
// sum (a run's segments point either way along it).
inline void turned_axes(TurnedBox& n) {
  if (n.dc == 0.0 && n.ds == 0.0) {
    n.ux = 1.0;
    n.uy = 0.0;
    return;
  }
  const f64 phi = 0.5 * std::atan2(n.ds, n.dc);
  n.ux = std::cos(phi);
  n.uy = std::sin(phi);
}

// Takes the point q (about the local point) into the box; the first point
// taken starts it. (Finite values: plain comparisons.)
inline void turned_take(TurnedBox& n, f64 qx, f64 qy, bool& first) {
  const f64 s = qx * n.ux + qy * n.uy, t = qy * n.ux - qx * n.uy;
  if (first) {
    n.s0 = n.s1 = s;
    n.t0 = n.t1 = t;
    first = false;
    return;
  }
  n.s0 = s < n.s0 ? s : n.s0;
  n.s1 = s > n.s1 ? s : n.s1;
  n.t0 = t < n.t0 ? t : n.t0;
  n.t1 = t > n.t1 ? t : n.t1;
}

// Grows the box by mu on every side (the rounding of its making).
inline void turned_grow(TurnedBox& n, f64 mu) {
  n.s0 -= mu;
  n.s1 += mu;
  n.t0 -= mu;
  n.t1 += mu;
}

// The parent n of runs l and r: its direction from their summed vectors,
// its turned box over their boxes' corners (not yet grown).
inline void turned_join(TurnedBox& n, const TurnedBox& l, const TurnedBox& r) {
  n.dc = l.dc + r.dc;
  n.ds = l.ds + r.ds;
  turned_axes(n);
  bool first = true;
  for (const TurnedBox* c : {&l, &r}) {
    for (const f64 s : {c->s0, c->s1})
      for (const f64 t : {c->t0, c->t1})
        turned_take(n, s * c->ux - t * c->uy, s * c->uy + t * c->ux, first);
  }
}

// The least and greatest of a over the turned box of n (rounding
// included). A value that is not finite leaves the range unbounded or
// undefined, never one-sided: the error bound sums every term.
inline void turned_range(const SideAffine& a, const TurnedBox& n, f64& lo, f64& hi) {
  const f64 al = a.gx * n.ux + a.gy * n.uy, be = a.gy * n.ux - a.gx * n.uy;
  const f64 as0 = al * n.s0, as1 = al * n.s1, bt0 = be * n.t0, bt1 = be * n.t1;
  const f64 err = 8.0 * kTurnedEps *
                  (std::fabs(a.f0) + std::fabs(al) * (std::fabs(n.s0) + std::fabs(n.s1)) +
                   std::fabs(be) * (std::fabs(n.t0) + std::fabs(n.t1)));
  lo = a.f0 + (as0 < as1 ? as0 : as1) + (bt0 < bt1 ? bt0 : bt1) - err;
  hi = a.f0 + (as0 < as1 ? as1 : as0) + (bt0 < bt1 ? bt1 : bt0) + err;
}

}  // namespace tarvik::detail
