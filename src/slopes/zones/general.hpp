// The general zone construction: the band between the top line A and the
// bottom line B divided into one zone per face of A (declared in
// slopes/slopes.hpp), with its preparation of the two lines.
#pragma once

#include "slopes/zones/band.hpp"

namespace tarvik {

// Vertices of the same run within tol of v (both axes) take v's number;
// then SZN_DROP_REPEATS. list, count and bulges are edited in place.
void SZN_MERGE_NEAR_VERTICES(const f64* P, i32* list, i32& count, f64* bulges, f64 tol);
// Removes every entry equal to the one before it, with its bulge.
void SZN_DROP_REPEATS(i32* list, i32& count, f64* bulges);
// out(i) = the bulge of the first segment of src with the vertices of
// segment i of list in the same order, 0 when none; out(count) = 0, or
// out(1) for a closed list. out may be srcb.
void SZN_TRANSFER_BULGES(const i32* src, i32 srccount, const f64* srcb, const i32* list, i32 count,
                         f64* out);
// The bulges of the reversed vertex list, in place: reversed, moved one
// place to the front, arcs' signs changed.
void SZN_REVERSE_BULGES(f64* bulges, i32 first, i32 count);
// length = the largest, over the non-zero entries of B, of
// SZN_NEAREST_SEGMENT_MEAN against A.
void SZN_RAY_LENGTH(const f64* P, const i32* A, i32 countA, const i32* B, i32 countB, f64& length);
// SZN_RAY_LENGTH with every vertex of B against every segment of A (the
// reference of the tests); the routine above asks a grid of A's segments.
void SZN_RAY_LENGTH_plain(const f64* P, const i32* A, i32 countA, const i32* B, i32 countB,
                          f64& length);
// SZN_ZONE_DIRECTIONS scanning the zones for each segment of A (the
// reference of the tests); the routine finds a segment by number through
// the positions of each point in the rings.
void SZN_ZONE_DIRECTIONS_plain(const f64* P, const i32* A, i32 countA, const i32* pairs,
                               i32 nzones, const i32* list, f64* frames);
// The least (|PA_i| + |PA_i+1|) / 2 over the segments of A (1000000 at most).
f64 SZN_NEAREST_SEGMENT_MEAN(const f64* P, const i32* A, i32 countA, f64 px, f64 py);
// For an open A: A's first vertex put before B and its last after B unless
// B already ends there (capacity cap); flags 1 (0 for a closed A). false
// when B would pass cap.
bool SZN_EXTEND_B_TO_A_ENDS(const f64* P, const i32* A, i32 countA, i32* B, i32& countB, i32 cap,
                            i32& sflag, i32& eflag);

}  // namespace tarvik
