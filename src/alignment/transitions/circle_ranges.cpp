// Admissible ranges of the two-clothoid connections through an intermediate
// radius: the chain laid from the top of circle 1, the reach search for the
// smallest outer RM, and the distances a given RM can bridge.
#include "alignment/transitions/circle_ranges.hpp"

#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "alignment/transitions/chain.hpp"
#include "base/table_view.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

using detail::Element;

constexpr i32 kClockwiseUntested = -1;  // turn code: clockwise, start not tested
constexpr f64 kReachTol = f32(0.1f);    // distance match and radius offset of the search
constexpr i32 kMaxSteps = 1000000;      // steps of RM0 before the search gives up
constexpr i32 kMaxHalvings = 200;       // bound of its bisection
constexpr f64 kLengthFactor = 6.3;      // above the longest length over its smaller radius (6.26)

// Centre of the end circle of the chain of the given lengths through RM,
// laid from circle 1; false when a clothoid cannot be built.
bool chain_end(f64 X1, f64 Y1, f64 R1, f64 R2, f64 L1, f64 L2, f64 RM, f64& xe, f64& ye) {
  Element e1, e2;
  f64 xm = 0.0, ym = 0.0;
  return CCT_LIMIT_GEOMETRY(X1, Y1, R1, R2, L1, L2, RM, e1.r1, e1.r2, e1.l, e1.x, e1.y, e1.dx,
                            e1.dy, e2.r1, e2.r2, e2.l, e2.x, e2.y, e2.dx, e2.dy, xm, ym, xe,
                            ye) == 0;
}

// Distance bridged by the longest clothoids through RM; len is the sum of
// their lengths.
bool reach(f64 X1, f64 Y1, f64 R1, f64 R2, f64 RM, f64& r, f64& len) {
  f64 lmin1 = 0.0, lmax1 = 0.0, lmin2 = 0.0, lmax2 = 0.0;
  ELM_CLOTHOID_LENGTH_BOUNDS(RM, R1, lmin1, lmax1);
  ELM_CLOTHOID_LENGTH_BOUNDS(RM, R2, lmin2, lmax2);
  f64 xe = 0.0, ye = 0.0;
  if (!chain_end(X1, Y1, R1, R2, lmax1, lmax2, RM, xe, ye)) return false;
  r = PLN_DIST(X1, Y1, xe, ye);
  len = lmax1 + lmax2;
  // An end that is not a number (radii so large that the chain's centres
  // overflow) is no chain: such a reach neither matches nor brackets the
  // distance, and the search would step on through all its radii for it.
  return !std::isnan(r);
}

// The smallest outer RM that reaches; fast = false steps to the end of an
// unreachable range.
i32 limits(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, bool fast, f64& RMMIN, f64& RMMAX) {
  f64 ranges[6] = {};
  if (ELM_CIRCLE_PAIR_RANGES(X1, Y1, R1, X2, Y2, R2, ranges) <= 0) return ccr::kNoRange;
  const Mat<const f64> rg(ranges, 2, 3);
  const f64 rmmax = rg(2, 1);
  const f64 rm0 = rg(1, 1) + kReachTol;
  const f64 d12 = PLN_DIST(X1, Y1, X2, Y2);

  // A chain's end centre lies within R1 + (its two lengths) + R2 of C1, and
  // each length within 6.26 times its circle's radius: beyond that no RM
  // reaches and the steps would run in vain.
  const f64 most = (R1 + R2) * (1.0 + kLengthFactor);
  if (!(d12 - kReachTol <= most * (1.0 + 1e-9) + 1e-6)) return ccr::kNotFound;

  // From RM = max(1e5, R1, R2) on the lengths no longer change (the bounds
  // count a larger radius as 1e5) and only the curvature 1/RM at the joint
  // does: it changes the curvature along the chain by at most 1/RM, its
  // heading at arc length s by s/RM, so the end centre moves by less than
  // (len^2 / 2 + R2 len) / RM for every larger RM. When even that cannot
  // bring the reach to d12 - 0.1, no later step can end the search.
  const f64 settled = std::fmax(1e5, std::fmax(R1, R2));
  auto hopeless = [&](f64 rm, f64 r, f64 len) {
    if (!fast || !(rm >= settled)) return false;
    const f64 spread = (len * len / 2.0 + R2 * len) / rm;
    return r + 2.0 * spread + 1e-6 * (1.0 + d12) < d12 - kReachTol;
  };

  f64 rm = rm0, r = 0.0, len = 0.0;
  if (!reach(X1, Y1, R1, R2, rm, r, len)) return ccr::kNotFound;
  if (!(r >= d12)) {
    bool found = false, bracket = false;
    for (i32 k = 0; k < kMaxSteps; ++k) {
      rm = rm + rm0;
      if (!reach(X1, Y1, R1, R2, rm, r, len)) return ccr::kNotFound;
      if (std::fabs(r - d12) < kReachTol) {
        found = true;
        break;
      }
      if (r > d12) {
        bracket = true;
        break;
      }
      if (hopeless(rm, r, len)) return ccr::kNotFound;
    }
    if (bracket) {
      f64 lo = rm - rm0, hi = rm;
      for (i32 it = 0; it < kMaxHalvings && !found; ++it) {
        rm = (lo + hi) / 2.0;
        if (!(lo < rm && rm < hi)) break;
        if (!reach(X1, Y1, R1, R2, rm, r, len)) return ccr::kNotFound;
        if (std::fabs(r - d12) < kReachTol) {
          found = true;
        } else if (r < d12) {
          lo = rm;
        } else {
          hi = rm;
        }
      }
    }
    if (!found) return ccr::kNotFound;
  }
  RMMIN = rm + kReachTol;
  RMMAX = rmmax;
  return 0;
}

i32 radii_limits(f64 R1, f64 R2, f64 RM, f64 pull, f64& DMIN, f64& DMAX) {
  f64 lmin1 = 0.0, lmax1 = 0.0, lmin2 = 0.0, lmax2 = 0.0;
  ELM_CLOTHOID_LENGTH_BOUNDS(RM, R1, lmin1, lmax1);
  ELM_CLOTHOID_LENGTH_BOUNDS(RM, R2, lmin2, lmax2);
  f64 ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
  if (!chain_end(0.0, 0.0, R1, R2, lmin1 + pull, lmin2 + pull, RM, ax, ay) ||
      !chain_end(0.0, 0.0, R1, R2, lmax1 - pull, lmax2 - pull, RM, bx, by)) {
    return ccr::kNoChain;
  }
  const f64 da = PLN_DIST(0.0, 0.0, ax, ay), db = PLN_DIST(0.0, 0.0, bx, by);
  DMIN = std::fmin(da, db);
  DMAX = std::fmax(da, db);
  return 0;
}

}  // namespace

i32 CCT_LIMIT_GEOMETRY(f64 X1, f64 Y1, f64 R1, f64 R2, f64 L1, f64 L2, f64 RM, f64& E1R1, f64& E1R2,
                       f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2,
                       f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY, f64& XM, f64& YM,
                       f64& XE, f64& YE) {
  f64 lmax = 0.0;
  const i32 c1 = CCT_CLOTHOID_FROM_CIRCLE(X1, Y1, R1, X1, Y1 + R1, kClockwiseUntested, RM, L1, lmax,
                                          XM, YM, E1R1, E1R2, E1L, E1X, E1Y, E1DX, E1DY);
  if (c1 != 0) return c1;
  f64 ex = 0.0, ey = 0.0;
  CLO_END_POINT(E1R1, E1R2, E1L, E1X, E1Y, E1X + E1DX, E1Y + E1DY, 0.0, ex, ey);
  return CCT_CLOTHOID_FROM_CIRCLE(XM, YM, RM, ex, ey, kClockwiseUntested, R2, L2, lmax, XE, YE,
                                  E2R1, E2R2, E2L, E2X, E2Y, E2DX, E2DY);
}

i32 CCT_LIMITS(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64& RMMIN, f64& RMMAX) {
  return limits(X1, Y1, R1, X2, Y2, R2, true, RMMIN, RMMAX);
}

i32 CCT_LIMITS_plain(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64& RMMIN, f64& RMMAX) {
  return limits(X1, Y1, R1, X2, Y2, R2, false, RMMIN, RMMAX);
}

i32 CCT_RADII_LIMITS(f64 R1, f64 R2, f64 RM, f64& DMIN, f64& DMAX) {
  return radii_limits(R1, R2, RM, 0.0, DMIN, DMAX);
}

i32 CCT_RADII_LIMITS_IN(f64 R1, f64 R2, f64 RM, f64& DMIN, f64& DMAX) {
  return radii_limits(R1, R2, RM, RM / 100.0, DMIN, DMAX);
}

}  // namespace tarvik
