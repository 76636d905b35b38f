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

// The pairing pre-pass over the left column f..l and the right column
// g..m: of two paired points (field 4 keys) one above the other, the first
// edge of the lower one goes when it crosses the layering of the pair above.
void EDT_UNCROSS_PAIRS(const i32* attr, i32 f, i32 l, i32 g, i32 m, i32* edges, i32& ecount);
// The link pass over the interval iv located from c: loose boundaries of
// one code on the two sides joined when the new edge's slope stays below
// 0.1 times the factor. -1 nothing to link, 2 the edge table is full, else 0.
i32 EDT_LINK_STEP(const i32* attr, const f64* pts, const EdtInterval& iv, i32 c, i32 l, f64 factor,
                  i32* edges, i32& ecount, i32 ecap);
// The lens scans of one side's interval (t, u) (stations xl, xr of the two
// boreholes): 0, 1 the point table or 2 the edge table is full.
i32 EDT_LENS_LEFT(const i32* attr, f64* pts, i32& total, i32 pcap, f64 xl, f64 xr, i32 t, i32 u,
                  i32* edges, i32& ecount, i32 ecap);
i32 EDT_LENS_RIGHT(const i32* attr, f64* pts, i32& total, i32 pcap, f64 xl, f64 xr, i32 t, i32 u,
                   i32* edges, i32& ecount, i32 ecap);
// The interval pass over the interval below left point d: -1 ends the pass
// (no upper edge, no lower joined point, d the last left point), 1 or 2 a
// full table, else 0; next the left point the next interval starts from.
i32 EDT_INTERVAL_PINCH(const i32* attr, f64* pts, i32& total, i32 pcap, i32 d, i32 l, i32 Llast,
                       f64 xl, f64 xr, i32* edges, i32& ecount, i32 ecap, i32& next);

}  // namespace tarvik
