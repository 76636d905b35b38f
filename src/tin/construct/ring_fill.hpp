// Bringing a list of closed rings into the one-ring form that ear clipping
// needs: rings that touch at a point are joined through it, rings are split
// at their other repeated points, and holes are bridged to the outer ring
// through the nearest visible vertex.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// The part table of these routines holds this many parts.
inline constexpr i32 kRingPartCap = 500;

// The polygon R(1..n) (first part the outer ring, the others its holes) as
// one ring: TIN_RING_FILL, every hole bridged to the outer ring, then
// TIN_RING_FILL again to join each hole at its bridge. A single part comes
// back unchanged. status 0; 1 cap too small; 2 more than 500 parts; 3 a hole
// with no visible vertex of the outer ring stays a part of its own.
void RING_CLOSE_PARTS(const f64* PT, i32 LD, i32 IX, i32 IY, i32* R, i32& n, i32 cap, i32* W,
                      i32& status);
// Bridges every hole (parts 2..np of the part table) to the outer ring (part
// 1): a spike from the outer vertex nearest to the hole and visible from it
// out to the hole vertex and back; the part table follows the list. Every
// entry ends positive. status 0; 1 the list is full; 3 a hole has no visible
// pair (it is left out, the others are bridged).
void RING_BRIDGE_HOLES(const f64* PT, i32 LD, i32 IX, i32 IY, i32* R, i32& n, i32 cap, i32* parts,
                       i32 np, f64 tol, i32& status);
// Bridges hole part i to the outer ring (part 1); the outer ring's range
// grows by the two spike entries and every later part moves up by two.
// status 0; 1 the list is full; 3 no visible pair (nothing changed).
void RING_BRIDGE_ONE_HOLE(const f64* PT, i32 LD, i32 IX, i32 IY, i32* R, i32& n, i32 cap,
                          i32* parts, i32 np, i32 i, f64 tol, i32& status);
// The closest pair (outer position po in f1..l1, hole position ph in fh..lh)
// whose joining segment touches no segment of R away from its ends; both 0
// when there is none.
void RING_NEAREST_VISIBLE_PAIR(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* R, i32 n, i32 f1,
                               i32 l1, i32 fh, i32 lh, i32& po, i32& ph, f64 tol);
// The position o in f1..l1 - 1 of the outer vertex nearest to (x, y), closer
// than best and visible; best and found (1) are updated when one is found.
i32 RING_NEAREST_VISIBLE_VERTEX(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* R, i32 n, i32 f1,
                                i32 l1, f64 x, f64 y, f64 tol, f64& best, i32& found);
// 1 when the segment (x1, y1)-(x2, y2) (slope form k, b) meets a segment of
// R(1..n) other than at a shared end, else 0.
i32 RING_SEG_BLOCKED(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* R, i32 n, f64 x1, f64 y1,
                     f64 x2, f64 y2, f64 k, f64 b, f64 tol);
// 1 when the segment meets R(i)-R(i + 1) (absolute values) crossing, an end
// on the other or collinear (segment meet codes -1, 1..4, 10), else 0.
i32 RING_SEG_TOUCHES(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* R, i32 i, f64 x1, f64 y1,
                     f64 x2, f64 y2, f64 k, f64 b, f64 tol);
// The outer ring R(f1..l1) turned to start at po, then -h, v behind it (h
// the hole vertex at ph, marked there too, v the outer vertex): n + 2.
// status 1 (nothing changed) when cap < n + 2.
void RING_SPLICE_HOLE(i32* R, i32 f1, i32 l1, i32& n, i32 cap, i32 po, i32 ph, i32& status);
// The first point of part i (positions before its closing entry, marked
// entries skipped) that a later part holds: that part j and both positions;
// all 0 when none.
void RING_FIND_SHARED_POINT(const i32* R, const i32* parts, i32 np, i32 i, i32& j, i32& pi,
                            i32& pj);
// Parts i and j joined at their shared point s into D(1..nD): -s, ring i,
// -s, ring j, -s, then the other parts each behind a 0. Parts i and j of R
// are turned to start at s. status 1 (nD = 0) when cap is below the list's
// length.
void RING_JOIN_AT_SHARED_POINT(i32* R, const i32* parts, i32 np, i32 i, i32 pi, i32 j, i32 pj,
                               i32* D, i32& nD, i32 cap, i32& status);
// Splits every part at its repeated unmarked points until none repeats one.
// status 0; 1 cap too small; 2 the part table (pcap) overflowed.
void RING_SPLIT_ALL_REPEATS(i32* R, i32& n, i32 cap, i32* parts, i32 pcap, i32& status);
// Turns the closed ring of part i so that the entry at position k comes
// first (nothing when k is not after the part's first position).
void LST_ROTATE_PART(i32* R, const i32* parts, i32 i, i32 k);

}  // namespace tarvik
