// Draping polylines over a TIN: the crossings with the triangle edges become
// vertices in order, with the heights of the edges; vertices without height
// take the surface's; the grid pairing equals the plain one.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "support/delaunay_tin.hpp"
#include "support/fast_plain.hpp"
#include "support/tin.hpp"
#include "tin/query/drape.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_tin_query_drape {

using namespace support;

namespace {

constexpr f64 kTol = 0.0001;

f64 plane(f64 x, f64 y) { return 2.0 * x + 3.0 * y + 1.0; }

// The sloped 3 x 3 grid of side 10 (points 1..16) with room for 20 more.
struct Draped {
  Tin g = sloped_grid(3, 3, 10.0);
  i32 n = 16;
  std::vector<i32> edges = std::vector<i32>(2 * 200, 0);
  Draped() { g.pt.resize(3 * 36, 0.0); }
  i32 add(f64 x, f64 y, f64 z) {
    ++n;
    g.x(n) = x;
    g.y(n) = y;
    g.z(n) = z;
    return n;
  }
  i32 drape(std::vector<i32>& list, i32& count, i32 from = 1, i32 ecap = 200, i32 iz = Tin::IZ) {
    i32 status = -9;
    TIN_DRAPE_POLYLINE(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, iz, from, n, 36, g.t.data(),
                       g.nb.data(), g.nt, edges.data(), ecap, list.data(), count,
                       static_cast<i32>(list.size()), status, kTol);
    return status;
  }
};

}  // namespace

TEST(Drape, CrossingsComeInOrderWithTheEdgesHeights) {
  Draped d;
  // Horizontal segment y = 5 from x = 1 to x = 19 (heights missing): it
  // crosses the diagonal of square 0 at x = 5, the edge x = 10 and the
  // diagonal of square 1 at x = 15.
  const i32 a = d.add(1, 5, kNoValue), b = d.add(19, 5, kNoValue);
  std::vector<i32> l = {a, b, 0, 0, 0, 0};
  i32 count = 2;
  EXPECT_EQ(d.drape(l, count), 0);
  ASSERT_EQ(count, 5);
  EXPECT_EQ(l[0], a);
  EXPECT_EQ(l[4], b);
  const f64 xs[3] = {5, 10, 15};
  for (i32 k = 1; k <= 3; ++k) {
    const i32 p = l[k];
    EXPECT_DOUBLE_EQ(d.g.x(p), xs[k - 1]);
    EXPECT_DOUBLE_EQ(d.g.y(p), 5.0);
    EXPECT_NEAR(d.g.z(p), plane(xs[k - 1], 5.0), 1e-9);
  }
  // The ends had no height: they take the surface's.
  EXPECT_NEAR(d.g.z(a), plane(1, 5), 1e-9);
  EXPECT_NEAR(d.g.z(b), plane(19, 5), 1e-9);
}

TEST(Drape, AVertexOnTheSegmentEntersOnceAndIsReused) {
  Draped d;
  // Along the rising diagonal through vertex 6 (10, 10) and 11 (20, 20).
  const i32 a = d.add(2, 2, 7), b = d.add(28, 28, 9);
  std::vector<i32> l = {a, b, 0, 0, 0, 0, 0, 0};
  i32 count = 2;
  EXPECT_EQ(d.drape(l, count), 0);
  EXPECT_EQ(std::vector<i32>(l.begin(), l.begin() + count), (std::vector<i32>{a, 6, 11, b}));
  // Heights the line had are kept.
  EXPECT_EQ(d.g.z(a), 7.0);
  EXPECT_EQ(d.g.z(b), 9.0);
  EXPECT_EQ(d.n, 18);
}

TEST(Drape, ZeroHeightCountsAsMissing) {
  struct Case {
    f64 z;
    bool replaced;
  };
  for (const Case& c : {Case{0.0, true}, Case{0.0005, true}, Case{0.002, false}}) {
    Draped d;
    const i32 a = d.add(12, 13, c.z), b = d.add(12.5, 13.5, c.z);
    std::vector<i32> l = {a, b, 0, 0};
    i32 count = 2;
    EXPECT_EQ(d.drape(l, count), 0);
    EXPECT_EQ(d.g.z(a), c.replaced ? plane(12, 13) : c.z);
  }
}

TEST(Drape, NoHeightRowAndNoSegment) {
  Draped d;
  const i32 a = d.add(1, 5, -3), b = d.add(19, 5, -4);
  std::vector<i32> l = {a, b, 0, 0, 0, 0};
  i32 count = 2;
  EXPECT_EQ(d.drape(l, count, 1, 200, 0), 0);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(d.g.z(17), -3.0);  // nothing written without a z row
  std::vector<i32> sep = {5, 0, 7};
  count = 3;
  EXPECT_EQ(d.drape(sep, count), 0);
  EXPECT_EQ(sep, (std::vector<i32>{5, 0, 7}));
}

TEST(Drape, FullEdgeListChangesNothing) {
  Draped d;
  const i32 a = d.add(1, 5, kNoValue), b = d.add(19, 5, kNoValue);
  std::vector<i32> l = {a, b, 0, 0};
  i32 count = 2;
  EXPECT_EQ(d.drape(l, count, 1, 3), 3);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(d.n, 18);
  EXPECT_EQ(d.g.z(a), kNoValue);
}

TEST(Drape, FullTablesStopTheDrape) {
  Draped d;
  const i32 a = d.add(1, 5, 1), b = d.add(19, 5, 1);
  std::vector<i32> l = {a, b, 0};
  i32 count = 2;
  // Room for one more entry: the second crossing finds the list full.
  l.resize(3);
  EXPECT_EQ(d.drape(l, count), 2);
  EXPECT_EQ(count, 3);
}

TEST(Drape, EdgeContainedInTheSegmentGivesBothEnds) {
  Draped d;
  // Along the bottom edge y = 0 from x = -5 to 25: it contains the edges
  // 1-2 and 2-3 and half of 3-4; the vertices 1, 2, 3 enter in order.
  const i32 a = d.add(-5, 0, 1), b = d.add(25, 0, 1);
  std::vector<i32> l = {a, b, 0, 0, 0, 0, 0, 0};
  i32 count = 2;
  EXPECT_EQ(d.drape(l, count), 0);
  EXPECT_EQ(std::vector<i32>(l.begin(), l.begin() + count), (std::vector<i32>{a, 1, 2, 3, b}));
}

TEST(BBox, EmptyListAndMarkedEntries) {
  Draped d;
  f64 x0, y0, x1, y1;
  TIN_BBOX(d.g.pt.data(), Tin::LD, Tin::IX, Tin::IY, nullptr, 0, x0, y0, x1, y1);
  EXPECT_EQ(x0, 1e9);
  EXPECT_EQ(y0, 1e9);
  EXPECT_EQ(x1, -1e9);
  EXPECT_EQ(y1, -1e9);
  i32 ne = -1;
  EXPECT_EQ(TIN_TRIS_IN_BBOX(d.g.pt.data(), Tin::LD, Tin::IX, Tin::IY, x0, y0, x1, y1, d.g.t.data(),
                             d.g.nt, d.edges.data(), ne, 200),
            0);
  EXPECT_EQ(ne, 0);
  const std::vector<i32> l = {-6, 0, 16};
  TIN_BBOX(d.g.pt.data(), Tin::LD, Tin::IX, Tin::IY, l.data(), 3, x0, y0, x1, y1);
  EXPECT_EQ(x0, 10.0);
  EXPECT_EQ(y0, 10.0);
  EXPECT_EQ(x1, 30.0);
  EXPECT_EQ(y1, 30.0);
}

TEST(TrisInBBox, HashedEqualsPlain) {
  std::mt19937 gen(3);
  std::uniform_real_distribution<f64> u(0.0, 100.0);
  std::vector<f64> xy;
  for (i32 i = 0; i < 1200; ++i) xy.push_back(u(gen));
  Tin g = delaunay_tin(xy, plane, 0, 0);
  for (i32 cap : {10000, 50}) {
    std::vector<i32> ea(2 * cap, 0), eb(2 * cap, 0);
    i32 na = 0, nb = 0;
    const i32 ra = TIN_TRIS_IN_BBOX(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, 20, 30, 60, 55,
                                    g.t.data(), g.nt, ea.data(), na, cap);
    const i32 rb = TIN_TRIS_IN_BBOX_plain(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, 20, 30, 60, 55,
                                          g.t.data(), g.nt, eb.data(), nb, cap);
    EXPECT_EQ(ra, rb);
    EXPECT_EQ(na, nb);
    EXPECT_EQ(ea, eb);
  }
}

TEST(Drape, GridPairingEqualsThePlainPairing) {
  std::mt19937 gen(11);
  std::uniform_real_distribution<f64> u(0.0, 100.0), v(-5.0, 105.0);
  std::vector<f64> xy;
  for (i32 i = 0; i < 600; ++i) xy.push_back(u(gen));
  struct State {
    Tin g;
    i32 n = 0;
    std::vector<i32> l;
    i32 count = 0, status = -9;
    std::vector<i32> edges;
  };
  State in;
  in.g = delaunay_tin(xy, plane, 3000, 0);
  in.n = 600;
  // A line of 40 vertices, some on table points, some without heights.
  for (i32 k = 0; k < 40; ++k) {
    if (k % 7 == 3) {
      in.l.push_back(1 + k * 11);
      continue;
    }
    ++in.n;
    in.g.x(in.n) = v(gen);
    in.g.y(in.n) = v(gen);
    in.g.z(in.n) = k % 3 == 0 ? 0.0 : 50.0;
    in.l.push_back(in.n);
  }
  in.count = static_cast<i32>(in.l.size());
  in.l.resize(3000, 0);
  in.edges.assign(2 * 4000, 0);
  const i32 nmax = static_cast<i32>(in.g.pt.size() / 3);
  auto run = [&](bool fast) {
    return [&, fast](State& s) {
      auto f = fast ? TIN_DRAPE_POLYLINE : TIN_DRAPE_POLYLINE_plain;
      f(s.g.pt.data(), Tin::LD, Tin::IX, Tin::IY, Tin::IZ, 100, s.n, nmax, s.g.t.data(),
        s.g.nb.data(), s.g.nt, s.edges.data(), 4000, s.l.data(), s.count, 3000, s.status, kTol);
    };
  };
  EXPECT_TRUE(fast_equals_plain(in, run(true), run(false), [](const State& a, const State& b) {
    if (a.status != b.status || a.n != b.n || a.count != b.count || a.l != b.l)
      return ::testing::AssertionFailure() << "status, counts or list differ";
    return same_bits(a.g.pt, b.g.pt);
  }));
}

}  // namespace tarvik::test_tin_query_drape
