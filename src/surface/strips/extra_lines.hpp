// Extra lines of a strip (break lines inside the slope face): entered into
// the point table and the extra list, noded with the strip outline and cut
// to the pieces inside it, open ends lengthened to reach the outline.
#pragma once

#include "surface/surface.hpp"

namespace tarvik {

// The most extra lines, and the most pieces of one lengthened line.
inline constexpr i32 kStripExtraLines = 500;
inline constexpr i32 kStripKeepParts = 100;
// How far an extra line's open end is carried before it is cut back at the
// outline.
inline constexpr f64 kStripLengthen = 1000.0;

// The extra points and lines XP[3, NXP] into PT and IXP (NIXP from 0), cut
// to the outline IB (the outline gains the meeting points); every line end
// that is no outline vertex is carried kStripLengthen along its end segment
// and the line cut back at the outline, keeping the pieces that hold its
// last inner vertex. W holds one line (MIXP + 2 entries). 0 done (also with
// NIB = 0 or NXP = 0); 1 the point table full; 4 the extra list too small or
// full; 5 the outline or the clip overflowed, or a lengthened line
// overflowed MIXP; 7 more than kStripExtraLines lines, a line longer than
// MIXP, or the outline or clip overflowed for a lengthened line.
i32 STP_EXTRA_POINTS(const f64* XP, i32 NXP, f64 TOL, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ,
                     i32& N, i32 NMAX, i32* IXP, i32& NIXP, i32 MIXP, i32* IB, i32& NIB, i32 MIB,
                     i32* W);

// Nodes L with the outline IB (OVL_NODE_WITH_TABLE) and keeps its pieces
// inside (PIP_CLIP_POLYLINE). 0; 1 point table full; 2 L full; 3 IB full or
// the clip overflowed.
i32 STP_CLIP_TO_OUTLINE(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* IB,
                        i32& NIB, i32 MIB, i32* L, i32& NL, i32 ML, f64 TOL);

// Of the parts of L, keeps those that hold v before their last entry; with
// one part (or more than kStripKeepParts) nothing is done.
void STP_KEEP_PARTS_WITH(i32* L, i32& NL, i32 v);

}  // namespace tarvik
