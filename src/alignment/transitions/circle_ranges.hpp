// Admissible ranges of the two-clothoid connections of two circles through
// an intermediate radius RM: the chain of two clothoids laid from the top of
// a circle, the smallest RM of the outer range whose longest clothoids reach
// the second circle, and the centre distances a given RM can bridge.
#pragma once

#include "alignment/transitions/transitions.hpp"

namespace tarvik {

// Status codes of the range queries.
namespace ccr {
inline constexpr i32 kNoRange = 1;   // the circles admit no range of RM
inline constexpr i32 kNotFound = 2;  // no RM found within the search's bound
inline constexpr i32 kNoChain = 1;   // a chain of CCT_RADII_LIMITS cannot be laid
}  // namespace ccr

// The chain from the top (X1, Y1 + R1) of circle 1: clothoid E1 of length L1
// leaves it clockwise into the radius RM, whose centre is (XM, YM); clothoid
// E2 of length L2 runs on from its end into R2, whose centre is (XE, YE).
// |C1 (XE, YE)| is the centre distance the pair bridges through RM. Returns
// 0; otherwise the code of the first clothoid of CCT_CLOTHOID_FROM_CIRCLE
// that cannot be built (the outputs of the clothoids not built stay
// unwritten, (XE, YE) too).
i32 CCT_LIMIT_GEOMETRY(f64 X1, f64 Y1, f64 R1, f64 R2, f64 L1, f64 L2, f64 RM, f64& E1R1, f64& E1R2,
                       f64& E1L, f64& E1X, f64& E1Y, f64& E1DX, f64& E1DY, f64& E2R1, f64& E2R2,
                       f64& E2L, f64& E2X, f64& E2Y, f64& E2DX, f64& E2DY, f64& XM, f64& YM,
                       f64& XE, f64& YE);

// The outer range of RM for two circles: RMMAX = its upper end (1e20) and
// RMMIN = the smallest RM, found by steps of RM0 = (lower end + 0.1) and a
// bisection to 0.1, whose longest clothoids (ELM_CLOTHOID_LENGTH_BOUNDS) bridge
// the centre distance, + 0.1. Returns 0 with both written; 1 no range
// (identical or concentric circles); 2 no such RM: the longest chains fall
// short over 1e6 steps (at once when R1 + R2 + 6.3 (R1 + R2) cannot reach
// the distance), a chain cannot be laid or the bisection does not meet the
// distance in 200 halvings. Nothing is written unless 0.
// Once RM passes max(1e5, R1, R2) the reach can change by at most
// (len^2 / 2 + R2 len) / RM more (len the two lengths); when that cannot
// bring it to the distance, the answer 2 comes at once.
i32 CCT_LIMITS(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64& RMMIN, f64& RMMAX);
// CCT_LIMITS stepping on to its 1e6th step: the reference of the test.
i32 CCT_LIMITS_plain(f64 X1, f64 Y1, f64 R1, f64 X2, f64 Y2, f64 R2, f64& RMMIN, f64& RMMAX);

// The centre distances that the chains through RM bridge (circle 1 at the
// origin; its position does not matter): DMIN, DMAX the smaller and larger
// of the distances of the chain of the shortest and of the longest
// clothoids between RM and R1, RM and R2. CCT_RADII_LIMITS_IN pulls the four
// bounds inwards by RM / 100 first. Returns 0; 1 (nothing written) when a
// chain cannot be laid.
i32 CCT_RADII_LIMITS(f64 R1, f64 R2, f64 RM, f64& DMIN, f64& DMAX);
i32 CCT_RADII_LIMITS_IN(f64 R1, f64 R2, f64 RM, f64& DMIN, f64& DMAX);

}  // namespace tarvik
