// Triangulated surface model: what the other subsystems may call.
//
// A TIN is a TriangleTable T (i32 [3, capacity], column-major, vertex point
// numbers, clockwise triangles) with its parallel NeighbourTable NB (the
// triangle across the edge opposite each slot, 0 at the hull). Slot k's edge
// runs from slot k+1 to slot k+2 (cyclic). A deleted triangle has its first
// vertex negated.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"

namespace tarvik {

// ---- TIN tables and neighbour links -------------------------------------
// Neighbour table NB[3, NT] of T[3, NT] by edge matching; deleted columns
// stay zero. Always 0.
i32 TIN_BUILD_NEIGHBOURS(const i32* T, i32 NT, i32* NB);
// The same table by a plain edge search per unmatched edge (quadratic cost):
// the reference for TIN_BUILD_NEIGHBOURS and its fallback for tables larger
// than its work storage.
i32 TIN_BUILD_NEIGHBOURS_SCAN(const i32* T, i32 NT, i32* NB);
// First live triangle t in first..last holding the directed edge b -> a;
// which = the slot opposite it. Both 0 when none.
void TIN_FIND_EDGE(i32 a, i32 b, const i32* T, i32 first, i32 last, i32& which, i32& t);
// The same search over the triangles of list(1..count), deleted ones included.
void TIN_FIND_EDGE_IN(i32 a, i32 b, const i32* T, const i32* list, i32 count, i32& which, i32& t);
// First slot k of u with NB(k, u) = t; 0 when u is 0 or none names t.
void TIN_WHICH_NEIGHBOUR(i32 t, i32 u, const i32* NB, i32& k);
// Removes triangle t, moving the last triangle into its column.
void TIN_DELETE_TRI_RELINK(i32* T, i32* NB, i32& NT, i32 t);
// Triangles holding vertex v: the closed star counter-clockwise from the
// first triangle found, or all of them in table order when the star is open.
// 0 done, -1 list too small.
i32 TIN_STAR_OF_VERTEX(const i32* T, const i32* NB, i32 NT, i32 v, i32* list, i32& count, i32 cap);
// Fan around the vertex in slot k of t by the links. 0 closed, 1 open at the
// hull on both sides, -1 list too small.
i32 TIN_FAN_WALK(const i32* T, const i32* NB, i32 t, i32 k, i32* list, i32& count, i32 cap);
// Fans around both ends a and b of an edge of t, each triangle once.
// -1 list too small, else the result of the fan around b (0 or 1).
i32 TIN_FAN_FROM(const i32* T, const i32* NB, i32 t, i32 a, i32 b, i32* list, i32& count,
                 i32 cap);
// One step counter-clockwise (PREV) or clockwise (NEXT) around the vertex v
// in slot k of t: u = the next triangle, k2 = the slot of v in u (0 if none).
void TIN_TURN_PREV(const i32* T, const i32* NB, i32 t, i32 k, i32& u, i32& k2);
void TIN_TURN_NEXT(const i32* T, const i32* NB, i32 t, i32 k, i32& u, i32& k2);
// Appends t and the fan around the vertex in slot k of t to a list, without
// repeats. 0 closed, 1 open at the hull, -1 list full.
i32 TIN_FAN_BOTH_WAYS(const i32* T, const i32* NB, i32 t, i32 k, i32* list, i32& count, i32 cap);
// u = |NB(k, t)|, j = the first slot of u whose entry is +-t (0 if none).
void TIN_NEIGHBOUR_ACROSS(const i32* NB, i32 t, i32 k, i32& u, i32& j);
// Every triangle 1..NT holding v, in table order. 0, or -1 when the list is full.
i32 TIN_TRIS_OF_VERTEX(const i32* T, i32 NT, i32 v, i32* list, i32& count, i32 cap);

// ---- point in triangle and one-step location ----------------------------
// Location code of P against the clockwise triangle (x1,y1)-(x2,y2)-(x3,y3):
// 0 outside, 1-3 at vertex 1-3, 4-6 on edge 1-3, 7 inside (tolerance 2 * tol).
i32 TIN_POINT_IN_TRI(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 px, f64 py, f64 tol);
// Locates P in triangle t of a TIN or, one step on, in the neighbour beyond
// the edge it lies past: code as above, u = the triangle it refers to.
void TIN_WALK_FROM_TRIANGLE(f64 px, f64 py, f64 tol, const f64* PT, i32 LD, i32 IX, i32 IY,
                            const i32* T, const i32* NB, i32 t, i32& code, i32& u);

// ---- point insertion and Delaunay legalisation --------------------------
// Splits triangle t at the new vertex p into (t, NT+1, NT+2). On overflow
// NT = -1 and the tables are left as they were.
void TIN_SPLIT_TRIANGLE(i32* T, i32& NT, i32* NB, i32 t, i32 p, i32 NTMAX, i32* tri);
// Splits edge k of t (and the triangle beyond it) at the new vertex p; list
// gets the triangles around p (2 on the hull, 4 inside). Broken links: no
// change, count 1. On overflow NT = -1 and the tables are left as they were.
void TIN_SPLIT_EDGE(i32 t, i32 k, i32 p, i32* T, i32* NB, i32& NT, i32 NTMAX, i32* list,
                    i32& count);
// Swaps edges around vertex p (held by t) until the Delaunay condition holds.
// flag: 0 done, 1 a queued triangle does not hold p, 2 the work queue is full.
void TIN_LEGALISE(i32 t, i32 p, i32* T, i32* NB, const f64* PT, i32 LD, i32 IX, i32 IY,
                  i32& flag);
// Swaps the common diagonal of t and u when the swap test asks for it.
// result: 1 swapped, 0 not, -1 t and u are not linked.
void TIN_SWAP_IF_NEEDED(i32 t, i32 u, const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32* NB,
                        i32& result);
// The same on tables whose vertex entries may carry a negative mark.
void TIN_SWAP_IF_NEEDED_B(i32 t, i32 u, const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32* NB,
                          i32& result);
// 1 when the diagonal P2-P3 of P1 (apex of t), P2, P3, P4 (apex of the
// neighbour) is to be replaced by P1-P4, else 0.
void TIN_SWAP_TEST(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4, i32& swap);

// ---- adding and deleting triangles --------------------------------------
// Appends triangle (a, b, c), turned clockwise, when it has a nonzero area,
// does not repeat or overlap the table's triangles and no edge of it already
// separates two triangles; links it to its neighbours. W: one i8 per point
// number (scratch). -1 table full, 0 rejected (tables unchanged), else the
// new triangle's number (= NT).
i32 TIN_ADD_TRIANGLE(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32* NB, i32& NT, i32 NTMAX,
                     i32 a, i32 b, i32 c, i8* W);
// Removes triangle t of a compact table, moving the last triangle into its
// column and redirecting the links. 1 when t is outside 1..NT, else 0.
i32 TIN_DELETE_TRIANGLE(i32* T, i32& NT, i32* NB, i32 t);
// First triangle 1..NT holding a, b, c in this cyclic order; 0 when none.
i32 TIN_FIND_TRIANGLE(const i32* T, i32 NT, i32 a, i32 b, i32 c);
// flag = 1 when the clockwise triangle (a, b, c) shares a directed edge with
// a triangle of the table or an edge of the table crosses one of its edges.
void TIN_EDGES_CROSS_ANY(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT, i32 a,
                         i32 b, i32 c, i32& flag);
// Crossing of segments P1P2 and P3P4: 0 none, -1 one line, 1 interior
// crossing, 10 at P1 inside P3P4, 30 inside P1P2 at P3, -2 any other touch.
// (x, y) is the meeting point of the lines when it was computed.
void TIN_SEGMENTS_CROSS(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4,
                        i32& code, f64& x, f64& y);
// P on the line of P1P2: 0 beyond the segment, 3 exactly P1, 4 exactly P2,
// 2 elsewhere within it.
i32 TIN_CROSS_AT_END(f64 x1, f64 y1, f64 x2, f64 y2, f64 px, f64 py);
// Signed area of triangle t (vertex numbers by absolute value); positive
// counter-clockwise, so negative for a TIN triangle.
f64 TIN_TRI_AREA(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 t);

// ---- exact point location -----------------------------------------------
// Walk from triangle 1 across NB towards (x, y); code = the walk code 1-7 of
// the triangle found. When the walk fails: TIN_SCAN_LOCATE's result (code
// untouched), or TIN_SCAN_LOCATE_EXACT's result and code.
i32 TIN_WALK_LOCATE(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, const i32* NB, i32 NT,
                    f64 x, f64 y, i32& code, f64 tol);
i32 TIN_WALK_LOCATE_EXACT(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, const i32* NB,
                          i32 NT, f64 x, f64 y, i32& code, f64 tol);
// Walk code of (x, y) against triangle t (see TIN_SEG_END_TEST).
i32 TIN_WALK_STEP(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 t, f64 x, f64 y,
                  f64 tol);
// Walk code of P against a clockwise triangle (tolerance 2 * tol): 1-3 at a
// vertex, 4-6 on edge 1-3, 7 inside, -1/-2/-3 beyond edge 3/1/2, 0 on the
// line of edge 2 outside it.
i32 TIN_SEG_END_TEST(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 px, f64 py, f64 tol);
// First live triangle holding (x, y); else minus the live triangle with the
// nearest centroid; else 0.
i32 TIN_SCAN_LOCATE(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT, f64 x, f64 y,
                    f64 tol);
// First live triangle whose exact test holds (x, y), with its location code;
// 0 and code 0 when none.
i32 TIN_SCAN_LOCATE_EXACT(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT, f64 x,
                          f64 y, i32& code, f64 tol);
// TIN_POINT_IN_TRI, with an on-edge point near a corner decided again in a
// frame of that corner. Location codes 0-7.
i32 TIN_POINT_IN_TRI_EXACT(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 px, f64 py,
                           f64 tol);
// For an edge code 4-6: 31, 12 or 23 when P also lies on the line of another
// edge (the corner at vertex 2, 3 or 1), else 1.
i32 TIN_EDGE_CASE(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 px, f64 py, f64 tol,
                  i32 code);
// P in the corner b of the clockwise triangle a, b, c: 12 on the line a-b,
// 23 on the line b-c, 1 inside the corner, 0 outside.
i32 TIN_EDGE_FRAME_TEST(f64 xa, f64 ya, f64 xb, f64 yb, f64 xc, f64 yc, f64 px, f64 py, f64 tol);
// The affine frames of the corner: R puts a at (0, 0) and b at (|ab|, 0);
// L puts c at (0, 0) and b at (|cb|, 0). (Xa..Yc) are the targets of the
// three reference points, X = A x + B y + C, Y = D x + E y + F. A singular
// frame maps every point to the origin.
void TIN_EDGE_FRAME_R(f64 xa, f64 ya, f64 xb, f64 yb, f64 xc, f64 yc, f64& Xa, f64& Ya, f64& Xb,
                      f64& Yb, f64& Xc, f64& Yc, f64& A, f64& B, f64& C, f64& D, f64& E, f64& F);
void TIN_EDGE_FRAME_L(f64 xa, f64 ya, f64 xb, f64 yb, f64 xc, f64 yc, f64& Xa, f64& Ya, f64& Xb,
                      f64& Yb, f64& Xc, f64& Yc, f64& A, f64& B, f64& C, f64& D, f64& E, f64& F);

// ---- heights and location on a TIN --------------------------------------
// Height at (x, y) on the plane of triangle t; -999999 when t < 1.
f64 TIN_TRI_PLANE_Z(const i32* T, const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 x, f64 y,
                    i32 t);
// Height on the first triangle holding (x, y) (tolerance 1e-5); -999999 when
// none does.
f64 UT_Z_FROM_TRIANGLES(const i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ,
                        f64 x, f64 y);
// First triangle 1..NT holding (x, y) by TIN_POINT_IN_TRI; 0 when none.
// Columns with a vertex number below 1 are skipped.
i32 UT_FIND_TRIANGLE_LINEAR(const i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, f64 x,
                            f64 y, f64 tol);
// t = TIN_LOCATE(...); the height on the plane of triangle |t|, -999999 when
// t = 0 (a negative t means the point lies outside: extrapolated height).
f64 TIN_Z_AT(const i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 x, f64 y,
             i32& t);
// First live triangle holding (x, y) (tolerance 0.0001); else minus the live
// triangle with the nearest centroid; 0 when there is none.
i32 TIN_LOCATE(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT, f64 x, f64 y);
// TIN_POINT_IN_TRI_EXACT of (x, y) against triangle t.
i32 TIN_TEST_POINT_IN_TRIANGLE(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 t, f64 x,
                               f64 y, f64 tol);
// ring = (T(1,t), T(2,t), T(3,t), T(1,t)), n = 4.
void TIN_TRIANGLE_RING(const i32* T, i32 t, i32* ring, i32& n);
// Signed area of a triangle from six coordinates, positive counter-clockwise.
f64 PLN_TRI_AREA_XY(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3);

// ---- point insertion into an existing TIN -------------------------------
// Points enter without Delaunay swaps. A point without height (z below
// marker + 9) takes the plane height of its triangle. A full table sets
// NT = -1 and leaves T and NB as they were.
//
// Offers point k to triangle t: split inside, edge split (refused when a
// triangle would turn over), nothing at a vertex. done = 1 when k lies in, on
// or at a vertex of t, 0 outside or when an edge split found the table full.
void TIN_ADD_POINT_Z(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 tol, i32* T, i32* NB, i32& NT,
                     i32 NTMAX, i32 k, i32 t, i32& done, f64 marker);
// Splits edge e of t (and the triangle across it) at point k. touched lists
// the changed and new triangles (at most 4). refused = 1 and both tables as
// before when a triangle would turn counter-clockwise.
void TIN_SPLIT_CHECKED(i32 t, i32 e, i32 k, i32* T, i32* NB, i32& NT, i32 NTMAX, i32* touched,
                       i32& ntouched, const f64* PT, i32 LD, i32 IX, i32 IY, i32& refused);
// Locates point k by the exact walk and inserts it. status 1 when the table
// is full, else 0 (a point outside the TIN is left out).
void TIN_INSERT_TABLE_POINT(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32* T, i32* NB, i32& NT,
                            i32 NTMAX, i32 k, f64 tol, f64 marker, i32& status);
// Inserts every point of the IndexList L(1..count) that is not yet a vertex,
// offering it to the triangles in table order. FL (i8) or the i32 marks M
// hold one entry per point 1..N (-2 is used as a temporary mark and cleared).
// mode 2 with IZ > 0: a point inside the TIN takes the surface height first.
// status 1 when the table is full, else 0.
void TIN_ADD_LIST_POINTS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, i8* FL, i32* T, i32* NB,
                         i32& NT, i32 NTMAX, const i32* L, i32 count, i32& status, f64 tol,
                         f64 marker, i32 mode);
void TIN_ADD_LIST_POINTS_B(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, i32* M, i32* T,
                           i32* NB, i32& NT, i32 NTMAX, const i32* L, i32 count, i32& status,
                           f64 tol, f64 marker, i32 mode);

// ---- bucket grid and point index ----------------------------------------
// The triangulators insert points cell by cell over a grid of about k points
// per cell. G is the GridRecord f64[12]: box xmin, ymin, xmax, ymax (1-4),
// cell width and height (5, 6), nx and ny as reals (7, 8), xy tolerance (9),
// z tolerance (10, 0 without z), mean point spacing (11), -999999 (12).
// CELL[nx, ny] (ix fastest) holds the first point of each cell, NEXT the next
// point of its cell (888888888 at the end, 0 for a point in no cell).
//
// Index of the points 1..N with a flag of 0 or more: CELL (NCELL entries,
// zero on entry), NEXT and G. Always 0.
i32 TIN_BUILD_POINT_INDEX(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, const i8* FL,
                          i32* CELL, i32 NCELL, i32* NEXT, f64* G);
// Extremes of x, y (and z when IZ > 0) over the points first..last with a
// flag of 0 or more, with the first point attaining each; 1e9 / -1e9 and
// point 0 when there is none.
void TIN_POINTS_BBOX(const f64* PT, i32 LD, i32 first, i32 last, i32 IX, i32 IY, i32 IZ,
                     i32& ixmin, f64& xmin, i32& iymin, f64& ymin, i32& izmin, f64& zmin,
                     i32& ixmax, f64& xmax, i32& iymax, f64& ymax, i32& izmax, f64& zmax,
                     const i8* FL);
// 1e-5 of the larger extent of the box.
f64 TIN_XY_TOLERANCE(f64 xmin, f64 ymin, f64 xmax, f64 ymax);
// 1e-4 of the height range; 0.001 for a range of 0.
f64 TIN_Z_TOLERANCE(f64 zmin, f64 zmax);
// Grid of about k points per cell with nearly square cells over the box;
// nx * ny never exceeds cap (when cap >= 1). A box of zero width or height
// gets one column or row.
void TIN_GRID_DIMS(i32 cap, i32 N, i32 k, f64 xmin, f64 ymin, f64 xmax, f64 ymax, i32& nx,
                   i32& ny);
// Links the points 1..N whose NEXT entry is not negative into the cells of
// the nx-by-ny grid over the box (ascending point numbers per cell) and
// writes G(1..8). CELL must be zero on entry.
void TIN_GRID_ASSIGN(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32 nx, i32 ny, i32* CELL,
                     i32* NEXT, f64 xmin, f64 ymin, f64 xmax, f64 ymax, f64* G);
// Side of the square each of N points would occupy in the box G(1..4).
f64 TIN_MEAN_SPACING(const f64* G, i32 N);
// Appends point p to the list of cell (ix, iy); a point whose NEXT entry is
// negative is put in no cell (NEXT = 0).
void TIN_GRID_LINK_POINT(i32* CELL, i32 nx, i32* NEXT, i32 p, i32 ix, i32 iy);

// ---- filling missing heights --------------------------------------------
// A height is missing when z < nov + 10. Missing heights are filled with
// the inverse-distance (1/d) mean of up to 10 neighbours in the TIN that
// have one; a neighbour that coincides in plan gives its own height.
//
// One pass over the points 1..N with a flag of 0 or more (every point for
// the _B form): missing counts the points without height, filled those that
// got one. A filled height is used at once by later points. Nothing is done
// when IZ is 0.
void TIN_FILL_MISSING_Z(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, f64 nov, const i32* T,
                        const i32* NB, i32 NT, i32& missing, i32& filled, const i8* FL);
void TIN_FILL_MISSING_Z_B(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, f64 nov, const i32* T,
                          const i32* NB, i32 NT, i32& missing, i32& filled);
// The distinct neighbours of vertex v with a usable height, in star order,
// at most min(cap, 10).
void TIN_STAR_WITH_Z(const f64* PT, i32 LD, i32 IZ, f64 nov, const i32* T, const i32* NB, i32 NT,
                     i32 v, i32* list, i32& k, i32 cap);
// The collecting step of TIN_STAR_WITH_Z over the triangles star(1..ns).
void TIN_STAR_NEIGHBOURS_WITH_Z(const f64* PT, i32 LD, i32 IZ, f64 nov, const i32* T, i32 v,
                                const i32* star, i32 ns, i32* list, i32& k, i32 cap);
// Inverse-distance mean, seen from point v, of the heights of list(1..k).
// A listed point at plan distance 0 from v gives its height (the mean of
// such points when there are several); k <= 0 gives -999999.
void TIN_IDW_Z(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 v, const i32* list, i32 k,
               f64& z);

// ---- insertion from an auxiliary rectangle in bucket order --------------
// Delaunay triangulation of the points 1..N whose flag is 0 or more, in the
// cell order of a bucket index (CELL, NEXT, G from TIN_BUILD_POINT_INDEX or
// the driver's preparation). The points N+1..N+4 of PT and FL receive the
// corners of a rectangle half a cell beyond the grid box (flag -1); the
// start triangles (N+1, N+2, N+4) and (N+2, N+3, N+4) cover it. A point that
// coincides with a vertex, or that no triangle places, gets the flag -11 and
// is not a vertex. NT = -1 when the tables overflow.
//
// The whole triangulation: the triangles on the corners are removed at the
// end; N is unchanged.
void TIN_TRIANGULATE_NO_BOUNDARY(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i8* FL, i32* T, i32* NB,
                                 i32& NT, i32 NTMAX, const i32* CELL, const i32* NEXT,
                                 const f64* G);
// The same, keeping the corner triangles; N becomes N + 4.
void TIN_TRIANGULATE_START(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i8* FL, i32* T, i32* NB,
                           i32& NT, i32 NTMAX, const i32* CELL, const i32* NEXT, const f64* G);
// Inserts the active points into a triangulation (T, NB, NT) whose triangles
// cover them, legalising after each point.
void TIN_INSERT_ALL_POINTS(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i8* FL, i32* T, i32* NB,
                           i32& NT, i32 NTMAX, const i32* CELL, const i32* NEXT, const f64* G);
// TIN_INSERT_ALL_POINTS locating every point by the plain ordered search of
// the start triangles (the reference the fast location must agree with).
void TIN_INSERT_ALL_POINTS_IN_SEARCH_ORDER(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i8* FL,
                                           i32* T, i32* NB, i32& NT, i32 NTMAX, const i32* CELL,
                                           const i32* NEXT, const f64* G);
// Deletes every triangle with a vertex above N, the last triangle filling
// each hole, keeping the neighbour links.
void TIN_DROP_AUX_TRIANGLES(i32 N, i32* T, i32* NB, i32& NT);

// ---- forcing edges into a triangulation ---------------------------------
// A segment a-b between two vertices becomes an edge: the triangles it
// crosses (the cavity) are found by walking from a and replaced by the
// triangulations of the two polygons on either side of it, made Delaunay as
// far as their borders allow; the triangle numbers of the cavity are reused
// and the links kept. The drivers force every segment L(i)-L(i+1) of an
// IndexList (both entries positive and different); a segment that cannot be
// forced is left out and the next one is tried (status 0 in every case).
// E i32[2, cap] and TL i32[cap] are the crossing lists, WT and WNB i32[3, 500]
// and R2 i32[500] the work of the cavity refill.
void TIN_ADD_BREAKLINES(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY,
                        const i32* L, i32 first, i32 NL, i32* E, i32* TL, i32 cap, i32& status,
                        i32* WT, i32* WNB, i32* R2);
void TIN_ADD_BREAKLINES_B(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY,
                          const i32* L, i32 NL, i32* E, i32* TL, i32 cap, i32& status, i32* WT,
                          i32* WNB, i32* R2);
// TIN_ADD_BREAKLINES from entry first with work lists of its own (capacity
// 1000). Always 0.
i32 TIN_FORCE_BOUNDARY(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY,
                       const i32* L, i32 first, i32 NL);
// Edges E(1..2, 1..nE) and triangles TL(1..nT) crossed by a-b, in order from
// a. status 0 done (nE = nT = 0 when a-b is an edge), 1 a list is full, 2 a
// is no vertex, 3 a fan of more than 500 triangles, 4 the walk cannot go on
// (the segment leaves the triangulation, passes through a vertex, or no
// crossed edge is found). hint: a triangle holding a (0 for none); on
// success a triangle holding b.
void TIN_CROSSED_TRIS(const i32* T, const i32* NB, i32 NT, i32 a, i32 b, const f64* PT, i32 LD,
                      i32 IX, i32 IY, i32* E, i32& nE, i32* TL, i32& nT, i32 cap, i32& status,
                      i32& hint);
// 1 when each of the segments 1-2 and 3-4 meets the line of the other (an end
// on the line counts), 0 when one lies wholly on one side, -1 when one is
// shorter than 0.00001.
i32 TIN_SEGS_CROSS(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4);
// Replaces the cavity TL(1..nT) crossed by a-b with the triangulations of
// its two sides. status 0 done, 1 failed (the TIN is left as it was). R is
// not used: the cavity outline has storage of its own.
void TIN_INSERT_BREAKLINE(i32* T, i32* NB, i32 a, i32 b, const f64* PT, i32 LD, i32 IX, i32 IY,
                          i32* TL, i32& nT, i32* WT, i32* WNB, i32* R, i32* R2, i32& status);
// Cavity steps of TIN_INSERT_BREAKLINE.
// O = the neighbours of the cavity triangles outside it, in the order met;
// status 1 when more than cap.
void TIN_CAVITY_CHECK(const i32* NB, const i32* TL, i32 nT, i32* O, i32& nO, i32 cap,
                      i32& status);
// Absorbs into TL the outer neighbours whose centroid lies in a loop of the
// outline R that runs counter-clockwise (a region enclosed by the cavity),
// and drops those loops from R. parts: a work PartTable of 500 pairs.
// status 1 TL full, 2 the outline could not be split.
void TIN_CAVITY_RINGS(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32* TL, i32& nT,
                      i32 cap, i32* R, i32& nR, i32 capR, i32* O, i32& nO, i32* parts,
                      i32& status, f64 tol);
// Rotates the open ring R(1..nR) to begin at a; pos = the position of b.
// status 2 when a or b is missing or nR < 2.
void TIN_CAVITY_SIDE(i32* R, i32 nR, i32 a, i32 b, i32& pos, i32& status);
void TIN_CAVITY_COPY(const i32* R, i32 nR, i32* R2);
// V = the distinct vertices of WT(1..nW) not on R2(1..nR), negated unless
// they lie left of R2(1) -> R2(pos).
void TIN_CAVITY_ORDER(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* WT, i32 nW,
                      const i32* R2, i32 nR, i32 pos, i32* V, i32& nV, i32 cap);
// Triangulates the polygon R(1..pos) (closed by R(pos) -> R(1)) into WT
// after nW, links and swaps it. status 1 when it cannot be cut.
void TIN_CAVITY_FILL(const f64* PT, i32 LD, i32 IX, i32 IY, i32* R, i32 nR, i32 pos, i32* WT,
                     i32* WNB, i32& nW, i32 cap, i32& status);
// Ear clipping of the polygon R(1..n) whose first and last entries stay;
// status 1 when WT is full or no corner can be cut.
void TIN_CAVITY_EAR_CLIP(const f64* PT, i32 LD, i32 IX, i32 IY, i32* R, i32& nR, i32& n, i32* WT,
                         i32& nW, i32 cap, i32& status);
// Appends (R(r-1), R(r), R(r+1)) to WT and deletes R(r); status 1, nothing
// changed, when nW = cap.
void TIN_CAVITY_EMIT_TRIANGLE(i32* WT, i32& nW, i32 cap, i32* R, i32& nR, i32 r, i32& status);
// Legalises every corner of WT(1..nW); status: the first nonzero flag.
void TIN_CAVITY_SWAP(i32* WT, i32* WNB, i32 nW, const f64* PT, i32 LD, i32 IX, i32 IY,
                     i32& status);
// Delaunay swaps around vertex |v| from work triangle t. flag 0 done, 1 a
// queued triangle lost the vertex, 2 more than 1000 triangles queued.
void TIN_CAVITY_LEGALISE(i32 t, i32 v, i32* WT, i32* WNB, const f64* PT, i32 LD, i32 IX, i32 IY,
                         i32& flag);
// Removes every 0 entry of L(1..n), keeping the order.
void TIN_LIST_DROP_ZEROS(i32* L, i32& n);

// ---- triangulation inside a polygon, ear clipping and swap passes -------
// Triangulates the points 1..N inside the closed polygon BND(1..NBND) (or,
// for NBND <= 0, inside their convex hull; FL is then the hull's mark array)
// by ear clipping, swap passes and insertion of every point by a search over
// all triangles; BND returns the outline. 0 done (also for a polygon of zero
// area: NT = NBND = 0); 1 the TriangleTable is too small (NT = -1 when it
// overflowed); 2 BND filled (points on its edges, the hull ring, or the
// outline); 3 more than 100 parts, or more than 500 outline parts. PW is
// the i32[2, BNDMAX] pair work of the outline.
i32 TIN_TRIANGULATE_IN_POLYGON(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i8* FL, i32* T,
                               i32* NB, i32& NT, i32 NTMAX, i32* BND, i32& NBND, i32 BNDMAX,
                               i32* PW, f64 tol);
// Cuts the closed clockwise ring R(1..NR) into clockwise triangles appended
// after NT (room for NR - 3 more needed); NR ends at 0. A ring left without
// an ear that is not merely degenerate stays in R (NR > 0) uncovered.
void TIN_EAR_CLIP_POLYGON(const f64* PT, i32 LD, i32 IX, i32 IY, i32* R, i32& NR, i32* T, i32& NT,
                          f64 tol);
// Delaunay swap passes over T(1..NT) (consistent links, no deleted columns),
// at most 20. 0 done, 1 a pass failed.
i32 TIN_SWAP_PASSES(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY);
// Inserts point p into the first triangle 1..NT that takes it (see
// TIN_INSERT_POINT); NT = -1 after an overflow.
void TIN_RESWAP_AROUND(const f64* PT, i32 LD, i32 IX, i32 IY, f64 tol, i32* T, i32* NB, i32& NT,
                       i32 NTMAX, i32 p);
// Offers p to triangle t: split inside, edge split (undone when a triangle
// would turn over), nothing at a vertex; legalised afterwards. done = 1 when
// p is dealt with.
void TIN_INSERT_POINT(const f64* PT, i32 LD, i32 IX, i32 IY, f64 tol, i32* T, i32* NB, i32& NT,
                      i32 NTMAX, i32 p, i32 t, i32& done);

// ---- convex hull ring by four chains ------------------------------------
// Open clockwise hull ring R(1..NR) of the points 1..N (x right, y up),
// starting at the leftmost point, by gift wrapping in four monotone chains
// (leftmost -> highest -> rightmost -> lowest -> leftmost). R needs room for
// N entries. Points strictly between two hull vertices are taken only where
// a chain reaches them. Fewer than three points: NR = 0, marks untouched.
// M holds one mark per point (scratch): i8 or i32.
void TIN_CONVEX_HULL_RING(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32* R, i32& NR, i8* M);
void TIN_CONVEX_HULL_RING_B(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32* R, i32& NR,
                            i32* M);
// Points k..N of least x, least y, greatest x and greatest y with those
// values (the first in table order wins a tie); index 0 and 1e9 / -1e9 when
// none beats the start values.
void TIN_EXTREME_POINTS(const f64* PT, i32 LD, i32 k, i32 N, i32 IX, i32 IY, i32& iL, f64& xmin,
                        i32& iB, f64& ymin, i32& iR, f64& xmax, i32& iT, f64& ymax);

// ---- flipping a picked edge ---------------------------------------------
// Picks the edge at (x, y) (tolerance tol) and swaps it when its two
// triangles form a strictly convex quadrilateral. 0 no edge picked, 1 a hull
// edge (nothing changed), 2 swapped, -2 not convex (nothing changed), -1 the
// two triangles are not linked across the edge in NB (nothing changed).
// t1/t2: the triangles; A, C after, B, D before; (e1, e2) the edge after,
// (p1, p2) the picked edge.
i32 TED_FLIP_PICKED_EDGE(f64 x, f64 y, f64 tol, const f64* PT, i32 LD, i32 IX, i32 IY, i32* T,
                         i32 NT, i32* NB, i32& t1, i32& A1, i32& A2, i32& A3, i32& B1, i32& B2,
                         i32& B3, i32& t2, i32& C1, i32& C2, i32& C3, i32& D1, i32& D2, i32& D3,
                         i32& e1, i32& e2, i32& p1, i32& p2);
// Edge (a, b) at (x, y), as held by the first triangle that holds the point.
// 0 found, 1 none (also for a pick at a vertex).
i32 TED_PICK_EDGE(f64 x, f64 y, f64 tol, const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T,
                  i32 NT, i32& a, i32& b);
// 1 when the segment meets a side of the box, else 0 (0 for a segment wholly
// inside it).
i32 TED_SEG_MEETS_BOX(f64 x1, f64 y1, f64 x2, f64 y2, f64 xmin, f64 ymin, f64 xmax, f64 ymax);
// Triangles of the edge (a, b): t1 holds b -> a, t2 holds a -> b, k1 and k2
// the slots opposite it. 0 none, 1 one triangle (t1, k1), 2 two and the swap
// is valid, -2 two and the quadrilateral is not strictly convex.
i32 TED_FLIP_EDGE(i32 a, i32 b, const i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY,
                  i32& t1, i32& t2, i32& k1, i32& k2);
// Swaps the common edge of the linked triangles t1 and t2, keeping their
// numbers and all links. status 0, or -1 when t2 is not a neighbour of t1
// (nothing changed). No geometric test; PT is not read.
void TIN_FLIP_EDGE(i32 t1, i32 t2, const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32* NB,
                   i32& status);

// ---- row sorting, pair search and vertex-use helpers --------------------
// Shell sort of the records first..last of D[LD, *] by row key, moving whole
// records and X(2, .) with them; afterwards X(1, k) = k. Equal keys keep no
// particular order. Returns 0.
i32 PTB_SHELL_SORT_ROWS(f64* D, i32 LD, i32 first, i32 last, i32 key, i32* X);
// T(1..3, k) = v(1..3).
void TIN_STORE_TRIANGLE(const i32* v, i32* T, i32 k);
// First i in 1..n with pairs(1, i) > 0 and pairs(1, i) = v; 0 when none.
void LST_FIND_PAIR_FIRST(const i32* pairs, i32 n, i32 v, i32& i);
// 1 when v is a vertex (by absolute value) of any triangle 1..NT, deleted
// ones included, else 0.
i32 TIN_VERTEX_USED(const i32* T, i32 NT, i32 v);

// ---- outline of a TIN ---------------------------------------------------
// The hull edges are those with NB(k, t) = 0 of live triangles, taken as
// (T(k+1, t), T(k+2, t)). The outline is an IndexList of closed rings
// (first point repeated) separated by single zeros. pairs is a work table
// i32[2, cap]; list has capacity cap.
//
// Directed chaining, split at repeated points into simple rings. 0 done;
// 1 more than cap hull edges (list not written) or the list is full; 2 more
// than 500 parts.
i32 TIN_BOUNDARY_PARTS(const i32* T, const i32* NB, i32 NT, i32* list, i32& count, i32 cap,
                       i32* pairs);
// Undirected chaining; each ring turned to run with its first hull edge. 0
// done; 1 more than cap hull edges, list full, or more than 500 rings (then
// only the first 500 are turned).
i32 TIN_BOUNDARY_RINGS(const i32* T, i32 NT, const i32* NB, i32* list, i32& count, i32 cap,
                       i32* pairs);
// Builds NB of a bare triangle table over the points 1..N (written whole),
// then chains the hull edges at their ends. 0 done, 1 more than cap hull
// edges or the list is full.
i32 UT_SURFACE_OUTLINE(i32 N, const i32* T, i32* NB, i32 NT, i32* list, i32& count, i32 cap,
                       i32* pairs);
// Hull pairs into pairs(1..2, 1..n); n = -(cap + 1) when one more did not fit.
// Returns n.
i32 TIN_HULL_EDGES(const i32* T, i32 NT, const i32* NB, i32* pairs, i32& n, i32 cap);
// Directed chains of the pairs, then every part split at its repeated
// points. flag 0, 1 list full, 2 more than 500 parts.
void TIN_BOUNDARY_GROUP(i32* pairs, i32 n, i32* list, i32& count, i32 cap, i32& flag);
// Directed chains of the live pairs, zero-separated; flag 1 when the list is
// full. The pairs come back live when it is not.
void TIN_GROUP_DIRECTED_CHAINS(i32* pairs, i32 n, i32* list, i32& count, i32 cap, i32& flag);
// The same by plain scans of the pair table (the reference for the indexed
// search that TIN_GROUP_DIRECTED_CHAINS uses).
void TIN_GROUP_DIRECTED_CHAINS_SCAN(i32* pairs, i32 n, i32* list, i32& count, i32 cap,
                                    i32& flag);
// Appends the directed chain that starts with live pair s, and a 0.
void TIN_DIRECTED_CHAIN(i32* pairs, i32 n, i32 s, i32* list, i32& count, i32 cap, i32& flag);
// NB of T over the points 1..N through a private vertex-slot table. Returns 0.
i32 UT_FAST_NEIGHBOURS(const i32* T, i32 NT, i32 N, i32* NB);
// Chains of pairs grown forward at each end, zero-separated; flag 1 when the
// list is full. The pairs come back live when it is not.
void UT_CHAIN_BOUNDARY_EDGES(i32* pairs, i32 n, i32* list, i32& count, i32 cap, i32& flag);
// The same by plain scans of the pair table (the reference).
void UT_CHAIN_BOUNDARY_EDGES_SCAN(i32* pairs, i32 n, i32* list, i32& count, i32 cap, i32& flag);
// Grows the chain at its end point v through live pairs that start at v.
void UT_CHAIN_STEP_FORWARD(i32* pairs, i32 n, i32 v, i32* list, i32& count, i32 cap, i32& flag);

// ---- orientation and vertex-slot neighbour index ------------------------
// Turns every triangle of T(1..NT) clockwise (zero-area ones stay) and
// builds NB by edge matching. Returns 0.
i32 TIN_ORIENT_AND_LINK(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32* NB, i32 NT);
// NB of a consistently oriented T over the points 1..N through the
// vertex-slot table W[s, N], s = WSIZE / N slots per point; the same table as
// TIN_BUILD_NEIGHBOURS. Without one slot per point (N < 1, WSIZE < N) or
// with a vertex outside 1..N it builds NB by edge matching. Returns 0.
i32 TIN_NEIGHBOURS_BY_VERTEX(const i32* T, i32 NT, i32 N, i32* NB, i32* W, i32 WSIZE);
// W(1..s, v): the live triangles using v in table order, 0 ending the list;
// a column with more than s triangles gets W(s, v) negated once. m = the
// number of such points. Vertices outside 1..N are not recorded.
void TIN_INDEX_COUNT(const i32* T, i32 NT, i32 N, i32* W, i32 s, i32& m);
// NB from the vertex-slot table W[s, *].
void TIN_INDEX_FILL(const i32* T, i32 NT, i32* NB, const i32* W, i32 s);
// The triangle u holding the edge b -> a (across a -> b of t) and its slot
// k2 opposite that edge, through the columns of a and b; both 0 when none.
void TIN_ACROSS_EDGE_BY_SLOTS(i32 t, i32 a, i32 b, const i32* T, i32 NT, const i32* W, i32 s,
                              i32& k2, i32& u);

// ---- convex hull and coordinate boundaries ------------------------------
// Convex hull of the points 1..N with a flag of 0 or more, by gift wrapping
// in four chains between the extreme points (left -> top -> right -> bottom
// -> left): BND(1..NBND) is the open clockwise ring, the first vertex not
// repeated. The extremes are the point numbers of TIN_POINTS_BBOX; the real
// arguments are not read. W: one work mark per point. 0 done, 1 BND full.
i32 TIN_CONVEX_HULL_Q4(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i32* BND, i32& NBND,
                       i32 NBMAX, const i8* FL, i32* W, i32 ixmin, f64 xmin, i32 iymin, f64 ymin,
                       i32 ixmax, f64 xmax, i32 iymax);
// The boundary BXY[D, NBXY] (x = -999999 ends a part open, -999998 closes
// it) as an IndexList of point numbers in BND: vertices are found in PT or
// appended (within tol per axis; z -999999 when D = 2), then the active
// table points lying on its segments become vertices (OVL_NODE_POINT_ON).
// err: 0 done, 1 the point table is full, 2 BND is full, -1 D not 2 or 3.
// W is not used.
void TIN_BOUNDARY_FROM_COORDS(const f64* BXY, i32 D, i32 NBXY, f64* PT, i32 LD, i32 IX, i32 IY,
                              i32 IZ, i32& N, i32 NMAX, i32* BND, i32& NBND, i32 NBMAX, i32& err,
                              f64 tol, i32* W, i8* FL);
// OVL_NODE_POINT_ON (the same list, table, flags and result) finding the
// points near each segment, and a point at each foot, through a grid over
// the table instead of scans of it.
i32 TIN_NODE_POINT_ON_INDEXED(i32* list, i32& count, i32 capacity, f64* PT, i32 LD, i32 IX, i32 IY,
                              i32 IZ, i32& N, i32 NMAX, f64 tol, i8* flags, i32 spare);

// ---- boundary polygon preparation ---------------------------------------
// Makes a boundary IndexList one simple ring: self-noding (tolerance 0.001,
// crossing points appended to PT), repeats dropped, coincident vertices
// merged, split at repeated vertices keeping the loop of largest area. MODE
// 2 runs the clean-up on the reversed parts and turns the result back; the
// ring keeps the caller's orientation. 0 done; 1 the point table or the
// list is full; 2 any other noding failure; 3 more than 1000 parts.
i32 TIN_PREPARE_BOUNDARY(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* BND,
                         i32& NBND, i32 BNDMAX, i32 MODE);
// Splits L(1..n) into loops at repeated point numbers and keeps the loop of
// largest absolute area (the first of equal ones) as the whole list. P is a
// PartTable [2, pcap] of work. flag: 0 done, 1 L full, 2 P full.
void TIN_CAVITY_OUTER(const f64* PT, i32 LD, i32 IX, i32 IY, i32* L, i32& n, i32 cap, i32* P,
                      i32 pcap, i32& flag);
// Reverses the entries of every part of L given by its PartTable P[2, np].
void TIN_REVERSE_PARTS(i32* L, const i32* P, i32 np);

// ---- structural line preparation and checks -----------------------------
// Prepares structural lines SL against a boundary B: their points become
// active, the lines are checked (TIN_CHECK_LINES) and noded against
// themselves and against the boundary (crossing points appended to PT), and
// clipped to the boundary rings. 0 done; 2 a list filled during the noding;
// 3 the structural-line list filled (check, noding against B, clipping);
// 4 the point table filled.
i32 TIN_NODE_STRUCT_LINES(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i8* FL,
                          f64 tol, i32* B, i32& NB, i32 BMAX, i32* SL, i32& NSL, i32 SLMAX);
// Cleans a list for forcing into a TIN: drops the vertices whose flag is
// negative and the zero-length segments, then makes every active point
// within tol of a segment's interior a vertex of it. 0, or 1 when the list
// filled (an insertion needs n + 1 < cap).
i32 TIN_CHECK_LINES(i32* L, i32& n, i32 cap, const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, f64 tol,
                    const i8* FL);
// TIN_DROP_FLAGGED_ENTRIES, then (n not 0) OVL_DROP_ZERO_SEGS.
void TIN_COPY_LINES(i32* L, i32& n, const f64* PT, i32 LD, i32 IX, i32 IY, f64 tol, const i8* FL);
// Removes every entry v >= 1 with FL(v) < 0; zeros and marks stay. 0.
i32 TIN_DROP_FLAGGED_ENTRIES(i32* L, i32& n, const i8* FL);
// Inserts the active points 1..N lying within tol of a segment's interior,
// in order along it. 0, or 1 when the list filled.
i32 TIN_CHECK_LINE_SEGMENTS(i32* L, i32& n, i32 cap, const f64* PT, i32 LD, i32 IX, i32 IY, i32 N,
                            f64 tol, const i8* FL);
// Foot of P on segment P1P2: 0 farther than tol from the line or beyond the
// segment's box, 1 at P1, 2 at P2, 3 between them. A, B, C are not read.
i32 TIN_FOOT_ON_SEGMENT(f64 x1, f64 y1, f64 x2, f64 y2, f64 A, f64 B, f64 C, f64 px, f64 py,
                        f64 tol);

// ---- triangulation driver -----------------------------------------------
// Delaunay TIN of a point table: unbounded (NBXY = 0; BND receives the
// outline), inside the convex hull (NBXY = -1) or inside the boundary rings
// BXY[D, NBXY] (D = 3 with a z row, else 2). Duplicates (0.0001) are
// removed, boundary vertices appended, missing heights filled. 0 done (also
// with no triangles: two points or fewer, a zero-area ring); 1 T full; 2 the
// preparation, the boundary clean-up or check, the point test against the
// boundary or the outline failed; 3 more than 500 boundary parts; 4 the
// boundary crosses itself; below 5 points the small-set triangulation's
// code. spare is not read.
i32 TIN_TRIANGULATE_FULL(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i8* FL,
                         const f64* BXY, i32 NBXY, i32* BND, i32& NBND, i32 NBMAX, i32* CELL,
                         i32 NCELL, i32* NEXT, f64* G, f64 tol, const void* spare, i32* T, i32* NB,
                         i32& NT, i32 NTMAX, i32* W);
// Duplicates, extremes, boundary (mode 0 hull, 1 none, 2/3 coordinates) and
// bucket grid. err: 0 done, 1 point table or hull list full, 2 BND full.
void TIN_TRIANGULATE_PREPARE(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i8* FL,
                             const f64* BXY, i32 D, i32 NBXY, i32 mode, i32* BND, i32& NBND,
                             i32 NBMAX, i32* CELL, i32 NCELL, i32* NEXT, f64* G, i32& ixmin,
                             i32& ixmax, i32& iymin, i32& iymax, i32& izmin, i32& izmax, i32& err);
// Runs the mode that NBND selects (0 none, < 0 hull, > 0 rings). 0 done,
// 1 T full, 2 the outline did not fit into BND or the point test against
// the rings failed. spare1 and spare2 are not read.
i32 TIN_TRIANGULATE_DISPATCH(f64* PT, i32 LD, i32 IX, i32 IY, i32 spare1, i32 spare2, i32& N,
                             i8* FL, i32* T, i32* NB, i32& NT, i32 NTMAX, i32* BND, i32& NBND,
                             i32 NBMAX, i32* W, i32* CELL, i32* NEXT, f64* G);
// Triangulation of the points inside the rings BND(1..NBND) with the ring
// edges forced. status: 0 done, 1 T full (N then still counts the corner
// points), 2 the point test failed (no triangles, flags as on entry).
void TIN_TRIANGULATE_IN_BOUNDARY(f64* PT, i32 LD, i32 IX, i32 IY, i32 spare1, i32 spare2, i32& N,
                                 i8* FL, i32* T, i32* NB, i32& NT, i32 NTMAX, i32* BND, i32 NBND,
                                 i32& status, i32* WT, i32* WNB, i32* R2, i32* CELL, i32* NEXT,
                                 f64* G);
// Triangulation inside the closed hull ring BND(1..NBND) with its edges
// forced. status 1 when T is full (N then still counts the corner points).
void TIN_TRIANGULATE_IN_HULL(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i8* FL, i32* T, i32* NB,
                             i32& NT, i32 NTMAX, i32* BND, i32 NBND, i32 NBMAX, i32& status,
                             i32* WT, i32* WNB, i32* R2, i32* CELL, i32* NEXT, f64* G);
// Extremes over the nonzero entries of BND(1..NBND); 1e9 / -1e9 when empty.
void TIN_BOUNDARY_BBOX(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* BND, i32 NBND, f64& xmin,
                       f64& ymin, f64& xmax, f64& ymax);
// 0 when (x, y) lies outside the box, else PIP_RING_ALL: 0 outside, 1
// inside, 2 on the rings, 3 crossing table full.
i32 TIN_POINT_VS_BOUNDARY(const i32* BND, i32 NBND, const f64* PT, i32 LD, i32 IX, i32 IY, f64 x,
                          f64 y, f64 tol, f64 xmin, f64 ymin, f64 xmax, f64 ymax);
// R(i) = TIN_POINT_VS_BOUNDARY(..., XY(1, i), XY(2, i), ...) for i = 1..n,
// the ring edges indexed by bands of y once for all the points.
void TIN_POINTS_VS_BOUNDARY(const i32* BND, i32 NBND, const f64* PT, i32 LD, i32 IX, i32 IY,
                            const f64* XY, i32 n, f64 tol, f64 xmin, f64 ymin, f64 xmax, f64 ymax,
                            i32* R);
// Removes the points whose flag equals v, the last point (all LD rows and
// its flag) moving into each hole. Returns the number removed.
i32 TIN_DROP_FLAGGED_POINTS(f64* PT, i32 LD, i32& N, i32 v, i8* FL);
// PTB_SORT_DEDUP (same flags, result and index W) by a bucket sort on x;
// the plain Shell sort runs where the order of equal keys would decide.
i32 TIN_SORT_DEDUP_FAST(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, f64 tol, i8* FL, i32* W);
// PIP_DROP_TRIS_OUTSIDE (the same tables) relinking each deletion through
// the links of the two triangles involved instead of a scan of the table;
// tables whose links do not name each other both ways take the scan.
void TIN_DROP_TRIS_OUTSIDE_LINKED(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32* NB,
                                  i32& NT, const i32* ring, i32 nring);
// TIN_CHECK_LINES (the same list and result) finding the points on each
// segment through the bucket grid CELL/NEXT/G of the points 1..N, which must
// hold every point with a flag of 0 or more in the cell the grid assignment
// gives it (a table in which an active point is in no cell takes the scan).
i32 TIN_CHECK_LINES_GRID(i32* L, i32& n, i32 cap, const f64* PT, i32 LD, i32 IX, i32 IY, i32 N,
                         f64 tol, const i8* FL, const i32* CELL, const i32* NEXT, const f64* G);
// TIN_TRIANGULATE_DISPATCH (the same result, tables, BND, flags and corner
// points) run on a private copy of the points numbered in insertion order,
// so that consecutive insertions touch neighbouring memory.
i32 TIN_TRIANGULATE_DISPATCH_LOCAL(f64* PT, i32 LD, i32 IX, i32 IY, i32 spare1, i32 spare2,
                                   i32& N, i8* FL, i32* T, i32* NB, i32& NT, i32 NTMAX, i32* BND,
                                   i32& NBND, i32 NBMAX, i32* W, i32* CELL, i32* NEXT, f64* G);

}  // namespace tarvik
