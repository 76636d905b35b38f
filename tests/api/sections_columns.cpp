// Borehole columns through the public header: the column graph, the moved
// edge ends and the outer stubs, moved to national-grid stations, with
// their argument checks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "tarvik.h"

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
