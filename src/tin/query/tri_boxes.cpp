// A grid over the plan boxes of the triangles of a table.
#include "tin/query/tri_boxes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "planar/planar.hpp"

namespace tarvik {

namespace {
// A triangle covering more cells than this is handed to every search.
constexpr i64 kMaxCellsPerTriangle = 64;
// Cells per triangle of the grid, at most.
constexpr i64 kCellsPerTriangle = 2;
}  // namespace

// Two passes over the table: the first takes the extent and mean size of the boxes to choose the
// cell size, the second gives each triangle its box and cell range, from which lists_ is filled at
// the end. Both passes must apply the same skip and box tests, or the axes would not fit the boxes
// filed on them.
bool TriBoxGrid::build(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT,
                       bool skip_marked) {
  pt_ = PT;
  ld_ = LD;
  ix_ = IX;
  iy_ = IY;
  t_ = T;
  nt_ = NT;
  nlarge_ = 0;
  round_ = 0;
  if (NT < 1) return false;
  // large_ and buf_ need no more than NT entries because a triangle enters each at most once;
  // stamp_ is indexed by triangle number, hence the extra entry.
  if (!cells_.reserve(4 * static_cast<i64>(NT)) || !boxes_.reserve(4 * static_cast<i64>(NT)) ||
      !large_.reserve(NT) || !stamp_.reserve(static_cast<i64>(NT) + 1) || !buf_.reserve(NT))
    return false;
  cell_x0_ = Vec<i32>(cells_.data(), NT);
  cell_x1_ = Vec<i32>(cells_.data() + NT, NT);
  cell_y0_ = Vec<i32>(cells_.data() + 2 * static_cast<i64>(NT), NT);
  cell_y1_ = Vec<i32>(cells_.data() + 3 * static_cast<i64>(NT), NT);
  for (i32 t = 0; t <= NT; ++t) stamp_[t] = 0;

  const PointView<const f64> p(PT, LD, IX, IY);
  const Mat<const i32> tt(T, 3, NT);
  // The boxes and their extent.
  f64 x0 = 0.0, x1 = 0.0, y0 = 0.0, y1 = 0.0, size = 0.0;
  i32 nfinite = 0;
  const auto box = [&](i32 t, f64& a, f64& b, f64& c, f64& d) {
    const i64 u = std::llabs(static_cast<i64>(tt(1, t)));
    const i64 v = std::llabs(static_cast<i64>(tt(2, t)));
    const i64 w = std::llabs(static_cast<i64>(tt(3, t)));
    if (!std::isfinite(p.x(u)) || !std::isfinite(p.x(v)) || !std::isfinite(p.x(w)) ||
        !std::isfinite(p.y(u)) || !std::isfinite(p.y(v)) || !std::isfinite(p.y(w)))
      return false;
    a = std::min(p.x(u), std::min(p.x(v), p.x(w)));
    b = std::max(p.x(u), std::max(p.x(v), p.x(w)));
    c = std::min(p.y(u), std::min(p.y(v), p.y(w)));
    d = std::max(p.y(u), std::max(p.y(v), p.y(w)));
    // Finite corners can still span too far: x from -1e308 to 1e308 gives an infinite width, and
    // such a triangle is treated as having no box.
    return std::isfinite(b - a) && std::isfinite(d - c);
  };
  const auto skip = [&](i32 t) { return skip_marked && tt(1, t) < 0; };
  for (i32 t = 1; t <= NT; ++t) {
    f64 a, b, c, d;
    if (skip(t) || !box(t, a, b, c, d)) continue;
    // The first box sets the extent; merging it with the initial zeros would stretch the grid to
    // the origin.
    if (nfinite == 0) {
      x0 = a, x1 = b, y0 = c, y1 = d;
    } else {
      x0 = std::min(x0, a), x1 = std::max(x1, b), y0 = std::min(y0, c), y1 = std::max(y1, d);
    }
    size += std::max(b - a, d - c);
    ++nfinite;
  }
  // Cells about as large as the mean box, and not many more than triangles.
  const f64 wx = x1 - x0, wy = y1 - y0;
  f64 cell = nfinite > 0 ? size / nfinite : 1.0;
  // Taken when every box is a single point, or when the sum of sizes overflowed.
  if (!(cell > 0.0) || !std::isfinite(cell)) cell = std::max(std::max(wx, wy), 1.0);
  const i64 max_cells = kCellsPerTriangle * static_cast<i64>(NT) + 16;
  i32 nx = 1, ny = 1;
  // Doubles the cell until the grid fits. With NT = 100 the limit is 216 cells: an extent of 1000
  // by 1000 with cell 50 gives 21 x 21 = 441, so the cell becomes 100 and 11 x 11 = 121 is
  // accepted. If no round fits, the grid stays one cell.
  for (i32 halvings = 0; halvings < 2100; ++halvings) {
    const f64 fx = wx / cell + 1.0, fy = wy / cell + 1.0;
    if (std::isfinite(fx * fy) && fx * fy <= static_cast<f64>(max_cells)) {
      nx = static_cast<i32>(fx);
      ny = static_cast<i32>(fy);
      break;
    }
    cell *= 2.0;
  }
  ax_ = GridAxis{x0, 1.0 / cell, nx};
  ay_ = GridAxis{y0, 1.0 / cell, ny};

  for (i32 t = 1; t <= NT; ++t) {
    f64 a, b, c, d;
    // Set first, so that both ways into large_ below leave the triangle without a cell range.
    cell_x0_(t) = -1;
    if (skip(t)) {
      cell_x0_(t) = -2;
      continue;
    }
    if (!box(t, a, b, c, d)) {
      large_[nlarge_++] = t;
      continue;
    }
    f64* bx = boxes_.data() + 4 * static_cast<i64>(t - 1);
    bx[0] = a, bx[1] = b, bx[2] = c, bx[3] = d;
    const i32 i0 = ax_.cell(a), i1 = ax_.cell(b), j0 = ay_.cell(c), j1 = ay_.cell(d);
    // Columns 3..10 and rows 0..8 make 72 cells, so that triangle goes to large_. The limit also
    // bounds the total number of entries requested for lists_.
    if (static_cast<i64>(i1 - i0 + 1) * (j1 - j0 + 1) > kMaxCellsPerTriangle) {
      large_[nlarge_++] = t;
      continue;
    }
    cell_x0_(t) = i0, cell_x1_(t) = i1, cell_y0_(t) = j0, cell_y1_(t) = j1;
  }
  // Cells are numbered row by row as j * nx + i; collect must use the same formula.
  return lists_.build(nx * ny, NT, kMaxCellsPerTriangle * static_cast<i64>(NT),
                      [&](i32 t, auto emit) {
                        if (!finite_box(t)) return;
                        for (i32 j = cell_y0_(t); j <= cell_y1_(t); ++j)
                          for (i32 i = cell_x0_(t); i <= cell_x1_(t); ++i) emit(j * nx + i);
                      });
}

// Counts upwards, so the result is ascending without a sort, and it includes the large triangles.
i32 TriBoxGrid::all_of(i32 first, i32 last) {
  i32 n = 0;
  i32* out = buf_.data();
  for (i32 j = first; j <= last; ++j)
    if (!skipped(j)) out[n++] = j;
  return n;
}

i32 TriBoxGrid::candidates(i32 i, i32 first, i32 last) {
  if (first < 1) first = 1;
  if (last > nt_) last = nt_;
  // Also true of a triangle that covers too many cells, since no cell range was stored for it.
  if (last < first) return 0;
  // A triangle without a finite box is compared with everything.
  if (!finite_box(i)) return all_of(first, last);
  return collect(boxes_.data() + 4 * static_cast<i64>(i - 1), cell_x0_(i), cell_x1_(i), cell_y0_(i),
                 cell_y1_(i), first, last);
}

i32 TriBoxGrid::candidates_of(const f64* xy, i32 first, i32 last) {
  if (first < 1) first = 1;
  if (last > nt_) last = nt_;
  if (last < first) return 0;
  const f64 x0 = std::min(xy[0], std::min(xy[2], xy[4]));
  const f64 x1 = std::max(xy[0], std::max(xy[2], xy[4]));
  const f64 y0 = std::min(xy[1], std::min(xy[3], xy[5]));
  const f64 y1 = std::max(xy[1], std::max(xy[3], xy[5]));
  // A corner that is not finite leaves the box to the other corners in the
  // overlap test: compared with everything.
  for (i32 k = 0; k < 6; ++k)
    if (!std::isfinite(xy[k])) return all_of(first, last);
  // Same order as the entries of boxes_, which collect compares by position.
  const f64 a[4] = {x0, x1, y0, y1};
  return collect(a, ax_.cell(x0), ax_.cell(x1), ay_.cell(y0), ay_.cell(y1), first, last);
}

i32 TriBoxGrid::collect(const f64* a, i32 i0, i32 i1, i32 j0, i32 j1, i32 first, i32 last) {
  i32 n = 0;
  i32* out = buf_.data();
  // A triangle filed in several cells is met several times; its stamp equal to the current round
  // marks it as done. Raising the round voids all stamps at once, so they are cleared only before
  // the counter would overflow.
  if (++round_ == INT32_MAX) {
    for (i32 t = 0; t <= nt_; ++t) stamp_[t] = 0;
    round_ = 1;
  }
  const i32 nx = ax_.cells;
  for (i32 cj = j0; cj <= j1; ++cj) {
    for (i32 ci = i0; ci <= i1; ++ci) {
      const i32 c = cj * nx + ci;
      for (const i32* e = lists_.begin(c); e != lists_.end(c); ++e) {
        const i32 j = *e;
        if (j < first || j > last || stamp_[j] == round_) continue;
        stamp_[j] = round_;
        // The test of TRI3_BOXES_OVERLAP on the two boxes (both finite).
        const f64* b = boxes_.data() + 4 * static_cast<i64>(j - 1);
        // Strict comparisons keep boxes that only touch: x ranges 0..2 and 2..5 pass.
        if (a[0] > b[1] || b[0] > a[1] || a[2] > b[3] || a[3] < b[2]) continue;
        out[n++] = j;
      }
    }
  }
  // Large triangles are in no cell list, so they cannot repeat a number already written, and they
  // are handed over without a box test.
  for (i32 k = 0; k < nlarge_; ++k) {
    const i32 j = large_[k];
    if (j >= first && j <= last) out[n++] = j;
  }
  // Cells are visited by row and column, which leaves the numbers out of order.
  std::sort(out, out + n);
  return n;
}

}  // namespace tarvik
