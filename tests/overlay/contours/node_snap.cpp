// Noding with snapping to edges and crossing points found by tolerance.
#include "overlay/contours/node_snap.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/lattice_lists.hpp"
#include "support/tables.hpp"

namespace tarvik::test_overlay_contours_node_snap {

using namespace support;

namespace {

constexpr f64 kTol = 0.001;

i32 node_with_table(Table& t, List& a, List& b, i32 iz = kIz) {
  i32 status = -99;
  OVL_NODE_WITH_TABLE(t.pt.data(), kLd, kIx, kIy, iz, t.n, t.nmax, a.v.data(), a.n, a.cap,
                      b.v.data(), b.n, b.cap, status, kTol);
  return status;
}

}  // namespace

TEST(NodeWithTable, NearVertexIsSnappedBeforeCrossingsAreComputed) {
  Table t(10);
  const i32 a1 = t.add(0, 0), a2 = t.add(10, 0);
  // B's vertex 3 lies 0.0005 above A's segment: inside tol, so it becomes a
  // vertex of A and no crossing point is made.
  const i32 b1 = t.add(5, -5), b2 = t.add(5, 0.0005), b3 = t.add(6, 5);
  List a({a1, a2}, 5), b({b1, b2, b3}, 5);
  EXPECT_EQ(node_with_table(t, a, b), 0);
  EXPECT_EQ(t.n, 5);
  EXPECT_EQ(a.used(), (std::vector<i32>{a1, b2, a2}));
  EXPECT_EQ(b.used(), (std::vector<i32>{b1, b2, b3}));
}

TEST(NodeWithTable, VertexAtAVertexTakesTheOtherNumberBothWays) {
  Table t(10);
  const i32 a1 = t.add(0, 0), a2 = t.add(10, 0), a3 = t.add(10, 10);
  const i32 b1 = t.add(10.0004, -0.0003), b2 = t.add(20, 0);
  // A's segment a1-a2 ends at B's vertex b1: A's entry takes b1 (A first).
  List a({a1, a2, a3}, 6), b({b1, b2}, 6);
  EXPECT_EQ(node_with_table(t, a, b), 0);
  EXPECT_EQ(a.used(), (std::vector<i32>{a1, b1, a3}));
  EXPECT_EQ(b.used(), (std::vector<i32>{b1, b2}));

  // A lone vertex of A (a one-point part, on no segment of A) at the start of
  // B's segment is met only in the second pass: B's entry takes its number.
  Table u(10);
  const i32 lone = u.add(10, 0.0004), c1 = u.add(0, 5), c2 = u.add(3, 8);
  const i32 d1 = u.add(10, 0), d2 = u.add(20, 0);
  List c({lone, 0, c1, c2}, 6), d({d1, d2}, 6);
  i32 status = -1;
  OVL_SNAP_TO_EDGES(u.pt.data(), kLd, kIx, kIy, c.v.data(), c.n, c.cap, d.v.data(), d.n, d.cap,
                    kTol, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(c.used(), (std::vector<i32>{lone, 0, c1, c2}));
  EXPECT_EQ(d.used(), (std::vector<i32>{lone, d2}));
}

TEST(NodeWithTable, CrossingReusesATablePointAndTakesBsHeight) {
  Table t(10);
  const i32 a1 = t.add(0, 0, 0), a2 = t.add(10, 10, 0);
  const i32 b1 = t.add(0, 10, 100), b2 = t.add(10, 0, 200);
  const i32 near = t.add(5.0004, 4.9997, 7);  // within tol of the crossing (5, 5)
  List a({a1, a2}, 5), b({b1, b2}, 5);
  EXPECT_EQ(node_with_table(t, a, b), 0);
  EXPECT_EQ(t.n, 5);  // nothing appended
  EXPECT_EQ(a.used(), (std::vector<i32>{a1, near, a2}));
  EXPECT_EQ(b.used(), (std::vector<i32>{b1, near, b2}));
  // Overwritten with the height along B, interpolated along x at x = 5.
  EXPECT_DOUBLE_EQ(t.z(near), 200.0 + (5.0 - 10.0) / (0.0 - 10.0) * (100.0 - 200.0));

  // No point near the crossing: one is appended with B's height there.
  Table u(10);
  u.add(0, 0, 0);
  u.add(10, 10, 0);
  u.add(0, 10, 100);
  u.add(10, 0, 200);
  List c({1, 2}, 5), d({3, 4}, 5);
  EXPECT_EQ(node_with_table(u, c, d), 0);
  ASSERT_EQ(u.n, 5);
  EXPECT_DOUBLE_EQ(u.x(5), 5.0);
  EXPECT_DOUBLE_EQ(u.z(5), 150.0);
}

TEST(NodeWithTable, MissingHeightOfBIsNeverInterpolated) {
  // B's end without height: a found point keeps its own height, a new one
  // gets the no-value marker (never -999999 mixed into a height).
  for (bool found : {true, false}) {
    Table t(10);
    t.add(0, 0, 0);
    t.add(10, 10, 0);
    t.add(0, 10, kNoValue);
    t.add(10, 0, 200);
    if (found) t.add(5, 5, 42);
    t.at(kIz, found ? 6 : 5) = 1234.5;  // what a new point's slot held before
    List a({1, 2}, 5), b({3, 4}, 5);
    EXPECT_EQ(node_with_table(t, a, b), 0);
    EXPECT_EQ(t.z(5), found ? 42.0 : kNoValue);
  }
}

TEST(NodeWithTable, MarksOfBAreClearedAndFullListsStopEarly) {
  Table t(10);
  const i32 a1 = t.add(0, 0), a2 = t.add(10, 0);
  const i32 b1 = t.add(5, -5), b2 = t.add(5, 0.0005), b3 = t.add(6, 5);
  List a({a1, a2}, 5), b({b1, -b2, -b3}, 5);
  i32 status = -1;
  OVL_SNAP_TO_EDGES(t.pt.data(), kLd, kIx, kIy, a.v.data(), a.n, a.cap, b.v.data(), b.n, b.cap,
                    kTol, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(b.used(), (std::vector<i32>{b1, b2, b3}));
  EXPECT_EQ(a.used(), (std::vector<i32>{a1, a2}));  // the marked vertex was not snapped

  // List A full while snapping: status 1, no crossing examined.
  Table u(10);
  const i32 c1 = u.add(0, 0), c2 = u.add(10, 0);
  const i32 d1 = u.add(5, -5), d2 = u.add(5, 0.0005), d3 = u.add(9, -5), d4 = u.add(9, 5);
  List c({c1, c2}, 2), d({d1, d2, d3, d4}, 8);
  EXPECT_EQ(node_with_table(u, c, d), 1);
  EXPECT_EQ(u.n, 6);
  EXPECT_EQ(c.used(), (std::vector<i32>{c1, c2}));
  EXPECT_EQ(d.used(), (std::vector<i32>{d1, d2, d3, d4}));

  // Room for the snap but not for the crossing at (9, 0): status 1 then.
  List e({c1, c2}, 3), f({d1, d2, d3, d4}, 8);
  EXPECT_EQ(node_with_table(u, e, f), 1);
  EXPECT_EQ(e.used(), (std::vector<i32>{c1, d2, c2}));
  EXPECT_EQ(u.n, 6);
}

TEST(NodeWithTable, TableInserterCodes) {
  Table t(6);
  const i32 a1 = t.add(0, 0), a2 = t.add(10, 0), b1 = t.add(5, 0), b2 = t.add(5, 5);
  List a({a1, a2}, 4), b({b1, b2}, 4);
  i32 status = -9;
  // Code 3: B's start lies inside A's segment.
  OVL_NODE_TABLE_INSERT(t.pt.data(), kLd, kIx, kIy, kIz, t.n, t.nmax, 5, 0, a.v.data(), 1, a.n,
                        a.cap, b.v.data(), 1, b.n, b.cap, status, 3, kTol);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(a.used(), (std::vector<i32>{a1, b1, a2}));
  // A code outside the table.
  OVL_NODE_TABLE_INSERT(t.pt.data(), kLd, kIx, kIy, kIz, t.n, t.nmax, 5, 0, a.v.data(), 1, a.n,
                        a.cap, b.v.data(), 1, b.n, b.cap, status, 7, kTol);
  EXPECT_EQ(status, -1);
  // A crossing with the table full and no point within tol: 3, nothing in.
  t.nmax = t.n;
  OVL_NODE_TABLE_INSERT(t.pt.data(), kLd, kIx, kIy, kIz, t.n, t.nmax, 2, 3, a.v.data(), 1, a.n,
                        a.cap, b.v.data(), 1, b.n, b.cap, status, 10, kTol);
  EXPECT_EQ(status, 3);
  EXPECT_EQ(a.n, 3);
  EXPECT_EQ(b.n, 2);
}

namespace {

// Runs f(seed) for seeds 1..n.
template <class F>
void for_seeds(F f, std::uint32_t n = 40) {
  for (std::uint32_t seed = 1; seed <= n; ++seed) f(seed);
}

}  // namespace

// The grid twin of the snapping gives what the plain scan gives.
TEST(NodeWithTable, SnappingEqualsThePlainScan) {
  for_seeds([](std::uint32_t seed) {
    for (const i32 extra : {2000, 5, 0}) {
      LatticeScene s(seed, 200, 260);
      const i32 capX = static_cast<i32>(s.a.size()) + extra;
      List x1(s.a, capX), x2(s.a, capX);
      std::vector<i32> y1 = s.b, y2 = s.b;
      y1[3] = y2[3] = -std::abs(y1[3]);  // a mark, which is cleared
      i32 st1 = -9, st2 = -9;
      OVL_SNAP_LIST(s.t.pt.data(), kLd, kIx, kIy, x1.v.data(), x1.n, x1.cap, kTol, st1, y1.data(),
                    static_cast<i32>(y1.size()));
      OVL_SNAP_LIST_plain(s.t.pt.data(), kLd, kIx, kIy, x2.v.data(), x2.n, x2.cap, kTol, st2,
                          y2.data(), static_cast<i32>(y2.size()));
      ASSERT_EQ(st1, st2) << seed << " " << extra;
      ASSERT_EQ(x1.used(), x2.used()) << seed << " " << extra;
      ASSERT_EQ(y1, y2) << seed;
    }
  });
}

// The snapping through runs of Y's points turned to their directions gives
// what the plain scan gives: lattice scenes (points on one another, on
// segments and within the tolerance of them, a mark in Y), and combs whose
// spikes have points of the other ring on them, within the tolerance of
// them and beyond it, both ways round, at the origin and at national-grid
// coordinates, with room in X and with too little.
TEST(NodeWithTable, SnappingThroughRunsEqualsThePlainScan) {
  // pt: rows of ld values, x in row ix, y in row iy.
  auto expect_as_plain = [](std::vector<f64> pt, i32 ld, i32 ix, i32 iy, const std::vector<i32>& xs,
                            std::vector<i32> ys, i32 extra, f64 tol,
                            const ::testing::Message& where) {
    const i32 capX = static_cast<i32>(xs.size()) + extra;
    List x1(xs, capX), x2(xs, capX);
    std::vector<i32> y1 = ys, y2 = ys;
    i32 st1 = -9, st2 = -9;
    detail::snap_list_runs(pt.data(), ld, ix, iy, x1.v.data(), x1.n, x1.cap, tol, st1, y1.data(),
                           static_cast<i32>(y1.size()), 1);
    OVL_SNAP_LIST_plain(pt.data(), ld, ix, iy, x2.v.data(), x2.n, x2.cap, tol, st2, y2.data(),
                        static_cast<i32>(y2.size()));
    EXPECT_EQ(st1, st2) << where;
    EXPECT_EQ(x1.used(), x2.used()) << where;
    EXPECT_EQ(y1, y2) << where;
  };
  for_seeds(
      [&](std::uint32_t seed) {
        for (const i32 extra : {2000, 5}) {
          LatticeScene s(seed, 200, 260);
          std::vector<i32> y = s.b;
          y[3] = -std::abs(y[3]);
          expect_as_plain(s.t.pt, kLd, kIx, kIy, s.a, y, extra, kTol,
                          ::testing::Message() << seed << " " << extra);
        }
      },
      12);
  // A comb of 1600 spikes (radius 400 and 450) and a ring of 1800 points of
  // radius 300 + 10 sin 7t about (100, 0); every 37th point of the ring put
  // half way along the spike nearest it, on it, 0.4 tol off it or 3 tol off.
  const f64 pi = 3.141592653589793;
  for (const f64 tol : {1e-4, 0.0, 0.01}) {
    for (const f64 x0 : {0.0, 5e5}) {
      const f64 y0 = x0 == 0.0 ? 0.0 : 5e6;
      const i32 n = 1600, m = 1800;
      std::vector<f64> pt;
      std::vector<i32> a, b;
      for (i32 i = 0; i < n; ++i) {
        const f64 t = -2.0 * pi * i / n, r = i % 2 ? 450.0 : 400.0;
        pt.push_back(r * std::cos(t));
        pt.push_back(r * std::sin(t));
        a.push_back(i + 1);
      }
      a.push_back(1);
      for (i32 i = 0; i < m; ++i) {
        const f64 t = -2.0 * pi * i / m, r = 300.0 + 10.0 * std::sin(7.0 * t);
        pt.push_back(100.0 + r * std::cos(t));
        pt.push_back(r * std::sin(t));
        b.push_back(n + i + 1);
      }
      b.push_back(n + 1);
      for (i32 j = 0; j < m; j += 37) {
        const size_t q = 2 * static_cast<size_t>(n + j);
        f64 ang = -std::atan2(pt[q + 1], pt[q]);
        ang -= 2.0 * pi * std::floor(ang / (2.0 * pi));
        const i32 u = static_cast<i32>(std::lround(ang / (2.0 * pi) * n)) % n, v = (u + 1) % n;
        const f64 off = (j / 37) % 3 == 0 ? 0.0 : (j / 37) % 3 == 1 ? 0.4 * tol : 3.0 * tol;
        const f64 ux = pt[2 * static_cast<size_t>(u)], uy = pt[2 * static_cast<size_t>(u) + 1];
        const f64 vx = pt[2 * static_cast<size_t>(v)], vy = pt[2 * static_cast<size_t>(v) + 1];
        const f64 len = std::hypot(vx - ux, vy - uy);
        pt[q] = 0.5 * (ux + vx) - off * (vy - uy) / len;
        pt[q + 1] = 0.5 * (uy + vy) + off * (vx - ux) / len;
      }
      for (size_t k = 0; k < pt.size(); k += 2) {
        pt[k] += x0;
        pt[k + 1] += y0;
      }
      for (const i32 extra : {3000, 2}) {
        expect_as_plain(pt, 2, 1, 2, a, b, extra, tol,
                        ::testing::Message() << "A on B " << tol << " " << x0);
        expect_as_plain(pt, 2, 1, 2, b, a, extra, tol,
                        ::testing::Message() << "B on A " << tol << " " << x0);
      }
    }
  }
}

// An end that leaves the first box after two snaps: the points after the
// last candidate are then visited one by one, and the third and fourth
// creeping points snap as in the plain scan (which snaps all four), through
// the grid and through the runs alike.
TEST(NodeWithTable, SnappingWalksOnOnceTheEndLeavesItsBox) {
  for (const i32 mode : {-1, 0, 1}) {
    for (const f64 off : {0.0, 1.0}) {
      Table t(200);
      const f64 ox = 5e5 * off, oy = 5e6 * off;
      const i32 s = t.add(ox + 0, oy + 0), e = t.add(ox + 10, oy + 0);
      std::vector<i32> ys;
      ys.push_back(t.add(ox + 9, oy + 0.009));
      ys.push_back(t.add(ox + 8, oy + 0.017));
      ys.push_back(t.add(ox + 7, oy + 0.0239));
      ys.push_back(t.add(ox + 6, oy + 0.0295));
      for (i32 k = 0; k < 100; ++k) ys.push_back(t.add(ox + 100 + k, oy + 50 + (k % 7)));
      List x1({s, e}, 20), x2({s, e}, 20);
      std::vector<i32> y1 = ys, y2 = ys;
      i32 st1 = -9, st2 = -9;
      detail::snap_list_runs(t.pt.data(), kLd, kIx, kIy, x1.v.data(), x1.n, x1.cap, 0.01, st1,
                             y1.data(), static_cast<i32>(y1.size()), mode);
      OVL_SNAP_LIST_plain(t.pt.data(), kLd, kIx, kIy, x2.v.data(), x2.n, x2.cap, 0.01, st2,
                          y2.data(), static_cast<i32>(y2.size()));
      EXPECT_EQ(st1, st2) << mode << " " << off;
      EXPECT_EQ(x1.used(), x2.used()) << mode << " " << off;
      // The segment's points: its start, the four creeping points (ids 3 to
      // 6, from the end backwards), its end.
      EXPECT_EQ(x1.used(), (std::vector<i32>{s, 6, 5, 4, 3, e})) << mode << " " << off;
    }
  }
}

}  // namespace tarvik::test_overlay_contours_node_snap
