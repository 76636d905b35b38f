// Common area of two surfaces through the public header: both surfaces end
// covering exactly the common part of their outlines, each outline
// describing its TIN, new vertices on the surface they entered.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/surfaces.hpp"
#include "support/tin.hpp"
#include "tarvik.h"

namespace tarvik::test_api_common_area {

namespace {

using support::Polygon;
using support::Surface;

double plane_a(double x, double y) { return 2.0 * x + 3.0 * y + 1.0; }
double plane_b(double x, double y) { return -x + 0.5 * y + 7.0; }

// A grid surface of nx by ny squares of side h at (x0, y0), on `plane`.
template <class Plane>
Surface grid_surface(int nx, int ny, double h, double x0, double y0, Plane plane) {
  support::Tin g = support::grid(nx, ny, h);
  for (int v = 1; v <= g.npoints(); ++v) {
    g.x(v) += x0;
    g.y(v) += y0;
    g.z(v) = plane(g.x(v), g.y(v));
  }
  g.link();
  return Surface(g, 400, 800, 400);
}

// The scratch of one call.
struct Work {
  std::vector<int8_t> marks = std::vector<int8_t>(2000, 0);
  std::vector<int32_t> copya = std::vector<int32_t>(400, 0), copyb = std::vector<int32_t>(400, 0);
  std::vector<int32_t> result = std::vector<int32_t>(400, 0);
  std::vector<int32_t> work = std::vector<int32_t>(2 * 2000, 0);
  int32_t workcap = 2000;
};

int32_t br10(Surface& a, Surface& b, Work& w, double tol = 0.001) {
  const int32_t ld = 3, ix = 1, iy = 2, iz = 3;
  return QX_JJ_BR10(a.pt.data(), &ld, &ix, &iy, &iz, &a.n, &a.nmax, a.t.data(), a.nb.data(), &a.nt,
                    &a.ntmax, a.ol.data(), &a.nol, &a.olcap, b.pt.data(), &ld, &ix, &iy, &iz, &b.n,
                    &b.nmax, w.marks.data(), w.copya.data(), w.copyb.data(), b.t.data(),
                    b.nb.data(), &b.nt, &b.ntmax, b.ol.data(), &b.nol, &b.olcap, &tol,
                    w.result.data(), w.work.data(), &w.workcap);
}

// Every vertex of the surface lies on its plane (within 1e-9 relative).
template <class Plane>
void expect_on_plane(Surface& s, Plane plane) {
  for (int32_t v : s.vertices())
    EXPECT_NEAR(s.z(v), plane(s.x(v), s.y(v)), 1e-9 * (1.0 + std::fabs(s.z(v)))) << "vertex " << v;
}

void expect_covers(Surface& s, double area) {
  EXPECT_TRUE(support::valid_tin(s.view()));
  EXPECT_TRUE(support::outline_matches(s.view(), s.ol.data(), s.nol));
  EXPECT_NEAR(support::total_area(s.view()), area, 1e-9 * (1.0 + area));
}

Polygon rect(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

TEST(CommonOutline, OverlappingGridsKeepTheirCommonRectangle) {
  // A covers [0, 40]^2, B [13.5, 63.5] x [-6.25, 33.75]: their outlines
  // cross each other twice, away from every vertex.
  Surface a = grid_surface(4, 4, 10.0, 0.0, 0.0, plane_a);
  Surface b = grid_surface(5, 4, 10.0, 13.5, -6.25, plane_b);
  Work w;
  ASSERT_EQ(br10(a, b, w), 0);
  const double area = support::polygon_area(
      support::clip_convex(rect(0, 0, 40, 40), rect(13.5, -6.25, 63.5, 33.75)));
  EXPECT_DOUBLE_EQ(area, 26.5 * 33.75);
  expect_covers(a, area);
  expect_covers(b, area);
  expect_on_plane(a, plane_a);
  expect_on_plane(b, plane_b);
}

TEST(CommonOutline, TurnedSquareAgainstAGrid) {
  // B is a square turned by 30 degrees whose corners leave A on three sides.
  Surface a = grid_surface(4, 4, 10.0, 0.0, 0.0, plane_a);
  support::Tin g;
  const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
  Polygon sq;
  for (auto [u, v] : {std::pair{-1.0, -1.0}, {1.0, -1.0}, {1.0, 1.0}, {-1.0, 1.0}}) {
    const double x = 20.0 + 24.0 * (c * u - s * v), y = 18.0 + 24.0 * (s * u + c * v);
    sq.push_back({x, y});
    g.add_point(x, y, plane_b(x, y));
  }
  g.add_point(20.0, 18.0, plane_b(20.0, 18.0));
  // Clockwise fans around the centre 5.
  g.add_tri(1, 5, 2);
  g.add_tri(2, 5, 3);
  g.add_tri(3, 5, 4);
  g.add_tri(4, 5, 1);
  g.link();
  Surface b(g, 400, 800, 400);
  Work w;
  ASSERT_EQ(br10(a, b, w), 0);
  const double area = support::polygon_area(support::clip_convex(rect(0, 0, 40, 40), sq));
  expect_covers(a, area);
  expect_covers(b, area);
  expect_on_plane(a, plane_a);
  expect_on_plane(b, plane_b);
}

TEST(CommonOutline, ContainedSurfaceStaysWhole) {
  Surface a = grid_surface(4, 4, 10.0, 0.0, 0.0, plane_a);
  Surface b = grid_surface(2, 1, 7.0, 11.0, 12.5, plane_b);
  const int32_t ntb = b.nt;
  Work w;
  ASSERT_EQ(br10(a, b, w), 0);
  expect_covers(a, 14.0 * 7.0);
  expect_covers(b, 14.0 * 7.0);
  EXPECT_EQ(b.nt, ntb);
  expect_on_plane(a, plane_a);
}

TEST(CommonOutline, OutlinesAlongEachOther) {
  // B shares A's right half exactly: its outline runs along A's on three
  // sides and through A's vertices.
  Surface a = grid_surface(4, 4, 10.0, 0.0, 0.0, plane_a);
  Surface b = grid_surface(2, 4, 10.0, 20.0, 0.0, plane_b);
  Work w;
  ASSERT_EQ(br10(a, b, w), 0);
  expect_covers(a, 20.0 * 40.0);
  expect_covers(b, 20.0 * 40.0);
  EXPECT_EQ(a.n, 25);  // no point was needed
}

TEST(CommonOutline, SurfacesApartEndEmpty) {
  Surface a = grid_surface(2, 2, 10.0, 0.0, 0.0, plane_a);
  Surface b = grid_surface(2, 2, 10.0, 50.0, 0.0, plane_b);
  Work w;
  ASSERT_EQ(br10(a, b, w), 0);
  EXPECT_EQ(a.nt, 0);
  EXPECT_EQ(b.nt, 0);
  EXPECT_EQ(a.nol, 0);
  EXPECT_EQ(b.nol, 0);
}

TEST(CommonOutline, CollapsedSurfaceEndsTheCall) {
  // Every triangle of A is narrower than the tolerance: welding leaves none
  // and nothing else is done.
  support::Tin g;
  g.add_point(0, 0);
  g.add_point(0.0001, 5);
  g.add_point(0.0002, 0);
  g.add_tri(1, 2, 3);
  g.link();
  Surface a(g, 10, 10, 20);
  Surface b = grid_surface(2, 2, 10.0, 0.0, 0.0, plane_b);
  const std::vector<int32_t> tb = b.t;
  Work w;
  EXPECT_EQ(br10(a, b, w, 0.01), 0);
  EXPECT_EQ(a.nt, 0);
  EXPECT_EQ(b.t, tb);
  EXPECT_EQ(b.nol, 0);
}

TEST(CommonOutline, ReportsFullTables) {
  struct Case {
    int32_t extra_points, extra_tris, outline_cap, code;
  } cases[] = {
      {0, 800, 400, 1},   // no room for the crossing points
      {400, 0, 400, 2},   // no room for the new triangles
      {400, 800, 10, 3},  // B's outline does not fit
  };
  for (const Case& c : cases) {
    support::Tin ga = support::grid(4, 4, 10.0);
    ga.link();
    support::Tin gb = support::grid(5, 4, 10.0);
    for (int v = 1; v <= gb.npoints(); ++v) {
      gb.x(v) += 13.5;
      gb.y(v) -= 6.25;
    }
    gb.link();
    Surface a(ga, c.extra_points, c.extra_tris, 400);
    Surface b(gb, c.extra_points, c.extra_tris, c.outline_cap);
    Work w;
    EXPECT_EQ(br10(a, b, w), c.code) << c.extra_points << " " << c.extra_tris;
    EXPECT_LE(a.n, a.nmax);
    EXPECT_LE(b.n, b.nmax);
    EXPECT_GE(b.nt, 0);
    EXPECT_LE(b.nt, b.ntmax);
  }
}

TEST(CommonOutline, RefusesArgumentsThatCannotIndexItsArrays) {
  Surface a = grid_surface(2, 2, 10.0, 0.0, 0.0, plane_a);
  Surface b = grid_surface(2, 2, 10.0, 5.0, 5.0, plane_b);
  Work w;
  a.t[4] = 99;  // a vertex past A's points
  EXPECT_EQ(br10(a, b, w), QX_ARGUMENT_ERROR);
  a.t[4] = 5;
  b.n = b.nmax + 1;
  EXPECT_EQ(br10(a, b, w), QX_ARGUMENT_ERROR);
}

// A strip of 120 unit squares and the scratch of a call with room for its
// long outline.
Surface strip() {
  Surface a = grid_surface(120, 1, 1.0, 0.0, 0.0, plane_a);
  a.ol.resize(800, 0);
  a.olcap = 800;
  return a;
}

Surface rectangle(double x0, double y0, double x1, double y1) {
  support::Tin g;
  for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}})
    g.add_point(x, y, plane_b(x, y));
  g.add_tri(1, 3, 2);
  g.add_tri(1, 4, 3);
  g.link();
  return Surface(g, 800, 1600, 800);
}

Work long_work() {
  Work w;
  w.copya.resize(800);
  w.copyb.resize(800);
  w.result.resize(800);
  w.marks.resize(4000);
  return w;
}

TEST(CommonOutline, LongCorridorIsReported) {
  // B is the band 0.1 < y < 0.3 along the strip A: B is clipped at x = 120,
  // but in A the common outline's sides y = 0.1 and y = 0.3 each cross all
  // 240 triangles, more than one segment's corridor takes. A is left
  // unclipped (the outline's vertices inserted) and the call says so.
  Surface a = strip();
  Surface b = rectangle(0.5, 0.1, 200.0, 0.3);
  Work w = long_work();
  ASSERT_EQ(br10(a, b, w), 8);
  expect_covers(b, 119.5 * 0.2);
  EXPECT_TRUE(support::valid_tin(a.view()));
  EXPECT_NEAR(support::total_area(a.view()), 120.0, 1e-9);
}

TEST(CommonOutline, UnforcedSegmentIsReported) {
  // A's bottom side brings 120 vertices into B's two triangles; inserted
  // without swaps they fan out to B's corner (200, 0.3), and the slivers
  // the common outline's side x = 120 crosses cannot all be split: instead
  // of keeping a triangle across the outline, B is left unclipped.
  Surface a = strip();
  Surface b = rectangle(0.5, -5.0, 200.0, 0.3);
  Work w = long_work();
  ASSERT_EQ(br10(a, b, w), 9);
  EXPECT_NEAR(support::total_area(b.view()), 199.5 * 5.3, 1e-9 * 1100.0);
  EXPECT_TRUE(support::valid_tin(b.view()));
  EXPECT_EQ(a.nt, 240);
}

TEST(CommonOutline, SliverFansKeepEveryTriangleClockwise) {
  // Strips of n unit squares against B = [0.5, 200] x [d, 0.3]: the strip's
  // bottom side fans out in B's two triangles, the common outline's side
  // x = n crosses the slivers. A crossing point on a sliver's edge that
  // lies beyond the sliver's far side must not turn it over: whatever the
  // call answers, both surfaces stay clockwise with their links, and a
  // clipped B covers [0.5, n] x [0, 0.3].
  for (const int n : {40, 80, 120}) {
    for (const double d : {-5.0, -0.5, -50.0}) {
      SCOPED_TRACE(testing::Message() << "n " << n << ", d " << d);
      Surface a = grid_surface(n, 1, 1.0, 0.0, 0.0, plane_a);
      a.ol.resize(800, 0);
      a.olcap = 800;
      Surface b = rectangle(0.5, d, 200.0, 0.3);
      Work w = long_work();
      const int32_t st = br10(a, b, w);
      EXPECT_TRUE(st == 0 || st == 8 || st == 9) << st;
      EXPECT_TRUE(support::valid_tin(a.view()));
      EXPECT_TRUE(support::valid_tin(b.view()));
      if (st == 0) {
        EXPECT_NEAR(support::total_area(b.view()), (n - 0.5) * 0.3, 1e-9 * n);
      }
    }
  }
}

// ---- common area by exchanged outlines ---------------------------------------

int32_t br01(Surface& a, Surface& b, Work& w, double tol = 0.001) {
  const int32_t ld = 3, ix = 1, iy = 2, iz = 3;
  int32_t unused = 0;
  return QX_JJ_BR01(a.pt.data(), &ld, &ix, &iy, &iz, &a.n, &a.nmax, a.t.data(), a.nb.data(), &a.nt,
                    &a.ntmax, a.ol.data(), &a.nol, &a.olcap, b.pt.data(), &ld, &ix, &iy, &iz, &b.n,
                    &b.nmax, &unused, w.copya.data(), b.t.data(), b.nb.data(), &b.nt, &b.ntmax,
                    b.ol.data(), &b.nol, &b.olcap, &tol, w.result.data(), w.work.data(),
                    &w.workcap);
}

TEST(CommonArea, OverlappingAndTurnedSurfaces) {
  {
    Surface a = grid_surface(4, 4, 10.0, 0.0, 0.0, plane_a);
    Surface b = grid_surface(5, 4, 10.0, 13.5, -6.25, plane_b);
    Work w;
    ASSERT_EQ(br01(a, b, w), 0);
    expect_covers(a, 26.5 * 33.75);
    expect_covers(b, 26.5 * 33.75);
    expect_on_plane(a, plane_a);
    expect_on_plane(b, plane_b);
  }
  {
    // B inside A, sharing none of its vertices: A is cut to B, B stays.
    Surface a = grid_surface(4, 4, 10.0, 0.0, 0.0, plane_a);
    Surface b = grid_surface(2, 1, 7.0, 11.0, 12.5, plane_b);
    const int32_t ntb = b.nt;
    Work w;
    ASSERT_EQ(br01(a, b, w), 0);
    expect_covers(a, 14.0 * 7.0);
    expect_covers(b, 14.0 * 7.0);
    EXPECT_EQ(b.nt, ntb);
    expect_on_plane(a, plane_a);
  }
}

TEST(CommonArea, SurfacesApartEndEmpty) {
  Surface a = grid_surface(2, 2, 10.0, 0.0, 0.0, plane_a);
  Surface b = grid_surface(2, 2, 10.0, 50.0, 0.0, plane_b);
  Work w;
  ASSERT_EQ(br01(a, b, w), 0);
  EXPECT_EQ(b.nt, 0);
  EXPECT_EQ(b.nol, 0);
  EXPECT_EQ(a.nt, 0);
  EXPECT_EQ(a.nol, 0);
}

TEST(CommonArea, CollapsedTrianglesGoEvenWithoutAMerge) {
  // A carries a triangle naming point 1 twice; no vertices coincide, so
  // nothing merges, yet the triangle is removed before the trims.
  Surface a = grid_surface(4, 4, 10.0, 0.0, 0.0, plane_a);
  a.t[3 * a.nt] = 1;
  a.t[3 * a.nt + 1] = 1;
  a.t[3 * a.nt + 2] = 2;
  ++a.nt;
  Surface b = grid_surface(2, 1, 7.0, 11.0, 12.5, plane_b);
  Work w;
  ASSERT_EQ(br01(a, b, w), 0);
  expect_covers(a, 14.0 * 7.0);
  // A's first outline was copied out.
  EXPECT_EQ(w.copya[0], w.copya[16]);
}

TEST(CommonArea, RefusesArgumentsThatCannotIndexItsArrays) {
  Surface a = grid_surface(2, 2, 10.0, 0.0, 0.0, plane_a);
  Surface b = grid_surface(2, 2, 10.0, 5.0, 5.0, plane_b);
  Work w;
  b.nb[0] = 99;  // a link past B's triangles
  EXPECT_EQ(br01(a, b, w), QX_ARGUMENT_ERROR);
}

}  // namespace

}  // namespace tarvik::test_api_common_area
