// Radius refinement of circles through a point tangent to two circles.
#include "alignment/tangent/two_circles/radius_refine.hpp"

#include <cmath>

#include "alignment/tangent/records.hpp"
#include "planar/planar.hpp"

namespace tarvik {

using detail::TcRec;

namespace {

constexpr f64 kNearestStart = 10000000.0;
constexpr f64 kDepth = f32(0.1f);          // depth of the probe point below the boundary, times R
constexpr f64 kGrowth = f32(0.05f);        // relative growth of the probe radius
constexpr f64 kBracketHalf = f32(0.001f);  // half width of the bisection bracket

// The circle of radius R nearest the centre (x, y): 0 when none. The work
// records hold their touching points in the order circle 1, circle 2 (the
// given-radius construction puts the outer circle's first when circle 1
// lies inside circle 2).
i32 nearest_of_radius(f64 x1, f64 y1, f64 r1, f64 x2, f64 y2, f64 r2, f64 R, f64 x, f64 y,
                      f64* work, f64 tol) {
  const i32 n = TCC_BY_RADIUS(x1, y1, r1, x2, y2, r2, R, work, tol);
  const i32 rel = PLN_CIRCLE_VS_CIRCLE(x1, y1, r1, x2, y2, r2, tol);
  if (rel == 20 || rel == 21) detail::swap_touch_range(work, 1, n, kRadiusCirclesMax);
  i32 k = 0;
  TCC_NEAREST_CENTRE(work, n, x, y, k);
  return k;
}

}  // namespace

void TCC_KEEP_BETTER(f64& bx, f64& by, f64& bR, f64 cx, f64 cy, f64 cR, f64 px, f64 py) {
  const f64 eb = std::fabs(PLN_DIST(px, py, bx, by) - bR);
  const f64 ec = std::fabs(PLN_DIST(px, py, cx, cy) - cR);
  if (eb > ec) {
    bx = cx;
    by = cy;
    bR = cR;
  }
}

void TCC_NEAREST_CENTRE(const f64* records, i32 n, f64 x, f64 y, i32& k) {
  k = 0;
  f64 best = kNearestStart;
  if (n <= 0) return;
  const Mat<const f64> t(records, tc::kSize, n);
  for (i32 i = 1; i <= n; ++i) {
    const f64 e = PLN_DIST(x, y, t(tc::kCX, i), t(tc::kCY, i));
    if (e < best) {
      best = e;
      k = i;
    }
  }
}

void TCC_REFINE_RADIUS(f64 x1, f64 y1, f64 r1, f64 x2, f64 y2, f64 r2, f64 px, f64 py, f64* cand,
                       f64 tol) {
  const TcRec c = detail::load_cells(cand);
  const f64 d = PLN_DIST(px, py, c.cx, c.cy);
  if (PLN_EQ_TOL(d, c.R, tol) == 1) return;
  f64 step = std::fabs(d - c.R) / 10.0;
  for (i32 k = 1; k <= kRefinePasses; ++k) {
    i32 done = 0;
    TCC_STEP_RADIUS(x1, y1, r1, x2, y2, r2, px, py, step, cand, tol, done);
    if (done == 1) return;
    step = step / 10.0;
  }
}

void TCC_STEP_RADIUS(f64 x1, f64 y1, f64 r1, f64 x2, f64 y2, f64 r2, f64 px, f64 py, f64 step,
                     f64* cand, f64 tol, i32& done) {
  done = 0;
  TcRec c = detail::load_cells(cand);
  const i32 h = PLN_POINT_VS_CIRCLE(c.cx, c.cy, c.R, px, py, tol);
  if (h == 3) {
    done = 1;
    return;
  }
  i32 direction = 1;
  TCC_STEP_DIRECTION(x1, y1, r1, x2, y2, r2, px, py, c.cx, c.cy, c.R, direction, tol);
  const bool inside = h == 1 || h == 2;
  const f64 inc = inside == (direction == 1) ? step : -step;
  f64 work[tc::kSize * kRadiusCirclesMax] = {};
  for (i32 i = 1; i <= kStepIncrements; ++i) {
    c.R = c.R + inc;
    detail::store_cells(cand, c);
    const i32 k = nearest_of_radius(x1, y1, r1, x2, y2, r2, c.R, c.cx, c.cy, work, tol);
    if (k == 0) continue;
    c = detail::load_rec(work, k, kRadiusCirclesMax);
    detail::store_cells(cand, c);
    const i32 pos = PLN_POINT_VS_CIRCLE(c.cx, c.cy, c.R, px, py, tol);
    if (pos == 3) {
      done = 1;
      return;
    }
    if (pos != h) return;  // P changed sides: the next pass steps back finer
  }
}

void TCC_STEP_DIRECTION(f64 x1, f64 y1, f64 r1, f64 x2, f64 y2, f64 r2, f64 px, f64 py, f64 cx,
                        f64 cy, f64 R, i32& direction, f64 tol) {
  direction = 1;
  // Q: the candidate's boundary point on P's side of its centre.
  if (PLN_DIST(cx, cy, px, py) == 0.0) return;  // P at the centre: no side
  f64 ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
  i32 flag = 1;
  PLN_CIRCLE_X_LINE(cx, cy, R, cx, cy, px, py, ax, ay, bx, by, flag);
  if (flag != 0) return;
  f64 qx = ax, qy = ay;
  if (PLN_DIST(bx, by, px, py) < PLN_DIST(ax, ay, px, py)) {
    qx = bx;
    qy = by;
  }
  // S a little inside the boundary at Q; compare its depth in the candidate
  // with its depth in the circle of a slightly larger radius.
  f64 sx = qx, sy = qy;
  PLN_POINT_ALONG(qx, qy, cx, cy, kDepth * R, sx, sy);
  const f64 g = PLN_DIST(sx, sy, cx, cy);
  const f64 Rg = kGrowth * R + R;
  f64 work[tc::kSize * kRadiusCirclesMax] = {};
  const i32 k = nearest_of_radius(x1, y1, r1, x2, y2, r2, Rg, cx, cy, work, tol);
  // Near the largest circle of the candidate's family the larger radius
  // finds none of that family: none at all, or only circles of another
  // family, farther from the candidate than the family's circle of the
  // slightly smaller radius. That circle then decides, the other way round:
  // S deeper in it than in the candidate means a larger radius draws the
  // boundary inwards.
  const f64 Rs = R - kGrowth * R;
  f64 less[tc::kSize * kRadiusCirclesMax] = {};
  const i32 m = nearest_of_radius(x1, y1, r1, x2, y2, r2, Rs, cx, cy, less, tol);
  const TcRec o = k != 0 ? detail::load_rec(work, k, kRadiusCirclesMax) : TcRec{};
  if (m != 0) {
    const TcRec u = detail::load_rec(less, m, kRadiusCirclesMax);
    if (k == 0 || PLN_DIST(u.cx, u.cy, cx, cy) < PLN_DIST(o.cx, o.cy, cx, cy)) {
      if (!(u.R - PLN_DIST(sx, sy, u.cx, u.cy) > R - g)) direction = 2;
      return;
    }
  }
  if (k == 0) return;
  if (o.R - PLN_DIST(sx, sy, o.cx, o.cy) > R - g) direction = 2;
}

i32 TCC_RADIUS_BRACKET(f64 cx, f64 cy, f64 R, f64 px, f64 py, f64& low, f64& high, f64& refx,
                       f64& refy, f64 tol) {
  refx = cx;
  refy = cy;
  low = high = R;
  const i32 pos = PLN_POINT_VS_CIRCLE(cx, cy, R, px, py, tol);
  if (pos != 3) {
    const f64 d = PLN_DIST(px, py, cx, cy);
    low = d - kBracketHalf;
    high = d + kBracketHalf;
  }
  return pos;
}

void TCC_BISECT_RADIUS(f64 x1, f64 y1, f64 r1, f64 x2, f64 y2, f64 r2, f64 px, f64 py, f64* cand,
                       f64 tol) {
  TcRec c = detail::load_cells(cand);
  f64 low = 0.0, high = 0.0, refx = 0.0, refy = 0.0;
  TCC_RADIUS_BRACKET(c.cx, c.cy, c.R, px, py, low, high, refx, refy, tol);
  // Which way the radius must go for P inside, as the stepping decides it:
  // up where a larger radius draws the boundary near P inwards (1), down
  // where it pushes it outwards (2).
  i32 direction = 1;
  if (PLN_EQ_TOL(low, high, tol) == 0) {
    TCC_STEP_DIRECTION(x1, y1, r1, x2, y2, r2, px, py, c.cx, c.cy, c.R, direction, tol);
  }
  f64 work[tc::kSize * kRadiusCirclesMax] = {};
  for (i32 it = 0; it < kBisectRadiusMax && PLN_EQ_TOL(low, high, tol) == 0; ++it) {
    c.R = (low + high) * 0.5;
    detail::store_cells(cand, c);
    const i32 k = nearest_of_radius(x1, y1, r1, x2, y2, r2, c.R, refx, refy, work, tol);
    if (k == 0) return;
    c = detail::load_rec(work, k, kRadiusCirclesMax);
    detail::store_cells(cand, c);
    const i32 pos = PLN_POINT_VS_CIRCLE(c.cx, c.cy, c.R, px, py, tol);
    if (pos == 3) return;
    if ((pos == 0) == (direction == 1)) {
      high = c.R;
    } else {
      low = c.R;
    }
  }
}

}  // namespace tarvik
