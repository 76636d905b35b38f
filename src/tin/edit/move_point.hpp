// Moving one vertex of a TIN to new plan coordinates without changing the
// triangles, accepted only when the triangulation stays valid around it.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// flag = 1 when the segment from point s to point e crosses or touches an
// outline edge of T/NB (NB(j, u) = 0) that has neither s nor e as an end
// (a proper crossing, a touch at an end, or both on one line), else 0.
void TIN_STAR_EDGE_VS_BORDER(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, const i32* NB,
                             i32 NT, i32 s, i32 e, i32& flag);

}  // namespace tarvik
