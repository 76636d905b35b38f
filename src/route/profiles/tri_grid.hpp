// A grid of the boxes of a triangle table's live triangles, for the profile,
// draping and zoning routines: the triangles that may hold a point, or that
// may reach into a box, are handed over in ascending number, so that the
// first one passing a routine's own test is the one a scan of the whole
// table in table order would have found.
#pragma once

#include "base/grid_index.hpp"
#include "base/scratch.hpp"
#include "base/table_view.hpp"

namespace tarvik {

class ProfileTriGrid {
 public:
  // Files the live triangles of T(1..NT) (first vertex positive; the vertex
  // numbers must name points of PT) by their boxes grown by margin on every
  // side. A triangle with a coordinate that is not finite, or one covering
  // many cells, is handed to every search. False when the storage cannot be
  // had: the caller scans the table.
  bool build(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT, f64 margin);

  // The first triangle, ascending, among those whose grown box holds (x, y)
  // for which test(t) is true; 0 when none is. A point that is not finite
  // is offered every live triangle.
  template <class Test>
  i32 first_at(f64 x, f64 y, Test test) const {
    if (!(std::isfinite(x) && std::isfinite(y))) {
      for (i32 t = 1; t <= nt_; ++t)
        if (live_(t) && test(t)) return t;
      return 0;
    }
    const i32 c = ay_.cell(y) * ax_.cells + ax_.cell(x);
    const i32* a = cells_.begin(c);
    const i32* ae = cells_.end(c);
    const i32* b = large_.data();
    const i32* be = b + nlarge_;
    // Both lists ascend: walk them merged.
    while (a != ae || b != be) {
      i32 t = 0;
      if (b == be || (a != ae && *a < *b)) {
        t = *a++;
      } else {
        t = *b++;
      }
      if (test(t)) return t;
    }
    return 0;
  }

  // The live triangles whose grown boxes may meet the box [xmin, xmax] x
  // [ymin, ymax], ascending, into list(); returns their count (a box that is
  // not finite gets every live triangle).
  i32 in_box(f64 xmin, f64 ymin, f64 xmax, f64 ymax);
  const i32* list() const { return out_.data(); }

 private:
  Vec<i8> live_;
  i32 nt_ = 0;
  GridAxis ax_, ay_;
  Scratch<i8> livebuf_;
  Scratch<i32> large_;
  i32 nlarge_ = 0;
  CellLists cells_;
  Scratch<i32> out_;
  Scratch<i32> stamp_;
  i32 mark_ = 0;
};

}  // namespace tarvik
