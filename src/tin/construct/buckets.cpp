// Bucket grid over a point table: the insertion order of the triangulators
// and the point index of a TIN.
#include "tin/construct/buckets.hpp"

#include <cmath>
#include <cstdint>

#include "planar/planar.hpp"
#include "tin/grid_record.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

constexpr i32 kPointsPerCell = 10;         // grid density of the point index
constexpr f64 kWiden = f32(0.1f);          // the box grows by a tenth on each side
constexpr f64 kXyTolFactor = f32(0.001f);  // 0.001 / (100 / extent) = 1e-5 of it
constexpr f64 kZTolFactor = f32(0.001f);   // 0.001 / (10 / range) = 1e-4 of it

// A count from a real: truncation, at least 1 and at most INT32_MAX, so that
// a huge or undefined value never reaches the integer conversion.
i64 count_from_real(f64 v) {
  if (!(v >= 1.0)) return 1;
  if (v >= 2147483647.0) return INT32_MAX;
  return static_cast<i64>(v);
}

}  // namespace

void TIN_POINTS_BBOX(const f64* PT, i32 LD, i32 first, i32 last, i32 IX, i32 IY, i32 IZ, i32& ixmin,
                     f64& xmin, i32& iymin, f64& ymin, i32& izmin, f64& zmin, i32& ixmax, f64& xmax,
                     i32& iymax, f64& ymax, i32& izmax, f64& zmax, const i8* FL) {
  xmin = ymin = zmin = kEmptyMin;
  xmax = ymax = zmax = kEmptyMax;
  ixmin = iymin = izmin = ixmax = iymax = izmax = 0;
  if (last < first || last < 1) return;
  const Mat<const f64> P(PT, LD, last);
  const Vec<const i8> F(FL, last);
  for (i32 i = first < 1 ? 1 : first; i <= last; ++i) {
    if (F(i) < 0) continue;
    const f64 x = P(IX, i);
    const f64 y = P(IY, i);
    if (x < xmin) {
      xmin = x;
      ixmin = i;
    }
    if (x > xmax) {
      xmax = x;
      ixmax = i;
    }
    if (y < ymin) {
      ymin = y;
      iymin = i;
    }
    if (y > ymax) {
      ymax = y;
      iymax = i;
    }
    if (IZ != 0) {
      const f64 z = P(IZ, i);
      if (z < zmin) {
        zmin = z;
        izmin = i;
      }
      if (z > zmax) {
        zmax = z;
        izmax = i;
      }
    }
  }
}

f64 TIN_XY_TOLERANCE(f64 xmin, f64 ymin, f64 xmax, f64 ymax) {
  const f64 ex = xmax - xmin;
  const f64 ey = ymax - ymin;
  // A zero extent stands for an infinite 100 / extent: the other one decides.
  if (ex == 0.0 && ey == 0.0) return 0.0;
  if (ex == 0.0) return kXyTolFactor / (100.0 / ey);
  if (ey == 0.0) return kXyTolFactor / (100.0 / ex);
  const f64 rx = 100.0 / ex;
  const f64 ry = 100.0 / ey;
  return kXyTolFactor / (rx < ry ? rx : ry);
}

f64 TIN_Z_TOLERANCE(f64 zmin, f64 zmax) {
  if (zmin == zmax) return kZTolFactor;
  return kZTolFactor / (10.0 / (zmax - zmin));
}

void TIN_GRID_DIMS(i32 cap, i32 N, i32 k, f64 xmin, f64 ymin, f64 xmax, f64 ymax, i32& nx,
                   i32& ny) {
  const f64 ex = xmax - xmin;
  const f64 ey = ymax - ymin;
  const f64 per = static_cast<f64>(N) / static_cast<f64>(k);
  i64 gx = 1;
  i64 gy = 1;
  if (ex > 0.0 && ey > 0.0) {
    const f64 a = ex / ey;
    const f64 b = std::sqrt(per / a);
    gy = count_from_real(std::trunc(b + 0.5));
    gx = count_from_real(std::trunc(a * b + 0.5));
  } else if (ex > 0.0) {
    // All points on one horizontal line: a single row of cells.
    gx = count_from_real(std::trunc(per + 0.5));
  } else if (ey > 0.0) {
    gy = count_from_real(std::trunc(per + 0.5));
  }
  // Keep the grid within the cell table: first the rows alone, then the
  // columns (integer division), each at least 1.
  if (gy > cap) gy = cap < 1 ? 1 : cap;
  if (gx * gy > cap) {
    gx = cap / gy;
    if (gx < 1) gx = 1;
  }
  nx = static_cast<i32>(gx);
  ny = static_cast<i32>(gy);
}

f64 TIN_MEAN_SPACING(const f64* G, i32 N) {
  const Vec<const f64> g(G, 12);
  const f64 ex = g(gr::kXmax) - g(gr::kXmin);
  const f64 ey = g(gr::kYmax) - g(gr::kYmin);
  // A box without area leaves each point no square at all.
  if (!(ex > 0.0) || !(ey > 0.0) || N <= 0) return 0.0;
  return ex / std::sqrt(ex / ey * N);
}

void TIN_GRID_LINK_POINT(i32* CELL, i32 nx, i32* NEXT, i32 p, i32 ix, i32 iy) {
  const Mat<i32> C(CELL, nx, INT32_MAX);
  const Vec<i32> X(NEXT, INT32_MAX);
  if (X(p) < 0) {
    X(p) = 0;
    return;
  }
  i32 q = C(ix, iy);
  if (q == 0) {
    C(ix, iy) = p;
  } else {
    // Follow the list to its end (entries are read by absolute value; a 0
    // would be a broken list and ends the walk as well).
    for (;;) {
      const i32 n = X(q) < 0 ? -X(q) : X(q);
      if (n == kEndOfCell || n == 0) break;
      q = n;
    }
    X(q) = X(q) < 0 ? -p : p;
  }
  X(p) = X(p) < 0 ? -kEndOfCell : kEndOfCell;
}

void TIN_GRID_ASSIGN(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 nx, i32 ny, i32* CELL,
                     i32* NEXT, f64 xmin, f64 ymin, f64 xmax, f64 ymax, f64* G) {
  const f64 dx = (xmax - xmin) / nx;
  const f64 dy = (ymax - ymin) / ny;
  // A box of zero width (height) holds its points at x = xmin (y = ymin):
  // any positive divisor puts them into the single column (row).
  const f64 cdx = dx > 0.0 ? dx : 1.0;
  const f64 cdy = dy > 0.0 ? dy : 1.0;
  if (N >= 1) {
    const Mat<const f64> P(PT, LD, N);
    const Mat<i32> C(CELL, nx, ny);
    const Vec<i32> X(NEXT, N);
    // Appending p = 1..N to the end of each cell list gives the same lists as
    // prepending p = N..1 to their heads; the latter needs no list walk.
    for (i32 p = N; p >= 1; --p) {
      if (X(p) < 0) {
        X(p) = 0;
        continue;
      }
      i32 ix = 0;
      i32 iy = 0;
      PLN_GRID_INDEX(xmin, ymin, xmax, ymax, P(IX, p), P(IY, p), cdx, cdy, ix, iy);
      if (ix < 1 || ix > nx || iy < 1 || iy > ny) {
        X(p) = 0;  // outside the grid: in no cell
        continue;
      }
      const i32 head = C(ix, iy);
      X(p) = head == 0 ? kEndOfCell : head;
      C(ix, iy) = p;
    }
  }
  const Vec<f64> g(G, 12);
  g(gr::kXmin) = xmin;
  g(gr::kYmin) = ymin;
  g(gr::kXmax) = xmax;
  g(gr::kYmax) = ymax;
  g(gr::kCellWidth) = dx;
  g(gr::kCellHeight) = dy;
  g(gr::kNx) = nx;
  g(gr::kNy) = ny;
}

i32 TIN_BUILD_POINT_INDEX(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, const i8* FL,
                          i32* CELL, i32 NCELL, i32* NEXT, f64* G) {
  i32 ixmin, iymin, izmin, ixmax, iymax, izmax;
  f64 xmin, ymin, zmin, xmax, ymax, zmax;
  TIN_POINTS_BBOX(PT, LD, 1, N, IX, IY, IZ, ixmin, xmin, iymin, ymin, izmin, zmin, ixmax, xmax,
                  iymax, ymax, izmax, zmax, FL);
  const Vec<f64> g(G, 12);
  g(gr::kXyTol) = TIN_XY_TOLERANCE(xmin, ymin, xmax, ymax);
  g(gr::kZTol) = IZ != 0 ? TIN_Z_TOLERANCE(zmin, zmax) : 0.0;
  if (N >= 1) {
    const Vec<const i8> F(FL, N);
    const Vec<i32> X(NEXT, N);
    for (i32 i = 1; i <= N; ++i) X(i) = F(i);
  }
  // Widen the box, the minimum side first.
  xmin = xmin - kWiden * (xmax - xmin);
  xmax = xmax + kWiden * (xmax - xmin);
  ymin = ymin - kWiden * (ymax - ymin);
  ymax = ymax + kWiden * (ymax - ymin);
  i32 nx = 1;
  i32 ny = 1;
  TIN_GRID_DIMS(NCELL, N, kPointsPerCell, xmin, ymin, xmax, ymax, nx, ny);
  if (NCELL >= 1) {
    TIN_GRID_ASSIGN(PT, LD, IX, IY, N, nx, ny, CELL, NEXT, xmin, ymin, xmax, ymax, G);
  } else {
    // No cell table: the grid is described, but no point is in a cell.
    if (N >= 1) {
      const Vec<i32> X(NEXT, N);
      for (i32 i = 1; i <= N; ++i) X(i) = 0;
    }
    TIN_GRID_ASSIGN(PT, LD, IX, IY, 0, nx, ny, CELL, NEXT, xmin, ymin, xmax, ymax, G);
  }
  g(gr::kSpacing) = TIN_MEAN_SPACING(G, N);
  g(gr::kMarker) = kNoValue;
  return 0;
}

}  // namespace tarvik
