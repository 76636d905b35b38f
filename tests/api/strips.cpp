// Strip surfaces between two 3-D lines through the public header: the
// triangles tile the region between the lines (areas against the shoelace
// area of that region, sample points covered exactly once, clockwise
// triangles), nested rings give the ring between them, and the codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "tarvik.h"

namespace tarvik::test_api_strips {

namespace {

using V = std::vector<double>;
using P2 = std::array<double, 2>;

constexpr double kMarker = -999999.0;

// Columns (x, y, z) of one line, groups separated by marker columns.
V line(std::initializer_list<std::array<double, 3>> pts) {
  V v;
  for (const auto& p : pts) v.insert(v.end(), {p[0], p[1], p[2]});
  return v;
}
V with_z(const std::vector<P2>& xy, double z) {
  V v;
  for (const auto& p : xy) v.insert(v.end(), {p[0], p[1], z});
  return v;
}

enum class Entry { k4S, k5S, k4T, k5T };

// One strip call with room to spare unless a capacity is given.
struct Strip {
  V l1, l2, xp;
  int32_t nmax = 20000, mil1 = 400, mil2 = 400, mixp = 200, ntmax = 2000, mib = 800;
  int32_t ld = 3, ix = 1, iy = 2, iz = 3;
  double tol = 0.001;
  V pt;
  std::vector<int32_t> il1, il2, ixp, t, nb, ib, w;
  int32_t n = -7, nil1 = -7, nil2 = -7, nixp = -7, nt = -7, nib = -7;
  // Entries beyond line 1's capacity (0: its list exactly mil1 long).
  int32_t il1_spare = 1;

  int32_t run(Entry e) {
    pt.assign(static_cast<size_t>(ld) * nmax + 1, 0.0);
    il1.assign(mil1 + il1_spare, -77);
    il2.assign(mil2 + 1, -77);
    ixp.assign(mixp + 1, -77);
    t.assign(3 * static_cast<size_t>(ntmax) + 3, -77);
    nb.assign(3 * static_cast<size_t>(ntmax) + 3, -77);
    ib.assign(mib + 1, -77);
    w.assign(std::max({nmax, 2 * mib, mixp + 2}) + 1, 0);
    const int32_t nl1 = static_cast<int32_t>(l1.size() / 3),
                  nl2 = static_cast<int32_t>(l2.size() / 3);
    const int32_t nxp = static_cast<int32_t>(xp.size() / 3);
    const double* x = xp.empty() ? nullptr : xp.data();
    switch (e) {
      case Entry::k4S:
        return QX_J_TRS4S(l1.data(), &nl1, l2.data(), &nl2, x, &nxp, &tol, pt.data(), &ld, &ix, &iy,
                          &iz, &n, &nmax, il1.data(), &nil1, &mil1, il2.data(), &nil2, &mil2,
                          ixp.data(), &nixp, &mixp, t.data(), nb.data(), &nt, &ntmax, ib.data(),
                          &nib, &mib, w.data());
      case Entry::k5S:
        return QX_J_TRS5S(l1.data(), &nl1, l2.data(), &nl2, &tol, pt.data(), &ld, &ix, &iy, &iz, &n,
                          &nmax, il1.data(), &nil1, &mil1, il2.data(), &nil2, &mil2, t.data(),
                          nb.data(), &nt, &ntmax, ib.data(), &nib, &mib, w.data(), nullptr);
      case Entry::k4T:
        return QX_J_TRS4T(l1.data(), &nl1, l2.data(), &nl2, x, &nxp, &tol, pt.data(), &ld, &ix, &iy,
                          &iz, &n, &nmax, il1.data(), &nil1, &mil1, il2.data(), &nil2, &mil2,
                          ixp.data(), &nixp, &mixp, t.data(), nb.data(), &nt, &ntmax, ib.data(),
                          &nib, &mib, w.data());
      case Entry::k5T:
        return QX_J_TRS5T(l1.data(), &nl1, l2.data(), &nl2, &tol, pt.data(), &ld, &ix, &iy, &iz, &n,
                          &nmax, il1.data(), &nil1, &mil1, il2.data(), &nil2, &mil2, t.data(),
                          nb.data(), &nt, &ntmax, ib.data(), &nib, &mib, w.data());
    }
    return -99;
  }

  P2 xy(int32_t v) const { return {pt[ld * (v - 1) + ix - 1], pt[ld * (v - 1) + iy - 1]}; }
  // Twice the signed area of triangle k (1-based), negative when clockwise.
  double area2(int32_t k) const {
    const P2 a = xy(t[3 * (k - 1)]), b = xy(t[3 * (k - 1) + 1]), c = xy(t[3 * (k - 1) + 2]);
    return (b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1]);
  }
  // How many triangles hold q strictly inside; -1 when q lies within 1e-9 of
  // a triangle's edge (undecided).
  int covering(const P2& q) const {
    int c = 0;
    for (int32_t k = 1; k <= nt; ++k) {
      const P2 a = xy(t[3 * (k - 1)]), b = xy(t[3 * (k - 1) + 1]), d = xy(t[3 * (k - 1) + 2]);
      const double s1 = (b[0] - a[0]) * (q[1] - a[1]) - (q[0] - a[0]) * (b[1] - a[1]);
      const double s2 = (d[0] - b[0]) * (q[1] - b[1]) - (q[0] - b[0]) * (d[1] - b[1]);
      const double s3 = (a[0] - d[0]) * (q[1] - d[1]) - (q[0] - d[0]) * (a[1] - d[1]);
      const double e = 1e-9;
      if (std::fabs(s1) < e || std::fabs(s2) < e || std::fabs(s3) < e) {
        if ((s1 <= e && s2 <= e && s3 <= e) || (s1 >= -e && s2 >= -e && s3 >= -e)) return -1;
        continue;
      }
      if ((s1 < 0 && s2 < 0 && s3 < 0) || (s1 > 0 && s2 > 0 && s3 > 0)) ++c;
    }
    return c;
  }
};

// Shoelace area of a closed polygon given without its closing vertex.
double shoelace(const std::vector<P2>& poly) {
  double s = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const P2& a = poly[i];
    const P2& b = poly[(i + 1) % poly.size()];
    s += a[0] * b[1] - b[0] * a[1];
  }
  return std::fabs(s) / 2;
}

// Even-odd point in polygon (the region's own test, independent of the
// library).
bool inside(const std::vector<std::vector<P2>>& rings, const P2& q) {
  bool in = false;
  for (const auto& poly : rings)
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
      const P2 &a = poly[i], &b = poly[j];
      if ((a[1] > q[1]) != (b[1] > q[1]) &&
          q[0] < (b[0] - a[0]) * (q[1] - a[1]) / (b[1] - a[1]) + a[0])
        in = !in;
    }
  return in;
}

// The triangles tile the region (outer ring and holes): every one
// clockwise, their areas summing to the region's, and sample points inside
// covered exactly once, outside not at all.
void expect_tiles(const Strip& s, const std::vector<std::vector<P2>>& region, double area) {
  ASSERT_GT(s.nt, 0);
  double sum = 0;
  for (int32_t k = 1; k <= s.nt; ++k) {
    EXPECT_LT(s.area2(k), 0.0) << "triangle " << k << " is not clockwise";
    sum += -s.area2(k) / 2;
  }
  EXPECT_NEAR(sum, area, 1e-6 * std::max(1.0, area));
  double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
  for (const auto& r : region)
    for (const auto& p : r) {
      xmin = std::min(xmin, p[0]);
      xmax = std::max(xmax, p[0]);
      ymin = std::min(ymin, p[1]);
      ymax = std::max(ymax, p[1]);
    }
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> ux(xmin - 1, xmax + 1), uy(ymin - 1, ymax + 1);
  int checked = 0;
  for (int i = 0; i < 3000; ++i) {
    const P2 q{ux(gen), uy(gen)};
    const int c = s.covering(q);
    if (c < 0) continue;
    ++checked;
    EXPECT_EQ(c, inside(region, q) ? 1 : 0) << q[0] << ", " << q[1];
  }
  EXPECT_GT(checked, 2900);
}

// Two open lines side by side, 10 apart, the second given backwards.
std::vector<P2> kLower = {{0, 0}, {10, 0.5}, {20, 0}, {30, 0.5}, {40, 0}};
std::vector<P2> kUpper = {{40, 10}, {30, 10.5}, {20, 10}, {10, 10.5}, {0, 10}};

std::vector<P2> band() {
  std::vector<P2> poly = kLower;
  poly.insert(poly.end(), kUpper.begin(), kUpper.end());
  return poly;
}

TEST(StripsApi, BandBetweenTwoOpenLinesIsTiled) {
  for (const Entry e : {Entry::k4S, Entry::k5S, Entry::k4T, Entry::k5T}) {
    SCOPED_TRACE(static_cast<int>(e));
    Strip s;
    s.l1 = with_z(kLower, 100.0);
    s.l2 = with_z(kUpper, 95.0);
    ASSERT_EQ(s.run(e), 0);
    EXPECT_EQ(s.n, 10);
    expect_tiles(s, {band()}, shoelace(band()));
    // Both prepared lines run the same way: line 2 was turned.
    const P2 a = s.xy(s.il2[0]);
    EXPECT_EQ(a[0], 0.0);
    // The outline is one closed ring around the band.
    ASSERT_GT(s.nib, 0);
    EXPECT_EQ(s.ib[0], s.ib[s.nib - 1]);
  }
}

TEST(StripsApi, NestedRingsGiveTheRingBetweenThem) {
  const std::vector<P2> outer = {{0, 0}, {0, 100}, {100, 100}, {100, 0}, {0, 0}};
  const std::vector<P2> inner = {{30, 30}, {70, 30}, {70, 70}, {30, 70}, {30, 30}};
  const std::vector<P2> o4(outer.begin(), outer.end() - 1), i4(inner.begin(), inner.end() - 1);
  // Either line may be the outer one, in either sense.
  for (const Entry e : {Entry::k4S, Entry::k4T})
    for (int order = 0; order < 2; ++order) {
      SCOPED_TRACE(static_cast<int>(e) * 10 + order);
      Strip s;
      s.l1 = with_z(order == 0 ? outer : inner, 10.0);
      s.l2 = with_z(order == 0 ? inner : outer, 5.0);
      ASSERT_EQ(s.run(e), 0);
      expect_tiles(s, {o4, i4}, 10000.0 - 1600.0);
    }
}

TEST(StripsApi, OpenLineThroughTheRingsFirstVertexGivesTheRingsInterior) {
  const std::vector<P2> ring = {{0, 0}, {0, 50}, {50, 50}, {50, 0}, {0, 0}};
  // Leaving the ring's first vertex, the open line is taken up by the ring
  // and its list comes back empty; arriving at it, the two lines meet there
  // and the constrained triangulation gives the same interior.
  for (int leaving = 1; leaving >= 0; --leaving) {
    SCOPED_TRACE(leaving);
    Strip s;
    s.l1 = leaving == 1 ? with_z({{0, 0}, {-20, -20}}, 1.0) : with_z({{-20, -20}, {0, 0}}, 1.0);
    s.l2 = with_z(ring, 2.0);
    ASSERT_EQ(s.run(Entry::k4S), 0);
    if (leaving == 1) {
      EXPECT_EQ(s.nil2, 0);
    }
    expect_tiles(s, {{{0, 0}, {0, 50}, {50, 50}, {50, 0}}}, 2500.0);
  }
}

TEST(StripsApi, ShortLineGivesNothing) {
  Strip s;
  s.l1 = with_z({{0, 0}}, 1.0);
  s.l2 = with_z(kUpper, 2.0);
  ASSERT_EQ(s.run(Entry::k4S), 0);
  EXPECT_EQ(s.nt, 0);
  EXPECT_EQ(s.nib, 0);
}

// A first line with no point beside a second line whose first group is a
// lone point (dropped) followed by a ring: the range matching sees a closed
// line 2 and an empty line 1 and reads no entry of line 1's list (with no
// room for one, it once read past it). As when line 1 is taken up by the
// ring, the strip is the ring's interior.
TEST(StripsApi, EmptyFirstLineBesideARing) {
  for (const Entry e : {Entry::k4T, Entry::k5T}) {
    SCOPED_TRACE(static_cast<int>(e));
    Strip s;
    s.l2 = line({{-20, -20, 2},
                 {kMarker, 0, 0},
                 {0, 0, 2},
                 {0, 50, 2},
                 {50, 50, 2},
                 {50, 0, 2},
                 {0, 0, 2}});
    s.mil1 = 0;
    s.il1_spare = 0;
    ASSERT_EQ(s.run(e), 0);
    EXPECT_EQ(s.nil1, 0);
    expect_tiles(s, {{{0, 0}, {0, 50}, {50, 50}, {50, 0}}}, 2500.0);
  }
}

TEST(StripsApi, CheckCodes) {
  const std::vector<P2> a = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}};
  const std::vector<P2> far = {{50, 0}, {50, 10}, {60, 10}, {60, 0}, {50, 0}};
  const std::vector<P2> bow = {{0, 0}, {10, 10}, {10, 0}, {0, 10}};
  const std::vector<P2> flat = {{0, 0}, {10, 0}, {10, 0.00018}, {0, 0}};  // area 0.0009
  struct Case {
    std::vector<P2> l1, l2;
    int32_t code;
  };
  const Case cases[] = {
      {a, far, -2},                      // two rings that do not nest
      {kLower, bow, -3},                 // line 2 crosses itself
      {bow, kUpper, -4},                 // line 1 crosses itself
      {{{-5, -5}, {-5, 20}}, flat, -1},  // a closed line of no area
  };
  for (const Entry e : {Entry::k4S, Entry::k4T})
    for (const Case& c : cases) {
      SCOPED_TRACE(c.code);
      Strip s;
      s.tol = 0.0001;
      s.l1 = with_z(c.l1, 1.0);
      s.l2 = with_z(c.l2, 2.0);
      EXPECT_EQ(s.run(e), c.code);
    }
}

TEST(StripsApi, RungCrossingLineTwoIsRefused) {
  // Line 2 folds back over itself so that the segment from a later vertex
  // to line 1 crosses an earlier segment.
  Strip s;
  s.l1 = with_z({{0, 0}, {100, 0}}, 1.0);
  s.l2 = with_z({{0, 10}, {50, 10}, {50, 30}, {20, 30}, {20, 50}, {60, 50}}, 2.0);
  EXPECT_EQ(s.run(Entry::k4S), -2);
}

TEST(StripsApi, CapacitiesAreRefusedNotOverrun) {
  struct Case {
    int32_t nmax, mil1, mil2, ntmax, mib, code;
  };
  const Case cases[] = {
      {9, 400, 400, 2000, 800, 1},    // nl1 + nl2 > nmax
      {20000, 4, 400, 2000, 800, 2},  // nl1 > mil1
      {20000, 400, 4, 2000, 800, 3},  // nl2 > mil2
      {20000, 400, 400, 3, 800, 6},   // the ring needs 8 triangles
  };
  for (const Entry e : {Entry::k4S, Entry::k4T})
    for (const Case& c : cases) {
      SCOPED_TRACE(c.code);
      Strip s;
      s.l1 = with_z(kLower, 1.0);
      s.l2 = with_z(kUpper, 2.0);
      s.nmax = c.nmax;
      s.mil1 = c.mil1;
      s.mil2 = c.mil2;
      s.ntmax = c.ntmax;
      s.mib = c.mib;
      EXPECT_EQ(s.run(e), c.code);
      EXPECT_LE(s.nt, s.ntmax);
    }
  // Two rings whose bridged ring does not fit the ring list.
  Strip s;
  s.l1 = with_z({{0, 0}, {0, 100}, {100, 100}, {100, 0}, {0, 0}}, 1.0);
  s.l2 = with_z({{30, 30}, {70, 30}, {70, 70}, {30, 70}, {30, 30}}, 2.0);
  s.mib = 9;
  EXPECT_EQ(s.run(Entry::k4S), 5);
  EXPECT_GE(s.nib, 0);
}

TEST(StripsApi, ArgumentErrors) {
  for (const Entry e : {Entry::k4S, Entry::k5S, Entry::k4T, Entry::k5T}) {
    Strip s;
    s.l1 = with_z(kLower, 1.0);
    s.l2 = with_z(kUpper, 2.0);
    s.iz = 4;  // beyond ld
    EXPECT_EQ(s.run(e), QX_ARGUMENT_ERROR);
    EXPECT_EQ(s.n, -7);
    s.iz = 3;
    s.mib = -1;
    EXPECT_EQ(s.run(e), QX_ARGUMENT_ERROR);
  }
}

}  // namespace

namespace {

// Line 1 straight along the x axis; line 2 touching it at (50, 0) or
// crossing it there. The strip covers the two triangles between them.
TEST(StripsApi, LinesThatTouchOrCrossGiveBothLobes) {
  const std::vector<P2> l1 = {{0, 0}, {50, 0}, {100, 0}};
  struct Case {
    std::vector<P2> l2;
    std::vector<std::vector<P2>> lobes;
  };
  const Case cases[] = {
      {{{0, 10}, {50, 0}, {100, 10}}, {{{0, 0}, {50, 0}, {0, 10}}, {{50, 0}, {100, 0}, {100, 10}}}},
      {{{0, -20}, {100, 20}}, {{{0, 0}, {50, 0}, {0, -20}}, {{50, 0}, {100, 0}, {100, 20}}}},
  };
  for (const Entry e : {Entry::k4S, Entry::k4T})
    for (const Case& c : cases) {
      SCOPED_TRACE(static_cast<int>(e) * 10 + static_cast<int>(c.l2.size()));
      Strip s;
      s.l1 = with_z(l1, 10.0);
      s.l2 = with_z(c.l2, 20.0);
      s.l2[c.l2.size() == 3 ? 5 : 2] = c.l2.size() == 3 ? 10.0 : 20.0;  // shared vertex: one height
      const int32_t r = s.run(e);
      ASSERT_TRUE(r == 0 || (e == Entry::k4T && r == -5)) << r;
      double area = 0;
      for (const auto& lobe : c.lobes) area += shoelace(lobe);
      std::vector<std::vector<P2>> region;
      expect_tiles(s, c.lobes, area);
    }
}

TEST(StripsApi, SharedHeightIsReportedAfterBuilding) {
  Strip s;
  s.l1 = with_z(kLower, 100.0);
  s.l2 = with_z(kUpper, 95.0);
  s.l2[3 * 2 + 2] = 100.0;  // one vertex of line 2 at line 1's height
  ASSERT_EQ(s.run(Entry::k4T), -5);
  expect_tiles(s, {band()}, shoelace(band()));
}

TEST(StripsApi, ExtraLineIsCarriedToTheOutline) {
  // A line entering the band from below (lower edge y = 0.25 at x = 25) and
  // ending 2 short of its upper edge (y = 10.25).
  Strip s;
  s.l1 = with_z(kLower, 100.0);
  s.l2 = with_z(kUpper, 95.0);
  s.xp = line({{{25, -5, 99}}, {{25, 8.25, 96}}, {{kMarker, 0, 0}}});
  ASSERT_EQ(s.run(Entry::k4S), 0);
  // The piece inside: from the lower edge to the upper one, on x = 25.
  ASSERT_GE(s.nixp, 2);
  for (int32_t i = 0; i < s.nixp; ++i) {
    ASSERT_GE(s.ixp[i], 1);
    EXPECT_NEAR(s.xy(s.ixp[i])[0], 25.0, 1e-6);
  }
  EXPECT_NEAR(s.xy(s.ixp[0])[1], 0.25, 1e-6);
  EXPECT_NEAR(s.xy(s.ixp[s.nixp - 1])[1], 10.25, 1e-6);
  expect_tiles(s, {band()}, shoelace(band()));
}

TEST(StripsApi, ExtraLineBecomesEdgesOfThePolygonStrip) {
  Strip s;
  s.l1 = with_z(kLower, 100.0);
  s.l2 = with_z(kUpper, 95.0);
  s.xp = line({{{25, -5, 99}}, {{25, 8.25, 96}}, {{kMarker, 0, 0}}});
  ASSERT_EQ(s.run(Entry::k4T), 0);
  expect_tiles(s, {band()}, shoelace(band()));
  // Its crossing with the outline and its inner end are vertices, and the
  // segment between them is an edge.
  int32_t cross = 0, end = 0;
  for (int32_t i = 0; i < s.nixp; ++i) {
    const P2 q = s.xy(s.ixp[i]);
    if (std::fabs(q[0] - 25) < 1e-6 && std::fabs(q[1] - 0.25) < 1e-6) cross = s.ixp[i];
    if (std::fabs(q[0] - 25) < 1e-6 && std::fabs(q[1] - 8.25) < 1e-6) end = s.ixp[i];
  }
  ASSERT_NE(cross, 0);
  ASSERT_NE(end, 0);
  bool edge = false;
  for (int32_t k = 0; k < s.nt; ++k)
    for (int j = 0; j < 3; ++j) {
      const int32_t a = s.t[3 * k + j], b = s.t[3 * k + (j + 1) % 3];
      if ((a == cross && b == end) || (a == end && b == cross)) edge = true;
    }
  EXPECT_TRUE(edge);
}

}  // namespace

namespace {

TEST(StripsApi, EachPartOfTheSecondLineGetsItsOwnRing) {
  // Line 2 in two parts over one straight line 1: two rectangles, the gap
  // between them left open.
  const std::vector<P2> l1 = {{0, 0}, {20, 0}, {40, 0}, {60, 0}, {80, 0}, {100, 0}};
  const std::vector<std::vector<P2>> rects = {{{0, 0}, {40, 0}, {40, 10}, {0, 10}},
                                              {{60, 0}, {100, 0}, {100, 10}, {60, 10}}};
  for (const Entry e : {Entry::k4S, Entry::k4T}) {
    SCOPED_TRACE(static_cast<int>(e));
    Strip s;
    s.l1 = with_z(l1, 1.0);
    s.l2 = line({{{0, 10, 2}},
                 {{20, 10, 2}},
                 {{40, 10, 2}},
                 {{kMarker, 0, 0}},
                 {{60, 10, 2}},
                 {{80, 10, 2}},
                 {{100, 10, 2}}});
    ASSERT_EQ(s.run(e), 0);
    expect_tiles(s, rects, 800.0);
  }
}

TEST(StripsApi, MatchingOutOfRoomIsNotReportedAsBuilt) {
  // Line 2's end feet fall inside line 1's segments; line 1's list holds
  // the line as read (and its separator) but not both feet.
  Strip s;
  s.l1 = with_z({{0, 0}, {50, 0}, {100, 0}}, 1.0);
  s.l2 = with_z({{20, 10}, {50, 10}, {80, 10}}, 2.0);
  s.mil1 = 4;
  EXPECT_EQ(s.run(Entry::k4T), 8);
  EXPECT_EQ(s.nt, -7);  // untouched
}

TEST(StripsApi, LinesThatMeetNeedRoomForTheConstrainedTriangulation) {
  Strip s;
  s.l1 = with_z({{0, 0}, {100, 0}}, 1.0);
  s.l2 = with_z({{0, -20}, {100, 20}}, 2.0);
  s.nmax = 9999;
  EXPECT_EQ(s.run(Entry::k4S), 1);
  EXPECT_EQ(s.nt, -7);
}

TEST(StripsApi, ExtraLinesOutsideOrBetweenOutlineVertices) {
  // One extra line wholly outside the band, one from a vertex of the lower
  // line to a vertex of the upper one (noded and clipped only).
  Strip s;
  s.l1 = with_z(kLower, 100.0);
  s.l2 = with_z(kUpper, 95.0);
  s.xp = line({{{60, 0, 1}},
               {{70, 5, 1}},
               {{kMarker, 0, 0}},
               {{20, 0, 100}},
               {{20, 10, 95}},
               {{kMarker, 0, 0}}});
  ASSERT_EQ(s.run(Entry::k4S), 0);
  ASSERT_EQ(s.nixp, 2);
  EXPECT_EQ(s.xy(s.ixp[0])[0], 20.0);
  EXPECT_EQ(s.xy(s.ixp[0])[1], 0.0);
  EXPECT_EQ(s.xy(s.ixp[1])[1], 10.0);
  EXPECT_EQ(s.n, 10 + 2);  // the outside line entered, the other found, none made
}

}  // namespace

namespace {

TEST(StripsApi, PolygonStripStopsAtTheFootOfLineOnesEnd) {
  // Line 2 runs 20 further at both ends. The feet of line 1's ends become
  // vertices of line 2 at x = 20 and x = 80; what lies beyond the second is
  // set aside from the matching and comes back in line 2's list; the
  // strip's polygon runs from line 2's start to x = 80.
  Strip s;
  s.l1 = with_z({{20, 0}, {50, 0}, {80, 0}}, 1.0);
  s.l2 = with_z({{0, 10}, {50, 10}, {100, 10}}, 2.0);
  ASSERT_EQ(s.run(Entry::k4T), 0);
  ASSERT_EQ(s.nil2, 5);
  const double xs[5] = {0, 20, 50, 80, 100};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(s.xy(s.il2[i])[0], xs[i]);
  const std::vector<P2> region = {{20, 0}, {50, 0}, {80, 0}, {80, 10}, {50, 10}, {20, 10}, {0, 10}};
  expect_tiles(s, {region}, 700.0);
}

}  // namespace

namespace {

TEST(StripsApi, LongWavyLines) {
  // Two lines of 1500 vertices, 10 apart, waving together: the band is
  // tiled and its area is the shoelace area of line 1 and line 2 backwards.
  const int m = 1500;
  std::vector<P2> lower, upper, poly;
  for (int i = 0; i < m; ++i) {
    const double x = i * 2.0, y = 3.0 * std::sin(i * 0.05);
    lower.push_back({x, y});
    upper.push_back({x, y + 10.0});
  }
  poly = lower;
  poly.insert(poly.end(), upper.rbegin(), upper.rend());
  for (const Entry e : {Entry::k4S, Entry::k4T}) {
    SCOPED_TRACE(static_cast<int>(e));
    Strip s;
    s.mil1 = s.mil2 = 2 * m;
    s.mib = 8 * m;
    s.ntmax = 8 * m;
    s.l1 = with_z(lower, 1.0);
    s.l2 = with_z(upper, 2.0);
    ASSERT_EQ(s.run(e), 0);
    expect_tiles(s, {poly}, shoelace(poly));
  }
}

}  // namespace

}  // namespace tarvik::test_api_strips
