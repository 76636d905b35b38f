// Edges split where other edges end on them.
#include "slopes/zones/outlines.hpp"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "slopes/zones/zone_fixture.hpp"

namespace tarvik::test_slopes_zones_outlines {

namespace {
struct Edges {
  std::vector<f64> P;
  std::vector<i32> e = std::vector<i32>(kEdgeFields * kZoneWork, 0);
  i32 count = 0;
  void point(f64 x, f64 y, f64 z) { P.insert(P.end(), {x, y, z}); }
  void edge(i32 s, i32 t, i32 l, i32 r, i32 kind) {
    const i32 v[kEdgeFields] = {s, t, l, r, kind, 0, t};
    for (i32 f = 0; f < kEdgeFields; ++f) e[kEdgeFields * count + f] = v[f];
    ++count;
  }
  std::vector<i32> rec(i32 j) const {
    return std::vector<i32>(e.begin() + kEdgeFields * (j - 1), e.begin() + kEdgeFields * j);
  }
};
}  // namespace

TEST(ZoneOutlines, AnEdgeEndingOnAnotherSplitsIt) {
  // Edge 1 along y = 0 (face 1 above); edge 2 comes down from above and ends
  // at (5, 0); edge 3 starts at (7, 0) and runs below; edge 4 ends at point
  // 7, which lies at point 1's place.
  Edges t;
  t.point(0, 0, 7);    // 1
  t.point(10, 0, 0);   // 2
  t.point(5, 5, 0);    // 3
  t.point(5, 0, 0);    // 4
  t.point(7, 0, 0);    // 5
  t.point(7, -5, 0);   // 6
  t.point(0, 0, 0);    // 7
  t.point(-5, 5, 0);   // 8
  t.edge(1, 2, 1, 0, kKindA);
  t.edge(3, 4, 2, 3, kKindDividing);
  t.edge(5, 6, 4, 5, kKindDividing);
  t.edge(8, 7, 6, 7, kKindDividing);
  ASSERT_EQ(SZN_SPLIT_AT_TOUCHES(t.P.data(), BandEdges{t.e.data(), t.count}, f32(0.001f)), 0);
  ASSERT_EQ(t.count, 6);
  // Above edge 1: edge 2's right face before (5, 0), its left face after;
  // below: edge 3's right face before (7, 0), its left face after.
  EXPECT_EQ(t.rec(1), (std::vector<i32>{1, 4, 3, 0, kKindA, 0, 4}));
  EXPECT_EQ(t.rec(2), (std::vector<i32>{4, 5, 2, 5, kKindA, 0, 5}));
  EXPECT_EQ(t.rec(3), (std::vector<i32>{5, 2, 2, 4, kKindA, 0, 2}));
  EXPECT_EQ(t.rec(4), (std::vector<i32>{3, 4, 2, 3, kKindDividing, 0, 4}));
  // The end at point 1's place takes point 1's height.
  EXPECT_EQ(t.P[3 * 6 + 2], 7.0);
}

TEST(ZoneOutlines, FacePolygonsFromFaceBucketsEqualThePlainScan) {
  // Random edge tables over a small lattice (touching and crossing edges,
  // faces outside 1..F, an edge with one face on both sides): the polygons,
  // the split table and the heights come out bit for bit as the plain
  // twin's, whatever its status.
  std::mt19937 rng(58);
  for (i32 rep = 0; rep < 300; ++rep) {
    const i32 F = 1 + rep % 12, np = 6 + rep % 20, ne = 2 + rep % 60;
    std::uniform_int_distribution<i32> pick(1, np), face(-1, F + 1), coord(0, 6);
    Edges t;
    for (i32 i = 0; i < np; ++i) t.point(coord(rng), coord(rng), i);
    for (i32 j = 0; j < ne; ++j) {
      const i32 a = pick(rng), b = pick(rng), l = face(rng);
      t.edge(a, b, l, j % 7 == 0 ? l : face(rng), kKindDividing);
    }
    Edges u = t;
    std::vector<i32> rec1(kEdgeFields * kZoneWork, -3), rec2 = rec1, rg1(2 * kZoneWork, -3),
        rg2 = rg1;
    i32 c1 = -1, c2 = -1;
    const i32 s1 = SZN_FACE_POLYGONS(t.P.data(), BandEdges{t.e.data(), t.count}, F,
                                     FacePolygons{rec1.data(), c1, rg1.data()}, f32(0.001f));
    const i32 s2 = SZN_FACE_POLYGONS_plain(u.P.data(), BandEdges{u.e.data(), u.count}, F,
                                           FacePolygons{rec2.data(), c2, rg2.data()}, f32(0.001f));
    ASSERT_EQ(s1, s2) << "rep " << rep;
    ASSERT_EQ(c1, c2);
    EXPECT_TRUE(rec1 == rec2 && rg1 == rg2 && t.e == u.e && t.count == u.count && t.P == u.P)
        << "rep " << rep;
  }
}

TEST(ZoneOutlines, SplitsAtTouchesThroughTheGridEqualThePlainScan) {
  // Random edge tables on a lattice (edges ending inside others, on one
  // line with them, sharing ends, degenerate, splits of pieces made by
  // earlier splits), some moved to national-grid coordinates, some with a
  // full table: table, heights and status bit for bit as the full scan's.
  std::mt19937 rng(5859);
  for (i32 rep = 0; rep < 200; ++rep) {
    const i32 side = 3 + rep % 18, np = 10 + rep % 90, ne = 5 + rep % 230;
    const f64 ox = rep % 5 == 4 ? 5e5 : 0.0, oy = rep % 5 == 4 ? 5e6 : 0.0;
    std::uniform_int_distribution<i32> pick(1, np), coord(0, side);
    Edges t;
    for (i32 i = 0; i < np; ++i) t.point(ox + 0.5 * coord(rng), oy + 0.5 * coord(rng), i);
    for (i32 j = 0; j < ne; ++j) t.edge(pick(rng), pick(rng), 1 + j % 5, 2 + j % 3, kKindDividing);
    // A table with little room left (the rest one-point records): the
    // splits run out of it.
    if (rep % 25 == 24)
      while (t.count < kZoneWork - 3) t.edge(1, 1, 1, 2, kKindDividing);
    Edges u = t;
    const i32 s1 = SZN_SPLIT_AT_TOUCHES(t.P.data(), BandEdges{t.e.data(), t.count}, f32(0.001f));
    const i32 s2 =
        SZN_SPLIT_AT_TOUCHES_plain(u.P.data(), BandEdges{u.e.data(), u.count}, f32(0.001f));
    ASSERT_EQ(s1, s2) << "rep " << rep;
    EXPECT_TRUE(t.e == u.e && t.count == u.count && t.P == u.P) << "rep " << rep;
  }
}

TEST(ZoneOutlines, OutlinesNodedWithRunsOfBEqualTheWholeNoding) {
  // The faces of bending bands (lines that meet included, some at
  // national-grid coordinates), and B with two points at one place (the
  // runs cannot be used; the whole noding answers): outlines, parts,
  // dividing edges, points and status bit for bit as the noding of every
  // line with the whole of B gives them.
  std::mt19937 rng(5958);
  for (i32 rep = 0; rep < 60; ++rep) {
    SCOPED_TRACE(rep);
    std::vector<zone_test::Vertex> a, b;
    zone_test::bent_band(rng, rep, a, b);
    zone_test::ZoneRun r;
    ASSERT_TRUE(r.enter(a, b));
    zone_test::Division d;
    d.run(r, SZN_DIVIDE_BAND);
    ASSERT_EQ(d.status, 0);
    if (rep % 10 == 9 && d.nB >= 4) {
      // A copy of B's second point 0.0005 off it, put in for its third.
      d.P.resize(3 * static_cast<size_t>(d.n + 1));
      const i32 v = d.B[1];
      d.P.insert(d.P.end(), {d.P[3 * (v - 1)] + 0.0005, d.P[3 * (v - 1) + 1], 0.0});
      d.P.resize(3 * static_cast<size_t>(d.nmax), 0.0);
      d.B[2] = ++d.n;
    }
    struct Out {
      std::vector<f64> P;
      i32 n = 0, nparts = 0, count = 0, ndivs = 0, status = -100;
      std::vector<i32> parts = std::vector<i32>(2 * 500, -3), list = std::vector<i32>(20000, -3),
                       divs = std::vector<i32>(2 * 500, -3);
    };
    Out o1, o2;
    for (Out* o : {&o1, &o2}) {
      o->P = d.P;
      o->n = d.n;
      const auto outlines = o == &o1 ? SZN_ZONE_OUTLINES : SZN_ZONE_OUTLINES_plain;
      outlines(o->P.data(), o->n, d.nmax, r.A.data(), r.bulA.data(), r.nA, d.F,
               FacePolygons{d.rec.data(), d.npolys, d.ranges.data()}, d.B.data(), d.nB,
               o->parts.data(), o->nparts, 500, o->list.data(), o->count, 20000, o->divs.data(),
               o->ndivs, 500, o->status);
    }
    ASSERT_EQ(o1.status, o2.status);
    EXPECT_TRUE(o1.P == o2.P && o1.n == o2.n && o1.nparts == o2.nparts && o1.count == o2.count &&
                o1.ndivs == o2.ndivs && o1.parts == o2.parts && o1.list == o2.list &&
                o1.divs == o2.divs);
  }
}

}  // namespace tarvik::test_slopes_zones_outlines
