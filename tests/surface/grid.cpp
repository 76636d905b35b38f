// Regular grids from a TIN: sizing, capacity, which triangle a node takes,
// the coverage tolerance, heights on planar surfaces and the automatic
// extent of a turned grid.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "support/terrain.hpp"
#include "surface/grid.hpp"
#include "surface/surface.hpp"

namespace tarvik::test_surface_grid {

namespace {

using tarvik::f64;
using tarvik::i32;
using V = std::vector<f64>;
using I = std::vector<i32>;

constexpr f64 kNo = -5555.0;       // the caller's no-value
constexpr f64 kUntouched = 777.0;  // what the caller left in Z

TEST(GridSize, NodeCountsRoundTheExtentHalfUp) {
  struct Case {
    const char* what;
    f64 x1, y1, dx, dy;
    i32 status, nx, ny;
  };
  const Case cases[] = {
      {"10 / 3 + 1.5 = 4.83", 10, 11, 3, 3, 0, 4, 5},  // the 5th node 1 beyond the corner
      {"corner on the origin", 0, 0, 2, 2, 0, 1, 1},
      {"exact multiple", 10, 4, 2.5, 0.5, 0, 5, 9},
      {"half a step short rounds up", 9, 1, 2, 2, 0, 6, 2},
      {"negative x extent", -0.5, 4, 1, 1, 1, -7, -7},
      {"negative y extent", 4, -1e-9, 1, 1, 1, -7, -7},
  };
  for (const Case& c : cases) {
    f64 cs = 0, sn = 0;
    i32 nx = -7, ny = -7, status = -7;
    tarvik::DEM_GRID_SIZE(0, 0, c.x1, c.y1, 0.0, c.dx, c.dy, cs, sn, nx, ny, status);
    EXPECT_EQ(status, c.status) << c.what;
    EXPECT_EQ(nx, c.nx) << c.what;
    EXPECT_EQ(ny, c.ny) << c.what;
    EXPECT_EQ(cs, 1.0) << c.what;
    EXPECT_EQ(sn, 0.0) << c.what;
  }
  // Turned by 90 degrees: the first axis points up, the second to -x.
  f64 cs = 0, sn = 0;
  i32 nx = 0, ny = 0, status = -1;
  tarvik::DEM_GRID_SIZE(5, 5, -5, 25, 90.0, 2, 5, cs, sn, nx, ny, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(nx, 11);
  EXPECT_EQ(ny, 3);
  // A step that is not a finite positive length, or a corner that is not a
  // number, gives no grid: 3, counts not written.
  const f64 inf = INFINITY, nan = std::nan("");
  const f64 bad[][3] = {{0.0, 1.0, 10}, {1.0, -1.0, 10}, {-1.0, 1e-300, 10},
                        {inf, 1.0, 10}, {1.0, nan, 10},  {1.0, 1.0, nan}};
  for (const auto& b : bad) {
    nx = ny = -7;
    tarvik::DEM_GRID_SIZE(0, 0, b[2], 10, 0.0, b[0], b[1], cs, sn, nx, ny, status);
    EXPECT_EQ(status, 3) << b[0] << " " << b[1] << " " << b[2];
    EXPECT_EQ(nx, -7);
    EXPECT_EQ(ny, -7);
  }
  // A tiny step asks for more nodes than any table holds: the count
  // saturates.
  tarvik::DEM_GRID_SIZE(0, 0, 10, 10, 0.0, 1e-300, 1.0, cs, sn, nx, ny, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(nx, INT32_MAX);
  EXPECT_EQ(ny, 11);
}

// Two triangles over the square [0, 10]^2 split along (0,0)-(10,10), each
// with its own three points: the upper-left one at height 1, the lower-right
// one at height 2.
struct TwoFlat {
  V pt = {0, 0, 1, 0, 10, 1, 10, 10, 1, 0, 0, 2, 10, 10, 2, 10, 0, 2};
  I tr = {1, 2, 3, 4, 5, 6};
};

V grid_of(const V& pt, const I& tr, f64 x0, f64 y0, f64 x1, f64 y1, f64 a, f64 dx, f64 dy, i32 cap,
          i32& status, i32& nx, i32& ny) {
  V z(static_cast<size_t>(cap) + 1, kUntouched);
  status =
      tarvik::DEM_GRID_FROM_TIN(pt.data(), 3, 1, 2, 3, tr.data(), static_cast<i32>(tr.size() / 3),
                                x0, y0, x1, y1, a, kNo, dx, dy, z.data(), nx, ny, cap);
  EXPECT_EQ(z[cap], kUntouched);  // nothing past the capacity
  z.pop_back();
  return z;
}

TEST(GridFromTin, SharedEdgeNodesTakeTheLaterTriangle) {
  const TwoFlat s;
  i32 status = -1, nx = 0, ny = 0;
  // Nodes at 0, 5, 10 on both axes; the diagonal nodes lie on both triangles.
  V z = grid_of(s.pt, s.tr, 0, 0, 10, 10, 0.0, 5, 5, 9, status, nx, ny);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(z, (V{2, 2, 2, 1, 2, 2, 1, 1, 2}));
  // The other table order.
  const I swapped = {4, 5, 6, 1, 2, 3};
  z = grid_of(s.pt, swapped, 0, 0, 10, 10, 0.0, 5, 5, 9, status, nx, ny);
  EXPECT_EQ(z, (V{1, 2, 2, 1, 1, 2, 1, 1, 1}));
}

TEST(GridFromTin, CapacityAndEmptySurface) {
  const TwoFlat s;
  i32 status = -1, nx = 0, ny = 0;
  // 3 x 4 nodes fill a capacity of 12 exactly.
  V z = grid_of(s.pt, s.tr, 0, 0, 10, 15, 0.0, 5, 5, 12, status, nx, ny);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(nx, 3);
  EXPECT_EQ(ny, 4);
  EXPECT_EQ(z[11], kNo);  // (10, 15) lies beyond the surface
  // One value less: the needed counts come back, Z stays untouched.
  nx = ny = 0;
  z = grid_of(s.pt, s.tr, 0, 0, 10, 15, 0.0, 5, 5, 11, status, nx, ny);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(nx, 3);
  EXPECT_EQ(ny, 4);
  EXPECT_EQ(z, V(11, kUntouched));
  // A corner before the origin: 1 even when the capacity is short too.
  nx = ny = -3;
  z = grid_of(s.pt, s.tr, 0, 0, -10, 15, 0.0, 5, 5, 1, status, nx, ny);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(nx, -3);
  EXPECT_EQ(z, V(1, kUntouched));
  // No triangle: every node holds the no-value.
  V zz(6, kUntouched);
  EXPECT_EQ(tarvik::DEM_GRID_FROM_TIN(s.pt.data(), 3, 1, 2, 3, s.tr.data(), 0, 0, 0, 10, 5, 0.0,
                                      kNo, 5, 5, zz.data(), nx, ny, 6),
            0);
  EXPECT_EQ(zz, V(6, kNo));
}

TEST(GridFromTin, CoverageToleranceExtendsThePlane) {
  // z = x + 2y on the clockwise triangle (0,0)-(0,10)-(10,0). The grid's
  // first column lies 0.0005 left of the edge x = 0, inside the tolerance;
  // a second grid's first column lies 0.01 left, outside it.
  const V pt = {0, 0, 0, 0, 10, 20, 10, 0, 10};
  const I tr = {1, 2, 3};
  for (f64 off : {0.0005, 0.01}) {
    i32 status = -1, nx = 0, ny = 0;
    const V z = grid_of(pt, tr, -off, 0, 10, 10, 0.0, 5, 5, 9, status, nx, ny);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(nx, 3);
    const tarvik::Mat<const f64> zm(z.data(), nx, ny);
    for (i32 j = 1; j <= 2; ++j) {  // nodes (1, 1) and (1, 2): y = 0 and 5
      const f64 got = zm(1, j);
      if (off < 0.001) {
        EXPECT_NEAR(got, -off + 2.0 * 5.0 * (j - 1), 1e-12) << j;
      } else {
        EXPECT_EQ(got, kNo) << j;
      }
    }
  }
}

TEST(GridFromTin, DeletedAndFlatTrianglesAreSkipped) {
  // Triangle 1 deleted, triangle 2 collinear in plan (its plane has no
  // height): every node keeps the no-value.
  const V pt = {0, 0, 1, 0, 10, 1, 10, 10, 1, 20, 20, 5};
  const I tr = {-1, 2, 3, 1, 3, 4};
  i32 status = -1, nx = 0, ny = 0;
  const V z = grid_of(pt, tr, 0, 0, 20, 20, 0.0, 5, 5, 25, status, nx, ny);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(z, V(25, kNo));
}

// A plane with dyadic coefficients over a lattice TIN with dyadic points.
f64 plane(f64 x, f64 y) { return 0.75 * x - 1.25 * y + 3.0; }

TEST(GridFromTin, PlanarSurfaceGivesThePlaneHeight) {
  const support::Tin tin = support::lattice(12, 9, 8.0, 16.0, 4.0, 1.0, 7, plane);
  // The TIN covers [8, 56] x [16, 52]. Unturned, with dyadic steps, every
  // covered node holds the plane's height exactly.
  {
    i32 status = -1, nx = 0, ny = 0;
    const V z =
        grid_of(tin.pt, tin.t, 4.0, 12.0, 60.0, 56.0, 0.0, 0.5, 0.25, 200000, status, nx, ny);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(nx, 113);
    ASSERT_EQ(ny, 177);
    const tarvik::Mat<const f64> zm(z.data(), nx, ny);
    for (i32 j = 1; j <= ny; ++j) {
      for (i32 i = 1; i <= nx; ++i) {
        const f64 x = 4.0 + (i - 1) * 0.5, y = 12.0 + (j - 1) * 0.25;
        const f64 got = zm(i, j);
        const bool inside = x >= 8.0 && x <= 56.0 && y >= 16.0 && y <= 52.0;
        if (inside) {
          ASSERT_EQ(got, plane(x, y)) << i << " " << j;
        } else {
          ASSERT_EQ(got, kNo) << i << " " << j;
        }
      }
    }
  }
  // Turned by 30 degrees: the plane's height up to rounding, inside by more
  // than the tolerance; the no-value well outside.
  {
    const f64 a = 30.0, c = std::cos(a * 0.0174532925199433), s = std::sin(a * 0.0174532925199433);
    i32 status = -1, nx = 0, ny = 0;
    const V z = grid_of(tin.pt, tin.t, 30.0, 0.0, 70.0, 70.0, a, 0.7, 0.9, 200000, status, nx, ny);
    ASSERT_EQ(status, 0);
    const tarvik::Mat<const f64> zm(z.data(), nx, ny);
    i32 covered = 0;
    for (i32 j = 1; j <= ny; ++j) {
      for (i32 i = 1; i <= nx; ++i) {
        const f64 u = (i - 1) * 0.7, v = (j - 1) * 0.9;
        const f64 x = 30.0 + u * c - v * s, y = 0.0 + u * s + v * c;
        const f64 got = zm(i, j);
        const f64 margin = std::fmin(std::fmin(x - 8.0, 56.0 - x), std::fmin(y - 16.0, 52.0 - y));
        if (margin > 0.01) {
          ++covered;
          ASSERT_NEAR(got, plane(x, y), 1e-9) << i << " " << j;
        } else if (margin < -0.01) {
          ASSERT_EQ(got, kNo) << i << " " << j;
        }
      }
    }
    EXPECT_GT(covered, 1000);
  }
}

TEST(GridFromTin, QuickCoverageAgreesWithTheFullTest) {
  // Triangles with corners on nodes or a few tolerances off them, on a grid
  // whose step is a few tolerances: many nodes fall near edges and corners.
  // Both ways of rasterising must write the same nodes, bit for bit.
  std::mt19937 gen(31);
  const f64 K = 0.001;
  const f64 offs[] = {0, 0.5 * K, K, 1.4 * K, 1.9 * K, 2 * K, 2.6 * K, 2.9 * K, 3.1 * K, 4 * K};
  std::uniform_int_distribution<int> pick(0, 9), node(0, 40), sign(0, 1), span(1, 12);
  std::uniform_real_distribution<f64> any(-0.1, 1.0);
  struct Grid {
    f64 step, angle;
  };
  const Grid grids[] = {{0.02, 0.0}, {0.02, 17.0}, {0.007, -35.0}, {25000.0, 0.0}};
  i32 differing = 0, covered = 0;
  for (const Grid& g : grids) {
    const f64 cs = std::cos(g.angle * 0.0174532925199433);
    const f64 sn = std::sin(g.angle * 0.0174532925199433);
    const i32 n = 50;
    for (int trial = 0; trial < 1500; ++trial) {
      // Corners in the grid frame, then to plan coordinates about (x0, y0).
      f64 u[3], v[3];
      const int base_i = node(gen), base_j = node(gen);
      for (int k = 0; k < 3; ++k) {
        if (trial % 5 == 4) {
          u[k] = any(gen) * n * g.step;
          v[k] = any(gen) * n * g.step;
        } else {
          const int di = k == 1 ? span(gen) : 0,
                    dj = k == 2 ? span(gen) : (k == 1 ? span(gen) / 2 : 0);
          u[k] = (base_i + di) * g.step + (sign(gen) ? 1 : -1) * offs[pick(gen)];
          v[k] = (base_j + dj) * g.step + (sign(gen) ? 1 : -1) * offs[pick(gen)];
        }
      }
      const f64 area = (u[1] - u[0]) * (v[2] - v[0]) - (v[1] - v[0]) * (u[2] - u[0]);
      if (area > 0 && trial % 7 != 0) {  // mostly clockwise, as in a TIN
        std::swap(u[1], u[2]);
        std::swap(v[1], v[2]);
      }
      const f64 x0 = 1000.0, y0 = -500.0;
      f64 x[3], y[3];
      for (int k = 0; k < 3; ++k) {
        x[k] = x0 + u[k] * cs - v[k] * sn;
        y[k] = y0 + u[k] * sn + v[k] * cs;
      }
      V quick(n * n, kNo), plain(n * n, kNo);
      tarvik::DEM_RASTERISE_TRIANGLE(x[0], y[0], 1.0, x[1], y[1], 2.0, x[2], y[2], 4.0, x0, y0,
                                     g.step, g.step, quick.data(), n, n, cs, sn);
      tarvik::DEM_RASTERISE_TRIANGLE_plain(x[0], y[0], 1.0, x[1], y[1], 2.0, x[2], y[2], 4.0, x0,
                                           y0, g.step, g.step, plain.data(), n, n, cs, sn);
      if (std::memcmp(quick.data(), plain.data(), quick.size() * sizeof(f64)) != 0) ++differing;
      for (f64 h : plain) covered += h != kNo;
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(covered, 10000);
}

TEST(GridNode, PositionAndHeightOfANode) {
  const V z = {1, 2, 3, 4, 5, 6};  // nx = 3, ny = 2
  f64 x = 0, y = 0, zn = 0;
  EXPECT_EQ(tarvik::DEM_GRID_NODE_ENTRY(100, 200, 2, 5, 0.0, z.data(), 3, 2, 3, 2, x, y, zn), 0);
  EXPECT_EQ(x, 104.0);
  EXPECT_EQ(y, 205.0);
  EXPECT_EQ(zn, 6.0);
  // Turned by 90 degrees: u runs up, v to -x.
  tarvik::DEM_GRID_NODE(100, 200, 2, 5, 90.0, z.data(), 3, 2, 2, 2, x, y, zn);
  EXPECT_NEAR(x, 95.0, 1e-12);
  EXPECT_NEAR(y, 202.0, 1e-12);
  EXPECT_EQ(zn, 5.0);
  const i32 outside[][2] = {{0, 1}, {1, 3}, {4, 1}, {1, 0}, {-1, -1}};
  for (const auto& ij : outside) {
    x = y = zn = 0;
    EXPECT_EQ(
        tarvik::DEM_GRID_NODE_ENTRY(100, 200, 2, 5, 0.0, z.data(), 3, 2, ij[0], ij[1], x, y, zn),
        0);
    EXPECT_EQ(x, -999999.0);
    EXPECT_EQ(y, -999999.0);
    EXPECT_EQ(zn, -999999.0);
  }
}

// The box of the rectangle [0, 40] x [0, 20] (W = 40, H = 20) in a frame
// turned by a: the four corners in grid coordinates.
void corners_in_grid(f64 x0, f64 y0, f64 a, f64& umin, f64& umax, f64& vmin, f64& vmax) {
  const f64 c = std::cos(a * 0.0174532925199433), s = std::sin(a * 0.0174532925199433);
  umin = vmin = 1e300;
  umax = vmax = -1e300;
  for (f64 x : {0.0, 40.0}) {
    for (f64 y : {0.0, 20.0}) {
      const f64 u = c * (x - x0) + s * (y - y0), v = c * (y - y0) - s * (x - x0);
      umin = std::fmin(umin, u);
      umax = std::fmax(umax, u);
      vmin = std::fmin(vmin, v);
      vmax = std::fmax(vmax, v);
    }
  }
}

TEST(GridExtent, TurnedBoxOfTheSurface) {
  const V pt = {0, 0, 0, 0, 20, 0, 40, 20, 0, 40, 0, 0, 99, 99, 0};  // point 5 unused
  const I tr = {1, 2, 3, 1, 3, 4};
  const f64 W = 40, H = 20;
  for (f64 a : {0.0, 30.0, 60.0, -30.0, -75.0}) {
    const f64 c = std::cos(a * 0.0174532925199433), s = std::sin(a * 0.0174532925199433);
    f64 x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    tarvik::DEM_TIN_EXTENT(pt.data(), 3, 1, 2, tr.data(), 2, a, x0, y0, x1, y1);
    // Extent of the grid: the opposite corner in the turned frame.
    const f64 ex = c * (x1 - x0) + s * (y1 - y0), ey = c * (y1 - y0) - s * (x1 - x0);
    f64 umin, umax, vmin, vmax;
    corners_in_grid(x0, y0, a, umin, umax, vmin, vmax);
    if (a > 0) {
      // The origin is the south-west corner turned about the south-east one:
      // W (1 - cos a) more length at the start than the tight box.
      EXPECT_NEAR(x0, W - W * c, 1e-9) << a;
      EXPECT_NEAR(y0, -W * s, 1e-9) << a;
      EXPECT_NEAR(ex, W + H * s, 1e-9) << a;
      EXPECT_NEAR(ey, W * s + H * c, 1e-9) << a;
      EXPECT_NEAR(umin, W * (1 - c), 1e-9) << a;
    } else {
      EXPECT_NEAR(ex, W * c - H * s, 1e-9) << a;
      EXPECT_NEAR(ey, H * c - W * s, 1e-9) << a;
      EXPECT_NEAR(umin, 0.0, 1e-9) << a;
      EXPECT_NEAR(umax, ex, 1e-9) << a;
    }
    EXPECT_NEAR(vmin, 0.0, 1e-9) << a;
    EXPECT_NEAR(vmax, ey, 1e-9) << a;
  }
}

TEST(GridExtent, AutoGridOverTheSurface) {
  const V pt = {0, 0, 1, 0, 20, 1, 40, 20, 1, 40, 0, 1};
  const I tr = {1, 2, 3, 1, 3, 4};
  V z(400, kUntouched);
  f64 x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  i32 nx = 0, ny = 0;
  EXPECT_EQ(tarvik::DEM_GRID_FROM_TIN_AUTO(pt.data(), 3, 1, 2, 3, tr.data(), 2, x0, y0, x1, y1, 0.0,
                                           kNo, 5, 5, z.data(), nx, ny, 400),
            0);
  EXPECT_EQ((V{x0, y0, x1, y1}), (V{0, 0, 40, 20}));
  EXPECT_EQ(nx, 9);
  EXPECT_EQ(ny, 5);
  for (i32 k = 0; k < 45; ++k) EXPECT_EQ(z[k], 1.0) << k;
  EXPECT_EQ(z[45], kUntouched);
  // No triangle: the extent keeps its start values and is negative.
  for (f64 a : {0.0, 45.0, -60.0, 89.0}) {
    nx = ny = -4;
    EXPECT_EQ(tarvik::DEM_GRID_FROM_TIN_AUTO(pt.data(), 3, 1, 2, 3, tr.data(), 0, x0, y0, x1, y1, a,
                                             kNo, 5, 5, z.data(), nx, ny, 400),
              1)
        << a;
    EXPECT_EQ(nx, -4) << a;
  }
}

}  // namespace

}  // namespace tarvik::test_surface_grid
