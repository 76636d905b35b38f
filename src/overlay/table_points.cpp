// Table points on polylines: every point of the point table that lies on a
// segment of an index list becomes a vertex of that segment, so that a later
// triangulation need not split the segment there.
#include "overlay/table_points.hpp"

#include <cmath>
#include <cstdint>

#include "base/grid_index.hpp"
#include "overlay/list_edit.hpp"
#include "overlay/overlay.hpp"
#include "planar/planar.hpp"

namespace tarvik {

namespace {

// The snapping band of OVL_NODE_POINT_ON, as a multiple of the tolerance per
// unit of segment length.
constexpr f64 kSnapBandFactor = 5.0;

using detail::insert_after;

// One entry of the capacity always stays free.
bool list_full(i32 count, i32 capacity) { return static_cast<i64>(count) + 1 >= capacity; }

// Point i lies on segment P(u)P(v), (k, q) its PLN_LINE_KB form. A point
// whose x or y is not finite lies on none (the side and box tests, which
// reject by comparisons, would let a NaN through).
bool on_segment(const Mat<const f64>& P, i32 IX, i32 IY, i32 u, i32 v, f64 k, f64 q, i32 i,
                f64 tol) {
  if (i == u || i == v) return false;
  const f64 px = P(IX, i), py = P(IY, i);
  if (!std::isfinite(px) || !std::isfinite(py)) return false;
  const f64 ux = P(IX, u), uy = P(IY, u), vx = P(IX, v), vy = P(IY, v);
  if (PLN_SAME_POINT(px, py, ux, uy, tol, tol) || PLN_SAME_POINT(px, py, vx, vy, tol, tol))
    return false;
  return PLN_SIDE_OF_SEG(ux, uy, vx, vy, k, q, px, py, tol) == 2 &&
         PLN_BBOX_TEST(ux, uy, vx, vy, px, py, tol) == 2;
}

// The scan shared by OVL_SPLIT_AT_POINTS (membership test, no heights) and
// OVL_NODE_POINTS (no membership test). heights is the same table, given only
// when each inserted point takes the segment's height in row IZ.
i32 split_scan(i32* list, i32& count, i32 capacity, const f64* PT, f64* heights, i32 LD, i32 IX,
               i32 IY, i32 IZ, i32 N, f64 tol, bool skip_members) {
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const Mat<f64> H(heights, LD, kUnknownCount);  // written only when heights is given
  const Vec<i32> L(list, capacity);
  for (i32 p = 1; p < count; ++p) {
    // An insertion shortens segment p to P(u)P(i): it is examined again.
    bool again = true;
    while (again) {
      again = false;
      const i32 u = L(p), v = L(p + 1);
      if (u < 1 || v < 1 || N <= 0) break;
      f64 k = 0.0, q = 0.0;
      PLN_LINE_KB(P(IX, u), P(IY, u), P(IX, v), P(IY, v), k, q);
      for (i32 i = 1; i <= N; ++i) {
        if (!on_segment(P, IX, IY, u, v, k, q, i, tol)) continue;
        if (list_full(count, capacity)) return 1;
        if (skip_members && LST_FIND_ALL_FROM(list, 1, count, i) != 0) continue;
        if (heights != nullptr) {
          H(IZ, i) = PLN_INTERP_Z(P(IX, u), P(IY, u), P(IZ, u), P(IX, v), P(IY, v), P(IZ, v),
                                  P(IX, i), P(IY, i));
        }
        insert_after(list, count, capacity, p, i);
        again = true;
        break;
      }
    }
  }
  return 0;
}

// The indexed point-on-segment noding: tables of at least kIndexMin points
// get a grid of about four points per cell.
constexpr i32 kIndexMin = 2048;
constexpr f64 kFootSlack = 1e-7;  // relative room for the rounding of a foot

// Uniform grid over the points 1..n0, their numbers ascending in each cell.
struct PointGrid {
  GridAxis ax, ay;
  i32 n0 = 0;
  CellLists cells;
};

// False when the table has a coordinate that is not finite or the grid's
// storage cannot be had.
template <class M>
bool build_grid(const M& P, i32 IX, i32 IY, i32 n0, PointGrid& grid) {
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
  grid_axes(xmin, ymin, w, h, ncells, grid.ax, grid.ay);
  const i32 ncx = grid.ax.cells;
  grid.n0 = n0;
  return grid.cells.build(ncx * grid.ay.cells, n0, n0, [&](i32 i, auto emit) {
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

}  // namespace

i32 LST_FIND_ALL_FROM(const i32* list, i32 start, i32 count, i32 v) {
  if (count < 1) return 0;
  const Vec<const i32> L(list, count);
  for (i32 i = start < 1 ? 1 : start; i <= count; ++i) {
    if (L(i) == v) return i;
  }
  return 0;
}

i32 OVL_SPLIT_AT_POINTS_B(i32* list, i32& count, i32 capacity, const f64* PT, i32 LD, i32 IX,
                          i32 IY, i32 N, f64 tol) {
  OVL_DROP_ZERO_SEGS_RINGS(list, count, PT, LD, IX, IY, tol);
  return OVL_SPLIT_AT_POINTS(list, count, capacity, PT, LD, IX, IY, N, tol);
}

i32 OVL_NODE_POINTS_plain(i32* list, i32& count, i32 capacity, f64* PT, i32 LD, i32 IX, i32 IY,
                          i32 IZ, i32 N, f64 tol, i32 mode) {
  f64* heights = (IZ >= 1 && mode == 1) ? PT : nullptr;
  return split_scan(list, count, capacity, PT, heights, LD, IX, IY, IZ, N, tol, false);
}

// The same insertions: a point on a segment lies in the segment's box grown
// by tol, so the first one in table order is found among the points of the
// grid cells that box meets.
i32 OVL_NODE_POINTS(i32* list, i32& count, i32 capacity, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ,
                    i32 N, f64 tol, i32 mode) {
  if (N < kIndexMin || !(tol >= 0.0))
    return OVL_NODE_POINTS_plain(list, count, capacity, PT, LD, IX, IY, IZ, N, tol, mode);
  const Mat<f64> P(PT, LD, kUnknownCount);
  PointGrid grid;
  if (!build_grid(P, IX, IY, N, grid))
    return OVL_NODE_POINTS_plain(list, count, capacity, PT, LD, IX, IY, IZ, N, tol, mode);
  const Mat<const f64> Pc(PT, LD, kUnknownCount);
  const bool heights = IZ >= 1 && mode == 1;
  const Vec<i32> L(list, capacity);
  for (i32 p = 1; p < count; ++p) {
    // An insertion shortens segment p to P(u)P(i): it is examined again.
    for (;;) {
      const i32 u = L(p), v = L(p + 1);
      if (u < 1 || v < 1) break;
      const f64 ux = P(IX, u), uy = P(IY, u), vx = P(IX, v), vy = P(IY, v);
      f64 k = 0.0, q = 0.0;
      PLN_LINE_KB(ux, uy, vx, vy, k, q);
      const f64 m =
          tol + kFootSlack * (1.0 + std::fabs(ux) + std::fabs(uy) + std::fabs(vx) + std::fabs(vy));
      i32 best = 0;
      if (std::isfinite(ux) && std::isfinite(uy) && std::isfinite(vx) && std::isfinite(vy)) {
        for_points_in_box(grid, std::fmin(ux, vx) - m, std::fmin(uy, vy) - m, std::fmax(ux, vx) + m,
                          std::fmax(uy, vy) + m, N, [&](i32 i) {
                            if (best != 0 && i >= best) return i <= grid.n0;
                            if (on_segment(Pc, IX, IY, u, v, k, q, i, tol)) best = i;
                            return true;
                          });
      } else {
        for (i32 i = 1; i <= N && best == 0; ++i)
          if (on_segment(Pc, IX, IY, u, v, k, q, i, tol)) best = i;
      }
      if (best == 0) break;
      if (list_full(count, capacity)) return 1;
      if (heights)
        P(IZ, best) = PLN_INTERP_Z(ux, uy, P(IZ, u), vx, vy, P(IZ, v), P(IX, best), P(IY, best));
      insert_after(list, count, capacity, p, best);
    }
  }
  return 0;
}

i32 OVL_SPLIT_AT_POINTS_plain(i32* list, i32& count, i32 capacity, const f64* PT, i32 LD, i32 IX,
                              i32 IY, i32 N, f64 tol) {
  return split_scan(list, count, capacity, PT, nullptr, LD, IX, IY, 0, N, tol, true);
}

// The same insertions: the points on a segment lie in its box grown by tol,
// so they are found among the points of the grid cells that box meets. The
// scan stops with 1 at the first point on the segment when the list is full
// (member or not), and otherwise inserts the first point on it that is not
// yet in the list.
i32 OVL_SPLIT_AT_POINTS(i32* list, i32& count, i32 capacity, const f64* PT, i32 LD, i32 IX, i32 IY,
                        i32 N, f64 tol) {
  if (N < kIndexMin || !(tol >= 0.0))
    return OVL_SPLIT_AT_POINTS_plain(list, count, capacity, PT, LD, IX, IY, N, tol);
  const Mat<const f64> Pc(PT, LD, kUnknownCount);
  PointGrid grid;
  if (!build_grid(Pc, IX, IY, N, grid))
    return OVL_SPLIT_AT_POINTS_plain(list, count, capacity, PT, LD, IX, IY, N, tol);
  const Vec<i32> L(list, capacity);
  for (i32 p = 1; p < count; ++p) {
    // An insertion shortens segment p to P(u)P(i): it is examined again.
    for (;;) {
      const i32 u = L(p), v = L(p + 1);
      if (u < 1 || v < 1) break;
      const f64 ux = Pc(IX, u), uy = Pc(IY, u), vx = Pc(IX, v), vy = Pc(IY, v);
      f64 k = 0.0, q = 0.0;
      PLN_LINE_KB(ux, uy, vx, vy, k, q);
      bool any = false;
      i32 best = 0;
      const auto offer = [&](i32 i) {
        if (!on_segment(Pc, IX, IY, u, v, k, q, i, tol)) return;
        any = true;
        if ((best == 0 || i < best) && LST_FIND_ALL_FROM(list, 1, count, i) == 0) best = i;
      };
      const f64 m =
          tol + kFootSlack * (1.0 + std::fabs(ux) + std::fabs(uy) + std::fabs(vx) + std::fabs(vy));
      if (std::isfinite(ux) && std::isfinite(uy) && std::isfinite(vx) && std::isfinite(vy)) {
        for_points_in_box(grid, std::fmin(ux, vx) - m, std::fmin(uy, vy) - m, std::fmax(ux, vx) + m,
                          std::fmax(uy, vy) + m, N, [&](i32 i) {
                            offer(i);
                            return true;
                          });
      } else {
        for (i32 i = 1; i <= N; ++i) offer(i);
      }
      if (!any) break;
      if (list_full(count, capacity)) return 1;
      if (best == 0) break;
      insert_after(list, count, capacity, p, best);
    }
  }
  return 0;
}

i32 OVL_DROP_ZERO_SEGS(i32* list, i32& count, const f64* PT, i32 LD, i32 IX, i32 IY, f64 tol) {
  const Mat<const f64> P(PT, LD, kUnknownCount);
  const Vec<i32> L(list, count < 0 ? 0 : count);
  // d < count rather than d != count: an empty list must end the scan at
  // once (the test agrees for every count of 1 or more).
  i32 d = 1;
  while (d < count) {
    const i32 s = L(d), t = L(d + 1);
    if (s >= 1 && t >= 1 && PLN_SAME_POINT(P(IX, s), P(IY, s), P(IX, t), P(IY, t), tol, tol)) {
      // The segment's second entry survives.
      LST_DELETE_ROW(list, 1, count, d);
    } else {
      ++d;
    }
  }
  return 0;
}

i32 OVL_DROP_ZERO_SEGS_RINGS(i32* list, i32& count, const f64* PT, i32 LD, i32 IX, i32 IY,
                             f64 tol) {
  if (count < 1) return 0;
  const Vec<i32> l(list, count);
  // Positions in 64 bits: the walk runs one past the last entry.
  i64 k = 0;  // entries kept so far
  i64 s = 1;  // first entry of the current part
  for (i64 i = 1; i <= static_cast<i64>(count) + 1; ++i) {
    if (i <= count && l(i) != 0) continue;
    // The part is l(s..i-1); it moves down to l(k+1..) before it is cleaned.
    const bool closed = i - s >= 3 && l(s) == l(i - 1);
    const i64 first = k + 1;
    for (i64 j = s; j < i; ++j) l(++k) = l(j);
    i32 m = static_cast<i32>(k - first + 1);
    if (m >= 1) {
      i32* part = &l(first);
      OVL_DROP_ZERO_SEGS(part, m, PT, LD, IX, IY, tol);
      if (closed && m >= 3 && l(first) != l(first + m - 1)) {
        l(first + m - 1) = l(first);
        OVL_DROP_ZERO_SEGS(part, m, PT, LD, IX, IY, tol);
      }
      k = first + m - 1;
    }
    if (i <= count) l(++k) = 0;
    s = i + 1;
  }
  count = static_cast<i32>(k);
  return 0;
}

i32 OVL_FOOT_IN_SEG(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py, f64 tol, f64 ratio, f64& fx,
                    f64& fy) {
  PLN_FOOT(x1, y1, x2, y2, px, py, fx, fy);
  const f64 dF = PLN_DIST(px, py, fx, fy);
  const f64 w = PLN_DIST(x1, y1, x2, y2) * ratio;
  const i32 f = PLN_BBOX_TEST(x1, y1, x2, y2, fx, fy, tol);
  if (f == 0) return 0;
  if (dF < tol) {
    if (f == 3) return 1;
    if (f == 4) return 2;
    return 3;
  }
  if (dF < w) {
    const i32 g = PLN_BBOX_TEST(x1, y1, x2, y2, fx, fy, w);
    if (g == 3) return -1;
    if (g == 4) return -2;
    if (g == 2) return -3;
  }
  return 0;
}

i32 OVL_NODE_POINT_ON_plain(i32* list, i32& count, i32 capacity, f64* PT, i32 LD, i32 IX, i32 IY,
                            i32 IZ, i32& N, i32 NMAX, f64 tol, i8* flags, i32 spare) {
  // The band grows with the segment: L * 5 * tol, a fixed fraction of L.
  const f64 r = kSnapBandFactor * tol;
  const Mat<f64> P(PT, LD, NMAX);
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
      for (i32 i = 1; i <= n; ++i) {
        if (i == u || i == v || F(i) < 0) continue;
        const f64 px = P(IX, i), py = P(IY, i);
        if (PLN_SAME_POINT(px, py, ux, uy, tol, tol) || PLN_SAME_POINT(px, py, vx, vy, tol, tol))
          continue;
        f64 fx = 0.0, fy = 0.0;
        const i32 q = OVL_FOOT_IN_SEG(ux, uy, vx, vy, px, py, tol, r, fx, fy);
        if (q == 3) {
          if (list_full(count, capacity)) return 1;
          insert_after(list, count, capacity, e, i);
          again = true;
          break;
        }
        if (q == -3) {
          if (list_full(count, capacity)) return 1;
          f64 z = kNoValue;
          if (IZ >= 1) z = PLN_INTERP_Z(ux, uy, P(IZ, u), vx, vy, P(IZ, v), fx, fy);
          i32 w = 0;
          PTB_FIND_OR_ADD_B(PT, LD, IX, IY, IZ, spare, N, NMAX, fx, fy, z, tol, w);
          if (w < 0) return 2;
          F(w) = 0;
          // The foot becomes the vertex; P(i) itself stays off the line.
          insert_after(list, count, capacity, e, w);
          again = true;
          break;
        }
      }
    }
  }
  return 0;
}

i32 OVL_NODE_POINT_ON(i32* list, i32& count, i32 capacity, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ,
                      i32& N, i32 NMAX, f64 tol, i8* flags, i32 spare) {
  if (N < kIndexMin || !(tol >= 0.0))
    return OVL_NODE_POINT_ON_plain(list, count, capacity, PT, LD, IX, IY, IZ, N, NMAX, tol, flags,
                                   spare);
  const Mat<f64> P(PT, LD, NMAX);
  PointGrid grid;
  if (!build_grid(P, IX, IY, N, grid))
    return OVL_NODE_POINT_ON_plain(list, count, capacity, PT, LD, IX, IY, IZ, N, NMAX, tol, flags,
                                   spare);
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

}  // namespace tarvik
