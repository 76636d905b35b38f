// Joining a second surface into a base surface through the public header:
// one TIN without overlaps or gaps over the union, the second surface's
// heights kept, the outline rebuilt, and (band join) the caller's points
// unchanged to the last bit by the scaling of small tolerances.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "support/surfaces.hpp"
#include "support/tin.hpp"
#include "tarvik.h"

namespace tarvik::test_api_join {

namespace {

using support::Placement;
using support::Polygon;
using support::Surface;

double plane_a(double x, double y) { return 2.0 * x + 3.0 * y + 1.0; }
double plane_t(double x, double y) { return 100.0 + 0.25 * x - 0.5 * y; }

Surface base_grid() {
  support::Tin g = support::grid(8, 8, 10.0);
  for (int v = 1; v <= g.npoints(); ++v) g.z(v) = plane_a(g.x(v), g.y(v));
  g.link();
  Surface s(g, 600, 1200, 600);
  std::vector<int32_t> pairs(2 * 600, 0);
  EXPECT_EQ(QX_J_LIMMI(s.t.data(), s.nb.data(), &s.nt, s.ol.data(), &s.nol, &s.olcap, pairs.data()),
            0);
  return s;
}

// The second surface: a square of side 20 with its centre, heights on
// plane_t in its own coordinates, its clockwise outline.
struct Second {
  std::vector<double> pt;
  std::vector<int32_t> t, nb, ol = std::vector<int32_t>(400, 0);
  int32_t m = 5, nt = 4, ntmax = 400, nol = 5, olcap = 400;
  Second() {
    const support::Tin g = support::centred_square(plane_t);
    pt = g.pt;
    t = g.t;
    nb = g.nb;
    t.resize(3 * ntmax, 0);
    nb.resize(3 * ntmax, 0);
    const int32_t ring[5] = {1, 4, 3, 2, 1};
    std::copy(ring, ring + 5, ol.begin());
  }
};

struct Scratch {
  std::vector<int32_t> w = std::vector<int32_t>(2 * 3000, 0), map = std::vector<int32_t>(3000, 0);
  std::vector<int32_t> off = std::vector<int32_t>(400, 0), bt = std::vector<int32_t>(3 * 800, 0);
  int32_t wcap = 3000, offcap = 400, btcap = 800;
};

const int32_t kLd = 3, kIx = 1, kIy = 2, kIz = 3;

int32_t mtr3(Surface& b, Second& s2, const Placement& p, double tol, Scratch& k) {
  return QX_JN_MTR3(b.pt.data(), &kLd, &kIx, &kIy, &kIz, &b.n, &b.nmax, b.t.data(), b.nb.data(),
                    &b.nt, &b.ntmax, k.w.data(), &k.wcap, b.ol.data(), &b.nol, &b.olcap,
                    s2.pt.data(), &kLd, &kIx, &kIy, &kIz, &s2.m, k.map.data(), s2.t.data(),
                    s2.nb.data(), &s2.nt, &s2.ntmax, s2.ol.data(), &s2.nol, &s2.olcap, &p.tx, &p.ty,
                    &p.x0, &p.y0, &p.a, &p.s, &tol);
}

int32_t mtr2(Surface& b, Second& s2, const Placement& p, double tol, Scratch& k,
             double tol2 = 1.0) {
  return QX_JN_MTR2(b.pt.data(), &kLd, &kIx, &kIy, &kIz, &b.n, &b.nmax, b.t.data(), b.nb.data(),
                    &b.nt, &b.ntmax, k.w.data(), &k.wcap, b.ol.data(), &b.nol, &b.olcap,
                    s2.pt.data(), &kLd, &kIx, &kIy, &kIz, &s2.m, k.map.data(), s2.t.data(),
                    s2.nb.data(), &s2.nt, &s2.ntmax, s2.ol.data(), &s2.nol, &s2.olcap, k.off.data(),
                    &k.offcap, k.bt.data(), &k.btcap, &p.tx, &p.ty, &p.x0, &p.y0, &p.a, &p.s, &tol2,
                    &tol);
}

void expect_one_tin(Surface& b, double area) { support::expect_one_tin(b, area, 1e-6); }

double union_area(const Placement& p) {
  Polygon sq;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {0.0, 20.0}, {20.0, 20.0}, {20.0, 0.0}})
    sq.push_back(p.place(x, y));
  // Counter-clockwise for the clipper: the placed square keeps the turning
  // sense of (0,0)-(20,0)-(20,20)-(0,20).
  Polygon ccw = {sq[0], sq[3], sq[2], sq[1]};
  const double common = support::polygon_area(
      support::clip_convex({{0.0, 0.0}, {80.0, 0.0}, {80.0, 80.0}, {0.0, 80.0}}, ccw));
  return 6400.0 + 400.0 * p.s * p.s - common;
}

TEST(JoinOutline, SecondSurfaceInsideAndAcross) {
  for (const Placement& p : {Placement{33.3, 41.7, 10.0, 10.0, 30.0, 1.25},
                             Placement{71.5, 20.25, 0.0, 0.0, -15.0, 1.0}}) {
    Surface b = base_grid();
    Second s2;
    Scratch k;
    ASSERT_EQ(mtr3(b, s2, p, 1e-6, k), 0);
    expect_one_tin(b, union_area(p));
    support::expect_square_heights(b, p, plane_t);
  }
}

TEST(JoinOutline, SharedPointsTakeTheSecondHeight) {
  // The corners land on base vertices (20, 20) .. (40, 40).
  Surface b = base_grid();
  Second s2;
  Scratch k;
  const Placement p{20.0, 20.0, 0.0, 0.0, 0.0, 1.0};
  ASSERT_EQ(mtr3(b, s2, p, 1e-6, k), 0);
  expect_one_tin(b, 6400.0);
  EXPECT_EQ(b.z(2 * 9 + 2 + 1), plane_t(0.0, 0.0));    // base point (20, 20)
  EXPECT_EQ(b.z(4 * 9 + 4 + 1), plane_t(20.0, 20.0));  // base point (40, 40)
}

TEST(JoinBand, ToleranceAboveTheScalingLimit) {
  Surface b = base_grid();
  Second s2;
  Scratch k;
  const Placement p{33.3, 41.7, 10.0, 10.0, 30.0, 1.25};
  ASSERT_EQ(mtr2(b, s2, p, 0.5, k), 0);
  expect_one_tin(b, 6400.0);
  support::expect_square_heights(b, p, plane_t);
}

TEST(JoinBand, SmallToleranceKeepsTheCallersPoints) {
  // 0.05 scales both tables by 2 about the first base point during the
  // join; the base points and the placed second points come back exactly.
  Surface b = base_grid();
  b.shift(512345.67, 7123456.89);  // national-grid coordinates
  const std::vector<double> before(b.pt.begin(), b.pt.begin() + 3 * b.n);
  const int32_t n0 = b.n;
  Second s2;
  Scratch k;
  const Placement p{512345.67 + 33.3, 7123456.89 + 41.7, 10.0, 10.0, 30.0, 1.25};
  ASSERT_EQ(mtr2(b, s2, p, 0.05, k), 0);
  EXPECT_EQ(std::memcmp(b.pt.data(), before.data(), sizeof(double) * 3 * n0), 0);
  for (int i = 0; i < 5; ++i) {
    const double x = i == 4 ? 10.0 : (i == 1 || i == 2 ? 20.0 : 0.0);
    const double y = i == 4 ? 10.0 : (i >= 2 ? 20.0 : 0.0);
    const auto [X, Y] = p.place(x, y);
    EXPECT_EQ(s2.pt[3 * i], X);
    EXPECT_EQ(s2.pt[3 * i + 1], Y);
  }
  EXPECT_TRUE(support::valid_tin(b.view()));
  EXPECT_TRUE(support::outline_matches(b.view(), b.ol.data(), b.nol));
  EXPECT_NEAR(support::total_area(b.view()), 6400.0, 1e-5);
}

TEST(JoinBand, SecondSurfaceBesideTheBase) {
  Surface b = base_grid();
  Second s2;
  Scratch k;
  const Placement p{100.0, 0.0, 0.0, 0.0, 0.0, 1.0};
  ASSERT_EQ(mtr2(b, s2, p, 0.5, k), 0);
  expect_one_tin(b, 6800.0);
}

TEST(Join, SecondSurfaceCollapsedByTheTolerance) {
  // Scaled to a square of side 0.2, every point of the second surface lies
  // within tol 0.5 per axis of its first corner: all map to one base point,
  // the triangles collapse to no area and none enters the base, which stays
  // one TIN over its own area with an outline of rings.
  for (const bool band : {false, true}) {
    Surface b = base_grid();
    Second s2;
    Scratch k;
    const Placement p{33.3, 41.7, 0.0, 0.0, 0.0, 0.01};
    ASSERT_EQ(band ? mtr2(b, s2, p, 0.5, k) : mtr3(b, s2, p, 0.5, k), 0) << band;
    // (the band join fills the band round the collapsed outline with
    // triangles of its own)
    if (!band) {
      EXPECT_EQ(s2.nt, 0);
    }
    expect_one_tin(b, 6400.0);
  }
}

TEST(Join, RefusesArgumentsThatCannotIndexItsArrays) {
  Surface b = base_grid();
  Second s2;
  Scratch k;
  s2.ol[1] = 9;  // past the second surface's points
  EXPECT_EQ(mtr3(b, s2, {0, 0, 0, 0, 0, 1}, 1e-6, k), QX_ARGUMENT_ERROR);
  EXPECT_EQ(mtr2(b, s2, {0, 0, 0, 0, 0, 1}, 0.5, k), QX_ARGUMENT_ERROR);
  // A point tolerance that is not positive would keep two points at one
  // place apart (the join then overlapped them).
  for (const double tol : {0.0, -1.0, std::nan("")}) {
    Surface c = base_grid();
    Second s3;
    const std::vector<double> pt0 = c.pt;
    EXPECT_EQ(mtr3(c, s3, {33.3, 41.7, 10.0, 10.0, 30.0, 1.25}, tol, k), QX_ARGUMENT_ERROR);
    EXPECT_EQ(c.n, 81);
    EXPECT_EQ(c.pt, pt0);
  }
}

}  // namespace

}  // namespace tarvik::test_api_join
