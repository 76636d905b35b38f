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

// An n x n grid of side h on plane_a, linked, with its outline.
Surface plane_grid(int n, double h) {
  support::Tin g = support::grid(n, n, h);
  for (int v = 1; v <= g.npoints(); ++v) g.z(v) = plane_a(g.x(v), g.y(v));
  g.link();
  Surface s(g, 300, 600, 400);
  std::vector<int32_t> pairs(2 * 400, 0);
  EXPECT_EQ(QX_J_LIMMI(s.t.data(), s.nb.data(), &s.nt, s.ol.data(), &s.nol, &s.olcap, pairs.data()),
            0);
  return s;
}

// The base: an 8 x 8 grid of side 10.
Surface base_grid() { return plane_grid(8, 10.0); }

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

TEST(TemplateInsert, OutlineThatCannotCloseIsNoResult) {
  // A nine-point base (an octagon of radius 4 round (0, 7) with one more
  // point) and an eight-point template shrunk to a tenth across the base's
  // lower edges: a strip 1 wide from y = -2.8 to 4.2 with vertices 3e-7
  // off its sides and a spike to x = -4.5. The seam cannot be sewn in
  // everywhere at this scale, and the rebuilt outline does not close: the
  // header's status 2 (the outline cannot be rebuilt), not 0 with an open
  // ring (before: 0, the outline's second part "17 13 23 19").
  for (Insert f : {&QX_IN_MTR1, &QX_IN_MTR3}) {
    Surface b(support::Tin{}, 0, 0, 0);
    b.n = 9;
    b.nmax = 288;
    b.pt = {-3.6955181300451474, 5.4692662705396415, 5.5, -1.5307337294603613, 3.3044818699548539,
            1.5, 4, 7, 3.5, -2.8284271247461907, 4.1715728752538102, 2.5, 3.695518130045147,
            8.5307337294603585, 1.5, 1.53073372946036, 3.3044818699548535, 3.5,
            2.4492935982947064e-16, 11, 1.5, 3.6955181300451461, 5.469266270539638, 8, -4,
            7.0000000000000009, 9};
    b.pt.resize(3 * static_cast<size_t>(b.nmax), 0.0);
    b.nt = 7;
    b.ntmax = 318;
    b.t = {7, 1, 9, 3, 2, 5, 3, 8, 6, 5, 2, 7, 3, 6, 2, 1, 2, 4, 2, 1, 7};
    b.nb = {0, 0, 7, 4, 0, 5, 0, 5, 0, 7, 0, 2, 0, 2, 3, 0, 0, 7, 1, 4, 6};
    b.t.resize(3 * static_cast<size_t>(b.ntmax), 0);
    b.nb.resize(3 * static_cast<size_t>(b.ntmax), 0);
    b.olcap = 106;
    b.ol = {1, 9, 7, 5, 3, 8, 6, 2, 4, 1};
    b.nol = 10;
    b.ol.resize(static_cast<size_t>(b.olcap), 0);
    Template tp;
    tp.pt = {69.999996999999993, 37, 1, 60, 37, 1.5983605580220246, 59.999997, 86.999996999999993, 0,
             70, 87, 4, 60, 17, 3.5, 70, 67, 8, 0, 87, 10, 59.999999000000003, 67, 1.5};
    tp.m = 8;
    tp.nt = 8;
    tp.ntmax = 576;
    tp.t = {1, 2, 8, 1, 5, 2, 1, 8, 4, 3, 8, 2, 4, 6, 1, 3, 2, 5, 4, 3, 7, 8, 3, 4};
    tp.nb = {4, 3, 2, 6, 1, 0, 8, 5, 1, 1, 6, 8, 0, 3, 0, 2, 0, 4, 0, 0, 8, 7, 3, 4};
    tp.t.resize(3 * static_cast<size_t>(tp.ntmax), 0);
    tp.nb.resize(3 * static_cast<size_t>(tp.ntmax), 0);
    tp.ol = {1, 5, 3, 7, 4, 6, 1};
    const int32_t status = insert(f, b, tp, {-5.0, -5.0, -5.0, -5.0, -360.0, 0.1}, 352);
    EXPECT_EQ(status, 2) << (f == &QX_IN_MTR1 ? "QX_IN_MTR1" : "QX_IN_MTR3");
    if (status == 0) {  // whatever else, an outline given as a result closes
      int32_t first = 0;
      for (int32_t i = 0; i <= b.nol; ++i) {
        if (i < b.nol && b.ol[i] != 0) continue;
        ASSERT_GE(i - first, 4) << "part at " << first;
        EXPECT_EQ(b.ol[first], b.ol[i - 1]) << "part at " << first;
        first = i + 1;
      }
    }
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

TEST(TemplateBand, OutlineStartingInsideTheBaseGetsOneBand) {
  // The base: the square 0..80 of two triangles. The template square, not
  // turned, at (70, 30)..(90, 50) across the base's right edge x = 80; its
  // outline starts at a corner inside the base, so the run of the outline
  // inside the base, (80, 30) - (70, 30) - (70, 50) - (80, 50), passes
  // through the outline's first and last entry, and so does the run of the
  // offset line at d = 1. Each run is one band: the result covers the union
  // of both squares, 6400 + 400 - 10 x 20 = 6600, as one TIN. Before, the
  // run's two pieces each took the whole offset run, which gave band
  // triangles twice over and an outline that did not close.
  const std::vector<std::vector<int32_t>> outlines = {{1, 4, 3, 2, 1}, {4, 3, 2, 1, 4}};
  for (const auto& ol : outlines) {
    Surface b = plane_grid(1, 80.0);
    Template tp;
    tp.ol = ol;
    SCOPED_TRACE(::testing::Message() << "outline from " << ol[0]);
    ASSERT_EQ(insert_band(b, tp, {70.0, 30.0, 0.0, 0.0, 0.0, 1.0}, 1.0), 0);
    expect_one_tin(b, 6600.0);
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
