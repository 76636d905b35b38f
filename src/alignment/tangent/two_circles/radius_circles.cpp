// Circles of a given radius R tangent to two circles.
//
// A solution's centre X lies at distance ra from the first centre and rb from
// the second, where each offset radius is r + R (the solution touches that
// circle from outside), r - R (it lies inside it) or R - r (it encloses it).
// Each relation of the two circles admits a few such families; a family's
// centres are the crossings of its two offset circles. At the radius where
// those offset circles only touch, the family shrinks to one circle on the
// line of centres, which is then built directly from its two touching points
// (the offset circles would give nothing or two nearly equal circles).
#include "alignment/tangent/two_circles/radius_circles.hpp"

#include <cmath>

#include "alignment/tangent/records.hpp"
#include "planar/planar.hpp"

namespace tarvik {

using detail::TcRec;

namespace {

constexpr f64 kTouchTol = f32(0.001f);  // the solution touches from outside

// Where a centre-line circle touches a given circle: its point facing the
// other centre (near) or the opposite one (far).
enum class End { kNear, kFar };

// The radius at which a family shrinks to the circle on the line of centres
// from t1 to t2.
struct Special {
  f64 radius;
  End e1, e2;
};

// One family: offset radii about the first and second centre, whether the
// relation admits it at this R, and up to two radii where it shrinks.
struct Family {
  f64 ra, rb;
  bool on;
  Special s[2];
  i32 nspecial;
};

struct Pair {
  f64 cx1, cy1, r1, cx2, cy2, r2, R, tol;
};

void append(f64* records, i32& count, const TcRec& r) {
  if (count >= kRadiusCirclesMax) return;  // never reached: at most 8 arise
  ++count;
  detail::store_rec(records, count, kRadiusCirclesMax, r);
}

// The circle of radius R on the line of centres whose diameter runs from the
// given end of circle 1 to the given end of circle 2.
void centre_line_circle(const Pair& p, End e1, End e2, f64* records, i32& count) {
  f64 ux = 0.0, uy = 0.0, d = 0.0;
  PLN_UNIT_DIR(p.cx1, p.cy1, p.cx2, p.cy2, ux, uy, d);
  const f64 s1 = e1 == End::kNear ? p.r1 : -p.r1;
  const f64 s2 = e2 == End::kNear ? -p.r2 : p.r2;
  TcRec r;
  r.t1x = p.cx1 + s1 * ux;
  r.t1y = p.cy1 + s1 * uy;
  r.t2x = p.cx2 + s2 * ux;
  r.t2y = p.cy2 + s2 * uy;
  r.cx = (r.t1x + r.t2x) / 2.0;
  r.cy = (r.t1y + r.t2y) / 2.0;
  r.R = p.R;
  append(records, count, r);
}

// Runs the families in order: a family at one of its shrinking radii gives
// its centre-line circle, any other its offset-circle crossings.
void run_families(const Pair& p, const Family* f, i32 nf, i32& count, f64* records) {
  count = 0;
  for (i32 k = 0; k < nf; ++k) {
    if (!f[k].on) continue;
    bool special = false;
    for (i32 j = 0; j < f[k].nspecial && !special; ++j) {
      if (PLN_EQ_TOL(p.R, f[k].s[j].radius, p.tol) == 1) {
        centre_line_circle(p, f[k].s[j].e1, f[k].s[j].e2, records, count);
        special = true;
      }
    }
    if (!special) {
      TCC_OFFSET_CIRCLES_MEET(p.cx1, p.cy1, p.r1, p.cx2, p.cy2, p.r2, p.R, f[k].ra, f[k].rb,
                              records, count);
    }
  }
}

}  // namespace

void TCC_TOUCH_POINT(f64 x, f64 y, f64 R, f64 cx, f64 cy, f64 r, f64& tx, f64& ty) {
  const f64 e = PLN_DIST(x, y, cx, cy);
  if (std::fabs(e - (R + r)) < kTouchTol || R > r) {
    PLN_POINT_ALONG(x, y, cx, cy, R, tx, ty);
  } else {
    PLN_POINT_ALONG(cx, cy, x, y, r, tx, ty);
  }
}

void TCC_OFFSET_CIRCLES_MEET(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64 R, f64 ra,
                             f64 rb, f64* records, i32& count) {
  f64 lx = 0.0, ly = 0.0, rx = 0.0, ry = 0.0;
  i32 flag = 1;
  CIR_CIRCLES_MEET(cx1, cy1, ra, cx2, cy2, rb, lx, ly, rx, ry, flag);
  if (flag != 0) return;
  const f64 xs[2] = {lx, rx}, ys[2] = {ly, ry};
  for (i32 k = 0; k < 2; ++k) {
    TcRec r;
    r.cx = xs[k];
    r.cy = ys[k];
    r.R = R;
    TCC_TOUCH_POINT(r.cx, r.cy, R, cx1, cy1, r1, r.t1x, r.t1y);
    TCC_TOUCH_POINT(r.cx, r.cy, R, cx2, cy2, r2, r.t2x, r.t2y);
    append(records, count, r);
  }
}

void TCC_R_APART(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64 R, i32& count,
                 f64* records, f64 tol) {
  const Pair p{cx1, cy1, r1, cx2, cy2, r2, R, tol};
  const f64 d = PLN_DIST(cx1, cy1, cx2, cy2);
  const End n = End::kNear, f = End::kFar;
  const Family fam[] = {
      // outside both; shrinks to the gap between the near points
      {r1 + R, r2 + R, true, {{(d - r1 - r2) / 2.0, n, n}}, 1},
      // enclosing both
      {R - r1, R - r2, R > r1 && R > r2, {{(d + r1 + r2) / 2.0, f, f}}, 1},
      // outside circle 1, enclosing circle 2
      {r1 + R, R - r2, R > r2, {{(d - r1 + r2) / 2.0, n, f}}, 1},
      // enclosing circle 1, outside circle 2
      {R - r1, r2 + R, R > r1, {{(d + r1 - r2) / 2.0, f, n}}, 1},
  };
  run_families(p, fam, 4, count, records);
}

void TCC_R_OUTER_TOUCH(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64 R, i32& count,
                       f64* records, f64 tol) {
  const Pair p{cx1, cy1, r1, cx2, cy2, r2, R, tol};
  const End f = End::kFar;
  const Family fam[] = {
      {r1 + R, r2 + R, true, {}, 0},                             // outside both
      {R - r1, R - r2, R > r1 && R > r2, {{r1 + r2, f, f}}, 1},  // enclosing both
  };
  run_families(p, fam, 2, count, records);
}

void TCC_R_CROSSING(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64 R, i32& count,
                    f64* records, f64 tol) {
  const Pair p{cx1, cy1, r1, cx2, cy2, r2, R, tol};
  const f64 d = PLN_DIST(cx1, cy1, cx2, cy2);
  const End n = End::kNear, f = End::kFar;
  const Family fam[] = {
      // enclosing both
      {R - r1, R - r2, R > r1 && R > r2, {{(r1 + r2 + d) / 2.0, f, f}}, 1},
      // outside both
      {r1 + R, r2 + R, true, {}, 0},
      // outside circle 1, inside circle 2
      {r1 + R, r2 - R, R < r2, {{(r2 - r1 + d) / 2.0, n, f}}, 1},
      // inside circle 1, outside circle 2
      {r1 - R, r2 + R, R < r1, {{(r1 - r2 + d) / 2.0, f, n}}, 1},
      // inside both (in the lens)
      {r1 - R, r2 - R, R < r1 && R < r2, {{(r1 + r2 - d) / 2.0, n, n}}, 1},
  };
  run_families(p, fam, 5, count, records);
}

void TCC_R_NESTED(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64 R, i32& count,
                  f64* records, f64 tol) {
  const Pair p{cx1, cy1, r1, cx2, cy2, r2, R, tol};
  const f64 d = PLN_DIST(cx1, cy1, cx2, cy2);
  const End n = End::kNear, f = End::kFar;
  const Family fam[] = {
      // inside the outer circle, enclosing the inner one
      {r1 - R,
       R - r2,
       R < r1 && R > r2,
       {{(r1 + r2 + d) / 2.0, f, f}, {(r1 + r2 - d) / 2.0, n, n}},
       2},
      // inside the outer circle, outside the inner one
      {r1 - R, r2 + R, R < r1, {{(r1 - r2 + d) / 2.0, f, n}, {(r1 - r2 - d) / 2.0, n, f}}, 2},
  };
  run_families(p, fam, 2, count, records);
}

void TCC_R_INNER_TOUCH(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64 R, i32& count,
                       f64* records, f64 tol) {
  const Pair p{cx1, cy1, r1, cx2, cy2, r2, R, tol};
  const End n = End::kNear, f = End::kFar;
  // Inside the outer circle and outside the inner one; at r1 - r2 the circle
  // from the point opposite the contact on the outer circle to the one
  // opposite it on the inner circle.
  const Family fam[] = {{r1 - R, r2 + R, R < r1, {{r1 - r2, f, n}}, 1}};
  run_families(p, fam, 1, count, records);
}

i32 TCC_BY_RADIUS(f64 cx1, f64 cy1, f64 r1, f64 cx2, f64 cy2, f64 r2, f64 R, f64* records,
                  f64 tol) {
  i32 count = 0;
  switch (PLN_CIRCLE_VS_CIRCLE(cx1, cy1, r1, cx2, cy2, r2, tol)) {
    case 1:
      TCC_R_CROSSING(cx1, cy1, r1, cx2, cy2, r2, R, count, records, tol);
      break;
    case 10:
      TCC_R_APART(cx1, cy1, r1, cx2, cy2, r2, R, count, records, tol);
      break;
    case 11:
      TCC_R_OUTER_TOUCH(cx1, cy1, r1, cx2, cy2, r2, R, count, records, tol);
      break;
    case 30:
      TCC_R_NESTED(cx1, cy1, r1, cx2, cy2, r2, R, count, records, tol);
      break;
    case 20:
      TCC_R_NESTED(cx2, cy2, r2, cx1, cy1, r1, R, count, records, tol);
      break;
    case 31:
      TCC_R_INNER_TOUCH(cx1, cy1, r1, cx2, cy2, r2, R, count, records, tol);
      break;
    case 21:
      TCC_R_INNER_TOUCH(cx2, cy2, r2, cx1, cy1, r1, R, count, records, tol);
      break;
    default:  // identical or concentric
      break;
  }
  return count;
}

}  // namespace tarvik
