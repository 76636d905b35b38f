// The segment walk and the splitting through a bucket index: the walk that
// goes on where it stands and takes fans from the vertex index against the
// walk that locates every start from triangle 1 and scans for fans, and the
// splitting through the cells within reach of a segment against the one
// through its whole cell rectangle, on lattice TINs with outlines through
// vertices, along edges, starting on shared edges and off the surface; the
// cell range at the extent's far border, the height of a triangle standing
// vertical in plan and the direction test of an angle.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "route/zoning/segment_walk.hpp"
#include "route/zoning/zone_grid.hpp"
#include "support/fast_plain.hpp"
#include "support/terrain.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_route_zoning_segment_walk {

namespace {

using tarvik::f64;
using tarvik::i32;
using tarvik::i8;

constexpr f64 kTol = tarvik::f32(0.001f);
constexpr f64 kNoHeight = -999999.0;

// A lattice TIN of 8 x 8 cells of 10 over [0, 80]^2 (jittered or not), linked,
// with a working list over outline points appended after the lattice.
struct WalkState {
  support::Tin tin;
  std::vector<f64> pt;
  std::vector<i32> list;
  i32 n = 0, nmax = 0, count = 0, status = -1;
};

support::Tin lattice_tin(unsigned seed, f64 jitter) {
  support::Tin tin = support::lattice(8, 8, 0.0, 0.0, 10.0, jitter, seed, [](f64 x, f64 y) {
    return 0.5 * x - 0.25 * y + 3.0 * std::sin(x / 9.0);
  });
  tin.link();
  return tin;
}

// Outline points of every kind the walk meets: anywhere on or off the
// surface, at a lattice vertex, on the middle of an edge, on a lattice line;
// now and then a separator or a mark.
WalkState walk_input(unsigned seed, f64 jitter) {
  std::mt19937 gen(seed);
  WalkState s;
  s.tin = lattice_tin(seed, jitter);
  s.pt = s.tin.pt;
  const i32 npts = static_cast<i32>(s.pt.size() / 3);
  std::uniform_int_distribution<i32> kind(0, 5), vertex(1, npts), tri(1, s.tin.nt), slot(1, 3),
      line(0, 8);
  std::uniform_real_distribution<f64> in(0.5, 79.5), off(-6.0, 86.0);
  const i32 m = 24;
  for (i32 k = 0; k < m; ++k) {
    f64 x = 0.0, y = 0.0;
    switch (kind(gen)) {
      case 0: x = in(gen), y = in(gen); break;
      case 1: x = off(gen), y = off(gen); break;
      case 2: {
        const i32 v = vertex(gen);
        x = s.tin.x(v), y = s.tin.y(v);
        break;
      }
      case 3: {
        const i32 t = tri(gen), a = slot(gen);
        const i32 p = s.tin.T(a, t), q = s.tin.T(a % 3 + 1, t);
        x = 0.5 * (s.tin.x(p) + s.tin.x(q)), y = 0.5 * (s.tin.y(p) + s.tin.y(q));
        break;
      }
      case 4: x = 10.0 * line(gen), y = in(gen); break;
      default: x = in(gen), y = x; break;
    }
    s.pt.insert(s.pt.end(), {x, y, kNoHeight});
  }
  s.n = npts + m;
  s.nmax = s.n + 400;
  s.pt.resize(3 * static_cast<size_t>(s.nmax), kNoHeight);
  std::bernoulli_distribution rare(0.08);
  for (i32 k = 1; k <= m; ++k) {
    if (rare(gen)) s.list.push_back(0);
    s.list.push_back(rare(gen) ? -(npts + k) : npts + k);
  }
  s.count = static_cast<i32>(s.list.size());
  s.list.resize(2000, 0);
  return s;
}

TEST(route_zoning, walk_going_on_where_it_stands_equals_the_plain_walk) {
  i32 inserted = 0;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    for (const f64 jitter : {0.0, 0.25}) {
      const WalkState input = walk_input(seed, jitter);
      auto run = [&](bool fast) {
        return [fast](WalkState& s) {
          const support::Tin& t = s.tin;
          auto* f = fast ? tarvik::DRZ_DRAPE_BY_GRID : tarvik::DRZ_DRAPE_BY_GRID_plain;
          f(s.pt.data(), 3, 1, 2, 3, s.n, s.nmax, t.t.data(), t.nb.data(), t.nt, s.list.data(),
            s.count, 2000, s.status, kTol);
        };
      };
      EXPECT_TRUE(support::fast_equals_plain(
          input, run(true), run(false), [&](const WalkState& a, const WalkState& b) {
            if (a.status != b.status || a.count != b.count || a.n != b.n)
              return ::testing::AssertionFailure()
                     << "status " << a.status << "/" << b.status << " count " << a.count << "/"
                     << b.count << " n " << a.n << "/" << b.n;
            inserted += a.count - input.count;
            const auto lists = support::same_bits(a.list, b.list);
            return lists ? support::same_bits(a.pt, b.pt) : lists;
          }))
          << "seed " << seed << " jitter " << jitter;
    }
  }
  // The outlines crossed the surface.
  EXPECT_GT(inserted, 1000);
}

// A working list of segments between lattice points and points on lattice
// lines (passing many points), and the table's bucket index.
struct SplitState {
  std::vector<i32> list;
  i32 count = 0, status = -1;
};

TEST(route_zoning, splitting_through_the_cells_in_reach_equals_the_rectangle) {
  for (unsigned seed = 1; seed <= 30; ++seed) {
    std::mt19937 gen(seed);
    const support::Tin tin = lattice_tin(seed, seed % 2 == 0 ? 0.0 : 0.25);
    std::vector<f64> pt = tin.pt;
    const i32 npts = static_cast<i32>(pt.size() / 3);
    std::vector<i8> fl(npts, 0);
    const i32 ncell = 16 + static_cast<i32>(seed);
    std::vector<i32> cells(ncell, 0), links(npts, 0);
    f64 g[tarvik::gr::kSize] = {};
    tarvik::TIN_BUILD_POINT_INDEX(pt.data(), 3, 1, 2, 3, npts, fl.data(), cells.data(), ncell,
                                  links.data(), g);
    // Outline points in pairs on one lattice line, horizontal or vertical,
    // with a slight slope now and then (within the tolerances or past them),
    // now and then a lattice point.
    std::uniform_int_distribution<i32> vertex(1, npts), line(0, 8);
    std::uniform_real_distribution<f64> along(-5.0, 85.0), nudge(-0.0015, 0.0015);
    std::bernoulli_distribution rare(0.2);
    const i32 m = 12;
    for (i32 k = 0; k < m; k += 2) {
      const f64 at = 10.0 * line(gen);
      for (i32 e = 0; e < 2; ++e) {
        const f64 a = along(gen), b = at + (rare(gen) ? nudge(gen) : 0.0);
        if (rare(gen)) {
          const i32 v = vertex(gen);
          pt.insert(pt.end(), {tin.x(v), tin.y(v), 0.0});
        } else if (k % 4 == 0) {
          pt.insert(pt.end(), {a, b, 0.0});
        } else {
          pt.insert(pt.end(), {b, a, 0.0});
        }
      }
    }
    SplitState input;
    for (i32 k = 1; k <= m; ++k) input.list.push_back(npts + k);
    input.count = m;
    input.list.resize(600, 0);
    auto run = [&](bool fast) {
      return [&, fast](SplitState& s) {
        auto* f = fast ? tarvik::DRZ_SPLIT_BY_GRID : tarvik::DRZ_SPLIT_BY_GRID_plain;
        s.status = f(s.list.data(), s.count, 600, pt.data(), 3, 1, 2, kTol, cells.data(),
                     links.data(), g, npts);
      };
    };
    SplitState a = input, b = input;
    run(true)(a);
    run(false)(b);
    EXPECT_EQ(a.status, b.status) << seed;
    ASSERT_EQ(a.count, b.count) << seed;
    a.list.resize(a.count), b.list.resize(b.count);  // the storage past the count is work space
    EXPECT_TRUE(support::same_bits(a.list, b.list)) << seed;
    EXPECT_GT(a.count, m) << seed;  // points were found on the segments
  }
}

// Clusters of points a few thousandths across on long segments: every point
// of a cluster lies within a thousandth of the segment's length of it, and
// where two lie at one distance from a segment's end the segments from that
// end to them find each other, turning in cycles that fill the list. The linear list
// edit with its cycle test against the insertion row by row through every
// cell, bit for bit, at capacities from a few entries to thousands; and a
// cycle of two points by hand.
TEST(route_zoning, splitting_around_clusters_equals_the_row_insertion) {
  i32 full = 0, done = 0;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<f64> spot(10.0, 70.0), end(-5.0, 85.0);
    std::uniform_int_distribution<i32> size(2, 12), ends(2, 8), near(-2, 2);
    const f64 ox = seed % 3 == 0 ? 5e5 : 0.0, oy = seed % 3 == 0 ? 5e6 : 0.0;
    // Clusters of registered points, some of them on one line.
    std::vector<f64> pt;
    const i32 nclusters = 1 + static_cast<i32>(seed % 3);
    std::vector<std::pair<f64, f64>> centre;
    for (i32 c = 0; c < nclusters; ++c) {
      const f64 cx = spot(gen), cy = seed % 4 == 1 ? 40.0 : spot(gen);
      centre.emplace_back(cx, cy);
      // On a lattice of 0.0015 around the centre: points mirrored about a
      // segment through the centre lie at one distance from its ends.
      for (i32 k = size(gen); k > 0; --k)
        pt.insert(pt.end(), {ox + cx + 0.0015 * near(gen), oy + cy + 0.0015 * near(gen), 0.0});
    }
    const i32 npts = static_cast<i32>(pt.size() / 3);
    std::vector<i8> fl(npts, 0);
    const i32 ncell = 1 + static_cast<i32>(seed % 7) * 5;
    std::vector<i32> cells(ncell, 0), links(npts, 0);
    f64 g[tarvik::gr::kSize] = {};
    tarvik::TIN_BUILD_POINT_INDEX(pt.data(), 3, 1, 2, 3, npts, fl.data(), cells.data(), ncell,
                                  links.data(), g);
    // Outline vertices (unregistered) in pairs on both sides of a cluster,
    // along a lattice line or diagonal through its centre, or anywhere, with
    // a separator now and then.
    SplitState input;
    std::uniform_int_distribution<i32> pick(0, nclusters - 1), heading(0, 8);
    std::uniform_real_distribution<f64> reach(2.0, 30.0);
    const i32 m = 2 * ends(gen);
    for (i32 k = 0; k < m; k += 2) {
      const auto [cx, cy] = centre[pick(gen)];
      const i32 h = heading(gen);
      const f64 a = 0.25 * 3.141592653589793 * h, ux = std::cos(a), uy = std::sin(a);
      const f64 r1 = reach(gen), r2 = reach(gen);
      f64 ends4[4] = {cx - r1 * ux, cy - r1 * uy, cx + r2 * ux, cy + r2 * uy};
      if (h == 8) ends4[0] = end(gen), ends4[1] = end(gen);
      for (i32 e = 0; e < 2; ++e) {
        pt.insert(pt.end(), {ox + ends4[2 * e], oy + ends4[2 * e + 1], 0.0});
        input.list.push_back(static_cast<i32>(pt.size() / 3));
      }
      if (k == 4 && seed % 5 == 0) input.list.push_back(0);
    }
    input.count = static_cast<i32>(input.list.size());
    for (const i32 cap : {input.count, input.count + 1, input.count + 3, 40, 700, 3000}) {
      SplitState a = input, b = input;
      a.list.resize(cap, -5);
      b.list.resize(cap, -5);
      a.status = tarvik::DRZ_SPLIT_BY_GRID(a.list.data(), a.count, cap, pt.data(), 3, 1, 2, kTol,
                                           cells.data(), links.data(), g, npts);
      b.status = tarvik::DRZ_SPLIT_BY_GRID_plain(b.list.data(), b.count, cap, pt.data(), 3, 1, 2,
                                                 kTol, cells.data(), links.data(), g, npts);
      ASSERT_EQ(a.status, b.status) << seed << " cap " << cap;
      ASSERT_EQ(a.count, b.count) << seed << " cap " << cap;
      // The storage past the count is work space.
      a.list.resize(a.count), b.list.resize(b.count);
      EXPECT_TRUE(support::same_bits(a.list, b.list)) << seed << " cap " << cap;
      (a.status == 1 ? full : done) += cap >= 700 ? 1 : 0;
    }
  }
  // Both kinds among the large capacities: cycles that fill the list, and
  // clusters that split their segments and end.
  EXPECT_GT(full, 10);
  EXPECT_GT(done, 10);

  // By hand: the segment (1, 5) - (9, 5) of length 8 holds point 1 at
  // (5, 5.001), 0.001 off it (within 0.008); the segment from (1, 5) to point
  // 1 holds point 2 at (5, 4.999) (0.002 off, within 0.004; the two differ
  // by 0.002 in y, more than the tolerance), and the segment from (1, 5) to
  // point 2 holds point 1 again: the list (3, 1, 2, 1, 2, ..., 4) fills.
  // One cell over [0, 10]^2 holding points 1 and 2.
  std::vector<f64> pt = {5, 5.001, 0, 5, 4.999, 0, 1, 5, 0, 9, 5, 0};
  std::vector<i32> cells = {1}, links = {2, tarvik::kEndOfCell};
  const f64 g[tarvik::gr::kSize] = {0, 0, 10, 10, 10, 10, 1, 1, 0.001, 0, 5, -999999};
  const i32 cap = 100000;
  std::vector<i32> list(cap, -5);
  list[0] = 3, list[1] = 4;
  i32 count = 2;
  EXPECT_EQ(tarvik::DRZ_SPLIT_BY_GRID(list.data(), count, cap, pt.data(), 3, 1, 2, kTol,
                                      cells.data(), links.data(), g, 2),
            1);
  ASSERT_EQ(count, cap - 1);
  EXPECT_EQ(list[0], 3);
  for (i32 k = 1; k < cap - 2; ++k) ASSERT_EQ(list[k], k % 2 == 1 ? 1 : 2) << k;
  EXPECT_EQ(list[cap - 2], 4);
}

TEST(route_zoning, cell_range_of_a_segment) {
  // A grid of 4 x 2 cells of 2.5 over [0, 10] x [0, 5].
  const f64 g[tarvik::gr::kSize] = {0, 0, 10, 5, 2.5, 2.5, 4, 2, 0.001, 0, 1, -999999};
  struct Case {
    f64 x1, y1, x2, y2;
    i32 c0, c1, r0, r1;
  };
  const Case cases[] = {
      {1, 1, 3, 4, 1, 2, 1, 2},       // within the grid
      {10, 5, 6, 1, 3, 4, 1, 2},      // an end on the far corner: the last cell
      {-5, 1, 20, 1, 1, 4, 1, 1},     // clipped at both sides
      {-5, -5, -1, 8, 0, 0, 0, 0},    // wholly outside
      {0, 2.5, 10, 2.5, 1, 4, 2, 2},  // along a row border: the upper row
  };
  for (const Case& c : cases) {
    i32 c0 = -1, c1 = -1, r0 = -1, r1 = -1;
    tarvik::DRZ_SEGMENT_CELL_RANGE(c.x1, c.y1, c.x2, c.y2, c0, c1, r0, r1, g);
    EXPECT_EQ((std::vector<i32>{c0, c1, r0, r1}), (std::vector<i32>{c.c0, c.c1, c.r0, c.r1}))
        << c.x1 << " " << c.y1 << " " << c.x2 << " " << c.y2;
  }
}

TEST(route_zoning, triangle_height_and_direction_in_an_angle) {
  // A plane z = 1 + 2x - y; a corner within 0.001 gives its own height; a
  // corner without height gives none; a triangle standing vertical in plan
  // (collinear corners) is read along its longest side.
  EXPECT_NEAR(tarvik::DRZ_TRIANGLE_Z(0, 0, 1, 0, 4, -3, 4, 0, 9, 1, 1), 2.0, 1e-12);
  EXPECT_EQ(tarvik::DRZ_TRIANGLE_Z(0, 0, 1, 0, 4, -3, 4, 0, 9, 4.0005, 0.0005), 9.0);
  EXPECT_EQ(tarvik::DRZ_TRIANGLE_Z(0, 0, 1, 0, 4, -999999, 4, 0, 9, 1, 1), -999999.0);
  EXPECT_NEAR(tarvik::DRZ_TRIANGLE_Z(0, 0, 0, 1, 0, 50, 4, 0, 8, 3, 0), 6.0, 1e-12);
  // Rays from the origin to (10, 0) and (0, 10).
  struct Case {
    f64 xe, ye;
    i32 want;
  };
  const Case cases[] = {{3, 1, 1}, {5, 0, 2}, {0, 7, 3}, {-1, 0, 0}, {0, -2, 0},
                        {-1, -1, 0}, {1, 1e-6, 2}, {0.0005, 0.0005, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(tarvik::DRZ_DIRECTION_IN_ANGLE(10, 0, 0, 0, 0, 10, c.xe, c.ye, kTol), c.want)
        << c.xe << " " << c.ye;
}

}  // namespace

}  // namespace tarvik::test_route_zoning_segment_walk
