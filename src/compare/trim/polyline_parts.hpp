// The reading of a coordinate polyline into an IndexList of point numbers,
// shared by the region contour of the trimming and that of the clip of two
// surfaces (they differ in their marker values and in what follows).
#pragma once

#include "base/table_view.hpp"

namespace tarvik::detail {

// Marker values of x that end a part open or closed.
struct PartMarkers {
  f64 open;
  f64 closed;
  bool is_marker(f64 x) const { return x == open || x == closed; }
};

// Reads the columns of R[dim, n] into C (capacity capC), count nC: each
// vertex column is looked up or appended by lookup(x, y, z, index) (index
// -1: the table is full) with z = row 3 when dim is 3, else no_height. A
// marker column ends the current part: `open` leaves it, `closed` repeats
// its first point unless that is the last entry; the next vertex starts a
// new part after a 0. A vertex equal to the last entry is not appended
// again, except as the second entry of the list. A marker in the first
// column, or right after another marker, ends nothing more and is skipped,
// so no vertex is ever read from a marker column. Each vertex is looked up
// before the room for its entry is tested. Returns 0, 1 (table full) or 2
// (C full).
template <class Lookup>
i32 read_polyline_parts(const f64* R, i32 dim, i32 n, PartMarkers mk, f64 no_height, i32* C,
                        i32& nC, i32 capC, Lookup lookup) {
  nC = 0;
  if (n <= 0) return 0;
  const Mat<const f64> r(R, dim, n);
  const Vec<i32> c(C, capC < 0 ? 0 : capC);
  auto vertex = [&](i32 j, i32& index) {
    const f64 z = dim == 3 ? r(3, j) : no_height;
    lookup(r(1, j), r(2, j), z, index);
    return index >= 1;
  };
  auto append = [&](i32 v) {
    if (nC >= capC) return false;
    c(++nC) = v;
    return true;
  };
  i32 j = 1;
  while (j <= n && mk.is_marker(r(1, j))) ++j;
  if (j > n) return 0;
  i32 first = 0;
  if (!vertex(j, first)) return 1;
  if (!append(first)) return 2;
  for (i32 col = j + 1; col <= n; ++col) {
    const f64 x = r(1, col);
    if (mk.is_marker(r(1, col - 1))) {
      if (mk.is_marker(x)) continue;
      if (!append(0)) return 2;
      if (!vertex(col, first)) return 1;
      if (!append(first)) return 2;
    } else if (x == mk.open) {
      // the part stays open
    } else if (x == mk.closed) {
      if (nC == 1 || c(nC) != first) {
        if (!append(first)) return 2;
      }
    } else {
      i32 index = 0;
      if (!vertex(col, index)) return 1;
      if (nC == 1 || c(nC) != index) {
        if (!append(index)) return 2;
      }
    }
  }
  return 0;
}

}  // namespace tarvik::detail
