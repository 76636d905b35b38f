// Three-point element lists: the length of a list and the arc helpers other
// routines share (declared in route.hpp).
#pragma once

#include "route/route.hpp"

namespace tarvik {

// The total length of the elements 1..N of E[6, N] with their kinds KIND[N]
// (0 for N <= 0): a straight its chord, an arc the length RTE_ARC_3PT_LENGTH
// gives (NULLV its collinear radius), a clothoid the L of CLO_FIT_3PT. A
// clothoid that cannot be fitted and a kind other than 1, 2 or 3 add
// nothing.
f64 RTE_ELEMENTS_LENGTH(const f64* E, const i32* KIND, i32 N, f64 NULLV);

}  // namespace tarvik
