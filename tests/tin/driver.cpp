// Pieces of the triangulation driver: point removal, the boundary box and
// point test, and the failure path of the triangulation inside rings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "planar/planar.hpp"
#include "tin/tin.hpp"

namespace tarvik {
namespace {

// Filling holes from the end does not keep the order. With flags {-9, 0, 0}, point 3 moves into
// slot 1 and the points left read {3, 2}, where shifting down would give {2, 3}.
TEST(DropFlaggedPoints, MovesTheLastPointIntoEachHole) {
  struct Case {
    std::vector<i8> fl;
    i32 v;
    std::vector<f64> xs;  // x of the points left, in order
    i32 removed;
  };
  const std::vector<Case> cases = {
      {{0, -9, 0, -9, -9}, -9, {1, 3}, 3},  // the last two go before the hole is filled
      {{-9, 0, 0}, -9, {3, 2}, 1},
      {{0, 0, 0}, -9, {1, 2, 3}, 0},
      {{-1, -1, -1}, -1, {}, 3},
  };
  for (const Case& c : cases) {
    const i32 n0 = static_cast<i32>(c.fl.size());
    std::vector<f64> pt;
    // The second row is ten times the first, so a moved point still shows its old number, and a
    // move that forgot one row would break the ratio.
    for (i32 i = 1; i <= n0; ++i) pt.insert(pt.end(), {f64(i), 10.0 * i});
    std::vector<i8> fl = c.fl;
    // The call lowers n in place; n0 keeps the old count for the check of the vacated slots.
    i32 n = n0;
    EXPECT_EQ(TIN_DROP_FLAGGED_POINTS(pt.data(), 2, n, c.v, fl.data()), c.removed);
    // Fatal on a mismatch, because the loop below indexes c.xs up to n.
    ASSERT_EQ(n, static_cast<i32>(c.xs.size()));
    for (i32 i = 0; i < n; ++i) {
      EXPECT_EQ(pt[2 * i], c.xs[i]);
      EXPECT_EQ(pt[2 * i + 1], 10.0 * c.xs[i]);  // all rows move
      EXPECT_NE(fl[i], c.v);
    }
    for (i32 i = n; i < n0; ++i) EXPECT_EQ(fl[i], 0);  // vacated slots
  }
}

// Points 1..4: the square (0,0)-(0,10)-(10,10)-(10,0); 5: (20, 5).
std::vector<f64> square_points() { return {0, 0, 0, 10, 10, 10, 10, 0, 20, 5}; }

// Point numbers start at 1, so the 0 in the list is no point and must be skipped. Point 5, listed
// after it, must still count: it alone gives the x maximum of 20.
TEST(BoundaryBox, ExtremesOfTheListedPoints) {
  const std::vector<f64> pt = square_points();
  const std::vector<i32> bnd = {1, 2, 3, 0, 5};
  f64 x0, y0, x1, y1;
  TIN_BOUNDARY_BBOX(pt.data(), 2, 1, 2, bnd.data(), 5, x0, y0, x1, y1);
  EXPECT_EQ(x0, 0.0);
  EXPECT_EQ(y0, 0.0);
  EXPECT_EQ(x1, 20.0);
  EXPECT_EQ(y1, 10.0);
  // With an empty list the box keeps its inverted start values, minimum above maximum.
  TIN_BOUNDARY_BBOX(pt.data(), 2, 1, 2, bnd.data(), 0, x0, y0, x1, y1);
  EXPECT_EQ(x0, 1e9);
  EXPECT_EQ(x1, -1e9);
}

TEST(PointVsBoundary, BoxFirstThenTheRings) {
  const std::vector<f64> pt = square_points();
  const std::vector<i32> ring = {1, 2, 3, 4, 1};
  // The expected result is 1 inside the ring, 2 on an edge and 0 outside. The point (10.5, 5) is
  // inside the box but outside the ring, so the rings must decide it; (12, 5) and (5, -3) already
  // fail the box.
  struct Case {
    f64 x, y;
    i32 want;
  };
  // Test box (-1, -1)-(11, 11).
  const std::vector<Case> cases = {{5, 5, 1}, {10, 5, 2}, {10.5, 5, 0}, {12, 5, 0}, {5, -3, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(TIN_POINT_VS_BOUNDARY(ring.data(), 5, pt.data(), 2, 1, 2, c.x, c.y, 0.0001, -1, -1, 11,
                                    11),
              c.want)
        << c.x << " " << c.y;
}

TEST(TriangulateInBoundary, UndecidablePointTestFailsWithTheFlagsRestored) {
  // A meander ring with 502 vertical edges crossing y = 5; points 1 (outside
  // the box) and 2 (undecidable) come first.
  std::vector<f64> pt = {-50, 5, 0.5, 5, 300, 5};
  std::vector<i32> ring;
  // Appends a point and records its number, counted from 1. Three points are there already, so the
  // first ring vertex is number 4.
  auto vertex = [&](f64 x, f64 y) {
    pt.insert(pt.end(), {x, y});
    ring.push_back(static_cast<i32>(pt.size() / 2));
  };
  // Each turn goes up at x = 2k and down at 2k + 1; the next turn's first vertex joins it along y
  // = 0. That makes 251 turns of two crossings each, ending at x = 501, where the closing path
  // starts.
  for (i32 k = 0; k <= 250; ++k) {
    vertex(2.0 * k, 0);
    vertex(2.0 * k, 10);
    vertex(2.0 * k + 1, 10);
    vertex(2.0 * k + 1, 0);
  }
  pt.insert(pt.end(), {501, -5, 0, -5});
  // Both closing points are already in the table, so the first of them has the last number minus
  // one.
  ring.push_back(static_cast<i32>(pt.size() / 2) - 1);
  ring.push_back(static_cast<i32>(pt.size() / 2));
  ring.push_back(ring.front());
  i32 n = static_cast<i32>(pt.size() / 2);
  // Leaves room for four corner points. n was taken before this, so the later check on it
  // subtracts 4 from the table size.
  pt.resize(2 * (n + 4), 0.0);
  std::vector<i8> fl(n + 4, 0);
  std::vector<i32> t(30), nb(30), cell(10, 0), next(n + 4, 0), bnd = ring;
  std::vector<i32> w(2 * ring.size());
  f64 g[12] = {0, 0, 1, 1, 1, 1, 1, 1, 0.0001, 0, 1, -999999};
  i32 nt = 0;
  i32 nbnd = static_cast<i32>(ring.size());
  const i32 r = TIN_TRIANGULATE_DISPATCH(pt.data(), 2, 1, 2, 0, 0, n, fl.data(), t.data(),
                                         nb.data(), nt, 10, bnd.data(), nbnd, nbnd, w.data(),
                                         cell.data(), next.data(), g);
  EXPECT_EQ(r, 2);
  EXPECT_EQ(nt, 0);
  EXPECT_EQ(n, static_cast<i32>(pt.size() / 2) - 4);  // no corner points added
  for (i8 f : fl) EXPECT_EQ(f, 0);
}


// The fast duplicate search gives the flags, the count and the order of the
// plain sort on every kind of table.
TEST(SortDedupFast, AgreesWithThePlainSort) {
  struct Table {
    const char* what;
    std::vector<f64> xy;
    std::vector<i8> fl;
  };
  std::mt19937 gen(3);
  std::uniform_real_distribution<f64> u(0.0, 100.0);
  std::vector<Table> tables;
  // The returned pointer holds only until the next add, since growing the vector may move the
  // tables. Each block therefore finishes its table before another starts.
  auto add = [&](const char* what) {
    tables.push_back({what, {}, {}});
    return &tables.back();
  };
  {
    Table* t = add("uniform");
    for (i32 i = 0; i < 3000; ++i) t->xy.insert(t->xy.end(), {u(gen), u(gen)});
  }
  {
    Table* t = add("lattice: equal x in every column");
    for (i32 j = 0; j < 40; ++j)
      for (i32 i = 0; i < 40; ++i) t->xy.insert(t->xy.end(), {f64(i), f64(j)});
  }
  {
    Table* t = add("near duplicates within and across runs");
    for (i32 i = 0; i < 2000; ++i) {
      // The x offsets run 0, 0.00006, 0.00012, 0.00018: neighbouring steps are within the
      // tolerance of 0.0001, but steps two apart are not.
      const f64 x = std::floor(u(gen)) + 0.00006 * (i % 4);
      const f64 y = std::floor(u(gen) / 10) + 0.00003 * (i % 3);
      t->xy.insert(t->xy.end(), {x, y});
    }
  }
  {
    Table* t = add("clusters within tol, no equal keys");
    // Two copies of a point can differ by up to 0.00014 along an axis, so pairs can fall on either
    // side of the tolerance.
    std::uniform_real_distribution<f64> jitter(-0.00007, 0.00007);
    for (i32 i = 0; i < 1500; ++i) {
      const f64 x = u(gen), y = u(gen);
      for (i32 k = 0; k < 3; ++k) t->xy.insert(t->xy.end(), {x + jitter(gen), y + jitter(gen)});
    }
  }
  {
    Table* t = add("exact duplicates, some flagged -1");
    for (i32 i = 0; i < 1500; ++i) {
      const f64 x = u(gen), y = u(gen);
      t->xy.insert(t->xy.end(), {x, y, x, y});
      if (i % 3 == 0) t->xy.insert(t->xy.end(), {x, y + 0.00002});
    }
    // Sized only now, because every third round adds a third point: 1500 rounds give 3500 points.
    t->fl.assign(t->xy.size() / 2, 0);
    for (size_t i = 0; i < t->fl.size(); i += 7) t->fl[i] = -1;
  }
  {
    Table* t = add("one x for all");
    for (i32 i = 0; i < 500; ++i) t->xy.insert(t->xy.end(), {5.0, std::floor(u(gen))});
  }
  {
    Table* t = add("a value that is not a number");
    for (i32 i = 0; i < 100; ++i) t->xy.insert(t->xy.end(), {u(gen), u(gen)});
    // Index 10 is the x of the sixth point. Every ordered comparison with it is false, so it has
    // no place in a sort order, yet both searches must still agree.
    t->xy[10] = std::numeric_limits<f64>::quiet_NaN();
  }
  for (Table& t : tables) {
    const i32 n = static_cast<i32>(t.xy.size() / 2);
    if (t.fl.empty()) t.fl.assign(n, 0);
    std::vector<i8> fa = t.fl, fb = t.fl;
    // The same filler in both makes a slot written by only one search show up as a difference.
    std::vector<i32> wa(n, -5), wb(n, -5);
    const i32 ra = PTB_SORT_DEDUP(t.xy.data(), 2, 1, 2, n, 0.0001, fa.data(), wa.data());
    const i32 rb = TIN_SORT_DEDUP_FAST(t.xy.data(), 2, 1, 2, n, 0.0001, fb.data(), wb.data());
    EXPECT_EQ(rb, ra) << t.what;
    EXPECT_EQ(fb, fa) << t.what;
    EXPECT_EQ(wb, wa) << t.what;
    const std::string what = t.what;
    // Keeps the agreement from being empty: these tables must really yield duplicates. The choice
    // goes by the label text, so rewording a label can drop the check.
    if (what.find("dupl") != std::string::npos || what.find("clusters") != std::string::npos)
      EXPECT_GT(ra, 100) << what;
  }
}


// The insertion on the renumbered copy gives the tables, flags and corner
// points of the plain insertion.
TEST(NoBoundaryLocal, AgreesWithThePlainInsertion) {
  std::mt19937 gen(11);
  std::uniform_real_distribution<f64> u(0.0, 100.0);
  struct Input {
    const char* what;
    std::vector<f64> xy;
  };
  std::vector<Input> inputs(3);
  inputs[0].what = "uniform";
  for (i32 i = 0; i < 5000; ++i) inputs[0].xy.insert(inputs[0].xy.end(), {u(gen), u(gen)});
  inputs[1].what = "lattice";
  for (i32 j = 0; j < 50; ++j)
    for (i32 i = 0; i < 50; ++i) inputs[1].xy.insert(inputs[1].xy.end(), {f64(i), f64(j)});
  inputs[2].what = "repeated points and excluded points";
  for (i32 i = 0; i < 2000; ++i) {
    const f64 x = std::floor(u(gen)), y = std::floor(u(gen));
    inputs[2].xy.insert(inputs[2].xy.end(), {x, y});
  }
  for (const Input& in : inputs) {
    const i32 n = static_cast<i32>(in.xy.size() / 2);
    // Three rows (x, y, z); the plain run and the local run on copies.
    std::vector<f64> pt;
    for (i32 i = 0; i < n; ++i) pt.insert(pt.end(), {in.xy[2 * i], in.xy[2 * i + 1], 7.0});
    pt.resize(3 * static_cast<size_t>(n + 4), -1.0);
    std::vector<i8> fl(n + 4, 0);
    // Excludes every thirteenth point in all three inputs, not just the last.
    for (i32 i = 0; i < n; i += 13) fl[i] = -1;
    const i32 ncell = n / 5 + 10;
    std::vector<i32> cell(ncell, 0), next(n, 0);
    f64 g[12];
    // Built once. Both insertions get the same cell, next and g, the plain one first, while
    // points, flags and triangle tables are separate copies.
    TIN_BUILD_POINT_INDEX(pt.data(), 3, 1, 2, 0, n, fl.data(), cell.data(), ncell, next.data(), g);
    // A triangulation of n + 4 points has at most 2(n + 4) - 5 = 2n + 3 triangles, so the four
    // corner points still fit.
    const i32 ntmax = 2 * n + 10;
    std::vector<f64> pa = pt, pb = pt;
    std::vector<i8> fa = fl, fb = fl;
    std::vector<i32> ta(3 * ntmax, 0), na(3 * ntmax, 0), tb(3 * ntmax, 0), nbb(3 * ntmax, 0);
    i32 nta = 0, ntb = 0;
    TIN_TRIANGULATE_NO_BOUNDARY(pa.data(), 3, 1, 2, n, fa.data(), ta.data(), na.data(), nta, ntmax,
                                cell.data(), next.data(), g);
    TIN_TRIANGULATE_NO_BOUNDARY_LOCAL(pb.data(), 3, 1, 2, n, fb.data(), tb.data(), nbb.data(), ntb,
                                      ntmax, cell.data(), next.data(), g);
    // Stops two empty results from passing as equal.
    ASSERT_GT(nta, n) << in.what;
    EXPECT_EQ(ntb, nta) << in.what;
    // Only entries of real triangles are compared; what either run leaves past the count does not
    // matter.
    ta.resize(3 * nta);
    tb.resize(3 * nta);
    na.resize(3 * nta);
    nbb.resize(3 * nta);
    EXPECT_EQ(tb, ta) << in.what;
    EXPECT_EQ(nbb, na) << in.what;
    EXPECT_EQ(fb, fa) << in.what;
    EXPECT_EQ(pb, pa) << in.what;
  }
}

}  // namespace
}  // namespace tarvik
