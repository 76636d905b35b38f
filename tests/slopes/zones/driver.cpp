// The driver's clean-up of the dividing edges against its plain twins, bit
// for bit: repeated edges dropped through the edges grouped by their ends,
// and edges inside a zone dropped through the zones filed by their boxes.
#include "slopes/zones/driver.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "planar/planar.hpp"
#include "slopes/slopes.hpp"
#include "slopes/zones/fans.hpp"

namespace tarvik::test_slopes_zones_driver {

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


TEST(ZoneDriver, IndexOfZonesByPointFollowsOnlyTheEditsItIsToldOf) {
  // Four rings over points 1..9 (the index files numbers, not places):
  // point 5 lies in zones 3 and 4, point 3 in zones 1 and 2. Each case
  // edits the table as a corner fan's split can (a rewrite that empties a
  // ring drops the zone's row and moves the later zones down; the fan is
  // appended) and tells the index what the driver tells it. Wherever the
  // index still answers, its answer is the scan's for every point; after a
  // zone left unseen it answers nowhere.
  struct Case {
    const char* what;
    i32 emptied;   // the zone whose ring a rewrite empties (0: none)
    i32 emptied2;  // a second one, numbered after the first went (0: none)
    bool append;   // a fan zone appended and the index told of it
    bool on;       // the index answers afterwards
  };
  const Case cases[] = {
      {"rewrite kept, fan appended", 0, 0, true, true},
      {"zone 2 emptied, fan appended", 2, 0, true, false},
      {"zone 2 emptied, no fan", 2, 0, false, false},
      {"zones 2 and 3 (then 4) emptied, fan appended", 2, 3, true, false},
      {"last zone emptied, fan appended", 4, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<i32> zl = {1, 2, 3, 1, 0, 3, 2, 4, 3, 0, 4, 5, 6, 4, 0, 6, 5, 7, 6};
    std::vector<i32> zt = {1, 4, 6, 9, 11, 14, 16, 19, 0, 0, 0, 0};
    i32 count = static_cast<i32>(zl.size()), nz = 4;
    const i32 cap = 40;
    zl.resize(cap, 0);
    detail::ZonesOfPoints index;
    ASSERT_TRUE(index.build(zl.data(), cap, zt.data(), nz, 6, 9));
    // The rewrite of zone 1 with its own ring, as the split rewrites z1.
    const std::vector<i32> ring1 = {1, 2, 3, 1};
    i32 flag = 0;
    LST_SEG_COPY_IN_B(zt.data(), nz, 1, zl.data(), count, cap, ring1.data(), 4, flag);
    ASSERT_EQ(flag, 0);
    for (const i32 z : {c.emptied, c.emptied2}) {
      if (z == 0) continue;
      const i32 before = nz;
      LST_SEG_COPY_IN_B(zt.data(), nz, z, zl.data(), count, cap, nullptr, 0, flag);
      ASSERT_EQ(flag, 0);
      ASSERT_EQ(nz, before - 1);
    }
    if (c.append) {
      const std::vector<i32> fan = {8, 9, 5, 8};
      zl[count] = 0;
      std::copy(fan.begin(), fan.end(), zl.begin() + count + 1);
      ++nz;
      zt[2 * nz - 2] = count + 2;
      zt[2 * nz - 1] = count + 1 + static_cast<i32>(fan.size());
      count += 1 + static_cast<i32>(fan.size());
      index.appended(zl.data(), zt.data(), nz);
    }
    index.filed(zl.data(), zt.data(), 1);
    i32 answered = 0;
    for (i32 v = 1; v <= 9; ++v) {
      SCOPED_TRACE(v);
      i32 s1 = -1, s2 = -1, f1 = -1, f2 = -1, nc = 0;
      SZN_RANGES_OF_POINT(zt.data(), nz, zl.data(), v, s1, s2);
      if (!index.zones_of(v, nz, nc)) continue;
      ++answered;
      for (i32 q = 0; q < nc; ++q) {
        EXPECT_GE(index.zones()[q], 1);
        EXPECT_LE(index.zones()[q], nz);
      }
      SZN_RANGES_OF_POINT_IN(zt.data(), nz, zl.data(), v, index.zones(), nc, f1, f2);
      EXPECT_EQ(f1, s1);
      EXPECT_EQ(f2, s2);
    }
    EXPECT_EQ(answered, c.on ? 9 : 0);
  }
}
}  // namespace

namespace {

// One SZN_DRIVER call over A[3, nA] and B[3, nB] (x, y, bulge) with flags,
// every output kept for comparison.
struct DriverRun {
  std::vector<f64> A, B, pt, sb, zf;
  std::vector<i32> av, ab, bb, zl, zt, w, wt, dv;
  std::vector<tarvik::i8> fl;
  i32 nav = -1, n = -1, nab = -1, nbb = -1, nzl = -1, nz = -1, ndv = -1, result = -100;

  template <class Driver>
  void run(const std::vector<f64>& a, const std::vector<f64>& b,
           const std::vector<tarvik::i8>& flags, Driver drive) {
    const i32 nA = static_cast<i32>(a.size() / 3), nB = static_cast<i32>(b.size() / 3);
    const i32 nmax = 60 * nA + 3000, cap = 2 * nA + 200, capb = 2000, zcap = 200 * nA + 3000;
    const i32 ztcap = 2 * nA + 200, dcap = 4 * nA + 200;
    A = a;
    B = b;
    pt.assign(3 * static_cast<size_t>(nmax), 0.0);
    sb.assign(cap, 0.0);
    zf.assign(4 * static_cast<size_t>(ztcap), 0.0);
    av.assign(cap, 0);
    ab.assign(cap, 0);
    bb.assign(capb, 0);
    zl.assign(zcap + 1, 0);
    zt.assign(2 * static_cast<size_t>(ztcap), 0);
    w.assign(zcap + 1, 0);
    wt.assign(2 * static_cast<size_t>(ztcap), 0);
    dv.assign(2 * static_cast<size_t>(dcap), 0);
    fl = flags;
    fl.resize(cap, 0);
    result = drive(A.data(), nA, B.data(), nB, av.data(), nav, pt.data(), n, nmax, ab.data(), nab,
                   cap, sb.data(), bb.data(), nbb, capb, 0.001, zl.data(), nzl, zcap, zt.data(),
                   nz, ztcap, zf.data(), w.data(), wt.data(), fl.data(), dv.data(), ndv, dcap);
  }
  bool operator==(const DriverRun& o) const {
    return A == o.A && B == o.B && pt == o.pt && sb == o.sb && zf == o.zf && av == o.av &&
           ab == o.ab && bb == o.bb && zl == o.zl && zt == o.zt && dv == o.dv && fl == o.fl &&
           nav == o.nav && n == o.n && nab == o.nab && nbb == o.nbb && nzl == o.nzl &&
           nz == o.nz && ndv == o.ndv && result == o.result;
  }
};

}  // namespace

TEST(ZoneDriver, ZonesAtMarksAndFlagsThroughTheIndexEqualThePlainScans) {
  // Bending top lines with arcs and many flagged corners (fans of both
  // kinds, next to one another too), B offset and shaken, some moved to
  // national-grid coordinates; and wide arcs split and merged back: every
  // output bit for bit as the scans of every zone give it.
  std::mt19937 rng(5958);
  std::uniform_real_distribution<f64> unit(-1.0, 1.0);
  i32 fans = 0;
  for (i32 rep = 0; rep < 40; ++rep) {
    SCOPED_TRACE(rep);
    const i32 nv = 6 + rep % 35;
    const f64 d = 4.0 + 16.0 * (0.5 + 0.5 * unit(rng));
    const f64 ox = rep % 4 == 3 ? 5e5 : 0.0, oy = rep % 4 == 3 ? 5e6 : 0.0;
    std::vector<f64> a, b;
    std::vector<tarvik::i8> flags;
    f64 x = 0.0, y = 0.0, h = 0.0;
    for (i32 i = 0; i < nv; ++i) {
      a.insert(a.end(), {x + ox, y + oy, i % 9 == 4 ? 0.08 * unit(rng) : 0.0});
      flags.push_back(static_cast<tarvik::i8>(rng() % 3 == 0 ? 1 + rng() % 2 : 0));
      h += 0.5 * unit(rng);
      x += 10.0 * std::cos(h);
      y += 10.0 * std::sin(h);
    }
    for (i32 i = 0; i < nv; ++i) {
      const i32 p = i > 0 ? i - 1 : i, q = i + 1 < nv ? i + 1 : i;
      const f64 dx = a[3 * q] - a[3 * p], dy = a[3 * q + 1] - a[3 * p + 1];
      const f64 len = std::hypot(dx, dy);
      b.insert(b.end(), {a[3 * i] - d * dy / len + 0.5 * unit(rng),
                         a[3 * i + 1] + d * dx / len + 0.5 * unit(rng), 0.0});
    }
    DriverRun fast, plain;
    fast.run(a, b, flags, tarvik::SZN_DRIVER);
    plain.run(a, b, flags, tarvik::SZN_DRIVER_plain);
    ASSERT_TRUE(fast == plain) << "result " << fast.result << " / " << plain.result;
    for (i32 z = 1; z <= fast.nz; ++z)
      if (fast.zt[2 * z - 1] < 0) ++fans;
  }
  EXPECT_GT(fans, 20);
  // Wide arcs: 200 degrees over (0, 0)-(10, 0), with the concentric arc 2
  // nearer the centre as B; the two halves merged back into one zone.
  const f64 bulge = std::tan(50.0 * M_PI / 180.0);
  const f64 r = 5.0 / std::sin(100.0 * M_PI / 180.0);
  const f64 cy = 5.0 / std::tan(100.0 * M_PI / 180.0);
  const f64 s = (r - 2.0) / r;
  const std::vector<f64> a = {0, 0, bulge, 10, 0, 0};
  const std::vector<f64> b = {5 - 5 * s, cy - cy * s, bulge, 5 + 5 * s, cy - cy * s, 0};
  DriverRun fast, plain;
  fast.run(a, b, {0, 0}, tarvik::SZN_DRIVER);
  plain.run(a, b, {0, 0}, tarvik::SZN_DRIVER_plain);
  ASSERT_EQ(fast.result, 0);
  EXPECT_EQ(fast.nz, 1);
  EXPECT_TRUE(fast == plain);
}

TEST(ZoneDriver, CornerWhoseCutsEmptyBothZonesFailsTheSplit) {
  // A small top line with repeated vertices and no-value bulges, B about
  // it (the points of a fuzz input). At the corner at its fourth vertex both
  // zones' cut rings come out empty. Written back, they would drop two zone
  // rows (the second rewrite landing on a zone it no longer numbers) and the
  // index of zones by point would name zones that moved; the split fails
  // instead. Every output bit for bit the plain driver's, in both frames.
  const std::vector<f64> a = {
      -2.6000000000000001, 2.3999999999999999, 0,      -2.6000000000000001, 2.3999999999999999, 0,
      -2.6000000000000001, 2.3999999999999999, 0,      -2.6000000000000001, 2.3999999999999999,
      -999999,             -2.6000000000000001, 2.3999999999999999, 0,      -3,
      1.9999999850000001,  1000000,             -3.0000000099999999, 1.9999999850000001,
      0.00050000000000000001, -3,               1.9999999850000001, 0,      -2.9999999900000001,
      1.9999999850000001,  0.20000000000000001, -2.5,               1.8999999999999999,
      0.20000000000000001, -2.4500000000000002, 1.8999999999999999, 0,      -2.6000000000000001,
      2.3999999999999999,  0};
  const std::vector<f64> b = {
      -3,                  1.9999999850000001,  -0.69999999999999996, -3,
      2.399999985,         0,                   -2.8500000000000001,  2.1000000000000001,
      0.00050000000000000001, -2.7999999999999998, 2.0499999999999998, 0,
      -3,                  2,                   -0.69999999999999996, -2.7000000000000002,
      2.1000000000000001,  0,                   -2.6000000000000001,  2.2999999999999998,
      -999999,             -2.6000000000000001, 1.8999999999999999,   1,
      -2.8999999999999999, 2.0499999999999998,  50,                   -2.5,
      2,                   0,                   -2.4500000000000002,  1.8999999999999999,
      0.20000000000000001, -3,                  1.9999999850000001,   0};
  const std::vector<tarvik::i8> flags = {0, 0, 0, 0, 2, 2, 0, 0, 1, 0, 1, 0};
  for (const f64 shift : {0.0, 1.0}) {
    SCOPED_TRACE(shift);
    std::vector<f64> a2 = a, b2 = b;
    for (std::vector<f64>* l : {&a2, &b2})
      for (size_t k = 0; k + 2 < l->size(); k += 3) {
        (*l)[k] += 5e5 * shift;
        (*l)[k + 1] += 5e6 * shift;
      }
    DriverRun fast, plain;
    fast.run(a2, b2, flags, tarvik::SZN_DRIVER);
    plain.run(a2, b2, flags, tarvik::SZN_DRIVER_plain);
    EXPECT_TRUE(fast == plain) << "result " << fast.result << " / " << plain.result << ", zones "
                               << fast.nz << " / " << plain.nz;
    // A corner whose cuts leave nothing of a zone is a failed split: the
    // driver stops with 7 rather than rewrite zones it no longer numbers.
    EXPECT_EQ(fast.result, 7);
  }
}

}  // namespace tarvik::test_slopes_zones_driver
