// Stubs to the outer column sides: one borehole, level stubs and stubs
// along the boundary lines, the shortening where two stubs meet, a rerun
// replacing the stubs, and the statuses.
#include "sections/columns/stubs.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

namespace tarvik::test_sections_columns_stubs {

namespace {

using tarvik::f64;
using tarvik::i32;

// A section: boreholes (station, elevations top first), edges, room.
struct Sec {
  std::vector<f64> pts;
  std::vector<i32> btab, edges;
  i32 n = 0, r = 0, ne = 0, cap, ecap;
  Sec(i32 c, i32 ec) : cap(c), ecap(ec) {}
  void hole(f64 x, const std::vector<f64>& zs) {
    btab.insert(btab.end(), {r + 1, n + 1, n + static_cast<i32>(zs.size())});
    for (const f64 z : zs) {
      pts.insert(pts.end(), {x, z});
      ++n;
    }
    ++r;
  }
  void edge(i32 a, i32 b) {
    edges.insert(edges.end(), {a, b});
    ++ne;
  }
  i32 h4(f64 dL, f64 dR, i32 mode) {
    pts.resize(2 * static_cast<size_t>(cap), -9.0);
    edges.resize(2 * static_cast<size_t>(ecap), -9);
    return tarvik::COL_REBUILD_OUTER_SIDES(pts.data(), n, cap, btab.data(), r, edges.data(), ne,
                                           ecap, dL, dR, mode);
  }
  f64 x(i32 p) const { return pts[2 * (p - 1)]; }
  f64 y(i32 p) const { return pts[2 * (p - 1) + 1]; }
  // The edges as coordinate pairs (rounded to 1e-9), to compare sections
  // whose numbering differs.
  std::set<std::tuple<long long, long long, long long, long long>> shape() const {
    auto q = [](f64 v) { return std::llround(v * 1e9); };
    std::set<std::tuple<long long, long long, long long, long long>> s;
    for (i32 k = 0; k < ne; ++k) {
      const i32 a = edges[2 * k], b = edges[2 * k + 1];
      s.insert({q(x(a)), q(y(a)), q(x(b)), q(y(b))});
    }
    return s;
  }
  // The stub (outer point, borehole point k) on a side: outer's number.
  i32 stub_at(i32 k, bool left) const {
    const i32 L = btab.back();
    for (i32 e = ne; e >= 1; --e) {
      const i32 a = edges[2 * (e - 1)], b = edges[2 * (e - 1) + 1];
      if (left && b == k && a > L && x(a) < x(k)) return a;
      if (!left && a == k && b > L && x(b) > x(k)) return b;
    }
    return 0;
  }
};

// Two boreholes at 0 and 100, boundaries 100, 90, 80, joined level.
Sec layer_cake(i32 cap, i32 ecap) {
  Sec s(cap, ecap);
  s.hole(0, {100, 90, 80});
  s.hole(100, {100, 90, 80});
  for (i32 k = 1; k <= 3; ++k) s.edge(k, k + 3);
  return s;
}

TEST(ColumnStubs, OneBoreholeGetsAStubPerPointAndSide) {
  struct Case {
    f64 dL, dR;
    i32 stubs;
  };
  for (const Case& c : std::vector<Case>{{1, 2, 6}, {0.0005, 2, 3}, {1, -0.0005, 3}}) {
    Sec s(20, 20);
    s.hole(50, {10, 5, 0});
    ASSERT_EQ(s.h4(c.dL, c.dR, 0), 0);
    ASSERT_EQ(s.ne, c.stubs);
    ASSERT_EQ(s.n, 3 + c.stubs);
    for (i32 e = 1; e <= s.ne; ++e) {
      const i32 a = s.edges[2 * (e - 1)], b = s.edges[2 * (e - 1) + 1];
      if (b <= 3) {  // (new, k): left
        EXPECT_DOUBLE_EQ(s.x(a), 50 - c.dL);
        EXPECT_EQ(s.y(a), s.y(b));
      } else {  // (k, new): right
        EXPECT_DOUBLE_EQ(s.x(b), 50 + c.dR);
        EXPECT_EQ(s.y(b), s.y(a));
      }
    }
  }
}

TEST(ColumnStubs, LevelStubsAndARerunGiveTheSameStubs) {
  Sec s = layer_cake(20, 20);
  ASSERT_EQ(s.h4(5, 7, 0), 0);
  EXPECT_EQ(s.n, 12);
  EXPECT_EQ(s.ne, 9);
  for (i32 k = 1; k <= 3; ++k) {
    const i32 l = s.stub_at(k, true), r = s.stub_at(k + 3, false);
    ASSERT_TRUE(l != 0 && r != 0);
    EXPECT_EQ(s.x(l), -5);
    EXPECT_EQ(s.y(l), s.y(k));
    EXPECT_EQ(s.x(r), 107);
    EXPECT_EQ(s.y(r), s.y(k + 3));
  }
  const auto once = s.shape();
  ASSERT_EQ(s.h4(5, 7, 0), 0);
  EXPECT_EQ(s.n, 12);
  EXPECT_EQ(s.ne, 9);
  EXPECT_EQ(s.shape(), once);
  // Offsets below 0.1 give a side no stubs (and the rerun removes them).
  ASSERT_EQ(s.h4(0.05, 7, 0), 0);
  EXPECT_EQ(s.n, 9);
  EXPECT_EQ(s.ne, 6);
}

TEST(ColumnStubs, StubsAlongTheBoundaryLinesAndTheirShortening) {
  // Lines from row 1 at 100 and 99 to row 2 at 90 and 79 rise 0.1 and 0.2
  // per unit to the left: their stubs (20 long) meet 10 left of the first
  // borehole at 101. The second stub stops 0.1 short of that point.
  Sec s(20, 20);
  s.hole(0, {100, 99});
  s.hole(100, {90, 79});
  s.edge(1, 3);
  s.edge(2, 4);
  ASSERT_EQ(s.h4(20, 0, 1), 0);
  ASSERT_EQ(s.ne, 4);
  const i32 a = s.stub_at(1, true), b = s.stub_at(2, true);
  const f64 u1 = std::hypot(100, 10), u2 = std::hypot(100, 20);
  EXPECT_NEAR(s.x(a), -100 * 20 / u1, 1e-9);
  EXPECT_NEAR(s.y(a), 100 + 10 * 20 / u1, 1e-9);
  const f64 d = std::hypot(10, 2) - 0.1f;
  EXPECT_NEAR(s.x(b), -100 * d / u2, 1e-9);
  EXPECT_NEAR(s.y(b), 99 + 20 * d / u2, 1e-9);
  // Mode 2 does not shorten; mode 0 stubs are level and do not meet.
  for (const i32 mode : {2, 0}) {
    Sec t(20, 20);
    t.hole(0, {100, 99});
    t.hole(100, {90, 79});
    t.edge(1, 3);
    t.edge(2, 4);
    ASSERT_EQ(t.h4(20, 0, mode), 0);
    const i32 tb = t.stub_at(2, true);
    EXPECT_NEAR(std::hypot(t.x(tb), t.y(tb) - 99), 20, 1e-9) << mode;
  }
  // Lines that meet within 0.1 of the borehole point: the stub is not
  // turned back into the section (it stays whole).
  Sec c(20, 20);
  c.hole(0, {100, 99.995});
  c.hole(100, {90, 79.995});
  c.edge(1, 3);
  c.edge(2, 4);
  ASSERT_EQ(c.h4(20, 0, 1), 0);
  const i32 cb = c.stub_at(2, true);
  EXPECT_LT(c.x(cb), -19);
  // A line whose two ends coincide gives a level stub.
  Sec z(20, 20);
  z.hole(0, {100});
  z.hole(0, {100});
  z.edge(1, 2);
  ASSERT_EQ(z.h4(3, 0, 1), 0);
  EXPECT_EQ(z.x(z.stub_at(1, true)), -3);
  EXPECT_EQ(z.y(z.stub_at(1, true)), 100);
}

TEST(ColumnStubs, Statuses) {
  struct Case {
    i32 cap, ecap, status, n, ne;
  };
  // Six stubs wanted; the routine stops at the first that does not fit,
  // nothing of it written.
  for (const Case& c : std::vector<Case>{{8, 20, 1, 8, 5}, {20, 7, 2, 10, 7}, {12, 9, 0, 12, 9}}) {
    Sec s = layer_cake(c.cap, c.ecap);
    EXPECT_EQ(s.h4(5, 7, 0), c.status);
    EXPECT_EQ(s.n, c.n);
    EXPECT_EQ(s.ne, c.ne);
  }
  // 101 points of row 1 starting edges: the stub list of a side holds 100,
  // in a mode that links stubs; mode 2 needs no list.
  for (const i32 mode : {0, 2}) {
    Sec s(300, 300);
    std::vector<f64> zs;
    for (i32 k = 0; k < 101; ++k) zs.push_back(200 - k);
    s.hole(0, zs);
    s.hole(100, {200, 0});
    for (i32 k = 1; k <= 101; ++k) s.edge(k, 102);
    EXPECT_EQ(s.h4(1, 0, mode), mode == 2 ? 0 : 3);
    EXPECT_EQ(s.ne, mode == 2 ? 202 : 201);
  }
  // No boreholes: nothing to do.
  Sec e(4, 4);
  EXPECT_EQ(e.h4(1, 1, 0), 0);
}

}  // namespace

}  // namespace tarvik::test_sections_columns_stubs
