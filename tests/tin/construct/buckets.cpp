// Bucket grid and point index.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "support/tables.hpp"
#include "tin/construct/buckets.hpp"
#include "tin/tin.hpp"

namespace tarvik::test_tin_construct_buckets {

namespace {

constexpr i32 kEnd = 888888888;

using support::Points;

Points random_points(i32 n, f64 w, f64 h, unsigned seed) {
  Points p;
  std::mt19937 gen(seed);
  std::uniform_real_distribution<f64> ux(0.0, w), uy(0.0, h);
  for (i32 i = 0; i < n; ++i) p.add(ux(gen), uy(gen));
  return p;
}

struct Index {
  std::vector<i32> cell, next;
  f64 g[12] = {};
  i32 nx = 0, ny = 0;
};

Index build(Points& p, i32 ncell, i32 iz = 3) {
  Index ix;
  ix.cell.assign(ncell, 0);
  ix.next.assign(p.n, -7);
  EXPECT_EQ(TIN_BUILD_POINT_INDEX(p.pt.data(), 3, 1, 2, iz, p.n, p.fl.data(), ix.cell.data(), ncell,
                                  ix.next.data(), ix.g),
            0);
  ix.nx = static_cast<i32>(ix.g[6]);
  ix.ny = static_cast<i32>(ix.g[7]);
  return ix;
}

// Every point with a flag of 0 or more is in exactly one cell, the one whose
// rectangle holds it; cell lists ascend and end with 888888888; other points
// have NEXT = 0.
void expect_consistent(const Points& p, const Index& ix) {
  ASSERT_LE(ix.nx * ix.ny, static_cast<i32>(ix.cell.size()));
  std::vector<int> seen(p.n + 1, 0);
  for (i32 iy = 1; iy <= ix.ny; ++iy) {
    for (i32 cx = 1; cx <= ix.nx; ++cx) {
      i32 q = ix.cell[(iy - 1) * ix.nx + cx - 1];
      i32 prev = 0;
      while (q != 0) {
        ASSERT_GE(q, 1);
        ASSERT_LE(q, p.n);
        EXPECT_GT(q, prev) << "cell list not ascending";
        ++seen[q];
        const f64 x = p.pt[3 * (q - 1)], y = p.pt[3 * (q - 1) + 1];
        const f64 x0 = ix.g[0] + (cx - 1) * ix.g[4], y0 = ix.g[1] + (iy - 1) * ix.g[5];
        EXPECT_GE(x, x0 - 1e-9);
        EXPECT_LE(x, x0 + ix.g[4] + 1e-9);
        EXPECT_GE(y, y0 - 1e-9);
        EXPECT_LE(y, y0 + ix.g[5] + 1e-9);
        prev = q;
        const i32 nq = ix.next[q - 1];
        q = nq == kEnd ? 0 : nq;
        ASSERT_NE(nq, 0);
      }
    }
  }
  for (i32 i = 1; i <= p.n; ++i) {
    if (p.fl[i - 1] < 0) {
      EXPECT_EQ(seen[i], 0);
      EXPECT_EQ(ix.next[i - 1], 0);
    } else {
      EXPECT_EQ(seen[i], 1) << "point " << i;
    }
  }
}

TEST(GridDims, AboutTenPointsPerNearlySquareCell) {
  struct Case {
    i32 cap, n, k;
    f64 w, h;
    i32 nx, ny;
  } cases[] = {
      {1000, 20, 10, 1.0, 1.0, 1, 1},      // b = sqrt(2)
      {1000, 100, 10, 5.0, 5.0, 3, 3},     // b = sqrt(10)
      {1000, 1000, 10, 10.0, 1.0, 32, 3},  // a = 10, b = sqrt(10) = 3.16
      {4, 100, 10, 5.0, 5.0, 1, 3},        // 3 x 3 over cap 4: nx = 4 / 3
      {1000, 1, 10, 1.0, 1.0, 1, 1},       // b rounds to 0: at least one cell
  };
  for (const Case& c : cases) {
    i32 nx = -1, ny = -1;
    TIN_GRID_DIMS(c.cap, c.n, c.k, 0.0, 0.0, c.w, c.h, nx, ny);
    EXPECT_EQ(nx, c.nx) << c.n << " points, cap " << c.cap;
    EXPECT_EQ(ny, c.ny) << c.n << " points, cap " << c.cap;
  }
}

TEST(GridDims, RowsAloneOverTheCapacityAreLimited) {
  // A strip 100 times higher than wide: b = sqrt(1000 / 10 * 100) = 100 rows
  // of one column. With room for 20 cells the grid must fit into 20.
  i32 nx = 0, ny = 0;
  TIN_GRID_DIMS(1000, 1000, 10, 0.0, 0.0, 1.0, 100.0, nx, ny);
  EXPECT_EQ(nx, 1);
  EXPECT_EQ(ny, 100);
  TIN_GRID_DIMS(20, 1000, 10, 0.0, 0.0, 1.0, 100.0, nx, ny);
  EXPECT_EQ(nx, 1);
  EXPECT_EQ(ny, 20);
}

TEST(GridDims, ZeroExtentGivesOneRowOrColumn) {
  i32 nx = 0, ny = 0;
  TIN_GRID_DIMS(1000, 100, 10, 0.0, 5.0, 50.0, 5.0, nx, ny);  // horizontal line
  EXPECT_EQ(nx, 10);
  EXPECT_EQ(ny, 1);
  TIN_GRID_DIMS(1000, 100, 10, 3.0, 0.0, 3.0, 50.0, nx, ny);  // vertical line
  EXPECT_EQ(nx, 1);
  EXPECT_EQ(ny, 10);
  TIN_GRID_DIMS(1000, 100, 10, 3.0, 3.0, 3.0, 3.0, nx, ny);  // one place
  EXPECT_EQ(nx, 1);
  EXPECT_EQ(ny, 1);
  TIN_GRID_DIMS(6, 100, 10, 3.0, 0.0, 3.0, 50.0, nx, ny);  // and within the cap
  EXPECT_EQ(nx, 1);
  EXPECT_EQ(ny, 6);
}

TEST(PointsBbox, FirstPointAttainingEachExtremeAmongActivePoints) {
  Points p;
  p.add(5, 5, 1);
  p.add(-100, -100, -100, -1);  // skipped: coordinates do not count
  p.add(0, 7, 3);
  p.add(9, 0, -2);
  p.add(0, 7, 3);  // ties: the earlier point is reported
  p.add(9, 2, 8);
  i32 ixmin, iymin, izmin, ixmax, iymax, izmax;
  f64 xmin, ymin, zmin, xmax, ymax, zmax;
  TIN_POINTS_BBOX(p.pt.data(), 3, 1, p.n, 1, 2, 3, ixmin, xmin, iymin, ymin, izmin, zmin, ixmax,
                  xmax, iymax, ymax, izmax, zmax, p.fl.data());
  EXPECT_EQ(xmin, 0.0);
  EXPECT_EQ(ixmin, 3);
  EXPECT_EQ(xmax, 9.0);
  EXPECT_EQ(ixmax, 4);
  EXPECT_EQ(ymin, 0.0);
  EXPECT_EQ(iymin, 4);
  EXPECT_EQ(ymax, 7.0);
  EXPECT_EQ(iymax, 3);
  EXPECT_EQ(zmin, -2.0);
  EXPECT_EQ(izmin, 4);
  EXPECT_EQ(zmax, 8.0);
  EXPECT_EQ(izmax, 6);

  // Without z, and over an empty range: the start values.
  TIN_POINTS_BBOX(p.pt.data(), 3, 1, p.n, 1, 2, 0, ixmin, xmin, iymin, ymin, izmin, zmin, ixmax,
                  xmax, iymax, ymax, izmax, zmax, p.fl.data());
  EXPECT_EQ(zmin, 1e9);
  EXPECT_EQ(zmax, -1e9);
  EXPECT_EQ(izmin, 0);
  TIN_POINTS_BBOX(p.pt.data(), 3, 4, 3, 1, 2, 3, ixmin, xmin, iymin, ymin, izmin, zmin, ixmax, xmax,
                  iymax, ymax, izmax, zmax, p.fl.data());
  EXPECT_EQ(xmin, 1e9);
  EXPECT_EQ(xmax, -1e9);
  EXPECT_EQ(ixmin, 0);
  EXPECT_EQ(ixmax, 0);
}

TEST(Tolerances, FromTheExtents) {
  const f64 f = static_cast<f64>(0.001f);
  // 1e-5 of the larger extent, through the single-precision 0.001.
  EXPECT_EQ(TIN_XY_TOLERANCE(0, 0, 200, 50), f / 0.5);
  EXPECT_EQ(TIN_XY_TOLERANCE(0, 0, 50, 200), f / 0.5);
  EXPECT_EQ(TIN_XY_TOLERANCE(3, 0, 3, 200), f / 0.5);  // zero width
  EXPECT_EQ(TIN_XY_TOLERANCE(3, 3, 3, 3), 0.0);
  EXPECT_EQ(TIN_Z_TOLERANCE(4, 4), f);
  EXPECT_EQ(TIN_Z_TOLERANCE(0, 20), f / 0.5);  // 1e-4 of the range
  const f64 g[12] = {0, 0, 10, 40};
  EXPECT_EQ(TIN_MEAN_SPACING(g, 16), 5.0);  // 400 / 16 = 25 per point
  const f64 flat[12] = {0, 3, 10, 3};
  EXPECT_EQ(TIN_MEAN_SPACING(flat, 16), 0.0);
}

TEST(BuildPointIndex, GridRecordAndCells) {
  // A 10 x 10 lattice over [0, 9]^2: 100 points, so 3 x 3 cells.
  Points p;
  for (int j = 0; j < 10; ++j)
    for (int i = 0; i < 10; ++i) p.add(i, j, i + j);
  Index ix = build(p, 50);
  const f64 w = static_cast<f64>(0.1f);
  const f64 x0 = 0.0 - w * 9.0;
  const f64 x1 = 9.0 + w * (9.0 - x0);
  EXPECT_EQ(ix.g[0], x0);
  EXPECT_EQ(ix.g[1], x0);
  EXPECT_EQ(ix.g[2], x1);
  EXPECT_EQ(ix.g[3], x1);
  EXPECT_EQ(ix.g[4], (x1 - x0) / 3);
  EXPECT_EQ(ix.g[6], 3.0);
  EXPECT_EQ(ix.g[7], 3.0);
  EXPECT_EQ(ix.g[8], static_cast<f64>(0.001f) / (100.0 / 9.0));
  EXPECT_EQ(ix.g[9], static_cast<f64>(0.001f) / (10.0 / 18.0));
  EXPECT_EQ(ix.g[10], (x1 - x0) / std::sqrt((x1 - x0) / (x1 - x0) * 100));
  EXPECT_EQ(ix.g[11], -999999.0);
  expect_consistent(p, ix);
  // Cells are (x1 - x0) / 3 = 3.63 wide from -0.9: columns 0-2, 3-6, 7-9.
  // Cell (1, 1) therefore starts with (0, 0) = point 1, then points 2, 3, 11.
  EXPECT_EQ(ix.cell[0], 1);
  EXPECT_EQ(ix.next[0], 2);
  EXPECT_EQ(ix.next[2], 11);
  EXPECT_EQ(ix.cell[1], 4);   // cell (2, 1) starts at (3, 0)
  EXPECT_EQ(ix.cell[8], 78);  // cell (3, 3) starts at (7, 7)
  EXPECT_EQ(ix.next[99], kEnd);

  // Without a z row the z tolerance is 0.
  Index iz0 = build(p, 50, 0);
  EXPECT_EQ(iz0.g[9], 0.0);
}

TEST(BuildPointIndex, SkippedPointsAndListOrder) {
  // Two points in one cell are listed in ascending number whatever their
  // coordinates; flagged points are in no cell and do not widen the box.
  Points p;
  p.add(9, 9);
  p.add(1, 1);
  p.add(500, 500, 0, -1);
  p.add(-500, 0, 0, -9);
  p.add(5, 5, 0, 10);  // positive flags are active
  Index ix = build(p, 10);
  EXPECT_EQ(ix.g[6], 1.0);
  EXPECT_EQ(ix.g[7], 1.0);
  EXPECT_EQ(ix.cell[0], 1);
  EXPECT_EQ(ix.next[0], 2);
  EXPECT_EQ(ix.next[1], 5);
  EXPECT_EQ(ix.next[4], kEnd);
  EXPECT_EQ(ix.next[2], 0);
  EXPECT_EQ(ix.next[3], 0);
  EXPECT_LT(ix.g[2], 11.0);  // the flagged point at 500 left the box alone
  expect_consistent(p, ix);
}

TEST(BuildPointIndex, StaysInsideASmallCellTable) {
  // 1000 points on a tall strip ask for 100 rows; a table of 20 cells (sized
  // exactly, so a stray write is caught) gets a 1 x 20 grid.
  Points p = random_points(1000, 1.0, 100.0, 7);
  Index ix = build(p, 20);
  EXPECT_EQ(ix.nx, 1);
  EXPECT_EQ(ix.ny, 20);
  expect_consistent(p, ix);
}

TEST(BuildPointIndex, CollinearPoints) {
  // All points on a horizontal line: one row of cells, every point indexed.
  Points h;
  for (int i = 0; i < 100; ++i) h.add(i * 0.5, 2.0);
  Index ih = build(h, 1000);
  EXPECT_EQ(ih.nx, 10);
  EXPECT_EQ(ih.ny, 1);
  EXPECT_EQ(ih.g[5], 0.0);
  EXPECT_EQ(ih.g[8], static_cast<f64>(0.001f) / (100.0 / 49.5));
  EXPECT_EQ(ih.g[10], 0.0);
  expect_consistent(h, ih);
  // A vertical line, and one point repeated.
  Points v;
  for (int i = 0; i < 100; ++i) v.add(1.0, i);
  Index iv = build(v, 1000);
  EXPECT_EQ(iv.nx, 1);
  EXPECT_EQ(iv.ny, 10);
  expect_consistent(v, iv);
  Points s;
  for (int i = 0; i < 30; ++i) s.add(4.0, 4.0);
  Index is = build(s, 1000);
  EXPECT_EQ(is.nx * is.ny, 1);
  EXPECT_EQ(is.g[8], 0.0);
  expect_consistent(s, is);
}

TEST(BuildPointIndex, NoCellTableLinksNothing) {
  Points p = random_points(30, 1.0, 1.0, 3);
  i32 dummy = 0;
  std::vector<i32> next(p.n, 5);
  f64 g[12];
  EXPECT_EQ(
      TIN_BUILD_POINT_INDEX(p.pt.data(), 3, 1, 2, 0, p.n, p.fl.data(), &dummy, 0, next.data(), g),
      0);
  EXPECT_EQ(dummy, 0);
  for (i32 v : next) EXPECT_EQ(v, 0);
}

TEST(GridAssign, AgreesWithLinkingPointByPoint) {
  // The assignment must give the lists that appending p = 1..N one by one
  // with TIN_GRID_LINK_POINT gives.
  Points p = random_points(3000, 70.0, 30.0, 11);
  for (i32 i = 0; i < p.n; i += 7) p.fl[i] = -1;
  const i32 nx = 9, ny = 4;
  const f64 x0 = -1, y0 = -1, x1 = 71, y1 = 31;
  std::vector<i32> cell(nx * ny, 0), next(p.n);
  std::vector<i32> cell2(nx * ny, 0), next2(p.n);
  for (i32 i = 0; i < p.n; ++i) next[i] = next2[i] = p.fl[i];
  f64 g[12];
  TIN_GRID_ASSIGN(p.pt.data(), 3, 1, 2, p.n, nx, ny, cell.data(), next.data(), x0, y0, x1, y1, g);
  const f64 dx = (x1 - x0) / nx, dy = (y1 - y0) / ny;
  for (i32 q = 1; q <= p.n; ++q) {
    const i32 cx = static_cast<i32>((p.pt[3 * (q - 1)] - x0) / dx + 1);
    const i32 cy = static_cast<i32>((p.pt[3 * (q - 1) + 1] - y0) / dy + 1);
    TIN_GRID_LINK_POINT(cell2.data(), nx, next2.data(), q, cx, cy);
  }
  EXPECT_EQ(cell, cell2);
  EXPECT_EQ(next, next2);
  EXPECT_EQ(g[4], dx);
  EXPECT_EQ(g[5], dy);
  EXPECT_EQ(g[6], nx);
  EXPECT_EQ(g[7], ny);
}

TEST(GridLinkPoint, AppendsAndKeepsSigns) {
  // Cell (2, 1) of a 2-column grid holds 3 -> 1 (end marked negative).
  std::vector<i32> cell = {0, 3, 0, 0};
  std::vector<i32> next = {-kEnd, 0, 1, 0, -4};
  TIN_GRID_LINK_POINT(cell.data(), 2, next.data(), 4, 2, 1);
  EXPECT_EQ(next[0], -4);  // the old end keeps its sign
  EXPECT_EQ(next[3], kEnd);
  TIN_GRID_LINK_POINT(cell.data(), 2, next.data(), 2, 1, 2);  // empty cell
  EXPECT_EQ(cell[2], 2);
  EXPECT_EQ(next[1], kEnd);
  TIN_GRID_LINK_POINT(cell.data(), 2, next.data(), 5, 1, 2);  // negative: no cell
  EXPECT_EQ(next[4], 0);
  EXPECT_EQ(next[1], kEnd);
}

}  // namespace

}  // namespace tarvik::test_tin_construct_buckets
