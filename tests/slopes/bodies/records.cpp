// Records shared by the steps of a slope pass: the arc step's chord measure,
// face planes, segment codes, part replacement, the two faces of a vertex
// and the write-out's point search.
#include "slopes/bodies/records.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "planar/planar.hpp"

namespace tarvik::test_slopes_bodies_records {

namespace {

using V = std::vector<f64>;
using I = std::vector<i32>;
using B = std::vector<i8>;

TEST(SlopeRecords, ArcStepRoundTrip) {
  // The step of 5 degrees comes back within rounding; 36 of them make a
  // half circle with a quotient just above 36, so its 36 whole steps count.
  const f64 m = SLB_ANGLE_TO_CHORD(kArcStepDeg);
  EXPECT_NEAR(m, 1.0 - std::cos(2.5 * kPi / 180.0), 1e-15);
  const f64 s = SLB_CHORD_TO_ANGLE(m);
  EXPECT_NEAR(s, 5.0, 1e-12);
  EXPECT_EQ(std::trunc(kPi / (0.017453292519943295 * s)), 36.0);
  EXPECT_EQ(std::trunc((kPi / 2.0) / SLB_CHORD_TO_RAD(m)), 18.0);
}

TEST(SlopeRecords, PlaneOfPolyline) {
  // A face falling by 1 per unit to the left of (0, 0) -> (100, 0): z = 10 - y.
  V pt{100, 0, 10, 0, 0, 10, 0, 11, -1, 100, 11, -1};
  I list{1, 2, 3, 4, 1};
  f64 a = 0, b = 0, c = 0, d = 0;
  SLB_PLANE_OF_POLYLINE(pt.data(), 3, 1, 2, 3, list.data(), 5, a, b, c, d);
  for (const auto& p : {std::array<f64, 3>{50, 5, 5}, std::array<f64, 3>{-3, 20, -10}})
    EXPECT_NEAR(PLN_PLANE_Z(a, b, c, d, p[0], p[1]), p[2], 1e-12);
  // No second point: no plane.
  SLB_PLANE_OF_POLYLINE(pt.data(), 3, 1, 2, 3, list.data(), 2, a, b, c, d);
  EXPECT_EQ(a, 0.0);
  EXPECT_EQ(c, 0.0);
}

TEST(SlopeRecords, MarkRunsAndTouching) {
  // The outline 1 2 3 4 1: 2-3 runs along the second list (code 6); the
  // other segments take the code of the first reference segment starting
  // at their start or ending at their end.
  I list{1, 2, 3, 4, 1};
  B codes{9, 9, 9, 9, 9};
  I cut{7, 2, 3, 0, 4, 3};
  SLB_MARK_RUNS(list.data(), 5, codes.data(), cut.data(), 6, 6);
  EXPECT_EQ(codes, (B{0, 6, 0, 0, 9}));
  I ref{4, 1, 2, 0, 5, 4};
  B refcodes{1, 3, 0, 0, 4, 0};
  SLB_MARK_TOUCHING(list.data(), 5, codes.data(), ref.data(), 6, refcodes.data());
  // 1-2 starts where ref 1-2 starts (3); 3-4 ends where 5-4 ends (4); 4-1
  // starts where 4-1 starts (1).
  EXPECT_EQ(codes, (B{3, 6, 4, 1, 9}));
}

TEST(SlopeRecords, CopyRangeCodes) {
  // Parts (1, 3), (5, -8) [a marked last], (10, 11); part 1 replaced.
  struct Case {
    I src;
    i32 cap, status;
    I list, pairs;
  };
  const Case cases[] = {
      {{7, 8, 9, 10, 7}, 14, 0, {7, 8, 9, 10, 7, 0, 4, 5, 6, 4, 0, 11, 12}, {1, 5, 7, -10, 12, 13}},
      {{7, 7}, 14, 0, {7, 7, 0, 4, 5, 6, 4, 0, 11, 12}, {1, 2, 4, -7, 9, 10}},
      {{7, 8, 9, 10, 7}, 12, 1, {1, 2, 1, 0, 4, 5, 6, 4, 0, 11, 12}, {1, 3, 5, -8, 10, 11}},
  };
  for (const Case& c : cases) {
    I list{1, 2, 1, 0, 4, 5, 6, 4, 0, 11, 12};
    list.resize(c.cap, -1);
    B codes(c.cap, 0);
    for (i32 i = 0; i < 11; ++i) codes[i] = static_cast<i8>(list[i]);
    I pairs{1, 3, 5, -8, 10, 11};
    i32 count = 11, status = -1;
    B src_codes(c.src.begin(), c.src.end());
    SLB_COPY_RANGE_CODES(pairs.data(), 3, 1, list.data(), codes.data(), count, c.cap, c.src.data(),
                         static_cast<i32>(c.src.size()), src_codes.data(), status);
    EXPECT_EQ(status, c.status);
    ASSERT_EQ(count, static_cast<i32>(c.list.size()));
    EXPECT_EQ(I(list.begin(), list.begin() + count), c.list);
    for (i32 i = 0; i < count; ++i) EXPECT_EQ(codes[i], static_cast<i8>(c.list[i])) << i;
    EXPECT_EQ(pairs, c.pairs);
  }
}

TEST(SlopeRecords, RangesOfPoint) {
  // The faces of an open edge 1 -> 2 -> 3 with toe points 11, 12, 13: face 1
  // is 2 1 11 12 2, face 2 is 3 2 12 13 3. Vertex 2 leads face 1 and stands
  // second in face 2: face 2 (the face leaving the vertex) comes first.
  I list{2, 1, 11, 12, 2, 0, 3, 2, 12, 13, 3};
  I pairs{1, 5, 7, 11};
  i32 r1 = -1, r2 = -1;
  SZN_RANGES_OF_POINT(pairs.data(), 2, list.data(), 2, r1, r2);
  EXPECT_EQ(r1, 2);
  EXPECT_EQ(r2, 1);
  // In one part only, and in three parts: none.
  SZN_RANGES_OF_POINT(pairs.data(), 2, list.data(), 1, r1, r2);
  EXPECT_EQ(r1 + r2, 0);
  I three{5, 1, 6, 5, 0, 1, 7, 1, 0, 8, 1, 8};
  I pairs3{1, 4, 6, 8, 10, 12};
  SZN_RANGES_OF_POINT(pairs3.data(), 3, three.data(), 1, r1, r2);
  EXPECT_EQ(r1 + r2, 0);
  // v second in both: the entry before v in the first part (1) follows v in
  // the second part: first part first.
  I two{1, 2, 3, 1, 0, 4, 3, 2, 1, 4};
  I pairs2{1, 4, 6, 10};
  SZN_RANGES_OF_POINT(pairs2.data(), 2, two.data(), 2, r1, r2);
  EXPECT_EQ(r1, 1);
  EXPECT_EQ(r2, 2);
}

TEST(SlopeRecords, RangesOfPointInListedPartsPassOverNumbersOutsideTheTable) {
  // The open edge's two faces above, the parts to look at listed with
  // numbers that name no part of the table (0, -1, 3, 6): they are passed
  // over, and the answer is the one of the two real parts.
  I list{2, 1, 11, 12, 2, 0, 3, 2, 12, 13, 3};
  I pairs{1, 5, 7, 11};
  const I parts{6, 1, 0, 3, -1, 2};
  i32 r1 = -1, r2 = -1;
  SZN_RANGES_OF_POINT_IN(pairs.data(), 2, list.data(), 2, parts.data(), 6, r1, r2);
  EXPECT_EQ(r1, 2);
  EXPECT_EQ(r2, 1);
}

TEST(SlopeRecords, ShiftCodes) {
  B t{1, 2, 3, 4, 5, 6};
  i32 count = 3;
  SLB_SHIFT_CODES(t.data(), 2, count, 2);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(t[2], 5);
  EXPECT_EQ(t[3], 6);
  SLB_SHIFT_CODES(t.data(), 2, count, 3);
  EXPECT_EQ(count, 2);
}

TEST(SlopeRecords, InsertPointIndexedAgreesWithScan) {
  // Clouds of near-coincident points at the origin and on the national grid:
  // the same numbers and the same table from the index and from the scan,
  // with the write-out's tolerances and the daylight step's.
  std::mt19937 rng(7);
  for (const f64 o : {0.0, 1.0}) {
    for (const auto& tol : {std::array<f64, 2>{f32(0.01f), f32(0.001f)},
                            std::array<f64, 2>{f32(0.001f), f32(0.01f)}}) {
      std::uniform_real_distribution<f64> u(0.0, 0.2), zz(0.0, 0.02);
      const i32 cap = 3000;
      V a(3 * cap), b(3 * cap);
      i32 na = 0, nb = 0;
      for (i32 i = 0; i < 200; ++i) {
        const f64 x = u(rng) + o * 5e5, y = u(rng) + o * 5e6, z = zz(rng);
        a[3 * na] = b[3 * nb] = x;
        a[3 * na + 1] = b[3 * nb + 1] = y;
        a[3 * na + 2] = b[3 * nb + 2] = z;
        ++na;
        ++nb;
      }
      PointFinder f;
      ASSERT_TRUE(f.build(a.data(), 3, 1, 2, na, 2500, f32(0.01f)));
      for (i32 i = 0; i < 2000; ++i) {
        const f64 x = u(rng) + o * 5e5, y = u(rng) + o * 5e6, z = zz(rng);
        i32 ka = 0, kb = 0;
        SLB_INSERT_POINT_XYZ(a.data(), 3, 1, 2, 3, na, cap, x, y, z, tol[0], tol[1], ka, &f);
        SLB_INSERT_POINT_XYZ_plain(b.data(), 3, 1, 2, 3, nb, cap, x, y, z, tol[0], tol[1], kb);
        ASSERT_EQ(ka, kb) << i;
      }
      EXPECT_EQ(na, nb);
      EXPECT_EQ(a, b);
    }
  }
}

TEST(SlopeRecords, InsertPointFullTable) {
  V pt{0, 0, 0, 5, 5, 5};
  i32 n = 2, k = 0;
  SLB_INSERT_POINT_XYZ(pt.data(), 3, 1, 2, 3, n, 2, 5.005, 5, 5.0005, 0.01, 0.001, k);
  EXPECT_EQ(k, 2);
  SLB_INSERT_POINT_XYZ(pt.data(), 3, 1, 2, 3, n, 2, 5.005, 5, 5.002, 0.01, 0.001, k);
  EXPECT_EQ(k, -1);
  EXPECT_EQ(n, 2);
}

}  // namespace

}  // namespace tarvik::test_slopes_bodies_records
