// Splitting the segments of a working list at the surface points that lie
// on them, found through a bucket index of the point table (the grid record
// of tin/grid_record.hpp, CELLS[NCX, NCY] with the first point of each cell,
// LINKS with the next point of its cell, kEndOfCell or 0 at the end).
#pragma once

#include "route/route.hpp"

namespace tarvik {

// The cells (first and last column c0..c1, row r0..r1) of the rectangle
// between the cells of the two ends of the part of segment (x1, y1) - (x2,
// y2) inside the grid's extent; all four 0 when no part lies inside or the
// record describes no grid. Ends on the extent's far side take the last
// column or row.
void DRZ_SEGMENT_CELL_RANGE(f64 x1, f64 y1, f64 x2, f64 y2, i32& c0, i32& c1, i32& r0, i32& r1,
                            const f64* GRID);
// Inserts into every segment LIST(b), LIST(b + 1) with two positive entries
// the first registered point (other than its ends) that lies within tol of
// it, or within 0.001 of its length (PLN_POINT_VS_SEG), and goes on with the
// segment up to that point; the points are looked for row by row, column
// by column, each cell's chain in order, in the cells of the segment's
// rectangle (DRZ_SEGMENT_CELL_RANGE). NLINKS: the entries of LINKS (the
// points registered are 1..NLINKS; a chain stops at a larger number, and
// after NLINKS links). Returns 0, or 1 when the list (capacity CAPL) has no
// room for one more entry and a point is to be inserted (count then CAPL - 1
// or more, the list as far as the splitting got). The entries past
// count are work space. A search from one end that comes back to an end it
// had before would insert the same points over and over: the list is then
// filled with them without searching on (the same list).
i32 DRZ_SPLIT_BY_GRID(i32* LIST, i32& count, i32 CAPL, const f64* P, i32 LD, i32 IX, i32 IY,
                      f64 tol, const i32* CELLS, const i32* LINKS, const f64* GRID, i32 NLINKS);
// The same through every cell of the rectangle, moving the tail of the
// list up one entry for every point inserted and searching on through every
// cycle (the reference of the above, which visits only the cells within
// reach of the segment: the same points in the same order when each point
// is registered in the cell of its place).
i32 DRZ_SPLIT_BY_GRID_plain(i32* LIST, i32& count, i32 CAPL, const f64* P, i32 LD, i32 IX, i32 IY,
                            f64 tol, const i32* CELLS, const i32* LINKS, const f64* GRID,
                            i32 NLINKS);

}  // namespace tarvik
