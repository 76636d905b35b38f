// Embedding structural polylines into an existing TIN: their vertices are
// inserted, every segment inside the boundary is forced as an edge by
// rebuilding the region it crosses, and the result is checked.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "tin/tin.hpp"

namespace tarvik {

class VertexTris;

// Crossed pairs and triangles a forced segment may have.
inline constexpr i32 kForceCap = 500;

// TIN_FORCE_SEGS_INSIDE choosing each segment by a scan for the longest one
// left (TIN_SEG_ENDS_CHECK), testing each midpoint with PIP_RING_ALL and
// forcing with TIN_FORCE_EDGE: the reference of the fast routine.
void TIN_FORCE_SEGS_INSIDE_plain(i32* T, i32 NT, const i32* A, i32 nA, const f64* PT, i32 LD,
                                 i32 IX, i32 IY, i32* L, i32 nL, f64 tol, i32& status);
// The longest segment L(pos)-|L(pos + 1)| with L(pos) > 0 and L(pos + 1)
// not 0 (the first of equally long ones; length 0 never), marked by negating
// L(pos); pos = a = b = 0 when none is left.
void TIN_SEG_ENDS_CHECK(const f64* PT, i32 LD, i32 IX, i32 IY, i32* L, i32 n, i32& pos, i32& a,
                        i32& b);
// TIN_VERTEX_IN_POLY testing each segment with TIN_HAS_EDGE: the reference.
void TIN_VERTEX_IN_POLY_plain(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT,
                              const i32* A, i32 nA, i32* L, i32 nL, i32& flag, f64 tol);
// found = 1 when some triangle of T(1..NT) has a and b as consecutive
// corners (slot order, cyclic) in either direction, else 0.
void TIN_HAS_EDGE(i32 a, i32 b, const i32* T, i32 NT, i32& found);

// The crossings of p-q as TIN_EDGE_CROSSINGS lists them, the triangles
// around a vertex taken from the index instead of a scan of the table.
void TIN_EDGE_CROSSINGS_INDEXED(const VertexTris& index, const i32* T, i32 NT, i32 p, i32 q,
                                const f64* PT, i32 LD, i32 IX, i32 IY, i32* pairs, i32& np,
                                i32* tris, i32& ntris, i32 cap, i32& status, f64 tol);
// TIN_FORCE_EDGE_CORE with the crossings from the index, which it keeps
// current through the rebuilds; with NB (not null) current on entry, the
// links of the rewritten triangles and of those around them are kept
// current too.
void TIN_FORCE_EDGE_CORE_INDEXED(VertexTris& index, i32* T, i32 NT, const f64* PT, i32 LD, i32 IX,
                                 i32 IY, const i32* S, i32 n, i32* tris, i32* pairs, i32 cap,
                                 f64 tol, i32& status, i32* NB = nullptr);

}  // namespace tarvik
