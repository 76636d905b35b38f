// The bucket grid of a point table as the triangulators, the point index and
// its readers share it: the GridRecord f64[12], the cell table CELL[nx, ny]
// (ix fastest; the first point of each cell, 0 when empty) and the link table
// NEXT (the next point of the same cell, kEndOfCell after the last one, 0
// for a point in no cell).
#pragma once

#include <cmath>
#include <cstdint>

#include "base/table_view.hpp"

namespace tarvik {

// Slots of the GridRecord, 1-based.
namespace gr {
inline constexpr i32 kSize = 12;
inline constexpr i32 kXmin = 1;  // box of the grid
inline constexpr i32 kYmin = 2;
inline constexpr i32 kXmax = 3;
inline constexpr i32 kYmax = 4;
inline constexpr i32 kCellWidth = 5;  // cell sizes
inline constexpr i32 kCellHeight = 6;
inline constexpr i32 kNx = 7;  // cell counts, held as reals (read with count_of)
inline constexpr i32 kNy = 8;
inline constexpr i32 kXyTol = 9;     // xy tolerance
inline constexpr i32 kZTol = 10;     // z tolerance (0 without heights)
inline constexpr i32 kSpacing = 11;  // mean point spacing
inline constexpr i32 kMarker = 12;   // -999999
}  // namespace gr

// NEXT entry of the last point of a cell.
inline constexpr i32 kEndOfCell = 888888888;

// A cell count held as a real in the record: rounded to the nearest whole
// number (trunc(v + 0.5)), 0 when that is below 1 or NaN, INT32_MAX at most.
inline i32 count_of(f64 v) {
  const f64 r = std::trunc(v + 0.5);
  if (!(r >= 1.0)) return 0;
  if (r >= 2147483647.0) return INT32_MAX;
  return static_cast<i32>(r);
}

}  // namespace tarvik
