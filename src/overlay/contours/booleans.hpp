// Contour Boolean operations: intersection, difference and the cleaned
// intersection. The pipelines are declared in overlay/overlay.hpp; the
// clean-up steps of the result are declared here.
#pragma once

#include "overlay/overlay.hpp"

namespace tarvik {

// Cleans a result ring list: self-noding (rows IX, IY, IZ; IZ <= 0 no
// heights), repeats dropped, rings split at touching points, edges that occur
// twice removed and the rest re-chained, parts of fewer than four entries
// (no area: a list of one or two entries is emptied) removed, rings
// oriented (outer clockwise, holes counter-clockwise). status 0; 1 R full
// during the noding or the split; 2 R full while re-chaining; 3 the pair
// table (also the part table of the split and of the orientation) is full; 4
// the point table filled during the noding (the result is only partly
// noded); -1 a ring is not closed (rings not oriented).
void CB_CLEAN_RESULT(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* R, i32& countR,
                     i32 capR, i32* pairs, i32 pairCap, f64 tol, i32& status);
// Orients the rings of a result: all clockwise, then every ring lying inside
// an odd number of the others counter-clockwise. parts[2, partCap] is work
// space for the part table. status 0; 1 the part table is full (nothing
// changed); -1 a part is not closed (nothing changed).
void CB_ORIENT_RESULT_PARTS(const f64* PT, i32 LD, i32 IX, i32 IY, i32* list, i32 count, i32* parts,
                            i32 partCap, i32& status);

}  // namespace tarvik
