// Fillets: a straight into an arc and the mirror case, two arcs, checked
// against the geometry of tangent circles; the least leg, tangent segments,
// two straights and a move to national-grid coordinates.
#include "route/chains/fillet.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "alignment/kernel/kernel.hpp"
#include "base/table_view.hpp"
#include "planar/planar.hpp"

namespace tarvik::test_route_chains_fillet {

namespace {

constexpr f64 kNull = -999999.0;
constexpr f64 kU = 12345.0;  // an output the routine must not write

struct Result {
  i32 code = 0;
  f64 t1x = kU, t1y = kU, t2x = kU, t2y = kU, bulge = kU, distance = kU, length = kU;
};

Result fillet(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 b1, f64 b2, f64 least) {
  Result r;
  r.code = PCH_FILLET_ENTRY(x1, y1, x2, y2, x3, y3, b1, b2, 0.0, least, r.t1x, r.t1y, r.t2x, r.t2y,
                            r.bulge, r.distance, r.length, kNull);
  return r;
}

// The circle of the fillet from its bulge, found by hand: the radius from
// the chord and the central angle, the centre left of T1 -> T2 for a
// counter-clockwise fillet.
void fillet_circle(const Result& r, f64& cx, f64& cy, f64& R) {
  const f64 theta = 4.0 * std::atan(std::fabs(r.bulge));
  const f64 c = std::hypot(r.t2x - r.t1x, r.t2y - r.t1y);
  R = c / (2.0 * std::sin(theta / 2.0));
  const f64 h = std::sqrt(R * R - c * c / 4.0);
  const f64 ux = (r.t2x - r.t1x) / c, uy = (r.t2y - r.t1y) / c;
  const f64 side = r.bulge > 0.0 ? 1.0 : -1.0;
  cx = (r.t1x + r.t2x) / 2.0 - side * uy * h;
  cy = (r.t1y + r.t2y) / 2.0 + side * ux * h;
}

// The arc P -> Q of bulge b: centre, radius, clockwise ends.
struct Arc {
  f64 cx, cy, r, sx, sy, ex, ey;
  Arc(f64 px, f64 py, f64 qx, f64 qy, f64 b) {
    CIR_ARC_FROM_BULGE(px, py, qx, qy, b, cx, cy, r, sx, sy, ex, ey);
  }
  // T on the arc within its span, and the circle (C, R) touching it at T.
  void expect_touch(f64 tx, f64 ty, f64 fx, f64 fy, f64 R) const {
    EXPECT_NEAR(std::hypot(tx - cx, ty - cy), r, 1e-6);
    EXPECT_EQ(GPR_ARC_INTERIOR_TEST(cx, cy, sx, sy, ex, ey, tx, ty, 1e-9), 3);
    const f64 d = std::hypot(fx - cx, fy - cy);
    EXPECT_TRUE(std::fabs(d - (r - R)) < 1e-6 || std::fabs(d - (r + R)) < 1e-6 ||
                std::fabs(d - (R - r)) < 1e-6)
        << d << " " << r << " " << R;
    EXPECT_NEAR(std::fabs(PLN_TRI_AREA(cx, cy, fx, fy, tx, ty)), 0.0, 1e-6 * (r + R) * (r + R));
  }
};

TEST(Fillet, StraightIntoArc) {
  for (const f64 m : {0.0, 1.0}) {
    const f64 ox = 5e5 * m, oy = 5e6 * m;
    const Result r = fillet(ox - 100, oy, ox, oy, ox + 60, oy + 60, 0.0, 0.2, 0.1);
    ASSERT_EQ(r.code, 0);
    f64 cx = 0, cy = 0, R = 0;
    fillet_circle(r, cx, cy, R);
    // T1 on the straight, nearer P1; the centre |R| above it.
    EXPECT_NEAR(r.t1y, oy, 1e-7);
    EXPECT_GT(r.t1x, ox - 100);
    EXPECT_LT(r.t1x, ox);
    EXPECT_NEAR(cx, r.t1x, 1e-6);
    EXPECT_NEAR(cy - oy, R, 1e-6);
    Arc(ox, oy, ox + 60, oy + 60, 0.2).expect_touch(r.t2x, r.t2y, cx, cy, R);
    EXPECT_NEAR(r.length, R * 4.0 * std::atan(std::fabs(r.bulge)), 1e-6);
    EXPECT_LT(std::hypot(r.t1x - (ox - 100), r.t1y - oy), std::hypot(r.t2x - (ox - 100), r.t2y - oy));
  }
}

TEST(Fillet, ArcIntoStraightAndTwoArcs) {
  // The mirror: the arc first, then the straight on.
  const Result r = fillet(-60, -60, 0, 0, 100, 0, 0.2, 0.0, 0.1);
  ASSERT_EQ(r.code, 0);
  f64 cx = 0, cy = 0, R = 0;
  fillet_circle(r, cx, cy, R);
  Arc(-60, -60, 0, 0, 0.2).expect_touch(r.t1x, r.t1y, cx, cy, R);
  EXPECT_NEAR(r.t2y, 0.0, 1e-7);
  EXPECT_GT(r.t2x, 0.0);
  EXPECT_NEAR(cx, r.t2x, 1e-6);
  EXPECT_NEAR(std::fabs(cy), R, 1e-6);
  // Two arcs meeting at a corner.
  const Result a = fillet(-100, 0, 0, 0, 60, 60, 0.2, 0.2, 0.1);
  ASSERT_EQ(a.code, 0);
  fillet_circle(a, cx, cy, R);
  Arc(-100, 0, 0, 0, 0.2).expect_touch(a.t1x, a.t1y, cx, cy, R);
  Arc(0, 0, 60, 60, 0.2).expect_touch(a.t2x, a.t2y, cx, cy, R);
  EXPECT_NEAR(a.length, R * 4.0 * std::atan(std::fabs(a.bulge)), 1e-6);
}

TEST(Fillet, MirroredCornersMirrorTheFillet) {
  // Mirrored in y = 0 every corner gives the mirrored fillet, its bulge
  // negated.
  const struct {
    f64 x1, y1, x3, y3, b1, b2;
  } cases[] = {{-100, 0, 60, 60, 0.0, 0.2},  {-100, 0, 60, 60, 0.0, -0.3},
               {-60, -60, 100, 0, 0.2, 0.0}, {-100, 0, 60, 60, 0.2, 0.2}};
  for (const auto& c : cases) {
    const Result r = fillet(c.x1, c.y1, 0, 0, c.x3, c.y3, c.b1, c.b2, 0.1);
    const Result m = fillet(c.x1, -c.y1, 0, 0, c.x3, -c.y3, -c.b1, -c.b2, 0.1);
    ASSERT_EQ(r.code, 0) << c.b1 << " " << c.b2;
    ASSERT_EQ(m.code, 0) << c.b1 << " " << c.b2;
    EXPECT_NEAR(m.t1x, r.t1x, 1e-9);
    EXPECT_NEAR(m.t1y, -r.t1y, 1e-9);
    EXPECT_NEAR(m.t2x, r.t2x, 1e-9);
    EXPECT_NEAR(m.t2y, -r.t2y, 1e-9);
    EXPECT_NEAR(m.bulge, -r.bulge, 1e-12);
    EXPECT_NEAR(m.length, r.length, 1e-9);
    // The fillet turns the way the corner turns.
    EXPECT_EQ(r.bulge > 0.0, PLN_TRI_AREA(c.x1, c.y1, 0, 0, c.x3, c.y3) > 0.0) << c.b1 << " " << c.b2;
  }
}

TEST(Fillet, LeastLegTangentsAndStraights) {
  // A straight of length 10, least leg 20: the first leg (5) is below half
  // of it at once; nothing is written.
  Result r = fillet(-10, 0, 0, 0, 60, 60, 0.0, 0.2, 20.0);
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.t1x, kU);
  EXPECT_EQ(r.bulge, kU);
  // A least leg of 0 or below works as 0.1.
  const Result z = fillet(-100, 0, 0, 0, 60, 60, 0.0, 0.2, -5.0);
  const Result t = fillet(-100, 0, 0, 0, 60, 60, 0.0, 0.2, 0.1);
  EXPECT_EQ(z.code, t.code);
  EXPECT_EQ(z.t1x, t.t1x);
  EXPECT_EQ(z.bulge, t.bulge);
  // A straight continuing the arc's tangent at V; two arcs of one circle.
  const f64 b = std::tan(3.141592653589793 / 8.0);  // a quarter circle about (0, 10)
  EXPECT_EQ(fillet(-50, 0, 0, 0, 10, 10, 0.0, b, 0.1).code, -1);
  EXPECT_EQ(fillet(-10, 10, 0, 0, 10, 10, b, b, 0.1).code, -1);
  // Two straights: no fillet is built, nothing is written.
  r = fillet(-10, 0, 0, 0, 10, 10, 0.0, 5e-5, 0.1);
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.t1x, kU);
  EXPECT_EQ(r.t2y, kU);
}

TEST(Fillet, TangentCirclesSwappedKeepTheFirstPointOnCircleOne) {
  // Circle 1 about (0, 0) of radius 10, circle 2 about (30, 0) of radius 5,
  // touched at (30, 5). By hand: the circles touching y = 5 at (30, 5) have
  // centres (30, 5 + s), radius |s|; touching circle 1 from outside,
  // 900 + (5 + s)^2 = (|s| + 10)^2 gives s = 82.5 and s = -27.5. Their
  // points on circle 1 lie on the rays to the centres: 10 (30, 87.5) / 92.5
  // and 10 (30, -22.5) / 37.5 = (8, -6). Each record starts on circle 1.
  f64 recs[2 * tc::kSize] = {};
  ASSERT_EQ(PCH_TANGENT_CIRCLES_SWAPPED(0, 0, 10, 30, 0, 5, 30, 5, recs, 1e-9), 2);
  const Mat<const f64> r(recs, tc::kSize, 2);
  const f64 want[2][5] = {{30, 87.5, 82.5, 300.0 / 92.5, 875.0 / 92.5}, {30, -22.5, 27.5, 8, -6}};
  for (i32 k = 1; k <= 2; ++k) {
    const f64* w = want[k - 1];
    EXPECT_NEAR(r(tc::kCX, k), w[0], 1e-9) << k;
    EXPECT_NEAR(r(tc::kCY, k), w[1], 1e-9) << k;
    EXPECT_NEAR(r(tc::kR, k), w[2], 1e-9) << k;
    EXPECT_NEAR(r(tc::kT1X, k), w[3], 1e-9) << k;
    EXPECT_NEAR(r(tc::kT1Y, k), w[4], 1e-9) << k;
    EXPECT_NEAR(r(tc::kT2X, k), 30.0, 1e-9) << k;
    EXPECT_NEAR(r(tc::kT2Y, k), 5.0, 1e-9) << k;
  }
}

}  // namespace

}  // namespace tarvik::test_route_chains_fillet
