// Template insertion through the public header: the base ends as one TIN
// without overlaps or gaps over the union of base and placed template, the
// template keeps its heights, the outline is rebuilt and the placement is
// exactly the stated formula.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/surfaces.hpp"
#include "support/tin.hpp"
#include "tarvik.h"

namespace tarvik::test_api_template_insert {

namespace {

using support::Placement;
using support::Polygon;
using support::Surface;

double plane_a(double x, double y) { return 2.0 * x + 3.0 * y + 1.0; }
double plane_t(double x, double y) { return 100.0 + 0.25 * x - 0.5 * y; }

// The base: an 8 x 8 grid of side 10 on plane_a, linked, with its outline.
Surface base_grid() {
  support::Tin g = support::grid(8, 8, 10.0);
  for (int v = 1; v <= g.npoints(); ++v) g.z(v) = plane_a(g.x(v), g.y(v));
  g.link();
  Surface s(g, 300, 600, 400);
  std::vector<int32_t> pairs(2 * 400, 0);
  EXPECT_EQ(QX_J_LIMMI(s.t.data(), s.nb.data(), &s.nt, s.ol.data(), &s.nol, &s.olcap, pairs.data()),
            0);
  return s;
}

// The template: a square of side 20 at the origin with its centre, four
// clockwise triangles, heights on plane_t (in template coordinates), its
// clockwise outline 1-4-3-2-1.
struct Template {
  std::vector<double> pt;
  std::vector<int32_t> t, nb, ol = {1, 4, 3, 2, 1};
  int32_t m = 5, nt = 4, ntmax = 40;
  Template() {
    const support::Tin g = support::centred_square(plane_t);
    pt = g.pt;
    t = g.t;
    nb = g.nb;
    t.resize(3 * ntmax, 0);
    nb.resize(3 * ntmax, 0);
  }
};

using Insert = int32_t (*)(double*, const int32_t*, const int32_t*, const int32_t*, const int32_t*,
                           int32_t*, const int32_t*, int32_t*, int32_t*, int32_t*, const int32_t*,
                           int32_t*, const int32_t*, int32_t*, int32_t*, const int32_t*, double*,
                           const int32_t*, const int32_t*, const int32_t*, const int32_t*,
                           const int32_t*, int32_t*, int32_t*, int32_t*, const int32_t*,
                           const int32_t*, const int32_t*, const double*, const double*,
                           const double*, const double*, const double*, const double*);

int32_t insert(Insert f, Surface& b, Template& tp, const Placement& p, int32_t wcap = 2000) {
  const int32_t ld = 3, ix = 1, iy = 2, iz = 3;
  std::vector<int32_t> w(2 * static_cast<size_t>(wcap), 0);
  const int32_t nol2 = static_cast<int32_t>(tp.ol.size());
  return f(b.pt.data(), &ld, &ix, &iy, &iz, &b.n, &b.nmax, b.t.data(), b.nb.data(), &b.nt, &b.ntmax,
           w.data(), &wcap, b.ol.data(), &b.nol, &b.olcap, tp.pt.data(), &ld, &ix, &iy, &iz, &tp.m,
           tp.t.data(), tp.nb.data(), &tp.nt, &tp.ntmax, tp.ol.data(), &nol2, &p.tx, &p.ty, &p.x0,
           &p.y0, &p.a, &p.s);
}

// The placed square, counter-clockwise (the placement keeps the sense).
Polygon placed_square(const Placement& p) {
  Polygon q;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {20.0, 0.0}, {20.0, 20.0}, {0.0, 20.0}})
    q.push_back(p.place(x, y));
  return q;
}

void expect_one_tin(Surface& b, double area) { support::expect_one_tin(b, area, 1e-7); }

TEST(TemplateInsert, TurnedTemplateInsideTheBase) {
  for (Insert f : {&QX_IN_MTR1, &QX_IN_MTR3}) {
    Surface b = base_grid();
    Template tp;
    const Placement p{33.3, 41.7, 10.0, 10.0, 30.0, 1.25};
    ASSERT_EQ(insert(f, b, tp, p), 0);
    expect_one_tin(b, 6400.0);
    // The placed rows are the formula's, to the last bit.
    for (int i = 0; i < 5; ++i) {
      const double x = i == 4 ? 10.0 : (i == 1 || i == 2 ? 20.0 : 0.0);
      const double y = i == 4 ? 10.0 : (i >= 2 ? 20.0 : 0.0);
      const auto [X, Y] = p.place(x, y);
      EXPECT_EQ(tp.pt[3 * i], X);
      EXPECT_EQ(tp.pt[3 * i + 1], Y);
    }
    support::expect_square_heights(b, p, plane_t);
  }
}

TEST(TemplateInsert, TemplateAcrossTheBaseOutline) {
  // The template reaches past the base's right edge: the result covers the
  // union of both.
  for (Insert f : {&QX_IN_MTR1, &QX_IN_MTR3}) {
    Surface b = base_grid();
    Template tp;
    const Placement p{71.5, 20.25, 0.0, 0.0, -15.0, 1.0};
    ASSERT_EQ(insert(f, b, tp, p), 0);
    const Polygon sq = placed_square(p);
    const double common = support::polygon_area(
        support::clip_convex({{0.0, 0.0}, {80.0, 0.0}, {80.0, 80.0}, {0.0, 80.0}}, sq));
    expect_one_tin(b, 6400.0 + 400.0 - common);
    support::expect_square_heights(b, p, plane_t);
  }
}

TEST(TemplateInsert, SliverAlongTheOutlineWhereItCrossesTheBaseOutline) {
  // The template is the triangle A (70, 30), B (90, 45), D (90, 25) of area
  // 200 across the base's right edge x = 80 (the part 50 inside), with a
  // point C 1e-7 inside its outline edge A-B: the sliver B-C-A holds the
  // crossing (80, 37.5) of A-B within the tolerance of its inner edge B-C
  // too. The crossing splits the outline edge A-B; before, it split B-C and
  // left a triangle of no area on A-B, overlapping the base side of the seam
  // (QX_IN_MTR3: status 0 with an outline part that did not close).
  for (Insert f : {&QX_IN_MTR1, &QX_IN_MTR3}) {
    Surface b = base_grid();
    Template tp;
    tp.pt = {70.0, 30.0, 5.0, 90.0, 45.0, 5.0, 78.0, 36.0 - 1e-7, 5.0, 90.0, 25.0, 5.0};
    tp.m = 4;
    tp.nt = 3;
    tp.t = {2, 3, 1, 2, 4, 3, 3, 4, 1};
    tp.nb = {3, 0, 2, 3, 1, 0, 0, 1, 2};
    tp.t.resize(3 * tp.ntmax, 0);
    tp.nb.resize(3 * tp.ntmax, 0);
    tp.ol = {1, 2, 4, 1};
    ASSERT_EQ(insert(f, b, tp, {0.0, 0.0, 0.0, 0.0, 0.0, 1.0}), 0);
    expect_one_tin(b, 6400.0 + 200.0 - 50.0);
    ASSERT_GE(b.nol, 4);
    EXPECT_EQ(b.ol[0], b.ol[b.nol - 1]);
  }
}

TEST(TemplateInsert, TemplateBesideTheBase) {
  Surface b = base_grid();
  Template tp;
  const Placement p{100.0, 0.0, 0.0, 0.0, 0.0, 1.0};
  ASSERT_EQ(insert(&QX_IN_MTR1, b, tp, p), 0);
  expect_one_tin(b, 6400.0 + 400.0);
  EXPECT_EQ(b.n, 81 + 5);
}

TEST(TemplateInsert, OutlineAlongBaseEdgesTakesTemplateHeightsOnlyInVariant3) {
  // Placed on (20, 20) - (40, 40), the template outline runs along base
  // edges through the base vertices (20, 30), (30, 20), (40, 30), (30, 40).
  for (Insert f : {&QX_IN_MTR1, &QX_IN_MTR3}) {
    Surface b = base_grid();
    Template tp;
    const Placement p{20.0, 20.0, 0.0, 0.0, 0.0, 1.0};
    ASSERT_EQ(insert(f, b, tp, p), 0);
    expect_one_tin(b, 6400.0);
    // The template corners are the base points at (20, 20) .. (40, 40) (no
    // point was added for them) and the base's side points on the outline.
    EXPECT_EQ(b.n, 81 + 1);
    for (auto [x, y] : {std::pair{20.0, 20.0},
                        {40.0, 40.0},
                        {20.0, 30.0},
                        {30.0, 20.0},
                        {40.0, 30.0},
                        {30.0, 40.0}}) {
      const int32_t v = static_cast<int32_t>(y / 10.0) * 9 + static_cast<int32_t>(x / 10.0) + 1;
      ASSERT_EQ(b.x(v), x);
      const double want = f == &QX_IN_MTR3 ? plane_t(x - 20.0, y - 20.0) : plane_a(x, y);
      EXPECT_DOUBLE_EQ(b.z(v), want) << x << " " << y;
    }
  }
}

TEST(TemplateInsert, Variant3KeepsBaseHeightWhereTheOutlineHasNone) {
  Surface b = base_grid();
  Template tp;
  tp.pt[3 * 0 + 2] = -999999.0;  // template corner (0, 0) without height
  const Placement p{20.0, 20.0, 0.0, 0.0, 0.0, 1.0};
  ASSERT_EQ(insert(&QX_IN_MTR3, b, tp, p), 0);
  // Base point (20, 20) is that corner; (20, 30) and (30, 20) lie on
  // segments from it.
  for (auto [x, y] : {std::pair{20.0, 20.0}, {20.0, 30.0}, {30.0, 20.0}}) {
    const int32_t v = static_cast<int32_t>(y / 10.0) * 9 + static_cast<int32_t>(x / 10.0) + 1;
    EXPECT_DOUBLE_EQ(b.z(v), plane_a(x, y)) << x << " " << y;
  }
}

TEST(TemplateInsert, RefusesOverlongOutlineAndSmallWork) {
  {
    Surface b = base_grid();
    Template tp;
    tp.ol.assign(5001, 0);
    const std::vector<double> pt0 = tp.pt;
    EXPECT_EQ(insert(&QX_IN_MTR1, b, tp, {33.0, 41.0, 0.0, 0.0, 0.0, 1.0}), 3);
    EXPECT_EQ(tp.pt, pt0);  // nothing done
    EXPECT_EQ(b.n, 81);
  }
  {
    // The work array holds 2 * 30 entries: too few for one mark per base
    // point (the sanitizers watch that nothing past it is touched).
    Surface b = base_grid();
    Template tp;
    EXPECT_EQ(insert(&QX_IN_MTR1, b, tp, {33.0, 41.0, 0.0, 0.0, 0.0, 1.0}, 30), 3);
  }
}

TEST(TemplateInsert, ReportsFullTables) {
  struct Case {
    int32_t nmax, ntmax, code;
  } cases[] = {{82, 600, 1}, {381, 140, 4}};
  for (const Case& c : cases) {
    Surface b = base_grid();
    b.nmax = c.nmax;
    b.ntmax = c.ntmax;
    Template tp;
    EXPECT_EQ(insert(&QX_IN_MTR1, b, tp, {33.3, 41.7, 10.0, 10.0, 30.0, 1.25}), c.code);
    EXPECT_LE(b.n, b.nmax);
    EXPECT_GE(b.nt, 0);
    EXPECT_LE(b.nt, b.ntmax);
  }
}

TEST(TemplateInsert, RefusesArgumentsThatCannotIndexItsArrays) {
  Surface b = base_grid();
  Template tp;
  tp.ol[2] = 6;  // past the template's points
  EXPECT_EQ(insert(&QX_IN_MTR1, b, tp, {0, 0, 0, 0, 0, 1}), QX_ARGUMENT_ERROR);
  Template tq;
  b.nol = b.olcap + 1;
  EXPECT_EQ(insert(&QX_IN_MTR3, b, tq, {0, 0, 0, 0, 0, 1}), QX_ARGUMENT_ERROR);
}

// ---- insertion with an offset band ------------------------------------------

int32_t insert_band(Surface& b, Template& tp, const Placement& p, double d, int32_t wcap = 2000) {
  const int32_t ld = 3, ix = 1, iy = 2, iz = 3;
  std::vector<int32_t> w(2 * static_cast<size_t>(wcap), 0);
  const int32_t nol2 = static_cast<int32_t>(tp.ol.size());
  return QX_IN_MTR2(b.pt.data(), &ld, &ix, &iy, &iz, &b.n, &b.nmax, b.t.data(), b.nb.data(), &b.nt,
                    &b.ntmax, w.data(), &wcap, b.ol.data(), &b.nol, &b.olcap, &d, tp.pt.data(), &ld,
                    &ix, &iy, &iz, &tp.m, tp.t.data(), tp.nb.data(), &tp.nt, &tp.ntmax,
                    tp.ol.data(), &nol2, &p.tx, &p.ty, &p.x0, &p.y0, &p.a, &p.s);
}

TEST(TemplateBand, BandAroundATurnedTemplate) {
  for (double d : {2.0, 0.5}) {
    Surface b = base_grid();
    Template tp;
    const Placement p{33.3, 41.7, 10.0, 10.0, 30.0, 1.25};
    ASSERT_EQ(insert_band(b, tp, p, d), 0) << d;
    expect_one_tin(b, 6400.0);
    // Every template point was appended after the 81 base points, and the
    // outline names them by their base numbers.
    EXPECT_EQ(tp.ol, (std::vector<int32_t>{82, 85, 84, 83, 82}));
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(b.x(82 + i), tp.pt[3 * i]);
      EXPECT_EQ(b.y(82 + i), tp.pt[3 * i + 1]);
      EXPECT_EQ(b.z(82 + i), tp.pt[3 * i + 2]);
    }
    // Band triangles join the template outline to the offset line.
    int band = 0;
    for (int32_t j = 0; j < b.nt; ++j) {
      bool on_outline = false, outer = false;
      for (int k = 0; k < 3; ++k) {
        const int32_t v = b.t[3 * j + k];
        on_outline |= v >= 82 && v <= 85;
        outer |= v > 86;
      }
      band += on_outline && outer;
    }
    EXPECT_GE(band, 8);
    // The band's outer vertices lie on the base surface.
    for (int32_t v : b.vertices())
      if (v > 86) {
        EXPECT_NEAR(b.z(v), plane_a(b.x(v), b.y(v)), 1e-9 * std::fabs(b.z(v))) << v;
      }
  }
}

TEST(TemplateBand, ZeroWidthSewsTheTemplateIn) {
  Surface b = base_grid();
  Template tp;
  ASSERT_EQ(insert_band(b, tp, {33.3, 41.7, 10.0, 10.0, 30.0, 1.25}, 0.0), 0);
  expect_one_tin(b, 6400.0);
}

TEST(TemplateBand, TemplateAcrossAndBesideTheBase) {
  struct Case {
    Placement p;
  } cases[] = {{{71.5, 20.25, 0.0, 0.0, -15.0, 1.0}}, {{100.0, 0.0, 0.0, 0.0, 0.0, 1.0}}};
  for (const Case& c : cases) {
    Surface b = base_grid();
    Template tp;
    ASSERT_EQ(insert_band(b, tp, c.p, 1.0), 0);
    const Polygon sq = placed_square(c.p);
    const double common = support::polygon_area(
        support::clip_convex({{0.0, 0.0}, {80.0, 0.0}, {80.0, 80.0}, {0.0, 80.0}}, sq));
    expect_one_tin(b, 6400.0 + 400.0 - common);
  }
}

TEST(TemplateBand, RefusesANegativeWidth) {
  Surface b = base_grid();
  Template tp;
  const std::vector<double> pt0 = tp.pt;
  const std::vector<int32_t> ol0 = tp.ol;
  EXPECT_EQ(insert_band(b, tp, {33.3, 41.7, 10.0, 10.0, 30.0, 1.25}, -1.0), 6);
  EXPECT_EQ(insert_band(b, tp, {33.3, 41.7, 10.0, 10.0, 30.0, 1.25}, NAN), 6);
  EXPECT_EQ(tp.pt, pt0);
  EXPECT_EQ(tp.ol, ol0);
  EXPECT_EQ(b.n, 81);
}

TEST(TemplateBand, FullTemplateTableKeepsItsCount) {
  // Across the base's right edge: the crossings of the two outlines go into
  // the template's triangles first, and its table has no room for them.
  const Placement p{71.5, 20.25, 0.0, 0.0, -15.0, 1.0};
  for (int variant = 1; variant <= 3; ++variant) {
    Surface b = base_grid();
    Template tp;
    tp.ntmax = tp.nt;
    const std::vector<int32_t> t0(tp.t.begin(), tp.t.begin() + 3 * tp.nt);
    const int32_t rc = variant == 2 ? insert_band(b, tp, p, 1.0)
                                    : insert(variant == 1 ? &QX_IN_MTR1 : &QX_IN_MTR3, b, tp, p);
    EXPECT_EQ(rc, 4) << variant;
    // The four triangles stay, numbered by base points (the band insertion
    // appends every template point after the 81 base points first).
    ASSERT_EQ(tp.nt, 4) << variant;
    if (variant == 2) {
      for (size_t i = 0; i < t0.size(); ++i) EXPECT_EQ(tp.t[i], t0[i] + 81) << i;
    }
  }
}

TEST(TemplateBand, RefusesOverlongOutlineAndSmallWork) {
  {
    Surface b = base_grid();
    Template tp;
    tp.ol.assign(5001, 0);
    EXPECT_EQ(insert_band(b, tp, {33.0, 41.0, 0.0, 0.0, 0.0, 1.0}, 1.0), 3);
    EXPECT_EQ(b.n, 81);
  }
  {
    Surface b = base_grid();
    Template tp;
    EXPECT_EQ(insert_band(b, tp, {33.0, 41.0, 0.0, 0.0, 0.0, 1.0}, 1.0, 30), 3);
  }
}

}  // namespace

}  // namespace tarvik::test_api_template_insert
