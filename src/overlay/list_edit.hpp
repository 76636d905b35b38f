// Small edits of index lists shared by the noding routines: room checks,
// insertion behind a position, and the height of a new crossing point.
// Private to the overlay folder.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "planar/planar.hpp"

namespace tarvik::detail {

// Opens a gap after position pos (the segment's first entry) and writes v.
inline void insert_after(i32* list, i32& count, i32 capacity, i32 pos, i32 v) {
  LST_INSERT_ROW(list, 1, count, pos + 1);
  Vec<i32>(list, capacity)(pos + 1) = v;
}

// Room for m more entries (computed wide: capacity may be near the i32 limit).
inline bool has_room(i32 count, i32 capacity, i32 m) {
  return static_cast<i64>(count) + m <= capacity;
}

// insert_after when the list has room for one more entry; false, nothing
// changed, when it has not.
inline bool insert_if_room(i32* list, i32& count, i32 capacity, i32 pos, i32 v) {
  if (!has_room(count, capacity, 1)) return false;
  insert_after(list, count, capacity, pos, v);
  return true;
}

// v, then w behind it, after position pos when the list has room for both;
// false, nothing changed, when it has not.
inline bool insert_two_if_room(i32* list, i32& count, i32 capacity, i32 pos, i32 v, i32 w) {
  if (!has_room(count, capacity, 2)) return false;
  insert_after(list, count, capacity, pos, v);
  insert_after(list, count, capacity, pos + 1, w);
  return true;
}

// Height of the crossing point (x, y) of segments a1-a2 and b1-b2: the mean
// of the heights interpolated along both, or the first one's when either
// has none.
inline f64 crossing_height(const Mat<f64>& P, i32 IX, i32 IY, i32 IZ, i32 a1, i32 a2, i32 b1,
                           i32 b2, f64 x, f64 y) {
  const f64 z1 =
      PLN_INTERP_Z(P(IX, a1), P(IY, a1), P(IZ, a1), P(IX, a2), P(IY, a2), P(IZ, a2), x, y);
  const f64 z2 =
      PLN_INTERP_Z(P(IX, b1), P(IY, b1), P(IZ, b1), P(IX, b2), P(IY, b2), P(IZ, b2), x, y);
  return (z1 > kNoValue && z2 > kNoValue) ? (z1 + z2) / 2.0 : z1;
}

}  // namespace tarvik::detail
