// Triangulation of the points inside one closed polygon without a bucket grid:
// ear clipping of the polygon, Delaunay swap passes over the whole table, and
// insertion of every point by a search over all triangles. Meant for small
// point sets and small polygons; the cost of the insertion grows with the
// number of points times the number of triangles.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// TIN_SWAP_PASSES, telling whether it stopped on a pass that made no swap
// and met only links that name each other both ways: the tables are then
// legal corner by corner, and legalising every corner again in table order
// (TIN_CAVITY_SWAP) would run the same tests to the same answers.
i32 TIN_SWAP_PASSES(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY,
                    bool& settled);
// The same passes making every swap test, where TIN_SWAP_PASSES does not
// test again an edge whose two triangles were not written since its test
// answered "no swap" (same tables, status and settled flag).
i32 TIN_SWAP_PASSES_plain(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY,
                          bool& settled);
// Inserts point p into the first triangle 1..NT that takes it (see
// TIN_INSERT_POINT); NT = -1 after an overflow.
void TIN_RESWAP_AROUND(const f64* PT, i32 LD, i32 IX, i32 IY, f64 tol, i32* T, i32* NB, i32& NT,
                       i32 NTMAX, i32 p);
// Offers p to triangle t: split inside, edge split (undone when a triangle
// would turn over), nothing at a vertex nor near an edge whose triangle
// across holds p already; legalised afterwards. done = 1 when p is dealt
// with.
void TIN_INSERT_POINT(const f64* PT, i32 LD, i32 IX, i32 IY, f64 tol, i32* T, i32* NB, i32& NT,
                      i32 NTMAX, i32 p, i32 t, i32& done);

}  // namespace tarvik
