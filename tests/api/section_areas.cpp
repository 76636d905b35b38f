// Section areas between two surfaces through the public header: planes and
// tilted planes against hand-computed trapezoids, a section that leaves the
// common area and comes back, identical and bumpy surfaces against an
// independent integration, the capacity codes, the bound of 100 parts and
// the argument checks.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "support/grid_surface.hpp"
#include "tarvik.h"

namespace tarvik::test_api_section_areas {

namespace {

using Height = std::function<double(double, double)>;

// A k x k grid over [0, 10]^2 with its clockwise outline; room for `extra`
// more points. It keeps its height function for the checks.
struct Surface : support::GridSurface {
  Height z;
  Surface(int kk, Height zf, bool other_diagonal, int extra = 3000)
      : GridSurface(kk, zf, other_diagonal, 3, extra, 0), z(std::move(zf)) {}
  // The TIN's height at (x, y) inside the square, by the plane of the grid
  // triangle holding it (written from the grid's layout, not through the
  // library).
  double height(double x, double y) const {
    const double h = 10.0 / k;
    int i = static_cast<int>(std::floor(x / h)), j = static_cast<int>(std::floor(y / h));
    i = i < 0 ? 0 : (i >= k ? k - 1 : i);
    j = j < 0 ? 0 : (j >= k ? k - 1 : j);
    const double u = x / h - i, v = y / h - j;
    const double za = z(i * h, j * h), zb = z((i + 1) * h, j * h), zc = z(i * h, (j + 1) * h),
                 zd = z((i + 1) * h, (j + 1) * h);
    if (other_diagonal) {
      if (u + v <= 1.0) return za + (zb - za) * u + (zc - za) * v;
      return zd + (zc - zd) * (1.0 - u) + (zb - zd) * (1.0 - v);
    }
    if (v >= u) return za + (zd - zc) * u + (zc - za) * v;
    return za + (zb - za) * u + (zd - zb) * v;
  }
};

// One call: two surfaces, a section and lists of generous capacity;
// RANGES and AREAS hold exactly 100 parts, so that a write past them is
// caught by the address sanitizer.
struct Call {
  Surface s1, s2;
  std::vector<double> sec;
  std::vector<int32_t> map, sl1, sl2, pl1, pl2, ranges = std::vector<int32_t>(4 * 100, -7);
  std::vector<double> pf, areas = std::vector<double>(100, -7.0);
  int32_t n = 0, cmap = 4000, nsl1 = -1, csl1 = 4000, nsl2 = -1, csl2 = 4000, npf = -1, cpf = 8000,
          npl1 = -1, cpl1 = 4000, npl2 = -1, cpl2 = 4000, nparts = -1;
  double tol = 0.001;
  Call(Surface a, Surface b, std::vector<double> section)
      : s1(std::move(a)), s2(std::move(b)), sec(std::move(section)) {
    n = static_cast<int32_t>(sec.size() / 2);
  }
  int32_t run() {
    map.assign(2 * static_cast<size_t>(cmap > 0 ? cmap : 1), 0);
    sl1.assign(static_cast<size_t>(csl1 > 0 ? csl1 : 1), 0);
    sl2.assign(static_cast<size_t>(csl2 > 0 ? csl2 : 1), 0);
    pf.assign(2 * static_cast<size_t>(cpf > 0 ? cpf : 1), 0.0);
    pl1.assign(static_cast<size_t>(cpl1 > 0 ? cpl1 : 1), 0);
    pl2.assign(static_cast<size_t>(cpl2 > 0 ? cpl2 : 1), 0);
    return QX_JJ_SECA(s1.pt.data(), &s1.ld, &s1.ix, &s1.iy, &s1.iz, &s1.n, &s1.nmax, s1.t.data(),
                      s1.nb.data(), &s1.nt, s1.ol.data(), &s1.nol, s2.pt.data(), &s2.ld, &s2.ix,
                      &s2.iy, &s2.iz, &s2.n, &s2.nmax, s2.t.data(), s2.nb.data(), &s2.nt,
                      s2.ol.data(), &s2.nol, sec.data(), &n, map.data(), &cmap, sl1.data(), &nsl1,
                      &csl1, sl2.data(), &nsl2, &csl2, pf.data(), &npf, &cpf, pl1.data(), &npl1,
                      &cpl1, pl2.data(), &npl2, &cpl2, &nparts, ranges.data(), areas.data(), &tol);
  }
  std::vector<double> part_areas() const {
    return std::vector<double>(areas.begin(), areas.begin() + (nparts > 0 ? nparts : 0));
  }
  // Station and height of the profile column at position pos of a list.
  double station(const std::vector<int32_t>& pl, int32_t pos) const {
    return pf[2 * (pl[pos - 1] - 1)];
  }
};

double flat(double, double) { return 0.0; }

struct PlaneCase {
  const char* name;
  Height z1, z2;
  std::vector<double> section;
  std::vector<double> areas;
};

// Planes on a 4 x 4 and a 5 x 5 grid with the other diagonal, so that the
// two drapes put their vertices at different stations. Along a straight
// section the difference of two planes is linear in the station s, and the
// area of each part is that of a triangle or trapezoid.
TEST(ApiSectionAreas, PlanesGiveTrapezoids) {
  const PlaneCase cases[] = {
      // z2 - z1 = 1 + 0.1 x along y = 5 from x = 0 (cut from -2) to 10:
      // 10 + 5, no crossing.
      {"above, no crossing",
       flat,
       [](double x, double) { return 1.0 + 0.1 * x; },
       {-2.0, 5.0, 12.0, 5.0},
       {15.0}},
      // Below everywhere: the same area negated.
      {"below, no crossing",
       [](double x, double) { return 1.0 + 0.1 * x; },
       flat,
       {-2.0, 5.0, 12.0, 5.0},
       {-15.0}},
      // Section (1, 2) to (9, 8), length 10: x = 1 + 0.8 s. z2 = x - 5 is
      // 0.8 s - 4, zero at s = 5: -(5 x 4) / 2 and (5 x 4) / 2.
      {"plane and tilted plane",
       flat,
       [](double x, double) { return x - 5.0; },
       {1.0, 2.0, 9.0, 8.0},
       {-10.0, 10.0}},
      // z1 = y - 2 = 0.6 s, z2 = x + y - 8 = 1.4 s - 5: difference 0.8 s - 5,
      // zero at s = 6.25: -(6.25 x 5) / 2 and (3.75 x 3) / 2.
      {"two tilted planes",
       [](double, double y) { return y - 2.0; },
       [](double x, double y) { return x + y - 8.0; },
       {1.0, 2.0, 9.0, 8.0},
       {-15.625, 5.625}},
  };
  for (const PlaneCase& c : cases) {
    SCOPED_TRACE(c.name);
    Call k(Surface(4, c.z1, false), Surface(5, c.z2, true), c.section);
    ASSERT_EQ(k.run(), 0);
    const auto a = k.part_areas();
    ASSERT_EQ(a.size(), c.areas.size());
    for (size_t p = 0; p < a.size(); ++p) EXPECT_NEAR(a[p], c.areas[p], 1e-9) << p;
    // The ranges name positions of the lists, first <= last, in order.
    for (int32_t p = 0; p < k.nparts; ++p) {
      EXPECT_LT(k.ranges[4 * p], k.ranges[4 * p + 1]);
      EXPECT_LT(k.ranges[4 * p + 2], k.ranges[4 * p + 3]);
      EXPECT_LE(k.ranges[4 * p + 1], k.npl1);
      EXPECT_LE(k.ranges[4 * p + 3], k.npl2);
    }
    // Both profiles start at station 0 and end at the cut section's length.
    EXPECT_EQ(k.station(k.pl1, 1), 0.0);
    EXPECT_NEAR(k.station(k.pl1, k.npl1), 10.0, 1e-12);
    EXPECT_NEAR(k.station(k.pl2, k.npl2), 10.0, 1e-12);
  }
}

// The section (2, 5) (5, 5) (5, 12) (8, 12) (8, 5) (9, 5) leaves the square
// through its top at (5, 10) and comes back at (8, 10). Stations: 0, 3, 8
// on the first stretch; the gap is bridged by the straight 3, so the second
// stretch runs 11, 16, 17. With z1 = 0 and z2 = y - 7 the difference is -2
// along y = 5 and crosses 0 at y = 7 on both vertical legs:
// first stretch -2 x 3 - 2 x 2 / 2 = -8, then 3 x 3 / 2 = 4.5; second
// stretch 4.5, then -2 x 2 / 2 - 2 x 1 = -4.
TEST(ApiSectionAreas, ASectionWithAGapGivesPartsOnEachStretch) {
  Call k(Surface(4, flat, false),
         Surface(
             5, [](double, double y) { return y - 7.0; }, true),
         {2.0, 5.0, 5.0, 5.0, 5.0, 12.0, 8.0, 12.0, 8.0, 5.0, 9.0, 5.0});
  ASSERT_EQ(k.run(), 0);
  const std::vector<double> expect = {-8.0, 4.5, 4.5, -4.0};
  const auto a = k.part_areas();
  ASSERT_EQ(a.size(), expect.size());
  for (size_t p = 0; p < a.size(); ++p) EXPECT_NEAR(a[p], expect[p], 1e-9) << p;
  // The lists are cut at the crossings too (a 0 between two repeats of the
  // crossing); the one separator between different columns is the gap,
  // from station 8 to station 11.
  for (const auto* pl : {&k.pl1, &k.pl2}) {
    const int32_t count = pl == &k.pl1 ? k.npl1 : k.npl2;
    int32_t gaps = 0;
    for (int32_t i = 2; i < count; ++i) {
      if ((*pl)[i - 1] != 0 || (*pl)[i - 2] == (*pl)[i]) continue;
      ++gaps;
      EXPECT_NEAR(k.station(*pl, i - 1), 8.0, 1e-12);
      EXPECT_NEAR(k.station(*pl, i + 1), 11.0, 1e-12);
    }
    EXPECT_EQ(gaps, 1);
    EXPECT_NEAR(k.station(*pl, count), 17.0, 1e-12);
  }
}

// Bumpy surfaces: the sum of the areas is the integral of z2 - z1 along the
// section, computed here by Simpson's rule from the grids' own planes; the
// parts alternate in sign (each runs from one crossing to the next).
TEST(ApiSectionAreas, BumpySurfacesAgreeWithIntegration) {
  const Height z1 = [](double x, double y) { return std::sin(0.7 * x) + 0.3 * std::cos(y); };
  const Height z2 = [](double x, double y) { return 0.2 + 0.5 * std::cos(0.9 * x + 0.2 * y); };
  const double x0 = 0.5, y0 = 1.0, x1 = 9.5, y1 = 8.2;
  Call k(Surface(7, z1, false), Surface(6, z2, true), {x0, y0, x1, y1});
  ASSERT_EQ(k.run(), 0);
  ASSERT_GE(k.nparts, 2);
  const int m = 200000;
  const double len = std::hypot(x1 - x0, y1 - y0);
  double sum = 0.0;
  for (int i = 0; i <= m; ++i) {
    const double r = static_cast<double>(i) / m;
    const double x = x0 + r * (x1 - x0), y = y0 + r * (y1 - y0);
    const double w = (i == 0 || i == m) ? 1.0 : (i % 2 ? 4.0 : 2.0);
    sum += w * (k.s2.height(x, y) - k.s1.height(x, y));
  }
  const double integral = sum * len / m / 3.0;
  double total = 0.0;
  for (double a : k.part_areas()) total += a;
  EXPECT_NEAR(total, integral, 1e-6);
  const auto a = k.part_areas();
  for (size_t p = 1; p < a.size(); ++p) EXPECT_LT(a[p - 1] * a[p], 0.0) << p;
}

// The same surface twice: the profiles coincide and every area is 0 up to
// rounding. A second call finds the first call's points in the tables and
// gives the same answer.
TEST(ApiSectionAreas, IdenticalSurfacesAndASecondCall) {
  const Height z = [](double x, double y) { return 0.1 * x * y - 0.05 * x * x; };
  Call k(Surface(4, z, false), Surface(4, z, false), {-1.0, 3.0, 11.0, 7.5});
  ASSERT_EQ(k.run(), 0);
  EXPECT_GE(k.nparts, 1);
  for (double a : k.part_areas()) EXPECT_NEAR(a, 0.0, 1e-9);

  const Height z2 = [](double x, double) { return 1.0 + 0.1 * x; };
  Call twice(Surface(4, flat, false), Surface(5, z2, true), {-2.0, 5.0, 12.0, 5.0});
  ASSERT_EQ(twice.run(), 0);
  const int32_t n1 = twice.s1.n;
  ASSERT_EQ(twice.run(), 0);
  EXPECT_GT(twice.s1.n, n1);
  ASSERT_EQ(twice.nparts, 1);
  EXPECT_NEAR(twice.areas[0], 15.0, 1e-9);
}

// Nothing to measure: result 0 with no part.
TEST(ApiSectionAreas, NothingToMeasure) {
  struct Case {
    const char* name;
    std::vector<double> section;
  };
  const Case cases[] = {
      {"no vertex", {}},
      {"one vertex", {5.0, 5.0}},
      {"wholly outside", {12.0, -1.0, 15.0, 11.0}},
      {"along the outside", {-3.0, -1.0, 13.0, -1.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Call k(Surface(4, flat, false), Surface(5, flat, true), c.section);
    EXPECT_EQ(k.run(), 0);
    EXPECT_EQ(k.nparts, 0);
  }
  // Inside surface 1 but outside surface 2 (moved away).
  Surface far(5, flat, true);
  for (int32_t v = 0; v < far.n; ++v) far.pt[3 * v] += 20.0;
  Call k(Surface(4, flat, false), far, {1.0, 5.0, 9.0, 5.0});
  EXPECT_EQ(k.run(), 0);
  EXPECT_EQ(k.nparts, 0);
}

// A zigzag across the top edge: every dip below y = 10 is a stretch of the
// common area of its own, so m dips give m parts. 100 parts fill RANGES and
// AREAS exactly; 101 are refused with code 9 and no part.
TEST(ApiSectionAreas, AtMostOneHundredParts) {
  for (int dips : {100, 101}) {
    SCOPED_TRACE(dips);
    std::vector<double> sec;
    for (int i = 0; i <= 2 * dips; ++i) {
      sec.push_back(0.1 + 0.045 * i);
      sec.push_back(i % 2 ? 9.8 : 10.2);
    }
    Call k(Surface(4, flat, false),
           Surface(
               5, [](double, double) { return 2.0; }, true),
           sec);
    const int32_t rc = k.run();
    if (dips == 100) {
      ASSERT_EQ(rc, 0);
      ASSERT_EQ(k.nparts, 100);
      // Each leg runs 0.045 across and 0.4 down or up and crosses y = 10 at
      // its middle, so a dip keeps half of two legs: hypot(0.045, 0.4) of
      // section, with a height difference of 2 all along.
      const double stretch = std::hypot(0.045, 0.4);
      for (double a : k.part_areas()) EXPECT_NEAR(a, 2.0 * stretch, 1e-9);
    } else {
      EXPECT_EQ(rc, 9);
      EXPECT_EQ(k.nparts, 0);
    }
  }
}

// Each capacity at one below what the call needs gives its code; the
// points appended before the failure stay counted.
TEST(ApiSectionAreas, CapacityCodes) {
  // The profiles cross at x = 5.3, where neither has a vertex.
  const Height z2 = [](double x, double) { return x - 5.3; };
  const std::vector<double> section = {1.0, 2.0, 9.0, 8.0};
  // What a successful call uses.
  Call ok(Surface(4, flat, false), Surface(5, z2, true), section);
  ASSERT_EQ(ok.run(), 0);
  struct Case {
    const char* name;
    int32_t code;
    std::function<void(Call&)> set;
  };
  const Case cases[] = {
      {"pt1 without room for the section", 1, [](Call& k) { k.s1.nmax = k.s1.n + 1; }},
      {"pt2 without room for the section", 2, [](Call& k) { k.s2.nmax = k.s2.n + 1; }},
      {"pt1 without room for the outline copy", 1,
       [](Call& k) { k.s1.nmax = k.s1.n + 2 + k.s2.nol - 1; }},
      {"sl1 below n", 3, [](Call& k) { k.csl1 = 1; }},
      {"sl2 below n", 4, [](Call& k) { k.csl2 = 1; }},
      {"sl1 full while draping", 3, [&](Call& k) { k.csl1 = ok.nsl1 - 1; }},
      {"sl2 full while draping", 4, [&](Call& k) { k.csl2 = ok.nsl2 - 1; }},
      {"map below an outline", 5, [](Call& k) { k.cmap = k.s2.nol - 1; }},
      {"pf below the lists", 6, [&](Call& k) { k.cpf = ok.nsl1 + ok.nsl2 - 1; }},
      {"pf full at the crossing", 6, [&](Call& k) { k.cpf = ok.nsl1 + ok.nsl2; }},
      {"pl1 below its list", 7, [&](Call& k) { k.cpl1 = ok.nsl1 - 1; }},
      {"pl2 below its list", 8, [&](Call& k) { k.cpl2 = ok.nsl2 - 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Call k(Surface(4, flat, false), Surface(5, z2, true), section);
    c.set(k);
    const int32_t n1 = k.s1.n;
    EXPECT_EQ(k.run(), c.code);
    EXPECT_EQ(k.nparts, 0);
    EXPECT_LE(k.s1.n, k.s1.nmax);
    EXPECT_LE(k.s2.n, k.s2.nmax);
    EXPECT_GE(k.s1.n, n1);
  }
}

TEST(ApiSectionAreas, ArgumentErrors) {
  struct Case {
    const char* name;
    void (*set)(Call&);
  };
  const Case cases[] = {
      {"ld1", [](Call& k) { k.s1.ld = 2; }},
      {"no z row on surface 2", [](Call& k) { k.s2.iz = 0; }},
      {"n1 above its capacity", [](Call& k) { k.s1.n = k.s1.nmax + 1; }},
      {"negative n2", [](Call& k) { k.s2.n = -1; }},
      {"negative nt1", [](Call& k) { k.s1.nt = -1; }},
      {"a vertex past surface 1's points", [](Call& k) { k.s1.t[0] = k.s1.n + 1; }},
      {"a link past surface 2's triangles", [](Call& k) { k.s2.nb[0] = k.s2.nt + 1; }},
      {"an outline entry past the points", [](Call& k) { k.s1.ol[1] = k.s1.n + 1; }},
      {"a negative outline entry", [](Call& k) { k.s2.ol[1] = -3; }},
      {"negative outline count", [](Call& k) { k.s2.nol = INT32_MIN; }},
      {"negative section count", [](Call& k) { k.n = -1; }},
      {"negative map capacity", [](Call& k) { k.cmap = -1; }},
      {"negative sl2 capacity", [](Call& k) { k.csl2 = -1; }},
      {"negative pf capacity", [](Call& k) { k.cpf = INT32_MIN; }},
      {"negative pl1 capacity", [](Call& k) { k.cpl1 = -1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Call k(Surface(4, flat, false), Surface(5, flat, true), {1.0, 5.0, 9.0, 5.0});
    c.set(k);
    const int32_t n1 = k.s1.n, n2 = k.s2.n;
    EXPECT_EQ(k.run(), QX_ARGUMENT_ERROR);
    EXPECT_EQ(k.s1.n, n1);
    EXPECT_EQ(k.s2.n, n2);
    EXPECT_EQ(k.nparts, -1);
  }
}

}  // namespace

}  // namespace tarvik::test_api_section_areas
