// Triangulation of the active points: the three boundary modes, the small
// sets, the flags and outlines, the duplicate marking against its plain
// reference, and the failures.
#include "tin/construct/active_tri.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "support/fast_plain.hpp"
#include "tin/tri_fixture.hpp"

namespace tarvik::test_tin_construct_active_tri {

namespace {

using tritest::Tin;
using tritest::V;

struct Points {
  Tin tr;
  V bnd;
  i32 nbnd = 0;
  i32 result = -9;
};

Points points(const std::vector<std::pair<f64, f64>>& xy) {
  Points r;
  for (const auto& [x, y] : xy) r.tr.add(x, y);
  return r;
}

Points random_points(i32 n, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<f64> u(0.0, 100.0);
  std::vector<std::pair<f64, f64>> xy;
  for (i32 i = 0; i < n; ++i) xy.push_back({u(gen), u(gen)});
  return points(xy);
}

void run(Points& r, i32 nbnd, i32 extra = 4, i32 bndmax = 0) {
  r.nbnd = nbnd;
  if (bndmax == 0) bndmax = static_cast<i32>(r.bnd.size()) + 2 * r.tr.n + 50;
  r.bnd.resize(bndmax, 0);
  const i32 n0 = r.tr.n;
  r.tr.reserve(extra, 3 * (r.tr.n + extra) + 10);
  V pw(2 * bndmax);
  r.result = TIN_TRIANGULATE_POINTS(r.tr.pt.data(), 2, 1, 2, r.tr.n, n0 + extra, r.tr.fl.data(),
                                    r.tr.t.data(), r.tr.nb.data(), r.tr.nt, r.tr.ntmax(),
                                    r.bnd.data(), r.nbnd, bndmax, pw.data(), 0.001);
}

// Convex hull of the points by the monotone chain (independent reference):
// its area, twice.
f64 hull_area2(const Tin& tr) {
  std::vector<std::pair<f64, f64>> p;
  for (i32 i = 1; i <= tr.n; ++i) p.push_back({tr.x(i), tr.y(i)});
  std::sort(p.begin(), p.end());
  p.erase(std::unique(p.begin(), p.end()), p.end());
  auto cross = [](auto o, auto a, auto b) {
    return (a.first - o.first) * (b.second - o.second) -
           (a.second - o.second) * (b.first - o.first);
  };
  std::vector<std::pair<f64, f64>> h(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  // Taken about the first hull point, so that far coordinates keep their
  // digits.
  f64 a = 0;
  for (size_t i = 0; i + 1 < k; ++i) {
    const f64 x1 = h[i].first - h[0].first, y1 = h[i].second - h[0].second;
    const f64 x2 = h[i + 1].first - h[0].first, y2 = h[i + 1].second - h[0].second;
    a += x1 * y2 - x2 * y1;
  }
  return a;
}

TEST(ActivePoints, WithoutBoundaryDelaunayTrianglesAndTheirOutline) {
  Points r = random_points(300, 41);
  run(r, 0);
  ASSERT_EQ(r.result, 0);
  tritest::expect_valid_tin(r.tr);
  tritest::expect_constrained_delaunay(r.tr, {});
  EXPECT_TRUE(support::outline_matches(r.tr.view(), r.bnd.data(), r.nbnd));
  const std::set<i32> vs = r.tr.vertices();
  for (i32 i = 1; i <= r.tr.n; ++i) EXPECT_EQ(r.tr.fl[i - 1], vs.count(i) ? 0 : -1) << i;
  EXPECT_LE(r.tr.total_area2(), hull_area2(r.tr) * (1 + 1e-12));
}

// The hull mode covers exactly the convex hull, also when a hull vertex has
// a duplicate (which is left out, flagged -1) and points lie on hull edges.
TEST(ActivePoints, HullModeCoversTheConvexHull) {
  for (i32 variant = 0; variant < 3; ++variant) {
    Points r = random_points(250, 42 + variant);
    if (variant >= 1) {
      r.tr.add(-10, -10);  // a hull vertex
      r.tr.add(-10, -10);  // its duplicate
    }
    if (variant == 2)
      for (i32 i = 1; i <= 9; ++i) r.tr.add(-10 + 11.0 * i, -10);  // on the bottom edge
    run(r, -1);
    ASSERT_EQ(r.result, 0) << variant;
    tritest::expect_valid_tin(r.tr);
    EXPECT_NEAR(r.tr.total_area2(), hull_area2(r.tr), 1e-9 * hull_area2(r.tr)) << variant;
    EXPECT_TRUE(support::outline_matches(r.tr.view(), r.bnd.data(), r.nbnd));
    if (variant >= 1) {
      EXPECT_EQ(r.tr.fl[252 - 1], -1);  // the duplicate
    }
    // Every active point but the duplicate is a vertex.
    EXPECT_EQ(r.tr.vertices().size(), static_cast<size_t>(r.tr.n - (variant >= 1 ? 1 : 0)));
  }
}

// The polygon mode: every ring segment an edge of the constrained Delaunay
// triangulation of the points inside, nothing outside.
TEST(ActivePoints, PolygonModeIsConstrainedDelaunay) {
  Points r = random_points(200, 45);
  const i32 n0 = r.tr.n;
  const std::vector<std::pair<f64, f64>> ring = {{10, 10}, {10, 90}, {50, 60}, {90, 90}, {90, 10}};
  for (const auto& [x, y] : ring) {
    r.tr.add(x, y);
    r.bnd.push_back(r.tr.n);
  }
  r.bnd.push_back(n0 + 1);
  run(r, static_cast<i32>(r.bnd.size()), 400);
  ASSERT_EQ(r.result, 0);
  tritest::expect_valid_tin(r.tr);
  std::vector<std::pair<i32, i32>> cons;
  for (i32 i = 0; i < 5; ++i) cons.push_back({n0 + 1 + i, n0 + 1 + (i + 1) % 5});
  for (const auto& [a, b] : cons) EXPECT_TRUE(r.tr.has_edge(a, b)) << a << "-" << b;
  tritest::expect_constrained_delaunay(r.tr, cons);
  // The ring's area: 80 x 80 less the notch triangle (10,90)-(50,60)-(90,90).
  EXPECT_NEAR(r.tr.total_area2(), 2 * (6400 - 0.5 * 80 * 30), 1e-9);
  EXPECT_EQ(r.tr.n, n0 + 5);
}

// Every cloud of the corpus, without a boundary and over its hull: a valid
// TIN whose vertices are the points less those within the tolerance of an
// earlier one (flagged -1). Without a boundary it is Delaunay and its
// outline is its hull edges; over the hull it covers the hull's area (the
// hull edges are forced by swaps, which the triangles beside them keep). The
// meander's comb as a polygon (70 x 80 less three gaps of 10 x 40) is
// covered exactly, its edges kept.
TEST(ActivePoints, EveryCorpusCloud) {
  for (const tritest::Named& c : tritest::corpus(400)) {
    SCOPED_TRACE(c.what);
    for (i32 nbnd : {0, -1}) {
      SCOPED_TRACE(nbnd);
      Points r = points(c.xy);
      run(r, nbnd);
      ASSERT_EQ(r.result, 0) << nbnd;
      tritest::expect_valid_tin(r.tr);
      if (nbnd == 0) {
        tritest::expect_constrained_delaunay(r.tr, {});
        EXPECT_TRUE(support::outline_matches(r.tr.view(), r.bnd.data(), r.nbnd));
      }
      if (nbnd == -1) {
        EXPECT_NEAR(r.tr.total_area2(), hull_area2(r.tr), 1e-6 * hull_area2(r.tr));
      }
      const std::set<i32> vs = r.tr.vertices();
      for (i32 i = 1; i <= r.tr.n; ++i) {
        if (vs.count(i) != 0) {
          EXPECT_EQ(r.tr.fl[i - 1], 0) << i;
          continue;
        }
        EXPECT_EQ(r.tr.fl[i - 1], -1) << i;
        bool near = false;
        for (i32 v : vs)
          near = near || (std::fabs(r.tr.x(v) - r.tr.x(i)) < 0.001 &&
                          std::fabs(r.tr.y(v) - r.tr.y(i)) < 0.001);
        EXPECT_TRUE(near) << i;
      }
    }
    if (c.what != "meander") continue;
    Points r = points(c.xy);
    for (i32 i = 1; i <= 16; ++i) r.bnd.push_back(i);
    r.bnd.push_back(1);
    run(r, 17, 400);
    ASSERT_EQ(r.result, 0);
    tritest::expect_valid_tin(r.tr);
    std::vector<std::pair<i32, i32>> cons;
    for (i32 i = 1; i <= 16; ++i) cons.push_back({i, i % 16 + 1});
    for (const auto& [a, b] : cons) EXPECT_TRUE(r.tr.has_edge(a, b)) << a << "-" << b;
    tritest::expect_constrained_delaunay(r.tr, cons);
    EXPECT_NEAR(r.tr.total_area2(), 2 * 4400.0, 1e-9);
  }
}

// A table to force segments in, and the segments.
struct Forcing {
  std::string what;
  Tin tr;
  std::vector<std::pair<i32, i32>> segments;
};

// The exact forcing, its links against the plain scans of the whole table:
// for every segment of every figure the default forcing (links after a few
// scans), the forcing linked from the start and the plain one leave the
// same table and give the same answer. The figures: a Delaunay TIN of
// random points (a segment between hull vertices starts in an open fan); a
// 24 by 24 lattice, whose rows, columns and diagonals run through a vertex
// exactly at every step (a long walk cut at each, 23 pieces) and whose
// steep segments cross many sides, at the origin and at national-grid
// coordinates (exact there: integers); the grid build over a frame of
// corners, as the hull mode forces in it, of a 40 by 30 rectangle with
// points 3e-7 inside its sides (tolerance 1e-8) and random points within;
// and the random TIN with a triangle listed twice, which the links do not
// trust (every lookup then scans).
void forcing_figures(std::vector<Forcing>& figures) {
  {
    Points r = random_points(300, 47);
    run(r, 0);
    ASSERT_EQ(r.result, 0);
    Forcing f{"random", r.tr, {}};
    std::mt19937 gen(48);
    std::uniform_int_distribution<i32> pick(1, f.tr.n);
    for (i32 i = 0; i < 60; ++i) f.segments.push_back({pick(gen), pick(gen)});
    figures.push_back(f);
    Forcing twice{"a triangle twice", f.tr, f.segments};
    twice.tr.t.resize(3 * static_cast<size_t>(twice.tr.nt));
    for (i32 k = 1; k <= 3; ++k) twice.tr.t.push_back(twice.tr.v(k, 1));
    ++twice.tr.nt;
    figures.push_back(twice);
  }
  for (const f64 o : {0.0, 1.0}) {
    std::vector<std::pair<f64, f64>> xy;
    constexpr i32 kSide = 24;
    for (i32 j = 0; j < kSide; ++j)
      for (i32 i = 0; i < kSide; ++i) xy.push_back({o * 5e5 + i, o * 5e6 + j});
    Points r = points(xy);
    run(r, 0);
    ASSERT_EQ(r.result, 0);
    Forcing f{o == 0.0 ? "lattice" : "lattice, national grid", r.tr, {}};
    const auto at = [](i32 i, i32 j) { return j * kSide + i + 1; };
    for (const i32 j : {0, 5, 11, 23}) f.segments.push_back({at(0, j), at(kSide - 1, j)});
    for (const i32 i : {0, 12, 23}) f.segments.push_back({at(i, kSide - 1), at(i, 0)});
    f.segments.push_back({at(0, 0), at(23, 23)});
    f.segments.push_back({at(23, 0), at(0, 23)});
    f.segments.push_back({at(0, 0), at(23, 7)});
    f.segments.push_back({at(3, 22), at(20, 1)});
    f.segments.push_back({at(1, 0), at(22, 23)});
    figures.push_back(f);
  }
  {
    std::vector<std::pair<f64, f64>> xy = {{0, 0}, {40, 0}, {40, 30}, {0, 30}};
    for (i32 i = 1; i < 40; ++i) xy.push_back({static_cast<f64>(i), 3e-7 * (1 + i % 3)});
    for (i32 i = 1; i < 30; ++i) xy.push_back({40 - 3e-7 * (1 + i % 2), static_cast<f64>(i)});
    for (i32 i = 1; i < 40; ++i) xy.push_back({i + 0.5, 30 - 3e-7});
    std::mt19937 gen(49);
    std::uniform_real_distribution<f64> ux(1.0, 39.0), uy(1.0, 29.0);
    for (i32 i = 0; i < 200; ++i) xy.push_back({ux(gen), uy(gen)});
    Forcing f{"grid build with points inside the sides", points(xy).tr, {}};
    i32 n = f.tr.n;
    f.tr.reserve(4, 3 * (n + 4) + 10);
    TIN_BUILD_GRID(f.tr.pt.data(), 2, 1, 2, n, f.tr.fl.data(), 1e-8, 5, 5, f.tr.t.data(),
                   f.tr.nb.data(), f.tr.nt, f.tr.ntmax());
    ASSERT_GT(f.tr.nt, 0);
    f.segments = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {2, 1}, {1, 3}, {4, 50}, {90, 5}};
    figures.push_back(f);
  }
}

TEST(ActivePoints, ExactForcingByLinksAgreesWithTheTableScans) {
  std::vector<Forcing> figures;
  forcing_figures(figures);
  ASSERT_FALSE(HasFatalFailure());
  using Force = bool (*)(i32*, i32, const f64*, i32, i32, i32, i32, i32, i32*, i32*, i32);
  const Force forcings[] = {force_edge_exact, force_edge_exact_linked};
  i32 made = 0, changed = 0;
  for (const Forcing& f : figures)
    for (const auto& [a, b] : f.segments) {
      const i32 nt = f.tr.nt, cap = 3 * nt + 10;
      const V t0(f.tr.t.begin(), f.tr.t.begin() + 3 * static_cast<size_t>(nt));
      V plain = t0, e(2 * static_cast<size_t>(cap)), tl(static_cast<size_t>(cap) + 1);
      const bool want = force_edge_exact_plain(plain.data(), nt, f.tr.pt.data(), 2, 1, 2, a, b,
                                               e.data(), tl.data(), cap);
      made += want ? 1 : 0;
      changed += plain != t0 ? 1 : 0;
      for (const Force force : forcings) {
        V t = t0;
        const bool got =
            force(t.data(), nt, f.tr.pt.data(), 2, 1, 2, a, b, e.data(), tl.data(), cap);
        EXPECT_EQ(got, want) << f.what << ": " << a << "-" << b;
        EXPECT_EQ(t, plain) << f.what << ": " << a << "-" << b;
      }
    }
  // Not an empty agreement: many segments are forced, most by swaps.
  EXPECT_GT(made, 60);
  EXPECT_GT(changed, 60);
}

// The pieces of a chain forced with the links kept through all of them, as
// the hull modes force a ring: the same table and the same answer as each
// piece forced alone in turn up to the first that fails (pieces with an end
// outside the points or both ends one point passed over), for the figures
// above with their segments joined end to end, in lists with room to spare
// and in lists of three sides (long walks then fail). Where the links are
// reported kept, they are the neighbour table built from the result.
TEST(ActivePoints, ExactForcingOfAChainKeepsItsLinksAndAgreesPieceByPiece) {
  std::vector<Forcing> figures;
  forcing_figures(figures);
  ASSERT_FALSE(HasFatalFailure());
  i32 linked = 0, failed = 0, pieces = 0;
  for (const Forcing& f : figures) {
    const i32 nt = f.tr.nt, n = f.tr.n + 4;  // the frame's corners count as points
    std::vector<i32> chain = {0, 1};         // an entry outside the points first
    for (const auto& [a, b] : f.segments) chain.insert(chain.end(), {a, b, b});
    chain.push_back(n + 5);
    const V t0(f.tr.t.begin(), f.tr.t.begin() + 3 * static_cast<size_t>(nt));
    for (const i32 cap : {3 * nt + 10, 3}) {
      V want = t0, e(2 * static_cast<size_t>(cap)), tl(static_cast<size_t>(cap) + 1);
      bool want_made = true;
      for (size_t i = 0; i + 1 < chain.size() && want_made; ++i) {
        const i32 a = chain[i], c = chain[i + 1];
        if (a < 1 || a > n || c < 1 || c > n || a == c) continue;
        ++pieces;
        want_made = force_edge_exact_in_lists(want.data(), nt, f.tr.pt.data(), 2, 1, 2, a, c,
                                              e.data(), tl.data(), cap);
      }
      V t = t0, nb(3 * static_cast<size_t>(nt), -7);
      bool kept = false;
      const bool made = force_edges_exact_in_lists(t.data(), nt, f.tr.pt.data(), 2, 1, 2, n,
                                                   chain.data(), static_cast<i32>(chain.size()),
                                                   e.data(), tl.data(), cap, nb.data(), kept);
      EXPECT_EQ(made, want_made) << f.what << ", lists " << cap;
      EXPECT_EQ(t, want) << f.what << ", lists " << cap;
      failed += made ? 0 : 1;
      if (kept) {
        ++linked;
        EXPECT_TRUE(made) << f.what;
        V built(3 * static_cast<size_t>(nt));
        TIN_BUILD_NEIGHBOURS(t.data(), nt, built.data());
        EXPECT_EQ(nb, built) << f.what << ", lists " << cap;
      } else {
        EXPECT_EQ(nb, V(3 * static_cast<size_t>(nt), -7)) << f.what << ", lists " << cap;
      }
    }
  }
  // Both ways are taken: links kept to the end, and chains that fail.
  EXPECT_GT(linked, 2);
  EXPECT_GT(failed, 2);
  EXPECT_GT(pieces, 100);
}

// The exact forcing's own lists do not decide its answer: given room for
// two crossed sides and three crossed triangles, it forces what it forces
// with room to spare. The grid build over the rectangle 40 x 30 (frame
// corners kept) with 60 points 3e-7 to 9e-7 inside its bottom side: that
// side crosses some 60 sides.
TEST(ActivePoints, ExactForcingsListsComeFromTheScratchAreaWhereShort) {
  std::vector<std::pair<f64, f64>> xy = {{0, 0}, {40, 0}, {40, 30}, {0, 30}};
  constexpr i32 kRun = 60;
  for (i32 i = 1; i <= kRun; ++i) xy.push_back({40.0 * i / (kRun + 1), 3e-7 * (1 + i % 3)});
  Tin tr = points(xy).tr;
  i32 n = tr.n;
  tr.reserve(4, 3 * (n + 4) + 10);
  TIN_BUILD_GRID(tr.pt.data(), 2, 1, 2, n, tr.fl.data(), 1e-8, 5, 5, tr.t.data(), tr.nb.data(),
                 tr.nt, tr.ntmax());
  ASSERT_GT(tr.nt, 0);
  const i32 nt = tr.nt, wide = 3 * nt + 10;
  const V t0(tr.t.begin(), tr.t.begin() + 3 * static_cast<size_t>(nt));
  for (const auto& [a, b] : {std::pair{1, 2}, {2, 1}, {2, 3}, {4, 1}}) {
    V want = t0, e(2 * static_cast<size_t>(wide)), tl(static_cast<size_t>(wide) + 1);
    ASSERT_TRUE(force_edge_exact_plain(want.data(), nt, tr.pt.data(), 2, 1, 2, a, b, e.data(),
                                       tl.data(), wide))
        << a << "-" << b;
    V t = t0, e2(4), tl2(3);
    EXPECT_TRUE(
        force_edge_exact(t.data(), nt, tr.pt.data(), 2, 1, 2, a, b, e2.data(), tl2.data(), 2))
        << a << "-" << b;
    EXPECT_EQ(t, want) << a << "-" << b;
  }
}

TEST(ActivePoints, ThreePointsMakeOneClockwiseTriangle) {
  for (i32 nbnd : {0, -1, 4}) {
    Points r = points({{0, 0}, {10, 0}, {0, 10}});  // counter-clockwise
    if (nbnd == 4) r.bnd = {1, 2, 3, 1};
    run(r, nbnd);
    ASSERT_EQ(r.result, 0);
    ASSERT_EQ(r.tr.nt, 1);
    EXPECT_EQ(r.tr.v(1, 1), 1);
    EXPECT_EQ(r.tr.v(2, 1), 3);
    EXPECT_EQ(r.tr.v(3, 1), 2);
    EXPECT_EQ(r.tr.nb[0], 0);
    EXPECT_EQ(r.nbnd, 4);
    EXPECT_EQ(V(r.bnd.begin(), r.bnd.begin() + 4), (V{1, 3, 2, 1}));
  }
  Points line = points({{0, 0}, {5, 5}, {10, 10}, {3, 3}});
  line.tr.fl[3] = -1;
  run(line, 0);
  EXPECT_EQ(line.result, 0);
  EXPECT_EQ(line.tr.nt, 0);
}

TEST(ActivePoints, DuplicatesNothingAndCrossingRings) {
  // Two points at one place: the second is flagged and no vertex.
  Points d = random_points(30, 46);
  d.tr.add(d.tr.x(5), d.tr.y(5));
  run(d, 0);
  ASSERT_EQ(d.result, 0);
  EXPECT_EQ(d.tr.fl[d.tr.n - 1], -1);
  EXPECT_EQ(d.tr.vertices().count(d.tr.n), 0u);
  // NBND below -1: nothing, every flag -1.
  Points none = random_points(30, 47);
  run(none, -2);
  EXPECT_EQ(none.result, 0);
  EXPECT_EQ(none.tr.nt, 0);
  for (i32 i = 0; i < none.tr.n; ++i) EXPECT_EQ(none.tr.fl[i], -1);
  // A bow-tie ring: 2 before any triangle.
  Points bow = random_points(30, 48);
  const i32 a = bow.tr.n + 1;
  bow.tr.add(0, 0);
  bow.tr.add(100, 100);
  bow.tr.add(100, 0);
  bow.tr.add(0, 100);
  bow.bnd = {a, a + 1, a + 2, a + 3, a};
  run(bow, 5);
  EXPECT_EQ(bow.result, 2);
  EXPECT_EQ(bow.tr.nt, 0);
}

// Hull mode where the hull ring went wrong. Seven integer points whose
// hull (by hand) has the corners 1 2 3 4 7 6 (5 inside): the ring passed
// over corner 7, left out with status 0. The triangle (11, 75), (30, 64),
// (30 + u, 2) with (24, 64) inside: the ring took the point (30, 64) twice
// and ran out and back along the right side; with its inward corner taken
// out it is the hull, the three triangles around the inside point, twice
// the area |19 * -73 - (19 + u) * -11| = 1178 - 11u. Both frames.
TEST(ActivePoints, HullModeKeepsACornerAndATriangleWhoseRingTookAPointTwice) {
  for (const f64 dx : {0.0, 5e5}) {
    const f64 dy = dx == 0.0 ? 0.0 : 5e6;
    Points r = points({{0 + dx, 19 + dy},
                       {10 + dx, 30 + dy},
                       {20 + dx, 10 + dy},
                       {4 + dx, 0 + dy},
                       {2 + dx, 2 + dy},
                       {0 + dx, 4 + dy},
                       {2 + dx, 1 + dy}});
    run(r, -1);
    ASSERT_EQ(r.result, 0) << dx;
    tritest::expect_valid_tin(r.tr);
    EXPECT_EQ(r.tr.vertices().size(), 7U) << dx;
    // Twice the hull's area by the shoelace formula over 1 2 3 4 7 6.
    EXPECT_NEAR(r.tr.total_area2(), 2 * 359.0, 1e-6) << dx;

    Points tri = points({{11 + dx, 75 + dy},
                         {30 + dx, 64 + dy},
                         {std::nextafter(30 + dx, HUGE_VAL), 2 + dy},
                         {24 + dx, 64 + dy}});
    run(tri, -1);
    ASSERT_EQ(tri.result, 0) << dx;
    tritest::expect_valid_tin(tri.tr);
    EXPECT_EQ(tri.tr.nt, 3) << dx;
    EXPECT_EQ(tri.tr.vertices().size(), 4U) << dx;
    EXPECT_NEAR(tri.tr.total_area2(), 1178.0, 1e-6) << dx;
  }
}

// No room for the four corners, or too small a triangle table: 1, with the
// point count as on entry.
TEST(ActivePoints, NoRoomGivesOne) {
  for (i32 nbnd : {0, -1}) {
    Points r = random_points(40, 49);
    run(r, nbnd, 3);
    EXPECT_EQ(r.result, 1) << nbnd;
    EXPECT_EQ(r.tr.n, 40);
    Points s = random_points(40, 49);
    s.tr.reserve(4, 20);
    s.bnd.assign(200, 0);
    V pw(400);
    s.result = TIN_TRIANGULATE_POINTS(s.tr.pt.data(), 2, 1, 2, s.tr.n, 44, s.tr.fl.data(),
                                      s.tr.t.data(), s.tr.nb.data(), s.tr.nt, 20, s.bnd.data(),
                                      nbnd == 0 ? s.nbnd : (s.nbnd = -1), 200, pw.data(), 0.001);
    EXPECT_EQ(s.result, 1) << nbnd;
    EXPECT_EQ(s.tr.n, 40);
  }
}

// The sorted-window search flags exactly the points the pairwise
// comparison flags, on every set of the corpus and at several tolerances.
TEST(ActivePoints, DuplicateMarkingAgreesWithThePairwiseComparison) {
  for (const tritest::Named& s : tritest::corpus(600)) {
    for (f64 tol : {0.0, 1e-4, 0.3, 2.0}) {
      struct State {
        std::vector<f64> pt;
        std::vector<i8> fl;
        i32 marked = -1;
      } in;
      for (size_t i = 0; i < s.xy.size(); ++i) {
        in.pt.insert(in.pt.end(), {s.xy[i].first, s.xy[i].second});
        in.fl.push_back(i % 11 == 3 ? -1 : static_cast<i8>(i % 13 == 5 ? 10 : 0));
      }
      const i32 n = static_cast<i32>(s.xy.size());
      EXPECT_TRUE(support::fast_equals_plain(
          in,
          [&](State& st) {
            st.marked = TIN_MARK_DUPLICATES(st.pt.data(), 2, 1, 2, n, tol, st.fl.data());
          },
          [&](State& st) {
            st.marked = TIN_MARK_DUPLICATES_plain(st.pt.data(), 2, 1, 2, n, tol, st.fl.data());
          },
          [](const State& a, const State& b) -> ::testing::AssertionResult {
            if (a.marked != b.marked)
              return ::testing::AssertionFailure() << a.marked << " against " << b.marked;
            return support::same_bits(a.fl, b.fl);
          }))
          << s.what << " tol " << tol;
    }
  }
}

}  // namespace

}  // namespace tarvik::test_tin_construct_active_tri
