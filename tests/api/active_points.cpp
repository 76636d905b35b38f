// The triangulation of active points through the public header: the hull
// mode covers exactly the convex hull, the polygon mode is the constrained
// Delaunay triangulation of the points inside, the mode without boundary
// gives Delaunay triangles only; and the argument checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/constrained.hpp"
#include "support/tin.hpp"
#include "tarvik.h"
#include "tin/construct/swap_test.hpp"

namespace tarvik::test_api_active_points {

namespace {

using V = std::vector<int32_t>;

struct Trp {
  int32_t ld = 2, ix = 1, iy = 2;
  std::vector<double> pt;
  std::vector<int8_t> fl;
  int32_t n = 0, nmax = 0, nt = 0, ntmax = 0, nbnd = 0, bndmax = 0;
  V t, nb, bnd, pw;
  double tol = 0.001;

  int32_t add(double x, double y) {
    pt.insert(pt.end(), {x, y});
    fl.push_back(0);
    return ++n;
  }
  int32_t call(int32_t mode_nbnd) {
    nbnd = mode_nbnd;
    nmax = n + 500;
    ntmax = 3 * nmax;
    bndmax = static_cast<int32_t>(bnd.size()) + 2 * n + 50;
    pt.resize(2 * static_cast<size_t>(nmax), 0.0);
    fl.resize(nmax, 0);
    t.assign(3 * static_cast<size_t>(ntmax), 0);
    nb.assign(3 * static_cast<size_t>(ntmax), 0);
    bnd.resize(bndmax, 0);
    pw.assign(2 * static_cast<size_t>(bndmax), 0);
    return QX_J_TRP(pt.data(), &ld, &ix, &iy, &n, &nmax, fl.data(), t.data(), nb.data(), &nt,
                    &ntmax, bnd.data(), &nbnd, &bndmax, pw.data(), &tol);
  }
  support::TinView view() const { return {pt.data(), ld, ix, iy, t.data(), nb.data(), nt}; }
};

// The hull mode answers 0 with a valid TIN whose outline is the boundary
// list it returns (a failure reported with the frame's x).
bool hull_mode_succeeds(Trp& r, double ox) {
  if (r.call(-1) != 0) {
    ADD_FAILURE() << "hull mode failed in the frame at " << ox;
    return false;
  }
  EXPECT_TRUE(support::valid_tin(r.view()));
  EXPECT_TRUE(support::outline_matches(r.view(), r.bnd.data(), r.nbnd));
  return true;
}

Trp cloud(int32_t n, unsigned seed) {
  Trp r;
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(0.0, 100.0);
  for (int32_t i = 0; i < n; ++i) r.add(u(gen), u(gen));
  return r;
}

// Twice the area of the convex hull (monotone chain, independent of the
// library).
double hull_area2(const Trp& r) {
  std::vector<std::pair<double, double>> p;
  for (int32_t i = 0; i < r.n; ++i) p.push_back({r.pt[2 * i], r.pt[2 * i + 1]});
  std::sort(p.begin(), p.end());
  auto cross = [](auto o, auto a, auto b) {
    return (a.first - o.first) * (b.second - o.second) -
           (a.second - o.second) * (b.first - o.first);
  };
  std::vector<std::pair<double, double>> h(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  for (size_t i = p.size() - 1, lo = k + 1; i-- > 0;) {
    while (k >= lo && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  double a = 0;
  for (size_t i = 0; i + 1 < k; ++i)
    a += h[i].first * h[i + 1].second - h[i + 1].first * h[i].second;
  return a;
}

TEST(ApiActivePoints, HullModeCoversExactlyTheConvexHull) {
  for (unsigned seed : {61u, 62u, 63u}) {
    Trp r = cloud(500, seed);
    ASSERT_EQ(r.call(-1), 0);
    EXPECT_TRUE(support::valid_tin(r.view()));
    EXPECT_NEAR(2 * support::total_area(r.view()), hull_area2(r), 1e-9 * hull_area2(r));
    EXPECT_TRUE(support::outline_matches(r.view(), r.bnd.data(), r.nbnd));
    for (int32_t i = 0; i < r.n; ++i) EXPECT_EQ(r.fl[i], 0);  // every point a vertex
  }
}

// Distance from point p to the nearest edge of the TIN (coordinates taken
// about the point, so the same in every frame).
double distance_to_tin(const Trp& r, int32_t p) {
  const double px = r.pt[2 * (p - 1)], py = r.pt[2 * (p - 1) + 1];
  double best = INFINITY;
  for (int32_t k = 0; k < 3 * r.nt; ++k) {
    const int32_t u = r.t[k], v = r.t[k % 3 == 2 ? k - 2 : k + 1];
    const double ux = r.pt[2 * (u - 1)] - px, uy = r.pt[2 * (u - 1) + 1] - py;
    const double dx = r.pt[2 * (v - 1)] - px - ux, dy = r.pt[2 * (v - 1) + 1] - py - uy;
    const double s = std::clamp(-(ux * dx + uy * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    best = std::min(best, std::hypot(ux + s * dx, uy + s * dy));
  }
  return best;
}

// A point 0.002 before hull corner B along the hull edge A-B and 4.5e-5
// inside it, with the tolerance 0.001: the hull ring takes it as a point of
// A-B, the grid build leaves it out as lying within the tolerance of an
// edge. The hull is still the quadrilateral A B C D, twice its area 3530,
// and the point lies within the tolerance of the TIN.
TEST(ApiActivePoints, HullEdgePointTheBuildLeftOutIsPassedOver) {
  for (const auto& [ox, oy] : {std::pair{0.0, 0.0}, std::pair{5e5, 5e6}}) {
    Trp r;
    r.add(ox + 0.0, oy + 0.0);    // A
    r.add(ox + 10.0, oy + 52.0);  // B
    r.add(ox + 40.0, oy + 50.0);  // C
    r.add(ox + 35.0, oy - 5.0);   // D
    r.add(ox + 15.0, oy + 20.0);
    r.add(ox + 25.0, oy + 30.0);
    const double len = std::hypot(10.0, 52.0), ux = 10.0 / len, uy = 52.0 / len;
    const int32_t p =
        r.add(ox + 10.0 - 0.002 * ux + 4.5e-5 * uy, oy + 52.0 - 0.002 * uy - 4.5e-5 * ux);
    if (!hull_mode_succeeds(r, ox)) continue;
    const double perimeter =
        len + std::hypot(30.0, 2.0) + std::hypot(5.0, 55.0) + std::hypot(35.0, 5.0);
    EXPECT_NEAR(2 * support::total_area(r.view()), 3530.0, 2 * r.tol * perimeter);
    for (int32_t i = 1; i <= r.n; ++i) {
      if (i == p) {
        EXPECT_LT(distance_to_tin(r, i), r.tol);
      } else {
        EXPECT_EQ(r.fl[i - 1], 0) << "point " << i;  // the other points are vertices
      }
    }
  }
}

// The origins every hull-mode figure below is tried at: the figure itself,
// national-grid coordinates, and a third frame farther out.
constexpr std::pair<double, double> kFrames[] = {{0.0, 0.0}, {5e5, 5e6}, {3.5e6, 5.8e6}};

// Hull (40, 40) (40, 20) (20, 0) (0, 0) (0, 60), twice its area 3600 by the
// shoelace. P lies 1.6e-4 inside the side x = 40 and 3e-4 below its top
// corner (tolerance 1e-4: the build's point test works at 2e-4, so P is at
// no vertex but on that side). The corner frame's triangle beside the side
// reaches up to its corner above (40, 40), so the side's split at P would
// turn it over and is refused from both sides; P lies inside the triangle
// within the hull and is kept there, in every frame.
TEST(ApiActivePoints, HullSidePointWhoseSplitIsRefusedIsKeptInEveryFrame) {
  for (const auto& [ox, oy] : kFrames) {
    Trp r;
    r.tol = 1e-4;
    const std::vector<std::pair<double, double>> xy = {{40.0, 40.0}, {40.0, 20.0}, {20.0, 0.0},
                                                       {0.0, 0.0},   {0.0, 60.0},  {10.0, 38.0},
                                                       {10.0, 15.0}};
    for (const auto& [x, y] : xy) r.add(ox + x, oy + y);
    const int32_t p = r.add(ox + 40.0 - 1.6e-4, oy + 40.0 - 3e-4);
    if (!hull_mode_succeeds(r, ox)) continue;
    EXPECT_NEAR(2 * support::total_area(r.view()), 3600.0, 1e-6) << ox;
    for (int32_t i = 1; i <= r.n; ++i) EXPECT_EQ(r.fl[i - 1], 0) << "point " << i << " at " << ox;
    EXPECT_EQ(r.fl[p - 1], 0) << ox;
  }
}

// Rectangle A (0, 0) B (40, 0) C (40, 30) D (0, 30) with Q (0.0015, 0.0015)
// before A in the table (tolerance 0.001): the build takes Q first and
// leaves the hull corner A out as coinciding with it (within 0.002 on both
// axes). The hull edges are forced through Q in A's place: the TIN covers
// Q B C D, twice its area 2400 - 40 x 0.0015 - 30 x 0.0015 = 2399.895, and
// A lies within 0.002 of Q on both axes.
TEST(ApiActivePoints, HullCornerTheBuildLeftOutIsWalkedThroughThePointItCoincidesWith) {
  for (const auto& [ox, oy] : kFrames) {
    Trp r;
    const int32_t q = r.add(ox + 0.0015, oy + 0.0015);
    const int32_t a = r.add(ox + 0.0, oy + 0.0);
    const std::vector<std::pair<double, double>> xy = {{40.0, 0.0},  {40.0, 30.0}, {0.0, 30.0},
                                                       {20.0, 15.0}, {10.0, 20.0}, {30.0, 8.0}};
    for (const auto& [x, y] : xy) r.add(ox + x, oy + y);
    if (!hull_mode_succeeds(r, ox)) continue;
    EXPECT_NEAR(2 * support::total_area(r.view()), 2399.895, 1e-6) << ox;
    for (int32_t i = 1; i <= r.n; ++i) EXPECT_EQ(r.fl[i - 1], i == a ? -1 : 0) << "point " << i;
    EXPECT_NE(std::find(r.bnd.begin(), r.bnd.begin() + r.nbnd, q), r.bnd.begin() + r.nbnd);
    EXPECT_LT(distance_to_tin(r, a), 2 * std::sqrt(2.0) * r.tol);
  }
}

// Hull G (-30, 25) P1 (-30, 1.25) p (0, 0) r (0.0025, -0.0001) E (40, 1)
// F (40, 25), twice its area 3422.5065 by the shoelace, with s (-7, 0.364)
// inside (tolerance 0.001). p lies 3e-5 below the line r-s, so the sliver
// (p, r, s) of p's star has its far edge within the tolerance of p: the
// segment p-P1 meets it only at p and leaves p's star below s. The hull
// edge p-P1 is forced all the same; every point a vertex.
TEST(ApiActivePoints, HullEdgeFromACornerOnItsOwnSliversFarEdgeIsForced) {
  for (const auto& [ox, oy] : kFrames) {
    Trp r;
    const std::vector<std::pair<double, double>> xy = {
        {-30.0, 1.25}, {0.0, 0.0},    {0.0025, -0.0001}, {-7.0, 0.364}, {40.0, 1.0},
        {40.0, 25.0},  {-30.0, 25.0}, {-10.0, 10.0},     {15.0, 12.0}};
    for (const auto& [x, y] : xy) r.add(ox + x, oy + y);
    if (!hull_mode_succeeds(r, ox)) continue;
    EXPECT_NEAR(2 * support::total_area(r.view()), 3422.5065, 1e-6) << ox;
    for (int32_t i = 1; i <= r.n; ++i) EXPECT_EQ(r.fl[i - 1], 0) << "point " << i;
  }
}

// The hull mode with the tolerance 0 on a rectangle whose left side is
// exactly vertical (x = 10.9), with a point 7.9e-6 inside that side: the
// side's segment pieces are forced past it. Every point is a vertex, twice
// the area 2 x 39.1 x 40.7.
TEST(ApiActivePoints, HullModeWithToleranceZeroForcesAnExactlyVerticalSide) {
  for (const auto& [ox, oy] : {std::pair{0.0, 0.0}, std::pair{5e5, 5e6}}) {
    Trp r;
    r.add(ox + 10.9, oy + 142.8);
    r.add(ox + 10.9, oy + 183.5);
    r.add(ox + 50.0, oy + 183.5);
    r.add(ox + 50.0, oy + 142.8);
    r.add(ox + 30.0, oy + 160.0);
    r.add(ox + 10.9 + 7.9e-6, oy + 177.27);
    r.tol = 0.0;
    if (r.call(-1) != 0) {
      ADD_FAILURE() << "hull mode failed in the frame at " << ox;
      continue;
    }
    EXPECT_TRUE(support::valid_tin(r.view()));
    EXPECT_NEAR(2 * support::total_area(r.view()), 2 * 39.1 * 40.7, 1e-6);
    for (int32_t i = 1; i <= r.n; ++i) EXPECT_EQ(r.fl[i - 1], 0) << "point " << i;
  }
}

// A quadrilateral a few millimetres across, (0.0003, 0.0042) (0.0018, 0.0049)
// (0.0004, 0.002) (0.0018, 0.0024), twice its area 6.87e-6 by the shoelace.
// Its frame corners lie within a few millimetres of it, so a triangle on a
// corner has its centroid within 0.0001 of the hull's top, where the
// centroid test takes it for a point on the ring. The hull mode returns the
// two triangles of the quadrilateral and no triangle on a frame corner (a
// point past n).
TEST(ApiActivePoints, HullModeOfAFewMillimetresLeavesNoTriangleOnAFrameCorner) {
  for (const auto& [ox, oy] : kFrames) {
    Trp r;
    r.tol = 1e-9;
    r.add(ox + 0.0003, oy + 0.0042);
    r.add(ox + 0.0018, oy + 0.0049);
    r.add(ox + 0.0004, oy + 0.002);
    r.add(ox + 0.0018, oy + 0.0024);
    if (!hull_mode_succeeds(r, ox)) continue;
    ASSERT_EQ(r.nt, 2) << ox;
    for (int32_t k = 0; k < 3 * r.nt; ++k) EXPECT_LE(r.t[k], r.n) << ox;
    EXPECT_NEAR(2 * support::total_area(r.view()), 6.87e-6, 1e-10) << ox;
  }
}

// Rectangle (0, 0) (40, 0) (40, 30) (0, 30), twice its area 2400, with the
// tolerance 1e-8 and points a few tenths of a micrometre inside a side:
// farther than the tolerance from it, so no point of the hull ring, but
// within the crossing search's own point test (a square of half side
// 0.000001 at least), which takes them as lying on the side. Each side is
// forced past them all the same: the TIN covers the rectangle exactly and
// every point is a vertex.
TEST(ApiActivePoints, HullSideWithVerticesWithinAMicrometreInsideIsForced) {
  const std::vector<std::vector<std::pair<double, double>>> inside = {
      {{20.0, 5e-7}},                      // one point above the bottom side
      {{20.0, 5e-7}, {20.5, 8e-7}},        // two of them
      {{40.0 - 7e-7, 12.0}},               // beside the vertical right side
      {{20.0, 30.0 - 3e-7}, {5.0, 4e-7}},  // below the top, above the bottom
  };
  for (const auto& extra : inside)
    for (const auto& [ox, oy] : kFrames) {
      Trp r;
      r.tol = 1e-8;
      const std::vector<std::pair<double, double>> xy = {{0.0, 0.0},  {40.0, 0.0},  {40.0, 30.0},
                                                         {0.0, 30.0}, {15.0, 12.0}, {28.0, 20.0}};
      for (const auto& [x, y] : xy) r.add(ox + x, oy + y);
      for (const auto& [x, y] : extra) r.add(ox + x, oy + y);
      if (!hull_mode_succeeds(r, ox)) continue;
      EXPECT_NEAR(2 * support::total_area(r.view()), 2400.0, 1e-6) << ox;
      for (int32_t i = 1; i <= r.n; ++i) EXPECT_EQ(r.fl[i - 1], 0) << "point " << i << " at " << ox;
    }
}

// Whether every point of r is a vertex (flag 0) or lies within reach of a
// vertex on both axes: twice the tolerance (the build's test of a point at
// a vertex) unless told otherwise.
void expect_every_point_stood_for(const Trp& r, double ox, double reach = 0.0) {
  if (reach == 0.0) reach = 2 * r.tol;
  for (int32_t i = 1; i <= r.n; ++i) {
    if (r.fl[i - 1] == 0) continue;
    const double px = r.pt[2 * (i - 1)], py = r.pt[2 * (i - 1) + 1];
    double near = INFINITY;
    for (int32_t k = 0; k < 3 * r.nt; ++k) {
      const int32_t v = r.t[k];
      near = std::min(
          near, std::max(std::fabs(r.pt[2 * (v - 1)] - px), std::fabs(r.pt[2 * (v - 1) + 1] - py)));
    }
    EXPECT_LE(near, reach) << "point " << i << " at " << ox;
  }
}

// A hull with near-duplicate runs at its corners and tight runs along its
// sides (tolerance 1e-9), whose grid build in one frame leaves out point 9,
// 22.65 inside the hull and 68 from the nearest other point. A success must
// be a TIN of every point: each one a vertex or within twice the tolerance
// of one on both axes (the build's test of a point at a vertex). Either
// that, or the call fails (2); never a 0 that drops an inner point.
TEST(ApiActivePoints, HullModeNeverAnswersSuccessWithAnInnerPointLeftOut) {
  const std::vector<std::pair<double, double>> xy = {
      {392.36059512992506, 195.12979683838785},  {127.85338857551687, 380.07978600636125},
      {0.19794035732047632, 204.99223397206515}, {179.0378803072672, 0.7505136178806424},
      {392.36059512992506, 195.12979683838785},  {179.03788031016302, 0.7505136448889971},
      {179.0378803072672, 0.7505136178806424},   {178.41370836175338, 187.3696780661121},
      {188.7309831772145, 94.39412742387503},    {179.0378803072672, 0.7505136178806424},
      {347.2876941594732, 226.64588539674878},   {392.36059512992506, 191.9783265562728},
      {127.85338857550232, 380.07978600636125},  {179.0378803072672, 0.09897797275334597},
      {312.3645770714211, 122.23756563011557},   {0.197940457452205, 207.601708448492},
      {179.03788030722353, 0.7505136178806424},  {392.36059507291066, 195.1297968737781},
      {0.19794035732047632, 201.93248509336263}, {179.03768621766358, 0.7505981670692563},
      {156.68288781351293, 26.280728662386537},  {179.0378803072672, 0.36037466675043106},
      {339.97221393874497, 231.76105033047497},  {127.85338857551687, 381.21788141224533},
      {127.85338857551687, 377.724337679334},    {392.36059513317014, 193.5914794355631},
      {179.03788030688884, 0.7505136178806424},  {260.1070028095419, 287.60480709187686},
      {304.9940337914595, 213.76863420847803},   {126.79746312531643, 282.40176585596055},
      {392.3605951347854, 198.43912978563458},   {179.03788030904252, -1.6365955164656043},
      {177.19957093312405, 345.5757132768631},   {259.0338983657566, 73.6427448252216},
      {179.03788030712167, 0.7505136132240295},  {0.19794035732047632, 207.3881612000987},
      {374.4826521961513, 207.6304972730577},    {392.36059512992506, 194.410070377402},
      {301.5420726915472, 112.37611864041537},   {0.19794035732047632, 208.35761697310954},
      {293.170392672022, 264.48604277614504},    {392.3605959490378, 195.70154189132154},
      {256.3510472505004, 290.23104090150446},   {95.9395265209605, 336.30789799802005},
      {127.8533885837096, 377.9159496612847},    {392.3605951273348, 195.12979683931917},
      {285.6992377185961, 97.94015522766858}};
  constexpr std::pair<double, double> frames[] = {
      {0.0, 0.0}, {5e5, 5e6}, {123456.789, 4567890.123}};
  for (const auto& [ox, oy] : frames) {
    Trp r;
    r.tol = 1e-9;
    for (const auto& [x, y] : xy) r.add(ox + x, oy + y);
    const int32_t status = r.call(-1);
    ASSERT_TRUE(status == 0 || status == 2) << status << " at " << ox;
    if (status != 0) continue;
    EXPECT_TRUE(support::valid_tin(r.view())) << ox;
    EXPECT_EQ(r.fl[8], 0) << "point 9 at " << ox;
    expect_every_point_stood_for(r, ox);
  }
}

constexpr std::pair<double, double> kHullFrames[] = {
    {0.0, 0.0}, {5e5, 5e6}, {123456.789, 4567890.123}};

// The triangle A (0, 0), E (40, 0), F (40, -30), tolerance 0.001, with C
// (0.0021, 0) on side A-E and B (0.0012, -0.0011) just outside side F-A
// (a hull corner: twice the sliver A, F, B is |40 (-0.0011) - (-30) 0.0012|
// = 0.008). B lies within twice the tolerance of both A and C on both axes,
// nearer C, so the build leaves it out beside C, which is a ring point two
// places away (ring F, B, A, C). Walking C in B's place would pinch the
// ring; the ring runs from F to A past B instead. The TIN is the triangle
// A, E, F (twice its area 1200, short of the hull by the sliver alone) with
// an inner point, and B is stood for by C.
TEST(ApiActivePoints, HullRingPointLeftOutBesideAnotherRingPointIsWalkedPast) {
  for (const auto& [ox, oy] : kHullFrames) {
    Trp r;
    r.tol = 1e-3;
    const std::vector<std::pair<double, double>> xy = {
        {0.0, 0.0}, {0.0021, 0.0}, {40.0, 0.0}, {40.0, -30.0}, {0.0012, -0.0011}, {20.0, -10.0}};
    for (const auto& [x, y] : xy) r.add(ox + x, oy + y);
    if (!hull_mode_succeeds(r, ox)) continue;
    EXPECT_NEAR(2 * support::total_area(r.view()), 1200.0, 1e-6) << ox;
    for (const int32_t i : {1, 2, 3, 4, 6})
      EXPECT_EQ(r.fl[i - 1], 0) << "point " << i << " at " << ox;
    EXPECT_EQ(r.fl[4], -1) << ox;
    expect_every_point_stood_for(r, ox);
  }
}

// The rectangle 40 x 30 (twice its area 2400), tolerance 1e-8, with a point
// 5e-7 above the bottom side, which only the exact forcing passes. Inside,
// V (20, 15), P 1.5e-8 right of V (within twice the tolerance: the build
// leaves it out beside V) and D 0.9e-8 right of P (a duplicate of P, 2.4e-8
// from V). D stands where P stands, so the forced result is a TIN of every
// point: the call succeeds.
TEST(ApiActivePoints, HullModeKeepsADuplicateOfAPointLeftOutBesideAVertex) {
  for (const auto& [ox, oy] : kHullFrames) {
    Trp r;
    r.tol = 1e-8;
    const std::vector<std::pair<double, double>> xy = {
        {0.0, 0.0},   {40.0, 0.0},  {40.0, 30.0}, {0.0, 30.0},           {15.0, 12.0},
        {28.0, 20.0}, {20.0, 5e-7}, {20.0, 15.0}, {20.0 + 1.5e-8, 15.0}, {20.0 + 2.4e-8, 15.0}};
    for (const auto& [x, y] : xy) r.add(ox + x, oy + y);
    if (!hull_mode_succeeds(r, ox)) continue;
    EXPECT_NEAR(2 * support::total_area(r.view()), 2400.0, 1e-6) << ox;
    for (int32_t i = 1; i <= 8; ++i) EXPECT_EQ(r.fl[i - 1], 0) << "point " << i << " at " << ox;
    EXPECT_EQ(r.fl[8], -1) << ox;
    EXPECT_EQ(r.fl[9], -1) << ox;
    // P within twice the tolerance of V, D within the tolerance of P.
    expect_every_point_stood_for(r, ox, 3 * r.tol);
    EXPECT_LE(std::fabs(r.pt[16] - r.pt[14]), 2 * r.tol) << ox;
  }
}

// A thin hull (reduced from a generated set, tolerance 1.34e-6): B two
// denormal steps left of the y axis, and a near-vertical run at x 39.2377
// from C (1.5e-6 below the x axis) through A and D to E. Its corners B, E,
// C, A give twice the area 702.88968826 by the shoelace; C lies within
// twice the tolerance of A and is left out beside it, which cuts the sliver
// A, C, E (twice its area about 3e-5) off the TIN. B's x has no exact area
// sign in the usual range of the exact forcing; it is taken exactly all the
// same, so the call succeeds at the origin as it does in the moved frames
// (where B's offset rounds away).
TEST(ApiActivePoints, HullModeWithADenormalCoordinateIsForcedExactly) {
  const std::vector<std::pair<double, double>> xy = {{39.23773812487928, 0.0},
                                                     {-2e-323, 32.97781576301181},
                                                     {39.237740348294814, -1.5136812495441997e-06},
                                                     {39.23773870658856, 6.665609874998725e-06},
                                                     {39.237738158334004, 17.91361278489825}};
  // Sides B-E 42.0, E-C 17.9, C-B 51.3 (A on the last within 2e-6).
  const double hull2 = 702.8896882569957, perimeter = 111.2;
  for (const auto& [ox, oy] : kHullFrames) {
    Trp r;
    r.tol = 1.3381889357350278e-06;
    for (const auto& [x, y] : xy) r.add(ox + x, oy + y);
    if (!hull_mode_succeeds(r, ox)) continue;
    EXPECT_NEAR(2 * support::total_area(r.view()), hull2, 2 * r.tol * perimeter) << ox;
    for (const int32_t i : {1, 2, 4, 5}) EXPECT_EQ(r.fl[i - 1], 0) << "point " << i << " at " << ox;
    expect_every_point_stood_for(r, ox);
  }
}

// Four points (reduced from a generated set, tolerance 5.1e-4): P4 far to
// the left of P1, P3, P2, which lie on one line to within 1.4e-18 (P3
// between). The hull is the triangle P4, P1, P2 (twice its area
// |(x1 - x4)(y2 - y4) - (y1 - y4)(x2 - x4)| = 0.12414672670829, the sliver
// at P3 below 1e-17). The tolerant forcing of the side P1-P2 swaps a
// quadrilateral that is convex only within the tolerance and turns a
// triangle over; that forcing is undone and the side forced by exact signs:
// every triangle exactly clockwise, every point a vertex, in every frame.
TEST(ApiActivePoints, HullModeSideForcingLeavesNoTurnedTriangle) {
  const std::vector<std::pair<double, double>> xy = {{0.8105702500599493, -0.2772317390377521},
                                                     {1.2540028007903365, -0.23545317858670878},
                                                     {0.9935024012470783, -0.25999655428592794},
                                                     {-1.0172808043700288, -0.1694774912799299}};
  for (const auto& [ox, oy] : kHullFrames) {
    Trp r;
    r.tol = 0.0005101948561306551;
    for (const auto& [x, y] : xy) r.add(ox + x, oy + y);
    if (!hull_mode_succeeds(r, ox)) continue;
    // (The areas summed from coordinates of millions round at 1e-10.)
    EXPECT_NEAR(2 * support::total_area(r.view()), 0.12414672670829, 1e-9) << ox;
    for (int32_t j = 0; j < r.nt; ++j) {
      const int32_t a = r.t[3 * j], b = r.t[3 * j + 1], c = r.t[3 * j + 2];
      EXPECT_EQ(detail::area2_exact_sign(r.pt[2 * (a - 1)], r.pt[2 * a - 1], r.pt[2 * (b - 1)],
                                         r.pt[2 * b - 1], r.pt[2 * (c - 1)], r.pt[2 * c - 1]),
                -1)
          << "triangle " << j + 1 << " at " << ox;
    }
    for (int32_t i = 1; i <= r.n; ++i) EXPECT_EQ(r.fl[i - 1], 0) << "point " << i << " at " << ox;
  }
}

// Sets (reduced from generated ones) whose hull ring cannot be forced into
// the build's triangles, or whose forced result is no TIN of the hull; the
// build's triangles are made a TIN of the exact hull of their vertices
// instead. Twice the hull's area by the shoelace over its corners (listed
// anticlockwise); a point the build leaves out lies within twice the
// tolerance of a vertex, so the TIN may fall short of the hull by up to
// tolerance times perimeter.
TEST(ApiActivePoints, HullModeFallsBackToTheExactHullOfTheVertices) {
  struct Set {
    const char* what;
    double tol;
    std::vector<std::pair<double, double>> xy;
    double hull2, perimeter;
    std::vector<int32_t> left_out;
  };
  const Set sets[] = {
      // P1 lies 8.1e-7 right of the tip P3 of a wedge and 1.6e-8 below it,
      // inside the bottom side P5-P3 by 0.36 tolerance: the hull ring runs
      // P3, P1, P2 (within 0.00001 of the tip's x: a vertical step), and the
      // tolerant forcing of the bottom side takes P1 (within its 1e-6 floor)
      // to lie on it and swaps the side P1-P2 away. Corners P3, P5, P4, P2.
      {"a side forced earlier swapped away by a later one",
       4.052429691319426e-08,
       {{-115.30524447129176, 19.35713053596324},
        {-25.793465286046047, 29.160656590639565},
        {-115.30524527770815, 19.35713055157755},
        {135.0656215110516, 10.336903886699515},
        {-61.952238568546605, 17.35059960960508}},
       3283.0545340983385,
       502.5,
       {}},
      // A corner cluster P3, P5, P2 within 4 tolerances: P5, left out beside
      // P3 and near the segment P4-P3, is passed over, and the walked ring
      // P3, P2, P6, P4 crosses itself: P2 lies 0.45 tolerance outside the
      // side P4-P3. Corners P3, P5, P4, P6.
      {"a walked ring crossing itself at a corner cluster",
       7.699400989186589e-08,
       {{-5.568556153796505, -0.5168965280499257},
        {-5.975736193083666, -1.1327421642897804},
        {-5.975736496521171, -1.1327421120811556},
        {-4.271777518482953, -1.2308724694644735},
        {-5.975736307903003, -1.1327422275134398},
        {-4.833570862156087, 1.3645833133738234}},
       4.3674213798610237,
       7.108,
       {5}},
      // P4 lies 1.3 to 2.0 tolerances outside the ring's run P6, P2, P3, P5
      // (the ring builder's dents); P7, a corner, is left out beside P1 and
      // walked through it. The outside deletion then takes P4's triangles:
      // refused as a vertex lost. Corners P6, P7, P1, P5.
      {"a vertex lost outside a dented ring walked through a stand-in",
       0.0006286659183619231,
       {{0.5498730480321683, -0.20275872945785522},
        {0.38338686112547293, 0.06829321477562189},
        {0.39396047656191513, 0.07247940823435783},
        {0.3914977704989724, 0.07264022901654243},
        {0.41297544387634844, 0.08183449320495129},
        {-0.18162025738274679, -0.17264017928391695},
        {0.5489354663877748, -0.2028397098183632}},
       0.20414235497622074,
       1.695,
       {7}},
      // A needle 31.7 long: P2, first on the ring (P2, P3, P1, P4), is left
      // out beside P1, two places away, whose stand-in would pinch the ring
      // there. Corners P2, P4, P1, P3; twice the area, 7.5e-7, lies below
      // the tolerance times the perimeter.
      {"a pinch at the ring's first place",
       1.753228921991753e-08,
       {{0.0, 31.704297302290797},
        {-2.380693331360817e-08, 31.70429732557386},
        {-8.265487849712372e-09, 31.70429738983512},
        {0.0, 0.0}},
       7.5478209352216035e-07,
       63.41,
       {2}},
      // The square 10 x 10 with its corner (0, 0) given twice, tolerance 0:
      // no point is a duplicate of another within a tolerance of 0, the
      // build leaves P5 out at P1, and no stand-in is found within 0.
      {"a hull corner given twice with tolerance 0",
       0.0,
       {{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}, {0.0, 0.0}, {4.0, 3.0}},
       200.0,
       40.0,
       {5}},
  };
  for (const Set& set : sets) {
    for (const auto& [ox, oy] : kHullFrames) {
      SCOPED_TRACE(set.what);
      Trp r;
      r.tol = set.tol;
      for (const auto& [x, y] : set.xy) r.add(ox + x, oy + y);
      if (!hull_mode_succeeds(r, ox)) continue;
      // (Areas summed from coordinates of millions round at 1e-9.)
      EXPECT_NEAR(2 * support::total_area(r.view()), set.hull2, 2 * set.tol * set.perimeter + 1e-9)
          << ox;
      for (int32_t j = 0; j < r.nt; ++j) {
        const int32_t a = r.t[3 * j], b = r.t[3 * j + 1], c = r.t[3 * j + 2];
        EXPECT_EQ(detail::area2_exact_sign(r.pt[2 * (a - 1)], r.pt[2 * a - 1], r.pt[2 * (b - 1)],
                                           r.pt[2 * b - 1], r.pt[2 * (c - 1)], r.pt[2 * c - 1]),
                  -1)
            << "triangle " << j + 1 << " at " << ox;
      }
      for (int32_t i = 1; i <= r.n; ++i) {
        const bool out =
            std::find(set.left_out.begin(), set.left_out.end(), i) != set.left_out.end();
        EXPECT_EQ(r.fl[i - 1], out ? -1 : 0) << "point " << i << " at " << ox;
      }
      expect_every_point_stood_for(r, ox);
    }
  }
}

// Whether every triangle of r is clockwise by the exact sign.
void expect_exactly_clockwise(const Trp& r, double ox) {
  const auto x = [&](int32_t v) { return r.pt[2 * static_cast<size_t>(v - 1)]; };
  const auto y = [&](int32_t v) { return r.pt[2 * static_cast<size_t>(v - 1) + 1]; };
  for (int32_t j = 0; j < r.nt; ++j) {
    const int32_t a = r.t[3 * j], b = r.t[3 * j + 1], c = r.t[3 * j + 2];
    EXPECT_EQ(detail::area2_sign_any_size(x(a), y(a), x(b), y(b), x(c), y(c)), -1)
        << "triangle " << j + 1 << " at " << ox;
  }
}

// The rectangle 4000 x 3000 with 800 points 3e-7 to 9e-7 inside its bottom
// side and 800 inside its right side, tolerance 1e-8: the tolerant forcing
// cannot make those sides, and by exact signs the bottom side starts at a
// corner that the points just above it fan to, some 800 triangles round
// it. All 1604 points are vertices, only the four corners on the hull: 2 x
// 1604 - 4 - 2 = 3202 triangles, twice the area 24,000,000.
TEST(ApiActivePoints, HullSidesWithLongRunsOfPointsJustInsideAreForced) {
  constexpr int32_t kRun = 800;
  for (const auto& [ox, oy] : kFrames) {
    Trp r;
    r.tol = 1e-8;
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {4000.0, 0.0}, {4000.0, 3000.0}, {0.0, 3000.0}})
      r.add(ox + x, oy + y);
    for (int32_t i = 1; i <= kRun; ++i)
      r.add(ox + 4000.0 * i / (kRun + 1), oy + 3e-7 * (1 + i % 3));
    for (int32_t i = 1; i <= kRun; ++i)
      r.add(ox + 4000.0 - 3e-7 * (1 + i % 2), oy + 3000.0 * i / (kRun + 1));
    if (!hull_mode_succeeds(r, ox)) continue;
    EXPECT_EQ(r.nt, 2 * r.n - 6) << ox;
    EXPECT_NEAR(2 * support::total_area(r.view()), 2.4e7, 1e-6) << ox;
    for (int32_t i = 1; i <= r.n; ++i) EXPECT_EQ(r.fl[i - 1], 0) << "point " << i << " at " << ox;
    expect_exactly_clockwise(r, ox);
  }
}

// Sets a few tolerances across: the grid build's frame lies half a cell
// beyond the points' extent, here less than twice the tolerance, so that an
// extreme point is within the vertex test's reach of a frame corner. The
// points are 2.7 and 4.9 tolerances apart at the least (on either axis):
// each is a vertex, and the TIN covers the hull (twice its area by the
// shoelace over the corners; within the tolerance times the perimeter
// where a point within the tolerance of a side joins the outline).
TEST(ApiActivePoints, HullModeKeepsAnExtremePointNearAFrameCorner) {
  struct Set {
    double tol;
    std::vector<std::pair<double, double>> xy;
    double hull2, perimeter;
  };
  const Set sets[] = {
      // Corners P5, P3, P4, P2; P1 inside. About P5: (0.111, 0.037),
      // (0.146, 0.114), (0.037, 0.114): twice the area 0.007252 + 0.012426.
      {0.01,
       {{3.072, 2.392}, {3.023, 2.409}, {3.097, 2.332}, {3.132, 2.409}, {2.986, 2.295}},
       0.019678,
       0.43},
      // Corners P5, P6, P2, P1.
      {0.001,
       {{0.5579854810404338, 3.437217843746008},
        {0.5546911850928347, 3.4305324733997917},
        {0.5562340277883109, 3.4345326867696135},
        {0.5485124611583649, 3.439889878808429},
        {0.5413965123078531, 3.4491305389301155},
        {0.5487564684390298, 3.4327444735015336}},
       0.0002311137747874568,
       0.053},
  };
  for (const Set& set : sets)
    for (const auto& [ox, oy] : kFrames) {
      Trp r;
      r.tol = set.tol;
      for (const auto& [x, y] : set.xy) r.add(ox + x, oy + y);
      if (!hull_mode_succeeds(r, ox)) continue;
      EXPECT_NEAR(2 * support::total_area(r.view()), set.hull2, 2 * set.tol * set.perimeter) << ox;
      for (int32_t i = 1; i <= r.n; ++i) EXPECT_EQ(r.fl[i - 1], 0) << "point " << i << " at " << ox;
      expect_exactly_clockwise(r, ox);
    }
}

// Sets with coordinates of the size of denormals (reduced from generated
// sets), at the origin only: the faults come from products of the rounded
// area forms that underflow there, and at national-grid coordinates the
// offsets of a few denormal steps round away. The rounded location put a
// point that lies exactly on a side (or a rounding step beyond it) inside
// the triangle: one piece of the split was exactly flat or turned over.
// Every triangle must be clockwise by the exact sign, and where the points'
// placing is fixed by geometry each point is a vertex.
// - Three points on the row y = 12.96 at x = -1, -6 and -8 denormal steps,
//   P4 at x = 0 below them, P2 4.2e-314 left of the y axis above them, P3
//   far down left. The hull P3, P2, P5, P4 (the other points of the row lie
//   a denormal step inside it): twice its area by the shoelace
//   |x3 (y2 - y4) + x2 (y4 - y3) + x4 (y3 - y2)| with x2, x4, x5 of the
//   size of denormals, 11.93949... x 2.76480... = 33.010345305441525 (the
//   denormal terms far below its last place). In the mode without
//   boundary the frame's triangles take P3 away with them, as they do
//   elsewhere: there only the turn of each triangle is asked.
// - Eight points, four of them beside the y axis by 1 to 2.3e-312 (P2 and
//   P4 on the row y = 14.99, 62 denormal steps and 2.3e-312 right of the
//   axis): every point a vertex without boundary. The mode without boundary
//   keeps its outline as the frame's deletion leaves it, here pinched at P2
//   (the region is not the hull); only turns, links and vertices are asked.
// - Three points on a row y = -19.43 at x = -3.3e-316, -2 and -11 steps
//   (the third exactly between the others): whatever becomes of the two
//   within a few steps of the first, no triangle flat. No flat triangle was
//   made here before either: the set keeps the second build from touching a
//   result that needs no mend.
TEST(ApiActivePoints, PointsDenormalStepsBesideTheAxesMakeNoFlatOrTurnedTriangle) {
  struct Set {
    int32_t mode;
    std::vector<std::pair<double, double>> xy;
    bool every_point_a_vertex;
    double hull2;  // hull mode: twice the hull's area; else 0
  };
  const std::vector<std::pair<double, double>> row = {
      {-3.9525251667299724e-323, 12.960337550261848},
      {-4.206218049891888e-314, 13.394525956316237},
      {-11.93949096844862, -8.0666409869403051},
      {0.0, 10.629722549481315},
      {-4.9406564584124654e-324, 12.960337550261848},
      {-2.9643938750474793e-323, 12.960337550261848}};
  const std::vector<std::pair<double, double>> eight = {
      {18.0411828939495, 4.0550062160906926},    {3.0632070042157286e-322, 14.988225042811321},
      {7.1958272865903758, 22.831371012719334},  {2.2688770682693437e-312, 14.988225042811321},
      {3.0989135177140703, 4.290799230360836},   {-9.8813129168249309e-324, 25.384515552505146},
      {29.514663646172156, -26.711772865909946}, {-1.211646589861073e-319, -5.175175414758975}};
  const std::vector<std::pair<double, double>> steps = {
      {1.4821969375237396e-323, -38.858656288425358},
      {-3.2861654410048808e-316, -19.429328144212679},
      {-9.8813129168249309e-324, -19.429328144212679},
      {-5.434722104253712e-323, -19.429328144212679},
      {30.673381945692746, 7.7676079267286866},
      {-29.342293591659953, 38.188516717184847},
      {36.206219332952976, 3.4584595208887258e-323},
      {2.9643938750474793e-323, 12.568062676898798}};
  const Set sets[] = {
      {-1, row, true, 33.010345305441525},
      {0, row, false, 0.0},
      {0, eight, true, 0.0},
      {0, steps, false, 0.0},
      {-1, steps, false, 0.0},
  };
  for (size_t k = 0; k < std::size(sets); ++k) {
    const Set& set = sets[k];
    Trp r;
    r.tol = 0.0;
    for (const auto& [x, y] : set.xy) r.add(x, y);
    ASSERT_EQ(r.call(set.mode), 0) << "set " << k;
    // The links those of edge matching; the turns by the exact sign (the
    // rounded cross products underflow at these offsets).
    const std::vector<int32_t> t(r.t.begin(), r.t.begin() + 3 * r.nt);
    EXPECT_EQ(std::vector<int32_t>(r.nb.begin(), r.nb.begin() + 3 * r.nt),
              support::map_neighbours(t, r.nt))
        << "set " << k;
    expect_exactly_clockwise(r, 0.0);
    if (set.every_point_a_vertex) {
      for (int32_t i = 1; i <= r.n; ++i) EXPECT_EQ(r.fl[i - 1], 0) << "point " << i << " set " << k;
    }
    if (set.hull2 > 0.0) {
      EXPECT_NEAR(2 * support::total_area(r.view()), set.hull2, 1e-12) << "set " << k;
    }
  }
}

TEST(ApiActivePoints, PolygonModeIsTheConstrainedDelaunayTriangulation) {
  Trp r = cloud(400, 64);
  // A comb-like ring with a hole.
  const std::vector<std::pair<double, double>> outer = {{5, 5},   {5, 95},  {30, 95}, {30, 40},
                                                        {60, 40}, {60, 95}, {95, 95}, {95, 5}};
  const std::vector<std::pair<double, double>> hole = {{20, 15}, {40, 15}, {40, 30}, {20, 30}};
  std::vector<std::pair<int32_t, int32_t>> cons;
  for (const auto* ring : {&outer, &hole}) {
    if (!r.bnd.empty()) r.bnd.push_back(0);
    const int32_t first = r.n + 1;
    for (const auto& [x, y] : *ring) r.bnd.push_back(r.add(x, y));
    r.bnd.push_back(first);
    for (int32_t i = first; i < r.n; ++i) cons.push_back({i, i + 1});
    cons.push_back({r.n, first});
  }
  ASSERT_EQ(r.call(static_cast<int32_t>(r.bnd.size())), 0);
  EXPECT_TRUE(support::valid_tin(r.view()));
  std::set<std::pair<int32_t, int32_t>> edges;
  for (int32_t j = 0; j < r.nt; ++j)
    for (int32_t k = 0; k < 3; ++k) {
      const int32_t p = r.t[3 * j + k], q = r.t[3 * j + (k + 1) % 3];
      edges.insert({std::min(p, q), std::max(p, q)});
    }
  for (const auto& [a, b] : cons) EXPECT_EQ(edges.count({std::min(a, b), std::max(a, b)}), 1u);
  EXPECT_TRUE(support::constrained_delaunay(r.view(), cons));
  // 90 x 90 less the notch (30 x 55) and the hole (20 x 15).
  EXPECT_NEAR(support::total_area(r.view()), 8100.0 - 1650.0 - 300.0, 1e-6);
}

TEST(ApiActivePoints, WithoutBoundaryOnlyDelaunayTriangles) {
  Trp r = cloud(300, 65);
  ASSERT_EQ(r.call(0), 0);
  EXPECT_TRUE(support::valid_tin(r.view()));
  EXPECT_TRUE(support::constrained_delaunay(r.view(), {}));
  EXPECT_LE(2 * support::total_area(r.view()), hull_area2(r) * (1 + 1e-12));
}

// Three points within 6e-8 of one another at national-grid coordinates
// (and two more): the rounded side areas there may put a point inside a
// triangle it lies exactly beside. Without boundary, with tolerance 0, at
// the national grid and moved exactly to the origin, every triangle is
// exactly clockwise (no piece flat or turned over), the links are those of
// edge matching, and the flags are 0 exactly on the triangles' vertices.
TEST(ApiActivePoints, WithoutBoundaryPointsWithinRoundingGiveOnlyClockwiseTriangles) {
  const double xy[][2] = {{500000.32009066717, 5000000.3552684011},
                          {500000.32009061368, 5000000.3552684225},
                          {500000.32009066513, 5000000.3552684011},
                          {500000.52586973371, 5000000.3020015089},
                          {500000.90633668617, 5000000.6003681328}};
  for (const bool moved : {true, false}) {
    Trp r;
    r.tol = 0.0;
    for (const auto& p : xy) r.add(p[0] - (moved ? 0.0 : 500000.0), p[1] - (moved ? 0.0 : 5e6));
    ASSERT_EQ(r.call(0), 0) << moved;
    EXPECT_TRUE(support::valid_tin(r.view())) << moved;
    std::set<int32_t> vertices;
    for (int32_t j = 0; j < r.nt; ++j) {
      const int32_t a = r.t[3 * j], b = r.t[3 * j + 1], c = r.t[3 * j + 2];
      auto x = [&](int32_t i) { return r.pt[2 * (i - 1)]; };
      auto y = [&](int32_t i) { return r.pt[2 * (i - 1) + 1]; };
      EXPECT_EQ(detail::area2_exact_sign(x(a), y(a), x(b), y(b), x(c), y(c)), -1)
          << moved << ": triangle " << j + 1;
      vertices.insert({a, b, c});
    }
    for (int32_t i = 1; i <= 5; ++i)
      EXPECT_EQ(r.fl[i - 1], vertices.count(i) ? 0 : -1) << moved << ": point " << i;
  }
}

// Points one or two ulps apart, where the placement of a point and the
// legalisation after it can leave a turned triangle beside it: the
// triangles stay exactly clockwise in both frames, in the hull mode (an
// exact repeat of a point is the only one left out) and without boundary.
TEST(ApiActivePoints, PointsUlpsApartLeaveNoTurnedTriangle) {
  struct Set {
    const char* what;
    int32_t mode;
    double ox, oy;  // the copy in the second frame: each point moved by (ox, oy)
    std::vector<std::array<double, 2>> xy;
  };
  const std::vector<Set> sets = {
      {"hull mode, three points on a horizontal line an ulp apart",
       -1,
       500000.0,
       5000000.0,
       {{2.2666915446096292, 29.266915542656164},
        {9.0831319145314211, 29.226329313785048},
        {6.7188406670385428, 48.785759160296188},
        {0.78631057547866634, 25.310368013840655},
        {8.9236644766977928, 33.796963146540676},
        {67.261216025601897, 7.3224774507123822},
        {2.2666915446096296, 29.266915542656164},
        {2.2666915446096301, 29.266915542656164},
        {2.2666915446096301, 29.266915542656164},
        {35.04452040575076, 58.787394864891731}}},
      {"no boundary, a pair at the national grid a few ulps apart",
       0,
       -500000.0,
       -5000000.0,
       {{500204.76835186104, 5000337.9582771128},
        {500204.76835186081, 5000337.9582771128},
        {500296.29604014097, 5000510.9072416341},
        {500204.76835184882, 5000337.9582771454},
        {500330.07933603076, 5000443.5450211195},
        {500077.27111031156, 5000294.467267842},
        {500204.76835186081, 5000337.9582771128}}},
  };
  for (const Set& s : sets)
    for (const bool second : {false, true}) {
      Trp r;
      r.tol = 0.0;
      for (const auto& p : s.xy) r.add(second ? p[0] + s.ox : p[0], second ? p[1] + s.oy : p[1]);
      const int32_t n = r.n;
      const std::string where = std::string(s.what) + (second ? ", second frame" : "");
      ASSERT_EQ(r.call(s.mode), 0) << where;
      // The links are those of edge matching; the orientation is asked exactly
      // below (an ulp-wide sliver has a rounded area of 0).
      const V live(r.t.begin(), r.t.begin() + 3 * r.nt);
      EXPECT_EQ(V(r.nb.begin(), r.nb.begin() + 3 * r.nt), support::map_neighbours(live, r.nt))
          << where;
      auto x = [&](int32_t i) { return r.pt[2 * (i - 1)]; };
      auto y = [&](int32_t i) { return r.pt[2 * (i - 1) + 1]; };
      std::set<int32_t> vertices;
      for (int32_t j = 0; j < r.nt; ++j) {
        const int32_t a = r.t[3 * j], b = r.t[3 * j + 1], c = r.t[3 * j + 2];
        EXPECT_EQ(detail::area2_exact_sign(x(a), y(a), x(b), y(b), x(c), y(c)), -1)
            << where << ": triangle " << j + 1;
        vertices.insert({a, b, c});
      }
      for (int32_t i = 1; i <= n; ++i) {
        EXPECT_EQ(r.fl[i - 1], vertices.count(i) ? 0 : -1) << where << ": point " << i;
        bool repeat = false;
        for (int32_t k = 1; k < i; ++k) repeat = repeat || (x(k) == x(i) && y(k) == y(i));
        if (repeat) {
          EXPECT_EQ(vertices.count(i), 0u) << where << ": repeat " << i;
        }
        if (s.mode != -1 || vertices.count(i)) continue;
        bool at_vertex = false;
        for (const int32_t k : vertices) at_vertex = at_vertex || (x(k) == x(i) && y(k) == y(i));
        EXPECT_TRUE(at_vertex) << where << ": point " << i << " left out";
      }
    }
}

TEST(ApiActivePoints, ArgumentsThatCannotIndexTheTables) {
  struct Case {
    const char* why;
    int32_t ld, ix, n, nbnd, entry;
  };
  const Case cases[] = {
      {"ld", 0, 1, 20, 0, 1},
      {"ix", 2, 3, 20, 0, 1},
      {"n negative", 2, 1, -1, 0, 1},
      {"ring entry beyond n", 2, 1, 20, 4, 21},
      {"nbnd above bndmax", 2, 1, 20, 10000, 1},
  };
  for (const Case& c : cases) {
    Trp r = cloud(20, 66);
    r.bnd = {1, 2, c.entry, 1};
    r.nmax = 30, r.ntmax = 90, r.bndmax = 60;
    r.pt.resize(60, 0.0);
    r.fl.resize(30, 0);
    r.t.assign(270, 0), r.nb.assign(270, 0), r.bnd.resize(60, 0), r.pw.assign(120, 0);
    r.ld = c.ld, r.ix = c.ix, r.n = c.n, r.nbnd = c.nbnd;
    const std::vector<int8_t> fl = r.fl;
    EXPECT_EQ(QX_J_TRP(r.pt.data(), &r.ld, &r.ix, &r.iy, &r.n, &r.nmax, r.fl.data(), r.t.data(),
                       r.nb.data(), &r.nt, &r.ntmax, r.bnd.data(), &r.nbnd, &r.bndmax, r.pw.data(),
                       &r.tol),
              QX_ARGUMENT_ERROR)
        << c.why;
    EXPECT_EQ(r.fl, fl) << c.why;
  }
}

}  // namespace

}  // namespace tarvik::test_api_active_points
