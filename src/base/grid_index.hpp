// The library's one spatial index: a uniform grid over a box, and the items
// of each cell listed in a compressed table built by a counting sort. Points
// go into one cell, segments into the range of cells their box meets; a
// one-axis grid is a set of bands (in y) or buckets (in x).
//
// The lists keep the order in which the items were offered, so a search
// through the cells meets the items of one cell in ascending number, as a
// plain scan of the table would. The storage comes from the scratch area;
// when it cannot be had build() answers false and the caller takes its plain
// path.
#pragma once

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

  i32 cells() const { return ncells_; }
  const i32* begin(i32 c) const { return ids_.data() + begin_[c]; }
  const i32* end(i32 c) const { return ids_.data() + begin_[c + 1]; }

 private:
  Scratch<i32> begin_;
  Scratch<i32> ids_;
  i32 ncells_ = 0;
};

}  // namespace tarvik
