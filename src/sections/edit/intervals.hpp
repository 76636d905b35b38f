// Rebuilding the borehole intervals of a finished section network pair by
// pair: correlation edges that cross the layering dropped by a pairing key,
// loose boundaries of one code linked within a slope limit, layers of one
// side pinched out against the interval's upper edge, its lower edge
// re-linked, and lenses closed at tip points.
#pragma once

#include "sections/sections.hpp"

namespace tarvik {

// Room of the run table of a lens scan.
inline constexpr i32 kIntervalRuns = 100;

// One interval of a borehole pair, located from a left point: the upper
// edge (lu, ru) with the codes below its ends, the lower edge (ll, rl) with
// the codes above its ends. lu = ru = -1 without an upper edge; ll = rl = 0
// without a lower joined point.
struct EdtInterval {
  i32 lu = -1, ru = -1, cl = 0, cr = 0, ll = 0, rl = 0, al = 0, ar = 0;
};

// One pair of rows (left, right): the pairing pre-pass, the link pass and
// the interval pass. status 0, 1 the point table or 2 the edge table is full.
void EDT_INTERVAL_STEP(const i32* attr, f64* pts, i32& total, i32 pcap, const i32* btab, i32 nb,
                       i32 left, i32 right, f64 factor, i32* edges, i32& ecount, i32 ecap,
                       i32& status);
// Locates the interval below left point p of the column f..l (L_last the
// last borehole point).
void EDT_PINCH_LOCATE(const i32* attr, const i32* edges, i32 ecount, i32 p, i32 l, i32 Llast,
                      EdtInterval& iv);

}  // namespace tarvik
