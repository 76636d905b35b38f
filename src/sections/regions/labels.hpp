// Region codes and labels of a traced section: recoding regions, and the
// labels (boxes with a code) that carry the codes of regions the borehole
// data cannot code: those that touch boreholes only at their tops or
// bottoms.
//
// A label is f64[4] (x min, y min, x max, y max) with a code in a parallel
// i32 list. L, the number of borehole points, is the last point of the last
// borehole table row; points 1..L are borehole points.
#pragma once

#include "sections/sections.hpp"

namespace tarvik {

// 1 when p is the first point of the first borehole row holding it as an
// end, 2 when the last, 0 when it ends no borehole.
i32 EDT_BOREHOLE_END_KIND(const i32* btab, i32 nb, i32 p);
// 1 when every borehole point of loop row (first..last - 1) ends a borehole.
i32 EDT_LOOP_ENDS_ONLY(const i32* btab, i32 nb, const i32* list, const i32* table, i32 row);
// 1 when every entry of loop row (first..last) lies above L.
i32 EDT_LOOP_OFF_BOREHOLES(const i32* btab, i32 nb, const i32* list, const i32* table, i32 row);
// 1 when every entry of loop row (first..last - 1) is at most L.
i32 EDT_LOOP_ONLY_BOREHOLES(const i32* btab, i32 nb, const i32* list, const i32* table, i32 row);
// The box of the non-zero entries list(first..last); (1e9, 1e9, -1e9, -1e9)
// when there are none.
void EDT_LOOP_BOX(const f64* pts, i32 ld, i32 ix, i32 iy, const i32* list, i32 first, i32 last,
                  f64* box);
// flag 1, the common box and its area when the two boxes overlap with room
// between them; otherwise flag, box and area 0.
void EDT_BOX_OVERLAP(const f64* box1, const f64* box2, i32& flag, f64* box, f64& area);
// The last row in table order that is outer (area at most 0), ends-only and
// whose box overlaps label k's with positive area, with that box; row 0 and
// box 0 when none.
void EDT_LABEL_TO_REGION(const f64* pts, const i32* btab, i32 nb, const f64* labels, i32 k,
                         const i32* list, const i32* table, i32 nloops, i32& row, f64* box);
// The rows of region r (r and, for an outer loop, its holes) and its ring
// set, copied as long as the loops fit into cap entries.
void EDT_REGION_RINGS(const f64* pts, const i32* list, const i32* table, i32 nloops, i32 r,
                      i32* rows, i32& nrows, i32* ring, i32& nring, i64 cap);
// Gives region r (rows, ring set) code c: labels for a region off the
// boreholes, otherwise the borehole pieces inside it.
void EDT_RECODE_REGION(i32* attr, const f64* pts, const i32* btab, i32 nb, const i32* list,
                       i32* table, i32 nloops, i32 r, i32 c, i32* rows, i32& nrows, i32* ring,
                       i32& nlabels, f64* labels, i32* lcodes);
// Code c for the layer of every piece (i, i + 1) of borehole row b whose
// midpoint lies inside ring(1..nring): the code below i and above i + 1.
void EDT_SET_BOREHOLE_CODE(i32* attr, const f64* pts, const i32* btab, i32 b, const i32* ring,
                           i32 nring, i32 c);
// The first outer, ends-only row whose loop holds (x, y); 0 when none.
i32 EDT_REGION_AT_POINT_R27(const f64* pts, const i32* btab, i32 nb, const i32* list,
                            const i32* table, i32 nloops, f64 x, f64 y);
// The label whose box overlaps box with the largest positive area (the first
// on a tie); 0 when none.
i32 EDT_BEST_LABEL_OVERLAP(const f64* labels, i32 nlabels, const f64* box);

}  // namespace tarvik
