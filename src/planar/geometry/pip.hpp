// Point in polygon by crossings of the horizontal line through the point, and
// the ring, polyline and triangle routines built on it.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "planar/planar.hpp"

namespace tarvik {

// The point of B that decides PIP_RING_PAIR; (-999999, -999999) when none.
void PIP_PAIR_TEST_POINT(const i32* list, i32 firstA, i32 lastA, i32 firstB, i32 lastB, f64& x,
                         f64& y, const f64* P, i32 n, i32 ix, i32 iy);
// PIP_DROP_TRIS_OUTSIDE by a scan of the whole triangle table per deletion
// and a plain point test per triangle: the reference of the fast routine.
void PIP_DROP_TRIS_OUTSIDE_plain(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32* NB, i32& NT,
                                 const i32* ring, i32 nring);
// Whether every entry of the neighbour table NB(1..3, 1..NT) is 0 or names
// a triangle 1..NT whose own entries name it back: then the neighbours of a
// triangle hold every entry that names it. Each entry that names a higher
// triangle is checked there, and counts the entries of that triangle naming
// it back; the entries naming lower triangles must all have been so counted.
bool PIP_LINKS_NAMED_BACK(const i32* NB, i32 NT);
// The same by a look at the named triangle for every entry (the reference).
bool PIP_LINKS_NAMED_BACK_plain(const i32* NB, i32 NT);
// Below this many polygon entries PIP_MARK_SEGS_IN_OR_ON runs the plain
// crossing scan, as quick there as the banded index.
inline constexpr i32 kMarkIndexMin = 64;
// PIP_MARK_SEGS_IN_OR_ON by a plain point test per edge (the reference).
void PIP_MARK_SEGS_IN_OR_ON_plain(const f64* P, i32 n, i32 ix, i32 iy, const i32* polygon,
                                  i32 npolygon, i32* list, i32 count);

}  // namespace tarvik
