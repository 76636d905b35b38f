// Slope hachures of one zone through the public header: the strokes of a
// strip zone in each mode with their lengths, lists and the zone they stay
// in, every third stroke long, the table and the zone record given back
// exactly, a table without room for the zone, the national grid, and the
// argument checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <utility>
#include <cmath>
#include <vector>

#include "tarvik.h"

namespace tarvik::test_api_slope_hachures {

namespace {

using V = std::vector<double>;
using I = std::vector<int32_t>;
using Stroke = std::array<double, 4>;

// One zone over a point table of rows x, y (ld 2): the zone is points
// outline[...] closed, its record (rx1, ry1) -> (rx2, ry2), the top line
// vertices `top` (coded straight) and the bottom line `bottom`.
struct Zone {
  V pt;
  I zl, zt;
  V zf;
  I top, bottom, v;
  V codes;
  int32_t n = 0;

  Zone(const std::vector<std::array<double, 2>>& points, const I& outline, const I& top_line,
       const I& bottom_line, std::array<double, 4> record) {
    for (const auto& p : points) {
      pt.push_back(p[0]);
      pt.push_back(p[1]);
    }
    n = static_cast<int32_t>(points.size());
    zl = outline;
    zt = {1, static_cast<int32_t>(outline.size())};
    zf = {record[0], record[1], record[2], record[3]};
    top = top_line;
    v = top_line;
    codes.assign(top_line.size(), 1e6);
    bottom = bottom_line;
  }

  void move(double dx, double dy) {
    for (size_t i = 0; i < pt.size(); i += 2) {
      pt[i] += dx;
      pt[i + 1] += dy;
    }
    for (size_t i = 0; i < zf.size(); i += 2) {
      zf[i] += dx;
      zf[i + 1] += dy;
    }
  }
};

struct Drawn {
  int32_t rc = -99;
  std::vector<Stroke> list1, list2;
};

struct Args {
  double step = 3.0, l1 = 0.0, l2 = 0.0, scale = 1.0;
  int32_t mode = 0, kind1 = 0, kind2 = 0, endh = 0, endstrokes = 0;
  int32_t room = 40;  // table columns past the points
  int32_t cap1 = 50, cap2 = 50;
};

Drawn draw(Zone& zz, const Args& a, int32_t z = 1) {
  const int32_t ld = 2, ix = 1, iy = 2, nmax = zz.n + a.room;
  const int32_t nz = static_cast<int32_t>(zz.zt.size() / 2);
  V pt = zz.pt;
  pt.resize(2 * static_cast<size_t>(nmax), -7.0);
  const int32_t ntop = static_cast<int32_t>(zz.top.size());
  const int32_t nbot = static_cast<int32_t>(zz.bottom.size());
  const int32_t nv = static_cast<int32_t>(zz.v.size());
  V s1(4 * static_cast<size_t>(std::abs(a.cap1)) + 4, 0.0),
      s2(4 * static_cast<size_t>(std::abs(a.cap2)) + 4, 0.0);
  int32_t n1 = -1, n2 = -1;
  const Zone given = zz;
  Drawn d;
  d.rc = QX_JS_F9FS(pt.data(), &ld, &ix, &iy, &zz.n, &nmax, &a.step, &a.mode, &a.l1, &a.kind1,
                    &a.l2, &a.kind2, &a.endh, &a.scale, &a.endstrokes, zz.zl.data(), zz.zt.data(),
                    zz.zf.data(), &z, &nz, zz.top.data(), &ntop, zz.bottom.data(), &nbot,
                    zz.v.data(), &nv, zz.codes.data(), s1.data(), &n1, &a.cap1, s2.data(), &n2,
                    &a.cap2);
  // Both counts are written whenever the arguments are taken.
  if (d.rc != QX_ARGUMENT_ERROR) {
    EXPECT_TRUE(n1 >= 0 && n2 >= 0) << n1 << " " << n2;
  }
  // The points and the zone set come back as given, bit for bit (the
  // bottom list too: it is open here).
  for (int32_t i = 0; i < 2 * zz.n; ++i) EXPECT_EQ(pt[i], zz.pt[i]) << "coordinate " << i;
  EXPECT_TRUE(std::memcmp(zz.zf.data(), given.zf.data(), zz.zf.size() * sizeof(double)) == 0);
  EXPECT_TRUE(zz.zl == given.zl && zz.zt == given.zt && zz.top == given.top &&
              zz.bottom == given.bottom && zz.v == given.v && zz.codes == given.codes);
  for (int32_t i = 0; i < n1; ++i) d.list1.push_back({s1[4 * i], s1[4 * i + 1], s1[4 * i + 2], s1[4 * i + 3]});
  for (int32_t i = 0; i < n2; ++i) d.list2.push_back({s2[4 * i], s2[4 * i + 1], s2[4 * i + 2], s2[4 * i + 3]});
  return d;
}

void expect_strokes(const std::vector<Stroke>& got, const std::vector<Stroke>& want,
                    double dx = 0.0, double dy = 0.0, double tol = 1e-9) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i)
    for (int k = 0; k < 4; ++k)
      EXPECT_NEAR(got[i][k], want[i][k] + (k % 2 == 0 ? dx : dy), tol) << "stroke " << i << " " << k;
}

// The narrowing strip (8,5), (10,0), (0,0), (2,5) over the top segment
// (0,0)-(10,0): side lines meet at M = (5, 12.5).
Zone narrowing() {
  return Zone({{0, 0}, {10, 0}, {8, 5}, {2, 5}}, {3, 2, 1, 4, 3}, {1, 2}, {4, 3},
              {0.0, 0.0, 0.0, 10000.0});
}

// The point at distance d from (x, 0) toward M = (5, 12.5).
Stroke toward_m(double x, double d) {
  const double dx = 5.0 - x, dy = 12.5, l = std::hypot(dx, dy);
  return {x, 0.0, x + d * dx / l, d * dy / l};
}

Stroke full(double x) { return {x, 0.0, x + (5.0 - x) * 0.4, 5.0}; }

TEST(SlopeHachures, StripZoneInEachMode) {
  Zone z = narrowing();
  struct Case {
    int32_t mode;
    double l1, l2;
    std::vector<Stroke> list1, list2;
  };
  // Start points (10,0), (7,0), (4,0), (1,0); stroke 1 runs along the
  // zone's edge and clips to nothing.
  const Case cases[] = {
      {0, 2.0, 0.0, {}, {full(7), full(4), full(1)}},
      {1, 2.0, 0.0, {toward_m(4, 2.0)}, {full(7), full(1)}},
      {2, 2.0, 3.0, {toward_m(4, 2.0)}, {toward_m(7, 3.0), toward_m(1, 3.0)}},
      {3, 2.0, 0.0, {}, {full(7), full(1)}},
      {4, 2.0, 3.0, {}, {}},
      {7, 2.0, 0.0, {toward_m(4, 2.0)}, {full(7), full(1)}},  // other modes act as 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Args a;
    a.mode = c.mode;
    a.l1 = c.l1;
    a.l2 = c.l2;
    const Drawn d = draw(z, a);
    EXPECT_EQ(d.rc, 0);
    expect_strokes(d.list1, c.list1);
    expect_strokes(d.list2, c.list2);
  }
}

TEST(SlopeHachures, LengthsHangingSidesAndPercentages) {
  Zone z = narrowing();
  const double ext7 = std::hypot(2.0 * 0.4, 5.0), ext4 = std::hypot(0.4, 5.0);
  // Lengths are scaled; a length of at least the stroke's extent hanging
  // from its start is the full stroke.
  Args a;
  a.mode = 2;
  a.l1 = 1.0;
  a.l2 = 1.5;
  a.scale = 2.0;
  a.step = 1.5;
  Drawn d = draw(z, a);
  expect_strokes(d.list1, {toward_m(4, 2.0)});
  expect_strokes(d.list2, {toward_m(7, 3.0), toward_m(1, 3.0)});
  // A negative L1 of kind 1: that percentage of each stroke's own extent.
  a = Args();
  a.mode = 1;
  a.l1 = -50.0;
  a.kind1 = 1;
  d = draw(z, a);
  expect_strokes(d.list1, {toward_m(4, 0.5 * ext4)});
  // Kind 3: a percentage of the widest zone (the height 5).
  a.kind1 = 3;
  d = draw(z, a);
  expect_strokes(d.list1, {toward_m(4, 2.5)}, 0.0, 0.0, 1e-6);
  // A negative kind hangs every stroke from its foot (cap signs).
  a = Args();
  a.mode = 2;
  a.l1 = 2.0;
  a.l2 = 3.0;
  a.kind1 = -1;
  d = draw(z, a);
  const Stroke f4 = full(4), f7 = full(7);
  const Stroke s4 = toward_m(4, ext4 - 2.0), s7 = toward_m(7, ext7 - 3.0);
  expect_strokes(d.list1, {{s4[2], s4[3], f4[2], f4[3]}});
  ASSERT_EQ(d.list2.size(), 2u);
  expect_strokes({d.list2[0]}, {{s7[2], s7[3], f7[2], f7[3]}});
  // Hanging from the foot, a length of the full extent or more: not drawn.
  a.l1 = 20.0;
  d = draw(z, a);
  EXPECT_TRUE(d.list1.empty());
}

TEST(SlopeHachures, NothingToDrawAndTableRoom) {
  Zone z = narrowing();
  Args a;
  a.mode = 2;  // L1 = L2 = 0
  Drawn d = draw(z, a);
  EXPECT_EQ(d.rc, 0);
  EXPECT_TRUE(d.list1.empty() && d.list2.empty());
  // The table holds the points and needs room for the zone's 5 entries.
  a.l1 = 2.0;
  a.room = 4;
  d = draw(z, a);
  EXPECT_EQ(d.rc, 4);
  EXPECT_TRUE(d.list1.empty() && d.list2.empty());
  // In mode 20 too, with both counts set to 0 (the list 2 count as well).
  a.mode = 20;
  d = draw(z, a);
  EXPECT_EQ(d.rc, 4);
  EXPECT_TRUE(d.list1.empty() && d.list2.empty());
  a.mode = 2;
  a.room = 5;
  d = draw(z, a);
  EXPECT_EQ(d.rc, 0);
  // Exactly filling list 1 ends the zone, result still 0.
  a.room = 40;
  a.mode = 0;
  a.cap2 = 2;
  d = draw(z, a);
  EXPECT_EQ(d.rc, 0);
  EXPECT_EQ(d.list2.size(), 2u);
}

TEST(SlopeHachures, SeparatorBesideOrInsideTheRunDrawsNoStrip) {
  // The narrowing strip's zone list with a separator (0, which the header
  // allows) where the run along the top segment reads its neighbour before
  // it, its neighbour after it, or lies inside the run: the side lines and
  // the start points would name no point, so the zone draws no strokes.
  const I lists[] = {{0, 2, 1, 4, 3}, {3, 2, 1, 0, 3}, {3, 2, 0, 1, 4, 3}};
  for (const I& list : lists) {
    for (const int32_t mode : {0, 2}) {
      Zone z = narrowing();
      z.zl = list;
      z.zt = {1, static_cast<int32_t>(list.size())};
      Args a;
      a.mode = mode;
      a.l1 = 2.0;
      a.l2 = 3.0;
      const Drawn d = draw(z, a);
      EXPECT_EQ(d.rc, 0) << list.size() << " " << mode;
      EXPECT_TRUE(d.list1.empty() && d.list2.empty()) << list.size() << " " << mode;
    }
  }
}

TEST(SlopeHachures, NationalGridGivesTheStrokesMoved) {
  for (const auto& [dx, dy] : {std::array<double, 2>{5e5, 5e6}, {3.5e6, 5.8e6}}) {
    Zone z = narrowing();
    z.move(dx, dy);
    Args a;
    a.mode = 2;
    a.l1 = 2.0;
    a.l2 = 3.0;
    const Drawn d = draw(z, a);
    EXPECT_EQ(d.rc, 0);
    expect_strokes(d.list1, {toward_m(4, 2.0)}, dx, dy, 1e-6);
    expect_strokes(d.list2, {toward_m(7, 3.0), toward_m(1, 3.0)}, dx, dy, 1e-6);
  }
}

TEST(SlopeHachures, EveryThirdStrokeLong) {
  // Top (0,0)-(24,0), bottom (3,10)-(21,10): side lines meet at (12, 40);
  // at the full step 3 the strokes start at 21, 18, ..., 3 (the one at 24
  // runs along the zone's edge).
  Zone z({{0, 0}, {24, 0}, {21, 10}, {3, 10}}, {3, 2, 1, 4, 3}, {1, 2}, {4, 3},
         {0.0, 0.0, 0.0, 10000.0});
  const auto stroke = [](double x, double d) {
    const double dx = 12.0 - x, dy = 40.0, l = std::hypot(dx, dy);
    return Stroke{x, 0.0, x + d * dx / l, d * dy / l};
  };
  Args a;
  a.mode = 20;
  a.l1 = 4.0;
  a.l2 = 2.0;
  Drawn d = draw(z, a);
  EXPECT_EQ(d.rc, 0);
  expect_strokes(d.list2, {stroke(21, 4), stroke(12, 4), stroke(3, 4)});
  expect_strokes(d.list1, {stroke(18, 2), stroke(15, 2), stroke(9, 2), stroke(6, 2)});
  // L2 = -50: the short strokes are half of L1.
  a.l2 = -50.0;
  d = draw(z, a);
  expect_strokes(d.list1, {stroke(18, 2), stroke(15, 2), stroke(9, 2), stroke(6, 2)});
  // L2 = 0: no short strokes, the long list keeps its strokes 3, 6, ...
  a.l2 = 0.0;
  d = draw(z, a);
  EXPECT_TRUE(d.list1.empty());
  expect_strokes(d.list2, {stroke(15, 4), stroke(6, 4)});
}

// An apex fan at (0,0) over the side (5,10)-(-5,10) (its last position
// negated in the zone table): rays through the points 3 and 6 of the side
// from (5,10), none through 9 (9 + 3 is past the side's length 10).
TEST(SlopeHachures, ApexFan) {
  Zone z({{0, 0}, {-5, 10}, {5, 10}}, {1, 2, 3, 1}, {1}, {2, 3}, {0.0, 10.0, 0.0, 0.0});
  z.zt[1] = -z.zt[1];
  const auto ray = [](double x, double d) {
    const double l = std::hypot(x, 10.0);
    return Stroke{0.0, 0.0, d * x / l, d * 10.0 / l};
  };
  Args a;
  a.mode = 1;
  a.l1 = 2.0;
  Drawn d = draw(z, a);
  EXPECT_EQ(d.rc, 0);
  expect_strokes(d.list1, {ray(2.0, 2.0)});
  expect_strokes(d.list2, {ray(-1.0, std::hypot(1.0, 10.0))});
  // Apex fans need a mode of 1 or more.
  a.mode = 0;
  d = draw(z, a);
  EXPECT_TRUE(d.list1.empty() && d.list2.empty());
}

// A corner zone (code 0): the square (10,0), (0,0), (0,10), (10,10) swept
// by strokes parallel to its record (5,0) -> (5,10); the run's chord of 10
// at step 3 gives w = 3, odd, so the spacing is 10 / 4.
TEST(SlopeHachures, CornerZoneStrokesParallelToTheRecord) {
  Zone z({{10, 0}, {0, 0}, {0, 10}, {10, 10}}, {1, 2, 3, 4, 1}, {1, 2}, {3, 4},
         {5.0, 0.0, 5.0, 10.0});
  z.codes.assign(2, 0.0);
  for (int32_t endh : {0, 2}) {
    SCOPED_TRACE(endh);
    Args a;
    a.l1 = 2.0;
    a.endh = endh;
    const Drawn d = draw(z, a);
    EXPECT_EQ(d.rc, 0);
    std::vector<double> xs;
    for (const Stroke& s : d.list2) {
      EXPECT_NEAR(s[0], s[2], 1e-9);  // vertical, as the record
      if (s[0] > 0.1 && s[0] < 9.9) {
        xs.push_back(s[0]);
        EXPECT_NEAR(std::fabs(s[3] - s[1]), 10.0, 1e-9);
      }
    }
    ASSERT_EQ(xs.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(xs[i], 2.5 * (i + 1), 1e-9);
  }
}

// The square (10,0), (0,0), (0,10), (10,10) with 100 points on each of its
// sides along x (a chord along a side across x would meet every piece of
// it), its outline closed: points 1 and 101 are (10,0) and (0,0), 102 and
// 202 are (0,10) and (10,10).
void fine_square(std::vector<std::array<double, 2>>& pts, I& outline) {
  const std::array<double, 2> corners[] = {{10, 0}, {0, 0}, {0, 10}, {10, 10}, {10, 0}};
  for (int side = 0; side < 4; ++side) {
    const int pieces = side % 2 == 0 ? 100 : 1;
    for (int k = 0; k < pieces; ++k) {
      const double f = static_cast<double>(k) / pieces;
      pts.push_back({corners[side][0] + f * (corners[side + 1][0] - corners[side][0]),
                     corners[side][1] + f * (corners[side + 1][1] - corners[side][1])});
      outline.push_back(static_cast<int32_t>(pts.size()));
    }
  }
  outline.push_back(1);
}

// The calling thread's CPU seconds: "at once" is a bound on the work done,
// which waiting for a core on a loaded machine does not add to.
double cpu_seconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

// The least CPU seconds of three calls of `run`: a bound on the work a call
// does should not fail because one call was slowed by page faults or by
// other processes sharing the core's caches; a call that does too much
// work is slow every time.
template <class Run>
double least_cpu_seconds(Run&& run) {
  double least = 1e300;
  for (int round = 0; round < 3; ++round) {
    const double start = cpu_seconds();
    run();
    least = std::min(least, cpu_seconds() - start);
  }
  return least;
}

// A corner zone whose record has no direction (its two points coincide,
// or lie closer than 1e-6): every ray from the record's point has no length
// and no sideways step moves the sweep, so nothing is drawn, and the call
// ends at once rather than after the sweep's bound of rays.
TEST(SlopeHachures, CornerZoneWithoutDirectionDrawsNothingAtOnce) {
  std::vector<std::array<double, 2>> pts;
  I outline;
  fine_square(pts, outline);
  for (const double dy : {0.0, 5e-7}) {
    SCOPED_TRACE(dy);
    Zone z(pts, outline, {1, 101}, {102, 202}, {5.0, 0.0, 5.0, dy});
    z.codes.assign(2, 0.0);
    for (const int32_t mode : {0, 2, -2}) {
      for (const int32_t endh : {0, 1, 2}) {
        Args a;
        a.mode = mode;
        a.l1 = 2.0;
        a.l2 = 4.0;
        a.endh = endh;
        a.room = 500;
        Drawn d;
        const double seconds = least_cpu_seconds([&] { d = draw(z, a); });
        EXPECT_EQ(d.rc, 0);
        EXPECT_TRUE(d.list1.empty() && d.list2.empty()) << mode << " " << endh;
        EXPECT_LT(seconds, 0.1) << mode << " " << endh;
      }
    }
  }
}

// The square as a corner zone swept at the step 1e-4 (10 / 1e-4 = 100000
// rays, the sweep's bound) in modes that can place no stroke: mode 4, and
// mode 2 with both lengths clamped to 1.5 times a widest zone of 0 (the
// zone before it, of more than 1000 entries, cannot be measured, which
// ends the survey with nothing measured). Nothing is drawn, at once; mode 0
// draws full strokes until list 2 is full.
TEST(SlopeHachures, ModesThatPlaceNoStrokeEndAtOnce) {
  std::vector<std::array<double, 2>> pts;
  I outline;
  fine_square(pts, outline);
  I zl;
  for (int32_t k = 0; k < 1001; ++k) zl.push_back(1 + 101 * (k % 2));
  const int32_t first = static_cast<int32_t>(zl.size()) + 1;
  zl.insert(zl.end(), outline.begin(), outline.end());
  Zone z(pts, zl, {1, 101}, {102, 202}, {5.0, 0.0, 5.0, 10.0});
  z.zt = {1, first - 1, first, static_cast<int32_t>(zl.size())};
  z.zf = {0.0, 0.0, 0.0, 0.0, 5.0, 0.0, 5.0, 10.0};
  z.codes.assign(2, 0.0);
  struct Case {
    int32_t mode;
    size_t strokes;
  };
  for (const Case c : {Case{4, 0}, Case{-4, 0}, Case{2, 0}, Case{-2, 0}, Case{0, 50}}) {
    Args a;
    a.step = 1e-4;
    a.mode = c.mode;
    a.l1 = 2.0;
    a.l2 = 4.0;
    a.endh = 2;
    a.room = 500;
    Drawn d;
    const double seconds = least_cpu_seconds([&] { d = draw(z, a, 2); });
    EXPECT_EQ(d.rc, 0) << c.mode;
    EXPECT_EQ(d.list1.size() + d.list2.size(), c.strokes) << c.mode;
    EXPECT_LT(seconds, 0.1) << c.mode;
  }
}

// The square as a corner zone of 202 entries swept at the step 0.002 (5000
// rays that move across it) in mode -2, whose strokes must reach the
// zone's run on the bottom line: here one point of the far side, a run
// without a segment, so no ray places a stroke and every ray is clipped to
// the zone for nothing. Nothing is drawn, quickly, at the origin and on the
// national grid.
TEST(SlopeHachures, LargeCornerZoneWhoseRaysPlaceNothing) {
  std::vector<std::array<double, 2>> pts;
  I outline;
  fine_square(pts, outline);
  Zone z(pts, outline, {1, 101}, {150}, {5.0, 0.0, 5.0, 10.0});
  z.codes.assign(2, 0.0);
  for (const bool moved : {false, true}) {
    if (moved) z.move(500000.0, 5000000.0);
    Args a;
    a.step = 0.002;
    a.mode = -2;
    a.l1 = 2.0;
    a.l2 = 4.0;
    a.endh = 2;
    a.room = 500;
    Drawn d;
    const double seconds = least_cpu_seconds([&] { d = draw(z, a); });
    EXPECT_EQ(d.rc, 0) << moved;
    EXPECT_TRUE(d.list1.empty() && d.list2.empty()) << moved;
    EXPECT_LT(seconds, 0.3) << moved;
  }
}

// An arc zone between the radii 10 and 15 about the origin over the
// quarter arc from (10,0) to (0,10) (points every 5 degrees): the arc of
// length 5 pi at step 3 gives n = 5, odd, so 6 spacings of 15 degrees;
// strokes on rays through the centre from radius 10 to 15.
TEST(SlopeHachures, ArcZoneStrokesOnRaysThroughTheCentre) {
  std::vector<std::array<double, 2>> pts;
  I inner, outline;
  const double deg = std::acos(-1.0) / 180.0;
  for (int k = 0; k <= 18; ++k) pts.push_back({10.0 * std::cos(5 * k * deg), 10.0 * std::sin(5 * k * deg)});
  for (int k = 18; k >= 0; --k) pts.push_back({15.0 * std::cos(5 * k * deg), 15.0 * std::sin(5 * k * deg)});
  for (int32_t i = 1; i <= 38; ++i) outline.push_back(i);
  outline.push_back(1);
  for (int32_t i = 1; i <= 19; ++i) inner.push_back(i);
  I bottom;
  for (int32_t i = 20; i <= 38; ++i) bottom.push_back(i);
  Zone z(pts, outline, inner, bottom, {10.0, 0.0, 10010.0, 0.0});
  z.v = {1, 19};
  z.codes = {std::tan(22.5 * deg), 1e6};
  Args a;
  a.l1 = 2.0;
  const Drawn d = draw(z, a);
  EXPECT_EQ(d.rc, 0);
  std::vector<double> angles;
  for (const Stroke& s : d.list2) {
    // On a ray through the centre.
    EXPECT_NEAR(s[0] * s[3] - s[1] * s[2], 0.0, 1e-6);
    const double r1 = std::hypot(s[0], s[1]), r2 = std::hypot(s[2], s[3]);
    if (r2 - r1 > 1.0) {
      EXPECT_NEAR(r1, 10.0, 0.1);
      EXPECT_NEAR(r2, 15.0, 0.1);
      angles.push_back(std::atan2(s[1], s[0]) / deg);
    }
  }
  ASSERT_EQ(angles.size(), 5u);
  for (size_t i = 0; i < angles.size(); ++i) EXPECT_NEAR(angles[i], 15.0 * (i + 1), 1e-6);
}

// The zone sets of QX_JS_F05W, passed as tarvik.h says (straight segments
// coded 1e6, the fans' entries 0), drawn zone by zone in every mode: each
// call answers 0, and every stroke lies in its zone.
TEST(SlopeHachures, ZonesOfTheZoneEntryDrawInEveryMode) {
  struct Band {
    V a, b;       // x, y, bulge per vertex
    std::vector<int8_t> flags;
  };
  const Band bands[] = {
      {{0, 0, 0, 10, 0, 0, 10, -10, 0}, {0, 5, 0, 16, 5, 0, 16, -10, 0}, {0, 2, 0}},
      {{0, 0, 0, 10, 0, 0, 10, -10, 0}, {0, 5, 0, 16, 5, 0, 16, -10, 0}, {0, 1, 0}},
      {{0, 0, 0.3, 20, 0, 0, 40, 5, 0}, {0, 8, 0, 20, 12, 0, 40, 13, 0}, {0, 0, 0}},
  };
  for (const Band& band : bands) {
    V a = band.a, b = band.b;
    const int32_t na = static_cast<int32_t>(a.size() / 3), nb = static_cast<int32_t>(b.size() / 3);
    int32_t nmax = 3000, cap = 200, capb = 2000, zcap = 3000, ztcap = 200, dcap = 200;
    const double tol = 0.001;
    I av(cap), ab(cap), bb(capb), zl(zcap), zt(2 * ztcap), w(zcap), wt(2 * ztcap), dv(2 * dcap);
    V pt(3 * nmax), sb(cap), zf(4 * ztcap);
    std::vector<int8_t> fl(cap, 0);
    std::copy(band.flags.begin(), band.flags.end(), fl.begin());
    int32_t nav = 0, n = 0, nab = 0, nbb = 0, nzl = 0, nz = 0, ndv = 0;
    const int32_t zr = QX_JS_F05W(a.data(), &na, b.data(), &nb, av.data(), &nav, pt.data(), &n,
                                  &nmax, ab.data(), &nab, &cap, sb.data(), bb.data(), &nbb, &capb,
                                  &tol, zl.data(), &nzl, &zcap, zt.data(), &nz, &ztcap, zf.data(),
                                  w.data(), wt.data(), fl.data(), dv.data(), &ndv, &dcap);
    ASSERT_LE(zr, 0);
    ASSERT_GE(nz, 1);
    // Codes: straight segments 1e6, arcs their bulge, fans 0; room for every zone number.
    const int32_t nv = std::max(nav, nz);
    V codes(nv, 0.0);
    for (int32_t k = 0; k < nav - 1; ++k) codes[k] = sb[k] == 0.0 ? 1e6 : sb[k];
    const V pt0 = pt;
    const int32_t ld = 3, ix = 1, iy = 2;
    const auto inside = [&](int32_t z, double px, double py) {
      const int32_t f = zt[2 * (z - 1)], l = std::abs(zt[2 * (z - 1) + 1]);
      bool in = false;
      for (int32_t k = f; k < l; ++k) {
        const double x1 = pt[3 * (zl[k - 1] - 1)], y1 = pt[3 * (zl[k - 1] - 1) + 1];
        const double x2 = pt[3 * (zl[k] - 1)], y2 = pt[3 * (zl[k] - 1) + 1];
        const double dx = x2 - x1, dy = y2 - y1, len2 = dx * dx + dy * dy;
        const double t = len2 > 0 ? std::clamp(((px - x1) * dx + (py - y1) * dy) / len2, 0.0, 1.0) : 0.0;
        if (std::hypot(px - x1 - t * dx, py - y1 - t * dy) < 1e-3) return true;
        if ((y1 > py) != (y2 > py) && px < x1 + (py - y1) * dx / dy) in = !in;
      }
      return in;
    };
    int32_t drawn = 0;
    for (int32_t z = 1; z <= nz; ++z) {
      for (int32_t mode : {0, 1, 2, 3, 4, -1, -2, -3, 20, -20}) {
        SCOPED_TRACE(::testing::Message() << "zone " << z << " mode " << mode);
        const double step = 1.0, l1 = 2.0, l2 = -50.0, scale = 1.0;
        const int32_t kind1 = 0, kind2 = 0, endh = 1, endstrokes = 1, cap1 = 400, cap2 = 400;
        V s1(4 * cap1), s2(4 * cap2);
        int32_t n1 = -1, n2 = -1;
        const int32_t rc = QX_JS_F9FS(pt.data(), &ld, &ix, &iy, &n, &nmax, &step, &mode, &l1,
                                      &kind1, &l2, &kind2, &endh, &scale, &endstrokes, zl.data(),
                                      zt.data(), zf.data(), &z, &nz, av.data(), &nav, bb.data(),
                                      &nbb, av.data(), &nv, codes.data(), s1.data(), &n1, &cap1,
                                      s2.data(), &n2, &cap2);
        EXPECT_EQ(rc, 0);
        ASSERT_TRUE(n1 >= 0 && n1 <= cap1 && n2 >= 0 && n2 <= cap2);
        drawn += n1 + n2;
        for (const auto& [list, count] : {std::pair{&s1, n1}, std::pair{&s2, n2}})
          for (int32_t i = 0; i < count; ++i) {
            const double* st = list->data() + 4 * i;
            EXPECT_TRUE(inside(z, 0.5 * (st[0] + st[2]), 0.5 * (st[1] + st[3])))
                << st[0] << " " << st[1] << " " << st[2] << " " << st[3];
          }
        EXPECT_TRUE(std::equal(pt.begin(), pt.begin() + 3 * n, pt0.begin()));
      }
    }
    EXPECT_GT(drawn, 20);
  }
}

TEST(SlopeHachures, ArgumentChecks) {
  Zone z = narrowing();
  const auto refused = [&](auto edit) {
    Zone c = z;
    Args a;
    a.l1 = 2.0;
    int32_t zone = 1;
    edit(c, a, zone);
    return draw(c, a, zone).rc == QX_ARGUMENT_ERROR;
  };
  EXPECT_TRUE(refused([](Zone&, Args&, int32_t& zone) { zone = 0; }));
  EXPECT_TRUE(refused([](Zone&, Args&, int32_t& zone) { zone = 2; }));
  EXPECT_TRUE(refused([](Zone&, Args& a, int32_t&) { a.step = 0.0; }));
  EXPECT_TRUE(refused([](Zone&, Args& a, int32_t&) { a.scale = -1.0; }));
  EXPECT_TRUE(refused([](Zone& c, Args&, int32_t&) { c.zl[1] = 5; }));
  EXPECT_TRUE(refused([](Zone& c, Args&, int32_t&) { c.zt[0] = 0; }));
  EXPECT_TRUE(refused([](Zone& c, Args&, int32_t&) { c.bottom[0] = 9; }));
  EXPECT_TRUE(refused([](Zone& c, Args&, int32_t&) { c.v[1] = -1; }));
  EXPECT_FALSE(refused([](Zone&, Args&, int32_t&) {}));
}

}  // namespace

}  // namespace tarvik::test_api_slope_hachures
