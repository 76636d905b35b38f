// Contour bands of one triangle: the level segments, the bands and their
// point table, vertices at or near a level, unordered levels, capacities, and
// the quick construction against the general one.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "support/fast_plain.hpp"
#include "support/terrain.hpp"
#include "surface/band_split.hpp"

namespace tarvik::test_surface_band_split {

namespace {

using tarvik::f64;
using tarvik::i32;
using I = std::vector<i32>;
using V = std::vector<f64>;

constexpr i32 kUnwritten = -77;
constexpr f64 kUnwrittenReal = -77.0;

struct Split {
  i32 code = 0;
  i32 npts = kUnwritten, nl = kUnwritten, nparts = kUnwritten;
  V pts;  // all PMAX columns
  I l;    // all LMAX entries
  I parts;
  // The used parts of the tables.
  V points() const { return npts > 0 ? V(pts.begin(), pts.begin() + 3 * npts) : V{}; }
  I list() const { return nl > 0 ? I(l.begin(), l.begin() + nl) : I{}; }
  I partlist() const { return nparts > 0 ? I(parts.begin(), parts.begin() + 2 * nparts) : I{}; }
};

struct Caps {
  i32 pmax = 100, lmax = 400, partmax = 60;
};

Split split(const V& t, const V& lev, Caps c = {}, bool plain = false) {
  Split s;
  s.pts.assign(3 * static_cast<size_t>(std::max(c.pmax, 0)), kUnwrittenReal);
  s.l.assign(static_cast<size_t>(std::max(c.lmax, 0)), kUnwritten);
  s.parts.assign(2 * static_cast<size_t>(std::max(c.partmax, 0)), kUnwritten);
  auto f = plain ? tarvik::CNT_SPLIT_TRIANGLE_plain : tarvik::CNT_SPLIT_TRIANGLE;
  s.code = f(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], lev.data(),
             static_cast<i32>(lev.size()), s.pts.data(), s.npts, c.pmax, s.l.data(), s.nl, c.lmax,
             s.parts.data(), s.nparts, c.partmax);
  return s;
}

// Clockwise (0,0), (0,10), (10,0) with heights 0, 10 and 20.
const V kTri = {0, 0, 0, 0, 10, 10, 10, 0, 20};

// Signed plan area of the ring L(first..last), closed if it is not.
f64 ring_area(const V& pts, const I& l, i32 first, i32 last) {
  f64 s = 0;
  for (i32 p = first; p <= last; ++p) {
    const i32 a = l[p - 1], b = p < last ? l[p] : l[first - 1];
    s += pts[3 * (a - 1)] * pts[3 * (b - 1) + 1] - pts[3 * (b - 1)] * pts[3 * (a - 1) + 1];
  }
  return 0.5 * s;
}

}  // namespace

TEST(TriLevelSegments, LevelsInListOrderWithinTheRange) {
  // Heights 0, 10, 20: 25 and 0 and 20 lie outside or on the range.
  const V lev = {15, 25, 0, 5, 20};
  V seg(6 * 3, kUnwrittenReal);
  i32 nseg = kUnwritten;
  EXPECT_EQ(tarvik::CNT_TRI_LEVEL_SEGMENTS(0, 0, 0, 0, 10, 10, 10, 0, 20, lev.data(), 5, nseg,
                                           seg.data(), 3),
            0);
  ASSERT_EQ(nseg, 2);
  // Level 15: P1P2 lies below, so A is on P2P3 at its middle, B on P3P1 at
  // three quarters of the way from P1; level 5: A halfway up P1P2, B a
  // quarter along P3P1.
  const V expected = {5, 5, 15, 7.5, 0, 15, 0, 5, 5, 2.5, 0, 5};
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(seg[i], expected[i], 1e-12) << i;
  // A table of one record: the second segment does not fit.
  EXPECT_EQ(tarvik::CNT_TRI_LEVEL_SEGMENTS(0, 0, 0, 0, 10, 10, 10, 0, 20, lev.data(), 5, nseg,
                                           seg.data(), 1),
            1);
  EXPECT_EQ(nseg, 1);
  EXPECT_EQ(tarvik::CNT_TRI_LEVEL_SEGMENTS(0, 0, 0, 0, 10, 10, 10, 0, 20, lev.data(), 0, nseg,
                                           seg.data(), 3),
            0);
  EXPECT_EQ(nseg, 0);
}

TEST(SplitTriangle, NoLevelCrossesGivesTheTriangleItself) {
  const V cases[] = {{}, {-5, 30}, {0}, {20}, {0.0005}, {20.0005}};
  for (const V& lev : cases) {
    SCOPED_TRACE(lev.empty() ? -1.0 : lev[0]);
    const Split s = split(kTri, lev);
    EXPECT_EQ(s.code, 0);
    EXPECT_EQ(s.npts, 3);
    EXPECT_EQ(s.points(), kTri);
    EXPECT_EQ(s.list(), (I{1, 2, 3}));
    EXPECT_EQ(s.partlist(), (I{1, 3}));
  }
}

TEST(SplitTriangle, OneLevelGivesTwoBands) {
  // Level 5 lies above vertex 1 and below vertices 2 and 3: point 4 halfway
  // up P1P2, point 5 a quarter along P3P1 from P1.
  for (bool plain : {false, true}) {
    const Split s = split(kTri, {5}, {}, plain);
    EXPECT_EQ(s.code, 0);
    ASSERT_EQ(s.npts, 5);
    const V p = s.points();
    const V expected = {0, 0, 0, 0, 10, 10, 10, 0, 20, 0, 5, 5, 2.5, 0, 5};
    for (int i = 0; i < 15; ++i) EXPECT_NEAR(p[i], expected[i], 1e-12) << i;
    EXPECT_EQ(s.list(), (I{1, 4, 5, 1, 0, 4, 2, 3, 5, 4}));
    EXPECT_EQ(s.partlist(), (I{1, 4, 6, 10}));
  }
}

TEST(SplitTriangle, TwoLevelsInEitherOrder) {
  // Levels 5 and 15 cut P1P2 at (0, 5), P2P3 at (5, 5) and P3P1 at (2.5, 0)
  // and (7.5, 0). Three bands; each level point is shared by the two bands on
  // either side of its segment.
  for (const V& lev : {V{5, 15}, V{15, 5}}) {
    const Split s = split(kTri, lev);
    EXPECT_EQ(s.code, 0);
    ASSERT_EQ(s.npts, 7);
    ASSERT_EQ(s.nparts, 3);
    const V p = s.points();
    auto number = [&](f64 x, f64 y) {
      for (i32 k = 1; k <= s.npts; ++k)
        if (std::fabs(p[3 * (k - 1)] - x) < 1e-9 && std::fabs(p[3 * (k - 1) + 1] - y) < 1e-9)
          return k;
      return 0;
    };
    const i32 a = number(0, 5), b = number(2.5, 0), c = number(5, 5), d = number(7.5, 0);
    ASSERT_TRUE(a && b && c && d);
    EXPECT_EQ(p[3 * (a - 1) + 2], 5.0);
    EXPECT_EQ(p[3 * (c - 1) + 2], 15.0);
    // Bands in outline order from vertex 1: the corner at 1, the middle band
    // (from the point after 1 on P1P2), the corner at 3.
    EXPECT_EQ(s.list(), (I{1, a, b, 1, 0, a, 2, c, d, b, a, 0, c, 3, d, c}));
    EXPECT_EQ(s.partlist(), (I{1, 4, 6, 11, 13, 16}));
  }
}

TEST(SplitTriangle, VertexNearALevel) {
  // A steep P1P2 (plan length 1, rise 10): level 9.9995 lies within 0.001
  // below vertex 2, which counts as lying above it; the level point on P1P2
  // falls within 0.001 of vertex 2 and is vertex 2 itself. Point 4 is the
  // crossing of P3P1, at 9.9995 / 20 of the way from P1.
  const V t = {0, 0, 0, 0, 1, 10, 1, 0, 20};
  for (bool plain : {false, true}) {
    const Split s = split(t, {9.9995}, {}, plain);
    EXPECT_EQ(s.code, 0);
    ASSERT_EQ(s.npts, 4);
    EXPECT_NEAR(s.pts[9], 9.9995 / 20, 1e-12);
    EXPECT_EQ(s.pts[10], 0.0);
    EXPECT_EQ(s.pts[11], 9.9995);
    EXPECT_EQ(s.list(), (I{1, 2, 4, 1, 0, 2, 3, 4, 2}));
    EXPECT_EQ(s.partlist(), (I{1, 4, 6, 9}));
  }
  // Touching only at the lowest vertex: no segment.
  const Split s = split(t, {0.0004});
  EXPECT_EQ(s.list(), (I{1, 2, 3}));
}

TEST(SplitTriangle, CapacitiesAreCheckedBeforeWriting) {
  struct Case {
    const char* what;
    V lev;
    Caps caps;
    i32 code, npts, nl, nparts;
  } cases[] = {
      {"exact room", {5}, {5, 10, 2}, 0, 5, 10, 2},
      {"exact room, no level", {}, {3, 3, 1}, 0, 3, 3, 1},
      {"no room for the vertices",
       {5},
       {2, 10, 2},
       tarvik::kSplitPointsFull,
       kUnwritten,
       kUnwritten,
       kUnwritten},
      {"no room for a level point",
       {5},
       {4, 10, 2},
       tarvik::kSplitPointsFull,
       4,
       kUnwritten,
       kUnwritten},
      {"L too small for the second band", {5}, {5, 9, 2}, 6, 5, 4, 1},
      {"L too small for the first", {5}, {5, 3, 2}, 6, 5, 0, 0},
      {"PARTS too small", {5}, {5, 10, 1}, 7, 5, 4, 1},
      {"L too small, no level", {}, {3, 2, 1}, 6, 3, kUnwritten, kUnwritten},
      {"PARTS too small, no level", {}, {3, 3, 0}, 7, 3, kUnwritten, kUnwritten},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    for (bool plain : {false, true}) {
      const Split s = split(kTri, k.lev, k.caps, plain);
      EXPECT_EQ(s.code, k.code);
      EXPECT_EQ(s.npts, k.npts);
      EXPECT_EQ(s.nl, k.nl);
      EXPECT_EQ(s.nparts, k.nparts);
      // Nothing lies beyond the capacities.
      EXPECT_EQ(s.pts.size(), 3u * std::max(k.caps.pmax, 0));
    }
  }
}

TEST(SplitTriangle, AtMostTwentyOneCrossingLevels) {
  // Heights 0, 100, 200: levels 1, 2, ... cross.
  const V t = {0, 0, 0, 0, 1000, 100, 1000, 0, 200};
  V lev;
  for (int i = 1; i <= 21; ++i) lev.push_back(9.0 * i);
  for (bool plain : {false, true}) {
    const Split s = split(t, lev, {}, plain);
    EXPECT_EQ(s.code, 0);
    EXPECT_EQ(s.nparts, 22);
    EXPECT_EQ(s.npts, 3 + 42);
  }
  lev.push_back(199);
  const Split s = split(t, lev);
  EXPECT_EQ(s.code, tarvik::kSplitTooManyLevels);
  EXPECT_EQ(s.npts, kUnwritten);
  EXPECT_EQ(s.nl, kUnwritten);
  // Levels that do not cross take no room: 21 crossing among 321.
  lev.pop_back();
  for (int i = 0; i < 300; ++i) lev.push_back(500.0 + i);
  EXPECT_EQ(split(t, lev).code, 0);
}

namespace {

// A random triangle near (x0, y0) of about the given size, heights in
// [0, 100), either orientation.
V random_triangle(std::mt19937_64& g, f64 x0, f64 y0, f64 size) {
  std::uniform_real_distribution<f64> u(0.0, 1.0);
  V t(9);
  for (int k = 0; k < 3; ++k) {
    t[3 * k] = x0 + size * u(g);
    t[3 * k + 1] = y0 + size * u(g);
    t[3 * k + 2] = 100.0 * u(g);
  }
  return t;
}

// Every output of the two splits, bit for bit.
testing::AssertionResult same_split(const Split& a, const Split& b) {
  if (a.code != b.code || a.npts != b.npts || a.nl != b.nl || a.nparts != b.nparts)
    return testing::AssertionFailure() << "codes or counts differ: " << a.code << " " << b.code;
  if (auto r = support::same_bits(a.pts, b.pts); !r) return r << " (points)";
  if (auto r = support::same_bits(a.l, b.l); !r) return r << " (list)";
  return support::same_bits(a.parts, b.parts) << " (parts)";
}

}  // namespace

TEST(SplitTriangle, QuickConstructionAgreesWithTracing) {
  std::mt19937_64 g(20261212);
  std::uniform_real_distribution<f64> u(0.0, 1.0);
  const f64 nudges[] = {0, 1e-4, 5e-4, 9.99e-4, 1e-3, 1.1e-3, 2e-3, 1e-2, 0.05};
  for (int n = 0; n < 6000; ++n) {
    // Triangles of 1e-3 to 100 units, near the origin or at survey
    // coordinates; levels random, on the grid of a step, or near a vertex.
    const f64 size = std::pow(10.0, -3.0 + 5.0 * u(g));
    const bool far = n % 3 == 0;
    V t = random_triangle(g, far ? 4.5e6 : 0.0, far ? 5.2e6 : 0.0, size);
    if (n % 7 == 0) t[5] = t[2];  // an edge at one height
    V lev;
    switch (n % 4) {
      case 0:
        for (int i = 0; i < 1 + n % 5; ++i) lev.push_back(100.0 * u(g));
        break;
      case 1:
        for (f64 l = 0; l < 100; l += 100.0 / (5 + n % 40)) lev.push_back(l);
        break;
      default:
        for (int k = 0; k < 3; ++k) {
          const f64 d = nudges[(n / 4 + k) % 9] * (u(g) < 0.5 ? -1 : 1);
          lev.push_back(t[3 * k + 2] + d);
        }
        lev.push_back(100.0 * u(g));
        break;
    }
    for (Caps c : {Caps{}, Caps{7, 12, 2}}) {
      ASSERT_TRUE(support::fast_equals_plain(
          Split{}, [&](Split& s) { s = split(t, lev, c); },
          [&](Split& s) { s = split(t, lev, c, true); }, same_split))
          << "triangle " << n;
    }
  }
}

TEST(SplitTriangle, NonFiniteInputIsHandledSafely) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  const f64 inf = std::numeric_limits<f64>::infinity();
  const V bad[] = {
      {nan, 0, 0, 0, 10, 10, 10, 0, 20}, {0, 0, nan, 0, 10, 10, 10, 0, 20},
      {0, 0, 0, 0, 10, inf, 10, 0, 20},  {0, 0, -inf, 0, 10, inf, 10, 0, 20},
      {inf, 0, 0, 0, 10, 10, 10, 0, 20}, {0, 0, 0, 0, 0, 10, 0, 0, 20},
  };
  for (const V& t : bad) {
    for (const V& lev : {V{5, 15}, V{nan, 5}, V{inf}}) {
      const Split s = split(t, lev, {9, 30, 4});
      EXPECT_GE(s.code, 0);
      EXPECT_LE(s.code, tarvik::kSplitPointsFull);
      if (s.code == 0) {
        EXPECT_LE(s.nl, 30);
        EXPECT_LE(s.nparts, 4);
      }
    }
  }
}

namespace {

// Plan area of the part of a triangle where lo <= z <= hi, by clipping the
// triangle with the two half-spaces (z is linear along every edge).
f64 area_between(const V& t, f64 lo, f64 hi) {
  struct P {
    f64 x, y, z;
  };
  std::vector<P> poly = {{t[0], t[1], t[2]}, {t[3], t[4], t[5]}, {t[6], t[7], t[8]}};
  auto clip = [&](f64 level, bool keep_above) {
    std::vector<P> out;
    for (size_t i = 0; i < poly.size(); ++i) {
      const P a = poly[i], b = poly[(i + 1) % poly.size()];
      const bool ina = keep_above ? a.z >= level : a.z <= level;
      const bool inb = keep_above ? b.z >= level : b.z <= level;
      if (ina) out.push_back(a);
      if (ina != inb) {
        const f64 f = (level - a.z) / (b.z - a.z);
        out.push_back({a.x + f * (b.x - a.x), a.y + f * (b.y - a.y), level});
      }
    }
    poly = out;
  };
  if (std::isfinite(lo)) clip(lo, true);
  if (std::isfinite(hi)) clip(hi, false);
  f64 s = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const P a = poly[i], b = poly[(i + 1) % poly.size()];
    s += a.x * b.y - b.x * a.y;
  }
  return std::fabs(0.5 * s);
}

}  // namespace

TEST(SplitTriangle, BandsTileEveryTriangleOfATerrain) {
  // A 30 x 30 lattice of cells, two clockwise triangles each, over a rolling
  // terrain; 20 levels over its height range.
  const support::Tin tin = support::lattice(30, 30, 0.0, 0.0, 10.0, 2.5, 7, [](f64 x, f64 y) {
    return 50.0 * std::sin(x / 150.0) * std::cos(y / 170.0) + 20.0 * std::sin(x / 37.0 + y / 53.0);
  });
  V lev;
  for (int k = 0; k < 20; ++k) lev.push_back(-65.0 + 6.5 * k + 0.123);
  V sorted = lev;
  std::sort(sorted.begin(), sorted.end());
  int tested = 0;
  for (i32 tri = 1; tri <= tin.nt; ++tri) {
    V t;
    for (i32 k = 1; k <= 3; ++k) {
      const i32 v = tin.T(k, tri);
      t.insert(t.end(), {tin.x(v), tin.y(v), tin.z(v)});
    }
    // Levels within 0.002 of a vertex move it by the nudge: left out.
    bool near = false;
    for (f64 l : lev)
      for (int k = 0; k < 3; ++k) near = near || std::fabs(l - t[3 * k + 2]) < 0.002;
    if (near) continue;
    ++tested;
    const Split s = split(t, lev);
    ASSERT_EQ(s.code, 0);
    const f64 whole = area_between(t, -INFINITY, INFINITY);
    // Per level interval (below the first level, between two, above the
    // last), the bands' areas against the clipped triangle.
    V sums(sorted.size() + 1, 0.0);
    f64 total = 0.0;
    for (i32 k = 0; k < s.nparts; ++k) {
      const i32 f = s.parts[2 * k], l = s.parts[2 * k + 1];
      f64 lo = INFINITY, hi = -INFINITY, mean = 0.0;
      for (i32 p = f; p <= l; ++p) {
        const f64 zp = s.pts[3 * (s.l[p - 1] - 1) + 2];
        lo = std::min(lo, zp);
        hi = std::max(hi, zp);
        mean += zp / (l - f + 1);
      }
      const f64 ar = ring_area(s.pts, s.l, f, l);
      if (s.nparts > 1) {  // bands are clockwise
        EXPECT_LT(ar, 0.0);
      }
      const size_t slot = std::upper_bound(sorted.begin(), sorted.end(), mean) - sorted.begin();
      // Every vertex of a band lies between the band's two levels.
      if (slot > 0) {
        EXPECT_GE(lo, sorted[slot - 1] - 1e-9);
      }
      if (slot < sorted.size()) {
        EXPECT_LE(hi, sorted[slot] + 1e-9);
      }
      sums[slot] += std::fabs(ar);
      total += std::fabs(ar);
    }
    EXPECT_NEAR(total, whole, 1e-9 * whole);
    for (size_t k = 0; k < sums.size(); ++k) {
      const f64 lo = k == 0 ? -INFINITY : sorted[k - 1];
      const f64 hi = k == sorted.size() ? INFINITY : sorted[k];
      EXPECT_NEAR(sums[k], area_between(t, lo, hi), 1e-9 * whole) << "interval " << k;
    }
    if (HasFailure()) return;
  }
  EXPECT_GT(tested, 1700);
}

}  // namespace tarvik::test_surface_band_split
