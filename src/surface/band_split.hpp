// Contour bands of one triangle: the triangle split along the contour lines
// of a list of levels into band polygons, over a small point table of its
// vertices and the points where the levels cut its edges.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"

namespace tarvik {

// Capacity of every work table of the split (level segments, work list,
// edge list, and the band builder's part table, rings and point rings).
inline constexpr i32 kSplitWorkCap = 200;
// Crossing levels the work tables hold: the edge list takes 9 + 9 entries
// per crossing level.
inline constexpr i32 kSplitMaxLevels = (kSplitWorkCap - 9) / 9;  // 21

// Codes of CNT_SPLIT_TRIANGLE beyond the band builder's 1 to 7.
inline constexpr i32 kSplitTooManyLevels = 8;  // more levels cross than the work tables hold
inline constexpr i32 kSplitPointsFull = 9;     // PTS has no room for a vertex or level point

// The level segments of the triangle: for each level of LEV(1..NLEV), in list
// order, that lies strictly between the lowest and the highest vertex height
// and crosses the triangle (heights within 0.001 of it shifted up by 0.001,
// then TRI3_LEVEL_CROSS), a record (xA, yA, level, xB, yB, level) in
// SEG[6, CAP]. Returns 0, or 1 when a further segment did not fit (the
// segments found so far stay).
i32 CNT_TRI_LEVEL_SEGMENTS(f64 X1, f64 Y1, f64 Z1, f64 X2, f64 Y2, f64 Z2, f64 X3, f64 Y3, f64 Z3,
                           const f64* LEV, i32 NLEV, i32& NSEG, f64* SEG, i32 CAP);

// Splits the triangle (any orientation) along the levels LEV(1..NLEV) (any
// order) into band polygons. PTS[3, PMAX] gets the vertices as points 1 to 3
// and the level points (z = their level) in order of first use, a point
// within 0.001 of an earlier one on both axes being reused; L[LMAX] and
// PARTS[2, PARTMAX] get the polygons in the format of CNT_BAND_POLYGONS,
// each band a closed clockwise ring. A triangle that no level crosses gives
// L = 1, 2, 3 (not closed, in the given orientation) and PARTS = (1, 3).
// Returns 0; 1 to 7 from the band builder (6 L full, 7 PARTS full: the
// polygons written so far stay); 8 when more than 21 levels cross (nothing
// written) or the noded segments do not fit the work tables; 9 when PTS is
// full (nothing written when PMAX < 3). On 6 and 7 for a triangle that no
// level crosses, L, NL, PARTS and NPARTS stay as passed.
i32 CNT_SPLIT_TRIANGLE(f64 X1, f64 Y1, f64 Z1, f64 X2, f64 Y2, f64 Z2, f64 X3, f64 Y3, f64 Z3,
                       const f64* LEV, i32 NLEV, f64* PTS, i32& NPTS, i32 PMAX, i32* L, i32& NL,
                       i32 LMAX, i32* PARTS, i32& NPARTS, i32 PARTMAX);
// The same by noding the outline with the level segments and tracing the
// faces of the result (CNT_BAND_POLYGONS) for every triangle; the reference
// that CNT_SPLIT_TRIANGLE agrees with.
i32 CNT_SPLIT_TRIANGLE_plain(f64 X1, f64 Y1, f64 Z1, f64 X2, f64 Y2, f64 Z2, f64 X3, f64 Y3,
                             f64 Z3, const f64* LEV, i32 NLEV, f64* PTS, i32& NPTS, i32 PMAX,
                             i32* L, i32& NL, i32 LMAX, i32* PARTS, i32& NPARTS, i32 PARTMAX);

}  // namespace tarvik
