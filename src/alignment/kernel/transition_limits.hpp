// Transition parameter limits and egg shapes: the routines of this topic
// that only the kernel itself and the entry points call. Those that the
// higher subsystems call are declared in alignment/kernel/kernel.hpp, which
// this header includes.
#pragma once

#include "alignment/kernel/kernel.hpp"

namespace tarvik {

// The window of centre distances for which the radii R1 and R2 can be joined
// by one egg-shaped clothoid, narrowed by a tenth of its width at each end:
// Dhigh below (1 - 1/k) Rbig, Dlow above Rbig q(k) (k = Rbig / Rsmall, q the
// egg ratio). Returns 0; equal radii give 0 and 0. The radii must be
// positive.
i32 ELM_EGG_WINDOW(f64 R1, f64 R2, f64& Dhigh, f64& Dlow);
// The same window; returns 1/k.
f64 CCT_EGG_WINDOW(f64 R1, f64 R2, f64& Dhigh, f64& Dlow);
// The part of the longest clothoid from a straight into the smaller radius r
// (turning 3.13 rad) that lies between the larger radius m and r:
// LMAX = 6.26 r (1 - r / m). Returns 0.
i32 ELM_MAX_LENGTH_BETWEEN_RADII(f64 Ra, f64 Rb, f64& LMAX);

}  // namespace tarvik
