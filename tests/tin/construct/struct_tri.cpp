// Structural triangulation in one call: boundary modes, structural lines as
// edges of a constrained Delaunay triangulation, crossing records, flags,
// heights and the fast star search against the plain one.
#include "tin/construct/struct_tri.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "base/scratch.hpp"
#include "support/hull_sets.hpp"
#include "tin/construct/force_edges.hpp"
#include "tin/construct/swap_test.hpp"
#include "tin/tri_fixture.hpp"

namespace tarvik::test_tin_construct_struct_tri {

namespace {

using tritest::V;

constexpr f64 kNoZ = -999999.0;

// One call of TIN_TRIANGULATE_STRUCT with its tables; points in rows x, y, z.
struct Stri {
  std::vector<f64> pt;
  std::vector<i8> fl;
  i32 n = 0, n0 = -1, nmax = 0;
  V bnd, sl, t, nb, cell, next, w, pw, rec;
  std::vector<f64> xp, g = std::vector<f64>(12, 0.0);
  i32 nbnd = 0, bndmax = 0, nsl = 0, slmax = 0, nt = 0, ntmax = 0, nrec = 0, rmax = 10;
  i32 nxp = 0, xpmax = 10, trim = 0, mode = 2, xmode = 0;
  f64 lmax = 0.0, dens = 0.0;

  i32 add(f64 x, f64 y, f64 z = 0.0, i8 flag = 0) {
    pt.insert(pt.end(), {x, y, z});
    fl.push_back(flag);
    return ++n;
  }
  void line(const V& v) {
    if (!sl.empty()) sl.push_back(0);
    sl.insert(sl.end(), v.begin(), v.end());
  }
  i32 run(bool plain = false) {
    return run_by(plain ? TIN_TRIANGULATE_STRUCT_plain : TIN_TRIANGULATE_STRUCT);
  }
  template <class Fn>
  i32 run_by(Fn fn) {
    if (n0 < 0) n0 = n;
    if (nmax == 0) nmax = n + 2000;
    if (bndmax == 0) bndmax = static_cast<i32>(bnd.size()) + 4000;
    if (ntmax == 0) ntmax = 3 * nmax;
    nbnd = nbnd == 0 ? static_cast<i32>(bnd.size()) : nbnd;
    nsl = static_cast<i32>(sl.size());
    slmax = nsl + 500;
    pt.resize(3 * static_cast<size_t>(nmax), 0.0);
    fl.resize(nmax, 0);
    bnd.resize(bndmax, 0);
    sl.resize(slmax, 0);
    if (mode >= 1 && mode <= 4) {
      t.assign(3 * static_cast<size_t>(ntmax), 0);
      nb.assign(3 * static_cast<size_t>(ntmax), 0);
    }
    cell.assign(n / 5 + 10, -3);  // not zero: the routine clears it
    next.assign(nmax, 0);
    w.assign(nmax, 0);
    pw.assign(2 * static_cast<size_t>(bndmax), 0);
    rec.resize(6 * static_cast<size_t>(rmax), 0);
    xp.resize(2 * static_cast<size_t>(xpmax), 0.0);
    return fn(pt.data(), 3, 1, 2, 3, n0, n, nmax, fl.data(), bnd.data(), nbnd, bndmax, trim, lmax,
              cell.data(), static_cast<i32>(cell.size()), next.data(), g.data(), w.data(), dens,
              t.data(), nb.data(), nt, ntmax, pw.data(), sl.data(), nsl, slmax, mode, xmode,
              rec.data(), nrec, rmax, xp.data(), nxp, xpmax);
  }
  // The TIN in the fixture's two-row form.
  tritest::Tin tin() const {
    tritest::Tin tr;
    for (i32 i = 1; i <= n; ++i) tr.add(pt[3 * (i - 1)], pt[3 * (i - 1) + 1]);
    tr.t.assign(t.begin(), t.begin() + 3 * nt);
    tr.nb.assign(nb.begin(), nb.begin() + 3 * nt);
    tr.nt = nt;
    return tr;
  }
  std::vector<std::pair<i32, i32>> segments() const {
    std::vector<std::pair<i32, i32>> s;
    for (i32 i = 0; i + 1 < nsl; ++i)
      if (sl[i] > 0 && sl[i + 1] > 0) s.push_back({sl[i], sl[i + 1]});
    return s;
  }
  f64 z(i32 i) const { return pt[3 * (i - 1) + 2]; }
};

// Random terrain points and `lines` non-crossing structural lines: each a
// gently bending horizontal line of `per` vertices in its own band.
Stri terrain(i32 npts, i32 lines, i32 per, unsigned seed) {
  Stri s;
  std::mt19937 gen(seed);
  std::uniform_real_distribution<f64> u(0.0, 100.0);
  for (i32 i = 0; i < npts; ++i) {
    const f64 x = u(gen), y = u(gen);
    s.add(x, y, 0.1 * x + 0.05 * y);
  }
  for (i32 l = 0; l < lines; ++l) {
    V v;
    const f64 y0 = 100.0 * (l + 0.5) / lines;
    for (i32 k = 0; k < per; ++k) {
      const f64 x = 5 + 90.0 * k / (per - 1);
      v.push_back(s.add(x, y0 + 0.2 * (100.0 / lines) * std::sin(0.3 * k), 1.0));
    }
    s.line(v);
  }
  return s;
}

// Modes 2 and 3: every structural segment is an edge of a constrained
// Delaunay triangulation; the structural vertices are flagged 2, the
// boundary ones 10; the fast star search gives the plain one's tables.
// A segment's forcing refuses a piece it tried among its last 64 pieces (a
// walk that stops beside a segment's end can send it back and forth between
// the same pieces): a piece is recognised as tried, in its own direction,
// until 64 later pieces push it out.
TEST(StructTriangulation, PiecesTriedAreRecognisedUntilSixtyFourLaterOnes) {
  detail::RecentPieces tried;
  EXPECT_FALSE(tried.seen_or_add(7, 9));
  EXPECT_TRUE(tried.seen_or_add(7, 9));
  EXPECT_FALSE(tried.seen_or_add(9, 7));  // the other direction is another piece
  detail::RecentPieces ring;
  for (i32 i = 1; i <= 64; ++i) EXPECT_FALSE(ring.seen_or_add(i, 1000 + i)) << i;
  EXPECT_TRUE(ring.seen_or_add(1, 1001));    // 64 held: the first is still there
  EXPECT_FALSE(ring.seen_or_add(65, 1065));  // a 65th pushes the first out
  EXPECT_FALSE(ring.seen_or_add(1, 1001));   // forgotten, noted again in place of the second
  EXPECT_FALSE(ring.seen_or_add(2, 1002));
  EXPECT_TRUE(ring.seen_or_add(64, 1064));
  EXPECT_TRUE(ring.seen_or_add(65, 1065));
}

TEST(StructTriangulation, StructuralLinesAreEdgesOfTheConstrainedDelaunayTriangulation) {
  for (i32 mode : {2, 3}) {
    Stri s = terrain(500, 6, 25, 31);
    if (mode == 3) {
      const i32 c1 = s.add(-1, -1), c2 = s.add(-1, 101), c3 = s.add(101, 101), c4 = s.add(101, -1);
      s.bnd = {c1, c2, c3, c4, c1};
    }
    Stri p = s;
    ASSERT_EQ(s.run(), 0) << mode;
    ASSERT_EQ(p.run(true), 0) << mode;
    EXPECT_EQ(s.t, p.t);
    EXPECT_EQ(s.nb, p.nb);
    EXPECT_EQ(s.fl, p.fl);
    const tritest::Tin tr = s.tin();
    tritest::expect_valid_tin(tr);
    auto cons = s.segments();
    for (const auto& [a, b] : cons) EXPECT_TRUE(tr.has_edge(a, b)) << a << "-" << b;
    for (i32 i = 0; i + 1 < s.nbnd; ++i)
      if (s.bnd[i] > 0 && s.bnd[i + 1] > 0) cons.push_back({s.bnd[i], s.bnd[i + 1]});
    tritest::expect_constrained_delaunay(tr, cons);
    // 2 on a line, 10 on the boundary, 12 on both.
    std::set<i32> on_line, on_bnd;
    for (i32 i = 0; i < s.nsl; ++i)
      if (s.sl[i] > 0) on_line.insert(s.sl[i]);
    for (i32 i = 0; i < s.nbnd; ++i)
      if (s.bnd[i] > 0) on_bnd.insert(s.bnd[i]);
    for (i32 i = 1; i <= s.n; ++i) {
      const i32 want = (on_line.count(i) ? 2 : 0) + (on_bnd.count(i) ? 10 : 0);
      EXPECT_EQ(s.fl[i - 1], want) << i;
    }
  }
}

TEST(StructTriangulation, UnboundedWithoutLinesLeavesFlagsAndHeights) {
  Stri s = terrain(100, 0, 0, 32);
  s.fl[3] = -1;
  s.pt[3 * 10 + 2] = kNoZ;
  s.mode = 1;
  ASSERT_EQ(s.run(), 0);
  EXPECT_GT(s.nt, 0);
  EXPECT_EQ(s.fl[3], -1);
  EXPECT_EQ(s.z(11), kNoZ);
  EXPECT_DOUBLE_EQ(s.g[8], f32(0.001f));
  // BND holds the outline.
  std::multiset<std::pair<i32, i32>> ring;
  for (i32 i = 0; i + 1 < s.nbnd; ++i)
    if (s.bnd[i] != 0 && s.bnd[i + 1] != 0) ring.insert({s.bnd[i], s.bnd[i + 1]});
  EXPECT_EQ(ring, s.tin().hull_edges());
}

// Mode 4 (the hull of the points inside the square): a line vertex outside
// leaves its two segments unforced and still ends with 2; a line vertex on
// the boundary ends with 12, one named twice with 2, one outside that was
// flagged -1 with 1.
TEST(StructTriangulation, FlagsOfBoundaryAndLineVertices) {
  Stri s;
  std::mt19937 gen(33);
  std::uniform_real_distribution<f64> u(1.0, 99.0);
  for (i32 i = 0; i < 200; ++i) s.add(u(gen), u(gen));
  const i32 c1 = s.add(0, 0), c2 = s.add(0, 100), c3 = s.add(100, 100), c4 = s.add(100, 0);
  s.bnd = {c1, c2, c3, c4, c1};
  const i32 a = s.add(20, 20), b = s.add(50, 130), c = s.add(80, 20);  // b outside
  const i32 d = s.add(30, 160, 0, -1);
  const i32 e = s.add(60, 40);
  s.line({c1, a, b, c, e, a});
  s.line({d, e});
  s.mode = 4;
  ASSERT_EQ(s.run(), 0);
  const tritest::Tin tr = s.tin();
  EXPECT_FALSE(tr.has_edge(a, b));
  EXPECT_FALSE(tr.has_edge(b, c));
  EXPECT_TRUE(tr.has_edge(c, e));
  EXPECT_TRUE(tr.has_edge(e, a));
  EXPECT_TRUE(tr.has_edge(c1, a));
  EXPECT_EQ(tr.vertices().count(d), 0u);
  EXPECT_EQ(s.fl[b - 1], 2);
  EXPECT_EQ(s.fl[c1 - 1], 12);
  EXPECT_EQ(s.fl[a - 1], 2);
  EXPECT_EQ(s.fl[d - 1], 1);
  EXPECT_EQ(s.fl[c2 - 1], 10);
  for (i32 i = 0; i < s.nsl; ++i) EXPECT_GE(s.sl[i], 0);  // entries restored
}

// Two crossing lines, crossings reported: the second line's segment crosses
// the first line's edge a1-b1 and nothing else, so it is not forced and one
// record (3, a2, b2, p, q, k) with the crossing (5, 0) describes it; with
// that record given on entry the segment is forced.
TEST(StructTriangulation, CrossingsReportedInsteadOfForced) {
  Stri s;
  for (const auto& [x, y] :
       std::vector<std::pair<f64, f64>>{{-20, -20}, {-20, 20}, {20, 20}, {20, -20}})
    s.add(x, y);
  const i32 a1 = s.add(0, 0), b1 = s.add(10, 0);
  const i32 a2 = s.add(5, -5.5), b2 = s.add(5, 5.5);
  s.line({a1, b1});
  s.line({a2, b2});
  s.xmode = 1;
  Stri again = s;
  Stri full = s;
  ASSERT_EQ(s.run(), 0);
  const tritest::Tin tr = s.tin();
  EXPECT_TRUE(tr.has_edge(a1, b1));
  EXPECT_FALSE(tr.has_edge(a2, b2));
  ASSERT_EQ(s.nrec, 1);
  EXPECT_EQ(s.rec[0], 3);
  EXPECT_EQ(s.rec[1], a2);
  EXPECT_EQ(s.rec[2], b2);
  EXPECT_EQ(std::min(s.rec[3], s.rec[4]), a1);
  EXPECT_EQ(std::max(s.rec[3], s.rec[4]), b1);
  ASSERT_EQ(s.nxp, 1);
  EXPECT_EQ(s.rec[5], 1);
  EXPECT_NEAR(s.xp[0], 5.0, 1e-12);
  EXPECT_NEAR(s.xp[1], 0.0, 1e-12);
  // The same record on entry: the segment is forced (and the line crossed).
  again.rec.assign(s.rec.begin(), s.rec.begin() + 6);
  again.nrec = 1;
  again.xp = {5, 0};
  again.nxp = 1;
  ASSERT_EQ(again.run(), 0);
  EXPECT_TRUE(again.tin().has_edge(a2, b2));
  EXPECT_EQ(again.nrec, 1);
  // No room for the record: the segment is neither forced nor recorded, and
  // the call says so.
  full.rmax = 0;
  ASSERT_EQ(full.run(), 6);
  EXPECT_FALSE(full.tin().has_edge(a2, b2));
  EXPECT_EQ(full.nrec, 0);
}

// A segment whose crossings fill REC or XP part way is taken back whole:
// the records and points it added go, those given on entry stay. The
// vertical segment a2-b2 crosses the forced edge a1-b1 and the edges from
// b1 to (4, 1) and from a1 to (6, -1) beside it, three records at three
// distinct points.
TEST(StructTriangulation, CrossingsOfASegmentAreTakenBackWhenTheTablesFill) {
  Stri s;
  for (const auto& [x, y] :
       std::vector<std::pair<f64, f64>>{{-20, -20}, {-20, 20}, {20, 20}, {20, -20}})
    s.add(x, y);
  const i32 a1 = s.add(0, 0), b1 = s.add(10, 0);
  s.add(4, 1);
  s.add(6, -1);
  const i32 a2 = s.add(5, -5.5), b2 = s.add(5, 5.5);
  s.line({a1, b1});
  s.line({a2, b2});
  s.xmode = 1;
  s.rec = {3, 90, 91, 92, 93, 1};
  s.nrec = 1;
  s.xp = {100, 100};
  s.nxp = 1;
  Stri roomy = s;
  ASSERT_EQ(roomy.run(), 0);
  EXPECT_EQ(roomy.nrec, 4);
  EXPECT_EQ(roomy.nxp, 4);
  std::vector<f64> ys;
  for (i32 k = 1; k < roomy.nxp; ++k) {
    EXPECT_NEAR(roomy.xp[2 * k], 5.0, 1e-12);
    ys.push_back(roomy.xp[2 * k + 1]);
  }
  std::sort(ys.begin(), ys.end());
  ASSERT_EQ(ys.size(), 3u);
  EXPECT_NEAR(ys[0], -5.0 / 6.0, 1e-12);
  EXPECT_NEAR(ys[1], 0.0, 1e-12);
  EXPECT_NEAR(ys[2], 5.0 / 6.0, 1e-12);
  EXPECT_FALSE(roomy.tin().has_edge(a2, b2));
  for (const auto& [rmax, xpmax] : std::vector<std::pair<i32, i32>>{{3, 10}, {10, 3}}) {
    Stri f = s;
    f.rmax = rmax;
    f.xpmax = xpmax;
    ASSERT_EQ(f.run(), 6) << rmax << " " << xpmax;
    EXPECT_EQ(f.nrec, 1);
    EXPECT_EQ(f.nxp, 1);
    EXPECT_EQ(V(f.rec.begin(), f.rec.begin() + 6), (V{3, 90, 91, 92, 93, 1}));
    EXPECT_EQ(f.xp[0], 100.0);
    const tritest::Tin tr = f.tin();
    EXPECT_TRUE(tr.has_edge(a1, b1));
    EXPECT_FALSE(tr.has_edge(a2, b2));
  }
}

// A segment running exactly through two other vertices (a, c1, c2, b on
// y = x / 2 + 5) is forced piece by piece: a-c1, c1-c2, c2-b are edges of a
// constrained Delaunay triangulation, the call succeeds, and the vertices
// between keep the flag of unnamed points. With crossings reported, a
// short earlier line p-q across the middle piece gives one record for that
// piece alone, at (40, 25), and the other two pieces are forced.
TEST(StructTriangulation, SegmentThroughVerticesIsForcedPieceByPiece) {
  Stri s;
  for (const auto& [x, y] :
       std::vector<std::pair<f64, f64>>{{-20, -20}, {-20, 80}, {120, 80}, {120, -20}})
    s.add(x, y);
  const i32 a = s.add(10, 10), c1 = s.add(30, 20), c2 = s.add(50, 30), b = s.add(90, 50);
  Stri crossing = s;
  std::mt19937 gen(38);
  std::uniform_real_distribution<f64> u(-19.0, 119.0), w(-19.0, 79.0);
  for (i32 i = 0; i < 150; ++i) s.add(u(gen), w(gen));
  s.line({a, b});
  Stri p = s;
  ASSERT_EQ(s.run(), 0);
  ASSERT_EQ(p.run(true), 0);
  EXPECT_EQ(s.t, p.t);
  const tritest::Tin tr = s.tin();
  tritest::expect_valid_tin(tr);
  const std::vector<std::pair<i32, i32>> pieces{{a, c1}, {c1, c2}, {c2, b}};
  for (const auto& [x, y] : pieces) EXPECT_TRUE(tr.has_edge(x, y)) << x << "-" << y;
  tritest::expect_constrained_delaunay(tr, pieces);
  EXPECT_EQ(s.fl[a - 1], 2);
  EXPECT_EQ(s.fl[b - 1], 2);
  EXPECT_EQ(s.fl[c1 - 1], 0);
  EXPECT_EQ(s.fl[c2 - 1], 0);

  const i32 pp = crossing.add(40, 24), q = crossing.add(40, 26);
  crossing.line({pp, q});
  crossing.line({a, b});
  crossing.xmode = 1;
  ASSERT_EQ(crossing.run(), 0);
  const tritest::Tin tx = crossing.tin();
  EXPECT_TRUE(tx.has_edge(pp, q));
  EXPECT_TRUE(tx.has_edge(a, c1));
  EXPECT_TRUE(tx.has_edge(c2, b));
  EXPECT_FALSE(tx.has_edge(c1, c2));
  ASSERT_EQ(crossing.nrec, 1);
  EXPECT_EQ(V(crossing.rec.begin(), crossing.rec.begin() + 3), (V{3, c1, c2}));
  EXPECT_EQ(std::min(crossing.rec[3], crossing.rec[4]), pp);
  EXPECT_EQ(std::max(crossing.rec[3], crossing.rec[4]), q);
  ASSERT_EQ(crossing.nxp, 1);
  EXPECT_NEAR(crossing.xp[0], 40.0, 1e-12);
  EXPECT_NEAR(crossing.xp[1], 25.0, 1e-12);
}

// A point within 0.00001 of a structural segment counts as lying on it: the
// segment is forced in two pieces through the point (an exact constrained
// triangulation would keep it whole with the point beside it). A point
// 0.00005 from it stays beside the segment, which is forced whole.
TEST(StructTriangulation, PointWithinTheForcingToleranceOfASegmentCutsIt) {
  for (const f64 d : {5e-6, 5e-5}) {
    SCOPED_TRACE(d);
    Stri s;
    for (const auto& [x, y] :
         std::vector<std::pair<f64, f64>>{{-20, -20}, {-20, 80}, {120, 80}, {120, -20}})
      s.add(x, y);
    // a-b runs along (2, 1); c lies d from its middle (50, 30) along the
    // unit normal (-1, 2) / sqrt(5).
    const i32 a = s.add(10, 10), b = s.add(90, 50);
    const i32 c = s.add(50 - d / std::sqrt(5.0), 30 + 2 * d / std::sqrt(5.0));
    std::mt19937 gen(38);
    std::uniform_real_distribution<f64> u(-19.0, 119.0), w(-19.0, 79.0);
    for (i32 i = 0; i < 150; ++i) s.add(u(gen), w(gen));
    s.line({a, b});
    ASSERT_EQ(s.run(), 0);
    const tritest::Tin tr = s.tin();
    tritest::expect_valid_tin(tr);
    if (d < 1e-5) {
      EXPECT_TRUE(tr.has_edge(a, c));
      EXPECT_TRUE(tr.has_edge(c, b));
      EXPECT_FALSE(tr.has_edge(a, b));
      tritest::expect_constrained_delaunay(tr, {{a, c}, {c, b}});
    } else {
      EXPECT_TRUE(tr.has_edge(a, b));
      tritest::expect_constrained_delaunay(tr, {{a, b}});
    }
  }
}

// The cavity forcing on its own, given the same segment whole: rounding
// puts c1 and c2 to one side of the walk's line test, so the walk crosses
// past them, the refill cannot place them and swapping a-b in would turn a
// triangle over them: the forcing is refused and the TIN stays as it was.
TEST(StructTriangulation, CavityForcingThroughVerticesByRoundingIsRefused) {
  Stri s;
  for (const auto& [x, y] :
       std::vector<std::pair<f64, f64>>{{-20, -20}, {-20, 80}, {120, 80}, {120, -20}})
    s.add(x, y);
  const i32 a = s.add(10, 10);
  s.add(30, 20);
  s.add(50, 30);
  const i32 b = s.add(90, 50);
  std::mt19937 gen(38);
  std::uniform_real_distribution<f64> u(-19.0, 119.0), w(-19.0, 79.0);
  for (i32 i = 0; i < 150; ++i) s.add(u(gen), w(gen));
  ASSERT_EQ(s.run(), 0);
  tritest::Tin tr = s.tin();
  const V t0 = tr.t, nb0 = tr.nb;
  V line{a, b}, e(1000), tl(500), wt(1500), wnb(1500), r2(500);
  i32 status = -1;
  TIN_ADD_BREAKLINES(tr.t.data(), tr.nb.data(), tr.nt, tr.pt.data(), 2, 1, 2, line.data(), 1, 2,
                     e.data(), tl.data(), 500, status, wt.data(), wnb.data(), r2.data());
  tritest::expect_valid_tin(tr);
  EXPECT_EQ(tr.t, t0);
  EXPECT_EQ(tr.nb, nb0);
}

// Two staggered rows of points, (i, 1) and (i + 0.5, -1), with a segment
// along y = 0 from (0, 0) to (rows + 2, 0): it crosses the zigzag between
// the rows, about two edges per unit. 200 per row (about 400 edges) is
// forced; 300 per row (about 600, past the 500 the segment's lists hold) is
// left out, the TIN is the one without the line, and the call says so.
TEST(StructTriangulation, MoreCrossingsThanTheListsHoldAreReported) {
  for (const i32 rows : {200, 300}) {
    Stri s;
    const i32 a = s.add(0, 0);
    for (i32 i = 1; i <= rows; ++i) {
      s.add(i, 1);
      s.add(i + 0.5, -1);
    }
    const i32 b = s.add(rows + 2, 0);
    Stri bare = s;
    s.line({a, b});
    ASSERT_EQ(bare.run(), 0);
    if (rows == 200) {
      ASSERT_EQ(s.run(), 0);
      EXPECT_TRUE(s.tin().has_edge(a, b));
      tritest::expect_constrained_delaunay(s.tin(), {{a, b}});
    } else {
      ASSERT_EQ(s.run(), 6);
      EXPECT_FALSE(s.tin().has_edge(a, b));
      EXPECT_EQ(s.t, bare.t);
    }
  }
}

// Mode 3 with up to 10,000 points runs the constrained triangulation, which
// flags the points outside -1 (kept by the final reset); with more the main
// triangulation's bounded mode runs, whose outside points end with 0.
TEST(StructTriangulation, ConstrainedUpToTenThousandPoints) {
  for (i32 extra : {0, 1}) {
    Stri s;
    std::mt19937 gen(35);
    std::uniform_real_distribution<f64> u(0.0, 100.0);
    const i32 outside = s.add(200, 200);
    const i32 c1 = s.add(0, 0), c2 = s.add(0, 100), c3 = s.add(100, 100), c4 = s.add(100, 0);
    const i32 a = s.add(20, 20), b = s.add(80, 70);
    while (s.n < 10000 + extra) s.add(u(gen), u(gen));
    s.bnd = {c1, c2, c3, c4, c1};
    s.line({a, b});
    s.mode = 3;
    ASSERT_EQ(s.run(), 0) << extra;
    EXPECT_EQ(s.fl[outside - 1], extra == 0 ? -1 : 0);
    EXPECT_TRUE(s.tin().has_edge(a, b));
  }
}

// Modes outside 1..4: the caller's TIN is worked on; its heights filled
// where a neighbour has one, a point among missing neighbours stays missing.
TEST(StructTriangulation, CallersTinAndMissingHeights) {
  Stri s = terrain(60, 0, 0, 36);
  s.mode = 2;
  ASSERT_EQ(s.run(), 0);
  // An isolated missing height and a group: the vertex of a fan whose
  // neighbours all lack heights.
  Stri again = s;
  again.mode = 5;
  again.n0 = -1;
  const tritest::Tin tr = s.tin();
  const i32 lone = tr.v(1, 3);
  again.pt[3 * (lone - 1) + 2] = kNoZ;
  const i32 a = tr.v(1, 10), b = tr.v(2, 10);
  again.line({a, b});
  again.nbnd = s.nbnd;
  ASSERT_EQ(again.run(), 0);
  EXPECT_EQ(again.t, s.t);  // a-b was already an edge
  EXPECT_NE(again.z(lone), kNoZ);
  // Interpolated, so within the range of the plane's heights.
  EXPECT_GT(again.z(lone), -1);
  EXPECT_LT(again.z(lone), 16);
}

// Splitting the ring in mode 3 adds vertices that the triangles use; the
// point count comes back covering them even when N0 is the count on entry.
TEST(StructTriangulation, PointCountCoversAddedBoundaryVertices) {
  Stri s;
  std::mt19937 gen(37);
  std::uniform_real_distribution<f64> u(1.0, 99.0);
  for (i32 i = 0; i < 30; ++i) s.add(u(gen), u(gen));
  const i32 c1 = s.add(0, 0), c2 = s.add(0, 100), c3 = s.add(100, 100), c4 = s.add(100, 0);
  s.bnd = {c1, c2, c3, c4, c1};
  const i32 a = s.add(20, 20), b = s.add(80, 70);
  s.line({a, b});
  s.mode = 3;
  s.dens = 1.0;
  const i32 n0 = s.n;
  ASSERT_EQ(s.run(), 0);
  EXPECT_GT(s.n, n0);
  const tritest::Tin tr = s.tin();
  tritest::expect_valid_tin(tr);
  for (i32 i = n0 + 1; i <= s.n; ++i) EXPECT_EQ(s.fl[i - 1], 10) << i;
  EXPECT_NEAR(tr.total_area2(), 2e4, 1e-6);
}

// The vertices of tr on the segment a-b (distance below 1e-9 of its
// length, strictly between the ends), a and b included, in order from a.
V vertices_along(const tritest::Tin& tr, i32 a, i32 b) {
  const f64 ax = tr.x(a), ay = tr.y(a), dx = tr.x(b) - ax, dy = tr.y(b) - ay;
  const f64 len2 = dx * dx + dy * dy;
  std::vector<std::pair<f64, i32>> on;
  for (i32 v : tr.vertices()) {
    if (v == a || v == b) continue;
    const f64 cross = dx * (tr.y(v) - ay) - dy * (tr.x(v) - ax);
    const f64 along = (tr.x(v) - ax) * dx + (tr.y(v) - ay) * dy;
    if (std::fabs(cross) < 1e-9 * len2 && along > 0.0 && along < len2) on.push_back({along, v});
  }
  std::sort(on.begin(), on.end());
  V path{a};
  for (const auto& [along, v] : on) path.push_back(v);
  path.push_back(b);
  return path;
}

// Every cloud of the corpus over its hull, with a structural polyline
// through every 23rd point that has no other point within 0.01 (so that each
// line vertex is a vertex of the TIN), taken in x order so that the line
// cannot cross itself: a valid TIN, the plain star search's tables, every
// segment an edge or, where it runs through other vertices (the runs of the
// collinear cloud), a chain of edges between them, and a constrained
// Delaunay triangulation of those edges. The swap test of the main
// triangulation compares angles, which cannot order points 1e-5 apart on a
// circle 3 across, so the duplicates cloud is held to validity only.
TEST(StructTriangulation, EveryCorpusCloudOverItsHull) {
  for (const tritest::Named& c : tritest::corpus(400)) {
    SCOPED_TRACE(c.what);
    Stri s;
    for (const auto& [x, y] : c.xy) s.add(x, y);
    V line;
    for (i32 i = 1; i <= s.n; i += 23) {
      bool alone = true;
      for (i32 j = 1; j <= s.n && alone; ++j)
        alone = j == i || std::hypot(c.xy[j - 1].first - c.xy[i - 1].first,
                                     c.xy[j - 1].second - c.xy[i - 1].second) >= 0.01;
      if (alone) line.push_back(i);
    }
    std::sort(line.begin(), line.end(), [&](i32 a, i32 b) {
      return c.xy[a - 1].first < c.xy[b - 1].first ||
             (c.xy[a - 1].first == c.xy[b - 1].first && c.xy[a - 1].second < c.xy[b - 1].second);
    });
    s.line(line);
    Stri p = s;
    ASSERT_EQ(s.run(), 0);
    ASSERT_EQ(p.run(true), 0);
    EXPECT_EQ(s.t, p.t);
    EXPECT_EQ(s.nb, p.nb);
    EXPECT_EQ(s.fl, p.fl);
    const tritest::Tin tr = s.tin();
    tritest::expect_valid_tin(tr);
    std::vector<std::pair<i32, i32>> edges;
    for (const auto& [a, b] : s.segments()) {
      const V path = vertices_along(tr, a, b);
      for (size_t k = 0; k + 1 < path.size(); ++k) {
        EXPECT_TRUE(tr.has_edge(path[k], path[k + 1])) << a << "-" << b;
        edges.push_back({path[k], path[k + 1]});
      }
    }
    if (c.what != "duplicates") tritest::expect_constrained_delaunay(tr, edges);
  }
}

// The hull mode over point sets with a point within the near-vertical step
// (1e-5) right of a hull side, below the corner where that side ends: the
// hull ring turned inwards there and the TIN lost the triangle under the
// top side or the corner itself. The TIN covers the hull (twice its area by
// hand), every point is a vertex, every triangle exactly clockwise; a
// structural line along the left side is forced through the point beside
// it. Cases: the square of side 60 with a point 3 steps right of its left
// side, a line along that side from its middle (0, 30) to the top corner
// (the ring returned holds the line's end and the point on that side);
// the same 5e-6 right of it and one more
// lower down; a sliver 0.003 wide whose leftmost point has a point 5 steps
// right of it (the two within rounding: that one need not be a vertex);
// a 7 x 7 lattice 10 apart with eleven points on its lines and inside, two
// lines between lattice points; an 8 x 8 one with a line up its left side
// past a point a rounding step beside it (which the line passes through).
// Moved by 10 (no coordinate a step from 0, of the size of denormals, which
// no exact sign settles) and to national-grid coordinates, the steps of x
// and y taken after the move.
TEST(StructTriangulation, HullModeCoversTheHullBesideANearVerticalStep) {
  using Pt = support::SteppedXY;
  struct Case {
    std::vector<Pt> points;
    std::vector<V> lines;
    std::vector<i32> ring;  // closed; empty: not checked
    f64 area2;
  };
  const std::vector<Pt> lattice = support::lattice_with_near_vertical_step();
  // An 8 x 8 lattice 10 apart with nine points on its lines and inside; the
  // line runs up its left side from (0, 30) to the top corner, a point 3
  // steps right of that side at y = 65.
  std::vector<Pt> lattice8;
  for (i32 i = 0; i <= 7; ++i)
    for (i32 j = 0; j <= 7; ++j) lattice8.push_back({10.0 * i, 10.0 * j, 0, 0});
  const std::vector<Pt> extra8 = {{50, 16.666666666666664, -2, 4},
                                  {0, 65, 3, 0},
                                  {66.666666666666671, 56.666666666666664, -3, 0},
                                  {44, 40, 0, 0},
                                  {40, 67.5, -4, 0},
                                  {5, 50, 0, 0},
                                  {50, 65, 0, 0},
                                  {20, 0, 0, 0},
                                  {30, 70, 0, 0}};
  lattice8.insert(lattice8.end(), extra8.begin(), extra8.end());
  const std::vector<Case> cases = {
      {{{0, 0, 0, 0},
        {0, 60, 0, 0},
        {60, 0, 0, 0},
        {60, 60, 0, 0},
        {0, 58, 3, 0},
        {30, 30, 0, 0},
        {0, 30, 0, 0}},
       {{7, 2}},
       {1, 7, 5, 2, 4, 3, 1},
       7200.0},
      {support::square_with_points_beside_a_side(), {}, {1, 5, 2, 4, 3, 1}, 7200.0},
      {{{20, 80, -3, 0}, {20, 90, 0, 0}, {20, 80, 2, 0}, {20.003, 50, 0, 0}, {20, 50, 0, 0}},
       {},
       {1, 2, 4, 5, 1},
       0.12},
      {lattice, {{24, 32}, {11, 14}}, {}, 7200.0},
      {lattice8, {{4, 8}}, {}, 9800.0},
      // The ring ran down from (30, 40) to (30 + 1 step, 18) and back up to
      // (30 + 2 steps, 23.3) before it went on to (40, 40): that fold and the
      // corner it covered are no hull corners.
      {{{0, 0, 0, 0},
        {0, 40, 0, 0},
        {40, 0, 0, 0},
        {40, 40, 0, 0},
        {30, 40, 0, 0},
        {30, 18, 1, 0},
        {30, 23.333333333333332, 2, 0}},
       {},
       {1, 2, 5, 4, 3, 1},
       3200.0},
      // The same zigzagging: down from (5, 6) to 5.2, 2.25, back up to 5.5.
      {{{0, 0, 0, 0},
        {0, 6, 0, 0},
        {6, 0, 0, 0},
        {6, 6, 0, 0},
        {5, 6, 0, 0},
        {5, 5.2, 1, 0},
        {5, 2.25, 2, 0},
        {5, 5.5, 3, 0}},
       {},
       {1, 2, 5, 4, 3, 1},
       72.0},
      // Down from (5, 6) to 5.5, 2, back up to 3.5, 5.2.
      {{{0, 0, 0, 0},
        {0, 6, 0, 0},
        {6, 0, 0, 0},
        {6, 6, 0, 0},
        {5, 6, 0, 0},
        {5, 5.5, 1, 0},
        {5, 2, 2, 0},
        {5, 3.5, 3, 0},
        {5, 5.2, 4, 0}},
       {},
       {1, 2, 5, 4, 3, 1},
       72.0},
      // A fold down the right side and back up stays: its points are on the
      // hull.
      {{{0, 0, 0, 0}, {0, 40, 0, 0}, {40, 0, 3, 0}, {40, 40, 0, 0}, {40, 10, 1, 0}, {40, 30, 2, 0}},
       {},
       {1, 2, 4, 5, 6, 3, 1},
       3200.0},
  };
  const auto step = support::stepped;
  for (const f64 ox : {10.0, 5e5}) {
    const f64 oy = ox == 10.0 ? 10.0 : 5e6;
    for (size_t c = 0; c < cases.size(); ++c) {
      SCOPED_TRACE(testing::Message() << "case " << c << ", frame " << ox);
      const Case& k = cases[c];
      Stri s;
      for (const Pt& p : k.points) s.add(step(ox + p.x, p.sx), step(oy + p.y, p.sy), 1.0);
      for (const V& l : k.lines) s.line(l);
      s.mode = 2;
      ASSERT_EQ(s.run(), 0);
      if (!k.ring.empty()) {
        EXPECT_EQ(V(s.bnd.begin(), s.bnd.begin() + std::abs(s.nbnd)), k.ring);
      }
      const tritest::Tin tr = s.tin();
      tritest::expect_valid_tin(tr);
      long double area2 = 0.0L;
      for (i32 j = 1; j <= tr.nt; ++j) {
        const i32 a = tr.v(1, j), b = tr.v(2, j), d = tr.v(3, j);
        EXPECT_EQ(detail::area2_exact_sign(tr.x(a), tr.y(a), tr.x(b), tr.y(b), tr.x(d), tr.y(d)),
                  -1)
            << "triangle " << j;
        const auto x = [&](i32 v) { return static_cast<long double>(tr.x(v) - ox); };
        const auto y = [&](i32 v) { return static_cast<long double>(tr.y(v) - oy); };
        area2 -= (x(b) - x(a)) * (y(d) - y(a)) - (y(b) - y(a)) * (x(d) - x(a));
      }
      EXPECT_NEAR(static_cast<f64>(area2), k.area2, 1e-6 * k.area2);
      // Every point a vertex, or within 1e-9 of one.
      const std::set<i32> used = tr.vertices();
      for (i32 i = 1; i <= s.n; ++i) {
        bool near = used.count(i) != 0;
        for (const i32 v : used)
          near =
              near || (std::fabs(tr.x(v) - tr.x(i)) < 1e-9 && std::fabs(tr.y(v) - tr.y(i)) < 1e-9);
        EXPECT_TRUE(near) << "point " << i << " left out";
      }
      if (c == 0) {
        EXPECT_TRUE(tr.has_edge(7, 5));
        EXPECT_TRUE(tr.has_edge(5, 2));
      }
    }
  }
}

// The forcing in the numbers of the triangulation's renumbered run, in the
// forcing's own grid order and in the caller's numbers with every star
// scanned: the same status, tables, points, flags, boundary, lines and
// records, over modes 1 to 4 (mode 3 above the constrained limit), random
// terrain with lines, a lattice with lines along its rows and diagonals
// (segments through vertices), repeated points, lines naming the later of
// two points at one place (no vertex), lines that leave the rings
// of mode 4 (crossing points added to the table), a line from a ring vertex
// numbered after N0 whose row those crossing points would reach, trimming,
// crossings recorded, at the origin and at national-grid coordinates.
TEST(StructTriangulation, RunOrderForcingAsGridOrderAndPlain) {
  struct Case {
    const char* name;
    i32 mode;
    i32 kind;  // 0 terrain, 1 lattice, 2 terrain with repeats, 3 lines leaving the ring,
               // 4 lines leaving the ring with repeats, 5 lines naming repeats
    i32 npts, trim, xmode;
    bool late = false;         // ring vertices numbered after N0, active points outside the ring
    bool corner_line = false;  // a line from a ring vertex numbered after N0
  };
  const Case cases[] = {
      {"terrain hull", 2, 0, 700, 0, 0},
      {"terrain no boundary", 1, 0, 500, 0, 0},
      {"terrain ring", 3, 0, 10050, 0, 0},
      {"lattice hull", 2, 1, 0, 0, 0},
      {"lattice ring", 3, 1, 0, 0, 0},
      {"repeats hull", 2, 2, 400, 0, 0},
      // Line points named by their later repeat, which is no vertex: the
      // vertex standing in for it found in each way's numbers.
      {"lines naming repeats, hull", 2, 5, 400, 0, 0},
      {"lines naming repeats, no boundary", 1, 5, 400, 0, 0},
      {"lines naming repeats, recorded", 2, 5, 300, 0, 1},
      {"leaving the rings", 4, 3, 600, 0, 0},
      {"trimmed", 2, 0, 400, 2, 0},
      {"recorded", 2, 0, 300, 0, 1},
      // The ring's corners after N0 and points outside it: vertex numbers
      // missing from 1..N0 at its end, so the largest vertex number differs
      // between the caller's numbers and the run's.
      {"late ring vertices", 4, 4, 600, 0, 0, true},
      {"late ring vertices, few points", 4, 3, 150, 0, 0, true},
      {"late ring vertices, large", 3, 2, 10050, 0, 0, true},
      // The crossings the noding adds reach that ring vertex's row.
      {"late ring vertices, a line from one", 4, 3, 150, 0, 0, true, true},
  };
  i32 compared = 0;
  for (const Case& c : cases)
    for (const f64 ox : {0.0, 5e5})
      for (const unsigned seed : {41u, 42u}) {
        const f64 oy = ox == 0.0 ? 0.0 : 5e6;
        Stri s;
        std::mt19937 gen(seed);
        std::uniform_real_distribution<f64> u(0.0, 100.0);
        auto add = [&](f64 x, f64 y) { return s.add(ox + x, oy + y, 0.1 * x + 0.05 * y); };
        if (c.kind == 1) {
          // 41 x 41 lattice, lines along rows 10 and 30, a diagonal and an
          // antidiagonal through lattice points (through vertices).
          for (i32 j = 0; j <= 40; ++j)
            for (i32 i = 0; i <= 40; ++i) add(2.5 * i, 2.5 * j);
          auto at = [](i32 i, i32 j) { return 1 + j * 41 + i; };
          s.line({at(2, 10), at(20, 10), at(38, 10)});
          s.line({at(1, 30), at(39, 30)});
          s.line({at(3, 3), at(37, 37)});
          s.line({at(5, 35), at(35, 5)});
          if (seed == 42u) s.line({at(0, 1), at(40, 2)});  // between lattice rows
        } else {
          for (i32 i = 0; i < c.npts; ++i) {
            const f64 x = u(gen), y = u(gen);
            add(x, y);
            if ((c.kind == 2 || c.kind == 4) && i % 7 == 0) add(x, y);  // the same point again
          }
          const i32 lines = 5;
          for (i32 l = 0; l < lines; ++l) {
            V v;
            const f64 y0 = 100.0 * (l + 0.5) / lines;
            const bool out = c.kind == 3 || c.kind == 4;
            const f64 x0 = out ? -20.0 : 5.0, x1 = out ? 120.0 : 95.0;
            for (i32 k = 0; k < 12; ++k) {
              const f64 x = x0 + (x1 - x0) * k / 11, y = y0 + 3.0 * std::sin(0.9 * k + l);
              const i32 q = add(x, y);
              v.push_back(c.kind == 5 && k % 3 == 1 ? add(x, y) : q);
            }
            s.line(v);
          }
        }
        // Mode 4: a line from A inside the rings out through them, through
        // the point M on its way: A-M is forced, up to the crossing point
        // the noding adds where the line leaves the rings.
        i32 A = 0, M = 0;
        if (c.kind == 3 || c.kind == 4) {
          A = add(30.0, 60.0);
          M = add(60.0, 60.0);
          s.line({A, add(130.0, 60.0)});
        }
        i32 P = 0, corner = 0;
        if (c.late) {
          // Active points outside the ring (at its lower left, away from
          // the run's last cells), the last one repeated.
          for (i32 i = 0; i < 8; ++i) add(-8.0 + 0.5 * i, 2.0 + i);
          add(-4.0, 1.0);
          add(-4.0, 1.0);
          if (c.corner_line) P = add(5.0, 96.0);
          s.n0 = s.n;
        }
        if (c.mode == 3 || c.mode == 4) {
          const bool inner = c.mode == 4 && !c.late;
          const f64 lo = inner ? 10.0 : -1.0, hi = inner ? 90.0 : 101.0;
          const i32 c1 = add(lo, lo), c2 = add(lo, hi), c3 = add(hi, hi), c4 = add(hi, lo);
          s.bnd = {c1, c2, c3, c4, c1};
          if (c.corner_line) {
            corner = c2;
            s.line({c2, P});  // from the corner (-1, 101) in over the hull
          }
        }
        s.mode = c.mode;
        s.trim = c.trim;
        s.lmax = 6.0;
        s.xmode = c.xmode;
        Stri g = s, p = s;
        const i32 rs = s.run();
        const i32 rg = g.run_by(TIN_TRIANGULATE_STRUCT_GRID_ORDER);
        const i32 rp = p.run(true);
        const std::string at =
            std::string(c.name) + " x0 " + std::to_string(ox) + " seed " + std::to_string(seed);
        for (const Stri* o : {&g, &p}) {
          const char* way = o == &g ? " grid order" : " plain";
          EXPECT_EQ(rs, o == &g ? rg : rp) << at << way;
          EXPECT_EQ(s.nt, o->nt) << at << way;
          EXPECT_EQ(s.t, o->t) << at << way;
          EXPECT_EQ(s.nb, o->nb) << at << way;
          EXPECT_EQ(s.n, o->n) << at << way;
          EXPECT_EQ(s.pt, o->pt) << at << way;
          EXPECT_EQ(s.fl, o->fl) << at << way;
          EXPECT_EQ(s.nbnd, o->nbnd) << at << way;
          EXPECT_EQ(s.bnd, o->bnd) << at << way;
          EXPECT_EQ(s.nsl, o->nsl) << at << way;
          EXPECT_EQ(s.sl, o->sl) << at << way;
          EXPECT_EQ(s.nrec, o->nrec) << at << way;
          EXPECT_EQ(s.rec, o->rec) << at << way;
          EXPECT_EQ(s.xp, o->xp) << at << way;
        }
        if (c.kind == 3 || c.kind == 4) {
          EXPECT_GT(s.n, s.n0) << at << ": the rings' crossings added";
          EXPECT_TRUE(s.tin().has_edge(A, M)) << at;
        }
        if (corner != 0) {
          // The corner a line names keeps its point; the count covers it.
          EXPECT_EQ(s.pt[3 * (corner - 1)], ox - 1.0) << at;
          EXPECT_EQ(s.pt[3 * (corner - 1) + 1], oy + 101.0) << at;
          EXPECT_GE(s.n, corner) << at;
        }
        if (c.trim == 0 && c.xmode == 0 && rs == 0) {
          // The lines are forced: a valid TIN holding every segment between
          // two of its vertices as an edge or a chain of edges.
          const tritest::Tin tr = s.tin();
          tritest::expect_valid_tin(tr);
          const std::set<i32> used = tr.vertices();
          for (const auto& [a, b] : s.segments()) {
            if (used.count(a) == 0 || used.count(b) == 0) continue;
            const V path = vertices_along(tr, a, b);
            for (size_t i = 0; i + 1 < path.size(); ++i)
              EXPECT_TRUE(tr.has_edge(path[i], path[i + 1]))
                  << at << ": " << path[i] << "-" << path[i + 1];
          }
          ++compared;
        }
      }
  EXPECT_GE(compared, 20);
}

// Whether a-b and c-d cross properly (each pair strictly on either side of
// the other's line, by exact signs).
bool cross_exactly(const tritest::Tin& tr, i32 a, i32 b, i32 c, i32 d) {
  auto side = [&](i32 u, i32 v, i32 w) {
    return detail::area2_exact_sign(tr.x(u), tr.y(u), tr.x(v), tr.y(v), tr.x(w), tr.y(w));
  };
  const i32 sc = side(a, b, c), sd = side(a, b, d), sa = side(c, d, a), sb = side(c, d, b);
  return sc * sd == -1 && sa * sb == -1;
}

// Every structural segment of s between two vertices of its TIN (a line
// point that is no vertex taken at the nearest vertex within 0.00001 of it
// on both axes, which stands in for it) is a row of edges through vertices
// within 0.00001 of it, unless a segment forced after it crosses it
// properly (the later segment takes it away by right).
void expect_segments_made(const Stri& s, const std::string& at) {
  const tritest::Tin tr = s.tin();
  tritest::expect_valid_tin(tr);
  const std::set<i32> used = tr.vertices();
  auto vertex = [&](i32 p) {
    if (used.count(p) != 0) return p;
    i32 best = 0;
    f64 d = INFINITY;
    for (const i32 v : used)
      if (std::fabs(tr.x(v) - tr.x(p)) <= 1e-5 && std::fabs(tr.y(v) - tr.y(p)) <= 1e-5 &&
          std::hypot(tr.x(v) - tr.x(p), tr.y(v) - tr.y(p)) < d) {
        d = std::hypot(tr.x(v) - tr.x(p), tr.y(v) - tr.y(p));
        best = v;
      }
    return best;
  };
  std::vector<std::pair<i32, i32>> ends;
  for (const auto& [a, b] : s.segments()) ends.push_back({vertex(a), vertex(b)});
  std::vector<V> joined(s.n + 1);  // the vertices joined to each by an edge
  for (i32 j = 1; j <= tr.nt; ++j)
    for (i32 k = 1; k <= 3; ++k) {
      const i32 u = tr.v(k, j), v = tr.v(k % 3 + 1, j);
      joined[u].push_back(v);
      joined[v].push_back(u);
    }
  for (size_t i = 0; i < ends.size(); ++i) {
    const auto [a, b] = ends[i];
    if (a == 0 || b == 0 || a == b) continue;
    const f64 dx = tr.x(b) - tr.x(a), dy = tr.y(b) - tr.y(a), len = std::hypot(dx, dy);
    auto near = [&](i32 v) {
      const f64 ex = tr.x(v) - tr.x(a), ey = tr.y(v) - tr.y(a);
      const f64 along = (ex * dx + ey * dy) / len;
      return std::fabs(dx * ey - dy * ex) / len <= 1e-5 && along > -1e-5 && along < len + 1e-5;
    };
    // A walk over the edges from a through vertices near a-b.
    std::set<i32> seen{a};
    V todo{a};
    bool row = false;
    while (!todo.empty() && !row) {
      const i32 u = todo.back();
      todo.pop_back();
      for (const i32 v : joined[u]) {
        if (v == b) row = true;
        if (!row && near(v) && seen.insert(v).second) todo.push_back(v);
      }
    }
    bool taken = false;
    for (size_t j = i + 1; j < ends.size() && !taken; ++j)
      taken = ends[j].first != 0 && ends[j].second != 0 &&
              cross_exactly(tr, a, b, ends[j].first, ends[j].second);
    EXPECT_TRUE(row || taken) << at << ": segment " << a << "-" << b;
  }
}

// The call given run in run order, grid order and the plain way: status 0
// each way, every segment made (expect_segments_made) and the same tables.
void expect_made_every_way(const Stri& given, const std::string& at) {
  Stri s = given, g = given, p = given;
  EXPECT_EQ(s.run(), 0) << at;
  expect_segments_made(s, at);
  EXPECT_EQ(g.run_by(TIN_TRIANGULATE_STRUCT_GRID_ORDER), 0) << at;
  EXPECT_EQ(p.run(true), 0) << at;
  for (const Stri* o : {&g, &p}) {
    EXPECT_EQ(s.nt, o->nt) << at;
    EXPECT_EQ(s.t, o->t) << at;
    EXPECT_EQ(s.nb, o->nb) << at;
    EXPECT_EQ(s.fl, o->fl) << at;
  }
}

// Seven points reduced from a searched call: the line 3 4 5 2 4 runs back
// through its own vertex 4, over the hull, with 6-7 beside it.
const std::vector<std::pair<f64, f64>> kBackOverHull = {
    {0x1.79d023ee59797p+5, 0x1.2f2e06f821e66p+6}, {0x1.f8b4268dfc732p+5, 0x1.70c408f6e2283p+5},
    {0x1.75bb9feabdc22p+6, 0x1.a71d43e4be8e4p+0}, {0x1.6431643e9e38bp+5, 0x1.502b815a1423p+6},
    {0x1.283a0ff544a9p+6, 0x1.61d0b43895ec1p+1}, {0x1.e0dd799e6f9a7p+5, 0x1.4aa7d599d9e98p+4},
    {0x1.5b96b4e18fc02p+6, 0x1.409b4c5927639p+6}};

// A segment whose piece a later segment's forcing takes away without
// crossing it: the cavity of a segment that runs past a duplicate of a line
// point (the duplicate left out, its vertex standing in for it) encloses
// triangles around that vertex and rebuilds them, an earlier segment's edge
// among them; or a segment meeting two others at one vertex. Found by a
// search of random calls. The piece is made again by exact signs: status 0
// with every segment a row of edges (or one a later segment crosses), in
// the frame at the origin and moved to (5e5, 5e6); the three ways of
// forcing agree.
TEST(StructTriangulation, PieceTakenByALaterSegmentThatDoesNotCrossIsMadeAgain) {
  struct Fixture {
    const char* name;
    i32 mode;
    f64 ox, oy;  // the frame the points are given in
    std::vector<std::pair<f64, f64>> xy;
    V sl;  // the lines, 0 between them
    bool ring;  // the last four points a ring round the rest
  };
  const Fixture fixtures[] = {
      {"duplicate on a line that crosses itself",
       3,
       0.0,
       0.0,
       {{85, 30},
        {85, 55},
        {60, 5},
        {0x1.7ca051cc08f72p+6, 0x1.bb7d724febac9p+5},
        {0x1.ebedf7725a8c2p+5, 0x1.37243a9f86724p+4},
        {0x1.7ca051cc08f72p+6, 0x1.bb7d724febac9p+5},
        {0x1.7433357bec63fp+5, 0x1.107f9ab113f02p+0},
        {0x1.1c542bed54f53p+5, 0x1.55dbc9cc1c172p+3},
        {0x1.f501c8cd3ab4ep+3, 0x1.af71eadb2f2aap+5},
        {-1, -1},
        {-1, 101},
        {101, 101},
        {101, -1}},
       {4, 5, 0, 7, 6, 8, 9, 3},
       true},
      {"three lines from one vertex",
       3,
       5e5,
       5e6,
       {{500065, 5000035},
        {500070, 5000025},
        {500005, 5000080},
        {0x1.e85c3aaf13a7fp+18, 0x1.312d70e2c23a4p+22},
        {0x1.e84b65d4c4da4p+18, 0x1.312d1d6044c24p+22},
        {0x1.e8586af5178a3p+18, 0x1.312d67d1477ecp+22},
        {0x1.e84bfb9df5f39p+18, 0x1.312dd88b9a1bep+22},
        {0x1.e856e4842140bp+18, 0x1.312d175582c76p+22},
        {499999, 4999999},
        {499999, 5000101},
        {500101, 5000101},
        {500101, 4999999}},
       {4, 5, 0, 4, 6, 0, 4, 7, 3, 8},
       true},
      {"a line back through its vertex, over the hull",
       2,
       0.0,
       0.0,
       kBackOverHull,
       {3, 4, 5, 2, 4, 0, 6, 7},
       false},
  };
  for (const Fixture& f : fixtures)
    for (const bool moved : {false, true}) {
      // The other frame: the given one moved to the origin or from it.
      const f64 mx = moved ? (f.ox == 0.0 ? 5e5 : -f.ox) : 0.0;
      const f64 my = moved ? (f.oy == 0.0 ? 5e6 : -f.oy) : 0.0;
      const std::string at = std::string(f.name) + (moved ? " moved" : "");
      Stri s;
      for (const auto& [x, y] : f.xy) s.add(x + mx, y + my, 1.0);
      if (f.ring) {
        const i32 n = s.n;
        s.bnd = {n - 3, n - 2, n - 1, n, n - 3};
      }
      V line;
      for (const i32 v : f.sl) {
        if (v == 0) {
          s.line(line);
          line.clear();
        } else {
          line.push_back(v);
        }
      }
      s.line(line);
      s.mode = f.mode;
      // Every piece taken can be made again here: status 0, nothing lost.
      expect_made_every_way(s, at);
    }
}

// Long lines through many vertices make more pieces than the file of made
// pieces first has room for (the lines' entries, the points and 1024): the
// rows and columns of a 38 x 38 lattice, each given by its two ends, cut at
// every lattice point on it (2 x 38 x 37 pieces against about 2,700). A
// segment forced after them whose piece a later one takes away without
// crossing it (a line back through its own vertex, beside the lattice) is
// still made again: the file grows. Each frame, status 0, every segment a
// row of edges, the same tables in run order, grid order and plain.
TEST(StructTriangulation, PieceTakenAfterManyPiecesIsMadeAgain) {
  constexpr i32 m = 38;
  for (const bool moved : {false, true}) {
    const f64 ox = moved ? 5e5 : 0.0, oy = moved ? 5e6 : 0.0;
    const std::string at = moved ? "at (5e5, 5e6)" : "at the origin";
    Stri s;
    for (const auto& [x, y] : kBackOverHull) s.add(x + ox, y + oy, 1.0);
    const i32 first = s.n + 1;  // the lattice from x = 200, unit steps
    for (i32 j = 0; j < m; ++j)
      for (i32 i = 0; i < m; ++i) s.add(ox + 200 + i, oy + j, 1.0);
    auto point = [&](i32 i, i32 j) { return first + j * m + i; };
    for (i32 j = 0; j < m; ++j) s.line({point(0, j), point(m - 1, j)});
    for (i32 i = 0; i < m; ++i) s.line({point(i, 0), point(i, m - 1)});
    s.line({3, 4, 5, 2, 4});
    s.line({6, 7});
    s.mode = 2;
    expect_made_every_way(s, at);
  }
}

// The diagonals both ways through every point of a 121 x 121 lattice, each
// line through all the points on it: a line of one way and one of the other
// meet at a lattice point (a vertex of both) or cross at a cell's centre,
// where the later line (the second way, given last) takes the earlier one's
// segment by right. Nothing is taken without a crossing, so nothing is made
// again: the second way's segments are all edges, and the first way's where
// no later one crosses them.
// An m x m lattice of unit spacing from (ox, oy), point (i, j) numbered
// 1 + j m + i, with every diagonal line of two or more points both ways:
// i - j = c, then i + j = c.
void add_diagonal_lattice(Stri& s, i32 m, f64 ox, f64 oy) {
  auto at = [m](i32 i, i32 j) { return 1 + j * m + i; };
  for (i32 j = 0; j < m; ++j)
    for (i32 i = 0; i < m; ++i) s.add(ox + i, oy + j, 0.0);
  for (i32 c = -(m - 2); c <= m - 2; ++c) {  // i - j = c
    V v;
    for (i32 j = 0; j < m; ++j)
      if (j + c >= 0 && j + c < m) v.push_back(at(j + c, j));
    s.line(v);
  }
  for (i32 c = 1; c <= 2 * m - 3; ++c) {  // i + j = c
    V v;
    for (i32 j = 0; j < m; ++j)
      if (c - j >= 0 && c - j < m) v.push_back(at(c - j, j));
    s.line(v);
  }
}

TEST(StructTriangulation, LatticeOfCrossingDiagonals) {
  constexpr i32 m = 121;
  Stri s;
  auto at = [](i32 i, i32 j) { return 1 + j * m + i; };
  add_diagonal_lattice(s, m, 0.0, 0.0);
  s.mode = 2;
  s.nmax = s.n + 10;
  ASSERT_EQ(s.run(), 0);
  const tritest::Tin tr = s.tin();
  tritest::expect_valid_tin(tr);
  std::set<std::pair<i32, i32>> edges;
  for (i32 j = 1; j <= tr.nt; ++j)
    for (i32 k = 1; k <= 3; ++k) {
      const i32 u = tr.v(k, j), v = tr.v(k % 3 + 1, j);
      edges.insert({std::min(u, v), std::max(u, v)});
    }
  // Every segment of the second way an edge: (i, j) to (i - 1, j + 1).
  i32 missing = 0;
  for (i32 j = 0; j + 1 < m; ++j)
    for (i32 i = 1; i < m; ++i)
      if (edges.count({at(i, j), at(i - 1, j + 1)}) == 0) ++missing;
  EXPECT_EQ(missing, 0);
}

// XMODE 1 records a crossing only where a crossed edge ends at a vertex of
// a line forced before in the call. The bucket insertion leaves each
// point's cell number as its flag, and those of cell 2 must not pass for
// such vertices. One line per call through a lattice, so that no crossing
// of two lines exists: every line is made (its pieces between the lattice
// points it runs through), nothing is recorded; at the origin and moved.
TEST(StructTriangulation, SingleLineRecordsNoCrossing) {
  constexpr i32 m = 15;
  constexpr f64 h = 100.0 / 7;
  for (const auto& [ox, oy] : std::vector<std::pair<f64, f64>>{{0, 0}, {5e5, 5e6}})
    for (const i32 mode : {2, 3})
      for (i32 c = 1; c <= 7; ++c)
        for (const bool right : {false, true}) {
          Stri s;
          auto at = [](i32 i, i32 j) { return 1 + j * m + i; };
          for (i32 j = 0; j < m; ++j)
            for (i32 i = 0; i < m; ++i) s.add(ox + i * h, oy + j * h, 0.0);
          const i32 c1 = s.add(ox - 10, oy - 10), c2 = s.add(ox - 10, oy + 210);
          const i32 c3 = s.add(ox + 210, oy + 210), c4 = s.add(ox + 210, oy - 10);
          if (mode == 3) s.bnd = {c1, c2, c3, c4, c1};
          // Slope -2 (or 2) from (0, 2c) down to (c, 0): through c - 1
          // lattice points between, crossing lattice edges beside them.
          s.line(right ? V{at(m - 1, 2 * c), at(m - 1 - c, 0)} : V{at(0, 2 * c), at(c, 0)});
          s.mode = mode;
          s.xmode = 1;
          const std::string where = "mode " + std::to_string(mode) + " c " + std::to_string(c) +
                                    (right ? " right" : " left") + (ox != 0 ? " moved" : "");
          ASSERT_EQ(s.run(), 0) << where;
          EXPECT_EQ(s.nrec, 0) << where;
          EXPECT_EQ(s.nxp, 0) << where;
          expect_segments_made(s, where);
        }
}

// Crossing mode 1 on a lattice of m x m points with every diagonal of both
// ways a line: each segment of the second way crosses the first way's
// diagonal of its cell at the cell's centre, so there are (m - 1)^2
// records, one per cell, and as many crossing points, the centres. The
// records and points looked up through their hashes give the tables of the
// plain forcing's scans bit for bit, and of the same call without scratch
// storage (every depth held: the scans), at the origin and moved; also
// where REC fills part way (segments taken back) and where records and
// points are held on entry (a record in reversed order, so that its segment
// is forced instead, a point within tol of a centre, which is reused).
TEST(StructTriangulation, CrossingModeOnALatticeAsThePlainScans) {
  constexpr i32 m = 31;
  constexpr i32 cells = (m - 1) * (m - 1);
  auto at = [](i32 i, i32 j) { return 1 + j * m + i; };
  auto same = [](const Stri& a, const Stri& b) {
    auto bits = [](const std::vector<f64>& v, i32 n) {
      std::vector<uint64_t> w(n);
      std::memcpy(w.data(), v.data(), sizeof(f64) * n);
      return w;
    };
    return a.n == b.n && a.nt == b.nt && a.nbnd == b.nbnd && a.nsl == b.nsl && a.nrec == b.nrec &&
           a.nxp == b.nxp && bits(a.pt, 3 * a.n) == bits(b.pt, 3 * b.n) &&
           std::vector<i8>(a.fl.begin(), a.fl.begin() + a.n) ==
               std::vector<i8>(b.fl.begin(), b.fl.begin() + b.n) &&
           V(a.t.begin(), a.t.begin() + 3 * a.nt) == V(b.t.begin(), b.t.begin() + 3 * b.nt) &&
           V(a.nb.begin(), a.nb.begin() + 3 * a.nt) == V(b.nb.begin(), b.nb.begin() + 3 * b.nt) &&
           V(a.bnd.begin(), a.bnd.begin() + std::abs(a.nbnd)) ==
               V(b.bnd.begin(), b.bnd.begin() + std::abs(b.nbnd)) &&
           V(a.sl.begin(), a.sl.begin() + a.nsl) == V(b.sl.begin(), b.sl.begin() + b.nsl) &&
           V(a.rec.begin(), a.rec.begin() + 6 * a.nrec) ==
               V(b.rec.begin(), b.rec.begin() + 6 * b.nrec) &&
           bits(a.xp, 2 * a.nxp) == bits(b.xp, 2 * b.nxp);
  };
  for (const auto& [ox, oy] : std::vector<std::pair<f64, f64>>{{0, 0}, {5e5, 5e6}})
    for (const i32 variant : {0, 1, 2}) {
      const std::string where = "variant " + std::to_string(variant) + (ox != 0 ? " moved" : "");
      Stri s;
      add_diagonal_lattice(s, m, ox, oy);
      s.mode = 2;
      s.xmode = 1;
      s.rmax = s.xpmax = 2 * cells;
      if (variant == 1) s.rmax = cells / 2;  // full part way: the rest is taken back
      if (variant == 2) {
        // The segment (3, 2)-(2, 3) across cell (2, 2) recorded on entry in
        // reversed order with the diagonal (2, 2)-(3, 3), the diagonal's
        // ends either way round (one is the reversed order of the lookup),
        // and a point within tol of the centre of cell (5, 7).
        s.rec = {3, at(2, 3), at(3, 2), at(2, 2), at(3, 3), 1,
                 3, at(2, 3), at(3, 2), at(3, 3), at(2, 2), 1};
        s.nrec = 2;
        s.xp = {ox + 5.5 + 0.0004, oy + 7.5 - 0.0004};
        s.nxp = 1;
      }
      Stri plain = s, bare = s;
      const i32 rc = s.run();
      EXPECT_EQ(rc, variant == 1 ? 6 : 0) << where;
      EXPECT_EQ(plain.run(true), rc) << where;
      {
        std::vector<std::unique_ptr<Scratch<char>>> held;
        for (i32 k = 0; k < kScratchDepth; ++k) held.push_back(std::make_unique<Scratch<char>>(1));
        EXPECT_EQ(bare.run(), rc) << where;
        while (!held.empty()) held.pop_back();  // given back deepest first
      }
      EXPECT_TRUE(same(s, plain)) << where;
      EXPECT_TRUE(same(s, bare)) << where;
      if (variant == 1) {
        EXPECT_EQ(s.nrec, cells / 2) << where;
        continue;
      }
      // One record per cell, its point the cell's centre (with the two
      // records given, cell (2, 2) not recorded again and cell (5, 7)'s
      // point the one given).
      EXPECT_EQ(s.nrec, variant == 2 ? cells + 1 : cells) << where;
      EXPECT_EQ(s.nxp, variant == 2 ? cells - 1 : cells) << where;
      std::set<std::pair<i32, i32>> centres;
      for (i32 k = 0; k < s.nxp; ++k) {
        const f64 cx = s.xp[2 * k] - ox - 0.5, cy = s.xp[2 * k + 1] - oy - 0.5;
        const f64 tol = k == 0 && variant == 2 ? 0.001 : 1e-6;
        EXPECT_NEAR(cx, std::round(cx), tol) << where;
        EXPECT_NEAR(cy, std::round(cy), tol) << where;
        centres.insert({static_cast<i32>(std::round(cx)), static_cast<i32>(std::round(cy))});
      }
      EXPECT_EQ(static_cast<i32>(centres.size()), s.nxp) << where;
      if (variant == 2) {
        EXPECT_TRUE(s.tin().has_edge(at(3, 2), at(2, 3))) << where;  // forced, not recorded
        EXPECT_EQ(s.xp[0], ox + 5.5 + 0.0004) << where;              // reused, as given
      }
    }
}

}  // namespace

}  // namespace tarvik::test_tin_construct_struct_tri
