// The driver's clean-up of the dividing edges of a zone set.
#pragma once

#include "slopes/slopes.hpp"

namespace tarvik {

// Of the dividing edges divs[2, ndivs] (first entry 0 or more) that join
// the same two points, in either order, the first stays and the later ones
// go (order kept; edges whose first entry is already negative go too).
// Through the edges grouped by their ends; the plain twin compares every
// pair.
void SZN_DROP_REPEATED_DIVS(i32* divs, i32& ndivs);
void SZN_DROP_REPEATED_DIVS_plain(i32* divs, i32& ndivs);

// The point tests of a zone's box grow it by this many tolerances (at least
// the test's floor): its level raise of 1.5 and the rounding of crossings.
inline constexpr f64 kZoneInsideGrowth = 4.0;
inline constexpr f64 kZoneInsideTolFloor = f32(0.0001f);
// PIP_RING's table of the crossings of the point's horizontal line: a ring
// of this many edges or fewer never answers 3 (a test pins it).
inline constexpr i32 kZoneRingCrossings = 500;

// Drops the dividing edges (both ends points 1..n) whose midpoint lies
// inside a zone: PIP_RING at tol against zones 1..nz (zparts[2, nz], by
// absolute values) in order, the first inside answer deciding. 1 when a
// test's crossing table filled (the edges marked until then keep their
// negated first entry, none is dropped); else 0. Only the zones
// whose boxes hold the midpoint are asked (and those of more edges than
// kZoneRingCrossings); the plain twin asks every zone.
i32 SZN_DROP_DIVS_IN_ZONES(const f64* PT, i32 n, const i32* zlist, const i32* zparts, i32 nz,
                           f64 tol, i32* divs, i32& ndivs);
i32 SZN_DROP_DIVS_IN_ZONES_plain(const f64* PT, i32 n, const i32* zlist, const i32* zparts, i32 nz,
                                 f64 tol, i32* divs, i32& ndivs);

}  // namespace tarvik
