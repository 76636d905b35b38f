// Tangent circles and common tangents: the routines of this topic that only
// the kernel itself calls. Those that the higher subsystems call are
// declared in alignment/kernel/kernel.hpp, which this header includes.
#pragma once

#include "alignment/kernel/kernel.hpp"

namespace tarvik {

// Outer common tangent of a small circle (Cs, rs) and a larger one (Cl, rl),
// rl - rs >= tol, through their outer centre of similitude: ts on the small
// circle and tl on the large one, both left of Cs -> Cl. Not written when one
// circle lies inside the other.
void CIR_TANGENT_LINES_CORE(f64 csx, f64 csy, f64 rs, f64 clx, f64 cly, f64 rl, f64& tsx, f64& tsy,
                            f64& tlx, f64& tly, f64 tol);

}  // namespace tarvik
