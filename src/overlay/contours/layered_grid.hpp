// A sparse grid of square cells (the cells, registrations and answers of
// SparseGrid, base/grid_index.hpp) with coarser layers of occupancy above it,
// for the contour noding's searches by long boxes: a segment of one contour
// whose box spans thousands of cells of the other's grid (a long spike
// against a curve of many short steps) would otherwise probe every one of
// them. Layer L (1, 2, ...) notes which cells of 2^L x 2^L grid cells hold
// a registration; a search over a large box starts at the layer where the
// box is at most two cells a side and descends only into noted cells, so
// that its cost follows the cells in use near the box rather than the box's
// area.
#pragma once

#include <cmath>

#include "base/grid_index.hpp"
#include "base/key_groups.hpp"
#include "base/scratch.hpp"
#include "base/table_view.hpp"

namespace tarvik {

class LayeredGrid {
 public:
  static constexpr i64 kMaxCellsPerItem = SparseGrid::kMaxCellsPerItem;
  // Boxes over at most this many cells are searched cell by cell. (The
  // fuzz build descends through the layers from a few cells on, so that
  // its small inputs reach that search too.)
#if defined(TARVIK_FUZZ_SMALL_THRESHOLDS) && TARVIK_FUZZ_SMALL_THRESHOLDS
  static constexpr i64 kDirectCells = 4;
#else
  static constexpr i64 kDirectCells = 64;
#endif
  // Coarse layers at most (a grid's axis has at most 2^30 cells).
  static constexpr i32 kMaxLayers = 30;

  // As SparseGrid::init: the grid over [xmin, xmax] x [ymin, ymax] with
  // cells of side `cell`, room for ncells cells in use, nentries
  // registrations and nlarge large items (and the coarse layers room for
  // twice as many cells). False when it cannot be had or the box
  // or the cell is not finite.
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
    // Layers up to the one of at most two cells a side.
    nlayers_ = 0;
    while (nlayers_ < kMaxLayers && (((nx_ - 1) >> nlayers_) > 1 || ((ny_ - 1) >> nlayers_) > 1))
      ++nlayers_;
    // The coarse layers of cells along a curve hold about as many cells as
    // the grid's own (half of them, a quarter, ...): room for twice that.
    const i64 ncoarse = 2 * ncells + 64;
    // The cell tables stay at most half full.
    i64 h = 16, hc = 16;
    while (h < 2 * ncells) h *= 2;
    while (hc < 2 * ncoarse) hc *= 2;
    mask_ = h - 1;
    cmask_ = hc - 1;
    if (!keys_.reserve(h + hc) || !block_.reserve(h + ncells + 2 * nentries + nlarge)) return false;
    key_ = Vec<i64>(keys_.data(), h);
    ckey_ = Vec<i64>(keys_.data() + h, hc);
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
    cocap_ = ncoarse;
    nent_ = nlarge_ = nused_ = ncoarse_ = 0;
    layered_ = true;
    coarse_made_ = false;
    return true;
  }

  // Drops every registration: the grid as init left it.
  void clear() {
    for (i64 s = 1; s <= head_.size(); ++s) head_(s) = -1;
    nent_ = nlarge_ = nused_ = ncoarse_ = 0;
    layered_ = true;
    coarse_made_ = false;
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
  // large item (as SparseGrid::query, in another order); an item can come
  // more than once. The coarse layers are made at the first search by a
  // large box (searches by small boxes alone never need them).
  template <class F>
  void query(f64 xmin, f64 ymin, f64 xmax, f64 ymax, F f) {
    const i64 cx0 = cx(xmin), cx1 = cx(xmax), cy0 = cy(ymin), cy1 = cy(ymax);
    const i64 area = (cx1 - cx0 + 1) * (cy1 - cy0 + 1);
    if (area > kDirectCells && layered_ && !coarse_made_) {
      coarse_made_ = true;
      // The coarse table is cleared only here: a grid searched by small
      // boxes alone (most) never writes or reads it.
      for (i64 s = 1; s <= ckey_.size(); ++s) ckey_(s) = 0;
      for (i64 u = 1; u <= nused_ && layered_; ++u) {
        const i64 k = key_(used_(u));
        note_coarse(k >> 32, k & 0xffffffff);
      }
    }
    if (area <= kDirectCells || !layered_) {
      query_flat(cx0, cx1, cy0, cy1, area, f);
    } else {
      // The lowest layer at which the box spans at most two cells a side.
      i32 top = 1;
      while (top < nlayers_ && (((cx1 >> top) - (cx0 >> top)) > 1 || ((cy1 >> top) - (cy0 >> top)) > 1))
        ++top;
      const Box box{cx0, cx1, cy0, cy1};
      for (i64 j = cy0 >> top; j <= cy1 >> top; ++j)
        for (i64 i = cx0 >> top; i <= cx1 >> top; ++i) descend(box, top, i, j, f);
    }
    for (i64 k = 1; k <= nlarge_; ++k) f(large_(k));
  }

  // The same answers with every cell of a large box searched (or, beyond
  // the cells in use, every cell in use), as SparseGrid searches: the twin
  // of the layered search, for the tests.
  template <class F>
  void query_plain(f64 xmin, f64 ymin, f64 xmax, f64 ymax, F f) const {
    const i64 cx0 = cx(xmin), cx1 = cx(xmax), cy0 = cy(ymin), cy1 = cy(ymax);
    query_flat(cx0, cx1, cy0, cy1, (cx1 - cx0 + 1) * (cy1 - cy0 + 1), f);
    for (i64 k = 1; k <= nlarge_; ++k) f(large_(k));
  }

  // Whether the coarse layers are kept (false once their room ran out: the
  // searches then go cell by cell; true before they are made), for the
  // tests.
  bool layered() const { return layered_; }

 private:
  struct Box {
    i64 c0, c1, r0, r1;
  };

  template <class F>
  void query_flat(i64 cx0, i64 cx1, i64 cy0, i64 cy1, i64 area, F& f) const {
    if (area <= 2 * nused_ + 16) {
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
  }

  // The registrations of the grid cells in both the box and cell (i, j) of
  // layer L (layer 0: the grid's own cells).
  template <class F>
  void descend(const Box& box, i32 L, i64 i, i64 j, F& f) const {
    if (L == 0) {
      const i64 s = find_slot(i, j);
      if (s == 0) return;
      for (i32 e = head_(s); e > 0; e = enext_(e)) f(eitem_(e));
      return;
    }
    if (!has_coarse(L, i, j)) return;
    const i32 d = L - 1;
    const i64 i0 = max_i(2 * i, box.c0 >> d), i1 = min_i(2 * i + 1, box.c1 >> d);
    const i64 j0 = max_i(2 * j, box.r0 >> d), j1 = min_i(2 * j + 1, box.r1 >> d);
    for (i64 jj = j0; jj <= j1; ++jj)
      for (i64 ii = i0; ii <= i1; ++ii) descend(box, d, ii, jj, f);
  }
  static i64 max_i(i64 a, i64 b) { return a > b ? a : b; }
  static i64 min_i(i64 a, i64 b) { return a < b ? a : b; }

  // The grid's cell arithmetic (SparseGrid's).
  static i64 axis_cells(f64 t) { return SparseGrid::axis_cells(t); }
  i64 cx(f64 x) const { return SparseGrid::clampi((x - x0_) * inv_, nx_); }
  i64 cy(f64 y) const { return SparseGrid::clampi((y - y0_) * inv_, ny_); }
  i64 home_slot(i64 i, i64 j) const { return SparseGrid::home_slot(i, j, mask_); }
  // The table slot of cell (i, j), 0 when the cell is not in use.
  i64 find_slot(i64 i, i64 j) const {
    const i64 k = (i << 32) | j;
    for (i64 s = home_slot(i, j); head_(s) != -1; s = (s & mask_) + 1)
      if (key_(s) == k) return s;
    return 0;
  }
  // The table slot of cell (i, j), taken into use when it is not (its
  // coarse cells then noted).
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
    if (coarse_made_ && layered_) note_coarse(i, j);
    return s;
  }
  // The key of cell (i, j) of layer L >= 1 (i, j < 2^29 there): never 0.
  static i64 coarse_key(i32 L, i64 i, i64 j) {
    return (static_cast<i64>(L) << 58) | (i << 29) | j;
  }
  bool has_coarse(i32 L, i64 i, i64 j) const {
    const i64 k = coarse_key(L, i, j);
    for (i64 s = hash_slot(k, cmask_); ckey_(s) != 0; s = (s & cmask_) + 1)
      if (ckey_(s) == k) return true;
    return false;
  }
  // Notes the coarse cells above grid cell (i, j), from layer 1 up to the
  // first one noted before (those above it are noted too).
  void note_coarse(i64 i, i64 j) {
    for (i32 L = 1; L <= nlayers_; ++L) {
      const i64 k = coarse_key(L, i >> L, j >> L);
      i64 s = hash_slot(k, cmask_);
      while (ckey_(s) != 0 && ckey_(s) != k) s = (s & cmask_) + 1;
      if (ckey_(s) == k) return;
      if (ncoarse_ >= cocap_) {
        // No room for more: the searches go cell by cell from now on.
        layered_ = false;
        return;
      }
      ckey_(s) = k;
      ++ncoarse_;
    }
  }

  f64 x0_ = 0.0, y0_ = 0.0, inv_ = 1.0;
  i64 nx_ = 1, ny_ = 1, mask_ = 15, cmask_ = 15;
  i64 ecap_ = 0, nent_ = 0, lcap_ = 0, nlarge_ = 0, ccap_ = 0, nused_ = 0;
  i64 cocap_ = 0, ncoarse_ = 0;
  i32 nlayers_ = 0;
  bool layered_ = false, coarse_made_ = false;
  // (Taken in this order, given back in the reverse one.)
  Scratch<i64> keys_;
  Scratch<i32> block_;
  Vec<i64> key_, ckey_;
  Vec<i32> head_, used_, enext_, eitem_, large_;
};

// The cell side of a grid of a list's points that is searched by small
// boxes: about the steps between consecutive entries, or, where those are
// long beside the points' spacing over their box (a comb's spikes, whose
// points crowd into a few cells of a step's width), that spacing, the side
// of a square of the box's area shared among the entries (at least a 64th
// of the steps). Only the search's cost depends on it.
template <class Points, class List>
f64 point_cell_side(const Points& p, const List& list, i64 count, const PointExtent& ext) {
  const f64 step = mean_step_side(p, list, count);
  const f64 share = std::sqrt((ext.xmax - ext.xmin) * (ext.ymax - ext.ymin) /
                              static_cast<f64>(count > 1 ? count : 1));
  const f64 least = step / 64.0;
  const f64 side = share > least ? share : least;
  return side < step ? side : step;
}

}  // namespace tarvik
