// Asymmetric clothoid pair at a vertex: the routines of this topic that only
// the subsystem itself calls. Those that other subsystems and the entry
// points call are declared in alignment/vertex/vertex.hpp, which this header
// includes.
#pragma once

#include "alignment/vertex/vertex.hpp"

namespace tarvik {

// The split of the deflection pi - e by the ratio K = tau1 / tau2 (K >= 0,
// +infinity allowed): b = (pi - e) / 2, d = (K - 1) b / (K + 1) (d = b for
// an infinite K), tau1 = b + d, tau2 = b - d. Returns 1 when K equals 1
// within 1e-4 (d = 0, tau1 and tau2 not written), else 0.
i32 VTX_SPIRAL_ANGLE_SPLIT(f64 K, f64 e, f64& tau1, f64& tau2, f64& d);

// The pair whose larger angle b + |d| lies on the side of the first point
// (ax, ay), at the apex radius R: fail = 1 (nothing else written) when that
// angle reaches pi/2 less one arc-minute or the smaller one would be
// negative; else fail = 0 with the apex circle's centre, shift 1, S1,
// shift 2, S2 (the apex's distances along its normal to each tangent line)
// and both elements, each with its tangent-intersection point (E1PX, E1PY),
// (E2PX, E2PY) in place of the tangent vector. A smaller angle within one
// arc-minute of 0 gives no second clothoid: element 2 is then a point
// element at the end of element 1 (R1 = +-R, R2 = R, length 0) whose
// tangent-intersection point lies R along the ahead tangent's travel, and
// shift 2 = S2 = 0.
void VTX_SPIRALS_ASYM_BUILD(f64 ax, f64 ay, f64 xv, f64 yv, f64 bx, f64 by, f64 R, f64 dabs,
                            i32& fail, f64& XC, f64& YC, f64& shift1, f64& S1, f64& shift2, f64& S2,
                            f64& E1R1, f64& E1R2, f64& E1L, f64& E1X, f64& E1Y, f64& E1PX,
                            f64& E1PY, f64& E2R1, f64& E2R2, f64& E2L, f64& E2X, f64& E2Y,
                            f64& E2PX, f64& E2PY);

// Turns a pair built on the exchanged figure (from X2) into the pair seen
// from X1: both elements described from their ends and exchanged, shift 1
// with shift 2 and S1 with S2. A point element (length 0) is turned round
// in place: its tangent vector reversed, R1 = -+1e20 by the sign rule of a
// reversed element, R2 = |R1|.
void VTX_SPIRALS_ASYM_FINISH(f64& shift1, f64& S1, f64& shift2, f64& S2, f64& E1R1, f64& E1R2,
                             f64& E1L, f64& E1X, f64& E1Y, f64& E1PX, f64& E1PY, f64& E2R1,
                             f64& E2R2, f64& E2L, f64& E2X, f64& E2Y, f64& E2PX, f64& E2PY);

}  // namespace tarvik
