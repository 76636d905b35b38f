// Slope faces against the terrain: the terrain height at a point, the face
// outline triangulated by its kind, and the segments in which the face
// triangles meet the terrain triangles, chained.
//
// A face is worked in a table of four rows per point (x, y, z and the
// height difference d to the terrain), its x and y relative to an origin
// (the face's first point) so that faces far from the origin are cut as
// near it; the terrain stays where the caller has it and is moved into the
// face's frame as it is read.
#pragma once

#include "slopes/slopes.hpp"

namespace tarvik {

class TriGrid;
class TriBoxGrid;

// |C| below this: a vertical plane without heights.
inline constexpr f64 kVerticalPlaneC = f32(1e-5f);
// Capacities of a face: its points (the polygon triangulation appends four
// corner points behind them), triangles, cut pairs and cut list.
inline constexpr i32 kFacePoints = 1000;
inline constexpr i32 kFacePointSlots = kFacePoints + 4;
inline constexpr i32 kFaceRows = 4;
inline constexpr i32 kFaceTriangles = 2000;
inline constexpr i32 kCutPairs = 1000;
inline constexpr i32 kCutList = 1000;
// Point tolerance of the face work (single precision).
inline constexpr f64 kFaceTol = f32(0.001f);

// The terrain as the daylight step reads it: the frame's origin, and the
// indexes that answer its searches (each may be missing: the plain scans
// then run).
struct TerrainIndex {
  f64 ox = 0.0, oy = 0.0;         // the face frame's origin
  const TriGrid* walk = nullptr;  // the walk's triangles, for the heights
  TriBoxGrid* boxes = nullptr;    // the triangles' boxes, for the cut
};

// The terrain height at (x, y) (absolute): the plane of the triangle that
// TIN_WALK_LOCATE finds (through walk_locate_by_grid where the grid
// decides), evaluated relative to its first corner; novalue where no
// triangle holds the point (the walk's nearest triangle outside the
// surface does not count).
f64 DAY_TERRAIN_Z(const i32* T, const i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY,
                  i32 IZ, f64 x, f64 y, f64 novalue, f64 tol, const TriGrid* grid = nullptr);
// The constrained triangulation of the outline over the work points
// W[LD, count] (flags one per point, all 0 on entry; W and flags need four
// slots past count, count comes back with the four corners of the
// triangulation): all points triangulated, the outline validated (and
// normalised in place), the work points on its segments inserted into it,
// its segments forced, the triangles outside it removed. flag 0; 1 the
// triangle table full; 2 more than 500 outline parts; 3 the outline
// crosses itself; 4 the outline list full.
void DAY_TRIANGULATE_STRIP(f64* W, i32 LD, i32 IX, i32 IY, i32& count, i8* flags, f64 tol,
                           i32* outline, i32& ocount, i32 ocap, i32* T, i32* NB, i32& nt, i32 tcap,
                           i32& flag);
// The fan from the last entry over entries 2 .. n - 1: triangles (entry n,
// entry t + 1, entry t + 2), those over a 0 left out; none for n < 4; flag
// 1 (none) when n - 3 triangles exceed the capacity.
void DAY_FAN_TRIANGLES(const i32* outline, i32 n, i32* T, i32& nt, i32 tcap, i32& flag);
// The ladder between the top edge (the first run of entries coded 1 in the
// untrimmed codes) and the rest of its ring of the outline, rung by rung; a
// fan when the rest is one point; none without a top edge. flag 1 (none)
// when the triangles exceed the capacity.
void DAY_LADDER_TRIANGLES(const i32* outline, const i8* ucodes, i32 n, i32* T, i32& nt, i32 tcap,
                          i32& flag);
// The segments where the face triangles FT(1..nft) over W meet the terrain
// triangles (absolute coordinates, moved into the face's frame by the
// index's origin): the ends found or added among the work points (0.001,
// capacity cap, z on the face triangle's plane), the pairs chained into the
// zero-separated cut list. flag 0; 1 the work points full; 2 more than
// kCutPairs pairs or the cut list full. Through the index's boxes the
// terrain triangles are taken from those whose boxes may overlap, in table
// order: the same pairs as the scan of the whole table.
void DAY_TRI_TRI_CUT(f64* W, i32 LD, i32 IX, i32 IY, i32 IZ, i32& count, i32 cap, const i32* FT,
                     i32 nft, const f64* TP, i32 TLD, i32 TIX, i32 TIY, i32 TIZ, const i32* TT,
                     i32 TNT, i32* cut, i32& ccount, i32 ccap, i32* pairs, i32& flag, f64 tol,
                     const TerrainIndex& index);
// The scan of every terrain triangle: the reference of DAY_TRI_TRI_CUT.
void DAY_TRI_TRI_CUT_plain(f64* W, i32 LD, i32 IX, i32 IY, i32 IZ, i32& count, i32 cap,
                           const i32* FT, i32 nft, const f64* TP, i32 TLD, i32 TIX, i32 TIY,
                           i32 TIZ, const i32* TT, i32 TNT, i32* cut, i32& ccount, i32 ccap,
                           i32* pairs, i32& flag, f64 tol, const TerrainIndex& index);
// Removes the pairs[2, n] whose two entries are equal, the last pair
// moving into each hole (and tested in turn).
void DAY_DROP_NULL_PAIRS(i32* pairs, i32& n);

}  // namespace tarvik
