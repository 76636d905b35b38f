// Embedding breaklines into an existing TIN: after the call every segment
// inside the outline is an edge, the triangles stay clockwise and cover the
// same area, the links are those of edge matching, inserted points on a
// plane take its height; the fast paths give the plain routines' results.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "planar/planar.hpp"
#include "support/delaunay_tin.hpp"
#include "support/fast_plain.hpp"
#include "support/tin.hpp"
#include "tin/construct/embed.hpp"
#include "tin/construct/region_rebuild.hpp"
#include "tin/edit/insert_existing.hpp"
#include "tin/query/vertex_tris.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_tin_construct_embed {

using namespace support;

namespace {

constexpr f64 kTol = 0.0001;

f64 plane(f64 x, f64 y) { return 2.0 * x + 3.0 * y + 1.0; }

std::vector<f64> uniform_xy(i32 n, f64 w, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<f64> u(0.0, w);
  std::vector<f64> xy;
  for (i32 i = 0; i < 2 * n; ++i) xy.push_back(u(gen));
  return xy;
}

// A TIN with its point count, flags and outline.
struct Surface {
  Tin g;
  i32 n = 0;
  std::vector<i8> fl;
  std::vector<i32> a;
  i32 na = 0;
  i32 nmax() const { return static_cast<i32>(g.pt.size() / 3); }
  void outline() {
    std::vector<i32> pairs(2 * a.size(), 0);
    ASSERT_EQ(TIN_BOUNDARY_PARTS(g.t.data(), g.nb.data(), g.nt, a.data(), na,
                                 static_cast<i32>(a.size()), pairs.data()),
              0);
  }
  // Appends a breakline vertex (a new point off the table) and returns it.
  i32 add(f64 x, f64 y, f64 z = kNoValue) {
    ++n;
    g.x(n) = x;
    g.y(n) = y;
    g.z(n) = z;
    return n;
  }
};

Surface surface(i32 npoints, unsigned seed, i32 extra_points = 2000, i32 extra_tris = 6000) {
  Surface s;
  const std::vector<f64> xy = uniform_xy(npoints, 100.0, seed);
  s.g = delaunay_tin(xy, plane, extra_points, extra_tris);
  s.n = npoints;
  s.fl.assign(s.nmax(), 0);
  s.a.assign(4000, 0);
  s.outline();
  return s;
}

// Polylines that do not cross one another: line k runs from left to right
// through the band lo + k w .. lo + (k + 1) w (w = (hi - lo) / lines), in
// `segs` segments with new vertices; parts separated by 0.
std::vector<i32> random_lines(Surface& s, i32 lines, i32 segs, f64 lo, f64 hi, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<f64> u(0.1, 0.9);
  const f64 w = (hi - lo) / lines, dx = (hi - lo) / segs;
  std::vector<i32> l;
  for (i32 k = 0; k < lines; ++k) {
    if (k > 0) l.push_back(0);
    for (i32 j = 0; j <= segs; ++j) {
      const f64 x = lo + dx * (j + (j == 0 || j == segs ? 0.0 : u(gen) - 0.5));
      l.push_back(s.add(x, lo + w * (k + u(gen))));
    }
  }
  return l;
}

bool tin_has_edge(const Tin& g, i32 a, i32 b) {
  i32 found = 0;
  TIN_HAS_EDGE(a, b, g.t.data(), g.nt, found);
  return found == 1;
}

// Every segment of l with a midpoint strictly inside the outline (by the
// ring test at a tolerance far below the points' spacing) is an edge.
::testing::AssertionResult inside_segments_are_edges(const Surface& s, const std::vector<i32>& l,
                                                     i32 nl) {
  for (i32 j = 0; j + 1 < nl; ++j) {
    const i32 a = std::abs(l[j]), b = std::abs(l[j + 1]);
    if (a == 0 || b == 0 || a == b) continue;
    const f64 x = (s.g.x(a) + s.g.x(b)) / 2.0, y = (s.g.y(a) + s.g.y(b)) / 2.0;
    if (PIP_RING_ALL(s.a.data(), s.na, s.g.pt.data(), Tin::LD, Tin::IX, Tin::IY, x, y, kTol) != 1)
      continue;
    if (!tin_has_edge(s.g, a, b))
      return ::testing::AssertionFailure() << "segment " << a << "-" << b << " is no edge";
  }
  return ::testing::AssertionSuccess();
}

i32 embed(Surface& s, std::vector<i32>& l, i32& nl) {
  const i32 capl = static_cast<i32>(l.size());
  const i32 capa = static_cast<i32>(s.a.size());
  return TIN_EMBED_BREAKLINES(s.g.pt.data(), Tin::LD, Tin::IX, Tin::IY, Tin::IZ, s.fl.data(), s.n,
                              s.nmax(), s.g.t.data(), s.g.nb.data(), s.g.nt, s.g.capacity(),
                              s.a.data(), s.na, capa, l.data(), nl, capl, kTol);
}

}  // namespace

TEST(EmbedBreaklines, EverySegmentInsideBecomesAnEdgeOfAValidTin) {
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    Surface s = surface(400, seed);
    const f64 area = total_area(s.g);
    const i32 n0 = s.n;
    std::vector<i32> l = random_lines(s, 6, 8, 2.0, 98.0, seed + 10);
    const i32 first_new = n0 + 1;
    i32 nl = static_cast<i32>(l.size());
    l.resize(4 * l.size(), 0);
    const i32 r = embed(s, l, nl);
    EXPECT_EQ(r, 0);
    if (r != 0) {
      for (i32 j = 0; j + 1 < nl; ++j)
        if (l[j] < 0)
          std::printf("missing %d-%d (%g %g)-(%g %g)\n", -l[j], l[j + 1], s.g.x(-l[j]),
                      s.g.y(-l[j]), s.g.x(std::abs(l[j + 1])), s.g.y(std::abs(l[j + 1])));
    }
    EXPECT_TRUE(inside_segments_are_edges(s, l, nl));
    for (i32 j = 0; j < nl; ++j) EXPECT_GE(l[j], 0);
    EXPECT_TRUE(valid_tin(s.g));
    // The links are exactly the neighbour table's rebuild.
    std::vector<i32> rebuilt(s.g.nb.size(), 0);
    TIN_BUILD_NEIGHBOURS(s.g.t.data(), s.g.nt, rebuilt.data());
    EXPECT_TRUE(std::equal(rebuilt.begin(), rebuilt.begin() + 3 * s.g.nt, s.g.nb.begin()));
    EXPECT_NEAR(total_area(s.g), area, 1e-9 * area);
    // The triangles cover the outline (noded, so it holds the crossings).
    EXPECT_NEAR(total_area(s.g), -ring_area(s.g.view(), s.a.data(), 1, s.na), 1e-9 * area);
    // On a plane every new vertex of the TIN gets the plane's height.
    std::vector<bool> used(s.n + 1, false);
    for (i32 k = 0; k < 3 * s.g.nt; ++k) used[s.g.t[k]] = true;
    for (i32 v = first_new; v <= s.n; ++v)
      if (used[v]) {
        EXPECT_NEAR(s.g.z(v), plane(s.g.x(v), s.g.y(v)), 1e-9);
      }
  }
}

TEST(EmbedBreaklines, LinesLeavingTheTinAreCutAtTheOutline) {
  Surface s = surface(300, 7);
  const f64 area = total_area(s.g);
  // Lines reaching out of the surface on all sides.
  std::vector<i32> l = random_lines(s, 5, 10, -30.0, 130.0, 17);
  i32 nl = static_cast<i32>(l.size());
  l.resize(4 * l.size(), 0);
  EXPECT_EQ(embed(s, l, nl), 0);
  EXPECT_TRUE(inside_segments_are_edges(s, l, nl));
  EXPECT_TRUE(valid_tin(s.g));
  EXPECT_NEAR(total_area(s.g), area, 1e-9 * area);
}

TEST(EmbedBreaklines, ALineWhollyOutsideForcesNothing) {
  Surface s = surface(100, 4);
  const std::vector<i32> t0(s.g.t.begin(), s.g.t.begin() + 3 * s.g.nt);
  std::vector<i32> l = {s.add(200, 200), s.add(250, 210), s.add(240, 260), 0, 0};
  i32 nl = 3;
  EXPECT_EQ(embed(s, l, nl), 0);
  EXPECT_EQ(std::vector<i32>(s.g.t.begin(), s.g.t.begin() + 3 * s.g.nt), t0);
}

TEST(EmbedBreaklines, AnEdgeAlreadyThereAndEmptyListsChangeNothing) {
  Surface s = surface(100, 5);
  const std::vector<i32> t0 = s.g.t;
  std::vector<i32> l = {s.g.T(1, 1), s.g.T(2, 1), 0, 0};
  i32 nl = 2;
  EXPECT_EQ(embed(s, l, nl), 0);
  EXPECT_EQ(s.g.t, t0);
  std::vector<i32> one = {s.g.T(1, 1), 0};
  i32 n1 = 1;
  EXPECT_EQ(embed(s, one, n1), 0);
  std::vector<i32> zeros = {0, 0, 0};
  i32 n3 = 3;
  EXPECT_EQ(embed(s, zeros, n3), 0);
  EXPECT_EQ(s.g.t, t0);
}

TEST(EmbedBreaklines, ASegmentAlongTheRingsThatIsNoEdgeIsReported) {
  // The 2 x 2 grid of side 10; the rings A are the triangle 2 (10,0),
  // 7 (0,20), 1 (0,0), and the line 2-7 runs along its side, across the
  // grid's edge 4-5: its midpoint lies on the rings, so it is not forced,
  // and it is no edge.
  Surface s;
  s.g = grid(2, 2, 10.0);
  s.g.link();
  s.n = 9;
  s.fl.assign(9, 0);
  s.a = {2, 7, 1, 2, 0, 0, 0, 0};
  s.na = 4;
  std::vector<i32> l = {2, 7, 0, 0};
  i32 nl = 2;
  EXPECT_EQ(embed(s, l, nl), -1);
  EXPECT_EQ(l[0], -2);
  EXPECT_EQ(l[1], 7);
}

TEST(EmbedBreaklines, ASegmentLeavingTheTinLeavesItUnchanged) {
  // The 2 x 2 grid of side 10 without its top right square (an L); the
  // rings A are the whole square 0..20, so the midpoint (15, 15) of the line
  // 6 (20,10) - 8 (10,20) lies inside them, but the segment runs outside the
  // TIN: its crossings never reach 8, no triangle is rewritten, and the
  // segment is reported.
  Surface s;
  s.g = grid3();
  s.g.t.resize(3 * 6);
  s.g.nt = 6;
  s.g.link();
  s.n = 9;
  s.fl.assign(9, 0);
  s.a = {1, 7, 9, 3, 1};
  s.a.resize(20, 0);
  s.na = 5;
  const std::vector<i32> t0 = s.g.t;
  std::vector<i32> l = {6, 8, 0, 0};
  i32 nl = 2;
  EXPECT_EQ(embed(s, l, nl), -1);
  EXPECT_EQ(s.g.nt, 6);
  EXPECT_EQ(s.g.t, t0);
  EXPECT_EQ(nl, 2);
  EXPECT_EQ(l[0], -6);
  EXPECT_EQ(l[1], 8);
}

TEST(EmbedBreaklines, AFullTriangleTableKeepsAValidTin) {
  Surface s = surface(200, 8);
  std::vector<i32> l = random_lines(s, 3, 10, 5.0, 95.0, 9);
  i32 nl = static_cast<i32>(l.size());
  l.resize(4 * l.size(), 0);
  const i32 nt0 = s.g.nt;
  // Room for a few insertions only.
  std::vector<i32> t(s.g.t.begin(), s.g.t.begin() + 3 * (nt0 + 5));
  std::vector<i32> nb(s.g.nb.begin(), s.g.nb.begin() + 3 * (nt0 + 5));
  s.g.t = t;
  s.g.nb = nb;
  EXPECT_EQ(embed(s, l, nl), 1);
  EXPECT_GE(s.g.nt, nt0);
  EXPECT_LE(s.g.nt, nt0 + 5);
  EXPECT_TRUE(valid_tin(s.g));
}

TEST(VertexInPoly, ASegmentOutsideTheOutlineNeedNotBeAnEdge) {
  Surface s = surface(100, 11);
  const i32 p = s.add(300, 300), q = s.add(310, 300);
  std::vector<i32> l = {p, q};
  i32 flag = -1;
  TIN_VERTEX_IN_POLY(s.g.pt.data(), Tin::LD, Tin::IX, Tin::IY, s.g.t.data(), s.g.nt, s.a.data(),
                     s.na, l.data(), 2, flag, kTol);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(l, (std::vector<i32>{p, q}));
}

TEST(SegEndsCheck, LongestFirstTiesKeepTheFirst) {
  Tin g;
  g.add_point(0, 0);
  g.add_point(3, 0);
  g.add_point(3, 4);  // 3-4 from 2: length 4
  g.add_point(7, 4);  // length 4 again
  g.add_point(7, 4);  // length 0
  std::vector<i32> l = {1, 2, 3, 4, 5};
  i32 pos = 0, a = 0, b = 0;
  TIN_SEG_ENDS_CHECK(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, l.data(), 5, pos, a, b);
  EXPECT_EQ(pos, 2);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 3);
  EXPECT_EQ(l[1], -2);
  TIN_SEG_ENDS_CHECK(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, l.data(), 5, pos, a, b);
  EXPECT_EQ(pos, 3);
  TIN_SEG_ENDS_CHECK(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, l.data(), 5, pos, a, b);
  EXPECT_EQ(pos, 1);
  TIN_SEG_ENDS_CHECK(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, l.data(), 5, pos, a, b);
  EXPECT_EQ(pos, 0);  // the zero-length segment is never chosen
}

TEST(ForceEdge, ARegionThatCannotBeRebuiltIsSwappedInstead) {
  // The 29 triangles a breakline segment crossed in a TIN of a million
  // points: they hold only 30 vertices (the strip touches itself at one), so
  // the cut outline is no pair of simple rings and the ear clipping leaves a
  // triangle out. The region is not written back; the segment 29-30 is
  // forced by swapping diagonals of the same triangles instead.
  const double xy[] = {
      224.64729008283007,
      713.60124699354594,
      223.78215091075245,
      712.92178310668032,
      230.71016223735293,
      713.79512184243004,
      229.74879591854065,
      712.57867094514984,
      231.06457218103949,
      713.56302249550731,
      228.67146615927095,
      712.0733627663966,
      226.34475646773748,
      712.99293038628844,
      224.09129318271172,
      712.95747368294224,
      230.97859633956247,
      712.41219846341653,
      221.82442779242737,
      713.36292308534121,
      231.57609426711392,
      712.65292842604617,
      228.82129726300667,
      713.00493758752998,
      223.38167476507141,
      714.72325832298441,
      226.33314891957372,
      712.11074535684986,
      230.53088978860751,
      712.53177837804617,
      225.81941743843797,
      712.990433700778,
      227.83223351316371,
      714.3434921566901,
      228.51822160689429,
      711.93635025236267,
      226.17762078866656,
      711.83270054358616,
      229.92588152655213,
      713.50153842252655,
      230.09140956889763,
      712.64524314894413,
      224.91385113723041,
      712.25462487449659,
      226.25871136153506,
      713.16534072074307,
      228.45120543163378,
      713.11238704529865,
      226.89463574369643,
      712.79589143688918,
      226.84583261453719,
      714.35474449805099,
      221.95866285895306,
      712.67239678066903,
      222.08044836305837,
      714.1831634581722,
      221.68000000000001,
      713.30561786433759,
      231.62,
      712.52503143255444,
  };
  const i32 tri[] = {
      10, 27, 29, 27, 10, 2,  2,  10, 28, 28, 13, 2,  1,  2, 13, 8,  2,  1,  8,  1,  22, 1,
      16, 22, 22, 16, 19, 19, 16, 14, 14, 16, 7,  25, 14, 7, 7,  23, 25, 26, 25, 23, 17, 25,
      26, 24, 25, 17, 25, 24, 18, 18, 24, 6,  24, 12, 6,  6, 12, 4,  4,  12, 20, 21, 4,  20,
      15, 4,  21, 15, 21, 20, 15, 20, 3,  5,  15, 3,  5,  9, 15, 5,  11, 9,  11, 30, 9,
  };
  Tin g;
  for (size_t i = 0; i + 1 < sizeof xy / sizeof xy[0]; i += 2) g.add_point(xy[i], xy[i + 1]);
  for (size_t i = 0; i + 2 < sizeof tri / sizeof tri[0]; i += 3)
    g.add_tri(tri[i], tri[i + 1], tri[i + 2]);
  g.link();
  ASSERT_TRUE(valid_tin(g));
  const f64 area = total_area(g);
  const i32 p = 29, q = 30;
  {
    Tin h = g;
    std::vector<i32> pairs(1000, 0), tris(501, 0), t2(3 * 501, 0), nb2(3 * 501, 0);
    i32 np = 0, nt = 0, st = 0, outcome = 0;
    TIN_EDGE_CROSSINGS(h.t.data(), h.nt, p, q, h.pt.data(), Tin::LD, Tin::IX, Tin::IY, pairs.data(),
                       np, tris.data(), nt, 500, st, kTol);
    ASSERT_EQ(st, 0);
    ASSERT_EQ(nt, 29);
    TIN_REBUILD_REGION_B(h.t.data(), h.nt, p, q, h.pt.data(), Tin::LD, Tin::IX, Tin::IY,
                         tris.data(), nt, t2.data(), nb2.data(), kTol, 1, outcome);
    EXPECT_EQ(outcome, -1);
    EXPECT_EQ(h.t, g.t);
  }
  const i32 seg[2] = {p, q};
  EXPECT_EQ(TIN_FORCE_EDGE(g.t.data(), g.nt, g.pt.data(), Tin::LD, Tin::IX, Tin::IY, seg, 2, kTol),
            0);
  EXPECT_TRUE(tin_has_edge(g, p, q));
  g.link();
  EXPECT_TRUE(valid_tin(g));
  EXPECT_NEAR(total_area(g), area, 1e-9 * area);
}

// ---- fast paths against their plain references ----------------------------

TEST(EmbedFastPaths, IndexedCrossingsEqualTheScans) {
  Surface s = surface(500, 21);
  VertexTris index;
  ASSERT_TRUE(index.build(s.g.t.data(), s.g.nt, s.n));
  std::mt19937 gen(5);
  std::uniform_int_distribution<i32> pick(1, s.n);
  for (i32 r = 0; r < 300; ++r) {
    const i32 p = pick(gen), q = pick(gen);
    std::vector<i32> pa(1000, 0), ta(501, 0), pb(1000, 0), tb(501, 0);
    i32 npa = 0, nta = 0, sa = 0, npb = 0, ntb = 0, sb = 0;
    TIN_EDGE_CROSSINGS(s.g.t.data(), s.g.nt, p, q, s.g.pt.data(), Tin::LD, Tin::IX, Tin::IY,
                       pa.data(), npa, ta.data(), nta, 500, sa, kTol);
    TIN_EDGE_CROSSINGS_INDEXED(index, s.g.t.data(), s.g.nt, p, q, s.g.pt.data(), Tin::LD, Tin::IX,
                               Tin::IY, pb.data(), npb, tb.data(), ntb, 500, sb, kTol);
    ASSERT_EQ(sa, sb) << p << "-" << q;
    ASSERT_EQ(npa, npb);
    ASSERT_EQ(nta, ntb);
    ASSERT_EQ(pa, pb);
    ASSERT_EQ(ta, tb);
  }
}

TEST(EmbedFastPaths, ForcingEqualsThePlainForcing) {
  for (unsigned seed : {31u, 32u}) {
    Surface s = surface(600, seed);
    std::vector<i32> l = random_lines(s, 5, 12, 2.0, 98.0, seed);
    i32 nl = static_cast<i32>(l.size());
    // The lines' vertices first, by the plain insertion.
    i32 st = 0;
    TIN_ADD_LIST_POINTS_plain(s.g.pt.data(), Tin::LD, Tin::IX, Tin::IY, Tin::IZ, s.n, s.fl.data(),
                              s.g.t.data(), s.g.nb.data(), s.g.nt, s.g.capacity(), l.data(), nl, st,
                              kTol, kNoValue, 2);
    ASSERT_EQ(st, 0);
    struct State {
      Surface s;
      std::vector<i32> l;
      i32 status = -9;
    };
    const State in{s, l};
    EXPECT_TRUE(fast_equals_plain(
        in,
        [&](State& x) {
          TIN_FORCE_SEGS_INSIDE(x.s.g.t.data(), x.s.g.nt, x.s.a.data(), x.s.na, x.s.g.pt.data(),
                                Tin::LD, Tin::IX, Tin::IY, x.l.data(), nl, kTol, x.status);
        },
        [&](State& x) {
          TIN_FORCE_SEGS_INSIDE_plain(x.s.g.t.data(), x.s.g.nt, x.s.a.data(), x.s.na,
                                      x.s.g.pt.data(), Tin::LD, Tin::IX, Tin::IY, x.l.data(), nl,
                                      kTol, x.status);
        },
        [](const State& x, const State& y) {
          if (x.status != y.status || x.s.g.nt != y.s.g.nt || x.l != y.l)
            return ::testing::AssertionFailure() << "status, count or marks differ";
          return same_bits(x.s.g.t, y.s.g.t);
        }));
  }
}

TEST(EmbedFastPaths, ListInsertionEqualsThePlainInsertion) {
  for (unsigned seed : {41u, 42u}) {
    Surface s = surface(800, seed, 4000, 10000);
    std::vector<i32> l = random_lines(s, 10, 30, -5.0, 105.0, seed);
    // Points on existing vertices and edges too.
    l.push_back(0);
    l.push_back(s.g.T(1, 5));
    l.push_back(s.add((s.g.x(s.g.T(1, 7)) + s.g.x(s.g.T(2, 7))) / 2.0,
                      (s.g.y(s.g.T(1, 7)) + s.g.y(s.g.T(2, 7))) / 2.0));
    const i32 nl = static_cast<i32>(l.size());
    struct State {
      Surface s;
      i32 status = -9;
    };
    const State in{s};
    EXPECT_TRUE(fast_equals_plain(
        in,
        [&](State& x) {
          TIN_ADD_LIST_POINTS(x.s.g.pt.data(), Tin::LD, Tin::IX, Tin::IY, Tin::IZ, x.s.n,
                              x.s.fl.data(), x.s.g.t.data(), x.s.g.nb.data(), x.s.g.nt,
                              x.s.g.capacity(), l.data(), nl, x.status, kTol, kNoValue, 2);
        },
        [&](State& x) {
          TIN_ADD_LIST_POINTS_plain(x.s.g.pt.data(), Tin::LD, Tin::IX, Tin::IY, Tin::IZ, x.s.n,
                                    x.s.fl.data(), x.s.g.t.data(), x.s.g.nb.data(), x.s.g.nt,
                                    x.s.g.capacity(), l.data(), nl, x.status, kTol, kNoValue, 2);
        },
        [](const State& x, const State& y) {
          if (x.status != y.status || x.s.g.nt != y.s.g.nt || x.s.fl != y.s.fl)
            return ::testing::AssertionFailure() << "status, count or flags differ";
          auto r = same_bits(x.s.g.t, y.s.g.t);
          if (!r) return r;
          r = same_bits(x.s.g.nb, y.s.g.nb);
          if (!r) return r;
          return same_bits(x.s.g.pt, y.s.g.pt);
        }));
  }
}

TEST(EmbedFastPaths, CheckEqualsThePlainCheck) {
  Surface s = surface(500, 51);
  std::vector<i32> l = random_lines(s, 6, 10, -10.0, 110.0, 52);
  i32 nl = static_cast<i32>(l.size());
  i32 st = 0;
  TIN_ADD_LIST_POINTS(s.g.pt.data(), Tin::LD, Tin::IX, Tin::IY, Tin::IZ, s.n, s.fl.data(),
                      s.g.t.data(), s.g.nb.data(), s.g.nt, s.g.capacity(), l.data(), nl, st, kTol,
                      kNoValue, 2);
  std::vector<i32> la = l, lb = l;
  i32 fa = -1, fb = -1;
  TIN_VERTEX_IN_POLY(s.g.pt.data(), Tin::LD, Tin::IX, Tin::IY, s.g.t.data(), s.g.nt, s.a.data(),
                     s.na, la.data(), nl, fa, kTol);
  TIN_VERTEX_IN_POLY_plain(s.g.pt.data(), Tin::LD, Tin::IX, Tin::IY, s.g.t.data(), s.g.nt,
                           s.a.data(), s.na, lb.data(), nl, fb, kTol);
  EXPECT_EQ(fa, fb);
  EXPECT_EQ(fa, 1);  // nothing was forced yet
  EXPECT_EQ(la, lb);
}

}  // namespace tarvik::test_tin_construct_embed
