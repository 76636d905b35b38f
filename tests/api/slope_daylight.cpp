// Slope bodies against a terrain through the public header: the daylight
// line where the faces meet planar grounds, the faces cut to it, every
// daylight point on the ground and on its face, the closed daylight ring of
// a closed edge over rolling ground, the national grid, a terrain without
// heights, and the argument checks of the terrain.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "support/terrain.hpp"
#include "tarvik.h"

namespace tarvik::test_api_slope_daylight {

namespace {

using V = std::vector<double>;
using I = std::vector<int32_t>;
using B = std::vector<int8_t>;
using P3 = std::array<double, 3>;

// Daylight points keep within the point reuse of the daylight step.
constexpr double kPlanTol = 0.0011, kHeightTol = 0.011;

struct Vx {
  double x, y, z, a1 = 45.0, a2 = 45.0, bulge = 0.0;
};

// A terrain lattice over [x0, x0 + 200] x [y0, y0 + 200] in cells of 10
// (jittered inside when asked), linked.
support::Tin terrain(std::function<double(double, double)> zf, double jitter = 0.0,
                     double x0 = -50.0, double y0 = -50.0) {
  support::Tin t = support::lattice(20, 20, x0, y0, 10.0, jitter, 5, zf);
  t.link();
  return t;
}

// A QX_JS_D02W call with room to spare.
struct Body {
  std::vector<Vx> edge;
  support::Tin ground;
  int32_t tiz = 3;
  double ox = 0.0, oy = 0.0;
  int32_t nmax = 20000, pcap = 600, lcap = 20000, dcap = 20000;
  V pt = V(3 * 20000, 0.0);
  int32_t n = 0;
  B flags;
  V values;
  I vlist, parts1, list1, parts2, list2, day1, day2;
  B codes1, codes2;
  int32_t nv = -7, np1 = -7, nl1 = -7, np2 = -7, nl2 = -7, nd1 = -7, nd2 = -7;

  int32_t run() {
    const int32_t ne = static_cast<int32_t>(edge.size());
    V e;
    for (const Vx& v : edge) e.insert(e.end(), {v.x + ox, v.y + oy, v.z, v.a1, v.a2, v.bulge});
    flags.resize(edge.size(), 0);
    values.assign(std::max<size_t>(edge.size(), 500), -5.0);
    vlist.assign(edge.size() + 1, -5);
    parts1.assign(2 * pcap, -5);
    parts2.assign(2 * pcap, -5);
    list1.assign(lcap, -5);
    list2.assign(lcap, -5);
    codes1.assign(lcap, -5);
    codes2.assign(lcap, -5);
    day1.assign(dcap, -5);
    day2.assign(dcap, -5);
    V tp = ground.pt;
    for (size_t k = 0; k < tp.size(); k += 3) {
      tp[k] += ox;
      tp[k + 1] += oy;
    }
    const int32_t tld = 3, tix = 1, tiy = 2, np = ground.npoints(), tnt = ground.nt;
    return QX_JS_D02W(pt.data(), &n, &nmax, e.data(), &ne, flags.data(), values.data(),
                      vlist.data(), &nv, parts1.data(), &np1, &pcap, list1.data(), &nl1, &lcap,
                      codes1.data(), day1.data(), &nd1, &dcap, parts2.data(), &np2, &pcap,
                      list2.data(), &nl2, &lcap, codes2.data(), day2.data(), &nd2, &dcap, tp.data(),
                      &tld, &tix, &tiy, &tiz, &np, ground.t.data(), ground.nb.data(), &tnt);
  }
  P3 point(int32_t k) const {
    return {pt[3 * (k - 1)] - ox, pt[3 * (k - 1) + 1] - oy, pt[3 * (k - 1) + 2]};
  }
  // The rings of the faces of a pass (split at zeros), and the chains of a
  // daylight list.
  std::vector<std::vector<P3>> rings(int pass) const {
    const I& parts = pass == 1 ? parts1 : parts2;
    const I& list = pass == 1 ? list1 : list2;
    const int32_t np = pass == 1 ? np1 : np2;
    std::vector<std::vector<P3>> out;
    for (int32_t k = 0; k < np; ++k) {
      out.emplace_back();
      for (int32_t i = std::abs(parts[2 * k]); i <= std::abs(parts[2 * k + 1]); ++i) {
        if (list[i - 1] == 0) {
          if (!out.back().empty()) out.emplace_back();
        } else {
          out.back().push_back(point(list[i - 1]));
        }
      }
      if (out.back().empty()) out.pop_back();
    }
    return out;
  }
  std::vector<std::vector<P3>> chains(int pass) const {
    const I& day = pass == 1 ? day1 : day2;
    const int32_t nd = pass == 1 ? nd1 : nd2;
    std::vector<std::vector<P3>> out(1);
    for (int32_t i = 0; i < nd; ++i) {
      if (day[i] == 0) {
        out.emplace_back();
      } else {
        out.back().push_back(point(day[i]));
      }
    }
    if (nd == 0) out.clear();
    return out;
  }
};

double ring_area(const std::vector<P3>& r) {
  double a = 0.0;
  for (size_t i = 0; i + 1 < r.size(); ++i) a += r[i][0] * r[i + 1][1] - r[i + 1][0] * r[i][1];
  return a / 2.0;
}

TEST(SlopeDaylight, FlatGround) {
  // Flat ground at 0, the edge (0, 0, 10) -> (100, 0, 10) at 45 degrees: one
  // daylight line along y = 10 at height 0 from x = 0 to 100, coded 6 in the
  // face, which keeps 100 x 10; no pass 2. The same on the national grid.
  // (Ground points lying on a face's plane count 0.001 above it, which puts
  // the line within 0.001 of its place.)
  for (const double o : {0.0, 1.0}) {
    Body b;
    b.ox = o * 5e5;
    b.oy = o * 5e6;
    b.ground = terrain([](double, double) { return 0.0; });
    b.edge = {{0, 0, 10}, {100, 0, 10}};
    ASSERT_EQ(b.run(), 0);
    EXPECT_EQ(b.np2, 0);
    EXPECT_EQ(b.nd2, 0);
    const auto rings = b.rings(1);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_NEAR(std::fabs(ring_area(rings[0])), 1000.0, 0.2);
    const auto chains = b.chains(1);
    ASSERT_EQ(chains.size(), 1u);
    double xmin = 1e9, xmax = -1e9;
    for (const P3& p : chains[0]) {
      EXPECT_NEAR(p[1], 10.0, kPlanTol);
      EXPECT_NEAR(p[2], 0.0, kHeightTol);
      xmin = std::min(xmin, p[0]);
      xmax = std::max(xmax, p[0]);
    }
    EXPECT_NEAR(xmin, 0.0, kPlanTol);
    EXPECT_NEAR(xmax, 100.0, kPlanTol);
    int sixes = 0;
    for (int32_t i = 0; i < b.nl1; ++i) sixes += b.codes1[i] == 6 ? 1 : 0;
    EXPECT_EQ(sixes, static_cast<int>(chains[0].size()) - 1);
  }
}

TEST(SlopeDaylight, SlopedGroundBothPasses) {
  // Ground z = 0.1 x, edge at 5: pass 1 keeps the fill triangle (0, 0),
  // (50, 0), (0, 5) below the daylight y = 5 - 0.1 x, pass 2 the cut triangle
  // (50, 0), (100, 0), (100, 5) below y = 0.1 x - 5; every daylight point on
  // the ground and on its face.
  Body b;
  b.ground = terrain([](double x, double) { return 0.1 * x; });
  b.edge = {{0, 0, 5}, {100, 0, 5}};
  ASSERT_EQ(b.run(), 0);
  for (const int pass : {1, 2}) {
    const auto rings = b.rings(pass);
    ASSERT_EQ(rings.size(), 1u) << pass;
    EXPECT_NEAR(std::fabs(ring_area(rings[0])), 125.0, 0.05) << pass;
    for (const P3& p : rings[0]) {
      EXPECT_GE(p[0], (pass == 1 ? 0.0 : 50.0) - kHeightTol);
      EXPECT_LE(p[0], (pass == 1 ? 50.0 : 100.0) + kHeightTol);
    }
    const auto chains = b.chains(pass);
    ASSERT_EQ(chains.size(), 1u) << pass;
    for (const P3& p : chains[0]) {
      EXPECT_NEAR(p[2], 0.1 * p[0], kHeightTol);                           // on the ground
      EXPECT_NEAR(p[2], pass == 1 ? 5.0 - p[1] : 5.0 + p[1], kHeightTol);  // on the face
    }
  }
}

TEST(SlopeDaylight, ClosedEdgeOverRollingGround) {
  // A clockwise square (faces outside) above rolling, jittered ground: one
  // closed daylight ring; every daylight point on the ground (the terrain's
  // plane there, within the point reuse of 0.01 in height) and inside the
  // faces' band.
  const auto zf = [](double x, double y) {
    return 2.0 * std::sin(x / 23.0) + 1.5 * std::cos(y / 17.0);
  };
  for (const double o : {0.0, 1.0}) {
    Body b;
    b.ox = o * 5e5;
    b.oy = o * 5e6;
    b.ground = terrain(zf, 0.2);
    b.edge = {{20, 20, 8}, {20, 80, 8}, {80, 80, 8}, {80, 20, 8}, {20, 20, 8}};
    ASSERT_EQ(b.run(), 0);
    EXPECT_EQ(b.np2, 0);
    const auto chains = b.chains(1);
    ASSERT_EQ(chains.size(), 1u);
    const auto& r = chains[0];
    ASSERT_GE(r.size(), 5u);
    EXPECT_EQ(r.front(), r.back());
    // Above ground the faces fall 1 per unit from 8: the ground (at most
    // 3.5 high) is met between 4.5 and 11.5 outside the square.
    for (const P3& p : r) {
      const double out = std::max({20.0 - p[0], p[0] - 80.0, 20.0 - p[1], p[1] - 80.0});
      EXPECT_GT(out, 4.0);
      EXPECT_LT(out, 12.0);
      EXPECT_NEAR(p[2], 8.0 - out, 0.02);  // on the face (a corner point on both)
    }
  }
}

TEST(SlopeDaylight, DaylightBiteOutOfOneSegment) {
  // A hill peaking at (50, 0) at 12 pokes through the fill face of the edge
  // (0, 0, 11) -> (100, 0, 11) near its top edge: the daylight line leaves
  // the top edge near x = 49.2 and comes back near 50.8 (a found fault: the
  // chain joined no outline piece and the face came out open). The face
  // stays one closed ring around the bite, its toe cut at y = 11 where the
  // flat ground meets it.
  Body b;
  b.ground = terrain(
      [](double x, double y) { return std::max(0.0, 12.0 - 1.2 * std::hypot(x - 50.0, y)); });
  b.edge = {{0, 0, 11}, {100, 0, 11}};
  ASSERT_EQ(b.run(), 0);
  const auto rings = b.rings(1);
  ASSERT_EQ(rings.size(), 1u);
  EXPECT_EQ(rings[0].front(), rings[0].back());
  const double area = std::fabs(ring_area(rings[0]));
  EXPECT_LT(area, 1100.0 - 1.0);
  EXPECT_GT(area, 1100.0 - 50.0);
  const auto chains = b.chains(1);
  ASSERT_EQ(chains.size(), 2u);
  int bites = 0;
  for (const auto& c : chains) {
    if (std::fabs(c.front()[1]) > kPlanTol) continue;
    ++bites;
    for (const P3* end : {&c.front(), &c.back()}) {
      EXPECT_NEAR((*end)[1], 0.0, kPlanTol);
      EXPECT_GT((*end)[0], 48.0);
      EXPECT_LT((*end)[0], 52.0);
    }
  }
  EXPECT_EQ(bites, 1);
}

TEST(SlopeDaylight, FoldedEdgeGivesClosedFaces) {
  // An edge that turns back on itself, runs through a long straight and an
  // arc of 286 degrees over a terrain of four triangles: every face of
  // both passes comes back as closed rings (a found fault: a face the
  // daylight line left open was written so).
  Body b;
  const double p[][4] = {{-3.0000000999999998, 2.5, 4},
                         {0, -0.5, 5.5},
                         {0, 0.5, 2},
                         {-0.99999970000000005, 0.5, 2},
                         {-3, -0.50000029999999995, 6.5}};
  for (const auto& q : p) b.ground.add_point(q[0], q[1], q[2]);
  b.ground.add_tri(4, 5, 1);
  b.ground.add_tri(3, 2, 4);
  b.ground.add_tri(3, 4, 1);
  b.ground.add_tri(4, 2, 5);
  b.ground.link();
  const double x = 6.9999999000000006, w = -3.0000000999999998;
  b.edge = {{x, 12.5, 4, 60, 45},
            {x, 2.499997, 8, 60, 45},
            {x, 12.5, 4, 60, 45},
            {36.999999899999999, 62.5, 3.5, 60, 0},
            {x, 32.5, 4, 0, 45, 3},
            {x, 32.5, 5, 0, 33.7, 999999},
            {w, 2.5, 0}};
  ASSERT_EQ(b.run(), 0);
  for (const int pass : {1, 2}) {
    const I& parts = pass == 1 ? b.parts1 : b.parts2;
    const I& list = pass == 1 ? b.list1 : b.list2;
    for (int32_t k = 0; k < (pass == 1 ? b.np1 : b.np2); ++k) {
      int32_t start = std::abs(parts[2 * k]);
      const int32_t last = std::abs(parts[2 * k + 1]);
      for (int32_t i = start; i <= last; ++i) {
        if (i < last && list[i] != 0) continue;
        EXPECT_EQ(list[start - 1], list[i - 1]) << pass << " " << k;
        start = i + 2;
        ++i;
      }
    }
  }
}

TEST(SlopeDaylight, VertexWithoutHeightOverATerrainOfPointsOnly) {
  // A vertex whose height is not a number, faces far to both sides of the
  // origin, and a terrain of four points without triangles: the call runs
  // through (a found fault: naming coincident points overflowed a key
  // spread under the sanitizers) and its lists keep to the point table.
  Body b;
  const double g[][3] = {
      {0.25, -0.5, 3.5}, {0.251, -0.4995, 5}, {0.253, -0.4985, 1}, {0.252, -0.499, 1.5}};
  for (const auto& q : g) b.ground.add_point(q[0], q[1], q[2]);
  const double nan = std::nan("");
  b.edge = {{420.87676641559062, 269.82040872779879, 6.5, -20, 0, 1},
            {207.95750650094323, -455.31599767725919, 6, 45, 0},
            {-70.907419136642503, -495.41072094046638, 6, 45, 0},
            {-327.1803669726425, -378.37478717712912, 6, 45, 0},
            {-479.49648680724869, -141.36627842071485, 6, 45, 0, -0.4},
            {-479.49648680724874, -141.36627842071471, 1.5, 0, 80, -999999},
            {-327.18036697264262, -378.37478717712906, 1, -20, 45},
            {-70.907419136642616, 494.41072094046632, nan, 45, 45},
            {207.95750650094303, 454.3159976772593, 3.5, 0, 0},
            {420.87676641559062, -270.82040872779874, 0, 30, 45, 999999},
            {500.25, -0.50000000000056655, 4, 0, 0, -999999}};
  b.run();
  for (int32_t i = 0; i < b.nl1; ++i) EXPECT_LE(b.list1[i], b.n);
  for (int32_t i = 0; i < b.nl2; ++i) EXPECT_LE(b.list2[i], b.n);
}

TEST(SlopeDaylight, TerrainWithoutHeights) {
  // No z row, or every height missing: no pass runs, every list empty; also
  // with an edge height far below any terrain (a found fault: -1e9 passed
  // the test of pass 2 against the empty range, whose heights were read
  // from a table without a z row).
  for (const int variant : {0, 1, 2}) {
    Body b;
    b.ground = terrain([](double, double) { return -999999.0; });
    if (variant != 1) b.tiz = 0;
    b.edge = {{0, 0, 10}, {100, 0, variant == 2 ? -1e300 : 10}};
    ASSERT_EQ(b.run(), 0);
    EXPECT_EQ(b.np1 + b.np2 + b.nl1 + b.nl2 + b.nd1 + b.nd2 + b.n, 0);
  }
}

TEST(SlopeDaylight, TerrainArgumentErrors) {
  // Rows outside the leading dimension, negative counts, a vertex past the
  // point count, a link past the triangle count.
  for (int c = 0; c < 7; ++c) {
    Body b;
    b.ground = terrain([](double, double) { return 0.0; });
    b.edge = {{0, 0, 10}, {100, 0, 10}};
    int32_t np = b.ground.npoints(), tnt = b.ground.nt, tld = 3, tix = 1, tiy = 2, tiz = 3;
    switch (c) {
      case 0:
        tix = 4;
        break;
      case 1:
        tiz = 4;
        break;
      case 2:
        tld = 0;
        break;
      case 3:
        np = -1;
        break;
      case 4:
        tnt = -1;
        break;
      case 5:
        b.ground.T(2, 7) = np + 1;
        break;
      default:
        b.ground.NB(1, 3) = tnt + 1;
        break;
    }
    const int32_t ne = 2, nmax = 100, cap = 100;
    V pt(300), e{0, 0, 10, 45, 45, 0, 100, 0, 10, 45, 45, 0}, values(500);
    B flags(2), codes1(100), codes2(100);
    I vlist(3), parts1(200), list1(100), parts2(200), list2(100), day1(100), day2(100);
    int32_t n = 0, nv = 7, np1 = 7, nl1 = 7, np2 = 7, nl2 = 7, nd1 = 7, nd2 = 7;
    EXPECT_EQ(
        QX_JS_D02W(pt.data(), &n, &nmax, e.data(), &ne, flags.data(), values.data(), vlist.data(),
                   &nv, parts1.data(), &np1, &cap, list1.data(), &nl1, &cap, codes1.data(),
                   day1.data(), &nd1, &cap, parts2.data(), &np2, &cap, list2.data(), &nl2, &cap,
                   codes2.data(), day2.data(), &nd2, &cap, b.ground.pt.data(), &tld, &tix, &tiy,
                   &tiz, &np, b.ground.t.data(), b.ground.nb.data(), &tnt),
        QX_ARGUMENT_ERROR)
        << c;
    EXPECT_EQ(nv + np1 + nd1, 21);
  }
}

TEST(SlopeDaylight, FacesOfSeveralRingsAreCutRingByRing) {
  // An edge with a vertex that is not a place (its y not a number) leaves
  // arc faces of several rings; their triangles stay within their rings (a
  // found fault: a separator was read as a point), and every list keeps to
  // the point table.
  Body b;
  b.ground = support::Tin();
  b.ground.add_point(2500000, 5600006, 5);
  const double nan = std::nan("");
  const double x0 = 2500000.0000300002;
  b.edge = {{x0 + 1, 5600006, 10, 30, 45, -999999},  {x0, nan, 0, 30, 33.7, 3},
            {x0 + 2, 5600000, 5.5, 30, 80, 999999},  {x0 + 1, 5600002, 7.5, 0, 80, 1},
            {x0 + 5, 5600006, 9, 45, 80, 3},         {x0, 5600006, 1, 60, 45, 999999},
            {x0 + 5, 5600005, 1.5, 30, 33.7, 0},     {x0, 5600006.0000000997, 1, 45, 0, 3},
            {x0 + 5, 5600005, 2.5, 60, 80, -999999}, {x0 + 2, 5600002, 10, -20, 0, 3},
            {x0 + 4, 5600003, 1.5, 89, 0, 0.2},      {x0 + 6, 5600001, 9.5, 45, 0, 999999}};
  b.flags = {1, 0, 3, 0, 0, 0, 0, -1, 0, 1, 2, 0};
  b.run();
  for (int32_t i = 0; i < b.nl1; ++i) EXPECT_LE(b.list1[i], b.n);
  for (int32_t i = 0; i < b.nl2; ++i) EXPECT_LE(b.list2[i], b.n);
}

}  // namespace

}  // namespace tarvik::test_api_slope_daylight
