// Forcing a segment between two vertices by rebuilding the region of the
// triangles it crosses: the region's outline is cut along the segment into
// two polygons, each is ear-clipped, the rest is made Delaunay by swaps that
// spare the segment, and the new triangles go back into the old triangles'
// columns.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

// Triangles a region work table holds.
inline constexpr i32 kRegionTris = 501;
// Entries of the region's outline list.
inline constexpr i32 kRegionOutline = 500;

// Puts p-q into T when tris(1..ntris) are the triangles the segment crosses
// (TIN_EDGE_CROSSINGS): the region is rebuilt in T2/NB2 (i32[3, 501] work
// each) and written back into the columns tris(1..ntris), so NT stays; the
// TIN's NeighbourTable is not touched (the caller rebuilds it). mode 1
// keeps p-q from being swapped away. Nothing is written (the TIN stays as it
// was) when ntris < 2, when the outline cannot be traced (its status is
// returned), when p-q does not cut the region's outline, when a piece keeps
// a hole or is too long, when the pieces need more triangles than there are
// columns, or when the rebuilt region does not cover the old one with as
// many clockwise triangles. Returns the outline's failure status, else 0.
i32 TIN_REBUILD_REGION(i32* T, i32 NT, i32 p, i32 q, const f64* PT, i32 LD, i32 IX, i32 IY,
                       const i32* tris, i32 ntris, i32* T2, i32* NB2, f64 tol, i32 mode);
// TIN_REBUILD_REGION that also tells what became of the region: outcome 1
// written back; 0 nothing to do (no region, no outline, no chord, a piece
// too long); -1 the rebuilt region could not be used (the pieces need more
// triangles than there are columns, or the ear clipping left part of the
// region uncovered), the TIN left as it was.
i32 TIN_REBUILD_REGION_B(i32* T, i32 NT, i32 p, i32 q, const f64* PT, i32 LD, i32 IX, i32 IY,
                         const i32* tris, i32 ntris, i32* T2, i32* NB2, f64 tol, i32 mode,
                         i32& outcome);
// Cuts the outline O(1..nO) (closed rings, the outer one clockwise) along the
// chord p-q into two pieces, each with the holes that lie inside it: rec =
// (first, last) positions of piece 1 and of piece 2 in the rebuilt O,
// npieces 2; npieces 1 when p-q is no chord of the outer ring, 0 when the
// outline has no outer ring or no room for the cut. W is work (1,000).
void TIN_REGION_SPLIT_OUTLINE(const f64* PT, i32 LD, i32 IX, i32 IY, i32* O, i32& nO, i32 p, i32 q,
                              i32* rec, i32& npieces, i32* W);
// Cuts the closed ring R(1..n) along the chord p-q (p, q on the ring, not
// adjacent): R becomes (p, ..., q, p, 0, p, q, ..., p), n + 4, rec = (1,
// i + 1, i + 3, n), npieces 2. npieces 1, R unchanged, when p or q is not
// on the ring or the two are neighbours on it. R needs room for n + 4.
void TIN_RING_CUT_AT_CHORD(i32* R, i32& n, i32 p, i32 q, i32* rec, i32& npieces);
// Appends src(first..last) to dst(1..ndst); nothing when last < first.
void LST_APPEND_RANGE(i32* dst, i32& ndst, const i32* src, i32 first, i32 last);
// Each piece with holes made one ring (RING_CLOSE_PARTS) in its place; the
// record follows. status of the first piece that fails.
void TIN_REGION_BRIDGE_PIECES(const f64* PT, i32 LD, i32 IX, i32 IY, i32* O, i32& nO, i32 cap,
                              i32* rec, i32 npieces, i32* W, i32* Z, i32& status);
void TIN_REGION_PIECE_BRIDGE(const f64* PT, i32 LD, i32 IX, i32 IY, i32* O, i32& nO, i32 cap,
                             i32* rec, i32 npieces, i32 i, i32* W, i32* Z, i32& status);
// Ear-clips each piece into T2 (NT2 from 0) and links T2 into NB2. status 0;
// 2 a piece spans 1,000 entries or more; 3 a piece still holds a hole or the
// pieces need more than cap2 triangles (nothing to use).
void TIN_REGION_EAR_FILL(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* O, const i32* rec,
                         i32 npieces, i32* T2, i32* NB2, i32& NT2, i32 cap2, f64 tol, i32& status);
// While 0 < NT2 < ntris: the vertices of the old triangles that T2 lost are
// inserted into T2 again, one by one.
void TIN_REGION_REINSERT_LOST(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, const i32* tris,
                              i32 ntris, i32* T2, i32* NB2, i32& NT2, f64 tol);
// same = 1 (k = 0) when NT2 = ntris; otherwise k = the first vertex of the
// triangles tris (in order, slots 1 to 3) that T2 does not hold, 0 if none.
void TIN_FIND_LOST_VERTEX(const i32* T, const i32* tris, i32 ntris, const i32* T2, i32 NT2, i32& k,
                          i32& same);
// 1 when v equals an entry (as stored) of T(1..NT), else 0.
i32 TIN_VERTEX_IN_TABLE(i32 v, const i32* T, i32 NT);
// The first triangle t of T(1..NT) holding the directed edge a -> b (a in
// slot j, b in slot j + 1) and the slot s opposite that edge; both 0 when
// there is none.
void TIN_FIND_DIRECTED_EDGE(const i32* T, i32 NT, i32 a, i32 b, i32& t, i32& s);

}  // namespace tarvik
