// The two sources of a triangulation boundary: the convex hull of the
// points by gift wrapping, and a boundary given by the caller as coordinate
// columns with part markers.
#include "tin/build/hull.hpp"

#include <cmath>
#include <cstdint>

#include "overlay/overlay.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

// A horizontal step this small counts as vertical in the gift wrapping.
constexpr f64 kVerticalStep = f32(0.00001f);
// Part markers in the x entry of a coordinate boundary (exact values).
constexpr f64 kEndOpen = -999999.0;
constexpr f64 kEndClosed = -999998.0;

// The hull chains: 1 left -> top, 2 top -> right, 3 right -> bottom,
// 4 bottom -> left. (xc, yc) is the current point, (xj, yj) the candidate.
struct Chain {
  i32 id;
  // Horizontal step towards the candidate: positive in the chain's direction.
  f64 step(f64 xc, f64 xj) const { return id <= 2 ? xj - xc : xc - xj; }
  // Key of a candidate when step() > kVerticalStep.
  f64 key(f64 xc, f64 yc, f64 xj, f64 yj) const {
    switch (id) {
      case 1:
        return (yj - yc) / (xj - xc);
      case 2:
        return (yc - yj) / (xj - xc);
      case 3:
        return (yc - yj) / (xc - xj);
      default:
        return (yj - yc) / (xc - xj);
    }
  }
  bool better(f64 key, f64 best) const { return id == 1 || id == 3 ? key > best : key < best; }
  bool in_window(f64 xc, f64 yc, f64 xe, f64 ye, f64 xj, f64 yj) const {
    switch (id) {
      case 1:
        return xj < xe && yj > yc;
      case 2:
        return xj > xc && yj > ye;
      case 3:
        return xj > xe && yj < yc;
      default:
        return xj < xc && yj < ye;
    }
  }
};

// The indexed point-on-segment noding: tables of at least kIndexMin and at
// most kIndexCap points get a grid of about four points per cell.
constexpr i32 kIndexCap = 1 << 21;
constexpr i32 kIndexMin = 2048;
constexpr f64 kSnapBandFactor = 5.0;  // band of the foot snapping: L * 5 * tol
constexpr f64 kFootSlack = 1e-7;      // relative room for the rounding of a foot

// Uniform grid over the points 1..n0, their numbers ascending in each cell.
struct PointGrid {
  GridAxis ax, ay;
  i32 n0 = 0;
  CellLists cells;
};

// False when the table has a coordinate that is not finite or the grid's
// storage cannot be had.
bool build_grid(const Mat<f64>& P, i32 IX, i32 IY, i32 n0, PointGrid& grid) {
  f64 xmin = P(IX, 1), xmax = xmin, ymin = P(IY, 1), ymax = ymin;
  for (i32 i = 1; i <= n0; ++i) {
    const f64 x = P(IX, i), y = P(IY, i);
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    xmin = std::fmin(xmin, x);
    xmax = std::fmax(xmax, x);
    ymin = std::fmin(ymin, y);
    ymax = std::fmax(ymax, y);
  }
  const f64 w = xmax - xmin, h = ymax - ymin;
  if (!std::isfinite(w) || !std::isfinite(h)) return false;
  const i32 ncells = n0 / 4 > 1 ? n0 / 4 : 1;  // about four points per cell
  i32 ncx = 1, ncy = 1;
  if (w > 0 && h > 0) {
    const f64 a = std::sqrt(ncells * w / h);
    ncx = a < 1 ? 1 : a > ncells ? ncells : static_cast<i32>(a);
    ncy = ncells / ncx > 0 ? ncells / ncx : 1;
  } else if (w > 0) {
    ncx = ncells;
  } else if (h > 0) {
    ncy = ncells;
  }
  grid.ax = GridAxis{xmin, w > 0 ? ncx / w : 0.0, ncx};
  grid.ay = GridAxis{ymin, h > 0 ? ncy / h : 0.0, ncy};
  grid.n0 = n0;
  return grid.cells.build(ncx * ncy, n0, n0, [&](i32 i, auto emit) {
    emit(grid.ay.cell(P(IY, i)) * ncx + grid.ax.cell(P(IX, i)));
  });
}

// Calls f(i) for every indexed point in the box, then for the points
// n0 + 1..n appended since; f returns false to stop.
template <class F>
void for_points_in_box(const PointGrid& grid, f64 bx0, f64 by0, f64 bx1, f64 by1, i32 n, F f) {
  const i32 c0 = grid.ax.cell(bx0), c1 = grid.ax.cell(bx1);
  const i32 r0 = grid.ay.cell(by0), r1 = grid.ay.cell(by1);
  for (i32 r = r0; r <= r1; ++r)
    for (i32 c = c0; c <= c1; ++c) {
      const i32 cell = r * grid.ax.cells + c;
      for (const i32* e = grid.cells.begin(cell); e != grid.cells.end(cell); ++e)
        if (!f(*e)) return;
    }
  for (i32 i = grid.n0 + 1; i <= n; ++i)
    if (!f(i)) return;
}

bool append(i32* BND, i32& NBND, i32 NBMAX, i32 v) {
  if (NBND >= NBMAX) return false;
  Vec<i32>(BND, NBMAX)(NBND + 1) = v;
  ++NBND;
  return true;
}

}  // namespace

i32 TIN_NODE_POINT_ON_INDEXED(i32* list, i32& count, i32 capacity, f64* PT, i32 LD, i32 IX, i32 IY,
                              i32 IZ, i32& N, i32 NMAX, f64 tol, i8* flags, i32 spare) {
  if (N < kIndexMin || N > kIndexCap || !(tol >= 0.0))
    return OVL_NODE_POINT_ON(list, count, capacity, PT, LD, IX, IY, IZ, N, NMAX, tol, flags, spare);
  const Mat<f64> P(PT, LD, NMAX);
  PointGrid grid;
  if (!build_grid(P, IX, IY, N, grid))
    return OVL_NODE_POINT_ON(list, count, capacity, PT, LD, IX, IY, IZ, N, NMAX, tol, flags, spare);
  const f64 r = kSnapBandFactor * tol;
  const Vec<i32> L(list, capacity);
  const Vec<i8> F(flags, NMAX);
  for (i32 e = 1; e < count; ++e) {
    bool again = true;
    while (again) {
      again = false;
      const i32 u = L(e), v = L(e + 1);
      if (u < 1 || v < 1 || u == v) break;
      const f64 ux = P(IX, u), uy = P(IY, u), vx = P(IX, v), vy = P(IY, v);
      if (PLN_SAME_POINT(ux, uy, vx, vy, tol, tol)) break;
      const i32 n = N;
      // A point whose foot lies in the segment's box grown by tol, closer
      // than tol or the band, lies in the box grown by both.
      const f64 band = PLN_DIST(ux, uy, vx, vy) * r;
      const f64 m =
          tol + std::fmax(tol, band) +
          kFootSlack * (1.0 + std::fabs(ux) + std::fabs(uy) + std::fabs(vx) + std::fabs(vy));
      // The first point in table order that the plain scan acts on.
      i32 best = 0, bq = 0;
      f64 bfx = 0.0, bfy = 0.0;
      for_points_in_box(grid, std::fmin(ux, vx) - m, std::fmin(uy, vy) - m, std::fmax(ux, vx) + m,
                        std::fmax(uy, vy) + m, n, [&](i32 i) {
                          if (best != 0 && i >= best) return i <= grid.n0;
                          if (i == u || i == v || F(i) < 0) return true;
                          const f64 px = P(IX, i), py = P(IY, i);
                          if (PLN_SAME_POINT(px, py, ux, uy, tol, tol) ||
                              PLN_SAME_POINT(px, py, vx, vy, tol, tol))
                            return true;
                          f64 fx = 0.0, fy = 0.0;
                          const i32 q = OVL_FOOT_IN_SEG(ux, uy, vx, vy, px, py, tol, r, fx, fy);
                          if (q == 3 || q == -3) {
                            best = i;
                            bq = q;
                            bfx = fx;
                            bfy = fy;
                          }
                          return true;
                        });
      if (best == 0) break;
      if (static_cast<i64>(count) + 1 >= capacity) return 1;
      i32 w = best;
      if (bq == -3) {
        f64 z = kNoValue;
        if (IZ >= 1) z = PLN_INTERP_Z(ux, uy, P(IZ, u), vx, vy, P(IZ, v), bfx, bfy);
        // The first point at the foot within tol per axis, else a new one.
        w = 0;
        for_points_in_box(grid, bfx - tol, bfy - tol, bfx + tol, bfy + tol, N, [&](i32 i) {
          if (w != 0 && i >= w) return i <= grid.n0;
          if (PLN_SAME_POINT(P(IX, i), P(IY, i), bfx, bfy, tol, tol)) w = i;
          return true;
        });
        if (w == 0) PTB_FIND_OR_ADD_FROM(PT, LD, IX, IY, IZ, N + 1, N, NMAX, bfx, bfy, z, tol, w);
        if (w < 0) return 2;
        F(w) = 0;
      }
      LST_INSERT_ROW(list, 1, count, e + 1);
      L(e + 1) = w;
      again = true;
    }
  }
  return 0;
}

i32 TIN_CONVEX_HULL_Q4(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32* BND, i32& NBND, i32 NBMAX,
                       const i8* FL, i32* W, i32 ixmin, f64 /*xmin*/, i32 iymin, f64 /*ymin*/,
                       i32 ixmax, f64 /*xmax*/, i32 iymax) {
  NBND = 0;
  if (N < 3) return 0;
  const Mat<const f64> P(PT, LD, N);
  const Vec<const i8> F(FL, N);
  const Vec<i32> M(W, N);
  const i32 start[4] = {ixmin, iymax, ixmax, iymin};
  const i32 target[4] = {iymax, ixmax, iymin, ixmin};
  f64 best = 0.0;  // carried from chain to chain when the target lies straight above or below
  for (i32 c = 0; c < 4; ++c) {
    const Chain ch{c + 1};
    const i32 s = start[c];
    const i32 e = target[c];
    if (s == e) continue;
    if (s < 1 || s > N || e < 1 || e > N) continue;  // no extreme point: nothing to wrap
    if (!append(BND, NBND, NBMAX, s)) return 1;
    // The points a pass still looks at, in table order: neither end, no
    // negative flag, not marked. A point outside the window is marked for the
    // rest of the chain and the candidate a pass takes is marked after it, so
    // the marked ones leave the list instead of being passed over again.
    i32 nl = 0;
    for (i32 j = 1; j <= N; ++j)
      if (j != s && j != e && F(j) >= 0) M(++nl) = j;
    const f64 xe = P(IX, e);
    const f64 ye = P(IY, e);
    i32 cur = s;
    for (;;) {
      const f64 xc = P(IX, cur);
      const f64 yc = P(IY, cur);
      if (ch.step(xc, xe) > kVerticalStep) best = ch.key(xc, yc, xe, ye);
      f64 q = xe;
      f64 p = ye;
      i32 cand = 0;
      i32 candpos = 0;
      bool stopped = false;
      i32 kept = 0;
      for (i32 r = 1; r <= nl; ++r) {
        const i32 j = M(r);
        if (j == 0) continue;  // taken by the previous pass
        if (stopped) {
          M(++kept) = j;  // not looked at in this pass
          continue;
        }
        const f64 xj = P(IX, j);
        const f64 yj = P(IY, j);
        if (!ch.in_window(xc, yc, xe, ye, xj, yj)) continue;
        M(++kept) = j;
        if (ch.step(xc, xj) > kVerticalStep) {
          const f64 k = ch.key(xc, yc, xj, yj);
          if (ch.better(k, best)) {
            cand = j;
            candpos = kept;
            best = k;
          } else if (k == best) {
            if (ch.id == 4) {
              cand = j;
              candpos = kept;
              stopped = true;
            } else if (ch.id == 3 ? xj >= q : xj <= q) {
              cand = j;
              candpos = kept;
              q = xj;
              p = yj;
            }
          }
        } else {
          // Straight above or below the current point.
          const bool take = ch.id == 1 ? yj <= p : ch.id == 4 ? true : yj >= p;
          if (take) {
            cand = j;
            candpos = kept;
            stopped = true;
          }
        }
      }
      nl = kept;
      if (cand == 0) break;
      if (!append(BND, NBND, NBMAX, cand)) return 1;
      M(candpos) = 0;
      cur = cand;
    }
  }
  return 0;
}

void TIN_BOUNDARY_FROM_COORDS(const f64* BXY, i32 D, i32 NBXY, f64* PT, i32 LD, i32 IX, i32 IY,
                              i32 IZ, i32& N, i32 NMAX, i32* BND, i32& NBND, i32 NBMAX, i32& err,
                              f64 tol, i32* /*W*/, i8* FL) {
  if (D != 2 && D != 3) {
    err = -1;
    return;
  }
  err = 0;
  NBND = 0;
  if (NBXY < 1) return;
  const Mat<const f64> B(BXY, D, NBXY);
  const Vec<i32> L(BND, NBMAX);
  const Vec<i8> F(FL, NMAX);
  // Finds or appends the vertex of column col; a new point is active.
  auto enter = [&](i32 col, i32& index) {
    const f64 z = D == 3 ? B(3, col) : kNoValue;
    const i32 before = N;
    PTB_FIND_OR_ADD_B(PT, LD, IX, IY, IZ, 0, N, NMAX, B(1, col), B(2, col), z, tol, index);
    if (index < 0) return false;
    if (N > before) F(N) = 0;
    return true;
  };
  i32 g = 0;
  if (!enter(1, g)) {
    err = 1;
    return;
  }
  if (!append(BND, NBND, NBMAX, g)) {
    err = 2;
    return;
  }
  for (i32 col = 2; col <= NBXY; ++col) {
    const f64 xp = B(1, col - 1);
    const f64 x = B(1, col);
    const bool prev_marker = xp == kEndOpen || xp == kEndClosed;
    if (!prev_marker) {
      if (x == kEndOpen) continue;  // the part ends open
      if (x == kEndClosed) {
        if (NBND == 1 || L(NBND) != g) {
          if (!append(BND, NBND, NBMAX, g)) {
            err = 2;
            return;
          }
        }
        continue;
      }
      i32 v = 0;
      if (!enter(col, v)) {
        err = 1;
        return;
      }
      if (NBND == 1 || L(NBND) != v) {
        if (!append(BND, NBND, NBMAX, v)) {
          err = 2;
          return;
        }
      }
      continue;
    }
    // A new part starts at this column.
    if (!(L(NBND) == 0 && NBND > 1)) {
      if (!append(BND, NBND, NBMAX, 0)) {
        err = 2;
        return;
      }
    }
    if (!enter(col, g)) {
      err = 1;
      return;
    }
    if (!append(BND, NBND, NBMAX, g)) {
      err = 2;
      return;
    }
  }
  const i32 r =
      TIN_NODE_POINT_ON_INDEXED(BND, NBND, NBMAX, PT, LD, IX, IY, IZ, N, NMAX, tol, FL, 0);
  if (r == 1) err = 2;
  if (r == 2) err = 1;
}

}  // namespace tarvik
