// Chain corners: right angles, points that are not there, the strict angle
// test, the last interior point, repeated points and a full list.
#include "route/chains/corners.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tarvik::test_route_chains_corners {

namespace {

constexpr f64 kNull = -999999.0;

// Columns (0, 0, x, y): the points examined are rows 3 and 4; labels 101...
struct Table {
  std::vector<f64> t;
  std::vector<i32> labels;
  void add(f64 x, f64 y) {
    t.insert(t.end(), {0, 0, x, y});
    labels.push_back(101 + static_cast<i32>(labels.size()));
  }
  i32 n() const { return static_cast<i32>(labels.size()); }
  std::vector<i32> corners(f64 angle, i32 capacity = 10, i32* code = nullptr) const {
    std::vector<i32> out(capacity > 0 ? capacity : 1, 0);
    i32 count = -1;
    const i32 c = PCH_ANCR_ENTRY(t.data(), labels.data(), n(), angle, out.data(), count, capacity);
    if (code != nullptr) *code = c;
    out.resize(count);
    return out;
  }
};

TEST(ChainCorners, RightAnglesAndNullColumns) {
  Table a;  // a right angle at column 2, straight on at column 3
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {10.0, 20.0}}) a.add(x, y);
  EXPECT_EQ(a.corners(45.0), std::vector<i32>({102}));
  EXPECT_EQ(a.corners(89.0), std::vector<i32>({102}));
  EXPECT_TRUE(a.corners(91.0).empty());
  // The right angle at the last interior point, column n - 1, is found too.
  Table b;
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {20.0, 0.0}, {20.0, 10.0}}) b.add(x, y);
  EXPECT_EQ(b.corners(45.0), std::vector<i32>({103}));
  // A column whose row 3 is null is stepped over: the corner is at the
  // neighbouring points that are there.
  Table c;
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {kNull, 5.0}, {10.0, 10.0}, {10.0, 20.0}})
    c.add(x, y);
  EXPECT_EQ(c.corners(45.0), std::vector<i32>({102}));
  // Three points: one interior point; two or fewer: none.
  Table d;
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}}) d.add(x, y);
  EXPECT_EQ(d.corners(45.0), std::vector<i32>({102}));
  d.t.resize(8);
  d.labels.resize(2);
  EXPECT_TRUE(d.corners(0.0).empty());
}

TEST(ChainCorners, StrictAngleRepeatsAndFullList) {
  Table a;
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {20.0, 5.0}, {20.0, 5.0}, {30.0, 0.0}})
    a.add(x, y);
  // A deflection equal to the angle is no corner.
  const f64 at2 = PCH_DEFLECTION_DEG(0, 0, 10, 0, 20, 5);
  EXPECT_NEAR(at2, 26.565051177, 1e-4);  // degrees by a single-precision factor
  EXPECT_EQ(a.corners(at2), std::vector<i32>({103, 104}));
  // A point repeating the one before it deflects by 180 (the one it repeats,
  // its triangle's last two points equal, by 90).
  EXPECT_EQ(a.corners(179.0), std::vector<i32>({104}));
  EXPECT_EQ(PCH_DEFLECTION_DEG(20, 5, 20, 5, 30, 0), 180.0);
  EXPECT_EQ(PCH_DEFLECTION_DEG(10, 0, 20, 5, 20, 5), 90.0);
  // A full list: code 1 with the corners found so far.
  i32 code = -1;
  EXPECT_EQ(a.corners(1.0, 2, &code), std::vector<i32>({102, 103}));
  EXPECT_EQ(code, 1);
  EXPECT_TRUE(a.corners(1.0, 0, &code).empty());
  EXPECT_EQ(code, 1);
}

}  // namespace

}  // namespace tarvik::test_route_chains_corners
