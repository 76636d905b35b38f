// A grid over the plan boxes of the triangles of a table, for the searches
// that compare each triangle with every other one: it hands over, for one
// triangle, the triangles of a number range whose boxes overlap or touch its
// box, in ascending number, as a scan of the table in order would meet them.
#pragma once

#include "base/grid_index.hpp"
#include "base/scratch.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

class TriBoxGrid {
 public:
  // Files the boxes of triangles 1..NT of T (vertex numbers by absolute
  // value; the coordinates must not change while the grid is used). Marked
  // triangles (first entry negative) are filed too, or, with skip_marked,
  // neither read nor ever handed over. A triangle with a coordinate that is
  // not finite, or one covering many cells, is handed to every search. False
  // when the storage cannot be had: the caller scans the table.
  bool build(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT, bool skip_marked = false);
  // The triangles j in first..last, ascending, that may touch triangle i:
  // every j for which TRI3_BOXES_OVERLAP of the two triangles is 1 (i itself
  // included when in range), and possibly others. Returns their count; the
  // numbers stay in list() until the next search.
  i32 candidates(i32 i, i32 first, i32 last);
  // The same for a triangle of another table, given by its plan corners
  // xy = (x1, y1, x2, y2, x3, y3): every j in first..last for which
  // TRI3_BOXES_OVERLAP of that triangle and j is 1, and possibly others.
  i32 candidates_of(const f64* xy, i32 first, i32 last);
  const i32* list() const { return buf_.data(); }

 private:
  bool finite_box(i32 t) const { return cell_x0_(t) >= 0; }
  bool skipped(i32 t) const { return cell_x0_(t) == -2; }
  // Every triangle of first..last that is not skipped.
  i32 all_of(i32 first, i32 last);
  // The triangles of first..last filed in cells [i0, i1] x [j0, j1] whose
  // boxes overlap the box a = (xmin, xmax, ymin, ymax), and the large ones.
  i32 collect(const f64* a, i32 i0, i32 i1, i32 j0, i32 j1, i32 first, i32 last);

  const f64* pt_ = nullptr;
  i32 ld_ = 0, ix_ = 0, iy_ = 0;
  const i32* t_ = nullptr;
  i32 nt_ = 0;
  GridAxis ax_, ay_;
  Scratch<i32> cells_;  // per triangle: first and last cell column and row (-1 large, -2 skipped)
  Vec<i32> cell_x0_, cell_x1_, cell_y0_, cell_y1_;
  // Per triangle with a finite box: xmin, xmax, ymin, ymax (the values the
  // box test of TRI3_BOXES_OVERLAP compares).
  Scratch<f64> boxes_;
  Scratch<i32> large_;
  i32 nlarge_ = 0;
  Scratch<i32> stamp_;
  i32 round_ = 0;
  Scratch<i32> buf_;
  CellLists lists_;
};

}  // namespace tarvik
