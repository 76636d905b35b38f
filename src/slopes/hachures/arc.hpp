// Hachures of an arc zone (the zone of a top-line arc): radial strokes on
// rays through the arc's centre, their feet evenly spaced along the arc, an
// even number of spacings apart between the zone's ends on it.
#pragma once

#include "slopes/hachures/strokes.hpp"

namespace tarvik {

inline constexpr f64 kHchFullTurn = f32(6.28f);  // the bound of a sweep, radians

// Side 1 when the zone lies on the centre's side of the arc (Mid its middle
// point), 2 outside (also when the line through C and Mid misses the zone).
// status 1 when the test line cannot be clipped.
void HCH_ARC_SIDE(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, const i32* Z, i32 m, f64 cx,
                  f64 cy, f64 midx, f64 midy, i32& side, i32& status);
// The zone's ends S1, S2 on the arc (positions tf, tl) and its angular
// limits T, U as seen from C: outside the circle, and inside it. Z(tf) and
// Z(tl) must be point numbers of the table.
void HCH_ARC_LIMITS(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* Z, i32 m, i32 tf, i32 tl,
                    f64 cx, f64 cy, f64 midx, f64 midy, f64* S1, f64* S2, f64* T, f64* U);
void HCH_ARC_LIMITS_INNER(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* Z, i32 m, i32 tf,
                          i32 tl, f64 cx, f64 cy, f64 midx, f64 midy, f64* S1, f64* S2, f64* T,
                          f64* U);
// The spacing e along the arc (an even number of them from S1 to S2) and
// the first foot Q, an even number of spacings from S1 towards T.
void HCH_ARC_POINT(f64 step, const f64* S1, const f64* S2, f64 cx, f64 cy, f64 rs, const f64* T,
                   f64& e, f64& qx, f64& qy);
// The strokes of a zone outside the circle (rays from the arc outwards) and
// inside it (rays from the arc to the centre). status 0, 4 (the shared-edge
// cut failed) or the placement's. Where tf or tl of the cleaned copy holds
// no point of 1..N (a separator the cut put there, or past its count), no
// stroke is drawn (status 0).
void HCH_ARC_ZONE_STROKES(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, i32* Z, i32 m, i32 tf,
                          i32 tl, i32 bf, i32 bl, i32 mode, f64 L1, f64 L2, f64 ref, f64 step,
                          i32 endh, f64 midx, f64 midy, f64 cx, f64 cy, f64* S1, i32& n1,
                          i32 cap1, f64* S2, i32& n2, i32 cap2, i32& status);
void HCH_ARC_ZONE_STROKES_REV(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 NMAX, i32* Z, i32 m,
                              i32 tf, i32 tl, i32 bf, i32 bl, i32 mode, f64 L1, f64 L2, f64 ref,
                              f64 step, i32 endh, f64 midx, f64 midy, f64 cx, f64 cy, f64* S1,
                              i32& n1, i32 cap1, f64* S2, i32& n2, i32 cap2, i32& status);

}  // namespace tarvik
