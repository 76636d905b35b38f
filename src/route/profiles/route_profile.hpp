// The ground profile of a TIN along a route of straights, arcs and
// clothoids: route vertices and triangle-edge crossings in station order,
// cut where the route passes from one side of the caller's rings to the
// other.
#pragma once

#include "route/route.hpp"

namespace tarvik {

// Deletes, within rows max(first, 2)..last of ROWS[4, *], every row whose
// station (row 4) equals that of the last row kept before it within TOL.
void GPR_DROP_EQUAL_STATIONS(f64* ROWS, i32 first, i32 last, i32& NPROF, f64 TOL);
// Sorts rows first..last of ROWS[4, *] ascending by station, as the
// exchange sort PTB_SORT_ROWS does (equal stations keep the order that sort
// gives them), by a comparison sort where the result is the same.
void GPR_SORT_ROWS_BY_STATION(f64* ROWS, i32 first, i32 last);
// Sorts records first..last of ROWS[n, *] ascending by row key, exchanging
// rows r1..r2 of two records and their nb bytes of FLAGS[nb, *] (none when
// nb is 0): the exchange sort (for each record i, every later record whose
// key is smaller is swapped with it), by a comparison sort where the result
// is the same.
void GPR_SORT_BY_STATION(f64* ROWS, i32 n, i32 first, i32 last, i32 r1, i32 r2, i32 key,
                         i8* FLAGS, i32 nb);
// The exchange sort itself: the reference of the faster path.
void GPR_SORT_BY_STATION_plain(f64* ROWS, i32 n, i32 first, i32 last, i32 r1, i32 r2, i32 key,
                               i8* FLAGS, i32 nb);

}  // namespace tarvik
