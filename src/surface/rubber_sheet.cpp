// Rubber-sheet transformation of plan points.
//
// The control points are triangulated on their (x, y) positions (rows 1-2 of
// the pair table) inside four corner points that are removed again; every
// triangle gets the affine map from the (X, Y) positions (rows 3-4) of its
// corners to their (x, y) positions, and every point is moved by the map of
// the triangle that holds it on rows 3-4. The triangulation must not fold on
// rows 3-4; then the maps meet along shared edges and the sheet is
// continuous. Points in no triangle take the map of the largest clockwise
// control triple.
#include "surface/rubber_sheet.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/scratch.hpp"
#include "planar/planar.hpp"
#include "surface/largest_triple.hpp"
#include "surface/surface.hpp"
#include "surface/transforms.hpp"
#include "tin/tin.hpp"

namespace tarvik {

namespace {

// Side of the figures that complete one or two control pairs (double).
constexpr f64 kCompletionSide = 10.0;
// Tolerance handed to the triangulation, which does not use it.
constexpr f64 kRubberTol = kTol1e3f;
// Cells of the insertion order over the points' box (they fit a flag byte).
constexpr i32 kMaxInsertCells = 102;

// The map taking rows 3-4 of columns d, b, c of the pair table to their rows
// 1-2, as absolute coefficients (a1, a2, a3, b1, b2, b3) in m. The fit works
// in offsets from d, which keeps its digits at map coordinates. false when
// the rows-3-4 points are collinear or a value is not finite.
bool rows34_to_rows12(const Mat<const f64>& pr, i32 d, i32 b, i32 c, f64 (&m)[6]) {
  f64 a1 = 0, a2 = 0, a3 = 0, b1 = 0, b2 = 0, b3 = 0;
  i32 flag = 0;
  XFM_AFFINE_OFFSETS(pr(3, d), pr(4, d), pr(3, b), pr(4, b), pr(3, c), pr(4, c), pr(1, d), pr(2, d),
                     pr(1, b), pr(2, b), pr(1, c), pr(2, c), a1, a2, a3, b1, b2, b3, flag);
  if (flag != 0) return false;
  const f64 c3 = (pr(1, d) + a3) - (a1 * pr(3, d) + a2 * pr(4, d));
  const f64 c6 = (pr(2, d) + b3) - (b1 * pr(3, d) + b2 * pr(4, d));
  if (!std::isfinite(c3) || !std::isfinite(c6)) return false;
  m[0] = a1;
  m[1] = a2;
  m[2] = c3;
  m[3] = b1;
  m[4] = b2;
  m[5] = c6;
  return true;
}

void put_map(const Mat<f64>& aff, i32 col, const f64 (&m)[6]) {
  for (i32 r = 1; r <= 6; ++r) aff(r, col) = m[r - 1];
}

// (X, Y) of (x, y) under map column col of AFF.
inline void apply_map(const Mat<const f64>& aff, i32 col, f64 x, f64 y, f64& X, f64& Y) {
  X = (aff(1, col) * x + aff(2, col) * y) + aff(3, col);
  Y = (aff(4, col) * x + aff(5, col) * y) + aff(6, col);
}

}  // namespace

void XFM_TRIANGULATE_CONTROL(const f64* CP, i32 n, f64* PAIRS, i32& k, i32* TRI, i32* NB, i32& NT,
                             i32 NTMAX, i8* FLAGS, f64 TOL, i32& STATUS) {
  STATUS = 0;
  k = 0;
  NT = 0;
  if (n <= 0) {
    STATUS = 3;
    return;
  }
  const Mat<const f64> cp(CP, 4, n);
  if (n <= 3) {
    if (NTMAX < 1) {
      NT = -1;
      STATUS = 1;
      return;
    }
    const Mat<f64> pr(PAIRS, 4, 3);
    auto put = [&pr](i32 j, f64 x, f64 y, f64 X, f64 Y) {
      pr(1, j) = x;
      pr(2, j) = y;
      pr(3, j) = X;
      pr(4, j) = Y;
    };
    const f64 d = kCompletionSide;
    if (n == 1) {
      const f64 x = cp(1, 1), y = cp(2, 1), X = cp(3, 1), Y = cp(4, 1);
      put(1, x, y, X, Y);
      put(2, x + d, y, X + d, Y);
      put(3, x, y - d, X, Y - d);
    } else if (n == 2) {
      const f64 x1 = cp(1, 1), y1 = cp(2, 1), X1 = cp(3, 1), Y1 = cp(4, 1);
      const f64 x2 = cp(1, 2), y2 = cp(2, 2), X2 = cp(3, 2), Y2 = cp(4, 2);
      // Coincident rows-1-2 points give a ratio that is not finite; the map
      // of the triangle then cannot be formed.
      const f64 r = PLN_DIST(X1, Y1, X2, Y2) / PLN_DIST(x1, y1, x2, y2);
      f64 lx = 0, ly = 0, LX = 0, LY = 0;
      PLN_OFFSET_LEFT(x1, y1, x2, y2, d, lx, ly);
      PLN_OFFSET_LEFT(X1, Y1, X2, Y2, d * r, LX, LY);
      put(1, x1, y1, X1, Y1);
      put(2, lx, ly, LX, LY);
      put(3, x2, y2, X2, Y2);
    } else {
      for (i32 j = 1; j <= 3; ++j) put(j, cp(1, j), cp(2, j), cp(3, j), cp(4, j));
    }
    k = 3;
    const Mat<i32> tri(TRI, 3, 1);
    const Mat<i32> nb(NB, 3, 1);
    for (i32 s = 1; s <= 3; ++s) {
      tri(s, 1) = s;
      nb(s, 1) = 0;
    }
    NT = 1;
    return;
  }

  const Mat<f64> pr(PAIRS, 4, static_cast<i64>(n) + 4);
  for (i32 j = 1; j <= n; ++j)
    for (i32 r = 1; r <= 4; ++r) pr(r, j) = cp(r, j);
  k = n;
  XFM_TRIANGULATE_POINTS(PAIRS, 4, 1, 2, k, FLAGS, TOL, 1, 1, TRI, NB, NT, NTMAX);
  if (NT < 0) {
    STATUS = 1;
    return;
  }
  // The sheet must not fold: no triangle may turn counter-clockwise on rows
  // 3-4 (a collapsed one is caught when its map is formed).
  const Mat<const i32> tri(TRI, 3, NT);
  for (i32 t = 1; t <= NT; ++t) {
    if (PLN_TRI_AREA_TABLE(PAIRS, 4, 3, 4, tri(1, t), tri(2, t), tri(3, t)) > 0.0) {
      STATUS = 2;
      return;
    }
  }
}

void XFM_TRIANGULATE_POINTS(f64* P, i32 LD, i32 IX, i32 IY, i32 N, i8* FLAGS, f64 TOL, i32 COLS,
                            i32 ROWS, i32* TRI, i32* NB, i32& NT, i32 NTMAX) {
  NT = 0;
  if (N < 0) return;
  if (NTMAX < 2) {
    NT = -1;
    return;
  }
  const i32 cols = std::max(COLS, 1);
  const i32 rows = std::max(ROWS, 1);
  const f64 xmin = PTB_COLUMN_MIN(P, LD, N, IX);
  const f64 xmax = PTB_COLUMN_MAX(P, LD, N, IX);
  const f64 ymin = PTB_COLUMN_MIN(P, LD, N, IY);
  const f64 ymax = PTB_COLUMN_MAX(P, LD, N, IY);
  const f64 mx = 0.5 * (xmax - xmin) / cols;
  const f64 my = 0.5 * (ymax - ymin) / rows;

  const PointView<f64> p(P, LD, IX, IY, 0, static_cast<i64>(N) + 4);
  const Vec<i8> fl(FLAGS, static_cast<i64>(N) + 4);
  const f64 cx[4] = {xmin - mx, xmax + mx, xmax + mx, xmin - mx};
  const f64 cy[4] = {ymax + my, ymax + my, ymin - my, ymin - my};
  for (i32 c = 1; c <= 4; ++c) {
    p.x(N + c) = cx[c - 1];
    p.y(N + c) = cy[c - 1];
    fl(N + c) = -1;
  }
  // Two clockwise triangles over the corners, sharing the diagonal from the
  // upper right to the lower left corner.
  const Mat<i32> tri(TRI, 3, NTMAX);
  const Mat<i32> nb(NB, 3, NTMAX);
  const i32 start[2][3] = {{N + 1, N + 2, N + 4}, {N + 2, N + 3, N + 4}};
  const i32 links[2][3] = {{2, 0, 0}, {0, 1, 0}};
  for (i32 t = 1; t <= 2; ++t) {
    for (i32 s = 1; s <= 3; ++s) {
      tri(s, t) = start[t - 1][s - 1];
      nb(s, t) = links[t - 1][s - 1];
    }
  }
  NT = 2;

  XFM_CONTROL_INSERT(P, LD, IX, IY, N + 4, FLAGS, TOL, xmin, ymin, xmax, ymax, cols, rows, TRI, NB,
                     NT, NTMAX);
  if (NT < 0) return;
  // Remove every triangle on a corner point; the last triangle moves into
  // the freed column, which is then looked at again.
  i32 t = 1;
  while (t <= NT) {
    if (tri(1, t) > N || tri(2, t) > N || tri(3, t) > N) {
      TIN_DELETE_TRI_RELINK(TRI, NB, NT, t);
    } else {
      ++t;
    }
  }
}

namespace {

// Number (0-based) of the band of width w from lo that holds v, capped to
// 0..count-1; a value that is not a number falls in band 0.
i32 band_of(f64 v, f64 lo, f64 w, i32 count) {
  const f64 f = std::trunc((v - lo) / w);
  if (!(f > 0.0)) return 0;
  if (f >= count - 1) return count - 1;
  return static_cast<i32>(f);
}

}  // namespace

void XFM_CONTROL_INSERT(const f64* P, i32 LD, i32 IX, i32 IY, i32 NP, i8* FLAGS, f64 TOL, f64 XMIN,
                        f64 YMIN, f64 XMAX, f64 YMAX, i32 COLS, i32 ROWS, i32* TRI, i32* NB,
                        i32& NT, i32 NTMAX) {
  (void)TOL;
  if (NP <= 0 || NT < 0) return;
  const PointView<const f64> p(P, LD, IX, IY, 0, NP);
  const Vec<i8> fl(FLAGS, NP);

  // Cells: at most kMaxInsertCells, so that a cell number fits a flag.
  i32 cols = std::max(COLS, 1);
  i32 rows = std::max(ROWS, 1);
  if (static_cast<i64>(cols) * rows > kMaxInsertCells) {
    if (cols >= rows) {
      cols = std::max(kMaxInsertCells / rows, 1);
      rows = std::min(rows, kMaxInsertCells / cols);
    } else {
      rows = std::max(kMaxInsertCells / cols, 1);
      cols = std::min(cols, kMaxInsertCells / rows);
    }
  }
  const i32 ncells = cols * rows;
  const f64 cw = (XMAX - XMIN) / cols;
  const f64 ch = (YMAX - YMIN) / rows;
  for (i32 i = 1; i <= NP; ++i) {
    if (fl(i) < 0) continue;
    if (ncells == 1) {
      fl(i) = 1;
      continue;
    }
    const i32 row = band_of(p.y(i), YMIN, ch, rows) + 1;
    const i32 col = band_of(p.x(i), XMIN, cw, cols) + 1;
    fl(i) = static_cast<i8>(cols * (row - 1) + col);
  }

  const i32 M = NT;  // triangles present at the start: searched first
  bool full = false;
  for (i32 cell = 1; cell <= ncells && !full; ++cell) {
    for (i32 i = 1; i <= NP && !full; ++i) {
      if (fl(i) != cell) continue;
      const f64 px = p.x(i);
      const f64 py = p.y(i);
      i32 code = 0;
      i32 w = 0;
      for (i32 t = 1; t <= M && code == 0; ++t)
        XFM_POINT_IN_TRI_STEP(px, py, P, LD, IX, IY, TRI, NB, t, code, w);
      for (i32 t = NT; t > M && code == 0; --t)
        XFM_POINT_IN_TRI_STEP(px, py, P, LD, IX, IY, TRI, NB, t, code, w);
      i32 legal[4] = {};
      i32 nlegal = 0;
      if (code == 7) {
        TIN_SPLIT_TRIANGLE(TRI, NT, NB, w, i, NTMAX, legal);
        nlegal = 3;
      } else if (code >= 4 && code <= 6) {
        TIN_SPLIT_EDGE(w, code - 3, i, TRI, NB, NT, NTMAX, legal, nlegal);
      } else {
        continue;  // at a vertex, or in no triangle: left out
      }
      if (NT < 0) {
        full = true;
        break;
      }
      for (i32 j = 0; j < nlegal; ++j) {
        i32 flag = 0;
        TIN_LEGALISE(legal[j], i, TRI, NB, P, LD, IX, IY, flag);
      }
    }
  }
  for (i32 i = 1; i <= NP; ++i)
    if (fl(i) > 0) fl(i) = 0;
}

void XFM_POINT_IN_TRI_STEP(f64 PX, f64 PY, const f64* P, i32 LD, i32 IX, i32 IY, const i32* TRI,
                           const i32* NB, i32 T, i32& CODE, i32& TFOUND) {
  const PointView<const f64> p(P, LD, IX, IY);
  const Mat<const i32> tri(TRI, 3, kUnknownCount);
  const Mat<const i32> nb(NB, 3, kUnknownCount);
  i32 t = T;
  for (i32 round = 1; round <= 2; ++round) {
    CODE = 0;
    TFOUND = t;
    const i32 v1 = tri(1, t), v2 = tri(2, t), v3 = tri(3, t);
    const f64 x1 = p.x(v1), y1 = p.y(v1);
    const f64 x2 = p.x(v2), y2 = p.y(v2);
    const f64 x3 = p.x(v3), y3 = p.y(v3);
    if (PX < std::min({x1, x2, x3}) || PX > std::max({x1, x2, x3}) || PY < std::min({y1, y2, y3}) ||
        PY > std::max({y1, y2, y3}))
      return;
    // Twice the signed area of (a, b, P), positive when P lies left of a -> b,
    // that is outside the clockwise triangle; summed in this order.
    const f64 s[3] = {((x1 - x2) * (y1 + y2) + (PX - x1) * (PY + y1)) + (x2 - PX) * (PY + y2),
                      ((x2 - x3) * (y2 + y3) + (PX - x2) * (PY + y2)) + (x3 - PX) * (PY + y3),
                      ((x1 - PX) * (PY + y1) + (x3 - x1) * (y3 + y1)) + (PX - x3) * (PY + y3)};
    // Per directed edge: its ends (slot numbers), the neighbour slot across
    // it and the code of a point on it.
    constexpr i32 kEdge[3][4] = {{1, 2, 3, 6}, {2, 3, 1, 4}, {3, 1, 2, 5}};
    const f64 ex[4] = {0.0, x1, x2, x3};
    const f64 ey[4] = {0.0, y1, y2, y3};
    i32 beyond = 0;
    for (i32 e = 0; e < 3; ++e) {
      if (s[e] > 0.0) {
        beyond = kEdge[e][2];
        break;
      }
      if (s[e] == 0.0) {
        const i32 a = kEdge[e][0], b = kEdge[e][1];
        const f64 xa = ex[a], ya = ey[a], xb = ex[b], yb = ey[b];
        if ((PX < xa && PX < xb) || (PX > xa && PX > xb) || (PY < ya && PY < yb) ||
            (PY > ya && PY > yb))
          return;
        if (PX == xa && PY == ya) {
          CODE = a;
        } else if (PX == xb && PY == yb) {
          CODE = b;
        } else {
          CODE = kEdge[e][3];
        }
        return;
      }
      if (!(s[e] < 0.0)) return;  // not a number: not located
    }
    if (beyond == 0) {
      CODE = 7;
      return;
    }
    const i32 u = nb(beyond, t);
    if (round == 2 || u == 0) {
      TFOUND = u;
      return;
    }
    t = u;
  }
}

void XFM_TRIANGLE_AFFINES(const f64* PAIRS, const i32* TRI, i32 NT, f64* AFF, i32& FLAG) {
  FLAG = 0;
  if (NT <= 0) return;
  const Mat<const f64> pr(PAIRS, 4, kUnknownCount);
  const Mat<const i32> tri(TRI, 3, NT);
  const Mat<f64> aff(AFF, 6, NT);
  for (i32 t = 1; t <= NT; ++t) {
    f64 m[6];
    if (!rows34_to_rows12(pr, tri(1, t), tri(2, t), tri(3, t), m)) {
      FLAG = t;
      return;
    }
    put_map(aff, t, m);
  }
}

void XFM_AFFINE_PER_TRIANGLE(const f64* PAIRS, i32 k, const i32* TRI, i32 NT, f64* AFF,
                             i32& NSETS) {
  NSETS = 0;
  if (NT < 0) return;
  i32 flag = 0;
  XFM_TRIANGLE_AFFINES(PAIRS, TRI, NT, AFF, flag);
  if (flag != 0) {
    NSETS = flag - 1;
    return;
  }
  NSETS = NT;
  const Mat<f64> aff(AFF, 6, static_cast<i64>(NT) + 1);
  if (NT == 1) {
    for (i32 r = 1; r <= 6; ++r) aff(r, 2) = aff(r, 1);
    NSETS = 2;
    return;
  }
  i32 i1 = 0, i2 = 0, i3 = 0;
  XFM_LARGEST_CLOCKWISE_TRIPLE(PAIRS, 4, 1, 2, k, i1, i2, i3);
  // Controls listed counter-clockwise around their hull form no clockwise
  // triple at all; the map of a triple does not depend on its sense.
  if (i1 == 0) XFM_LARGEST_COUNTER_CLOCKWISE_TRIPLE(PAIRS, 4, 1, 2, k, i1, i2, i3);
  if (i1 == 0) return;  // every control point on one line: no outside map
  const Mat<const f64> pr(PAIRS, 4, k);
  f64 m[6];
  if (!rows34_to_rows12(pr, i1, i2, i3, m)) return;
  put_map(aff, NT + 1, m);
  NSETS = NT + 1;
}

void XFM_RUBBER_POINT(const f64* PAIRS, const i32* TRI, i32 NT, const f64* AFF, f64 x, f64 y,
                      f64& X, f64& Y) {
  const i32 t = TIN_LOCATE(PAIRS, 4, 3, 4, TRI, NT, x, y);
  const Mat<const f64> aff(AFF, 6, static_cast<i64>(std::max(NT, 0)) + 1);
  apply_map(aff, t > 0 ? t : NT + 1, x, y, X, Y);
}

void XFM_RUBBER_APPLY_plain(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, const f64* PAIRS,
                            const i32* TRI, i32 NT, const f64* AFF) {
  if (N <= 0) return;
  const PointView<f64> pt(PT, LD, IX, IY, 0, N);
  for (i32 i = 1; i <= N; ++i) {
    f64 X = 0, Y = 0;
    XFM_RUBBER_POINT(PAIRS, TRI, NT, AFF, pt.x(i), pt.y(i), X, Y);
    pt.x(i) = X;
    pt.y(i) = Y;
  }
}

namespace {

// A grid over the rows-3-4 boxes of the triangles, each widened by more
// than a location test reaches beyond them: every triangle that can hold a
// point is listed in the point's cell, in table order, so that the first of
// them that holds it is the triangle a scan of the whole table finds first.
// Each cell lists the vertex triples of its triangles as a small triangle
// table of its own, with their numbers beside it. The lists live in the
// scratch area; without it the points are located by the scan.
//
// Below this many triangles a scan is as quick as the grid.
constexpr i32 kGridMinTriangles = 8;
// Widening of each box: TIN_LOCATE accepts points up to 2 x 0.0001 beyond a
// box, twice that keeps rounding out of the question.
constexpr f64 kGridMargin = 4.0 * kTol1e4f;
// About this many cells per triangle, and at most this many along an axis.
constexpr f64 kGridCellsPerTriangle = 2.0;
constexpr f64 kGridMaxSide = 1024.0;
// Entries the lists may hold (their positions are i32).
constexpr i64 kGridMaxEntries = INT32_MAX / 3;

struct TriangleGrid {
  f64 x0 = 0, y0 = 0, x1 = 0, y1 = 0, cw = 1, ch = 1;
  i32 nx = 1, ny = 1;
  const i32* start = nullptr;  // nx * ny + 1 offsets into tris / index
  const i32* tris = nullptr;   // vertex triples of the listed triangles
  const i32* index = nullptr;  // their numbers in TRI
};

i32 grid_col(const TriangleGrid& g, f64 x) { return band_of(x, g.x0, g.cw, g.nx); }
i32 grid_row(const TriangleGrid& g, f64 y) { return band_of(y, g.y0, g.ch, g.ny); }

// The widened rows-3-4 box of triangle t.
void grid_box(const Mat<const f64>& pr, const Mat<const i32>& tri, i32 t, f64& xa, f64& ya, f64& xb,
              f64& yb) {
  const i32 a = tri(1, t), b = tri(2, t), c = tri(3, t);
  xa = std::min({pr(3, a), pr(3, b), pr(3, c)}) - kGridMargin;
  xb = std::max({pr(3, a), pr(3, b), pr(3, c)}) + kGridMargin;
  ya = std::min({pr(4, a), pr(4, b), pr(4, c)}) - kGridMargin;
  yb = std::max({pr(4, a), pr(4, b), pr(4, c)}) + kGridMargin;
}

// The extent and cells of the grid; false when a scan is the better way
// (few triangles, or a box that is not finite).
bool grid_shape(const f64* PAIRS, const i32* TRI, i32 NT, TriangleGrid& g) {
  if (NT < kGridMinTriangles) return false;
  const Mat<const f64> pr(PAIRS, 4, kUnknownCount);
  const Mat<const i32> tri(TRI, 3, NT);
  g.x0 = g.y0 = INFINITY;
  g.x1 = g.y1 = -INFINITY;
  for (i32 t = 1; t <= NT; ++t) {
    f64 xa, ya, xb, yb;
    grid_box(pr, tri, t, xa, ya, xb, yb);
    g.x0 = std::min(g.x0, xa);
    g.y0 = std::min(g.y0, ya);
    g.x1 = std::max(g.x1, xb);
    g.y1 = std::max(g.y1, yb);
  }
  const f64 w = g.x1 - g.x0;
  const f64 h = g.y1 - g.y0;
  if (!std::isfinite(w) || !std::isfinite(h) || !(w > 0.0) || !(h > 0.0)) return false;
  const f64 side = std::sqrt(w * h / (kGridCellsPerTriangle * NT));
  g.nx = static_cast<i32>(std::clamp(std::ceil(w / side), 1.0, kGridMaxSide));
  g.ny = static_cast<i32>(std::clamp(std::ceil(h / side), 1.0, kGridMaxSide));
  g.cw = w / g.nx;
  g.ch = h / g.ny;
  return true;
}

// Counts the entries of every cell into start(c + 2) (start(1..ncells + 1)
// zeroed first) and returns their total; -1 when there are too many.
i64 grid_count(const f64* PAIRS, const i32* TRI, i32 NT, const TriangleGrid& g,
               const Vec<i32>& start) {
  const Mat<const f64> pr(PAIRS, 4, kUnknownCount);
  const Mat<const i32> tri(TRI, 3, NT);
  const i64 ncells = static_cast<i64>(g.nx) * g.ny;
  for (i64 c = 1; c <= ncells + 1; ++c) start(c) = 0;
  i64 total = 0;
  for (i32 t = 1; t <= NT; ++t) {
    f64 xa, ya, xb, yb;
    grid_box(pr, tri, t, xa, ya, xb, yb);
    const i32 ca = grid_col(g, xa), cb = grid_col(g, xb);
    const i32 ra = grid_row(g, ya), rb = grid_row(g, yb);
    total += static_cast<i64>(cb - ca + 1) * (rb - ra + 1);
    if (total > kGridMaxEntries) return -1;
    for (i32 r = ra; r <= rb; ++r)
      for (i32 c = ca; c <= cb; ++c) ++start(static_cast<i64>(r) * g.nx + c + 2);
  }
  return total;
}

// Turns the counts into offsets and lists the triangles of every cell in
// table order.
void grid_fill(const f64* PAIRS, const i32* TRI, i32 NT, const TriangleGrid& g,
               const Vec<i32>& start, const Mat<i32>& tris, const Vec<i32>& index) {
  const Mat<const f64> pr(PAIRS, 4, kUnknownCount);
  const Mat<const i32> tri(TRI, 3, NT);
  const i64 ncells = static_cast<i64>(g.nx) * g.ny;
  for (i64 c = 2; c <= ncells + 1; ++c) start(c) += start(c - 1);
  // Each cell's offset advances as it is filled, then all shift back.
  for (i32 t = 1; t <= NT; ++t) {
    f64 xa, ya, xb, yb;
    grid_box(pr, tri, t, xa, ya, xb, yb);
    const i32 ca = grid_col(g, xa), cb = grid_col(g, xb);
    const i32 ra = grid_row(g, ya), rb = grid_row(g, yb);
    for (i32 r = ra; r <= rb; ++r)
      for (i32 c = ca; c <= cb; ++c) {
        const i32 pos = ++start(static_cast<i64>(r) * g.nx + c + 1);
        for (i32 s = 1; s <= 3; ++s) tris(s, pos) = tri(s, t);
        index(pos) = t;
      }
  }
  for (i64 c = ncells + 1; c >= 2; --c) start(c) = start(c - 1);
  start(1) = 0;
}

// The triangle that holds (x, y) as a scan with TIN_LOCATE finds it: its
// number, 0 when none does, -1 when the point cannot be placed in the grid
// (a coordinate that is not finite: the caller scans).
i32 grid_locate(const TriangleGrid& g, const f64* PAIRS, f64 x, f64 y) {
  if (!(x >= g.x0 && x <= g.x1 && y >= g.y0 && y <= g.y1))
    return std::isfinite(x) && std::isfinite(y) ? 0 : -1;
  const i64 cell = static_cast<i64>(grid_row(g, y)) * g.nx + grid_col(g, x);
  const i32 first = g.start[cell];
  const i32 count = g.start[cell + 1] - first;
  if (count == 0) return 0;
  const i32 r = TIN_LOCATE(PAIRS, 4, 3, 4, g.tris + 3 * static_cast<i64>(first), count, x, y);
  return r > 0 ? g.index[first + r - 1] : 0;
}

}  // namespace

void XFM_RUBBER_APPLY(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, const f64* PAIRS, const i32* TRI,
                      i32 NT, const f64* AFF) {
  if (N <= 0) return;
  TriangleGrid g;
  if (!grid_shape(PAIRS, TRI, NT, g)) {
    XFM_RUBBER_APPLY_plain(PT, LD, IX, IY, N, PAIRS, TRI, NT, AFF);
    return;
  }
  Scratch<i32> start(static_cast<i64>(g.nx) * g.ny + 1);
  const i64 total = start.ok() ? grid_count(PAIRS, TRI, NT, g, start.vec()) : -1;
  Scratch<i32> tris(3 * std::max<i64>(total, 0));
  Scratch<i32> index(std::max<i64>(total, 0));
  if (total < 0 || !tris.ok() || !index.ok()) {
    XFM_RUBBER_APPLY_plain(PT, LD, IX, IY, N, PAIRS, TRI, NT, AFF);
    return;
  }
  grid_fill(PAIRS, TRI, NT, g, start.vec(), Mat<i32>(tris.data(), 3, total), index.vec());
  g.start = start.data();
  g.tris = tris.data();
  g.index = index.data();

  const PointView<f64> pt(PT, LD, IX, IY, 0, N);
  const Mat<const f64> aff(AFF, 6, static_cast<i64>(NT) + 1);
  for (i32 i = 1; i <= N; ++i) {
    const f64 x = pt.x(i), y = pt.y(i);
    i32 t = grid_locate(g, PAIRS, x, y);
    if (t < 0) t = TIN_LOCATE(PAIRS, 4, 3, 4, TRI, NT, x, y);
    f64 X = 0, Y = 0;
    apply_map(aff, t > 0 ? t : NT + 1, x, y, X, Y);
    pt.x(i) = X;
    pt.y(i) = Y;
  }
}

i32 XFM_RUBBER_SHEET(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, const f64* CP, i32 n, f64* PAIRS,
                     i32* TRI, i32* NB, f64* AFF, i8* FLAGS) {
  if (n <= 0 || n > kXfmRubberMaxPairs) return 1;
  const Mat<const f64> cp(CP, 4, n);
  for (i32 j = 1; j <= n; ++j)
    for (i32 r = 1; r <= 4; ++r)
      if (!std::isfinite(cp(r, j))) return 1;
  i32 k = 0;
  i32 NT = 0;
  i32 status = 0;
  XFM_TRIANGULATE_CONTROL(CP, n, PAIRS, k, TRI, NB, NT, XFM_RUBBER_TRI_CAPACITY(n), FLAGS,
                          kRubberTol, status);
  if (status != 0) return 1;
  i32 nsets = 0;
  XFM_AFFINE_PER_TRIANGLE(PAIRS, k, TRI, NT, AFF, nsets);
  if (nsets != NT + 1) return 1;  // a map is missing: refuse rather than guess
  XFM_RUBBER_APPLY(PT, LD, IX, IY, N, PAIRS, TRI, NT, AFF);
  return 0;
}

}  // namespace tarvik
