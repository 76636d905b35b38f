// Adding and deleting edges of a section network: a new edge between two
// picked positions (existing points, or new points that split the edge they
// fall on), the edge under a pick deleted with its collinear ends merged.
#pragma once

#include "sections/sections.hpp"

namespace tarvik {

// The edge of QX_IG_R21 (status as there).
void EDT_ADD_EDGE(f64* pts, i32& count, i32 pcap, const i32* btab, i32 nb, f64 x1, f64 y1, f64 x2,
                  f64 y2, i32* edges, i32& ecount, i32 ecap, i32& status);
// The ends of a new edge ordered by x (left (lx, ly), right (rx, ry)), each
// the stored point within 0.001 (lp, rp; 0 for a new point), and the tests
// of the segment: status 0, 2 it crosses, overlaps or passes through an
// edge, 4 it meets a borehole column.
void EDT_CHECK_NEW_EDGE(const f64* pts, i32 count, const i32* btab, i32 nb, f64 x1, f64 y1, f64 x2,
                        f64 y2, const i32* edges, i32 ecount, f64& lx, f64& ly, f64& rx, f64& ry,
                        i32& lp, i32& rp, i32& status);
// PLN_SIDE_OF_SEG of (x, y) against edge k: 2 on the edge or its line.
i32 EDT_POINT_ON_EDGE_LINE(const i32* edges, i32 k, f64 x, f64 y, const f64* pts, f64 tol);
// Edge k ends at v and a new edge (v, old second end) is appended; status 1
// (nothing written) when the table is full.
void EDT_SPLIT_EDGE(i32* edges, i32& ecount, i32 ecap, i32 k, i32 v, i32& status);
// Deletes the first edge under (x, y) (within 0.1), then dissolves its added
// ends.
void EDT_DELETE_EDGE_AT(const f64* pts, i32 L, f64 x, f64 y, i32* edges, i32& ecount);
// Merges the two edges (a, p) and (p, c) of point p into (a, c) when p has
// no other edge and the three points lie on one line (within 0.001).
void EDT_DISSOLVE_POINT(const f64* pts, i32* edges, i32& ecount, i32 p);
// XSC_DROP_ORPHAN_POINTS above L.
void EDT_DROP_ORPHANS_RUN(f64* pts, i32 L, i32& total, i32* edges, i32 ecount);

}  // namespace tarvik
