// Clothoids leaving a straight: the routines of this topic that only the
// kernel itself calls. Those that the higher subsystems call are declared in
// alignment/kernel/kernel.hpp, which this header includes.
#pragma once

#include "alignment/kernel/kernel.hpp"

namespace tarvik {

// The zero-length clothoid at S on the straight P1 -> P2 into radius R:
// R1 = -R1value for R < 0, else +R1value; R2 = |R|; L = 0; (nx, ny) = S;
// p = n = 0; the centre |R| left (R < 0) or right (R > 0) of the straight at
// S, not written for R = 0; DX, DY the vector from S to the point
// 10 + |P1P2| ahead on the straight. Note the order: R before the start.
void CLO_BY_ANGLE_SMALL(f64 x1, f64 y1, f64 x2, f64 y2, f64 R, f64 xs, f64 ys, f64 R1value, f64& cx,
                        f64& cy, f64& nx, f64& ny, f64& p, f64& n, f64& R1, f64& R2, f64& L, f64& X,
                        f64& Y, f64& DX, f64& DY);

}  // namespace tarvik
