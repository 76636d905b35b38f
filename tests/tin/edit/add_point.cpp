// Adding one point: splits inside and on edges with the links kept, the
// refusals before anything is written, and the fan that extends the TIN
// outward without covering any of it.
#include <gtest/gtest.h>

#include <vector>

#include "support/tin.hpp"
#include "tin/edit/add_point.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_tin_edit_add_point {

using namespace support;

namespace {

constexpr f64 kTol = 0.0001;

// A TIN with its point count, room for more points and triangles, flags and
// outline.
struct Editable {
  Tin g;
  i32 n;
  i32 nmax;
  std::vector<i8> fl;
  std::vector<i32> ol, w;
  i32 oln = 0;
  explicit Editable(Tin tin, i32 spare_points = 4, i32 spare_tris = 8) : g(std::move(tin)) {
    g.link();
    n = g.npoints();
    nmax = n + spare_points;
    g.pt.resize(3 * static_cast<size_t>(nmax), 0.0);
    g.reserve_tris(spare_tris);
    fl.assign(nmax, 5);
    ol.assign(100, 0);
    w.assign(400, 0);
    std::vector<i32> pairs(200, 0);
    EXPECT_EQ(TIN_BOUNDARY_PARTS(g.t.data(), g.nb.data(), g.nt, ol.data(), oln, 100, pairs.data()),
              0);
  }
  i32 add(f64 x, f64 y, f64 z = 7.0) {
    return TIN_ADD_POINT(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, Tin::IZ, n, nmax, fl.data(), kTol,
                         g.t.data(), g.nb.data(), g.nt, g.capacity(), x, y, z);
  }
  i32 extend(f64 x, f64 y, f64 dmax, i32 ntmax = -1) {
    return TIN_ADD_POINT_EXTEND(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, Tin::IZ, n, nmax, kTol,
                                g.t.data(), g.nb.data(), g.nt, ntmax < 0 ? g.capacity() : ntmax,
                                ol.data(), oln, 100, w.data(), x, y, 7.0, dmax);
  }
};

}  // namespace

TEST(AddPoint, InsideAnEdgeAndTheHull) {
  struct Case {
    f64 x, y;
    i32 grow;  // triangles added
  };
  // Inside a triangle: 1 becomes 3; on the interior diagonal: 2 become 4;
  // on a hull edge: 1 becomes 2.
  for (const Case& c : {Case{14, 16, 2}, Case{5, 5, 2}, Case{5, 0, 1}}) {
    Editable e(grid3());
    const i32 nt0 = e.g.nt;
    EXPECT_EQ(e.add(c.x, c.y), 0);
    EXPECT_EQ(e.n, 10);
    EXPECT_EQ(e.g.nt, nt0 + c.grow);
    EXPECT_TRUE(valid_tin(e.g));
    EXPECT_DOUBLE_EQ(total_area(e.g), 400.0);
    for (i32 i = 1; i <= 9; ++i) EXPECT_EQ(e.fl[i - 1], -1);
    EXPECT_EQ(e.fl[9], 1);
    EXPECT_EQ(e.g.z(10), 7.0);
  }
}

TEST(AddPoint, ACoincidentPointIsAppendedUnconnected) {
  Editable e(grid3());
  const std::vector<i32> t0 = e.g.t;
  EXPECT_EQ(e.add(10.00001, 10), 0);
  EXPECT_EQ(e.n, 10);
  EXPECT_EQ(e.g.t, t0);
}

TEST(AddPoint, RefusalsChangeNothing) {
  {
    // No triangle at all.
    Editable e(grid3());
    e.g.nt = 0;
    EXPECT_EQ(e.add(5, 5), 3);
    EXPECT_EQ(e.n, 9);
    EXPECT_EQ(e.fl[0], 5);
  }
  {
    // Outside every triangle: not appended unconnected but refused.
    Editable e(grid3());
    EXPECT_EQ(e.add(50, 50), 3);
    EXPECT_EQ(e.n, 9);
    EXPECT_EQ(e.fl[0], 5);
  }
  {
    Editable e(grid3());
    e.nmax = e.n;
    EXPECT_EQ(e.add(5, 5), 1);
  }
  {
    Editable e(grid3(), 4, 2);
    EXPECT_EQ(e.add(5, 5), 2);
    EXPECT_EQ(e.n, 9);
  }
}

TEST(AddPointExtend, OnTheOutlineTakesTheInsidePath) {
  Editable e(grid3());
  const std::vector<i32> ol0 = e.ol;
  EXPECT_EQ(e.extend(5, 0, 100.0), 0);
  EXPECT_EQ(e.g.nt, 9);
  EXPECT_EQ(e.ol, ol0);
  EXPECT_TRUE(valid_tin(e.g));
}

TEST(AddPointExtend, OutsideAConvexTinNearOneEdge) {
  // Below the middle of the bottom edge 1-2 (0,0)-(10,0): one triangle.
  Editable e(grid3());
  EXPECT_EQ(e.extend(5, -3, 8.0), 0);
  EXPECT_EQ(e.g.nt, 9);
  EXPECT_TRUE(valid_tin(e.g));
  EXPECT_DOUBLE_EQ(total_area(e.g), 400.0 + 15.0);
  // The outline runs through the new point 10.
  bool through = false;
  for (i32 i = 0; i < e.oln; ++i) through |= e.ol[i] == 10;
  EXPECT_TRUE(through);
  EXPECT_TRUE(outline_matches(e.g.view(), e.ol.data(), e.oln));
}

TEST(AddPointExtend, FarBelowJoinsEveryFacingEdgeWithinReach) {
  // Below the bottom edges 1-2 and 2-3: both face the point.
  Editable e(grid3());
  EXPECT_EQ(e.extend(10, -5, 100.0), 0);
  EXPECT_EQ(e.g.nt, 10);
  EXPECT_TRUE(valid_tin(e.g));
  // Two triangles of base 10 and height 5.
  EXPECT_DOUBLE_EQ(total_area(e.g), 400.0 + 50.0);
}

TEST(AddPointExtend, ANotchIsFilledFromInside) {
  // A U of five squares: the notch (10..20, 10..20) is open to the top. A
  // point in it joins the notch's three walls: the notch less the sliver
  // between the point and its mouth, 100 - 10.
  Tin g = grid(3, 2, 10.0);
  Tin u;
  u.pt = g.pt;
  for (i32 t = 1; t <= g.nt; ++t)
    if (t != 9 && t != 10) u.add_tri(g.T(1, t), g.T(2, t), g.T(3, t));
  Editable e(u, 4, 20);
  const f64 area = total_area(e.g);
  EXPECT_EQ(e.extend(15, 18, 100.0), 0);
  EXPECT_EQ(e.g.nt, 10 + 3);
  EXPECT_TRUE(valid_tin(e.g));
  EXPECT_DOUBLE_EQ(total_area(e.g), area + 90.0);
}

TEST(AddPointExtend, TheFanNeverCoversAnotherPartOfTheTin) {
  // The square of grid3 and a long thin bar below it, whose vertices all lie
  // farther from the point than the square's: the bottom edges face the
  // point, but the bar lies in between, so nothing may be joined.
  Tin g = grid3();
  const i32 a = g.add_point(-30, -5), b = g.add_point(40, -5), c = g.add_point(40, -4.5),
            d = g.add_point(-30, -4.5);
  g.add_tri(a, d, c);
  g.add_tri(a, c, b);
  Editable e(g);
  const std::vector<i32> t0 = e.g.t;
  EXPECT_EQ(e.extend(10, -10, 15.0), -1);
  EXPECT_EQ(e.n, 13);
  EXPECT_EQ(e.g.t, t0);
}

TEST(AddPointExtend, NothingToJoinAndAFullTable) {
  {
    Editable e(grid3());
    const std::vector<i32> t0 = e.g.t;
    EXPECT_EQ(e.extend(5, -30, 5.0), -1);
    EXPECT_EQ(e.n, 9);
    EXPECT_EQ(e.g.t, t0);
  }
  {
    Editable e(grid3());
    EXPECT_EQ(e.extend(5, -3, 100.0, e.g.nt), 2);
    EXPECT_EQ(e.n, 9);
    EXPECT_EQ(e.g.nt, 8);
  }
}

}  // namespace tarvik::test_tin_edit_add_point
