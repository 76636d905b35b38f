// Point insertion into an existing TIN: checked edge splits, single points
// with their missing heights, and the insertion of the points of a list.
#include <gtest/gtest.h>

#include <vector>

#include "support/tin.hpp"
#include "tin/edit/insert_existing.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_tin_edit_insert_existing {

using support::Tin;

namespace {

constexpr double kMarker = -999999.0;
constexpr double kTol = 0.01;

// Four triangles around the diagonal B-C of a square, on z = 2x + 3y + 1:
//   1 A (0,0)  2 B (0,10)  3 C (10,0)  4 D (10,10)  5 E (5,-10)  6 F (20,5)
//   T1 (A,B,C)  T2 (D,C,B)  T3 (A,C,E) below C-A  T4 (C,D,F) right of D-C
// Total area 200. Points 7.. are added by the tests.
Tin kite(i32 spare) {
  Tin g;
  const double xy[][2] = {{0, 0}, {0, 10}, {10, 0}, {10, 10}, {5, -10}, {20, 5}};
  for (const auto& p : xy) g.add_point(p[0], p[1], 2.0 * p[0] + 3.0 * p[1] + 1.0);
  g.add_tri(1, 2, 3);
  g.add_tri(4, 3, 2);
  g.add_tri(1, 3, 5);
  g.add_tri(3, 4, 6);
  g.reserve_tris(spare);
  g.link();
  return g;
}

struct Split {
  std::vector<i32> touched = std::vector<i32>(4, 0);
  i32 ntouched = 0, refused = 0;
};

Split split(Tin& g, i32 t, i32 e, i32 k, i32 ntmax) {
  Split s;
  TIN_SPLIT_CHECKED(t, e, k, g.t.data(), g.nb.data(), g.nt, ntmax, s.touched.data(), s.ntouched,
                    g.pt.data(), Tin::LD, Tin::IX, Tin::IY, s.refused);
  return s;
}

i32 add_point_z(Tin& g, i32 k, i32 t, i32 ntmax) {
  i32 done = -5;
  TIN_ADD_POINT_Z(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, Tin::IZ, kTol, g.t.data(), g.nb.data(),
                  g.nt, ntmax, k, t, done, kMarker);
  return done;
}

i32 insert_point(Tin& g, i32 k, i32 ntmax) {
  i32 status = -5;
  TIN_INSERT_TABLE_POINT(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, Tin::IZ, g.t.data(), g.nb.data(),
                         g.nt, ntmax, k, kTol, kMarker, status);
  return status;
}

}  // namespace

TEST(SplitChecked, InteriorEdgeGivesFourTriangles) {
  Tin g = kite(4);
  const i32 k = g.add_point(5, 5);  // on B-C, edge 1 of T1
  const Split s = split(g, 1, 1, k, g.capacity());
  EXPECT_EQ(s.refused, 0);
  EXPECT_EQ(g.nt, 6);
  EXPECT_EQ(s.ntouched, 4);
  EXPECT_EQ(s.touched, (std::vector<i32>{1, 5, 6, 2}));
  EXPECT_EQ(g.tri(1), (std::vector<i32>{1, 2, k}));
  EXPECT_EQ(g.tri(5), (std::vector<i32>{1, k, 3}));
  EXPECT_EQ(g.tri(6), (std::vector<i32>{k, 4, 3}));
  EXPECT_EQ(g.tri(2), (std::vector<i32>{4, k, 2}));
  EXPECT_TRUE(support::valid_tin(g));
  EXPECT_DOUBLE_EQ(support::total_area(g), 200.0);
}

TEST(SplitChecked, HullEdgeGivesOneMoreTriangle) {
  Tin g = kite(4);
  const i32 k = g.add_point(0, 5);  // on A-B, edge 3 of T1, on the hull
  const Split s = split(g, 1, 3, k, g.capacity());
  EXPECT_EQ(s.refused, 0);
  EXPECT_EQ(g.nt, 5);
  EXPECT_EQ(s.ntouched, 2);
  EXPECT_TRUE(support::valid_tin(g));
  EXPECT_DOUBLE_EQ(support::total_area(g), 200.0);
}

TEST(SplitChecked, TurnedTriangleIsRefusedAndEverythingRestored) {
  // Each point makes one of the four new triangles counter-clockwise, in the
  // order in which they are built: (A,B,k), (A,k,C), (k,D,C), (D,k,B).
  const double at[][2] = {{-1, 5}, {5, -1}, {11, 5}, {5, 11}};
  for (const auto& p : at) {
    Tin g = kite(4);
    const i32 k = g.add_point(p[0], p[1]);
    const std::vector<i32> t0 = g.t, nb0 = g.nb;
    const Split s = split(g, 1, 1, k, g.capacity());
    EXPECT_EQ(s.refused, 1) << p[0] << ", " << p[1];
    EXPECT_EQ(g.nt, 4);
    EXPECT_EQ(g.t, t0) << p[0] << ", " << p[1];
    EXPECT_EQ(g.nb, nb0) << p[0] << ", " << p[1];
  }
}

TEST(SplitChecked, FullTableLeavesTheTablesAsTheyWere) {
  // Room for one triangle where the interior split needs two, and for none.
  for (i32 room : {1, 0}) {
    Tin g = kite(4);
    const i32 k = g.add_point(5, 5);
    const std::vector<i32> t0 = g.t, nb0 = g.nb;
    const Split s = split(g, 1, 1, k, 4 + room);
    EXPECT_EQ(g.nt, -1) << room;
    EXPECT_EQ(s.refused, 0);
    EXPECT_EQ(g.t, t0) << room;
    EXPECT_EQ(g.nb, nb0) << room;
  }
}

TEST(AddPointZ, InsideOnEdgeAtVertexOutside) {
  Tin g = kite(8);
  // Inside T1 without a height: takes the plane height, two new triangles.
  const i32 p = g.add_point(3, 3, kMarker);
  EXPECT_EQ(add_point_z(g, p, 1, g.capacity()), 1);
  EXPECT_EQ(g.nt, 6);
  EXPECT_DOUBLE_EQ(g.z(p), 16.0);
  EXPECT_TRUE(support::valid_tin(g));
  // Outside T3: nothing happens.
  const i32 q = g.add_point(5, 5, kMarker);
  EXPECT_EQ(add_point_z(g, q, 3, g.capacity()), 0);
  EXPECT_EQ(g.nt, 6);
  EXPECT_EQ(g.z(q), kMarker);
  // On the edge C-D of T2: split with T4 across it.
  const i32 r = g.add_point(10, 4, 33.0);
  EXPECT_EQ(add_point_z(g, r, 2, g.capacity()), 1);
  EXPECT_EQ(g.nt, 8);
  EXPECT_TRUE(support::valid_tin(g));
  // At vertex D: done, nothing inserted, the missing height filled.
  const i32 v = g.add_point(10.005, 10, kMarker);
  EXPECT_EQ(add_point_z(g, v, 2, g.capacity()), 1);
  EXPECT_EQ(g.nt, 8);
  EXPECT_NEAR(g.z(v), 51.01, 1e-9);
  EXPECT_DOUBLE_EQ(support::total_area(g), 200.0);
}

TEST(AddPointZ, HeightNeedsThreeCornerHeights) {
  Tin g = kite(4);
  g.z(2) = kMarker;  // B has no height
  const i32 p = g.add_point(3, 3, kMarker);
  EXPECT_EQ(add_point_z(g, p, 1, g.capacity()), 1);
  EXPECT_EQ(g.z(p), kMarker);
  EXPECT_EQ(g.nt, 6);
  // A point that has a height keeps it.
  Tin h = kite(4);
  const i32 s = h.add_point(3, 3, 7.5);
  add_point_z(h, s, 1, h.capacity());
  EXPECT_EQ(h.z(s), 7.5);
}

TEST(AddPointZ, FullTable) {
  // Inside a triangle: NT = -1 and done = 1; on an edge: NT = -1, done = 0.
  Tin g = kite(0);
  const i32 p = g.add_point(3, 3);
  EXPECT_EQ(add_point_z(g, p, 1, g.nt), 1);
  EXPECT_EQ(g.nt, -1);
  Tin h = kite(0);
  const i32 q = h.add_point(5, 5);
  EXPECT_EQ(add_point_z(h, q, 1, h.nt), 0);
  EXPECT_EQ(h.nt, -1);
}

TEST(InsertTablePoint, LocatesAndInserts) {
  Tin g = kite(4);
  const i32 p = g.add_point(14, 5);  // inside T4
  EXPECT_EQ(insert_point(g, p, g.capacity()), 0);
  EXPECT_EQ(g.nt, 6);
  EXPECT_TRUE(support::valid_tin(g));
  const i32 q = g.add_point(50, 50);  // outside: left out silently
  EXPECT_EQ(insert_point(g, q, g.capacity()), 0);
  EXPECT_EQ(g.nt, 6);
  const i32 r = g.add_point(4, 3);  // inside T1, table full
  EXPECT_EQ(insert_point(g, r, g.nt), 1);
  EXPECT_EQ(g.nt, -1);
}

TEST(AddListPoints, InsertsEachNewPointOnce) {
  // List: a point inside T1, a separator, a vertex of the TIN, a point
  // outside, a point on the interior edge B-C (as a negative mark), and the
  // inside point again. Point 10 is not listed and keeps its flag.
  auto make = []() {
    Tin g = kite(8);
    g.add_point(3, 3);    // 7
    g.add_point(50, 50);  // 8
    g.add_point(5, 5);    // 9
    g.add_point(30, 30);  // 10
    return g;
  };
  const std::vector<i32> list = {7, 0, 2, 8, -9, 7};

  Tin g = make();
  std::vector<i8> fl = {5, 5, 5, 5, 5, 5, 3, 4, 0, 1};
  i32 status = -5;
  TIN_ADD_LIST_POINTS(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, Tin::IZ, g.npoints(), fl.data(),
                      g.t.data(), g.nb.data(), g.nt, g.capacity(), list.data(),
                      static_cast<i32>(list.size()), status, kTol, kMarker, 1);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(g.nt, 8);  // +2 inside, +2 on the interior edge
  EXPECT_TRUE(support::valid_tin(g));
  EXPECT_DOUBLE_EQ(support::total_area(g), 200.0);
  EXPECT_EQ(fl, (std::vector<i8>{0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));

  // The i32 marks behave the same.
  Tin h = make();
  std::vector<i32> marks = {5, 5, 5, 5, 5, 5, 3, 4, 0, 1};
  TIN_ADD_LIST_POINTS_B(h.pt.data(), Tin::LD, Tin::IX, Tin::IY, Tin::IZ, h.npoints(), marks.data(),
                        h.t.data(), h.nb.data(), h.nt, h.capacity(), list.data(),
                        static_cast<i32>(list.size()), status, kTol, kMarker, 1);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(h.nt, g.nt);
  EXPECT_EQ(h.t, g.t);
  EXPECT_EQ(h.nb, g.nb);
  EXPECT_EQ(marks, (std::vector<i32>{0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
}

TEST(AddListPoints, SurfaceHeightsAndOverflow) {
  // Mode 2 gives every list point inside the TIN the surface height, also
  // one that had a height; the point outside keeps its own.
  Tin g = kite(8);
  const i32 p = g.add_point(3, 3, 500.0);
  const i32 q = g.add_point(50, 50, 500.0);
  std::vector<i8> fl(g.npoints(), 0);
  const std::vector<i32> list = {p, q};
  i32 status = -5;
  TIN_ADD_LIST_POINTS(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, Tin::IZ, g.npoints(), fl.data(),
                      g.t.data(), g.nb.data(), g.nt, g.capacity(), list.data(), 2, status, kTol,
                      kMarker, 2);
  EXPECT_EQ(status, 0);
  EXPECT_DOUBLE_EQ(g.z(p), 16.0);
  EXPECT_EQ(g.z(q), 500.0);
  EXPECT_EQ(g.nt, 6);

  // A full table stops at once with status 1.
  Tin h = kite(0);
  const i32 r = h.add_point(3, 3);
  std::vector<i8> hf(h.npoints(), 0);
  const std::vector<i32> one = {r};
  TIN_ADD_LIST_POINTS(h.pt.data(), Tin::LD, Tin::IX, Tin::IY, Tin::IZ, h.npoints(), hf.data(),
                      h.t.data(), h.nb.data(), h.nt, h.nt, one.data(), 1, status, kTol, kMarker, 1);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(h.nt, -1);
}

}  // namespace tarvik::test_tin_edit_insert_existing
