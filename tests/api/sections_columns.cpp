// Borehole columns through the public header: the column graph, the moved
// edge ends and the outer stubs, moved to national-grid stations, with
// their argument checks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "tarvik.h"

namespace tarvik::test_api_sections_columns {

namespace {

using I = std::vector<int32_t>;
using D = std::vector<double>;

// Two boreholes at stations x0 and x0 + 100, boundaries 100, 90, 80 (field 3
// of point p = 1000 + p), joined boundary by boundary, and an added point
// (x0 + 25, 95) on an edge (2, 7, 7, 5) of its own.
struct TwoHoles {
  I attr, btab = {1, 1, 3, 2, 4, 6}, edges = {1, 4, 2, 7, 7, 5, 3, 6};
  D pts;
  int32_t nb = 2, ne = 4;
  explicit TwoHoles(double x0) {
    for (const double x : {x0, x0 + 100})
      for (const double z : {100.0, 90.0, 80.0}) pts.insert(pts.end(), {x, z});
    pts.insert(pts.end(), {x0 + 25, 95});
    for (int32_t p = 1; p <= 7; ++p) attr.insert(attr.end(), {0, 0, 1000 + p, 0, 0});
  }
};

struct Graph {
  D out = D(2 * 40, -9.0);
  I codes = I(40, -9), edges = I(2 * 40, -9), work = I(4, -9);
  int32_t n = -1, ne = -1, ocap = 40, ecap = 40, wcap = 4;
  int32_t at(double x, double y) const {
    for (int32_t p = 1; p <= n; ++p)
      if (std::abs(out[2 * (p - 1)] - x) < 1e-7 && std::abs(out[2 * (p - 1) + 1] - y) < 1e-7)
        return p;
    return 0;
  }
  bool has(int32_t a, int32_t b) const {
    for (int32_t k = 0; k < ne; ++k)
      if (edges[2 * k] == a && edges[2 * k + 1] == b) return true;
    return false;
  }
};

int32_t g5(const TwoHoles& s, Graph& g, double w, double gl, double gr, int32_t pcount = 0) {
  const I plist = {0};
  return QX_IG_G5(s.attr.data(), s.pts.data(), s.btab.data(), &s.nb, s.edges.data(), &s.ne, &w,
                  &gl, &gr, plist.data(), &pcount, g.work.data(), &g.wcap, g.out.data(),
                  g.codes.data(), &g.n, &g.ocap, g.edges.data(), &g.ne, &g.ecap);
}

TEST(SectionColumns, TheColumnGraphAtTheOriginAndMoved) {
  for (const double x0 : {0.0, 500000.0, 3500000.0}) {
    const TwoHoles s(x0);
    Graph g;
    ASSERT_EQ(g5(s, g, 2, 1, 1), 0);
    // Lines from station + 2 to station - 2 (the added point squeezed:
    // 2 + 0.96 * 25 = 26), outlines of 6 points and 5 edges each.
    EXPECT_EQ(g.n, 13);
    EXPECT_EQ(g.ne, 4 + 10);
    const int32_t m = g.at(x0 + 26, 95);
    ASSERT_NE(m, 0);
    EXPECT_EQ(g.codes[m - 1], 0);
    for (int32_t k = 0; k < 3; ++k) {
      const double z = 100 - 10 * k;
      const int32_t a = g.at(x0 + 2, z), b = g.at(x0 + 98, z);
      ASSERT_TRUE(a != 0 && b != 0) << x0;
      EXPECT_EQ(g.codes[a - 1], 1001 + k);
      EXPECT_EQ(g.codes[b - 1], 1004 + k);
      EXPECT_TRUE(k == 1 ? g.has(a, m) && g.has(m, b) : g.has(a, b));
      EXPECT_EQ(g.codes[g.at(x0 - 2, z) - 1], 0);
      EXPECT_EQ(g.codes[g.at(x0 + 102, z) - 1], 0);
    }
    // Down the right side, across the bottom, up the left; open at the top.
    for (const double c : {x0, x0 + 100}) {
      const int32_t r1 = g.at(c + 2, 100), r3 = g.at(c + 2, 80), l3 = g.at(c - 2, 80),
                    l1 = g.at(c - 2, 100);
      EXPECT_TRUE(g.has(r1, g.at(c + 2, 90)) && g.has(g.at(c + 2, 90), r3) && g.has(r3, l3) &&
                  g.has(l3, g.at(c - 2, 90)) && g.has(g.at(c - 2, 90), l1));
      EXPECT_FALSE(g.has(l1, r1) || g.has(r1, l1));
    }
  }
}

TEST(SectionColumns, MovedEndsAndTheirCodes) {
  const TwoHoles s(500000.0);
  D out(2 * 10, -9.0);
  I codes(10, -9), pairs(2 * 4, -9);
  int32_t n = -1, np = -1, ocap = 10, pcap = 4;
  const double w = 2, gl = 1, gr = 1;
  ASSERT_EQ(QX_IG_H5(s.attr.data(), s.pts.data(), s.btab.data(), &s.nb, s.edges.data(), &s.ne, &w,
                     &gl, &gr, out.data(), codes.data(), &n, &ocap, pairs.data(), &np, &pcap),
            0);
  EXPECT_EQ(np, 4);
  EXPECT_EQ(n, 7);
  // Pair 3 runs from the added point: its code is its own field 3 (the
  // point's end of pair 2 takes 0, rewritten when pair 3 finds it).
  const int32_t m = pairs[4];
  EXPECT_EQ(pairs[3], m);
  EXPECT_NEAR(out[2 * (m - 1)], 500026, 1e-7);
  EXPECT_EQ(codes[m - 1], 1007);
  // Full tables: what fits stays.
  pcap = 2;
  EXPECT_EQ(QX_IG_H5(s.attr.data(), s.pts.data(), s.btab.data(), &s.nb, s.edges.data(), &s.ne, &w,
                     &gl, &gr, out.data(), codes.data(), &n, &ocap, pairs.data(), &np, &pcap),
            2);
  EXPECT_EQ(np, 2);
  pcap = 4;
  ocap = 3;
  EXPECT_EQ(QX_IG_H5(s.attr.data(), s.pts.data(), s.btab.data(), &s.nb, s.edges.data(), &s.ne, &w,
                     &gl, &gr, out.data(), codes.data(), &n, &ocap, pairs.data(), &np, &pcap),
            1);
  EXPECT_EQ(n, 3);
}

// The stubs of QX_IG_H4 on a section at station x0.
struct Stubs {
  D pts = D(2 * 30, -9.0);
  I btab = {1, 1, 3, 2, 4, 6}, edges = I(2 * 30, -9);
  int32_t n = 6, cap = 30, r = 2, ne = 3, ecap = 30;
  explicit Stubs(double x0) {
    int32_t p = 0;
    for (const double x : {x0, x0 + 100})
      for (const double z : {100.0, 90.0, 80.0}) {
        pts[2 * p] = x;
        pts[2 * p + 1] = z;
        ++p;
      }
    for (int32_t k = 0; k < 3; ++k) {
      edges[2 * k] = k + 1;
      edges[2 * k + 1] = k + 4;
    }
  }
  int32_t h4(double dl, double dr, int32_t mode) {
    return QX_IG_H4(pts.data(), &n, &cap, btab.data(), &r, edges.data(), &ne, &ecap, &dl, &dr,
                    &mode);
  }
};

TEST(SectionColumns, OuterStubsRebuiltTheSameAtTheOriginAndMoved) {
  for (const double x0 : {0.0, 500000.0}) {
    Stubs s(x0);
    ASSERT_EQ(s.h4(5, 7, 0), 0);
    const D once(s.pts.begin(), s.pts.begin() + 2 * s.n);
    const I eonce(s.edges.begin(), s.edges.begin() + 2 * s.ne);
    EXPECT_EQ(s.n, 12);
    EXPECT_EQ(s.ne, 9);
    // Left stubs (new, k) at x0 - 5, right stubs (k, new) at x0 + 107.
    for (int32_t e = 4; e <= 9; ++e) {
      const int32_t a = s.edges[2 * (e - 1)], b = s.edges[2 * (e - 1) + 1];
      if (b <= 3) {
        EXPECT_EQ(s.pts[2 * (a - 1)], x0 - 5);
        EXPECT_EQ(s.pts[2 * (a - 1) + 1], s.pts[2 * (b - 1) + 1]);
      } else {
        EXPECT_EQ(s.pts[2 * (b - 1)], x0 + 107);
        EXPECT_EQ(s.pts[2 * (b - 1) + 1], s.pts[2 * (a - 1) + 1]);
      }
    }
    // Twice: the earlier stubs go before the same ones come back.
    ASSERT_EQ(s.h4(5, 7, 0), 0);
    EXPECT_EQ(s.n, 12);
    EXPECT_EQ(s.ne, 9);
    EXPECT_EQ(D(s.pts.begin(), s.pts.begin() + 2 * s.n), once);
    EXPECT_EQ(I(s.edges.begin(), s.edges.begin() + 2 * s.ne), eonce);
  }
}

TEST(SectionColumns, ArgumentErrorsTouchNothing) {
  const TwoHoles s(0);
  Graph g;
  auto untouched = [&](const Graph& h) {
    return h.n == -1 && h.ne == -1 && h.out == D(2 * 40, -9.0) && h.codes == I(40, -9);
  };
  {
    TwoHoles t = s;
    t.edges[3] = 0;  // an edge entry below 1
    EXPECT_EQ(g5(t, g, 2, 1, 1), QX_ARGUMENT_ERROR);
    t = s;
    t.btab[2] = 0;  // last < first
    EXPECT_EQ(g5(t, g, 2, 1, 1), QX_ARGUMENT_ERROR);
    t = s;
    t.nb = -1;
    EXPECT_EQ(g5(t, g, 2, 1, 1), QX_ARGUMENT_ERROR);
    t = s;
    t.ne = -1;
    EXPECT_EQ(g5(t, g, 2, 1, 1), QX_ARGUMENT_ERROR);
    Graph h;
    h.ocap = -1;
    EXPECT_EQ(g5(s, h, 2, 1, 1), QX_ARGUMENT_ERROR);
    EXPECT_TRUE(untouched(h));
  }
  EXPECT_TRUE(untouched(g));
  // A point list is refused by status.
  EXPECT_EQ(g5(s, g, 2, 1, 1, 1), 1);
  EXPECT_EQ(g.n, 0);
  struct Case {
    int32_t count, cap, r, ne, ecap, entry;
  };
  for (const Case& c : std::vector<Case>{{7, 6, 2, 3, 30, 1},    // count above cap
                                         {6, 30, -1, 3, 30, 1},  // r < 0
                                         {2, 30, 2, 3, 30, 1},   // a row past count
                                         {6, 30, 2, 31, 30, 1},  // ecount above ecap
                                         {6, 30, 2, 3, 30, 7},   // an entry past count
                                         {6, 30, 2, 3, 30, -1}}) {
    Stubs t(0);
    t.n = c.count;
    t.cap = c.cap;
    t.r = c.r;
    t.ne = c.ne;
    t.ecap = c.ecap;
    t.edges[0] = c.entry;
    const D before = t.pts;
    EXPECT_EQ(t.h4(5, 5, 0), QX_ARGUMENT_ERROR);
    EXPECT_EQ(t.pts, before);
    EXPECT_EQ(t.n, c.count);
  }
}

}  // namespace

namespace {

// A section for the ground fits: boreholes at x0 and x0 + 100 with
// boundaries 100, 90, 80 (points 1-3 and 4-6), edges as given, room for
// more, tops and a ground line.
struct Fit {
  D pts = D(2 * 40, -9.0), tops, ground = D(2 * 12, -9.0);
  I btab = {1, 1, 3, 2, 4, 6}, edges = I(2 * 40, -9), work = I(200, -9), surface = I(40, -9),
    marked = I(2 * 40, -9), env = I(40, -9);
  int32_t total = 6, pcap = 40, nb = 2, ecount = 0, ecap = 40, ng = 0, wcap = 200, scap = 40,
          mcap = 40, nenv = -1, envcap = 40;
  double s = 1;
  Fit(double x0, const I& ev, const D& tp) : tops(tp) {
    int32_t p = 0;
    for (const double x : {x0, x0 + 100})
      for (const double z : {100.0, 90.0, 80.0}) {
        pts[2 * p] = x;
        pts[2 * p + 1] = z;
        ++p;
      }
    for (size_t j = 0; j < ev.size(); ++j) edges[j] = ev[j];
    ecount = static_cast<int32_t>(ev.size() / 2);
  }
  int32_t add(double x, double y) {
    pts[2 * total] = x;
    pts[2 * total + 1] = y;
    return ++total;
  }
  void ground_line(const D& g) {
    for (size_t j = 0; j < g.size(); ++j) ground[j] = g[j];
    ng = static_cast<int32_t>(g.size() / 2);
  }
  int32_t h7q() {
    return QX_IG_H7Q(pts.data(), &total, &pcap, btab.data(), &nb, edges.data(), &ecount, &ecap,
                     tops.data(), ground.data(), &ng, &s, work.data(), &wcap, surface.data(),
                     &scap, marked.data(), &mcap, env.data(), &nenv, &envcap);
  }
  int32_t h7() {
    D coll(2 * 50);
    int32_t ccap = 50;
    return QX_IG_H7(pts.data(), &total, &pcap, btab.data(), &nb, edges.data(), &ecount, &ecap,
                    tops.data(), ground.data(), &ng, &s, coll.data(), &ccap, work.data(), &wcap);
  }
  double x(int32_t p) const { return pts[2 * (p - 1)]; }
  double y(int32_t p) const { return pts[2 * (p - 1) + 1]; }
  int32_t at(double px, double py) const {
    for (int32_t p = 1; p <= total; ++p)
      if (std::abs(x(p) - px) < 1e-7 && std::abs(y(p) - py) < 1e-7) return p;
    return 0;
  }
  // Edge k's two ends by magnitude, and whether it is marked.
  int32_t a(int32_t k) const { return std::abs(edges[2 * (k - 1)]); }
  int32_t b(int32_t k) const { return edges[2 * (k - 1) + 1]; }
  bool is_marked(int32_t k) const { return edges[2 * (k - 1)] < 0; }
  bool has(int32_t u, int32_t v, bool mk) const {
    for (int32_t k = 1; k <= ecount; ++k)
      if (a(k) == u && b(k) == v && is_marked(k) == mk) return true;
    return false;
  }
};

// The edges of the layer cake, one edge through an added point 7 at
// (x0 + 25, 95).
const I kCake = {1, 4, 2, 7, 7, 5, 3, 6};

TEST(SectionColumns, FitWithoutAGroundLineFollowsTheTops) {
  struct Case {
    double x0;      // the section's first station
    D tops;         // as given
    double dx, sx;  // expected: station = dx + sx * (section station - x0)
    D tops_back;    // the tops on return
  };
  const std::vector<Case> cases = {
      {0, {0, 102, 100, 103}, 0, 1, {0, 102, 100, 103}},
      {500000, {500000, 102, 500100, 103}, 500000, 1, {500000, 102, 500100, 103}},
      // tops in a frame of their own, twice the section's span
      {0, {1000, 102, 1200, 103}, 1000, 2, {1000, 102, 1200, 103}},
  };
  for (const Case& c : cases) {
    Fit f(c.x0, kCake, c.tops);
    f.add(c.x0 + 25, 95);
    ASSERT_EQ(f.h7q(), 0);
    // Borehole 1 up by 2, borehole 2 by 3, the added point by the map of
    // the interval's corners (here y + 2 + 0.01 x): 95 + 2.25.
    ASSERT_EQ(f.total, 7);
    for (int32_t p = 1; p <= 6; ++p) {
      const double sx = p <= 3 ? 0 : 100, z = 100 - 10 * ((p - 1) % 3);
      EXPECT_NEAR(f.x(p), c.dx + c.sx * sx, 1e-9) << p;
      EXPECT_NEAR(f.y(p), z + (p <= 3 ? 2 : 3), 1e-9) << p;
    }
    EXPECT_NEAR(f.x(7), c.dx + c.sx * 25, 1e-9);
    EXPECT_NEAR(f.y(7), 97.25, 1e-9);
    EXPECT_EQ(f.ecount, 4);
    EXPECT_TRUE(f.has(1, 4, false) && f.has(2, 7, false) && f.has(7, 5, false) &&
                f.has(3, 6, false));
    // The tops back in their frame, copied into the ground line.
    EXPECT_EQ(f.ng, 2);
    for (int32_t j = 0; j < 4; ++j) {
      EXPECT_NEAR(f.tops[j], c.tops_back[j], 1e-9);
      EXPECT_NEAR(f.ground[j], c.tops_back[j], 1e-9);
    }
    // The envelope: the top edge.
    ASSERT_GE(f.nenv, 2);
    EXPECT_EQ(f.env[0], 1);
    EXPECT_EQ(f.env[1], 4);
  }
  // A missing top elevation keeps the borehole's own top, left in the tops.
  Fit f(0, kCake, {0, -999999, 100, 103});
  f.add(25, 95);
  ASSERT_EQ(f.h7q(), 0);
  EXPECT_NEAR(f.y(1), 100, 1e-9);
  EXPECT_NEAR(f.y(4), 103, 1e-9);
  EXPECT_EQ(f.tops[1], 100);
}

TEST(SectionColumns, FitWithAGroundLineAndNoCoverLayerIsTheGroundFit) {
  const D ground = {-5, 101, 30, 106, 30.0004, 106, 60, 99, 120, 104};
  Fit q(0, kCake, {0, 102, 100, 103}), h(0, kCake, {0, 102, 100, 103});
  q.add(25, 95);
  h.add(25, 95);
  q.ground_line(ground);
  // H7 gets the ground line without the repeated point H7Q drops.
  h.ground_line({-5, 101, 30, 106, 60, 99, 120, 104});
  ASSERT_EQ(q.h7q(), 0);
  ASSERT_EQ(h.h7(), 0);
  EXPECT_EQ(q.ng, 4);
  ASSERT_EQ(q.total, h.total);
  ASSERT_EQ(q.ecount, h.ecount);
  EXPECT_EQ(D(q.pts.begin(), q.pts.begin() + 2 * q.total),
            D(h.pts.begin(), h.pts.begin() + 2 * h.total));
  EXPECT_EQ(I(q.edges.begin(), q.edges.begin() + 2 * q.ecount),
            I(h.edges.begin(), h.edges.begin() + 2 * h.ecount));
  // The ground points between the tops are on the new top.
  EXPECT_NE(q.at(30, 106), 0);
  EXPECT_NE(q.at(60, 99), 0);
}

// The layer between the top and the middle boundary is a cover layer; the
// ground (0, 102), (50, 104), (100, 103) passes 1.5 above the layer's top
// at station 50 once the boreholes are on their tops (102.5 there).
Fit covered(double x0) {
  Fit f(x0, {-1, 4, -2, 5, 3, 6}, {x0, 102, x0 + 100, 103});
  f.ground_line({x0, 102, x0 + 50, 104, x0 + 100, 103});
  return f;
}

TEST(SectionColumns, ACoverLayerIsDrapedOntoTheGround) {
  for (const double x0 : {0.0, 500000.0}) {
    Fit f = covered(x0);
    // An edge from the bottom boundary up into the layer: (80, 96) rides to
    // (80, 98.8), above the layer's bottom (93.4 there).
    const int32_t q = f.add(x0 + 80, 96);
    f.edges[2 * f.ecount] = 3;
    f.edges[2 * f.ecount + 1] = q;
    ++f.ecount;
    ASSERT_EQ(f.h7q(), 0) << x0;
    for (int32_t p = 1; p <= f.total; ++p)
      ASSERT_TRUE(std::isfinite(f.x(p)) && std::isfinite(f.y(p)));
    // The layer: its top on the ground, its bottom 10 below and raised by
    // the same 1.5 at station 50; its edges come back marked.
    const int32_t t1 = f.at(x0, 102), t2 = f.at(x0 + 100, 103), b1 = f.at(x0, 92),
                  b2 = f.at(x0 + 100, 93);
    ASSERT_TRUE(t1 == 1 && t2 == 4 && b1 == 2 && b2 == 5);
    int32_t tm = 0;
    for (int32_t k = 1; k <= f.ecount; ++k)
      if (f.is_marked(k) && f.a(k) == 1) tm = f.b(k);
    ASSERT_NE(tm, 0);
    EXPECT_NEAR(f.x(tm), x0 + 50, 1e-9);
    EXPECT_NEAR(f.y(tm), 104, 1e-9);
    EXPECT_TRUE(f.has(tm, 4, true));
    int32_t bm = 0;
    for (int32_t k = 1; k <= f.ecount; ++k)
      if (f.is_marked(k) && f.a(k) == 2) bm = f.b(k);
    ASSERT_NE(bm, 0);
    EXPECT_NEAR(f.x(bm), x0 + 50, 1e-9);
    EXPECT_NEAR(f.y(bm), 94, 1e-9);
    // Nothing of the network above the layer's bottom (95 - 0.02 (x - x0)
    // beyond 50): the edge from point 3 ends where it crossed it, at
    // x = 13 / 0.23 on y = 82 + 0.21 x.
    const double cx = 13.0 / 0.23;
    for (int32_t k = 1; k <= f.ecount; ++k) {
      if (f.is_marked(k)) continue;
      const double mx = (f.x(f.a(k)) + f.x(f.b(k))) / 2 - x0,
                   my = (f.y(f.a(k)) + f.y(f.b(k))) / 2;
      const double bottom = mx <= 50 ? 92 + 0.04 * mx : 95 - 0.02 * mx;
      EXPECT_LT(my, bottom - 1e-6) << k;
    }
    const int32_t c = f.at(x0 + cx, 82 + 0.21 * cx);
    ASSERT_NE(c, 0);
    EXPECT_TRUE(f.has(3, c, false));
    EXPECT_EQ(f.at(x0 + 80, 98.8), 0);
    // The surface chain along the ground.
    EXPECT_EQ(f.surface[0], 1);
    EXPECT_NEAR(f.x(f.surface[1]), x0 + 50, 1e-9);
    EXPECT_NEAR(f.y(f.surface[1]), 104, 1e-9);
    EXPECT_EQ(f.surface[2], 4);
  }
}

TEST(SectionColumns, AFailedCoverLayerGivesTheSectionBack) {
  struct Case {
    int32_t pcap, scap, wcap;
    I edges;
    int32_t status;
  };
  const std::vector<Case> cases = {
      {7, 40, 200, {-1, 4, -2, 5, 3, 6}, 1},  // no room for the split points
      {40, 2, 200, {-1, 4, -2, 5, 3, 6}, 2},  // the surface chain cannot take the ground
      {40, 40, 200, {-1, 4, 3, 6}, 5},        // one edge: no outline
  };
  for (const Case& c : cases) {
    Fit f = covered(0);
    f.pcap = c.pcap;
    f.scap = c.scap;
    f.wcap = c.wcap;
    for (size_t j = 0; j < c.edges.size(); ++j) f.edges[j] = c.edges[j];
    f.ecount = static_cast<int32_t>(c.edges.size() / 2);
    const Fit before = f;
    EXPECT_EQ(f.h7q(), c.status);
    EXPECT_EQ(f.total, before.total);
    EXPECT_EQ(f.ecount, before.ecount);
    EXPECT_EQ(D(f.pts.begin(), f.pts.begin() + 2 * f.total),
              D(before.pts.begin(), before.pts.begin() + 2 * before.total));
    EXPECT_EQ(I(f.edges.begin(), f.edges.begin() + 2 * f.ecount),
              I(before.edges.begin(), before.edges.begin() + 2 * before.ecount));
    EXPECT_EQ(f.tops, before.tops);
    EXPECT_EQ(D(f.ground.begin(), f.ground.begin() + 6), D(before.ground.begin(), before.ground.begin() + 6));
  }
}

TEST(SectionColumns, FitOfOneBoreholeAndArgumentErrors) {
  Fit f(0, kCake, {10, 50, 0, 0});
  f.add(25, 95);
  f.nb = 1;
  f.s = 2;
  ASSERT_EQ(f.h7q(), 0);
  EXPECT_EQ(f.ecount, 0);
  EXPECT_EQ(f.nenv, 1);
  EXPECT_EQ(f.env[0], 1);
  for (int32_t p = 1; p <= 3; ++p) {
    EXPECT_EQ(f.x(p), 10);
    EXPECT_EQ(f.y(p), (110 - 10 * p - 100 + 50) * 2);
  }
  struct Case {
    int32_t total, ecount, entry, ng, mcap;
  };
  for (const Case& c : std::vector<Case>{{41, 4, 1, 0, 40},   // total above pcap
                                         {6, 4, 1, 0, 40},    // an edge names point 7 > total
                                         {7, 41, 1, 0, 40},   // ecount above ecap
                                         {7, 4, 0, 0, 40},    // an entry 0
                                         {7, 4, -8, 0, 40},   // a mark past total
                                         {7, 4, 1, -1, 40},   // ng < 0
                                         {7, 4, 1, 0, -1}}) {  // mcap < 0
    Fit g(0, kCake, {0, 102, 100, 103});
    g.add(25, 95);
    g.total = c.total;
    g.ecount = c.ecount;
    g.edges[0] = c.entry;
    g.ng = c.ng;
    g.mcap = c.mcap;
    const D before = g.pts;
    EXPECT_EQ(g.h7q(), QX_ARGUMENT_ERROR);
    EXPECT_EQ(g.pts, before);
    EXPECT_EQ(g.nenv, -1);
  }
}

}  // namespace

}  // namespace tarvik::test_api_sections_columns
