// The library's one spatial index: a uniform grid over a box, and the items
// of each cell listed in a compressed table built by a counting sort. Points
// go into one cell, segments into the range of cells their box meets; a
// one-axis grid is a set of bands (in y) or buckets (in x). For items along
// curves (polyline vertices and segments, whose cells fill a thin band of the
// box), SparseGrid keeps only the cells in use, and takes items while it is
// searched.
//
// The lists keep the order in which the items were offered, so a search
// through the cells meets the items of one cell in ascending number, as a
// plain scan of the table would. The storage comes from the scratch area;
// when it cannot be had build() answers false and the caller takes its plain
// path.
#pragma once

#include <cmath>

#include "base/key_groups.hpp"
#include "base/scratch.hpp"
#include "base/table_view.hpp"

namespace tarvik {

// One axis of a uniform grid: `cells` cells from lo, `scale` cells per unit
// of length.
struct GridAxis {
  f64 lo = 0.0;
  f64 scale = 0.0;
  i32 cells = 1;

  // The cell (from 0) holding v: 0 for v at or before lo (and for NaN), the
  // last cell for v beyond the end (and where the distance from lo overflows).
  i32 cell(f64 v) const {
    if (!(v > lo)) return 0;
    const f64 c = (v - lo) * scale;
    return !(c < cells) ? cells - 1 : static_cast<i32>(c);
  }
};

// The axes of a grid of at most ncells (>= 1) cells, about square, over the
// box of width w and height h (finite, not negative) from (xmin, ymin); a
// box without width or height gets one column or one row of ncells cells.
inline void grid_axes(f64 xmin, f64 ymin, f64 w, f64 h, i32 ncells, GridAxis& ax, GridAxis& ay) {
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
  ax = GridAxis{xmin, w > 0 ? ncx / w : 0.0, ncx};
  ay = GridAxis{ymin, h > 0 ? ncy / h : 0.0, ncy};
}

// The items of each of ncells cells: cell c lists ids[begin(c) .. end(c) - 1].
class CellLists {
 public:
  // Files the items 1..nitems by cell. cells_of(i, emit) calls emit(c) for
  // each cell c (0..ncells - 1) of item i, with the same cells on both of the
  // two passes it is called in. False (nothing usable) when the lists would
  // hold more than max_slots entries or the storage cannot be had.
  template <class CellsOf>
  bool build(i32 ncells, i32 nitems, i64 max_slots, CellsOf cells_of) {
    ncells_ = 0;
    if (ncells < 1 || nitems < 0 || !begin_.reserve(static_cast<i64>(ncells) + 2)) return false;
    i32* b = begin_.data();
    for (i32 c = 0; c <= ncells + 1; ++c) b[c] = 0;
    i64 total = 0;
    for (i32 i = 1; i <= nitems; ++i)
      cells_of(i, [&](i32 c) {
        ++b[c + 2];
        ++total;
      });
    if (total > max_slots || !ids_.reserve(total)) return false;
    for (i32 c = 2; c <= ncells + 1; ++c) b[c] += b[c - 1];
    i32* ids = ids_.data();
    for (i32 i = 1; i <= nitems; ++i) cells_of(i, [&](i32 c) { ids[b[c + 1]++] = i; });
    // Cell c now holds ids[b[c] .. b[c + 1] - 1].
    ncells_ = ncells;
    return true;
  }

  // The same lists filed in two steps, for items that each lie in one range
  // of cells, with one pass over the items fewer than build(). First
  // count_ranges(): range_of(i, c0, c1) gives the cells c0..c1 of item i
  // (false, or c1 < c0, for none). Then the caller hands every item in
  // ascending order to file(), once for each cell of its range in ascending
  // cell order; the lists are complete once all are filed. count_ranges
  // answers kFiled (file now), kTooMany (more than max_slots entries: try
  // fewer cells, on the same CellLists, with ncells no larger) or kNoRoom
  // (the storage cannot be had, or the cells are more than at the first
  // call: nothing usable, now or later).
  enum Count { kFiled, kTooMany, kNoRoom };
  template <class RangeOf>
  Count count_ranges(i32 ncells, i32 nitems, i64 max_slots, RangeOf range_of) {
    ncells_ = 0;
    if (ncells < 1 || nitems < 0) return kNoRoom;
    const i64 need = static_cast<i64>(ncells) + 3;
    if (!begin_.ok() && !begin_.reserve(need)) return kNoRoom;
    if (begin_.size() < need || ids_.ok()) return kNoRoom;
    i32* b = begin_.data();
    for (i32 c = 0; c <= ncells + 2; ++c) b[c] = 0;
    // Differences: the count of cell c is the sum of b[2 .. c + 2].
    i64 total = 0;
    for (i32 i = 1; i <= nitems; ++i) {
      i32 c0 = 0, c1 = -1;
      if (!range_of(i, c0, c1) || c1 < c0) continue;
      ++b[c0 + 2];
      --b[c1 + 3];
      total += static_cast<i64>(c1) - c0 + 1;
    }
    if (total > max_slots) return kTooMany;
    if (!ids_.reserve(total)) return kNoRoom;
    // b[c + 1] becomes the first place of cell c, as in build().
    i32 run = 0;
    for (i32 c = 2; c <= ncells + 1; ++c) {
      run += b[c];
      b[c] = run + b[c - 1];
    }
    b[ncells + 2] = 0;
    ncells_ = ncells;
    return kFiled;
  }
  // The entries counted (once filed, the lists' whole length).
  i64 entries() const { return ids_.size(); }
  // After count_ranges() and before the first file() or skip(): the
  // entries counted for cell c.
  i64 counted(i32 c) const { return begin_[c + 2] - begin_[c + 1]; }
  // Leaves cell c's list unwritten (its entries are not to be read), every
  // other cell keeping its place: the cells to leave are given in
  // ascending order, before the first file().
  // (Until then begin_[c + 2] is the first place of cell c + 1, and
  // begin_[ncells + 1] the lists' whole length.)
  void skip(i32 c) { begin_[c + 1] = begin_[c + 2]; }
  // Files item into cell c; the entry's place in the lists (from 0, as
  // begin(c) - begin(0) counts it).
  i32 file(i32 c, i32 item) {
    const i32 s = begin_[c + 1]++;
    ids_[s] = item;
    return s;
  }

  i32 cells() const { return ncells_; }
  const i32* begin(i32 c) const { return ids_.data() + begin_[c]; }
  const i32* end(i32 c) const { return ids_.data() + begin_[c + 1]; }

 private:
  Scratch<i32> begin_;
  Scratch<i32> ids_;
  i32 ncells_ = 0;
};

namespace detail {
// The items 1..n in the order of their cells cell_of(i) (0 <= cell < ncells
// <= 2^31 - 1), in ascending item order within a cell: a stable radix sort,
// 11 bits of the cell number a pass. a and b hold n entries each; returns the
// one of them that holds the order.
template <class CellOf>
i32* order_by_cell(i32 n, i64 ncells, CellOf cell_of, i32* a, i32* b) {
  for (i32 k = 0; k < n; ++k) a[k] = k + 1;
  for (i32 shift = 0; shift < 31 && (i64{1} << shift) < ncells; shift += 11) {
    i32 start[2049] = {};
    for (i32 k = 0; k < n; ++k) ++start[((cell_of(a[k]) >> shift) & 2047) + 1];
    for (i32 d = 1; d <= 2048; ++d) start[d] += start[d - 1];
    for (i32 k = 0; k < n; ++k) b[start[(cell_of(a[k]) >> shift) & 2047]++] = a[k];
    i32* t = a;
    a = b;
    b = t;
  }
  return a;
}
}  // namespace detail

// A grid of square cells of which only those in use are stored (a hash table
// of cell keys), for items that lie along curves: a dense grid fine enough
// for them would have far more cells than items. Items are registered, also
// while the grid is searched, in every cell their box covers (a list per
// cell, newest first), or, beyond kMaxCellsPerItem cells, in a list of large
// items that every search returns. Coordinates clamp to the grid's box, so
// any box may be registered or searched. Storage from the scratch area.
class SparseGrid {
 public:
  static constexpr i64 kMaxCellsPerItem = 64;

  // The grid over [xmin, xmax] x [ymin, ymax] with cells of side `cell`, room
  // for ncells cells in use, nentries registrations and nlarge large items.
  // False when it cannot be had or the box or the cell is not finite.
  bool init(f64 xmin, f64 ymin, f64 xmax, f64 ymax, f64 cell, i64 ncells, i64 nentries,
            i64 nlarge) {
    if (!(std::isfinite(xmin) && std::isfinite(ymin) && std::isfinite(xmax) &&
          std::isfinite(ymax)) ||
        xmax < xmin || ymax < ymin || !(cell > 0.0) || !std::isfinite(1.0 / cell) || ncells < 1 ||
        nentries < 1 || nlarge < 1)
      return false;
    x0_ = xmin;
    y0_ = ymin;
    inv_ = 1.0 / cell;
    nx_ = axis_cells((xmax - xmin) * inv_);
    ny_ = axis_cells((ymax - ymin) * inv_);
    // The cell table stays at most half full.
    i64 h = 16;
    while (h < 2 * ncells) h *= 2;
    mask_ = h - 1;
    if (!keys_.reserve(h) || !block_.reserve(h + ncells + 2 * nentries + nlarge)) return false;
    key_ = keys_.vec();
    i32* b = block_.data();
    head_ = Vec<i32>(b, h);
    used_ = Vec<i32>(b + h, ncells);
    enext_ = Vec<i32>(b + h + ncells, nentries);
    eitem_ = Vec<i32>(b + h + ncells + nentries, nentries);
    large_ = Vec<i32>(b + h + ncells + 2 * nentries, nlarge);
    for (i64 s = 1; s <= h; ++s) head_(s) = -1;
    ecap_ = nentries;
    lcap_ = nlarge;
    ccap_ = ncells;
    nent_ = nlarge_ = nused_ = 0;
    return true;
  }

  // Registers item over the box; false when the entries, the cells or the
  // large list are full (the item is then not registered).
  bool insert(i32 item, f64 xmin, f64 ymin, f64 xmax, f64 ymax) {
    const i64 cx0 = cx(xmin), cx1 = cx(xmax), cy0 = cy(ymin), cy1 = cy(ymax);
    const i64 ncov = (cx1 - cx0 + 1) * (cy1 - cy0 + 1);
    if (ncov > kMaxCellsPerItem) {
      if (nlarge_ >= lcap_) return false;
      large_(++nlarge_) = item;
      return true;
    }
    if (nent_ + ncov > ecap_ || nused_ + ncov > ccap_) return false;
    for (i64 j = cy0; j <= cy1; ++j) {
      for (i64 i = cx0; i <= cx1; ++i) {
        const i64 s = new_slot(i, j);
        ++nent_;
        eitem_(nent_) = item;
        enext_(nent_) = head_(s);
        head_(s) = static_cast<i32>(nent_);
      }
    }
    return true;
  }

  // f(item) for every registration in the cells the box covers and every
  // large item; an item can come more than once.
  template <class F>
  void query(f64 xmin, f64 ymin, f64 xmax, f64 ymax, F f) const {
    const i64 cx0 = cx(xmin), cx1 = cx(xmax), cy0 = cy(ymin), cy1 = cy(ymax);
    if ((cx1 - cx0 + 1) * (cy1 - cy0 + 1) <= 2 * nused_ + 16) {
      for (i64 j = cy0; j <= cy1; ++j) {
        for (i64 i = cx0; i <= cx1; ++i) {
          const i64 s = find_slot(i, j);
          if (s == 0) continue;
          for (i32 e = head_(s); e > 0; e = enext_(e)) f(eitem_(e));
        }
      }
    } else {
      // A box over more cells than are in use: the cells in use are scanned.
      for (i64 u = 1; u <= nused_; ++u) {
        const i64 s = used_(u);
        const i64 i = key_(s) >> 32, j = key_(s) & 0xffffffff;
        if (i < cx0 || i > cx1 || j < cy0 || j > cy1) continue;
        for (i32 e = head_(s); e > 0; e = enext_(e)) f(eitem_(e));
      }
    }
    for (i64 k = 1; k <= nlarge_; ++k) f(large_(k));
  }

  // The cell arithmetic of these grids, shared with the grids built on the
  // same cells (overlay's layered grid). Cells per axis for an extent of t
  // cells (at most 2^30).
  static i64 axis_cells(f64 t) {
    if (!(t < 1073741823.0)) return 1073741824;
    return static_cast<i64>(t) + 1;
  }
  // The cell (from 0) of the coordinate t in cells, clamped to 0..n - 1.
  static i64 clampi(f64 t, i64 n) {
    if (!(t >= 0.0)) return 0;
    if (t >= static_cast<f64>(n - 1)) return n - 1;
    return static_cast<i64>(t);
  }
  // The first slot (1..mask + 1) tried for cell (i, j) of a table of mask + 1
  // slots: blocks of 64 x 64 cells start at hashed places, and within a
  // block the cells follow the Z order, so that the cells along a curve,
  // searched one after the other, lie close together in the table.
  static i64 home_slot(i64 i, i64 j, i64 mask) {
    const i64 block = ((i >> 6) << 32) | (j >> 6);
    return ((hash_slot(block, mask) - 1 + z_order(i & 63, j & 63)) & mask) + 1;
  }
  // The bits of the 6-bit a and b interleaved (a's in the even places).
  static i64 z_order(i64 a, i64 b) {
    auto spread = [](i64 v) {
      v = (v | (v << 4)) & 0x30f;
      v = (v | (v << 2)) & 0x333;
      return (v | (v << 1)) & 0x555;
    };
    return spread(a) | (spread(b) << 1);
  }

 private:
  // Cell column and row of a coordinate, clamped to the grid (from 0).
  i64 cx(f64 x) const { return clampi((x - x0_) * inv_, nx_); }
  i64 cy(f64 y) const { return clampi((y - y0_) * inv_, ny_); }
  i64 home_slot(i64 i, i64 j) const { return home_slot(i, j, mask_); }
  // The table slot of cell (i, j), 0 when the cell is not in use.
  i64 find_slot(i64 i, i64 j) const {
    const i64 k = (i << 32) | j;
    for (i64 s = home_slot(i, j); head_(s) != -1; s = (s & mask_) + 1)
      if (key_(s) == k) return s;
    return 0;
  }
  // The table slot of cell (i, j), taken into use when it is not.
  i64 new_slot(i64 i, i64 j) {
    const i64 k = (i << 32) | j;
    i64 s = home_slot(i, j);
    while (head_(s) != -1) {
      if (key_(s) == k) return s;
      s = (s & mask_) + 1;
    }
    key_(s) = k;
    head_(s) = 0;
    used_(++nused_) = static_cast<i32>(s);
    return s;
  }

  f64 x0_ = 0.0, y0_ = 0.0, inv_ = 1.0;
  i64 nx_ = 1, ny_ = 1, mask_ = 15;
  i64 ecap_ = 0, nent_ = 0, lcap_ = 0, nlarge_ = 0, ccap_ = 0, nused_ = 0;
  Scratch<i64> keys_;
  Scratch<i32> block_;
  Vec<i64> key_;
  Vec<i32> head_, used_, enext_, eitem_, large_;
};

// std::fmin and std::fmax as inline comparisons (the library calls cost more
// than the grids' inner loops around them): a NaN argument loses to a number;
// of +0 and -0 the second is given, as the C library gives it here (only
// the sign of a zero could differ, which no comparison sees).
inline f64 min_num(f64 a, f64 b) { return a < b || b != b ? a : b; }
inline f64 max_num(f64 a, f64 b) { return a > b || b != b ? a : b; }
// min_num and max_num for a second argument known to be a number (a
// coordinate checked finite): the same values, by one comparison that the
// compiler makes a single minimum or maximum instruction, with no branch.
inline f64 min_num_of_number(f64 a, f64 b) { return a < b ? a : b; }
inline f64 max_num_of_number(f64 a, f64 b) { return a > b ? a : b; }

// The mean of n box sides summing to sum; 1 when there are none or the mean
// is not a positive finite number (a grid's cells must have a size).
inline f64 mean_side_or_one(f64 sum, i64 n) {
  const f64 mean = n > 0 ? sum / static_cast<f64>(n) : 0.0;
  return mean > 0.0 && std::isfinite(mean) ? mean : 1.0;
}

// The mean of max(|dx|, |dy|) over the boxes that box(i, x0, y0, x1, y1)
// gives for i = 1..m (it answers false to skip one): a cell side for a grid
// of them; 1 when there is none or it is 0.
template <class BoxOf>
f64 mean_box_side(i64 m, BoxOf box) {
  f64 sum = 0.0;
  i64 n = 0;
  for (i64 i = 1; i <= m; ++i) {
    f64 x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    if (!box(i, x0, y0, x1, y1)) continue;
    sum += max_num(x1 - x0, y1 - y0);
    ++n;
  }
  return mean_side_or_one(sum, n);
}

// The mean box side of the steps between consecutive entries of a point
// list (entries below 1 are no points; a step touching one is skipped).
template <class Points, class List>
f64 mean_step_side(const Points& p, const List& list, i64 count) {
  return mean_box_side(count - 1, [&](i64 j, f64& x0, f64& y0, f64& x1, f64& y1) {
    if (list(j) < 1 || list(j + 1) < 1) return false;
    x0 = min_num(p.x(list(j)), p.x(list(j + 1)));
    x1 = max_num(p.x(list(j)), p.x(list(j + 1)));
    y0 = min_num(p.y(list(j)), p.y(list(j + 1)));
    y1 = max_num(p.y(list(j)), p.y(list(j + 1)));
    return true;
  });
}

// The box of a set of points and their largest coordinate magnitude: the
// frame and the tolerance slack of a grid over them.
struct PointExtent {
  f64 xmin = HUGE_VAL, ymin = HUGE_VAL, xmax = -HUGE_VAL, ymax = -HUGE_VAL, amax = 0.0;

  // Widens the box by (x, y); false, with nothing changed, when a
  // coordinate is not finite.
  bool add(f64 x, f64 y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    xmin = min_num_of_number(xmin, x);
    xmax = max_num_of_number(xmax, x);
    ymin = min_num_of_number(ymin, y);
    ymax = max_num_of_number(ymax, y);
    amax = max_num_of_number(amax, max_num_of_number(std::fabs(x), std::fabs(y)));
    return true;
  }
  bool empty() const { return !(xmin <= xmax); }
};

}  // namespace tarvik
