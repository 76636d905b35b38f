// Trimming a surface to a region and cutting the region out: the areas left
// against an independent polygon clip, the plane kept exact, the links and
// the outline equal to a rebuild, the centroid rule of mode 0, each status,
// and the copying drivers leaving their source alone.
#include "compare/trim/trim.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "compare/compare.hpp"
#include "compare/trim/region_contour.hpp"
#include "planar/planar.hpp"
#include "support/region.hpp"
#include "support/terrain.hpp"
#include "support/tin.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_compare_trim_trim {

using namespace support;

namespace {

constexpr f64 kTol = 0.0001;
constexpr f64 kClosed = -999999998.0;
constexpr f64 kOpen = -999999999.0;

f64 plane(f64 x, f64 y) { return 2.0 * x + 3.0 * y + 1.0; }

// A jittered lattice TIN over [0, 100]^2 on the plane, with its outline,
// work, contour and sort-order arrays.
struct Surface {
  Tin g;
  i32 n = 0, nmax = 0, ntmax = 0;
  i32 olcap = 4000, wcap = 40000, ccap = 4000;
  std::vector<i32> ol, w, c, order;
  i32 nol = 0, nc = 0;

  explicit Surface(i32 cells = 20, unsigned seed = 7, i32 extra_points = 3000,
                   i32 extra_tris = 8000) {
    g = lattice(cells, cells, 0.0, 0.0, 100.0 / cells, 0.25, seed, plane);
    g.link();
    n = g.npoints();
    nmax = n + extra_points;
    g.pt.resize(3 * static_cast<size_t>(nmax), 0.0);
    g.reserve_tris(extra_tris);
    ntmax = g.capacity();
    ol.assign(olcap, 0);
    w.assign(2 * static_cast<size_t>(wcap), 0);
    c.assign(ccap, 0);
    order.assign(nmax, 0);
    std::vector<i32> pairs(2 * static_cast<size_t>(olcap));
    EXPECT_EQ(
        TIN_BOUNDARY_RINGS(g.t.data(), g.nt, g.nb.data(), ol.data(), nol, olcap, pairs.data()), 0);
  }
  i32 trim(bool keep_inside, const std::vector<f64>& r, i32 dim, i32 mode, f64 tol = kTol) {
    const i32 ncol = static_cast<i32>(r.size()) / dim;
    auto f = keep_inside ? RGN_TRIM_KEEP_INSIDE : RGN_TRIM_KEEP_OUTSIDE;
    return f(g.pt.data(), Tin::LD, Tin::IX, Tin::IY, Tin::IZ, n, nmax, g.t.data(), g.nb.data(),
             g.nt, ntmax, ol.data(), nol, olcap, w.data(), wcap, r.data(), dim, ncol, c.data(), nc,
             ccap, order.data(), tol, mode);
  }
  TinView view() const {
    return {g.pt.data(), Tin::LD, Tin::IX, Tin::IY, g.t.data(), g.nb.data(), g.nt};
  }
  std::vector<i32> contour() const { return {c.begin(), c.begin() + nc}; }
};

// The plan area of the live triangles.
f64 area_of(const Surface& s) { return total_area(s.view()); }

// A non-convex region reaching out of the surface on three sides.
const Poly kWedge = {{-10, 20}, {50, 5.3}, {110, 30}, {60, 55}, {95, 90}, {30, 107}, {40, 50}};
// A hole inside the surface, run the other way.
const Poly kHole = {{45, 40}, {55, 42}, {52, 47}};

f64 inside_area(const Poly& p) { return std::fabs(shoelace(clip_to_box(p, 0, 0, 100, 100))); }

// Every vertex of a live triangle on the plane.
void expect_on_plane(const Surface& s) {
  for (i32 k = 1; k <= s.g.nt; ++k)
    for (i32 j = 1; j <= 3; ++j) {
      const i32 v = s.g.T(j, k);
      ASSERT_NEAR(s.g.z(v), plane(s.g.x(v), s.g.y(v)), 1e-9) << "vertex " << v;
    }
}

}  // namespace

// Modes 2 and -2 leave outline ∩ region (trim) and outline minus region (cut),
// exactly as a polygon clip gives them; the two add up to the surface.
TEST(Trim, AreasMatchThePolygonClip) {
  const f64 in = inside_area(kWedge) - std::fabs(shoelace(kHole));
  std::vector<f64> r = closed_columns(kWedge, kClosed);
  const std::vector<f64> hole = closed_columns(kHole, kClosed);
  r.insert(r.end(), hole.begin(), hole.end());
  for (const i32 mode : {2, -2, 1, 3, 4}) {
    for (const bool keep_inside : {true, false}) {
      SCOPED_TRACE(::testing::Message() << "mode " << mode << (keep_inside ? " trim" : " cut"));
      Surface s;
      ASSERT_EQ(s.trim(keep_inside, r, 2, mode), 0);
      const f64 want = keep_inside ? in : 10000.0 - in;
      EXPECT_NEAR(area_of(s), want, 1e-9 * want);
      EXPECT_TRUE(valid_tin(s.view()));
      EXPECT_TRUE(outline_matches(s.view(), s.ol.data(), s.nol));
      // The rewritten outline is that polygon: its rings enclose the area.
      f64 rings = 0.0;
      for (i32 first = 1, i = 1; i <= s.nol + 1; ++i) {
        if (i <= s.nol && s.ol[i - 1] != 0) continue;
        if (i - 1 > first) rings -= ring_area(s.view(), s.ol.data(), first, i - 1);
        first = i + 1;
      }
      EXPECT_NEAR(rings, want, 1e-9 * want);
      if (mode == 2 || mode == -2) expect_on_plane(s);
      for (const i32 e : s.contour()) EXPECT_GE(e, 0);
    }
  }
}

// Mode 0 inserts nothing: whole triangles stay or go by their centroids.
TEST(Trim, ModeZeroKeepsWholeTrianglesByCentroid) {
  for (const bool keep_inside : {true, false}) {
    Surface s;
    std::vector<std::array<i32, 3>> want;
    for (i32 k = 1; k <= s.g.nt; ++k) {
      const f64 cx = ((s.g.x(s.g.T(1, k)) + s.g.x(s.g.T(2, k))) + s.g.x(s.g.T(3, k))) / 3.0;
      const f64 cy = ((s.g.y(s.g.T(1, k)) + s.g.y(s.g.T(2, k))) + s.g.y(s.g.T(3, k))) / 3.0;
      if (inside(kWedge, cx, cy) == keep_inside)
        want.push_back({s.g.T(1, k), s.g.T(2, k), s.g.T(3, k)});
    }
    ASSERT_EQ(s.trim(keep_inside, closed_columns(kWedge, kClosed), 2, 0), 0);
    std::vector<std::array<i32, 3>> got;
    for (i32 k = 1; k <= s.g.nt; ++k) got.push_back({s.g.T(1, k), s.g.T(2, k), s.g.T(3, k)});
    std::sort(want.begin(), want.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, want);
    EXPECT_TRUE(valid_tin(s.view()));
    EXPECT_TRUE(outline_matches(s.view(), s.ol.data(), s.nol));
  }
}

// A centroid on the contour counts as inside: the triangle stays after the
// trim and goes in the cut. The region's left side x = 20/3 runs through the
// centroids of (0,0) (10,10) (10,0) and (0,10) (10,20) (10,10) of the 2 x 2
// grid of side 10.
TEST(Trim, CentroidOnTheContourCountsAsInside) {
  const f64 x0 = 20.0 / 3.0;
  const std::vector<f64> r = {x0, -5, x0, 25, 30, 25, 30, -5, kClosed, 0};
  for (const bool keep_inside : {true, false}) {
    Surface s;
    s.g = grid(2, 2, 10.0);
    s.g.link();
    s.n = 9;
    s.g.pt.resize(3 * static_cast<size_t>(s.nmax), 0.0);
    s.g.reserve_tris(100);
    s.ntmax = s.g.capacity();
    std::vector<i32> pairs(2 * static_cast<size_t>(s.olcap));
    ASSERT_EQ(TIN_BOUNDARY_RINGS(s.g.t.data(), s.g.nt, s.g.nb.data(), s.ol.data(), s.nol, s.olcap,
                                 pairs.data()),
              0);
    ASSERT_EQ(s.trim(keep_inside, r, 2, 0), 0);
    std::vector<std::array<i32, 3>> got;
    for (i32 k = 1; k <= s.g.nt; ++k) got.push_back({s.g.T(1, k), s.g.T(2, k), s.g.T(3, k)});
    std::sort(got.begin(), got.end());
    const std::vector<std::array<i32, 3>> trim = {{1, 5, 2}, {2, 5, 6}, {2, 6, 3},
                                                  {4, 8, 5}, {5, 8, 9}, {5, 9, 6}};
    const std::vector<std::array<i32, 3>> cut = {{1, 4, 5}, {4, 7, 8}};
    EXPECT_EQ(got, keep_inside ? trim : cut);
  }
}

// The banded centroid test gives the plain test's triangles, also where a
// comb of 300 teeth puts more than 500 crossings on one horizontal and the
// parity count decides.
TEST(Trim, BandedCentroidTestsEqualThePlainOnes) {
  Surface s(20, 11);
  // The comb: teeth [a, a + step / 2] x [5, 90] every step from x = 0.1 on a
  // base [0.1, 99.9] x [2, 5].
  std::vector<f64> xs, ys;
  const i32 teeth = 300;
  const f64 step = 100.0 / teeth;
  for (i32 k = 0; k < teeth; ++k) {
    const f64 a = 0.1 + k * step, b = a + step / 2;
    xs.insert(xs.end(), {a, b});
    ys.insert(ys.end(), {90, 90});
    if (k + 1 < teeth) {
      xs.insert(xs.end(), {b, a + step});
      ys.insert(ys.end(), {5, 5});
    } else {
      xs.insert(xs.end(), {b, 0.1});
      ys.insert(ys.end(), {2, 2});
    }
  }
  i32 n = s.n;
  std::vector<i32> comb;
  for (size_t i = 0; i < xs.size(); ++i) {
    s.g.x(++n) = xs[i];
    s.g.y(n) = ys[i];
    comb.push_back(n);
  }
  comb.push_back(comb.front());
  // Centroids between the teeth at y = 50 see 600 crossings.
  EXPECT_EQ(PIP_RING_ALL(comb.data(), static_cast<i32>(comb.size()), s.g.pt.data(), 3, 1, 2,
                         0.1 + step * 0.75, 50.0, kTol),
            3);
  EXPECT_EQ(RGN_CENTROID_SIDE(comb.data(), static_cast<i32>(comb.size()), s.g.pt.data(), 3, 1, 2,
                              0.1 + step * 0.25, 50.0, kTol),
            1);
  EXPECT_EQ(RGN_CENTROID_SIDE(comb.data(), static_cast<i32>(comb.size()), s.g.pt.data(), 3, 1, 2,
                              0.1 + step * 0.75, 50.0, kTol),
            0);
  for (const bool keep_inside : {true, false}) {
    std::vector<i32> fast = s.g.t, plain = s.g.t;
    i32 nf = s.g.nt, np = s.g.nt;
    const i32 nc = static_cast<i32>(comb.size());
    if (keep_inside) {
      RGN_DELETE_OUTSIDE_TRIANGLES(s.g.pt.data(), 3, 1, 2, fast.data(), nf, comb.data(), nc, kTol);
      RGN_DELETE_OUTSIDE_TRIANGLES_plain(s.g.pt.data(), 3, 1, 2, plain.data(), np, comb.data(), nc,
                                         kTol);
    } else {
      RGN_DELETE_INSIDE_TRIANGLES(s.g.pt.data(), 3, 1, 2, fast.data(), nf, comb.data(), nc, kTol);
      RGN_DELETE_INSIDE_TRIANGLES_plain(s.g.pt.data(), 3, 1, 2, plain.data(), np, comb.data(), nc,
                                        kTol);
    }
    EXPECT_EQ(nf, np);
    EXPECT_EQ(fast, plain);
    // Every triangle kept has its centroid on the side asked for, by an
    // even-odd count of the comb written here.
    Poly p;
    for (size_t i = 0; i < xs.size(); ++i) p.push_back({xs[i], ys[i]});
    i32 kept_inside = 0;
    for (i32 k = 1; k <= nf; ++k) {
      const f64 cx =
          ((s.g.x(fast[3 * k - 3]) + s.g.x(fast[3 * k - 2])) + s.g.x(fast[3 * k - 1])) / 3.0;
      const f64 cy =
          ((s.g.y(fast[3 * k - 3]) + s.g.y(fast[3 * k - 2])) + s.g.y(fast[3 * k - 1])) / 3.0;
      kept_inside += inside(p, cx, cy) ? 1 : 0;
    }
    EXPECT_EQ(kept_inside, keep_inside ? nf : 0);
    EXPECT_GT(nf, 0);
  }
}

// The statuses of the trim, each from a fixture that shows it.
TEST(Trim, Statuses) {
  const std::vector<f64> wedge = closed_columns(kWedge, kClosed);
  // A circle of 100 vertices inside the surface.
  Poly circle;
  for (i32 k = 0; k < 100; ++k)
    circle.push_back({50 + 20 * std::cos(k * kTwoPi / 100), 50 - 20 * std::sin(k * kTwoPi / 100)});
  {  // dim 4: nothing written
    Surface s;
    s.c.assign(s.ccap, 77);
    s.order.assign(s.nmax, 77);
    const i32 n0 = s.n;
    EXPECT_EQ(s.trim(true, std::vector<f64>(16, 1.0), 4, 2), -1);
    EXPECT_EQ(s.n, n0);
    EXPECT_EQ(s.c, std::vector<i32>(s.ccap, 77));
    EXPECT_EQ(s.order, std::vector<i32>(s.nmax, 77));
  }
  {  // the work array too small for the marks: nothing written
    Surface s;
    s.wcap = s.nmax / 2 - 1;
    s.olcap = 1000;
    const std::vector<i32> t0 = s.g.t;
    EXPECT_EQ(s.trim(true, wedge, 2, 2), kTrimWorkTooSmall);
    EXPECT_EQ(s.g.t, t0);
    // Mode 0 needs no marks, only the outline's pairs.
    EXPECT_EQ(s.trim(true, wedge, 2, 0), 0);
  }
  {  // the point table full for a region vertex
    Surface s;
    s.nmax = s.n + 2;
    s.wcap = s.nmax;
    s.olcap = 300;
    EXPECT_EQ(s.trim(true, wedge, 2, 2), 1);
  }
  {  // the point table filling while the contour is noded with the outline
    Surface s;
    s.nmax = s.n + static_cast<i32>(kWedge.size()) + 1;  // the vertices and one crossing
    s.wcap = s.nmax;
    s.olcap = 300;
    const std::vector<i32> t0 = s.g.t;
    EXPECT_EQ(s.trim(true, wedge, 2, 2), 1);
    EXPECT_EQ(s.g.t, t0);
  }
  {  // the contour full while it is built
    Surface s;
    s.ccap = 4;
    EXPECT_EQ(s.trim(true, wedge, 2, 2), 2);
  }
  {  // the contour full while it is noded with the outline
    Surface s;
    // The closed wedge and two spare entries (the split at table points keeps
    // one free).
    s.ccap = static_cast<i32>(kWedge.size()) + 3;
    EXPECT_EQ(s.trim(true, wedge, 2, 2), 6);
  }
  {  // the outline full while it is noded
    Surface s;
    s.olcap = s.nol;
    EXPECT_EQ(s.trim(true, wedge, 2, 2), 2);
  }
  {  // the edge list of the breakline insertion full
    Surface s(20, 7, 300);
    s.wcap = s.nmax / 2 + 1;
    s.olcap = 300;
    EXPECT_EQ(s.trim(true, wedge, 2, 2), 3);
  }
  {  // the final outline larger than its capacity
    Surface s;
    s.olcap = s.nol + 8;
    EXPECT_EQ(s.trim(true, closed_columns(circle, kClosed), 2, 2), 3);
  }
  for (const i32 mode : {2, -2}) {  // the triangle table full
    Surface s(20, 7, 3000, 0);
    s.ntmax = s.g.nt;
    EXPECT_EQ(s.trim(true, closed_columns(circle, kClosed), 2, mode), 4) << mode;
    EXPECT_LE(s.g.nt, s.ntmax);
    EXPECT_GT(s.g.nt, 0);
  }
  {  // a region crossing itself
    Surface s;
    const std::vector<f64> bow = {20, 20, 80, 80, 80, 20, 20, 80, kClosed, 0};
    EXPECT_EQ(s.trim(true, bow, 2, 2), 7);
  }
}

// A line is no region: the contour's validation drops an open part, so the
// trim leaves nothing and the cut keeps the whole surface.
TEST(Trim, OpenLine) {
  const std::vector<f64> line = {-10, 30.3, 110, 61.7, kOpen, 0};
  Surface trim, cut;
  EXPECT_EQ(trim.trim(true, line, 2, 2), 0);
  EXPECT_EQ(trim.g.nt, 0);
  EXPECT_EQ(trim.nol, 0);
  EXPECT_EQ(cut.trim(false, line, 2, 2), 0);
  EXPECT_NEAR(area_of(cut), 10000.0, 1e-9 * 10000.0);
  EXPECT_TRUE(valid_tin(cut.view()));
  expect_on_plane(cut);
}

// The copying drivers: the source stays untouched, the copy is trimmed; a
// region away from the surface gives an empty copy; a copy too small holds
// the first triangles selected and gives 7.
TEST(Trim, CopyAndTrim) {
  const std::vector<f64> wedge = closed_columns(kWedge, kClosed);
  for (const bool keep_inside : {true, false}) {
    Surface s;
    const std::vector<i32> src(s.g.t.begin(), s.g.t.begin() + 3 * s.g.nt);
    std::vector<i32> tn(3 * 6000, 0), nbn(3 * 6000, 0);
    i32 ntn = -1;
    auto f = keep_inside ? RGN_COPY_AND_TRIM_INSIDE : RGN_COPY_AND_TRIM_OUTSIDE;
    auto run = [&](const std::vector<f64>& r, i32 capn) {
      return f(s.g.pt.data(), 3, 1, 2, 3, s.n, s.nmax, src.data(), s.g.nt, s.w.data(), s.wcap,
               r.data(), 2, static_cast<i32>(r.size()) / 2, s.c.data(), s.nc, s.ccap,
               s.order.data(), kTol, 2, tn.data(), nbn.data(), ntn, capn, s.ol.data(), s.nol,
               s.olcap);
    };
    ASSERT_EQ(run(wedge, 6000), 0);
    EXPECT_EQ(std::vector<i32>(s.g.t.begin(), s.g.t.begin() + 3 * s.g.nt), src);
    const TinView v{s.g.pt.data(), 3, 1, 2, tn.data(), nbn.data(), ntn};
    // The cut keeps what lies outside the region inside the region's box.
    f64 box_area = 0.0;
    std::vector<i32> selected;
    for (i32 k = 1; k <= s.g.nt; ++k) {
      const f64 xs[3] = {s.g.x(src[3 * k - 3]), s.g.x(src[3 * k - 2]), s.g.x(src[3 * k - 1])};
      const f64 ys[3] = {s.g.y(src[3 * k - 3]), s.g.y(src[3 * k - 2]), s.g.y(src[3 * k - 1])};
      const bool beyond = (xs[0] < -10 && xs[1] < -10 && xs[2] < -10) ||
                          (xs[0] > 110 && xs[1] > 110 && xs[2] > 110) ||
                          (ys[0] < 5.3 && ys[1] < 5.3 && ys[2] < 5.3) ||
                          (ys[0] > 107 && ys[1] > 107 && ys[2] > 107);
      if (beyond) continue;
      box_area -= area2(s.view(), k) / 2.0;
      selected.push_back(k);
    }
    const f64 in = inside_area(kWedge);
    const f64 want = keep_inside ? in : box_area - in;
    EXPECT_NEAR(total_area(v), want, 1e-9 * box_area);
    EXPECT_TRUE(valid_tin(v));
    EXPECT_TRUE(outline_matches(v, s.ol.data(), s.nol));

    const std::vector<f64> away = {200, 200, 210, 200, 205, 210, kClosed, 0};
    EXPECT_EQ(run(away, 6000), 0);
    EXPECT_EQ(ntn, 0);

    EXPECT_EQ(run(wedge, 5), 7);
    EXPECT_EQ(ntn, 5);
    for (i32 j = 1; j <= 5; ++j)
      for (i32 r = 1; r <= 3; ++r) EXPECT_EQ(tn[3 * j + r - 4], src[3 * selected[j - 1] + r - 4]);
  }
}

}  // namespace tarvik::test_compare_trim_trim
