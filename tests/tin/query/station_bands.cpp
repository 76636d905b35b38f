// The station band of a route that holds a point.
#include "tin/query/station_bands.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tarvik::test_tin_query_station_bands {

namespace {

using tarvik::f64;
using tarvik::i32;

// Records with base point A and second point B, both directions along +x.
struct Route {
  std::vector<f64> r;
  Route& add(f64 ax, f64 ay, f64 bx, f64 by, f64 dx = 1, f64 dy = 0) {
    r.insert(r.end(), {ax, ay, dx, dy, bx, by, dx, dy});
    return *this;
  }
  i32 n() const { return static_cast<i32>(r.size() / 8) - 1; }
  i32 locate(f64 x, f64 y, f64 d) const {
    return tarvik::UT_LOCATE_IN_STATION_BANDS(r.data(), n(), x, y, d, 0.001);
  }
};

// Stations at x = 0, 10, 20, 30, 40; record i bounds the stretch between
// station i - 1 (its B) and station i (its A).
Route straight() {
  Route s;
  for (i32 i = 0; i <= 4; ++i) s.add(10.0 * i, 0, 10.0 * i - 10, 0);
  return s;
}

}  // namespace

TEST(StationBands, PointBetweenTwoStations) {
  const Route s = straight();
  // Behind record 3's A (x = 20) and ahead of its B (x = 10).
  EXPECT_EQ(s.locate(15, 2, 5), 3);
  EXPECT_EQ(s.locate(35, -4, 5), 5);
  // On the normal at x = 20: record 3 is the first whose normal holds it.
  EXPECT_EQ(s.locate(20, 5, 5), 3);
  // 40 from the route is within 10 d (d = 5); 60 is not.
  EXPECT_EQ(s.locate(15, 40, 5), 3);
  EXPECT_EQ(s.locate(15, 60, 5), 0);
  // Records whose B lies ahead of A bound no stretch a point can be behind
  // and ahead of at once.
  Route ahead;
  for (i32 i = 0; i <= 4; ++i) ahead.add(10.0 * i, 0, 10.0 * i + 10, 0);
  EXPECT_EQ(ahead.locate(15, 2, 5), 0);
}

TEST(StationBands, NearestSegmentComparesSquaredDistances) {
  // P = (10, 3) lies 3 from the long first segment and sqrt(5) from the
  // start of the short last one (not longer than d = 5): the last is
  // nearer. The fourth segment's foot falls outside it and does not count.
  Route s;
  for (const auto& a :
       std::vector<std::pair<f64, f64>>{{0, 0}, {20, 0}, {20, 30}, {9, 30}, {9, 5}, {9, 6}})
    s.add(a.first, a.second, a.first, a.second);
  i32 first = -1, last = -1, pos = -1;
  tarvik::UT_NEAREST_STATION_SEGMENT(s.r.data(), s.n(), 10, 3, 5, 0.001, 5, first, last, pos);
  EXPECT_EQ(pos, 5);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(last, 6);  // pos + 3 passes n = 5: up to record n + 1
  // Nothing within 10 d.
  tarvik::UT_NEAREST_STATION_SEGMENT(s.r.data(), s.n(), 500, 500, 5, 0.001, 5, first, last, pos);
  EXPECT_EQ(pos, 0);
}

TEST(StationBands, DistanceToSegmentFlags) {
  // The segment (0, 0)-(10, 0) as a x + b y + c = 0 with a = 0, b = -1.
  struct Case {
    f64 px, py;
    i32 flag;
    f64 h;
  };
  const Case cases[] = {{5, 2, 3, 2}, {0, -3, 1, 3}, {10, 4, 2, 4}, {12, 1, 0, 1}};
  for (const Case& c : cases) {
    f64 h = -1;
    i32 flag = -1;
    tarvik::UT_DISTANCE_TO_SEGMENT(0, 0, 10, 0, 0, -1, 0, c.px, c.py, h, flag, 0.001);
    EXPECT_EQ(flag, c.flag) << c.px;
    EXPECT_DOUBLE_EQ(h, c.h);
  }
}

}  // namespace tarvik::test_tin_query_station_bands
