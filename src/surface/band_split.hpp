// Contour bands of one triangle: the triangle split along the contour lines
// of a list of levels into band polygons, over a small point table of its
// vertices and the points where the levels cut its edges. CNT_SPLIT_TRIANGLE
// itself is declared in surface/surface.hpp.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "surface/surface.hpp"

namespace tarvik {

// Capacity of every work table of the split (level segments, work list,
// edge list, and the band builder's part table, rings and point rings).
inline constexpr i32 kSplitWorkCap = 200;
// Crossing levels the work tables hold: the edge list takes 9 + 9 entries
// per crossing level.
inline constexpr i32 kSplitMaxLevels = (kSplitWorkCap - 9) / 9;  // 21

// The level segments of the triangle: for each level of LEV(1..NLEV), in list
// order, that lies strictly between the lowest and the highest vertex height
// and crosses the triangle (heights within 0.001 of it shifted up by 0.001,
// then TRI3_LEVEL_CROSS), a record (xA, yA, level, xB, yB, level) in
// SEG[6, CAP]. Returns 0, or 1 when a further segment did not fit (the
// segments found so far stay).
i32 CNT_TRI_LEVEL_SEGMENTS(f64 X1, f64 Y1, f64 Z1, f64 X2, f64 Y2, f64 Z2, f64 X3, f64 Y3, f64 Z3,
                           const f64* LEV, i32 NLEV, i32& NSEG, f64* SEG, i32 CAP);

// The same by noding the outline with the level segments and tracing the
// faces of the result (CNT_BAND_POLYGONS) for every triangle; the reference
// that CNT_SPLIT_TRIANGLE agrees with.
i32 CNT_SPLIT_TRIANGLE_plain(f64 X1, f64 Y1, f64 Z1, f64 X2, f64 Y2, f64 Z2, f64 X3, f64 Y3, f64 Z3,
                             const f64* LEV, i32 NLEV, f64* PTS, i32& NPTS, i32 PMAX, i32* L,
                             i32& NL, i32 LMAX, i32* PARTS, i32& NPARTS, i32 PARTMAX);

}  // namespace tarvik
