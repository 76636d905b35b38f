// Trimming long edges from the border of a TIN, and the outline of what
// remains.
//
// An edge is long when L^2 < its squared length, so an edge of exactly L
// stays. Triangles are deleted with TIN_DELETE_TRIANGLE (the last triangle
// moves into the freed column; the links stay consistent).
#pragma once

#include "tin/tin.hpp"

namespace tarvik {

// Deletes every triangle with a long edge (interior ones too, which may cut
// the TIN into parts), then writes the outline as TIN_TRIM_LONG_EDGES does.
i32 TIN_TRIM_ALL_LONG(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32* NB, i32& NT, f64 L,
                      i32* BND, i32& NBND, i32 BNDMAX, i32* PW);
// One border pass: every triangle with a long edge on the border (neighbour
// entry below 1) is deleted, the triangle moved into its column examined
// next. Triangles exposed at higher columns are met in the same pass, those
// at lower columns in the next. Returns 0.
i32 TIN_TRIM_BORDER_PASS(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32* NB, i32& NT, f64 L);

}  // namespace tarvik
