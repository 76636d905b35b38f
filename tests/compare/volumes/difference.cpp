// The exchange of vertices between two surfaces: A's heights under every
// point of B, A's vertices met, inserted, appended without insertion (near
// a corner), ignored (outside B or unused), the map of A's points, the
// statuses, and the indexed lookups against the plain scans.
#include "compare/volumes/difference.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "support/difference_tin.hpp"
#include "support/fast_plain.hpp"
#include "support/terrain.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_compare_volumes_difference {

using namespace support;

namespace {

// The caller's arrays of one exchange.
struct Exchange {
  DiffTin a, b;
  std::vector<i8> fla;
  std::vector<i32> map, pl, olb;
  i32 capmap = 0, nolb = 0, capolb = 400, status = -1;
  Exchange(DiffTin a_, DiffTin b_) : a(std::move(a_)), b(std::move(b_)) {
    fla.assign(static_cast<size_t>(a.nmax), 0);
    capmap = std::max(a.nmax, b.nmax);
    map.assign(static_cast<size_t>(capmap), -7);
    pl.assign(2 * static_cast<size_t>(capolb), 0);
    olb.assign(static_cast<size_t>(capolb), 0);
  }
  void run(bool plain = false) {
    (plain ? SJ_EXCHANGE_VERTICES_plain : SJ_EXCHANGE_VERTICES)(
        a.pt.data(), DiffTin::LD, DiffTin::IX, DiffTin::IY, DiffTin::IZ, a.n, fla.data(),
        a.t.data(), a.nt, b.pt.data(), DiffTin::LD, DiffTin::IX, DiffTin::IY, DiffTin::IZ,
        DiffTin::ID, b.n, b.nmax, kNoValue, map.data(), capmap, pl.data(), b.t.data(), b.nb.data(),
        b.nt, b.ntmax, olb.data(), nolb, capolb, 0.001, status);
  }
};

// B: the square [0, 10]^2 in 2 x 2 cells, height 100 + x. A: the plane x +
// 2 y over two triangles with the vertices a1 = (5, 5) (a vertex of B), a2 =
// (2.2, 2.4) (inside a triangle of B), a3 = (5.3, 0.2) (within 0.5 of B's
// corner (5, 0)), a4 = (12, 5) (outside B), and a5 = (7, 7), used by no
// triangle.
Exchange small_pair() {
  Tin ta;
  ta.add_point(5, 5, 15);
  ta.add_point(2.2, 2.4, 7.0);
  ta.add_point(5.3, 0.2, 5.7);
  ta.add_point(12, 5, 22);
  ta.add_point(7, 7, 21);
  ta.add_tri(2, 1, 3);
  ta.add_tri(1, 4, 3);
  const Tin tb = lattice(2, 2, 0.0, 0.0, 5.0, 0.0, 5u, [](f64 x, f64) { return 100.0 + x; });
  return Exchange(DiffTin(
                      ta, [](f64, f64, f64) { return 0.0; }, 0, 0),
                  DiffTin(
                      tb, [](f64, f64, f64) { return -1.0; }, 10, 10));
}

TEST(Difference, ExchangeOfVertices) {
  Exchange e = small_pair();
  e.run();
  ASSERT_EQ(e.status, 0);
  // a2 and a3 appended as points 10 and 11; only a2 is inserted.
  ASSERT_EQ(e.b.n, 11);
  EXPECT_EQ(e.b.nt, 10);
  EXPECT_EQ(e.map[0], 5);
  EXPECT_EQ(e.map[1], 10);
  EXPECT_EQ(e.map[2], 11);
  EXPECT_EQ(e.map[3], 0);
  EXPECT_EQ(e.map[4], 0);
  EXPECT_EQ(e.b.x(10), 2.2);
  EXPECT_EQ(e.b.y(10), 2.4);
  EXPECT_NEAR(e.b.z(10), 102.2, 1e-12);
  EXPECT_NEAR(e.b.z(11), 105.3, 1e-12);
  bool used10 = false, used11 = false;
  for (i32 j = 0; j < 3 * e.b.nt; ++j) used10 |= e.b.t[j] == 10, used11 |= e.b.t[j] == 11;
  EXPECT_TRUE(used10);
  EXPECT_FALSE(used11);
  // Every point of B carries A's height: A is one plane, also extended
  // beyond its triangles (nearest-centroid plane).
  for (i32 v = 1; v <= e.b.n; ++v) EXPECT_NEAR(e.b.D(v), e.b.x(v) + 2.0 * e.b.y(v), 1e-12) << v;
  EXPECT_TRUE(valid_tin(e.b.view()));
  // The outline: the eight border points, closed.
  EXPECT_EQ(e.nolb, 9);
  // The flags of A: its triangles' vertices.
  EXPECT_EQ(std::vector<i8>(e.fla.begin(), e.fla.begin() + 5), (std::vector<i8>{1, 1, 1, 1, 0}));
}

TEST(Difference, ExchangeStatuses) {
  {
    SCOPED_TRACE("map scratch too small: nothing done");
    Exchange e = small_pair();
    e.capmap = 8;
    const std::vector<f64> pt = e.b.pt;
    e.run();
    EXPECT_EQ(e.status, kExchangeMapTooSmall);
    EXPECT_EQ(e.b.pt, pt);
  }
  {
    SCOPED_TRACE("B's point table full");
    Exchange e = small_pair();
    e.b.nmax = 10;
    e.run();
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.b.n, 10);
    EXPECT_EQ(e.b.nt, 8);
  }
  {
    SCOPED_TRACE("B's triangle table full: count kept, links and outline rebuilt");
    Exchange e = small_pair();
    e.b.ntmax = 9;
    e.run();
    EXPECT_EQ(e.status, 2);
    EXPECT_EQ(e.b.nt, 8);
    EXPECT_TRUE(valid_tin(e.b.view()));
    EXPECT_EQ(e.nolb, 9);
  }
  {
    SCOPED_TRACE("B's outline does not fit");
    Exchange e = small_pair();
    e.capolb = 5;
    e.run();
    EXPECT_EQ(e.status, 3);
  }
}

// Two jittered terrains, B wider than A (its border points take the
// nearest-centroid plane): the indexed heights, locations and insertions
// give the plain scans' tables.
TEST(Difference, IndexedExchangeEqualsThePlainOne) {
  const Tin ta = lattice(24, 24, 0.0, 0.0, 1.0, 0.2, 21u,
                         [](f64 x, f64 y) { return std::sin(x / 3.0) + 0.1 * y; });
  const Tin tb = lattice(18, 18, -2.0, -2.0, 1.55, 0.25, 22u,
                         [](f64 x, f64 y) { return std::cos(y / 4.0) + 0.05 * x; });
  const Exchange input(DiffTin(
                           ta, [](f64, f64, f64) { return 0.0; }, 0, 0),
                       DiffTin(
                           tb, [](f64, f64, f64) { return 0.0; }, 2000, 4000));
  EXPECT_TRUE(fast_equals_plain(
      input, [](Exchange& e) { e.run(false); }, [](Exchange& e) { e.run(true); },
      [](const Exchange& f, const Exchange& p) -> ::testing::AssertionResult {
        if (f.status != 0 || p.status != 0) return ::testing::AssertionFailure() << "status";
        if (f.b.n != p.b.n || f.b.nt != p.b.nt || f.nolb != p.nolb)
          return ::testing::AssertionFailure() << "counts";
        if (f.b.n < 700) return ::testing::AssertionFailure() << "few points added";
        for (auto r : {same_bits(f.b.pt, p.b.pt), same_bits(f.b.t, p.b.t),
                       same_bits(f.b.nb, p.b.nb), same_bits(f.olb, p.olb), same_bits(f.map, p.map)})
          if (!r) return r;
        return ::testing::AssertionSuccess();
      }));
}

// B's points over a square ten times A's on each side, most of them beyond
// A: the nearest centroids found by rings of grid cells give the heights of
// the plain scan, bit for bit, and A's extended planes there.
TEST(Difference, HeightsBeyondTheOtherSurfaceEqualThePlainScan) {
  const Tin ta = lattice(12, 12, 40.0, 40.0, 1.0, 0.2, 31u,
                         [](f64 x, f64 y) { return std::sin(x / 3.0) + 0.1 * y; });
  const Tin tb = lattice(60, 60, 0.0, 0.0, 2.0, 0.3, 32u, [](f64, f64) { return 0.0; });
  DiffTin a(
      ta, [](f64, f64, f64) { return 0.0; }, 0, 0);
  DiffTin fast(
      tb, [](f64, f64, f64) { return 0.0; }, 0, 0),
      plain = fast;
  SJ_HEIGHTS_OF_OTHER_SURFACE(a.pt.data(), DiffTin::LD, DiffTin::IX, DiffTin::IY, DiffTin::IZ,
                              a.t.data(), a.nt, fast.pt.data(), DiffTin::LD, DiffTin::IX,
                              DiffTin::IY, DiffTin::ID, fast.n);
  SJ_HEIGHTS_OF_OTHER_SURFACE_plain(a.pt.data(), DiffTin::LD, DiffTin::IX, DiffTin::IY, DiffTin::IZ,
                                    a.t.data(), a.nt, plain.pt.data(), DiffTin::LD, DiffTin::IX,
                                    DiffTin::IY, DiffTin::ID, plain.n);
  EXPECT_TRUE(same_bits(fast.pt, plain.pt));
  // Most of B's points lie beyond A's square [40, 52]^2.
  i32 outside = 0;
  for (i32 v = 1; v <= fast.n; ++v)
    outside += fast.x(v) < 40.0 || fast.x(v) > 52.0 || fast.y(v) < 40.0 || fast.y(v) > 52.0;
  EXPECT_GT(outside, 3500);
}

}  // namespace

}  // namespace tarvik::test_compare_volumes_difference
