// Moving nodes and edge ends of a section network: a node between two
// boreholes carried to a new position with the boundary lines leading to
// it, and edge ends moved onto a region outline.
#pragma once

#include "sections/sections.hpp"

namespace tarvik {

// Room of the work tables of the node move (the walks refuse the move when
// one is full).
inline constexpr i32 kMarkedEdges = 20;
inline constexpr i32 kMovedPoints = 20;
inline constexpr i32 kWalkFront = 10;
inline constexpr i32 kEdgesAtWalkPoint = 10;

// The node move between the borehole rows left and left + 1 (see
// EDT_MOVE_NODE for the status).
void EDT_MOVE_NODE_CORE(f64* pts, i32& count, i32 pcap, const i32* btab, i32 nb, i32 left,
                        i32 right, i32* edges, i32& ecount, i32 ecap, f64 ax, f64 ay, f64 bx,
                        f64 by, f64 nx, f64 ny, f64 mx, f64 my, f64 tol, i32& status);
// The edges meeting at the node (x, y): e1 the first edge through it, e2
// the edge continuing it where the node is an end of e1 (a point after
// limit), else 0. e1 = 0 when there is none or the end is not after limit.
void EDT_NODE_EDGES(const f64* pts, i32 limit, const i32* edges, i32 ecount, f64 x, f64 y, f64 tol,
                    i32& e1, i32& e2);
// The node point on the edge through (x, y): an end of it within 0.001 of
// the foot, or a new point count + 1 at the foot splitting the edge. status
// 0; -1 no edge; 1 the point table or 2 the edge table is full (nothing
// written).
void EDT_NODE_ON_EDGE(f64* pts, i32& count, i32 pcap, i32* edges, i32& ecount, i32 ecap, f64 x,
                      f64 y, f64 tol, i32& node, i32& status);
// result 0, 2 (S-E crosses an edge whose first entry is not negative) or 4
// (S-E meets a borehole column).
void EDT_NEW_LINE_CROSSES(const f64* pts, const i32* btab, i32 nb, const i32* edges, i32 ecount,
                          f64 sx, f64 sy, f64 ex, f64 ey, i32& result);
// Appends value to list[cap] unless it is there or the list is full; flag 0.
void EDT_ADD_UNIQUE(i32 value, i32* list, i32& count, i32 cap, i32& flag);
// The edges whose first (second) entry is p, in table order: flag 1 when
// there are more than cap (the first cap listed).
void EDT_EDGES_FROM_POINT(i32 p, const i32* edges, i32 ecount, i32* list, i32& n, i32 cap,
                          i32& flag);
void EDT_EDGES_TO_POINT(i32 p, const i32* edges, i32 ecount, i32* list, i32& n, i32 cap,
                        i32& flag);

// The point walks of the node move: from start towards the node, forward
// along edges from their first entry while the far end lies below limit by
// 0.001, backward from their second entry while it lies above. Points are
// listed once; the edges walked join the marked list. flag 1 the moved
// list, a front or the edges at a point exceed their room, 2 the marked
// list is full.
void EDT_COLLECT_FORWARD(const f64* pts, const i32* edges, i32 ecount, i32 start, f64 limit,
                         i32* moved, i32& nmoved, i32 mcap, i32* marked, i32& nmarked, i32 kcap,
                         i32& flag);
void EDT_COLLECT_BACKWARD(const f64* pts, const i32* edges, i32 ecount, f64 limit, i32 start,
                          i32* moved, i32& nmoved, i32 mcap, i32* marked, i32& nmarked, i32 kcap,
                          i32& flag);

// 1 when an edge at one of the points changed[nchanged] meets a borehole
// column or another edge away from their shared ends (a proper crossing, an
// overlap, an end on the other edge), else 0.
i32 EDT_MOVED_EDGES_MEET(const f64* pts, const i32* btab, i32 nb, const i32* edges, i32 ecount,
                         const i32* changed, i32 nchanged);

// The edge-end move of QX_IG_R16 (status as there).
void EDT_MOVE_EDGE_END(f64* pts, i32& count, i32 pcap, const i32* btab, i32 nb, i32* edges,
                       i32& ecount, i32 ecap, const i32* loop, i32 lcount, i32& edge, f64 x, f64 y,
                       i32& status);
// The move of every listed edge, each known by its ends at the start.
void EDT_MOVE_EDGE_LIST(f64* pts, i32& count, i32 pcap, const i32* btab, i32 nb, i32* edges,
                        i32& ecount, i32 ecap, const i32* loop, i32 lcount, const i32* list,
                        i32 n, f64 x, f64 y, i32& status);
// The first loop entry at (x, y) within tol: +number for an added point
// (after L), -number for a borehole point, 0 when none.
void EDT_LOOP_POINT_AT(const f64* pts, i32 L, const i32* loop, i32 lcount, f64 x, f64 y, f64 tol,
                       i32& result);
// The first loop segment (consecutive non-zero entries) passing within tol
// of (x, y): its position in the loop (0 when none) and the foot.
void EDT_LOOP_SEG_AT(const f64* pts, i32 ld, i32 ix, i32 iy, const i32* loop, i32 lcount, f64 x,
                     f64 y, f64& fx, f64& fy, f64 tol, i32& pos);
// 1 when the segment from (x, y) to (kx, ky) meets the loop outline.
i32 EDT_SEG_CROSSES_LOOP(const f64* pts, const i32* loop, i32 lcount, f64 x, f64 y, f64 kx,
                         f64 ky);

}  // namespace tarvik
