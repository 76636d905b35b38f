// The driver's clean-up of the dividing edges against its plain twins, bit
// for bit: repeated edges dropped through the edges grouped by their ends,
// and edges inside a zone dropped through the zones filed by their boxes.
#include "slopes/zones/driver.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "planar/planar.hpp"

namespace {

using tarvik::f64;
using tarvik::i32;

TEST(ZoneDriver, RepeatedDividingEdgesThroughGroupsEqualThePlainScan) {
  std::mt19937 rng(159);
  for (i32 rep = 0; rep < 300; ++rep) {
    const i32 nd = rep % 40;
    std::uniform_int_distribution<i32> pt(-2, 8);
    std::vector<i32> d1;
    for (i32 k = 0; k < 2 * nd; ++k) d1.push_back(pt(rng));
    std::vector<i32> d2 = d1;
    i32 n1 = nd, n2 = nd;
    tarvik::SZN_DROP_REPEATED_DIVS(d1.data(), n1);
    tarvik::SZN_DROP_REPEATED_DIVS_plain(d2.data(), n2);
    ASSERT_EQ(n1, n2) << "rep " << rep;
    EXPECT_EQ(d1, d2) << "rep " << rep;
  }
}

// Zones over a lattice of points: squares and triangles of neighbouring
// lattice points (overlapping, some with a negated last position), now and
// then a ring of more edges than a point test's crossing table holds.
struct ZoneSet {
  std::vector<f64> pt;
  std::vector<i32> zl, zt;
  i32 n = 0, nz = 0;
  i32 point(f64 x, f64 y) {
    pt.insert(pt.end(), {x, y, 0.0});
    return ++n;
  }
};

TEST(ZoneDriver, DividingEdgesInsideZonesThroughTheBoxGridEqualThePlainScan) {
  std::mt19937 rng(160);
  for (i32 rep = 0; rep < 60; ++rep) {
    ZoneSet s;
    const i32 side = 8;
    for (i32 j = 0; j < side; ++j)
      for (i32 i = 0; i < side; ++i) s.point(i, j);
    if (rep % 10 == 3) s.pt[3 * 5] = std::nan("");  // a point that is no number
    std::uniform_int_distribution<i32> corner(0, side - 3), coin(0, 3);
    const i32 nzones = 5 + rep % 30;
    for (i32 z = 0; z < nzones; ++z) {
      const i32 i = corner(rng), j = corner(rng), w = 1 + coin(rng) % 2;
      const auto at = [&](i32 a, i32 b) { return 1 + a + side * b; };
      const i32 first = static_cast<i32>(s.zl.size()) + 1;
      if (coin(rng) == 0)
        s.zl.insert(s.zl.end(), {at(i, j), at(i + w, j), at(i, j + w), at(i, j)});
      else
        s.zl.insert(s.zl.end(), {at(i, j), at(i + w, j), at(i + w, j + w), at(i, j + w), at(i, j)});
      const i32 last = static_cast<i32>(s.zl.size());
      s.zt.insert(s.zt.end(), {first, coin(rng) == 1 ? -last : last});
      ++s.nz;
    }
    if (rep % 4 == 1) {
      // A ring of 600 edges about the lattice's middle.
      const i32 first = static_cast<i32>(s.zl.size()) + 1, p0 = s.n + 1;
      for (i32 k = 0; k < 600; ++k) {
        const f64 a = 2.0 * std::acos(-1.0) * k / 600.0;
        s.zl.push_back(s.point(3.5 + 2.2 * std::cos(a), 3.5 + 2.2 * std::sin(a)));
      }
      s.zl.push_back(p0);
      s.zt.insert(s.zt.end(), {first, static_cast<i32>(s.zl.size())});
      ++s.nz;
    }
    // Dividing edges between lattice points (some out of range or marked).
    std::uniform_int_distribution<i32> pick(-1, s.n + 1);
    std::vector<i32> d1;
    for (i32 k = 0; k < 80; ++k) d1.insert(d1.end(), {pick(rng), pick(rng)});
    std::vector<i32> d2 = d1;
    i32 n1 = 80, n2 = 80;
    for (const f64 tol : {0.001, 0.0}) {
      const i32 r1 = tarvik::SZN_DROP_DIVS_IN_ZONES(s.pt.data(), s.n, s.zl.data(), s.zt.data(),
                                                    s.nz, tol, d1.data(), n1);
      const i32 r2 = tarvik::SZN_DROP_DIVS_IN_ZONES_plain(s.pt.data(), s.n, s.zl.data(),
                                                          s.zt.data(), s.nz, tol, d2.data(), n2);
      ASSERT_EQ(r1, r2) << "rep " << rep;
      ASSERT_EQ(n1, n2) << "rep " << rep;
      EXPECT_EQ(d1, d2) << "rep " << rep;
    }
  }
}

}  // namespace

namespace {

// The point test's crossing table, as the box grid relies on it: a ring of
// kZoneRingCrossings edges that all cross the point's line never fills it,
// two more do.
TEST(ZoneDriver, RingTestHoldsTheCrossingsTheBoxGridCountsOn) {
  for (const i32 m : {tarvik::kZoneRingCrossings, tarvik::kZoneRingCrossings + 2}) {
    std::vector<f64> pt;
    std::vector<i32> ring;
    for (i32 i = 0; i < m; ++i) {
      pt.insert(pt.end(), {static_cast<f64>(i), i % 2 == 0 ? -1.0 : 1.0, 0.0});
      ring.push_back(i + 1);
    }
    ring.push_back(1);
    const i32 ans = tarvik::PIP_RING(ring.data(), 1, m + 1, pt.data(), 3, 1, 2, -10.0, 0.0, 0.001);
    EXPECT_EQ(ans == 3, m > tarvik::kZoneRingCrossings) << m;
  }
}

}  // namespace
