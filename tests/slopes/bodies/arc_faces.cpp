// Faces of arc and transition segments: the quarter template, the tangent
// curve, and faces rebuilt with their other rings and entries kept.
#include "slopes/bodies/arc_faces.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "slopes/bodies/records.hpp"

namespace tarvik::test_slopes_bodies_arc_faces {

namespace {

using V = std::vector<f64>;
using I = std::vector<i32>;
using B = std::vector<i8>;

const f64 kM = SLB_ANGLE_TO_CHORD(kArcStepDeg);

TEST(SlopeArcFaces, QuarterTemplate) {
  // At 5 degrees: (0, 100), 17 points 5 degrees apart, (100, 0), the
  // centre. Room for 8: 6 steps of 5 degrees, then the end and the centre;
  // room for 3: the two ends and the centre.
  struct Case {
    i32 cap, n;
  };
  for (const Case c : {Case{1000, 20}, Case{8, 8}, Case{3, 3}}) {
    V pts(2 * c.cap);
    i32 n = 0;
    SLB_QUARTER_TEMPLATE(pts.data(), n, c.cap, kM);
    ASSERT_EQ(n, c.n);
    for (i32 k = 1; k <= n - 1; ++k) {
      const f64 a = (90.0 - 5.0 * (k - 1)) * kPi / 180.0;
      const bool end = k == n - 1;
      const f64 x = end ? 100.0 : 100.0 * std::cos(a), y = end ? 0.0 : 100.0 * std::sin(a);
      EXPECT_NEAR(pts[2 * (k - 1)], x, 1e-9) << k;
      EXPECT_NEAR(pts[2 * (k - 1) + 1], y, 1e-9) << k;
    }
    EXPECT_EQ(pts[2 * (n - 1)], 0.0);
    EXPECT_EQ(pts[2 * (n - 1) + 1], 0.0);
  }
}

TEST(SlopeArcFaces, TangentCurve) {
  // From P1 (0, 0) to P2 (60, 40) with the tangents meeting at X (60, 0): an
  // elliptic arc (semi-axes 60 and 40 about (0, 40)) tangent to both.
  V pts(2 * 1000);
  i32 n = 0;
  SLB_TANGENT_CURVE(0, 0, 60, 40, 60, 0, kM, pts.data(), n, 1000);
  ASSERT_EQ(n, 20);
  for (i32 k = 1; k <= n - 1; ++k) {
    const f64 u = pts[2 * (k - 1)] / 60.0, v = (pts[2 * (k - 1) + 1] - 40.0) / 40.0;
    EXPECT_NEAR(u * u + v * v, 1.0, 1e-12) << k;
  }
  EXPECT_NEAR(pts[0], 0.0, 1e-12);
  EXPECT_NEAR(pts[2 * (n - 2)], 60.0, 1e-12);
}

TEST(SlopeArcFaces, ArcFaceKeepsItsOtherRingsAndEntries) {
  // The face P1 (100, 0), P2 (0, 0), Ta (0, 11), Tb (100, 11) with one more
  // toe entry (50, 12) and a second ring, and a triangle P1, P2, Ta: the top
  // edge becomes the half circle (bulge 1 as seen from P2), the toe of the
  // quadrilateral its image, and the rest stays as it was.
  V pt(3 * 200, 0.0);
  const f64 xy[][2] = {{100, 0}, {0, 0}, {0, 11}, {100, 11}, {50, 12}, {7, 7}, {8, 7}, {8, 8}};
  for (i32 k = 0; k < 8; ++k) {
    pt[3 * k] = xy[k][0];
    pt[3 * k + 1] = xy[k][1];
  }
  i32 npt = 8;
  const I face{1, 2, 3, 5, 4, 1, 0, 6, 7, 8, 6};
  const B codes{1, 3, 4, 4, 3, 0, 0, 3, 3, 3, 0};
  I out(1000);
  B outc(1000);
  i32 nout = 0, status = -1;
  SLB_TRIM_ARC_ANGLE(pt.data(), npt, 200, face.data(), codes.data(), 11, -1.0, kM, out.data(),
                     outc.data(), nout, 1000, kArcPointTol, status);
  ASSERT_EQ(status, 0);
  // P1, 35 inner, P2, Ta, 35 toe points, then Tb' = (50, 12) is entry 4 of
  // the ring (Tb), the original Tb (100, 11) beyond it, P1, the second ring.
  ASSERT_EQ(nout, 1 + 35 + 1 + 1 + 35 + 1 + 1 + 1 + 5);
  EXPECT_EQ(out[36], 2);
  EXPECT_EQ(out[37], 3);
  EXPECT_EQ(out[73], 5);
  EXPECT_EQ(out[74], 4);
  EXPECT_EQ(out[75], 1);
  EXPECT_EQ(outc[75], 1);
  EXPECT_EQ(I(out.begin() + 76, out.begin() + 81), (I{0, 6, 7, 8, 6}));
  for (i32 k = 1; k <= 35; ++k) {
    const i32 p = out[k] - 1;
    EXPECT_NEAR(std::hypot(pt[3 * p] - 50.0, pt[3 * p + 1]), 50.0, 1e-9);
  }
  // The triangle keeps its one toe point.
  const I tri{1, 2, 3, 1};
  const B tric{1, 3, 3, 0};
  SLB_TRIM_ARC_ANGLE(pt.data(), npt, 200, tri.data(), tric.data(), 4, -1.0, kM, out.data(),
                     outc.data(), nout, 1000, kArcPointTol, status);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(nout, 1 + 35 + 1 + 1 + 1);
  EXPECT_EQ(out[37], 3);
  EXPECT_EQ(out[38], 1);
}

}  // namespace

}  // namespace tarvik::test_slopes_bodies_arc_faces
