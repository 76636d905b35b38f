/*
 * Files triangle boxes in a uniform grid, so that a box search looks at a few cells instead of the
 * whole table. A successful build must come before any search. Triangles that are too wide or not
 * finite stay out of the cells and join every result. A search returns candidates by cell, which
 * need not touch the box themselves, and leaves them in out_ until the next search overwrites it.
 */
#include "route/profiles/tri_grid.hpp"

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

// A triangle covering more cells than this is handed to every search.
constexpr i64 kMaxCellsPerTri = 64;

struct Box {
  f64 x0, y0, x1, y1;
};

}  // namespace

bool ProfileTriGrid::build(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT, f64 margin) {
  nt_ = NT > 0 ? NT : 0;
  nlarge_ = 0;
  mark_ = 0;
  if (!livebuf_.reserve(static_cast<i64>(nt_) + 1) || !large_.reserve(static_cast<i64>(nt_) + 1))
    return false;
  live_ = Vec<i8>(livebuf_.data(), nt_ + 1);
  const Mat<const i32> tt(T, 3, nt_);
  const PointView<const f64> p(PT, LD, IX, IY);
  auto box_of = [&](i32 t) {
    const i32 a = tt(1, t), b = tt(2, t), c = tt(3, t);
    const f64 nan = std::nan("");
    // Tested explicitly because std::min and std::max can lose a NaN, depending on the order of
    // their arguments.
    for (const i32 v : {a, b, c})
      if (!(std::isfinite(p.x(v)) && std::isfinite(p.y(v)))) return Box{nan, nan, nan, nan};
    return Box{std::min({p.x(a), p.x(b), p.x(c)}) - margin,
               std::min({p.y(a), p.y(b), p.y(c)}) - margin,
               std::max({p.x(a), p.x(b), p.x(c)}) + margin,
               std::max({p.y(a), p.y(b), p.y(c)}) + margin};
  };
  auto finite = [](const Box& b) {
    return std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1);
  };
  // Extent of the finite boxes.
  f64 xmin = 0.0, ymin = 0.0, xmax = -1.0, ymax = -1.0;
  bool any = false;
  for (i32 t = 1; t <= nt_; ++t) {
    // 0 is a triangle to skip, 1 one filed in the cells, and 2, set further down, one handed to
    // every search.
    live_(t) = tt(1, t) > 0 ? 1 : 0;
    if (!live_(t)) continue;
    const Box b = box_of(t);
    if (!finite(b)) continue;
    if (!any) {
      xmin = b.x0, ymin = b.y0, xmax = b.x1, ymax = b.y1;
      any = true;
    } else {
      xmin = std::min(xmin, b.x0), ymin = std::min(ymin, b.y0);
      xmax = std::max(xmax, b.x1), ymax = std::max(ymax, b.y1);
    }
  }
  const f64 w = any ? xmax - xmin : 0.0, h = any ? ymax - ymin : 0.0;
  // Finite boxes can still span an infinite extent, for example from -1e308 to 1e308.
  if (!(std::isfinite(w) && std::isfinite(h))) return false;
  // Cells about twice a triangle's area: a triangle's box meets two to
  // four of them, a cell holds about eight boxes.
  const i32 ncells = std::clamp<i32>(nt_ / 4, 1, 1 << 22);
  grid_axes(xmin, ymin, w, h, ncells, ax_, ay_);
  // Which triangles go to every search.
  for (i32 t = 1; t <= nt_; ++t) {
    if (!live_(t)) continue;
    const Box b = box_of(t);
    bool large = !finite(b);
    if (!large) {
      // A box over 8 by 8 cells is still filed; one over 10 by 7 counts as large.
      const i64 nc = static_cast<i64>(ax_.cell(b.x1) - ax_.cell(b.x0) + 1) *
                     (ay_.cell(b.y1) - ay_.cell(b.y0) + 1);
      large = nc > kMaxCellsPerTri;
    }
    if (large) {
      large_[nlarge_++] = t;
      live_(t) = 2;
    }
  }
  // No triangle left in the grid meets more than kMaxCellsPerTri cells.
  const bool ok = cells_.build(ax_.cells * ay_.cells, nt_, kMaxCellsPerTri * nt_ + 1024,
                               [&](i32 t, auto emit) {
                                 if (live_(t) != 1) return;
                                 const Box b = box_of(t);
                                 for (i32 j = ay_.cell(b.y0); j <= ay_.cell(b.y1); ++j)
                                   for (i32 i = ax_.cell(b.x0); i <= ax_.cell(b.x1); ++i)
                                     emit(j * ax_.cells + i);
                               });
  if (!ok || !out_.reserve(static_cast<i64>(nt_) + 1) || !stamp_.reserve(static_cast<i64>(nt_) + 1))
    return false;
  // The first search marks with 1, so zeroed stamps make every triangle count as unseen.
  for (i32 t = 0; t <= nt_; ++t) stamp_[t] = 0;
  return true;
}

i32 ProfileTriGrid::in_box(f64 xmin, f64 ymin, f64 xmax, f64 ymax) {
  i32 n = 0;
  // Bounds that are not finite cannot be turned into cells, so every live triangle is returned.
  if (!(std::isfinite(xmin) && std::isfinite(ymin) && std::isfinite(xmax) && std::isfinite(ymax))) {
    for (i32 t = 1; t <= nt_; ++t)
      if (live_(t)) out_[n++] = t;
    return n;
  }
  // A triangle filed in several cells is taken once per search, when its stamp first differs from
  // the mark. Before the mark can overflow, all stamps are cleared and counting restarts at 1.
  if (++mark_ == INT32_MAX) {
    for (i32 t = 0; t <= nt_; ++t) stamp_[t] = 0;
    mark_ = 1;
  }
  const i32 i0 = ax_.cell(xmin), i1 = ax_.cell(xmax);
  const i32 j0 = ay_.cell(ymin), j1 = ay_.cell(ymax);
  for (i32 j = j0; j <= j1; ++j)
    for (i32 i = i0; i <= i1; ++i) {
      const i32 c = j * ax_.cells + i;
      for (const i32* it = cells_.begin(c); it != cells_.end(c); ++it)
        if (stamp_[*it] != mark_) {
          stamp_[*it] = mark_;
          out_[n++] = *it;
        }
    }
  // Large triangles are in no cell, so none is listed twice and out_ cannot overflow.
  for (i32 k = 0; k < nlarge_; ++k) out_[n++] = large_[k];
  // Restores table order, so a caller that takes the first match finds the same triangle as a scan
  // of the table.
  std::sort(out_.data(), out_.data() + n);
  return n;
}

}  // namespace tarvik
