// Point utilities: the tolerant sort and the bisection search in its order,
// a point against a contour of point numbers (with a cut run both ways),
// the centroid and the packing of two integers into one real.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "support/tables.hpp"
#include "tin/query/point_utils.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_tin_query_point_utils {

using namespace support;

TEST(SortPoints, TolerantRunsAreOrderedByTheNextKey) {
  Points p;
  p.add(1, 5);
  p.add(1.005, 2);
  p.add(0.5, 9);
  std::vector<i32> perm(3, 0);
  EXPECT_EQ(
      UT_SORT_POINTS(p.pt.data(), Points::LD, Points::IX, Points::IY, 0, 3, 0.01, perm.data()), 0);
  EXPECT_EQ(perm, (std::vector<i32>{3, 2, 1}));
  std::vector<i32> untouched = {-5};
  EXPECT_EQ(
      UT_SORT_POINTS(p.pt.data(), Points::LD, Points::IX, Points::IY, 0, 0, 0.01, untouched.data()),
      0);
  EXPECT_EQ(untouched[0], -5);
}

TEST(FindSortedPoint, BisectionFindsPointsWithinTheTolerances) {
  // A 10 x 10 lattice of spacing 1 with z = x + y.
  Points p;
  for (i32 i = 0; i < 10; ++i)
    for (i32 j = 0; j < 10; ++j) p.add(j, i, i + j);
  const i32 n = p.n;
  std::vector<i32> perm(n, 0);
  UT_SORT_POINTS(p.pt.data(), Points::LD, Points::IX, Points::IY, Points::IZ, n, 0.001,
                 perm.data());
  auto find = [&](f64 x, f64 y, f64 z, i32 iz) {
    return UT_FIND_SORTED_POINT(p.pt.data(), Points::LD, Points::IX, Points::IY, iz, n, 0.01, 0.5,
                                perm.data(), x, y, z);
  };
  for (i32 i = 0; i < 10; ++i)
    for (i32 j = 0; j < 10; ++j) {
      const i32 want = i * 10 + j + 1;
      EXPECT_EQ(find(j + 0.005, i - 0.005, i + j + 0.4, Points::IZ), want);
      // The z must agree too when a z row is given; without one it is ignored.
      EXPECT_EQ(find(j, i, i + j + 3.0, Points::IZ), 0);
      EXPECT_EQ(find(j, i, -100.0, 0), want);
    }
  EXPECT_EQ(find(-3, 0, 0, 0), 0);  // below every point
  EXPECT_EQ(find(20, 0, 0, 0), 0);  // above every point
  EXPECT_EQ(find(4.5, 4.5, 9, 0), 0);
  // No point: perm is not read.
  EXPECT_EQ(UT_FIND_SORTED_POINT(p.pt.data(), Points::LD, Points::IX, Points::IY, 0, 0, 0.01, 0.5,
                                 nullptr, 0.0, 0.0, 0.0),
            0);
}

TEST(PointInContour, SquareCases) {
  PlanePoints pt = corners();
  struct Case {
    f64 x, y;
    i32 want;
  };
  const Case cases[] = {{5, 5, 1}, {5, 0, 2}, {10, 10, 2}, {11, 5, 0}, {-1, 5, 0}, {5, 12, 0}};
  for (const Case& c : cases) {
    std::vector<i32> l = {1, 2, 3, 4, -777};
    EXPECT_EQ(UT_POINT_IN_CONTOUR(l.data(), 4, pt.p(), 2, 1, 2, c.x, c.y, 0.0001), c.want)
        << c.x << ", " << c.y;
    EXPECT_EQ(l, (std::vector<i32>{1, 2, 3, 4, 1}));
  }
}

TEST(PointInContour, CutToAHoleCountsNeither) {
  // Outer square 1-4 (side 10), hole square 5-8 (4 to 6), joined by the cut
  // 1-5 run both ways: 1 2 3 4 1 5 8 7 6 5.
  PlanePoints pt = corners();
  pt.add(4, 4);
  pt.add(6, 4);
  pt.add(6, 6);
  pt.add(4, 6);
  const std::vector<i32> ring = {1, 2, 3, 4, 1, 5, 8, 7, 6, 5};
  struct Case {
    f64 x, y;
    i32 want;
  };
  // Inside the hole 0; between hole and outer ring 1; on the cut 1 (not 2);
  // on the hole's side 2.
  const Case cases[] = {{5, 5, 0}, {8, 2, 1}, {2, 2, 1}, {6, 5, 2}};
  for (const Case& c : cases) {
    std::vector<i32> l = ring;
    l.push_back(-777);
    EXPECT_EQ(UT_POINT_IN_CONTOUR(l.data(), 10, pt.p(), 2, 1, 2, c.x, c.y, 0.0001), c.want)
        << c.x << ", " << c.y;
    std::vector<i32> back = ring;
    back.push_back(1);
    EXPECT_EQ(l, back);
  }
}

TEST(Centroid, EachValueDividedFirst) {
  const std::vector<f64> xy = {0, 0, 2, 0, 2, 2};
  f64 xc = -1, yc = -1;
  EXPECT_EQ(UT_CENTROID(xy.data(), 3, xc, yc), 0);
  EXPECT_DOUBLE_EQ(xc, 4.0 / 3.0);
  EXPECT_DOUBLE_EQ(yc, 2.0 / 3.0);
  EXPECT_EQ(UT_CENTROID(xy.data(), 0, xc, yc), 0);
  EXPECT_EQ(xc, 0.0);
  EXPECT_EQ(yc, 0.0);
}

TEST(PackInts, BitsPassThrough) {
  EXPECT_EQ(UT_PACK_INTS_AS_REAL(0, 1072693248), 1.0);
  EXPECT_EQ(UT_PACK_INTS_AS_REAL(1, 0), std::numeric_limits<f64>::denorm_min());
  const f64 r = UT_PACK_INTS_AS_REAL(-1, -1);
  std::uint64_t bits = 0;
  std::memcpy(&bits, &r, sizeof r);
  EXPECT_EQ(bits, ~std::uint64_t{0});
}

}  // namespace tarvik::test_tin_query_point_utils
