// Fitting a section to the ground line: every borehole moves to its given
// top, the points between boreholes follow the projective map of their
// interval's four corners, and in each interval the ground line replaces the
// old top: edges that reached the old top are cut or extended to the ground,
// edges crossing it are split there, what lies above it goes, and the ground
// line becomes the new top edge. Also the split of a section outline ring
// into its top line and the rest.
//
// Tables: section points f64[2, *] (station, elevation), the section
// borehole table i32[3, nb], edges i32[2, *]; borehole tops and the ground
// line f64[2, *] (station, elevation). Points 1..L (L the last point of the
// last borehole row) are borehole points, later ones added points.
#pragma once

#include "sections/sections.hpp"

namespace tarvik {

// Tolerance of station and point equality, contact tests and short edges
// (single precision), and the height above the ground chain's highest point
// of the region that is cleared.
inline constexpr f64 kGroundTol = f32(0.001f);
inline constexpr f64 kClearHeight = 10.0;
// Room of an edge's own piece list while it is noded with the ground chain.
inline constexpr i32 kEdgePieces = 10;

// Moves row r to station x with its top at elevation y, elevations
// multiplied by s.
void SRF_SHIFT_BOREHOLE(f64* pts, const i32* btab, i32 r, f64 x, f64 y, f64 s);
// Moves every borehole to its top and carries the added points along.
void SRF_MOVE_TO_TOPS(f64* pts, i32 total, const i32* btab, i32 nb, const f64* tops);
// The collected list of interval k: the left top, the ground points strictly
// between the two tops (one per station), the right top.
void SRF_COLLECT_GROUND(const f64* ground, i32 ng, const f64* pts, const i32* btab, const f64* tops,
                        i32 k, f64* out, i32& count, i32 cap);
// The ground of one interval (left, right rows) entered into the network.
// status 0; 1 the point table is full; 2 the chain cannot take the collected
// points or the edge list is full; 4 the chain is full while edges are cut
// or noded.
void SRF_INSERT_GROUND(f64* pts, i32& total, i32 pcap, const i32* btab, i32 nb, i32 left, i32 right,
                       i32* edges, i32& ecount, i32 ecap, const f64* coll, i32 first, i32 m,
                       i32* chain, i32 gcap, i32& status);
// Moves the added free end of edge k onto the ground chain (its nearest
// contact along the edge and beyond it) and enters it into the chain.
// status 0, 1 the chain is full.
void SRF_CUT_EDGE(f64* pts, const i32* btab, i32 nb, i32* edges, i32 k, i32* chain, i32& count,
                  i32 gcap, i32& status);
// Splits the ring (a closed outline) into its top line (left in ring) and
// the rest (into d), both left to right. status 0; 1 d is too small; 2 a
// separator does not fit into the ring; -1 the ring has no vertical edge
// to split at.
void SRF_CLIP_TOP(const f64* pts, i32* ring, i32& count, i32 cap, i32* d, i32& dcount, i32 dcap,
                  i32& status);

}  // namespace tarvik
