// Region queries of a traced section: which region holds a point, and the
// holes of a region (the loops inside its outer loop that lie in no other of
// those holes).
//
// A region is an outer loop (signed area at most 0, clockwise) with its
// holes (counter-clockwise loops). A row list names loop table rows, the
// outer row first. A ring set copies the loops of a region into one list,
// each loop followed by a 0, so that one crossing test sees the outer loop
// and its holes together.
#pragma once

#include "sections/sections.hpp"

namespace tarvik {

// Tolerances of the region queries and of the hole gathering (single
// precision).
inline constexpr f64 kOnLoopTol = f32(1e-6f);
inline constexpr f64 kRegionTol = f32(0.001f);

// Where loop b lies against loop a (rows of the loop table): 2 b inside a, 1
// a inside b, 0 apart, 3 undecided (every step of b on a, or b shorter than
// two entries). Tested at the midpoints of b's steps, then of a's; a loop of
// positive area is walked backwards.
// Steps that the two loops share (long against tol) are known to lie on the
// other loop and are passed over without the point test; the same answers as
// EDT_LOOP_INSIDE_LOOP_plain, which tests every step.
void EDT_LOOP_INSIDE_LOOP(const f64* pts, i32 ld, i32 ix, i32 iy, const i32* list, const i32* table,
                          i32 a, i32 b, f64 tol, i32& answer);
void EDT_LOOP_INSIDE_LOOP_plain(const f64* pts, i32 ld, i32 ix, i32 iy, const i32* list,
                                const i32* table, i32 a, i32 b, f64 tol, i32& answer);
// rows = (row, then every row of area 0 or more inside it, in table order);
// rows needs room for nloops entries.
void EDT_GATHER_HOLES(const f64* pts, i32 ld, i32 ix, i32 iy, const i32* list, const i32* table,
                      i32 nloops, i32 row, i32* rows, i32& nrows, f64 tol);
// The same testing every loop of area 0 or more (EDT_GATHER_HOLES passes
// over the loops whose boxes do not meet the outer loop's: same rows).
void EDT_GATHER_HOLES_plain(const f64* pts, i32 ld, i32 ix, i32 iy, const i32* list,
                            const i32* table, i32 nloops, i32 row, i32* rows, i32& nrows, f64 tol);
// EDT_REGION_AT_POINT_HOLES gathering the holes of every outer row, every
// nesting test a plain one (the export passes over outer rows whose boxes
// are off the point: the same answers for loops that do not cross).
i32 EDT_REGION_AT_POINT_HOLES_plain(const f64* pts, const i32* list, const i32* table, i32 nloops,
                                    f64 x, f64 y, i32* rows, i32& nrows, i32* ring, i32& code);
// Drops from rows(2..nrows) every hole that lies inside another of them.
void EDT_DROP_NESTED_HOLES(const f64* pts, i32 ld, i32 ix, i32 iy, const i32* list,
                           const i32* table, i32 nloops, i32* rows, i32& nrows, f64 tol);
// Removes from rows(2..nrows) the holes inside hole rows(p).
void EDT_DROP_HOLES_IN_HOLE(const f64* pts, i32 ld, i32 ix, i32 iy, const i32* list,
                            const i32* table, i32* rows, i32& nrows, i32 p, f64 tol);
// EDT_GATHER_HOLES then EDT_DROP_NESTED_HOLES.
void EDT_GATHER_HOLES_ALL(const f64* pts, i32 ld, i32 ix, i32 iy, const i32* list, const i32* table,
                          i32 nloops, i32 row, i32* rows, i32& nrows, f64 tol);
// The room a ring set needs for every loop of the table: the sum of
// last - first + 2 over the rows.
i64 EDT_RING_SET_ROOM(const i32* table, i32 nloops);
// Copies loop row r of the list, then a 0, to ring(count + 1..); count grows.
void EDT_RING_APPEND(const i32* list, const i32* table, i32 r, i32* ring, i32& count);

}  // namespace tarvik
