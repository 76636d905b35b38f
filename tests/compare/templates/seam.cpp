// Seam steps of the template insertion: cutting a list to the runs inside a
// region, seam points that replace vertices or split triangles, full tables
// that leave the count as it was, covered triangles, copied points and the
// seam heights against their plain scan.
#include "compare/templates/seam.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "compare/templates/template_insert.hpp"
#include "support/fast_plain.hpp"
#include "support/tin.hpp"

namespace tarvik::test_compare_templates_seam {

namespace {

using tarvik::f64;
using tarvik::i32;

constexpr f64 kTol = 1e-6;

// Points of a three-row table.
struct Pts {
  std::vector<f64> pt;
  i32 add(f64 x, f64 y, f64 z = 0.0) {
    pt.insert(pt.end(), {x, y, z});
    return static_cast<i32>(pt.size() / 3);
  }
  i32 n() const { return static_cast<i32>(pt.size() / 3); }
};

TEST(SplitBoundary, KeepsTheRunsInsideOrOnTheRegion) {
  // A U-shaped region, clockwise: its notch x in (4, 6), y above 2.
  Pts p;
  for (auto [x, y] : {std::pair{0.0, 0.0},
                      {0.0, 10.0},
                      {4.0, 10.0},
                      {4.0, 2.0},
                      {6.0, 2.0},
                      {6.0, 10.0},
                      {10.0, 10.0},
                      {10.0, 0.0}})
    p.add(x, y);
  const std::vector<i32> region = {1, 2, 3, 4, 5, 6, 7, 8, 1};
  const i32 a = p.add(2, 8), b = p.add(2, 5), c = p.add(8, 5), d = p.add(8, 8);
  const i32 e = p.add(2, 1), f = p.add(8, 1), far1 = p.add(20, 20), far2 = p.add(30, 20);
  struct Case {
    std::vector<i32> list, want;
  } cases[] = {
      // A ring wholly inside stays closed.
      {{e, a, b, e}, {e, a, b, e}},
      // Nothing inside: empty.
      {{far1, far2, far1}, {}},
      // A run ends where the next starts after a segment across the notch:
      // a separator goes between them.
      {{a, b, c, d}, {a, b, 0, c, d}},
      // The unkept segment b-c in the middle of a ring: the run over the
      // ring's first point becomes two parts.
      {{e, b, c, f, e}, {e, b, 0, c, f, e}},
      // A run along the region's border is kept.
      {{1, 8, far2}, {1, 8}},
  };
  for (const Case& k : cases) {
    std::vector<i32> list = k.list;
    list.resize(20, 0);
    i32 count = static_cast<i32>(k.list.size()), status = -1;
    tarvik::TPL_SPLIT_BOUNDARY(p.pt.data(), 3, 1, 2, region.data(), static_cast<i32>(region.size()),
                               list.data(), count, 20, status);
    EXPECT_EQ(status, 0);
    list.resize(count);
    EXPECT_EQ(list, k.want);
  }
  // No room for the separator.
  std::vector<i32> list = {a, b, c, d};
  i32 count = 4, status = -1;
  tarvik::TPL_SPLIT_BOUNDARY(p.pt.data(), 3, 1, 2, region.data(), static_cast<i32>(region.size()),
                             list.data(), count, 4, status);
  EXPECT_EQ(status, 1);
}

TEST(SeamPoints, ReplaceAVertexOfManyTriangles) {
  // A fan of 150 triangles around the centre; a seam point 1e-7 from it
  // takes its place in all of them (more than the star list holds).
  support::Tin g;
  g.add_point(0, 0, 1.0);
  const int n = 150;
  for (int k = 0; k < n; ++k)
    g.add_point(std::cos(2 * M_PI * k / n) * 10, std::sin(2 * M_PI * k / n) * 10, 1.0);
  for (int k = 0; k < n; ++k) g.add_tri(1, 2 + (k + 1) % n, 2 + k);
  g.link();
  const i32 v = g.add_point(1e-7, 0.0, -999999.0);
  std::vector<i32> w(g.npoints(), 0);
  const std::vector<i32> list = {v};
  i32 nt = g.nt, status = -1;
  tarvik::TPL_INSERT_MISSING_POINTS(g.pt.data(), 3, 1, 2, 3, g.npoints(), w.data(), g.t.data(),
                                    g.nb.data(), nt, nt, list.data(), 1, status, kTol, -999999.0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(nt, n);
  int uses = 0;
  for (int j = 0; j < 3 * n; ++j) {
    EXPECT_NE(g.t[j], 1);
    uses += g.t[j] == v;
  }
  EXPECT_EQ(uses, n);
  EXPECT_EQ(g.z(v), 1.0);  // the plane height of its triangle
  for (i32 x : w) EXPECT_EQ(x, 0);
}

TEST(SeamPoints, FullTableLeavesTheCount) {
  // Two triangles of a square; a point on their shared edge and one inside
  // a triangle find no room: the count stays 2 and the tables unchanged.
  for (auto [x, y] : {std::pair{5.0, 5.0}, {7.0, 2.0}}) {
    support::Tin g;
    g.add_point(0, 0);
    g.add_point(10, 0);
    g.add_point(10, 10);
    g.add_point(0, 10);
    g.add_tri(1, 3, 2);
    g.add_tri(1, 4, 3);
    g.link();
    const i32 v = g.add_point(x, y);
    const std::vector<i32> t0 = g.t;
    std::vector<i32> w(g.npoints(), 0);
    const std::vector<i32> list = {v};
    i32 nt = 2, status = -1;
    tarvik::TPL_INSERT_MISSING_POINTS(g.pt.data(), 3, 1, 2, 3, g.npoints(), w.data(), g.t.data(),
                                      g.nb.data(), nt, 2, list.data(), 1, status, kTol, -999999.0);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(nt, 2);
    EXPECT_EQ(g.t, t0);
  }
}

TEST(SeamPoints, CoveredTrianglesGo) {
  // The grid of four triangles in 20 x 10 against the ring of its left
  // square, then one square against a ring with a corner at a centroid.
  support::Tin g = support::grid(2, 1, 10.0);
  g.link();
  Pts ring;
  ring.pt = g.pt;
  const i32 a = ring.add(0, 0), b = ring.add(0, 10), c = ring.add(10, 10), d = ring.add(10, 0);
  std::vector<i32> r = {a, b, c, d, a};
  // Every triangle of the left square has its centroid inside.
  i32 nt = g.nt;
  EXPECT_EQ(tarvik::TPL_REMOVE_COVERED_TRIANGLES(ring.pt.data(), 3, 1, 2, g.t.data(), nt,
                                                 g.nb.data(), r.data(), 5),
            2);
  EXPECT_EQ(nt, 2);
  EXPECT_TRUE(
      support::valid_tin(support::TinView{ring.pt.data(), 3, 1, 2, g.t.data(), g.nb.data(), nt}));
  // The upper triangle (0,0)-(0,10)-(10,10) has its centroid (10/3, 20/3)
  // at a corner of the ring: on the ring counts as covered. The lower one's
  // lies outside.
  support::Tin h = support::grid(1, 1, 10.0);
  h.link();
  Pts q;
  q.pt = h.pt;
  const i32 e = q.add(10.0 / 3.0, 20.0 / 3.0), f = q.add(30, 20.0 / 3.0), k = q.add(30, 30),
            m = q.add(10.0 / 3.0, 30);
  std::vector<i32> r2 = {e, m, k, f, e};
  i32 nt2 = h.nt;
  EXPECT_EQ(tarvik::TPL_REMOVE_COVERED_TRIANGLES(q.pt.data(), 3, 1, 2, h.t.data(), nt2, h.nb.data(),
                                                 r2.data(), 5),
            1);
  EXPECT_EQ(nt2, 1);
}

TEST(SeamPoints, TemplatePointsCopiedOnce) {
  // Template points 1..4, outline 1-3-2-1 (point 1 twice) mapped to base
  // 10, 11, 12; point 4 is appended.
  Pts base;
  for (int i = 0; i < 12; ++i) base.add(i, 0, 0);
  base.pt.resize(3 * 20, 0.0);
  const std::vector<f64> tpl = {0, 0, 1, 1, 0, 2, 1, 1, 3, 0.5, 0.25, 4};
  std::vector<i32> t2 = {1, 3, 2, 1, 4, 3};
  const std::vector<i32> olt = {1, 3, 2, 1}, olb = {10, 12, 11, 10};
  i32 n = 12, status = -1;
  tarvik::TPL_COPY_TEMPLATE_POINTS(base.pt.data(), 3, 1, 2, 3, n, 20, tpl.data(), 3, 1, 2, 3, 4,
                                   t2.data(), 2, olt.data(), olb.data(), 4, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(n, 13);
  EXPECT_EQ(t2, (std::vector<i32>{10, 12, 11, 10, 13, 12}));
  EXPECT_EQ(base.pt[3 * 12], 0.5);
  EXPECT_EQ(base.pt[3 * 12 + 2], 4.0);
  // No room for all template points: nothing done.
  n = 12;
  tarvik::TPL_COPY_TEMPLATE_POINTS(base.pt.data(), 3, 1, 2, 3, n, 15, tpl.data(), 3, 1, 2, 3, 4,
                                   t2.data(), 2, olt.data(), olb.data(), 4, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(n, 12);
}

TEST(SeamHeights, FastEqualsPlain) {
  // Base points scattered, on template segments, at their ends and beyond
  // their x ranges; some outline heights missing; zeros between parts.
  std::mt19937 rng(23);
  std::uniform_real_distribution<f64> u(0.0, 100.0);
  const i32 nol = 60;
  std::vector<i32> olt(nol);
  std::vector<f64> xyz(3 * nol);
  for (i32 i = 0; i < nol; ++i) {
    olt[i] = (i % 17 == 16) ? 0 : i + 1;
    xyz[3 * i] = std::round(u(rng));
    xyz[3 * i + 1] = std::round(u(rng));
    xyz[3 * i + 2] = (i % 11 == 3) ? -999999.0 : u(rng);
  }
  struct State {
    std::vector<f64> pt;
  } in;
  for (int j = 0; j < 3000; ++j) {
    f64 x = u(rng), y = u(rng);
    if (j % 3 == 0) {
      const int i = j % (nol - 1);
      const f64 r = (j % 7) / 6.0;
      x = xyz[3 * i] + r * (xyz[3 * i + 3] - xyz[3 * i]);
      y = xyz[3 * i + 1] + r * (xyz[3 * i + 4] - xyz[3 * i + 1]);
    }
    in.pt.insert(in.pt.end(), {x, y, static_cast<f64>(j)});
  }
  in.pt.insert(in.pt.end(), {NAN, 5.0, 1.0});
  const i32 n = static_cast<i32>(in.pt.size() / 3);
  int changed = 0;
  {
    State s = in;
    tarvik::TPL_SEAM_HEIGHTS_plain(s.pt.data(), 3, 1, 2, 3, n, olt.data(), nol, xyz.data(), kTol);
    for (i32 j = 0; j < n; ++j) changed += s.pt[3 * j + 2] != in.pt[3 * j + 2];
  }
  EXPECT_GT(changed, 200);
  EXPECT_TRUE(support::fast_equals_plain(
      in,
      [&](State& s) {
        tarvik::TPL_SEAM_HEIGHTS(s.pt.data(), 3, 1, 2, 3, n, olt.data(), nol, xyz.data(), kTol);
      },
      [&](State& s) {
        tarvik::TPL_SEAM_HEIGHTS_plain(s.pt.data(), 3, 1, 2, 3, n, olt.data(), nol, xyz.data(),
                                       kTol);
      },
      [](const State& a, const State& b) { return support::same_bits(a.pt, b.pt); }));
}

}  // namespace

}  // namespace tarvik::test_compare_templates_seam
