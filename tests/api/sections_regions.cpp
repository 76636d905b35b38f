// Regions of a section through the public header: the outline chains, point
// queries with holes, recoding and labels, with their argument checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "support/sections.hpp"
#include "tarvik.h"

namespace tarvik::test_api_sections_regions {

namespace {

using I = std::vector<int32_t>;
using D = std::vector<double>;

// The non-zero parts of an index list.
std::vector<I> parts_of(const I& list, int32_t count) {
  std::vector<I> parts(1);
  for (int32_t j = 0; j < count; ++j) {
    if (list[j] == 0) {
      if (!parts.back().empty()) parts.emplace_back();
      continue;
    }
    parts.back().push_back(list[j]);
  }
  if (parts.back().empty()) parts.pop_back();
  return parts;
}

D moved(D pts, double dx, double dy) {
  for (size_t k = 0; k < pts.size(); k += 2) {
    pts[k] += dx;
    pts[k + 1] += dy;
  }
  return pts;
}

// Nested squares: outer O (0..10), its hole H and island I (3..7), the
// island's hole H2 and its island I2 (4..6). Loops clockwise for outer
// rows, counter-clockwise for holes.
struct Nested {
  D pts = {0, 0, 0, 10, 10, 10, 10, 0, 3, 3, 7, 3, 7, 7, 3, 7, 4, 4, 6, 4, 6, 6, 4, 6};
  I list = {1, 2, 3, 4, 1,  0,  5,  6, 7, 8, 5,  0,  5,  8, 7,
            6, 5, 0, 9, 10, 11, 12, 9, 0, 9, 12, 11, 10, 9, 0};
  // rows: 1 O code 1, 2 H code 1, 3 I code 2, 4 H2 code 2, 5 I2 code 3
  I table = {1, 1, 5, 1, 7, 11, 2, 13, 17, 2, 19, 23, 3, 25, 29};
  int32_t nloops = 5;
};

struct Ig3 {
  I rows;
  int32_t code;
};

Ig3 ig3(const D& pts, const Nested& n, double x, double y) {
  I rows(n.nloops, -1), ring(n.list.size() + 8, -1);
  int32_t nrows = -1, code = -1;
  EXPECT_EQ(QX_IG_IG3(pts.data(), n.list.data(), n.table.data(), &n.nloops, &x, &y, rows.data(),
                      &nrows, ring.data(), &code),
            0);
  rows.resize(nrows);
  return {rows, code};
}

TEST(SectionRegions, PointQueriesSeeHolesAndIslands) {
  const Nested n;
  struct Case {
    double x, y;
    I rows;        // IG3's region rows
    int32_t code;  // IG3's code
    int32_t ig2;   // IG2's answer
    int32_t row2;  // IG2's row (the last outer loop holding the point)
  };
  const std::vector<Case> cases = {
      {1, 1, {1, 2}, 1, 0, 1},      // in O, off the hole; H2 in H is no hole of O
      {3.5, 3.5, {3, 4}, 2, 0, 3},  // in the island, off its hole
      {5, 5, {5}, 3, 0, 5},         // in the inner island
      {0, 5, {}, 0, 1, 0},          // on O
      {20, 20, {}, 0, 1, 0},        // outside every loop
  };
  for (const D& pts : {n.pts, moved(n.pts, 5e5, 5e6)}) {
    const double dx = pts[0], dy = pts[1];
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " moved " << dx);
      const Ig3 r = ig3(pts, n, c.x + dx, c.y + dy);
      EXPECT_EQ(r.rows, c.rows);
      EXPECT_EQ(r.code, c.code);
      const double x = c.x + dx, y = c.y + dy;
      int32_t code = -1, row = -1;
      EXPECT_EQ(
          QX_IG_IG2(pts.data(), n.list.data(), n.table.data(), &n.nloops, &x, &y, &code, &row),
          c.ig2);
      EXPECT_EQ(row, c.row2);
      EXPECT_EQ(code, c.row2 == 0 ? 0 : n.table[3 * (c.row2 - 1)]);
    }
  }
  // Without the islands a point in the hole is in no region for IG3, in O for IG2.
  Nested bare;
  bare.nloops = 2;
  EXPECT_TRUE(ig3(bare.pts, bare, 5, 5).rows.empty());
  const double x = 5, y = 5;
  int32_t code = -1, row = -1;
  EXPECT_EQ(QX_IG_IG2(bare.pts.data(), bare.list.data(), bare.table.data(), &bare.nloops, &x, &y,
                      &code, &row),
            0);
  EXPECT_EQ(row, 1);
  // The loop list comes back as it was (holes are walked, never turned round).
  EXPECT_EQ(bare.list, Nested().list);
}

TEST(SectionRegions, RecodingAtAPointTakesTheRegionWithItsHoles) {
  Nested n;
  const double x = 3.5, y = 3.5;
  int32_t code = 7, nrows = -1;
  I rows(n.nloops), ring(n.list.size() + 8);
  ASSERT_EQ(QX_IG_R25(n.pts.data(), n.list.data(), n.table.data(), &n.nloops, &x, &y, &code,
                      rows.data(), &nrows, ring.data()),
            0);
  EXPECT_EQ(code, 2);
  ASSERT_EQ(nrows, 2);
  EXPECT_EQ((I{rows[0], rows[1]}), (I{3, 4}));
  EXPECT_EQ((I{n.table[0], n.table[3], n.table[6], n.table[9], n.table[12]}), (I{1, 1, 7, 7, 3}));
  // On a boundary nothing changes and the code becomes 0.
  const double bx = 0, by = 5;
  code = 9;
  const I before = n.table;
  ASSERT_EQ(QX_IG_R25(n.pts.data(), n.list.data(), n.table.data(), &n.nloops, &bx, &by, &code,
                      rows.data(), &nrows, ring.data()),
            0);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(n.table, before);
  const int32_t bad = -1;
  EXPECT_EQ(QX_IG_R25(n.pts.data(), n.list.data(), n.table.data(), &bad, &bx, &by, &code,
                      rows.data(), &nrows, ring.data()),
            QX_ARGUMENT_ERROR);
  const I bad_table = {1, 0, 5};
  const int32_t one = 1;
  EXPECT_EQ(QX_IG_IG2(n.pts.data(), n.list.data(), bad_table.data(), &one, &bx, &by, &code, &nrows),
            QX_ARGUMENT_ERROR);
}

// Three boreholes at stations 0, 10, 20 (tops at 10, a boundary at 5, 6, 5,
// bottoms at 0): an upper layer (code 1) and a lower one (code 2), a ground
// region above the tops through point 10 (ends-only, code 0), a lens (code
// 3) with its hole in the lower region, and the outline (counter-clockwise).
struct Layered {
  D pts = {0,  10, 0, 5,  0, 0,  10, 10, 10, 6,  10, 0,  20,
           10, 20, 5, 20, 0, 10, 13, 13, 2,  17, 2,  15, 3};
  I btab = {1, 1, 3, 2, 4, 6, 3, 7, 9};
  int32_t nb = 3;
  I attr;
  I list = {1, 4,  7,  8,  5,  2, 1,  0,  2,  5,  8, 9, 6, 3, 2, 0, 1, 10, 7,  4, 1,
            0, 11, 13, 12, 11, 0, 11, 12, 13, 11, 0, 1, 2, 3, 6, 9, 8, 7,  10, 1};
  I table = {1, 1, 7, 2, 9, 15, 0, 17, 21, 3, 23, 26, 2, 28, 31, 0, 33, 41};
  int32_t nloops = 6;
  Layered() {
    attr.assign(5 * 13, 0);
    const I field3 = {1, 1002, 2000, 1, 1002, 2000, 1, 1002, 2000};
    for (int32_t p = 0; p < 9; ++p) attr[5 * p + 2] = field3[p];
  }
  int32_t f3(int32_t p) const { return attr[5 * (p - 1) + 2]; }
  int32_t code(int32_t row) const { return table[3 * (row - 1)]; }
};

struct Spread {
  int32_t code;
  I rows;
};

Spread r25q(Layered& s, double x, double y, int32_t code, int32_t mode, int32_t& nlabels, D& labels,
            I& lcodes) {
  I rows(s.nloops), rows2(s.nloops), ring(s.list.size() + 8);
  int32_t nrows = -1;
  EXPECT_EQ(QX_IG_R25Q(s.attr.data(), s.pts.data(), s.btab.data(), &s.nb, s.list.data(),
                       s.table.data(), &s.nloops, &x, &y, &code, rows.data(), &nrows, rows2.data(),
                       ring.data(), &nlabels, labels.data(), lcodes.data(), &mode),
            0);
  rows.resize(nrows < 0 ? 0 : nrows);
  return {code, rows};
}

TEST(SectionRegions, RecodingSpreadsToBoreholeLayersAndLabels) {
  {
    // The lower region: the middle borehole's lower layer takes the code;
    // its upper layer (code 1 below its top) keeps its own.
    Layered s;
    int32_t nl = 0;
    D labels(4 * 8);
    I lcodes(8);
    const Spread r = r25q(s, 5, 2, 9, 1, nl, labels, lcodes);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.rows, (I{2, 5}));
    EXPECT_EQ(s.code(2), 9);
    EXPECT_EQ(s.code(5), 9);
    EXPECT_EQ(s.code(1), 1);
    EXPECT_EQ(s.f3(4), 1);
    EXPECT_EQ(s.f3(5), 1009);
    EXPECT_EQ(s.f3(6), 9000);
    // The side boreholes lie on the region's rings and stay as they were.
    EXPECT_EQ(s.f3(2), 1002);
    EXPECT_EQ(s.f3(3), 2000);
    EXPECT_EQ(nl, 0);
  }
  {
    // Mode 2: every outer region of the old code, each layer in turn.
    Layered s;
    s.table[0] = 2;
    int32_t nl = 0;
    D labels(4 * 8);
    I lcodes(8);
    const Spread r = r25q(s, 5, 2, 9, 2, nl, labels, lcodes);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ((I{s.code(1), s.code(2), s.code(3), s.code(4), s.code(5)}), (I{9, 9, 0, 3, 9}));
    EXPECT_EQ(s.f3(4), 9);
    EXPECT_EQ(s.f3(5), 9009);
    EXPECT_EQ(s.f3(6), 9000);
  }
  {
    // The lens holds no borehole point: it gets a label with its box.
    Layered s;
    int32_t nl = 0;
    D labels(4 * 8, -1);
    I lcodes(8, -1);
    const Spread r = r25q(s, 15, 2.3, 8, 1, nl, labels, lcodes);
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(s.code(4), 8);
    ASSERT_EQ(nl, 1);
    EXPECT_EQ((D{labels[0], labels[1], labels[2], labels[3]}), (D{13, 2, 17, 3}));
    EXPECT_EQ(lcodes[0], 8);
    const I attr = Layered().attr;
    EXPECT_EQ(s.attr, attr);
  }
}

TEST(SectionRegions, LabelsOfEndsOnlyRegions) {
  Layered s;
  // R26 appends a label for every ends-only row it recodes, twice over when
  // applied twice; the outline (not ends-only: it holds the boundary points)
  // gets none.
  int32_t nl = 0;
  D labels(4 * 8, -1);
  I lcodes(8, -1);
  int32_t old = 0, code = 4;
  ASSERT_EQ(QX_IG_R26(s.pts.data(), s.btab.data(), &s.nb, s.list.data(), s.table.data(), &s.nloops,
                      &old, &code, &nl, labels.data(), lcodes.data()),
            0);
  EXPECT_EQ(s.code(3), 4);
  EXPECT_EQ(s.code(6), 4);
  ASSERT_EQ(nl, 1);
  EXPECT_EQ((D{labels[0], labels[1], labels[2], labels[3]}), (D{0, 10, 20, 13}));
  old = 4;
  ASSERT_EQ(QX_IG_R26(s.pts.data(), s.btab.data(), &s.nb, s.list.data(), s.table.data(), &s.nloops,
                      &old, &code, &nl, labels.data(), lcodes.data()),
            0);
  EXPECT_EQ(nl, 2);

  // R27 replaces the label that overlaps the ground region most.
  Layered t;
  nl = 2;
  labels = {0, 10, 8, 13, 5, 9, 20, 14, -1, -1, -1, -1};
  lcodes = {6, 7, -1};
  double x = 10, y = 11;
  code = 5;
  EXPECT_EQ(QX_IG_R27(t.pts.data(), t.btab.data(), &t.nb, t.list.data(), t.table.data(), &t.nloops,
                      &x, &y, &code, &nl, labels.data(), lcodes.data()),
            3);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(t.code(3), 5);
  EXPECT_EQ(nl, 2);
  EXPECT_EQ(labels, (D{0, 10, 8, 13, 0, 10, 20, 13, -1, -1, -1, -1}));
  EXPECT_EQ(lcodes, (I{6, 5, -1}));
  // Without labels it starts label 1; in a region with boundary points it
  // finds nothing.
  nl = 0;
  code = 2;
  EXPECT_EQ(QX_IG_R27(t.pts.data(), t.btab.data(), &t.nb, t.list.data(), t.table.data(), &t.nloops,
                      &x, &y, &code, &nl, labels.data(), lcodes.data()),
            3);
  EXPECT_EQ(nl, 1);
  EXPECT_EQ(lcodes[0], 2);
  x = 5, y = 8, code = 3;
  EXPECT_EQ(QX_IG_R27(t.pts.data(), t.btab.data(), &t.nb, t.list.data(), t.table.data(), &t.nloops,
                      &x, &y, &code, &nl, labels.data(), lcodes.data()),
            0);
  EXPECT_EQ(code, 3);

  // R25D: inside a loop of borehole points only.
  struct Case {
    double x, y;
    int32_t in;
  };
  for (const Case c : {Case{5, 8, 1}, Case{10, 11, 0}, Case{30, 5, 0}, Case{0, 7, 0}}) {
    EXPECT_EQ(QX_IG_R25D(t.pts.data(), t.btab.data(), &t.nb, t.list.data(), t.table.data(),
                         &t.nloops, &c.x, &c.y, nullptr, nullptr, nullptr),
              c.in)
        << c.x << ", " << c.y;
  }
  int32_t bad = -1;
  EXPECT_EQ(QX_IG_R26(s.pts.data(), s.btab.data(), &s.nb, s.list.data(), s.table.data(), &s.nloops,
                      &old, &code, &bad, labels.data(), lcodes.data()),
            QX_ARGUMENT_ERROR);
  I bad_btab = {1, 2, 1};
  const int32_t one = 1;
  EXPECT_EQ(QX_IG_R25D(t.pts.data(), bad_btab.data(), &one, t.list.data(), t.table.data(),
                       &t.nloops, &x, &y, nullptr, nullptr, nullptr),
            QX_ARGUMENT_ERROR);
}

struct Outline {
  std::vector<I> upper, lower;
  int32_t status;
};

Outline outline(const D& pts, I edges) {
  const int32_t ne = static_cast<int32_t>(edges.size() / 2), cap = 20;
  const I before = edges;
  I pairs(2 * ne), up(cap), lo(cap);
  int32_t nu = -1, nl = -1;
  const int32_t st = QX_IG_H6(pts.data(), edges.data(), &ne, pairs.data(), up.data(), &nu, &cap,
                              lo.data(), &nl, &cap);
  EXPECT_EQ(edges, before);
  return {parts_of(up, nu), parts_of(lo, nl), st};
}

TEST(SectionRegions, OutlineChains) {
  // Two boreholes (0 and 10) with parallel boundaries at 10, 5 and 0.
  const D pts = {0, 10, 0, 5, 0, 0, 10, 10, 10, 5, 10, 0, 5, 7, 10, 12};
  const I plain = {1, 4, 2, 5, 3, 6, 1, 2, 2, 3, 4, 5, 5, 6};
  for (const D& p : {pts, moved(pts, 5e5, 5e6)}) {
    Outline o = outline(p, plain);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.upper, (std::vector<I>{{1, 4}}));
    EXPECT_EQ(o.lower, (std::vector<I>{{3, 6}}));
    // A dead end from the middle boundary belongs to neither chain.
    I dead = plain;
    dead.insert(dead.end(), {2, 7});
    o = outline(p, dead);
    EXPECT_EQ(o.upper, (std::vector<I>{{1, 4}}));
    EXPECT_EQ(o.lower, (std::vector<I>{{3, 6}}));
    // A fork at the left top: the upper of its two edges is the upper chain,
    // the steep edge down the right side to the old top is left out.
    I fork = plain;
    fork.insert(fork.end(), {1, 8, 4, 8});
    o = outline(p, fork);
    EXPECT_EQ(o.upper, (std::vector<I>{{1, 8}}));
    EXPECT_EQ(o.lower, (std::vector<I>{{3, 6}}));
  }
  // A list too short for the upper chain.
  I edges = plain;
  const int32_t ne = 7, small = 1, cap = 20;
  I pairs(14), up(1), lo(20);
  int32_t nu = 0, nl = 0;
  EXPECT_EQ(QX_IG_H6(pts.data(), edges.data(), &ne, pairs.data(), up.data(), &nu, &small, lo.data(),
                     &nl, &cap),
            1);
  EXPECT_EQ(edges, plain);
  edges[3] = 0;
  EXPECT_EQ(QX_IG_H6(pts.data(), edges.data(), &ne, pairs.data(), up.data(), &nu, &cap, lo.data(),
                     &nl, &cap),
            QX_ARGUMENT_ERROR);
}

// Two boreholes 100 apart (tops 100, a boundary at 90, bottoms 80), joined
// boundary to boundary, fitted to tops raised by 2 and 3.
struct Fit {
  support::Section s{20, 2, 20};
  std::vector<double> tops = {0, 102, 100, 103};
  std::vector<double> ground;
  std::vector<double> coll = std::vector<double>(2 * 10);
  std::vector<int32_t> chain = std::vector<int32_t>(16);
  Fit(std::vector<double> g, double dx = 0, double dy = 0) : ground(std::move(g)) {
    const std::vector<double> p = {0, 100, 0, 90, 0, 80, 100, 100, 100, 90, 100, 80};
    for (size_t k = 0; k < p.size(); ++k) s.pts[k] = p[k] + (k % 2 ? dy : dx);
    s.stab = {1, 1, 3, 2, 4, 6};
    s.nsb = 2;
    s.total = 6;
    s.edges = std::vector<int32_t>(2 * 20);
    const std::vector<int32_t> e = {1, 4, 2, 5, 3, 6};
    std::copy(e.begin(), e.end(), s.edges.begin());
    s.ecount = 3;
    for (size_t k = 0; k < tops.size(); ++k) tops[k] += k % 2 ? dy : dx;
    for (size_t k = 0; k < ground.size(); ++k) ground[k] += k % 2 ? dy : dx;
  }
  int32_t run(double sf = 1.0) {
    const int32_t ng = static_cast<int32_t>(ground.size() / 2), ccap = 10, gcap = 16;
    return QX_IG_H7(s.pts.data(), &s.total, &s.pcap, s.stab.data(), &s.nsb, s.edges.data(),
                    &s.ecount, &s.ecap, tops.data(), ground.data(), &ng, &sf, coll.data(), &ccap,
                    chain.data(), &gcap);
  }
  // The ground line's elevation at station x (between its points and the tops).
  double ground_at(double x) const {
    std::vector<std::pair<double, double>> line = {{tops[0], tops[1]}};
    for (size_t k = 0; k + 1 < ground.size(); k += 2) line.push_back({ground[k], ground[k + 1]});
    line.push_back({tops[2], tops[3]});
    for (size_t j = 0; j + 1 < line.size(); ++j)
      if (x >= line[j].first && x <= line[j + 1].first)
        return line[j].second + (line[j + 1].second - line[j].second) * (x - line[j].first) /
                                    (line[j + 1].first - line[j].first);
    return 0;
  }
};

TEST(SectionRegions, FittingToTheGroundLine) {
  for (const double dx : {0.0, 5e5}) {
    const double dy = dx == 0 ? 0 : 1000;
    SCOPED_TRACE(dx);
    Fit f({25, 106, 50, 105, 75, 104}, dx, dy);
    const std::vector<double> ground = f.ground, tops = f.tops;
    ASSERT_EQ(f.run(), 0);
    // The boreholes moved up by 2 and 3.
    const std::vector<double> moved_up = {102, 92, 82, 103, 93, 83};
    for (int32_t p = 1; p <= 6; ++p) EXPECT_NEAR(f.s.el(p) - dy, moved_up[p - 1], 1e-9);
    // The top edge is replaced by the three ground points and four edges.
    ASSERT_EQ(f.s.total, 9);
    ASSERT_EQ(f.s.ecount, 6);
    int32_t g[3];
    for (int32_t j = 0; j < 3; ++j) {
      g[j] = f.s.point_at(25.0 * (j + 1) + dx, 106.0 - j + dy, 1e-7);
      EXPECT_GT(g[j], 6);
    }
    EXPECT_EQ(f.s.find(1, 4), 0);
    EXPECT_NE(f.s.find(1, g[0]), 0);
    EXPECT_NE(f.s.find(g[0], g[1]), 0);
    EXPECT_NE(f.s.find(g[1], g[2]), 0);
    EXPECT_NE(f.s.find(g[2], 4), 0);
    EXPECT_NE(f.s.find(2, 5), 0);
    EXPECT_NE(f.s.find(3, 6), 0);
    // Tops and ground come back (up to the rounding of the scale).
    for (size_t k = 0; k < ground.size(); ++k) EXPECT_NEAR(f.ground[k], ground[k], 1e-9);
    for (size_t k = 0; k < tops.size(); ++k) EXPECT_NEAR(f.tops[k], tops[k], 1e-9);
  }
}

TEST(SectionRegions, FittingCutsAndClearsAtTheGround) {
  {
    // A valley through the middle boundary: what lies above the ground goes,
    // the faces tile the section below it: 12.5 (102 + 2 * 100 + 2 * 88 + 2 *
    // 100 + 103) - 100 (82 + 83) / 2 = 1512.5.
    Fit f({25, 100, 50, 88, 75, 100});
    ASSERT_EQ(f.run(), 0);
    for (int32_t k = 1; k <= f.s.ecount; ++k) {
      const double mx = (f.s.st(f.s.a(k)) + f.s.st(f.s.b(k))) / 2;
      const double my = (f.s.el(f.s.a(k)) + f.s.el(f.s.b(k))) / 2;
      EXPECT_LE(my, f.ground_at(mx) + 1e-9) << "edge " << k;
    }
    EXPECT_TRUE(support::edges_meet_at_ends(f.s, 1e-9));
    double sum = 0;
    for (double a : support::bounded_face_areas(f.s)) sum += a;
    EXPECT_NEAR(sum, 1512.5, 1e-6);
  }
  {
    // A layer thinning out at the old top (point 7 at (50, 100)) is carried
    // to (50, 102.5) and extended along its line to the ground
    // (y = 107 - 0.04 x): its end moves to (60, 104.6) and joins the chain.
    Fit f({25, 106, 50, 105, 75, 104});
    f.s.pts[12] = 50;
    f.s.pts[13] = 100;
    f.s.total = 7;
    const std::vector<int32_t> e = {1, 7, 7, 4, 2, 7, 2, 5, 3, 6};
    std::copy(e.begin(), e.end(), f.s.edges.begin());
    f.s.ecount = 5;
    ASSERT_EQ(f.run(), 0);
    const int32_t p = f.s.point_at(60, 104.6, 1e-7);
    ASSERT_GT(p, 6);
    EXPECT_NE(f.s.find(2, p), 0);
    EXPECT_NE(f.s.find(f.s.point_at(50, 105, 1e-7), p), 0);
    EXPECT_NE(f.s.find(p, f.s.point_at(75, 104, 1e-7)), 0);
    EXPECT_TRUE(support::edges_meet_at_ends(f.s, 1e-9));
  }
  {
    // One borehole: moved to its top, elevations times s, no edges.
    Fit f({});
    f.s.nsb = 1;
    f.s.total = 3;
    const std::vector<int32_t> column = {1, 2, 2, 3};
    std::copy(column.begin(), column.end(), f.s.edges.begin());
    f.s.ecount = 2;
    f.tops = {5, 50};
    ASSERT_EQ(f.run(2.0), 0);
    EXPECT_EQ(f.s.ecount, 0);
    EXPECT_EQ((std::vector<double>(f.s.pts.begin(), f.s.pts.begin() + 6)),
              (std::vector<double>{5, 100, 5, 80, 5, 60}));
  }
  {
    // A ground line before the first borehole only moves the boreholes.
    Fit f({-20, 150, -10, 150});
    ASSERT_EQ(f.run(), 0);
    EXPECT_EQ(f.s.ecount, 3);
    EXPECT_EQ(f.s.total, 6);
    EXPECT_NEAR(f.s.el(4), 103, 1e-9);
  }
  {
    // Rooms too small, and arguments refused.
    Fit f({25, 106, 50, 105, 75, 104});
    f.s.pcap = 7;
    EXPECT_EQ(f.run(), 1);
    Fit g({25, 106, 50, 105, 75, 104});
    g.s.edges[3] = 9;
    EXPECT_EQ(g.run(), QX_ARGUMENT_ERROR);
  }
}

// Signed area of loop row r (counter-clockwise positive).
double loop_area(const std::vector<double>& pts, const I& list, const I& table, int32_t r) {
  double a = 0;
  for (int32_t j = table[3 * (r - 1) + 1]; j < table[3 * (r - 1) + 2]; ++j) {
    const int32_t u = list[j - 1] - 1, v = list[j] - 1;
    a += pts[2 * u] * pts[2 * v + 1] - pts[2 * v] * pts[2 * u + 1];
  }
  return a / 2;
}

TEST(SectionRegions, ThePlainRegionBuild) {
  // Two boreholes 100 apart with boundaries at 100, 90 and 80 (layers 1 and
  // 2), joined (one edge stored right to left).
  for (const double dx : {0.0, 5e5}) {
    const double dy = dx == 0 ? 0 : 1000;
    SCOPED_TRACE(dx);
    D pts = {0, 100, 0, 90, 0, 80, 100, 100, 100, 90, 100, 80};
    for (size_t k = 0; k < pts.size(); ++k) pts[k] += k % 2 ? dy : dx;
    const D before = pts;
    I attr(5 * 6, 0);
    const I f3 = {1, 1002, 2000, 1, 1002, 2000};
    for (int32_t p = 0; p < 6; ++p) attr[5 * p + 2] = f3[p];
    const I btab = {1, 1, 3, 2, 4, 6};
    const int32_t nb = 2, ecap = 12, lcap = 40, tcap = 6;
    I edges(2 * ecap, 0);
    const I e0 = {4, 1, 2, 5, 3, 6};
    std::copy(e0.begin(), e0.end(), edges.begin());
    int32_t ecount = 3, lcount = -1, nloops = -1;
    I list(lcap, -9), table(3 * tcap, -9);
    ASSERT_EQ(QX_IG_L35(attr.data(), pts.data(), btab.data(), &nb, edges.data(), &ecount, &ecap,
                        list.data(), &lcount, &lcap, table.data(), &nloops, &tcap),
              0);
    // Oriented, with the two sides closed from the bottom up.
    ASSERT_EQ(ecount, 7);
    EXPECT_EQ((I{edges[0], edges[1]}), (I{1, 4}));
    for (const I& side : {I{3, 2}, I{2, 1}, I{6, 5}, I{5, 4}}) {
      bool found = false;
      for (int32_t k = 0; k < ecount; ++k)
        found |= edges[2 * k] == side[0] && edges[2 * k + 1] == side[1];
      EXPECT_TRUE(found) << side[0] << "-" << side[1];
    }
    // Two clockwise loops, coded 1 and 2, of 1000 each.
    ASSERT_EQ(nloops, 2);
    I codes;
    for (int32_t r = 1; r <= nloops; ++r) {
      codes.push_back(table[3 * (r - 1)]);
      EXPECT_NEAR(loop_area(pts, list, table, r), -1000, 1e-6);
    }
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (I{1, 2}));
    for (size_t k = 0; k < pts.size(); ++k) EXPECT_NEAR(pts[k], before[k], 1e-9);
  }
  {
    // A borehole point no edge touches: 1 at once, no loops.
    D pts = {0, 100, 0, 90, 0, 80, 100, 100, 100, 90, 100, 80};
    I attr(30, 0), edges = {1, 4, 3, 6, 0, 0, 0, 0, 0, 0};
    const I btab = {1, 1, 3, 2, 4, 6};
    const int32_t nb = 2, ecap = 5, lcap = 20, tcap = 4;
    int32_t ecount = 2, lcount = 7, nloops = 3;
    I list(lcap, -9), table(3 * tcap, -9);
    EXPECT_EQ(QX_IG_L35(attr.data(), pts.data(), btab.data(), &nb, edges.data(), &ecount, &ecap,
                        list.data(), &lcount, &lcap, table.data(), &nloops, &tcap),
              1);
    EXPECT_EQ(nloops, 0);
    EXPECT_EQ(list, I(lcap, -9));
  }
}

// A section network for the full build: points (station, elevation),
// their code pairs (above * 1000 + below), the borehole table and the edges,
// with the tables the build fills.
struct Full {
  D pts;
  I attr, btab, edges;
  int32_t nb = 0, ecount = 0, ecap = 0;
  I top = I(8, 0);
  int32_t mode = 0, topcap = 8;
  int32_t lcap = 200, tcap = 20, cap1 = 40, cap2 = 40;
  I list = I(200, -9), table = I(60, -9), out1 = I(40, -9), out2 = I(40, -9);
  int32_t lcount = -5, nloops = -5, n1 = -5, n2 = -5;
  int32_t nlabels = 0;
  D labels;
  I lcodes;

  Full(D p, const I& codes, I b, const I& e, int32_t room = 40)
      : pts(std::move(p)), attr(5 * codes.size(), 0), btab(std::move(b)), edges(2 * room, 0) {
    for (size_t k = 0; k < codes.size(); ++k) attr[5 * k + 2] = codes[k];
    nb = static_cast<int32_t>(btab.size() / 3);
    std::copy(e.begin(), e.end(), edges.begin());
    ecount = static_cast<int32_t>(e.size() / 2);
    ecap = room;
  }
  int32_t run() {
    return QX_IG_L35Q(attr.data(), pts.data(), btab.data(), &nb, edges.data(), &ecount, &ecap,
                      top.data(), &mode, &topcap, list.data(), &lcount, &lcap, table.data(),
                      &nloops, &tcap, out1.data(), &n1, &cap1, out2.data(), &n2, &cap2, &nlabels,
                      labels.data(), lcodes.data());
  }
  // (code, signed area) of every loop, sorted; and whether every loop is a
  // simple ring (no point twice but the closing one).
  std::vector<std::pair<int32_t, double>> regions() const {
    std::vector<std::pair<int32_t, double>> out;
    for (int32_t r = 1; r <= nloops; ++r)
      out.emplace_back(table[3 * (r - 1)], std::round(loop_area(pts, list, table, r) * 1e6) / 1e6);
    std::sort(out.begin(), out.end());
    return out;
  }
  bool simple() const {
    for (int32_t r = 1; r <= nloops; ++r) {
      const int32_t f = table[3 * (r - 1) + 1], l = table[3 * (r - 1) + 2];
      if (list[f - 1] != list[l - 1]) return false;
      I seen(list.begin() + f - 1, list.begin() + l - 1);
      std::sort(seen.begin(), seen.end());
      if (std::adjacent_find(seen.begin(), seen.end()) != seen.end()) return false;
    }
    return true;
  }
};

// The dividing wedge: boreholes at 0 and 100 with boundaries at 100, 90, 80
// and 70; layers 1, 2, 3 on the left and 1, 4, 3 on the right, layers 2 and
// 4 divided at station 50 by the edge (50, 90)-(50, 80).
Full wedge(double dx = 0, double dy = 0) {
  D p = {0, 100, 0, 90, 0, 80, 0, 70, 100, 100, 100, 90, 100, 80, 100, 70, 50, 90, 50, 80};
  for (size_t k = 0; k < p.size(); ++k) p[k] += k % 2 ? dy : dx;
  return Full(p, {1, 1002, 2003, 3000, 1, 1004, 4003, 3000}, {1, 1, 4, 2, 5, 8},
              {1, 5, 2, 9, 9, 6, 3, 10, 10, 7, 9, 10, 4, 8});
}

// Three boreholes at 0, 50, 100 with layers 1 (100 to 90) and 2 (90 to 80);
// a lens of layer 3 crosses the middle borehole (tips at (30, 85) and (70,
// 85), 87 and 83 at the borehole: area 80), and a square island (80..90,
// 82..84: area 20) touches no borehole.
Full lens() {
  D p = {0,  100, 0,  90, 0,  80, 50, 100, 50, 90, 50, 87, 50, 83, 50, 80, 100,
         100, 100, 90, 100, 80, 30, 85, 70, 85, 80, 82, 80, 84, 90, 84, 90, 82};
  return Full(p, {1, 1002, 2000, 1, 1002, 2003, 3002, 2000, 1, 1002, 2000},
              {1, 1, 3, 2, 4, 8, 3, 9, 11},
              {1, 4, 4, 9, 2, 5, 5, 10, 3, 8, 8, 11, 12, 6, 6, 13, 12, 7, 7, 13, 14, 15, 15, 16,
               17, 16, 14, 17});
}

TEST(SectionRegions, TheFullRegionBuild) {
  using R = std::vector<std::pair<int32_t, double>>;
  // The wedge: four clockwise faces coded 1 to 4 from the boreholes, their
  // areas adding up to the section's 3000; the lower chain is the bottom
  // edge; mode 0 gives no top line back. The same at (5e5, 1000).
  const R four = {{1, -1000}, {2, -500}, {3, -1000}, {4, -500}};
  for (const double dx : {0.0, 5e5}) {
    SCOPED_TRACE(dx);
    const double dy = dx == 0 ? 0 : 1000;
    Full f = wedge(dx, dy);
    const D before = f.pts;
    ASSERT_EQ(f.run(), 0);
    EXPECT_EQ(f.ecount, 13);  // the two sides closed by three edges each
    EXPECT_EQ(f.regions(), four);
    EXPECT_TRUE(f.simple());
    EXPECT_EQ(f.n1, 0);
    EXPECT_EQ(I(f.out2.begin(), f.out2.begin() + f.n2), (I{4, 8}));
    EXPECT_EQ(I(f.top.begin(), f.top.begin() + 2), (I{1, 5}));  // the tops
    for (size_t k = 0; k < f.pts.size(); ++k) EXPECT_NEAR(f.pts[k], before[k], 1e-9);
    // Run again on its own result (the sides closed already: no loose end
    // to start the outer walk from): the same faces.
    ASSERT_EQ(f.run(), 0);
    EXPECT_EQ(f.ecount, 13);
    EXPECT_EQ(f.regions(), four);
  }
  {
    // Mode 2 gives the caller's top line back; mode 1 puts the caller's
    // point between the ends of the upper chain.
    Full f = wedge();
    f.mode = 2;
    f.top = {1, 5, 0, 0, 0, 0, 0, 0};
    ASSERT_EQ(f.run(), 0);
    EXPECT_EQ(I(f.out1.begin(), f.out1.begin() + f.n1), (I{1, 5}));
    Full g = wedge();
    g.mode = 1;
    g.top[0] = 9;
    ASSERT_EQ(g.run(), 0);
    EXPECT_EQ(I(g.top.begin(), g.top.begin() + 3), (I{1, 9, 5}));
    EXPECT_EQ(I(g.out1.begin(), g.out1.begin() + g.n1), (I{1}));
    EXPECT_EQ(g.regions(), four);
  }
  {
    // The lens: a clockwise face coded 3 from the middle borehole and a
    // counter-clockwise hole of layer 2 coded 2 from the loop around it;
    // the free island too is a hole of layer 2, and its own face takes the
    // code of the label over it (whose box becomes the island's); a label
    // over layer 1 (a loop along borehole pieces) is removed and the last
    // label takes its place.
    Full f = lens();
    f.nlabels = 3;
    f.labels = {10, 92, 20, 95, 84, 82.5, 86, 83.5, 40, 91, 45, 92};
    f.lcodes = {5, 7, 6};
    ASSERT_EQ(f.run(), 0);
    const R expected = {{1, -1000}, {2, -1000}, {2, 20}, {2, 80}, {3, -80}, {7, -20}};
    EXPECT_EQ(f.regions(), expected);
    EXPECT_TRUE(f.simple());
    ASSERT_EQ(f.nlabels, 1);
    EXPECT_EQ(f.lcodes[0], 7);
    EXPECT_EQ(D(f.labels.begin(), f.labels.begin() + 4), (D{80, 82, 90, 84}));
    // Without the label the island ends uncoded (it touches no borehole).
    Full g = lens();
    ASSERT_EQ(g.run(), 0);
    const R bare = {{0, -20}, {1, -1000}, {2, -1000}, {2, 20}, {2, 80}, {3, -80}};
    EXPECT_EQ(g.regions(), bare);
  }
}

TEST(SectionRegions, TheFullRegionBuildFailures) {
  {
    // No edges: 0, nothing changes but the output counts.
    Full f({0, 100, 0, 90}, {1, 1000}, {1, 1, 2}, {});
    const D before = f.pts;
    EXPECT_EQ(f.run(), 0);
    EXPECT_EQ(f.nloops, 0);
    EXPECT_EQ(f.lcount, 0);
    EXPECT_EQ(f.pts, before);
  }
  {
    // Mode 0 with more boreholes than the top line holds: 8, points back.
    Full f = wedge();
    f.topcap = 1;
    const D before = f.pts;
    EXPECT_EQ(f.run(), 8);
    for (size_t k = 0; k < f.pts.size(); ++k) EXPECT_NEAR(f.pts[k], before[k], 1e-9);
  }
  {
    // No room for the closing edges: 1, no loops (the tables the caller
    // left are not read), the labels kept.
    Full f = wedge();
    f.ecap = 8;
    f.nloops = 3;
    f.table = I(60, 1);
    f.nlabels = 1;
    f.labels = {10, 92, 20, 95};
    f.lcodes = {5};
    EXPECT_EQ(f.run(), 1);
    EXPECT_EQ(f.nloops, 0);
    EXPECT_EQ(f.nlabels, 1);
    EXPECT_EQ(f.lcodes[0], 5);
  }
  {
    // A borehole point no edge names: 1.
    Full f = wedge();
    f.ecount = 6;  // the bottom edge (4, 8) left out
    EXPECT_EQ(f.run(), 1);
  }
  {
    // A loop list too short: 3; a loop table too short: 4.
    Full f = wedge();
    f.lcap = 8;
    EXPECT_EQ(f.run(), 3);
    Full g = wedge();
    g.tcap = 2;
    EXPECT_EQ(g.run(), 4);
  }
  // Argument errors: a negative mode, a mode beyond the top line's room or
  // the first list's, mode 1 without room for three points, a point below 1.
  struct Case {
    int32_t mode, topcap, cap1, top0;
  };
  for (const Case c : {Case{-1, 8, 40, 1}, Case{3, 2, 40, 1}, Case{3, 8, 2, 1}, Case{1, 2, 40, 1},
                       Case{2, 8, 40, 0}, Case{1, 8, 40, 0}}) {
    Full f = wedge();
    f.mode = c.mode;
    f.topcap = c.topcap;
    f.cap1 = c.cap1;
    f.top = {c.top0, 5, 6, 0, 0, 0, 0, 0};
    const I edges = f.edges;
    EXPECT_EQ(f.run(), QX_ARGUMENT_ERROR) << c.mode << " " << c.topcap << " " << c.cap1;
    EXPECT_EQ(f.edges, edges);
  }
}

TEST(SectionRegions, TheZeroCodeProbe) {
  // Left borehole: boundaries at 100 (layer 1 below), 90 (2 below), 80; the
  // right one has layer 3 between 96 and 90 (thinning out to the left). A
  // lens near the right borehole (x 80 to 90, y 91 to 92) takes its code
  // from the right borehole: the boundary nearest to its lower edge's line
  // there (90) has layer 3 above it. A loop already coded keeps its code.
  const D pts = {0, 100, 0, 90, 0, 80, 100, 100, 100, 96, 100, 90, 100, 80, 80, 91, 85, 92, 90, 91};
  I attr(5 * 10, 0);
  const I f3 = {1, 1002, 2000, 1, 1003, 3002, 2000};
  for (int32_t p = 0; p < 7; ++p) attr[5 * p + 2] = f3[p];
  const I btab = {1, 1, 3, 2, 4, 7};
  const int32_t nb = 2, nloops = 2;
  const I list = {8, 9, 10, 8, 0, 8, 9, 10, 8};
  I table = {0, 1, 4, 5, 6, 9};
  ASSERT_EQ(QX_IG_L38(attr.data(), pts.data(), btab.data(), &nb, pts.data(), list.data(),
                      table.data(), &nloops),
            0);
  EXPECT_EQ(table, (I{3, 1, 4, 5, 6, 9}));
  I bad = {0, 0, 4};
  const int32_t one = 1;
  EXPECT_EQ(QX_IG_L38(attr.data(), pts.data(), btab.data(), &nb, pts.data(), list.data(),
                      bad.data(), &one),
            QX_ARGUMENT_ERROR);
}

}  // namespace

}  // namespace tarvik::test_api_sections_regions
