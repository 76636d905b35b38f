// Slope bodies to limit levels through the public header: the toe where the
// faces reach the levels, faces on their planes tiling the band between
// edge and toe, corner triangles and fans, arc faces, point reuse, the
// national grid, and the limits and argument checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "tarvik.h"

namespace tarvik::test_api_slope_bodies {

namespace {

using V = std::vector<double>;
using I = std::vector<int32_t>;
using B = std::vector<int8_t>;
using P3 = std::array<double, 3>;

constexpr double kPi = 3.141592653589793;

// One edge vertex: x, y, z, the two angles and the bulge.
struct Vx {
  double x, y, z, a1 = 45.0, a2 = 45.0, bulge = 0.0;
};

// A QX_JS_D03W call with room to spare unless a capacity is set.
struct Body {
  std::vector<Vx> edge;
  double lo = 0.0, hi = 20.0;
  int32_t nmax = 20000, pcap1 = 600, lcap1 = 4000, pcap2 = 600, lcap2 = 4000;
  double ox = 0.0, oy = 0.0;  // added to every edge vertex
  V pt = V(3 * 20000, 0.0);
  int32_t n = 0;
  B flags;
  V values;
  I vlist, parts1, list1, parts2, list2;
  B codes1, codes2;
  int32_t nv = -7, np1 = -7, nl1 = -7, np2 = -7, nl2 = -7;

  int32_t run() {
    const int32_t ne = static_cast<int32_t>(edge.size());
    V e;
    for (const Vx& v : edge) e.insert(e.end(), {v.x + ox, v.y + oy, v.z, v.a1, v.a2, v.bulge});
    if (flags.size() < edge.size()) flags.resize(edge.size(), 0);
    pt.resize(3 * static_cast<size_t>(std::max(nmax, 1)), 0.0);
    values.assign(std::max<size_t>(edge.size(), 500), -5.0);
    vlist.assign(edge.size() + 1, -5);
    parts1.assign(2 * static_cast<size_t>(pcap1), -5);
    list1.assign(lcap1, -5);
    codes1.assign(lcap1, -5);
    parts2.assign(2 * static_cast<size_t>(pcap2), -5);
    list2.assign(lcap2, -5);
    codes2.assign(lcap2, -5);
    return QX_JS_D03W(pt.data(), &n, &nmax, e.data(), &ne, flags.data(), values.data(),
                      vlist.data(), &nv, parts1.data(), &np1, &pcap1, list1.data(), &nl1, &lcap1,
                      codes1.data(), parts2.data(), &np2, &pcap2, list2.data(), &nl2, &lcap2,
                      codes2.data(), &lo, &hi);
  }
  P3 point(int32_t k) const {
    return {pt[3 * (k - 1)] - ox, pt[3 * (k - 1) + 1] - oy, pt[3 * (k - 1) + 2]};
  }
};

// The polygons of one pass, as rings of points (a polygon's rings split at
// its inner zeros), with their codes.
struct Poly {
  std::vector<std::vector<P3>> rings;
  std::vector<int8_t> codes;
  I entries;
};
std::vector<Poly> polygons(const Body& b, int pass) {
  const I& parts = pass == 1 ? b.parts1 : b.parts2;
  const I& list = pass == 1 ? b.list1 : b.list2;
  const B& codes = pass == 1 ? b.codes1 : b.codes2;
  const int32_t np = pass == 1 ? b.np1 : b.np2;
  std::vector<Poly> out;
  for (int32_t k = 0; k < np; ++k) {
    Poly p;
    p.rings.emplace_back();
    for (int32_t i = std::abs(parts[2 * k]); i <= std::abs(parts[2 * k + 1]); ++i) {
      p.entries.push_back(list[i - 1]);
      p.codes.push_back(codes[i - 1]);
      if (list[i - 1] == 0) {
        p.rings.emplace_back();
      } else {
        p.rings.back().push_back(b.point(list[i - 1]));
      }
    }
    out.push_back(p);
  }
  return out;
}
// Signed plan area of a closed ring (first point repeated at the end).
double ring_area(const std::vector<P3>& r) {
  double a = 0.0;
  for (size_t i = 0; i + 1 < r.size(); ++i) a += r[i][0] * r[i + 1][1] - r[i + 1][0] * r[i][1];
  return a / 2.0;
}
double total_area(const std::vector<Poly>& ps) {
  double a = 0.0;
  for (const Poly& p : ps)
    for (const auto& r : p.rings) a += std::fabs(ring_area(r));
  return a;
}

TEST(SlopeBodies, StraightSegmentToLevels) {
  // Edge (0, 0, 10) -> (100, 0, 10) at 45 degrees, L 0, U 20: the levels used
  // are -1 and 21, the toe lies 11 to the left.
  Body b;
  b.edge = {{0, 0, 10}, {100, 0, 10}};
  ASSERT_EQ(b.run(), 0);
  EXPECT_EQ(b.lo, -1.0);
  EXPECT_EQ(b.hi, 21.0);
  ASSERT_EQ(b.np1, 1);
  EXPECT_EQ(I(b.list1.begin(), b.list1.begin() + b.nl1 + 1), (I{1, 2, 3, 4, 1, 0}));
  EXPECT_EQ(B(b.codes1.begin(), b.codes1.begin() + b.nl1), (B{1, 2, 4, 2, 0}));
  EXPECT_EQ(b.parts1[0], 1);
  EXPECT_EQ(b.parts1[1], 5);
  const P3 want[] = {{100, 0, 10},  {0, 0, 10},  {0, 11, -1},
                     {100, 11, -1}, {0, 11, 21}, {100, 11, 21}};
  ASSERT_EQ(b.n, 6);  // pass 2 reuses the edge points
  for (int32_t k = 1; k <= 6; ++k)
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(b.point(k)[c], want[k - 1][c], 1e-9) << k;
  EXPECT_EQ(I(b.list2.begin(), b.list2.begin() + b.nl2), (I{1, 2, 5, 6, 1}));
  EXPECT_EQ(I(b.vlist.begin(), b.vlist.begin() + b.nv), (I{1, 2}));
  // A second call on the filled table adds no point.
  b.lo = 0.0;
  b.hi = 20.0;
  const int32_t before = b.n;
  ASSERT_EQ(b.run(), 0);
  EXPECT_EQ(b.n, before);
}

TEST(SlopeBodies, FacesLieOnTheirPlanesAndTileTheBand) {
  // The clockwise square 0..100 at z 10 (faces outside): the faces tile the
  // ring of width 11 (122^2 - 100^2 = 4884), every vertex lies on its face's
  // plane z = 10 - (distance left of the segment), toe points at -1; U -5
  // runs no pass 2. The same moved onto the national grid.
  for (const double o : {0.0, 1.0}) {
    Body b;
    b.ox = o * 5e5;
    b.oy = o * 5e6;
    b.edge = {{0, 0, 10}, {0, 100, 10}, {100, 100, 10}, {100, 0, 10}, {0, 0, 10}};
    b.lo = 0.0;
    b.hi = -5.0;
    ASSERT_EQ(b.run(), 0);
    EXPECT_EQ(b.np2, 0);
    EXPECT_EQ(b.nl2, 0);
    const auto ps = polygons(b, 1);
    ASSERT_EQ(ps.size(), 4u);
    EXPECT_NEAR(total_area(ps), 4884.0, 1e-6);
    // No end sides on a closed edge; the vertex list ends with 1.
    for (const Poly& p : ps)
      for (int8_t c : p.codes) EXPECT_NE(c, 2);
    EXPECT_EQ(b.vlist[b.nv - 1], 1);
    const std::array<double, 4> sx = {0, 0, 100, 100}, sy = {0, 100, 100, 0};
    for (size_t k = 0; k < 4; ++k) {
      // Segment k from (sx[k], sy[k]) to the next corner; left of it.
      const double dx = sx[(k + 1) % 4] - sx[k], dy = sy[(k + 1) % 4] - sy[k];
      for (const P3& q : ps[k].rings[0]) {
        const double left = (dx * (q[1] - sy[k]) - dy * (q[0] - sx[k])) / 100.0;
        EXPECT_NEAR(q[2], 10.0 - left, 1e-9);
      }
    }
  }
}

TEST(SlopeBodies, CornerStripsAtARightTurn) {
  // (0, 0) -> (100, 0) -> (100, -100) turns right at (100, 0): mitred faces
  // cover 2321; flag 1 cuts both back to the perpendiculars and adds the
  // triangle (100, 11), (111, 0), (100, 0) with codes 4 3 3 0 (2260.5 in
  // all); flag 3 a fan whose toe points lie 11 from the corner, 5 degrees
  // apart (marked by flag 2). The end flags come back 0.
  struct Case {
    int8_t flag;
    double area;
  };
  for (const Case c : {Case{0, 2321.0}, Case{1, 2260.5}, Case{3, 0.0}, Case{2, 0.0}}) {
    Body b;
    b.ox = c.flag == 3 ? 5e5 : 0.0;
    b.oy = c.flag == 3 ? 5e6 : 0.0;
    b.edge = {{0, 0, 10}, {100, 0, 10}, {100, -100, 10}};
    b.flags = {5, c.flag, -3};
    ASSERT_EQ(b.run(), 0);
    EXPECT_EQ(b.flags[0], 0);
    EXPECT_EQ(b.flags[2], 0);
    EXPECT_EQ(b.flags[1], c.flag);
    const auto ps = polygons(b, 1);
    ASSERT_EQ(ps.size(), c.flag == 0 ? 2u : 3u);
    // A fan of 5-degree steps covers the triangles of its chords.
    const double area = total_area(ps);
    if (c.flag <= 1) {
      EXPECT_NEAR(area, c.area, 1e-6);
    } else {
      EXPECT_NEAR(area, 2200.0 + 18 * 0.5 * 121.0 * std::sin(5.0 * kPi / 180.0), 1e-6);
    }
    if (c.flag == 1) {
      const Poly& t = ps[2];
      const P3 want[] = {{100, 11, -1}, {111, 0, -1}, {100, 0, 10}, {100, 11, -1}};
      ASSERT_EQ(t.rings[0].size(), 4u);
      for (int k = 0; k < 4; ++k)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(t.rings[0][k][j], want[k][j], 1e-9);
      EXPECT_EQ(t.codes, (std::vector<int8_t>{4, 3, 3, 0}));
    }
    if (c.flag >= 2) {
      const Poly& f = ps[2];
      const auto& r = f.rings[0];
      ASSERT_EQ(r.size(), 21u);  // v, 19 toe points 5 degrees apart, v
      for (size_t k = 1; k + 1 < r.size(); ++k) {
        EXPECT_NEAR(std::hypot(r[k][0] - 100.0, r[k][1]), 11.0, 1e-9);
        const double a = std::atan2(r[k][1], r[k][0] - 100.0) * 180.0 / kPi;
        EXPECT_NEAR(a, 90.0 - 5.0 * static_cast<double>(k - 1), 1e-7);
      }
      EXPECT_EQ(b.parts1[5] < 0, c.flag == 2);
      EXPECT_EQ(b.values[2], 0.0);
    }
  }
  // The same vertex turning left keeps its mitre and loses its flag.
  Body left;
  left.edge = {{0, 0, 10}, {100, 0, 10}, {100, 100, 10}};
  left.flags = {0, 1, 0};
  ASSERT_EQ(left.run(), 0);
  EXPECT_EQ(left.flags[1], 0);
  EXPECT_EQ(left.np1, 2);
}

TEST(SlopeBodies, HalfCircleFace) {
  // Bulge 1 from (0, 0) to (100, 0): the top edge follows the circle about
  // (50, 0) of radius 50 at most 5 degrees a step (35 inner points), the toe
  // is that arc moved by (0, 11), and the face covers exactly 11 x 100.
  for (const double o : {0.0, 1.0}) {
    Body b;
    b.ox = o * 5e5;
    b.oy = o * 5e6;
    b.edge = {{0, 0, 10, 45, 45, 1.0}, {100, 0, 10}};
    ASSERT_EQ(b.run(), 0);
    const auto ps = polygons(b, 1);
    ASSERT_EQ(ps.size(), 1u);
    const auto& r = ps[0].rings[0];
    ASSERT_EQ(r.size(), 2u * 37u + 1u);
    EXPECT_NEAR(std::fabs(ring_area(r)), 1100.0, 1e-6);
    for (size_t k = 0; k < 37; ++k) {
      EXPECT_NEAR(std::hypot(r[k][0] - 50.0, r[k][1]), 50.0, 1e-6) << k;
      EXPECT_LE(r[k][1], 1e-9);
      const P3& t = r[37 + (36 - k)];
      EXPECT_NEAR(t[0], r[k][0], 1e-6);
      EXPECT_NEAR(t[1], r[k][1] + 11.0, 1e-6);
    }
    for (size_t k = 0; k + 1 < 37; ++k) {
      const double step = std::remainder(
          std::atan2(r[k][1], r[k][0] - 50.0) - std::atan2(r[k + 1][1], r[k + 1][0] - 50.0),
          2.0 * kPi);
      EXPECT_LE(std::fabs(step), 5.0 * kPi / 180.0 + 1e-9);
    }
    EXPECT_EQ(b.values[0], 1.0);
  }
}

TEST(SlopeBodies, FlagsThatTakeNoStrip) {
  // A nearly straight vertex (its neighbours' triangle within 0.01 of no
  // area) clears its flag; the closing vertex of a closed edge keeps its flag
  // but gets no strip (the other three corners of the clockwise square do).
  Body straight;
  straight.edge = {{0, 0, 10}, {100, 0, 10}, {200, -0.0001, 10}};
  straight.flags = {0, 1, 0};
  ASSERT_EQ(straight.run(), 0);
  EXPECT_EQ(straight.flags[1], 0);
  EXPECT_EQ(straight.np1, 2);
  Body square;
  square.edge = {{0, 0, 10}, {0, 100, 10}, {100, 100, 10}, {100, 0, 10}, {0, 0, 10}};
  square.flags = {1, 1, 1, 1, 1};
  square.hi = -5.0;
  ASSERT_EQ(square.run(), 0);
  EXPECT_EQ(square.np1, 7);
  EXPECT_EQ(square.flags, (B{1, 1, 1, 1, 1}));
  // The ring of width 11 less the three corner squares of 11 x 11, plus
  // their three corner triangles.
  EXPECT_NEAR(total_area(polygons(square, 1)), 4884.0 - 3 * 121.0 + 3 * 60.5, 1e-6);
}

TEST(SlopeBodies, TurnBelowOneArcStep) {
  // A right turn of 3 degrees with a fan flag: both faces are cut back and
  // the wedge between them is closed by the triangle R_b, R_a, v.
  const double a = -3.0 * kPi / 180.0;
  Body b;
  b.edge = {{0, 0, 10}, {100, 0, 10}, {100 + 100 * std::cos(a), 100 * std::sin(a), 10}};
  b.flags = {0, 3, 0};
  ASSERT_EQ(b.run(), 0);
  const auto ps = polygons(b, 1);
  ASSERT_EQ(ps.size(), 3u);
  EXPECT_EQ(ps[2].codes, (std::vector<int8_t>{4, 3, 3, 0}));
  EXPECT_NEAR(total_area(ps), 2200.0 + 0.5 * 121.0 * std::sin(3.0 * kPi / 180.0), 1e-6);
}

TEST(SlopeBodies, TransitionFace) {
  // The transition (0, 0) -> (100, 100) between the straights from
  // (-100, 0) and to (100, 200): its top edge is the quarter circle about
  // (0, 100) tangent to both, 17 inner points at 5 degrees. At an open end
  // (one neighbour) it stays straight and its value becomes 0; bulges within
  // 0.001 of 0 and the no-value marker stay straight.
  Body b;
  b.edge = {{-100, 0, 10}, {0, 0, 10, 45, 45, 999999.0}, {100, 100, 10}, {100, 200, 10}};
  ASSERT_EQ(b.run(), 0);
  auto ps = polygons(b, 1);
  ASSERT_EQ(ps.size(), 3u);
  const auto& r = ps[1].rings[0];
  ASSERT_EQ(r.size(), 39u);
  for (size_t k = 0; k < 19; ++k)
    EXPECT_NEAR(std::hypot(r[k][0], r[k][1] - 100.0), 100.0, 1e-9) << k;
  EXPECT_EQ(b.values[1], 999999.0);
  for (const double v : {999999.0, 0.0009, -999999.0}) {
    Body s;
    s.edge = {{0, 0, 10, 45, 45, v}, {100, 0, 10}};
    ASSERT_EQ(s.run(), 0);
    ps = polygons(s, 1);
    ASSERT_EQ(ps[0].entries.size(), 5u) << v;
    EXPECT_EQ(s.values[0], v == 999999.0 ? 0.0 : v);
  }
}

TEST(SlopeBodies, PassesAndLevels) {
  // L above every height and above U: no pass 1; U below every height and
  // below L: no pass 2; both: 0 with the levels written back.
  struct Case {
    double lo, hi;
    int32_t np1, np2;
    double lo_used, hi_used;
  };
  for (const Case c :
       {Case{50, 20, 0, 1, 9, 21}, Case{0, -5, 1, 0, -1, 11}, Case{50, -5, 0, 0, 9, 11}}) {
    Body b;
    b.edge = {{0, 0, 10}, {100, 0, 10}};
    b.lo = c.lo;
    b.hi = c.hi;
    ASSERT_EQ(b.run(), 0);
    EXPECT_EQ(b.np1, c.np1);
    EXPECT_EQ(b.np2, c.np2);
    EXPECT_EQ(b.lo, c.lo_used);
    EXPECT_EQ(b.hi, c.hi_used);
  }
}

TEST(SlopeBodies, LimitsAndFullTables) {
  // Statuses of a pass that does not fit, with the counts each leaves.
  struct Case {
    int32_t nmax, pcap1, lcap1, pcap2, lcap2, rc, np1, np2;
  };
  const Case cases[] = {
      {3, 600, 4000, 600, 4000, 1, 0, 0},  // the first polygon needs 4 points
      {5, 600, 4000, 600, 4000, 1, 1, 0},  // pass 2 needs a sixth
      {20000, 0, 4000, 600, 4000, 2, 0, 0}, {20000, 600, 5, 600, 4000, 3, 0, 0},
      {20000, 600, 4000, 0, 4000, 5, 1, 0}, {20000, 600, 4000, 600, 5, 6, 1, 0},
  };
  for (const Case& c : cases) {
    Body b;
    b.edge = {{0, 0, 10}, {100, 0, 10}};
    b.nmax = c.nmax;
    b.pcap1 = c.pcap1;
    b.lcap1 = c.lcap1;
    b.pcap2 = c.pcap2;
    b.lcap2 = c.lcap2;
    EXPECT_EQ(b.run(), c.rc);
    EXPECT_EQ(b.np1, c.np1);
    EXPECT_EQ(b.np2, c.np2);
    EXPECT_EQ(b.nl1, c.np1 == 0 ? 0 : 5);
    EXPECT_LE(b.n, c.nmax);
  }
  // 2001 edge vertices: 4 with every count 0; a closed edge of 100 vertices
  // and an open one of 100 (98 inner) build, an open one of 101 does not.
  Body many;
  for (int k = 0; k < 2001; ++k) many.edge.push_back({k * 1.0, 0, 10});
  EXPECT_EQ(many.run(), 4);
  EXPECT_EQ(many.np1 + many.np2 + many.nl1 + many.nl2, 0);
  for (const int k : {100, 101}) {
    Body open;
    for (int i = 0; i < k; ++i) open.edge.push_back({i * 10.0, 0, 10});
    EXPECT_EQ(open.run(), k == 100 ? 0 : 4);
  }
  Body closed;
  for (int i = 0; i <= 100; ++i) {
    const double a = -2.0 * kPi * i / 100;
    closed.edge.push_back({100 * std::cos(a), 100 * std::sin(a), 10});
  }
  closed.hi = -5.0;
  ASSERT_EQ(closed.run(), 0);
  EXPECT_EQ(closed.np1, 100);
}

TEST(SlopeBodies, ArgumentErrors) {
  struct Case {
    int32_t n, nmax, ne, pcap1, lcap1, pcap2, lcap2;
  };
  const Case cases[] = {{5, 4, 2, 10, 10, 10, 10},  {-1, 4, 2, 10, 10, 10, 10},
                        {0, 4, -1, 10, 10, 10, 10}, {0, 4, 2, -1, 10, 10, 10},
                        {0, 4, 2, 10, -1, 10, 10},  {0, 4, 2, 10, 10, -1, 10},
                        {0, 4, 2, 10, 10, 10, -1}};
  for (const Case& c : cases) {
    V pt(12, 0.0), edge(12, 0.0), values(500, 0.0);
    B flags(2, 1), codes1(10, 7), codes2(10, 7);
    I vlist(3, 7), parts1(20, 7), list1(10, 7), parts2(20, 7), list2(10, 7);
    int32_t n = c.n, nv = 7, np1 = 7, nl1 = 7, np2 = 7, nl2 = 7;
    double lo = 0.0, hi = 20.0;
    EXPECT_EQ(QX_JS_D03W(pt.data(), &n, &c.nmax, edge.data(), &c.ne, flags.data(), values.data(),
                         vlist.data(), &nv, parts1.data(), &np1, &c.pcap1, list1.data(), &nl1,
                         &c.lcap1, codes1.data(), parts2.data(), &np2, &c.pcap2, list2.data(), &nl2,
                         &c.lcap2, codes2.data(), &lo, &hi),
              QX_ARGUMENT_ERROR);
    EXPECT_EQ(n, c.n);
    EXPECT_EQ(np1 + nl1 + nv, 21);
    EXPECT_EQ(lo, 0.0);
  }
}

}  // namespace

}  // namespace tarvik::test_api_slope_bodies
