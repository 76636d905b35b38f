// The general zone construction: zones tiling the band between two lines.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "slopes/zones/general.hpp"
#include "slopes/zones/zone_fixture.hpp"
#include "support/surfaces.hpp"

namespace tarvik::test_slopes_zones_general {

using zone_test::Vertex;
using zone_test::ZoneRun;

namespace {

// The area of the band (A forward, B back) as an independent sum.
f64 band_area(const std::vector<Vertex>& a, const std::vector<Vertex>& b) {
  support::Polygon ring;
  for (const auto& v : a) ring.emplace_back(v.x, v.y);
  for (auto it = b.rbegin(); it != b.rend(); ++it) ring.emplace_back(it->x, it->y);
  return support::polygon_area(ring);
}

}  // namespace

TEST(ZonesGeneral, StraightBandGivesTwoStripsSplitByTheNormal) {
  ZoneRun r;
  ASSERT_TRUE(r.enter({{0, 0}, {10, 0}, {20, 0}}, {{0, 5}, {10, 5}, {20, 5}}));
  ASSERT_EQ(r.run(), 0);
  ASSERT_EQ(r.nzones, 2);
  EXPECT_NEAR(r.area(1), -50.0, 1e-9);
  EXPECT_NEAR(r.area(2), -50.0, 1e-9);
  // The end links and the normal at x = 10, ending 0.1 % past B.
  const i32 a1 = r.find(0, 0), a2 = r.find(10, 0), a3 = r.find(20, 0);
  EXPECT_TRUE(r.has_div(a1, r.find(0, 5)));
  EXPECT_TRUE(r.has_div(a3, r.find(20, 5)));
  const i32 tip = r.find(10, 5.0 + 5.0 * (f32(1.001f) - 1.0), 1e-9);
  ASSERT_NE(tip, 0);
  EXPECT_TRUE(r.has_div(a2, tip));
  EXPECT_EQ(r.ndivs, 3);
  // Each frame starts at a vertex of its segment and points 10000 into the zone.
  for (i32 z = 1; z <= 2; ++z) {
    const f64* f = &r.frames[4 * (z - 1)];
    EXPECT_EQ(f[1], 0.0);
    EXPECT_TRUE(f[0] == 0.0 || f[0] == 10.0 || f[0] == 20.0);
    EXPECT_NEAR(f[2], f[0], 1e-9);
    EXPECT_NEAR(f[3], 10000.0, 1e-9);
  }
}

TEST(ZonesGeneral, ZonesTileVariedBands) {
  struct Case {
    std::string name;
    std::vector<Vertex> a, b;
  };
  const std::vector<Case> cases = {
      {"strip", {{0, 0}, {10, 0}, {20, 0}}, {{0, 5}, {10, 5}, {20, 5}}},
      {"corner", {{0, 0}, {10, 0}, {10, -10}}, {{0, 5}, {16, 5}, {16, -10}}},
      {"meeting", {{0, 0}, {30, 0}, {30, 20}, {0, 20}}, {{0, 8}, {15, 8}, {15, 12}, {0, 12}}},
      {"reversed", {{20, 0}, {10, 0}, {0, 0}}, {{20, 5}, {10, 5}, {0, 5}}},
      {"zigzag", {{0, 0}, {10, 2}, {20, 0}, {30, 3}, {40, 0}}, {{0, 12}, {20, 14}, {40, 12}}},
      {"ring in ring",
       {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}},
       {{-5, -5}, {15, -5}, {15, 15}, {-5, 15}, {-5, -5}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ZoneRun r;
    ASSERT_TRUE(r.enter(c.a, c.b));
    ASSERT_EQ(r.run(), 0);
    ASSERT_GE(r.nzones, 1);
    for (i32 z = 1; z <= r.nzones; ++z) EXPECT_LE(r.area(z), 1e-9) << "zone " << z;
    const f64 want = band_area(c.a, c.b);
    EXPECT_NEAR(-r.total_area(), want, 1e-6 * want);
  }
}

TEST(ZonesGeneral, CornerSplitsAlongTheBisector) {
  ZoneRun r;
  ASSERT_TRUE(r.enter({{0, 0}, {10, 0}, {10, -10}}, {{0, 5}, {16, 5}, {16, -10}}));
  ASSERT_EQ(r.run(), 0);
  ASSERT_EQ(r.nzones, 2);
  EXPECT_NEAR(r.area(1), -62.5, 1e-6);
  EXPECT_NEAR(r.area(2), -77.5, 1e-6);
  const f64 d = 5.0 * f32(1.001f);
  const i32 tip = r.find(10.0 + d, d, 1e-9);
  ASSERT_NE(tip, 0);
  EXPECT_TRUE(r.has_div(r.find(10, 0), tip));
}

TEST(ZonesGeneral, TwoDividingLinesMeetAtTheEquidistantPoint) {
  ZoneRun r;
  ASSERT_TRUE(r.enter({{0, 0}, {30, 0}, {30, 20}, {0, 20}}, {{0, 8}, {15, 8}, {15, 12}, {0, 12}}));
  ASSERT_EQ(r.run(), 0);
  const i32 m = r.find(20, 10, 1e-9);
  ASSERT_NE(m, 0);
  EXPECT_TRUE(r.has_div(r.find(30, 0), m));
  EXPECT_TRUE(r.has_div(r.find(30, 20), m));
  // The line on from the meeting follows the ridge of the two outer faces
  // (y = 10) to B's segment at x = 15, ending 0.1 % past it.
  const i32 tip = r.find(20.0 - 5.0 * f32(1.001f), 10, 1e-9);
  ASSERT_NE(tip, 0);
  EXPECT_TRUE(r.has_div(m, tip));
  // The face of the middle segment ends at the meeting: a triangle.
  bool triangle = false;
  for (i32 z = 1; z <= r.nzones; ++z)
    if (std::fabs(r.area(z) + 100.0) < 1e-6 && r.last(z) - r.first(z) == 3) triangle = true;
  EXPECT_TRUE(triangle);
}

TEST(ZonesGeneral, ConvexRingInRingGivesFourWedges) {
  ZoneRun r;
  ASSERT_TRUE(r.enter({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}},
                      {{-5, -5}, {15, -5}, {15, 15}, {-5, 15}, {-5, -5}}));
  ASSERT_EQ(r.run(), 0);
  ASSERT_EQ(r.nzones, 4);
  for (i32 z = 1; z <= 4; ++z) EXPECT_NEAR(r.area(z), -75.0, 1e-6);
  EXPECT_EQ(r.ndivs, 4);  // one diagonal from each corner, no end links
  EXPECT_EQ(r.orient, 1);
}

TEST(ZonesGeneral, ATurningBackOnItselfIsRefused) {
  ZoneRun r;
  ASSERT_TRUE(r.enter({{0, 0}, {10, 0}, {2, 0}}, {{0, 5}, {12, 5}}));
  EXPECT_EQ(r.run(), 7);
}

TEST(ZonesGeneral, CoincidentLinesGiveOneZoneOfBothLines) {
  ZoneRun r;
  ASSERT_TRUE(r.enter({{0, 0}, {10, 0}, {20, 0}}, {{0, 0}, {10, 0}, {20, 0}}));
  ASSERT_EQ(r.run(), 0);
  ASSERT_EQ(r.nzones, 1);
  const std::vector<i32> want = {1, 2, 3, 3, 2, 1};
  EXPECT_EQ(std::vector<i32>(r.zlist.begin(), r.zlist.begin() + r.zcount), want);
  EXPECT_EQ(r.orient, -5);  // untouched
  EXPECT_EQ(r.ndivs, 0);
}

TEST(ZonesGeneral, CapacityFailures) {
  {
    ZoneRun r;  // room for one end link only
    r.dcap = 1;
    ASSERT_TRUE(r.enter({{0, 0}, {10, 0}, {20, 0}}, {{0, 5}, {10, 5}, {20, 5}}));
    EXPECT_EQ(r.run(), 6);
  }
  {
    ZoneRun r;  // one zone fits the zone table
    r.pcap = 1;
    ASSERT_TRUE(r.enter({{0, 0}, {10, 0}, {20, 0}}, {{0, 5}, {10, 5}, {20, 5}}));
    EXPECT_EQ(r.run(), 4);
  }
  {
    ZoneRun r;  // the zero-area zone needs one entry more than it holds
    r.zcap = 6;
    ASSERT_TRUE(r.enter({{0, 0}, {10, 0}, {20, 0}}, {{0, 0}, {10, 0}, {20, 0}}));
    EXPECT_EQ(r.run(), 4);
  }
}

TEST(ZonesGeneral, NearVerticesOfAAreMerged) {
  ZoneRun r;
  ASSERT_TRUE(r.enter({{0, 0}, {10, 0}, {10.3, 0.2}, {20, 0}}, {{0, 5}, {10, 5}, {20, 5}}));
  ASSERT_EQ(r.run(), 0);
  EXPECT_EQ(r.nA, 3);
  EXPECT_EQ(r.nzones, 2);
}

TEST(ZonesGeneral, ArcSegmentOfAGetsItsPointsInTheOutline) {
  // A 90-degree arc (centre (10, 10)) below the chord (0, 0)-(20, 0), B 5
  // above the chords: 18 steps of 5 degrees, so the zones add the polygon
  // of the arc, 100 (18 sin 5 deg - 1), to the 150 between the chords.
  ZoneRun r;
  ASSERT_TRUE(r.enter({{0, 0, std::tan(22.5 * kDegToRad)}, {20, 0}, {30, 0}}, {{0, 5}, {30, 5}}));
  ASSERT_EQ(r.run(), 0);
  ASSERT_EQ(r.nzones, 2);
  const f64 want = 150.0 + 100.0 * (18.0 * std::sin(5.0 * kDegToRad) - 1.0);
  EXPECT_NEAR(-r.total_area(), want, 1e-6);
  i32 on_arc = 0;
  for (i32 k = r.first(1); k <= r.last(1); ++k) {
    const i32 v = r.zlist[k - 1];
    if (std::fabs(std::hypot(r.x(v) - 10.0, r.y(v) - 10.0) - std::sqrt(200.0)) < 1e-9 &&
        r.y(v) < -1e-9)
      ++on_arc;
  }
  EXPECT_EQ(on_arc, 17);
}

TEST(ZonesGeneral, OffsetBandsOfBendingLinesAreTiled) {
  // A bending top line and its offset d to the left, d up to 2.5 segment
  // lengths so that dividing lines meet: the zones cover the band once.
  for (i32 seed = 1; seed <= 24; ++seed) {
    SCOPED_TRACE(seed);
    const i32 nv = 6 + seed % 12;
    const f64 d = 4.0 + 2.0 * (seed % 11);
    const f64 bend = seed <= 12 ? 0.35 : 0.7;
    std::vector<Vertex> a, b;
    f64 x = 0.0, y = 0.0, h = 0.1 * seed;
    for (i32 i = 0; i < nv; ++i) {
      a.push_back({x, y});
      h += bend * std::sin(1.7 * seed + 2.3 * i);
      x += 10.0 * std::cos(h);
      y += 10.0 * std::sin(h);
    }
    for (i32 i = 0; i < nv; ++i) {
      const i32 p = i > 0 ? i - 1 : i, q = i + 1 < nv ? i + 1 : i;
      const f64 dx = a[q].x - a[p].x, dy = a[q].y - a[p].y, len = std::hypot(dx, dy);
      b.push_back({a[i].x - d * dy / len, a[i].y + d * dx / len});
    }
    ZoneRun r;
    ASSERT_TRUE(r.enter(a, b));
    ASSERT_EQ(r.run(), 0);
    for (i32 z = 1; z <= r.nzones; ++z) EXPECT_LE(r.area(z), 1e-9) << "zone " << z;
    const f64 want = band_area(a, b);
    EXPECT_NEAR(-r.total_area(), want, 1e-6 * want);
  }
}

TEST(ZonesGeneral, RayLengthAndFramesThroughIndexesEqualThePlainScans) {
  // On the zone sets of bending bands (some at national-grid coordinates):
  // the frames found through the ring positions of each point (A's own
  // numbers, and copies of its points under new numbers, found by place)
  // and the ray length through a grid of A's segments, bit for bit as the
  // scans give them; B with a separator and A with one too for the ray
  // length.
  std::mt19937 rng(5860);
  for (i32 rep = 0; rep < 40; ++rep) {
    SCOPED_TRACE(rep);
    std::vector<Vertex> a, b;
    zone_test::bent_band(rng, rep, a, b);
    ZoneRun r;
    ASSERT_TRUE(r.enter(a, b));
    ASSERT_EQ(r.run(), 0);
    std::vector<f64> f1(4 * static_cast<size_t>(r.nzones), -1.0), f2 = f1;
    SZN_ZONE_DIRECTIONS(r.P.data(), r.A.data(), r.nA, r.zparts.data(), r.nzones, r.zlist.data(),
                        f1.data());
    SZN_ZONE_DIRECTIONS_plain(r.P.data(), r.A.data(), r.nA, r.zparts.data(), r.nzones,
                              r.zlist.data(), f2.data());
    EXPECT_TRUE(f1 == f2);
    // A's points copied 0.002 off under new numbers: found by place.
    std::vector<f64> Q(r.P.begin(), r.P.begin() + 3 * r.n);
    std::vector<i32> A2;
    for (const i32 v : r.A) {
      Q.insert(Q.end(), {Q[3 * (v - 1)] + 0.002, Q[3 * (v - 1) + 1] - 0.002, 0.0});
      A2.push_back(static_cast<i32>(Q.size() / 3));
    }
    std::vector<f64> g1(f1.size(), -1.0), g2 = g1;
    SZN_ZONE_DIRECTIONS(Q.data(), A2.data(), r.nA, r.zparts.data(), r.nzones, r.zlist.data(),
                        g1.data());
    SZN_ZONE_DIRECTIONS_plain(Q.data(), A2.data(), r.nA, r.zparts.data(), r.nzones,
                              r.zlist.data(), g2.data());
    EXPECT_TRUE(g1 == g2 && g1 != std::vector<f64>(f1.size(), -1.0));
    std::vector<i32> A = r.A, B(r.B.begin(), r.B.begin() + r.nB);
    for (i32 pass = 0; pass < 2; ++pass) {
      if (pass == 1) {
        B[B.size() / 2] = 0;
        A[A.size() / 2] = 0;
      }
      f64 l1 = -1.0, l2 = -2.0;
      SZN_RAY_LENGTH(r.P.data(), A.data(), r.nA, B.data(), r.nB, l1);
      SZN_RAY_LENGTH_plain(r.P.data(), A.data(), r.nA, B.data(), r.nB, l2);
      EXPECT_EQ(l1, l2);
    }
  }
}

}  // namespace tarvik::test_slopes_zones_general
