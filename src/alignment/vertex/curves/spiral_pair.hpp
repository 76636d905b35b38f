// Symmetric clothoid pair at a vertex: the routines of this topic that only
// the subsystem itself calls. Those that other subsystems and the entry
// points call are declared in alignment/vertex/vertex.hpp, which this header
// includes.
#pragma once

#include "alignment/vertex/vertex.hpp"

namespace tarvik {

// The pair construction by the start tangent point (XT, YT), used unchanged
// as element 1's start; A = |T - V| / U6, R = U12 A. Arguments as
// VTX_SPIRALS_BY_START, with the tangent-intersection points in place of the
// tangent vectors. Returns 0, 6 or 7 (nothing written).
i32 VTX_SPIRALS_CORE_START(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 XT, f64 YT, f64& XC,
                           f64& YC, f64& shift, f64& apex, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X,
                           f64& E1Y, f64& P1x, f64& P1y, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X,
                           f64& E2Y, f64& P2x, f64& P2y);
// The same by the end tangent point: the start lies at its distance from V
// on the back tangent.
i32 VTX_SPIRALS_CORE_END(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 XT, f64 YT, f64& XC,
                         f64& YC, f64& shift, f64& apex, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X,
                         f64& E1Y, f64& P1x, f64& P1y, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X,
                         f64& E2Y, f64& P2x, f64& P2y);
// The same by the length L of one clothoid; R receives the apex radius.
i32 VTX_SPIRALS_CORE_L(f64 x1, f64 y1, f64 xv, f64 yv, f64 x2, f64 y2, f64 L, f64& R, f64& XC,
                       f64& YC, f64& shift, f64& apex, f64& E1R1, f64& E1R2, f64& E1L, f64& E1X,
                       f64& E1Y, f64& P1x, f64& P1y, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X,
                       f64& E2Y, f64& P2x, f64& P2y);
// Clothoid parameter of the clothoid from a straight that turns tau into the
// radius R (A = sqrt(2 tau) R), and of the one of length L (A = L / sqrt(2 tau)).
f64 VTX_CLOTHOID_A_FROM_TAU_R(f64 tau, f64 R);
f64 VTX_CLOTHOID_A_FROM_TAU_L(f64 tau, f64 L);

}  // namespace tarvik
