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

// SZN_DRIVER with the zones at the marked and flagged vertices found by
// scans of every zone (the reference of the tests); SZN_DRIVER asks an
// index of the zones by point that follows the merges and fans.
i32 SZN_DRIVER_plain(f64* A, i32 nA, f64* B, i32 nB, i32* Av, i32& nAv, f64* PT, i32& n,
                     i32 nmax, i32* Ab, i32& nAb, i32 capA, f64* bulges, i32* Bb, i32& nBb,
                     i32 capB, f64 tol, i32* zlist, i32& zcount, i32 zcap, i32* zparts, i32& nz,
                     i32 zpcap, f64* frames, i32* wlist, i32* wparts, i8* flags, i32* divs,
                     i32& ndivs, i32 divcap);

}  // namespace tarvik
