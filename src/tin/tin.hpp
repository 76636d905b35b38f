// Triangulated surface model: what the other subsystems may call.
//
// A TIN is a TriangleTable T (i32 [3, capacity], column-major, vertex point
// numbers, clockwise triangles) with its parallel NeighbourTable NB (the
// triangle across the edge opposite each slot, 0 at the hull). Slot k's edge
// runs from slot k+1 to slot k+2 (cyclic). A deleted triangle has its first
// vertex negated.
#pragma once

#include "base/constants.hpp"
#include "base/scratch.hpp"
#include "base/table_view.hpp"
#include "tin/grid_record.hpp"

namespace tarvik {

// ---- TIN tables and neighbour links -------------------------------------
// Neighbour table NB[3, NT] of T[3, NT] by edge matching; deleted columns
// stay zero. Always 0.
i32 TIN_BUILD_NEIGHBOURS(const i32* T, i32 NT, i32* NB);
// First slot k of u with NB(k, u) = t; 0 when u is below 1 or none names t.
void TIN_WHICH_NEIGHBOUR(i32 t, i32 u, const i32* NB, i32& k);
// Removes triangle t: the links naming it become 0, the last triangle moves
// into its column and the links naming the last name t; NT shrinks by one.
// Nothing happens for t outside 1..NT.
void TIN_DELETE_TRI_RELINK(i32* T, i32* NB, i32& NT, i32 t);
// Triangles holding vertex v: the closed star counter-clockwise from the
// first triangle found, or all of them in table order when the star is open;
// count 0 when no triangle holds v. 0 done, -1 list(1..cap) too small (it
// holds what fitted).
i32 TIN_STAR_OF_VERTEX(const i32* T, const i32* NB, i32 NT, i32 v, i32* list, i32& count, i32 cap);
// Fan around the vertex in slot k of t by the links, t first. 0 closed, 1 open
// at the hull on both sides, -1 list too small: a success leaves at least one
// of the cap entries free, so a fan that fills the list gives -1.
i32 TIN_FAN_WALK(const i32* T, const i32* NB, i32 t, i32 k, i32* list, i32& count, i32 cap);
// u = |NB(k, t)|, j = the first slot of u whose entry is +-t (0 if none);
// u = j = 0 across the hull.
void TIN_NEIGHBOUR_ACROSS(const i32* NB, i32 t, i32 k, i32& u, i32& j);

// ---- the triangles of each vertex ---------------------------------------
// The index behind the fast paths that would otherwise scan the whole table
// for the triangles around a vertex, kept current while triangles are
// rewritten in place. Corner c = 3 (t - 1) + (k - 1) stands for slot k of
// triangle t; each vertex heads a chain of its corners. Storage from the
// scratch area; a build that fails leaves the index unusable (the caller
// then scans the table).
class VertexTris {
 public:
  // Indexes T(1..NT) over the vertex numbers 1..nv. False (the index is not
  // usable) when a vertex lies outside 1..nv or the storage cannot be had.
  bool build(const i32* T, i32 NT, i32 nv);
  // Unlinks the three corners of triangle t as T holds it now; call before
  // the column is rewritten, and add() after.
  void remove(i32 t);
  void add(i32 t);
  // The triangles holding v, each once, ascending, into list (at most cap;
  // the count found is returned even when it exceeds cap).
  i32 triangles_of(i32 v, i32* list, i32 cap) const;
  // Calls f(t) for every triangle holding v (a triangle that holds v twice
  // is met twice), in no particular order.
  template <class F>
  void for_each(i32 v, F f) const {
    if (v < 1 || v > nv_) return;
    for (i32 c = head_[v]; c >= 0; c = next_[c]) f(c / 3 + 1);
  }
  i32 vertices() const { return nv_; }
  // The corners v has (a triangle holding v twice counts twice): at least
  // the number of its triangles.
  i32 corners(i32 v) const { return v >= 1 && v <= nv_ ? deg_[v] : 0; }

 private:
  void link(i32 t, i32 k);
  const i32* T_ = nullptr;
  i32 nt_ = 0;
  i32 nv_ = 0;
  Scratch<i32> head_;
  Scratch<i32> next_;
  Scratch<i32> deg_;
};

// ---- point in triangle and one-step location ----------------------------
// Location code of P against the clockwise triangle (x1,y1)-(x2,y2)-(x3,y3):
// 0 outside, 1-3 at vertex 1-3, 4-6 on edge 1-3, 7 inside (tolerance 2 * tol).
i32 TIN_POINT_IN_TRI(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 px, f64 py, f64 tol);

// ---- point insertion and Delaunay legalisation --------------------------
// Splits triangle t at the new vertex p into (t, NT+1, NT+2), linked, and
// writes these three numbers to tri(1..3) in every case. Needs NT + 2 <=
// NTMAX: on overflow NT = -1 and the tables are left as they were; t outside
// 1..NT changes nothing.
void TIN_SPLIT_TRIANGLE(i32* T, i32& NT, i32* NB, i32 t, i32 p, i32 NTMAX, i32* tri);
// Splits edge k of t (and the triangle beyond it) at the new vertex p; list
// gets the triangles around p (2 on the hull, 4 inside). Broken links: no
// change, count 1 (likewise for t outside 1..NT or k outside 1..3). On
// overflow (NT + 1, or NT + 2 inside, above NTMAX) NT = -1, the tables are
// left as they were and list names the numbers the split would have used.
void TIN_SPLIT_EDGE(i32 t, i32 k, i32 p, i32* T, i32* NB, i32& NT, i32 NTMAX, i32* list,
                    i32& count);
// Swaps edges around vertex p (held by t) until the Delaunay condition holds.
// flag: 0 done, 1 a queued triangle does not hold p, 2 the work queue is full
// (at the 100th swap, or at a pair not linked both ways: the TIN stays valid
// but not wholly Delaunay).
void TIN_LEGALISE(i32 t, i32 p, i32* T, i32* NB, const f64* PT, i32 LD, i32 IX, i32 IY, i32& flag);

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
// Walk code of (x, y) against triangle t, the test each step of the walk
// makes (see TIN_SEG_END_TEST): 1-3 at a vertex, 4-6 on an edge, 7 inside,
// 0 or negative where the walk would go on or fail; a triangle answering
// above 0 is one the walk may end in.
i32 TIN_WALK_STEP(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 t, f64 x, f64 y,
                  f64 tol);
// TIN_WALK_LOCATE's triangle for (x, y) read off a TriGrid of T's triangles
// (tin/query/walk_grid.hpp) in whose marked cells (x, y) lies: the
// triangle the walk would end in, or, where the walk fails, the first that
// the scan takes; 0 when neither the walk's test nor the scan's holds the
// point anywhere (where TIN_WALK_LOCATE answers 0 or the nearest triangle
// by centroid, negated); -1 when the grid cannot decide (the point outside
// its region, more than one triangle the walk could end in, or the walk's
// triangle not the scan's): the caller then calls TIN_WALK_LOCATE. T must
// be as the grid filed it.
class TriGrid;
i32 walk_locate_by_grid(const TriGrid& grid, const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T,
                        f64 x, f64 y, f64 tol);
// First live triangle holding (x, y); else minus the live triangle with the
// nearest centroid; else 0.
i32 TIN_SCAN_LOCATE(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT, f64 x, f64 y,
                    f64 tol);
// First live triangle whose exact test holds (x, y), with its location code;
// 0 and code 0 when none.
i32 TIN_SCAN_LOCATE_EXACT(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT, f64 x, f64 y,
                          i32& code, f64 tol);
// TIN_POINT_IN_TRI, with an on-edge point near a corner decided again in a
// frame of that corner. Location codes 0-7.
i32 TIN_POINT_IN_TRI_EXACT(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 px, f64 py, f64 tol);

// ---- heights and location on a TIN --------------------------------------
// Height at (x, y) on the plane of triangle t; -999999 when t < 1.
f64 TIN_TRI_PLANE_Z(const i32* T, const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 x, f64 y,
                    i32 t);
// Height on the first triangle holding (x, y) (tolerance 1e-5); -999999 when
// none does.
f64 UT_Z_FROM_TRIANGLES(const i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 x,
                        f64 y);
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
// Signed area of a triangle from six coordinates, positive counter-clockwise.
f64 PLN_TRI_AREA_XY(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3);

// ---- point insertion into an existing TIN -------------------------------
// Points enter without Delaunay swaps. A point without height (z below
// marker + 9) takes the plane height of its triangle. A full table sets
// NT = -1 and leaves T and NB as they were.
//
// Offers point k to triangle t: split inside, edge split (refused when a
// triangle would turn over or fall flat), nothing at a vertex. done = 1 when
// k lies in, on or at a vertex of t, 0 outside or when an edge split found
// the table full.
void TIN_ADD_POINT_Z(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 tol, i32* T, i32* NB, i32& NT,
                     i32 NTMAX, i32 k, i32 t, i32& done, f64 marker);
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
void TIN_ADD_LIST_POINTS_B(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, i32* M, i32* T, i32* NB,
                           i32& NT, i32 NTMAX, const i32* L, i32 count, i32& status, f64 tol,
                           f64 marker, i32 mode);
// TIN_ADD_LIST_POINTS and TIN_ADD_LIST_POINTS_B that, when the table fills,
// leave NT at the count before the split that found it full (the tables as
// they were then) instead of -1; status 1 as theirs.
void TIN_ADD_LIST_POINTS_KEEP_COUNT(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, i8* FL, i32* T,
                                    i32* NB, i32& NT, i32 NTMAX, const i32* L, i32 count,
                                    i32& status, f64 tol, f64 marker, i32 mode);
void TIN_ADD_LIST_POINTS_B_KEEP_COUNT(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, i32* M,
                                      i32* T, i32* NB, i32& NT, i32 NTMAX, const i32* L, i32 count,
                                      i32& status, f64 tol, f64 marker, i32 mode);

// ---- bucket grid and point index ----------------------------------------
// The triangulators insert points cell by cell over a grid of about k points
// per cell. G is the GridRecord f64[gr::kSize] of tin/grid_record.hpp: box
// xmin, ymin, xmax, ymax, cell width and height, nx and ny as reals, xy
// tolerance, z tolerance (0 without z), mean point spacing, -999999.
// CELL[nx, ny] (ix fastest) holds the first point of each cell, NEXT the next
// point of its cell (kEndOfCell at the end, 0 for a point in no cell).
//
// Index of the points 1..N with a flag of 0 or more: CELL (NCELL entries,
// zero on entry), NEXT and G. Always 0.
i32 TIN_BUILD_POINT_INDEX(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, const i8* FL,
                          i32* CELL, i32 NCELL, i32* NEXT, f64* G);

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
// The same from entry 1. With passed, *passed counts the segments passed
// over (their crossing search or their cavity's refill failed, or their
// walk reached b across the far edge of a's star without crossing out of
// it, which leaves a-b no edge); a segment that is an edge already, or was
// made one, or that walk's row through a vertex exactly on it, is not
// counted.
void TIN_ADD_BREAKLINES_B(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY,
                          const i32* L, i32 NL, i32* E, i32* TL, i32 cap, i32& status, i32* WT,
                          i32* WNB, i32* R2, i32* passed = nullptr);
// 1 when each of the segments 1-2 and 3-4 meets the line of the other (an end
// on the line counts), 0 when one lies wholly on one side, -1 when one is
// shorter than 0.00001.
i32 TIN_SEGS_CROSS(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4);

// ---- triangulation inside a polygon, ear clipping and swap passes -------
// Triangulates the points 1..N inside the closed polygon BND(1..NBND) (or,
// for NBND <= 0, inside their convex hull; FL is then the hull's mark array)
// by ear clipping, swap passes and insertion of every point by a search over
// all triangles; BND returns the outline. Points whose x or y is not finite
// are left out of the hull and the insertion. A polygon of several parts is
// cut part by part (parts counter-clockwise or of zero area within tol are
// not). 0 done (also for a polygon of zero area, with a vertex that is not
// finite, or whose area overflows: NT = NBND = 0); 1 the TriangleTable is
// too small (NT = -1 when it overflowed); 2 BND filled (points on its edges,
// the hull ring, or the outline); 3 more than 100 parts, more than 500
// outline parts, or an outline that does not close (the triangles of parts
// that cross themselves or each other overlap). PW is the i32[2, BNDMAX]
// pair work of the outline.
i32 TIN_TRIANGULATE_IN_POLYGON(const f64* PT, i32 LD, i32 IX, i32 IY, i32 N, i8* FL, i32* T,
                               i32* NB, i32& NT, i32 NTMAX, i32* BND, i32& NBND, i32 BNDMAX,
                               i32* PW, f64 tol);
// Cuts the closed clockwise ring R(1..NR) into clockwise triangles appended
// after NT (room for NR - 3 more needed); NR ends at 0. A corner whose two
// neighbours are one vertex (the ring runs along an edge and back) encloses
// nothing and goes without a triangle. A ring left without an ear that is
// not merely degenerate stays in R (NR > 0) uncovered.
void TIN_EAR_CLIP_POLYGON(const f64* PT, i32 LD, i32 IX, i32 IY, i32* R, i32& NR, i32* T, i32& NT,
                          f64 tol);
// Delaunay swap passes over T(1..NT) (consistent links, no deleted columns),
// at most 20. 0 done, 1 a pass failed.
i32 TIN_SWAP_PASSES(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY);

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
// Directed chains of the pairs, then every part split at its repeated
// points. flag 0, 1 list full, 2 more than 500 parts.
void TIN_BOUNDARY_GROUP(i32* pairs, i32 n, i32* list, i32& count, i32 cap, i32& flag);

// ---- orientation and vertex-slot neighbour index ------------------------
// Turns every triangle of T(1..NT) clockwise (zero-area ones stay) and
// builds NB by edge matching. Returns 0.
i32 TIN_ORIENT_AND_LINK(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32* NB, i32 NT);
// NB of a consistently oriented T over the points 1..N through the
// vertex-slot table W[s, N], s = WSIZE / N slots per point; the same table as
// TIN_BUILD_NEIGHBOURS. Without one slot per point (N < 1, WSIZE < N) or
// with a vertex outside 1..N it builds NB by edge matching. Returns 0.
i32 TIN_NEIGHBOURS_BY_VERTEX(const i32* T, i32 NT, i32 N, i32* NB, i32* W, i32 WSIZE);

// ---- boundary polygon preparation ---------------------------------------
// Makes a boundary IndexList one simple ring: self-noding (tolerance 0.001,
// crossing points appended to PT), repeats dropped, coincident vertices
// merged, split at repeated vertices keeping the loop of largest area. MODE
// 2 runs the clean-up on the reversed parts and turns the result back; the
// ring keeps the caller's orientation. 0 done; 1 the point table or the
// list is full; 2 any other noding failure; 3 more than 1000 parts.
i32 TIN_PREPARE_BOUNDARY(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* BND,
                         i32& NBND, i32 BNDMAX, i32 MODE);

// ---- structural line preparation and checks -----------------------------
// Prepares structural lines SL against a boundary B: their points become
// active, the lines are checked (TIN_CHECK_LINES) and noded against
// themselves and against the boundary (crossing points appended to PT), and
// clipped to the boundary rings. 0 done; 2 a list filled during the noding;
// 3 the structural-line list filled (check, noding against B, clipping);
// 4 the point table filled.
i32 TIN_NODE_STRUCT_LINES(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i8* FL,
                          f64 tol, i32* B, i32& NB, i32 BMAX, i32* SL, i32& NSL, i32 SLMAX);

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
// Removes the points whose flag equals v, the last point (all LD rows and
// its flag) moving into each hole. Returns the number removed.
i32 TIN_DROP_FLAGGED_POINTS(f64* PT, i32 LD, i32& N, i32 v, i8* FL);

// ---- grid-ordered incremental triangulation -----------------------------
// Delaunay triangulation of the points 1..N with a flag of 0 or more inside
// a frame of four corner points N+1..N+4 (flag -1) around their extent, the
// frame's margin half the larger cell size (NX by NY cells; a margin within
// tol of 0 becomes 0.1); the points are inserted cell by cell over a grid of
// at most 102 cells and their flags are left holding their cell numbers.
// PT and FL need room for N + 4 points. The triangles on the corners stay in
// T/NB and N comes back counting the corners (N + 4, also after an
// overflow); NT = -1 when the triangle table overflowed. Returns the new N.
i32 TIN_BUILD_GRID(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i8* FL, f64 tol, i32 NX, i32 NY, i32* T,
                   i32* NB, i32& NT, i32 NTMAX);

// ---- constrained triangulation inside a boundary ------------------------
// Triangulates the points 1..N that lie inside or on the closed rings
// BND(1..|NBND|) (0 between rings; holes work) with every ring segment made
// an edge (the constrained Delaunay triangulation of the points and rings).
// Ring vertices get the flag 0, other points with a flag of 0 or more get 0
// inside or on the rings and -1 outside; negative flags are kept. With
// DENS > 0 ring segments longer than the mean point spacing are first split
// at appended midpoints (BND and NBND updated, NBND keeping its sign).
// Guide and strip points are appended after that count and removed again:
// N returns as the count after the splitting whatever the status (their
// coordinates stay in PT beyond N), so PT and FL need room for them. status
// 0 done; 1 the point table filled while splitting, or the triangle table
// is too small (NT = -1 after an overflow during the insertion); 2 BND
// filled while splitting; 5 no room for the guide or strip points (NT = 0).
void TIN_TRIANGULATE_CONSTRAINED(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i8* FL,
                                 i32* BND, i32& NBND, i32 BNDMAX, f64 tol, f64 DENS, i32* T,
                                 i32* NB, i32& NT, i32 NTMAX, i32& status);

// ---- structural triangulation in one call -------------------------------
// Arguments as QX_JZ_STRI in tarvik.h. MODE 1 unbounded, 2 convex hull of
// the points with a flag of 0 or more, 3 the caller's rings in BND (up to
// 10,000 points the constrained triangulation, with DENS > 0 splitting long
// ring segments; above, the bounded mode of the main triangulation), 4 the
// hull of the active points inside BND; any other MODE keeps T/NB/NT as
// passed. Then N = N0 (never below the largest vertex number in use),
// TRIM / LMAX trimming (BND then holds the outline); with structural lines
// SL(1..NSL): N raised to the last row BND or SL names, noding against BND
// (its points appended after N), every segment inside BND forced (XMODE 1:
// a segment crossing an earlier structural line is reported in REC/XP
// instead), flags 10 boundary, 2 structural line, 12 both, 1 a structural
// vertex that was -1, heights filled. Returns 0 done; 1 T overflowed, the
// point table has no room (corner points, guide or strip points, noding)
// or the constrained triangulation reported 1; 2 the hull, the outline, the
// trimming's outline or BND failed; 3 the constrained triangulation's
// forcing failed; 4 a point-in-ring test filled its crossing table; 5 SL
// filled while noded; 6 done, but a crossing could not be recorded (REC or
// XP full; that segment is neither forced nor reported).
i32 TIN_TRIANGULATE_STRUCT(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N0, i32& N, i32 NMAX,
                           i8* FL, i32* BND, i32& NBND, i32 BNDMAX, i32 TRIM, f64 LMAX, i32* CELL,
                           i32 NCELL, i32* NEXT, f64* G, i32* W, f64 DENS, i32* T, i32* NB, i32& NT,
                           i32 NTMAX, i32* PW, i32* SL, i32& NSL, i32 SLMAX, i32 MODE, i32 XMODE,
                           i32* REC, i32& NREC, i32 RMAX, f64* XP, i32& NXP, i32 XPMAX);

// ---- triangulation of active points -------------------------------------
// Forces every segment R(i)-R(i+1) of the list R(1..NR) (both entries
// positive) into the TIN by diagonal swaps: the crossings are listed by
// TIN_EDGE_CROSSINGS (tolerance tol; E i32[2, cap] and TL i32[cap + 1]
// work) and swapped away by TIN_WALK_SEGMENT. No NeighbourTable is read or
// kept: the caller rebuilds it. status 0 done; 1 a crossing search failed or
// a segment could not be made an edge (the routine stops there; the
// segments before it stay forced).
void TIN_WALK_SEGMENT_B(i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, const i32* R, i32 NR,
                        i32* E, i32* TL, i32 cap, f64 tol, i32& status);
// Triangulates the points whose flag is 0 after coincident points are
// marked (TIN_MARK_DUPLICATES): NBND = 0 Delaunay triangles inside a frame
// of corner points that is removed again; NBND = -1 inside the convex hull
// of the points with a flag of 0 or more; NBND > 0 inside the closed rings
// BND(1..NBND) with every ring segment an edge (TIN_TRIANGULATE_CONSTRAINED);
// NBND < -1 nothing. With four or more such points the flags end -1 for
// every point that no triangle uses and 0 for the others, and BND receives
// the outline (TIN_BOUNDARY_PARTS; PW i32[2, BNDMAX] work). Three points
// give one clockwise triangle with BND = its closed ring (NBND = 4, flags as
// marked), fewer than three or three collinear ones no triangle. PT and FL
// need room for N + 4 points (the frame corners, left beyond N); N returns
// unchanged. Returns 0 done; 1 the triangle table overflowed, the point
// table has no room for the corners, or the constrained triangulation
// failed; 2 the first outline or the final one did not fit, the hull ring
// or the points on its edges did not fit, a hull edge could not be forced,
// the boundary list filled in the line check or the rings are invalid.
i32 TIN_TRIANGULATE_POINTS(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i32 NMAX, i8* FL, i32* T,
                           i32* NB, i32& NT, i32 NTMAX, i32* BND, i32& NBND, i32 BNDMAX, i32* PW,
                           f64 tol);

// ---- trimming long edges ------------------------------------------------
// MODE 0: nothing (0, BND untouched). MODE 1: TIN_TRIM_ALL_LONG. Any other
// MODE: up to NT (on entry) border passes, until a pass deletes nothing;
// then the outline of the rest into BND (TIN_BOUNDARY_PARTS). Returns 0 or
// the outline's failure (1 the edge pairs or BND did not fit, 2 more than
// 500 parts); the trimmed tables are valid either way.
i32 TIN_TRIM_LONG_EDGES(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32* NB, i32& NT, f64 L,
                        i32* BND, i32& NBND, i32 BNDMAX, i32* PW, i32 MODE);

// ---- nearest border triangle --------------------------------------------
// t > 0: the first live triangle (first entry not negative) in table order
// that holds (px, py): at a vertex within 0.0001 on both axes, or inside or
// on it by TIN_POINT_IN_TRI with tolerance 0.0001. Otherwise -t for the
// live border triangle (a neighbour entry 0) whose centroid lies nearest
// (the first of equally near ones); 0 when NT <= 0 or there is none.
i32 TIN_NEAREST_TRIANGLE(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, const i32* NB, i32 NT,
                         f64 px, f64 py);

// ---- edge crossings of a segment between two vertices -------------------
// The edges and triangles that the segment from vertex p to vertex q
// crosses, in order from p: pairs[2, cap] (each edge as its two ends in the
// order the triangle it leaves holds them; np of them) and tris (ntris
// triangles, from the triangle at p to the one with q as a vertex; room for
// cap + 1 entries). The star of a vertex is limited to 500 triangles.
//
// Needs only the TriangleTable: stars and the triangle across an edge are
// found by scans of T(1..NT), crossings by the tolerant segment meet
// (OVL_SEG_SEG codes 1, 2 and 10 with tol). status 0 q reached (np = ntris
// = 0 when p-q is already an edge); 1 the pair list is full; 2 p is a
// vertex of no triangle; 3 more than 500 triangles hold p; 4 the segment
// cannot be followed to q (it leaves the TIN or passes through a vertex):
// the lists then hold the crossings found so far and must not be forced.
void TIN_EDGE_CROSSINGS(const i32* T, i32 NT, i32 p, i32 q, const f64* PT, i32 LD, i32 IX, i32 IY,
                        i32* pairs, i32& np, i32* tris, i32& ntris, i32 cap, i32& status, f64 tol);
// The same walk through the NeighbourTable: the star of p by its links, the
// next triangle among the fans of the crossed edge's ends, crossings by the
// straddle test TIN_SEGS_CROSS (no tolerance; a segment through a vertex of
// the edge counts). status 0 q reached (or p-q is an edge); 1 the pair list
// is full; 2 p is a vertex of no triangle; 3 the star of p or a fan exceeds
// 500 triangles; 4 the walk found no way on.
void TIN_EDGE_CROSSINGS_B(const i32* T, const i32* NB, i32 NT, i32 p, i32 q, const f64* PT, i32 LD,
                          i32 IX, i32 IY, i32* pairs, i32& np, i32* tris, i32& ntris, i32 cap,
                          i32& status);
// (px, py) against the rings R(1..NR): 1 inside, 0 outside, 2 on an edge or
// at a vertex within max(tol, 0.0001), 3 the crossing table of 500 is full.
// The answers of PIP_RING_ALL, with a crossing table of its own.
i32 TIN_EDGE_VS_TRIS(const i32* R, i32 NR, const f64* PT, i32 LD, i32 IX, i32 IY, f64 px, f64 py,
                     f64 tol);
// Forces every segment L(i)-L(i+1) (both positive and different) by the
// cavity refill TIN_INSERT_BREAKLINE on the crossings of TIN_EDGE_CROSSINGS_B
// (pairs[2, cap] and tris[cap + 1] work; W1, W2 i32[3, 500] and W3 i32[500]
// the refill's work). A segment from a vertex of no triangle or one that
// cannot be followed is skipped; one whose refill fails stays unforced.
// status 0, or 1 when a crossing search overflowed (the routine stops; the
// segments before it stay forced).
void TIN_FORCE_SEGS_BY_CAVITY(i32* T, i32* NB, i32& NT, const f64* PT, i32 LD, i32 IX, i32 IY,
                              const i32* L, i32 nL, i32* pairs, i32* tris, i32 cap, i32& status,
                              i32* W1, i32* W2, i32* W3);

// ---- forcing a segment between two vertices by edge swaps ---------------
// Capacity of the reports of TIN_FLPG_WALK: points on the segment, and
// changed triangles in all.
inline constexpr i32 kFlpgCap = 500;
// Makes a-b an edge of the TIN T/NB (NT triangles, clockwise) by swaps. The
// points of the table within 1e-5 of a-b that are vertices of the TIN cut
// it into sub-segments, forced in order; tris(1..n) receives the triangles
// each sub-segment crossed, before[3, 500] and after[3, 500] their vertex
// triples before and after its swaps; NB is current for them. Returns 0
// done (n = 0 when a-b was an edge); 1 more than 500 points on the segment
// or changed triangles, or a crossing search failed; 2 a or b is no vertex
// of the TIN (nothing changed); 3 a sub-segment could not be made an edge
// (its swaps so far are reported). After 1 or 3 the sub-segments before the
// failing one stay forced.
i32 TIN_FLPG_WALK(i32* T, i32* NB, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, i32 a, i32 b,
                  i32* tris, i32& n, i32* before, i32* after);

// ---- crossing and overlapping triangles, purging points -----------------
// Marks (first vertex negated) every triangle of T(1..NT) whose edges meet
// an edge of another triangle that shares no point number with it (a touch
// at an end or a vertex on another triangle's edge counts; collinear edges
// do not). Triangles marked on entry take part but are not counted again.
// Returns the number of triangles this call marked (0 for NT < 2).
i32 TED_MARK_CROSSING_TRIANGLES(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32 NT);
// Marks the triangles with a repeated vertex number and turns every other
// triangle of non-negative area clockwise (a triangle of zero area is
// turned and counted, and stays degenerate), then removes every triangle
// with a negative entry (marked here or on entry; the last one fills each
// gap) and NT shrinks. NB is not touched. Returns the number marked or
// turned.
i32 TIN_REPAIR_TRIANGLES(const f64* PT, i32 LD, i32 IX, i32 IY, i32* T, i32& NT);
// Turns every live triangle of T(1..NT) clockwise (area exactly 0 stays)
// and compares each with every other one, noding the outlines of pairs
// whose boxes overlap (tolerance tol): the crossing points of overlapping
// triangles are added to PT (N grows, at most to NMAX; with IZ >= 1 they
// get interpolated heights). Marked triangles (first entry negative) are
// skipped. Returns -1 when some pair overlaps, else 1 when a noding failed
// (the point table or a 500-entry outline filled) or 2 when more than 499
// triangles touched one (some pairs unchecked), else 0. spare is not read.
i32 TIN_FIX_OVERLAPS(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32 NT,
                     i32 spare, f64 tol);
// Removes the points that nothing uses (no vertex of T(1..NT) in either
// sign, no entry of LA(1..nLA) or LB(1..nLB) with its own number): each is
// overwritten by the last point (all LD rows), whose references in T, LA
// and LB (negated ones too) take the freed number; N shrinks. When N shrank,
// PA (nPA > 0) is rebuilt from LA and PB (nPB > 0) from LB with their
// former counts as capacity. Returns 0; 1 PA, 2 PB would need more parts
// (the points are purged, the table holds what fitted).
i32 TIN_PURGE_POINTS_ENTRY(f64* PT, i32 LD, i32& N, i32* T, i32 NT, i32* LA, i32 nLA, i32* PA,
                           i32& nPA, i32* LB, i32 nLB, i32* PB, i32& nPB);

// ---- moving and deleting a point ----------------------------------------
// Moves vertex v to (x, y) (only rows IX, IY of its column change) when
// every triangle holding it stays clockwise with a non-zero area and none of
// their edges at v meets an outline edge (NB = 0) that does not end at one
// of its ends. 0 moved (also when v is in no triangle); 1 refused, the old
// coordinates written back exactly.
i32 TIN_MOVE_POINT(f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, const i32* NB, i32 NT, i32 v,
                   f64 x, f64 y);
// Deletes point v from a compact TIN T/NB(1..NT) and from PT (N points):
// its star (at most kStarCap = 1000 triangles) is removed, the hole is
// filled with a constrained Delaunay triangulation (at most 100 triangles)
// appended and linked, and the last point N takes the number v (all LD rows
// exchanged; T and NEW renamed). OLD[3, *] receives the star as it was
// (naming v by N, where its data now lie), NEW[3, *] the fill in the order
// appended, MOVES[2, *] one row per deleted triangle, in descending order:
// (slot, the former number of the triangle now in it, 0 when none); all
// three need room for 1000 columns. A vertex on the outline whose ring is
// not clockwise or touches itself loses its star without a fill. Returns 0
// deleted; 1 v is in no triangle, or the hole could not be filled (more
// than 100 triangles, more than the star had (T and NB have no room
// beyond NT), a ring segment not forced, or an interior ring that touches
// itself); 2 v lies in more than 1000 triangles or the star's
// outline did not fit. On 1 and 2 nothing is changed (NOLD = NNEW = NMOVES
// = 0).
i32 TIN_DELETE_POINT(f64* PT, i32 LD, i32 IX, i32 IY, i32& N, i32* T, i32* NB, i32& NT, i32 v,
                     i32* OLD, i32& NOLD, i32* NEW, i32& NNEW, i32* MOVES, i32& NMOVES);

// ---- windowed resolution of overlapping triangles -----------------------
// Removes the overlaps from T(1..NT) (no marked triangles, point numbers
// 1..N): each triangle is turned clockwise, the triangles that overlap it
// are collected and replaced by a clean triangulation of their area
// (crossing points appended to PT, N growing up to NMAX; new triangles in
// the collection's columns, the surplus appended up to NTMAX or the
// surplus columns removed). A table of more than 200 triangles is first put
// into a spatial order: the points sorted by x, ties within tol by y (PT's
// columns move; W[2, N]: W(1, p) = the new number of the former point p),
// each triangle rotated to start at its smallest vertex and the triangles
// sorted by it; then it is worked through in windows of 200. NB is neither
// read nor written. Returns 0 done; else the positive status at which the
// work stopped: 1 a noding failed (a list or the point table filled), 2 a
// collection of 500 triangles filled, a face had 1,000 entries or more, or
// the new triangles did not fit (500 per rebuild, or NTMAX), 3 a rebuild's
// pair list, 4 its segment list was too small, 5 its face tracing failed.
i32 TIN_FIX_OVERLAPS_WINDOWED(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T,
                              i32& NT, i32 NTMAX, f64 tol, i32* W);

// ---- embedding polylines into a TIN -------------------------------------
// Forcing by region rebuild: the triangles a segment p-q crosses
// (TIN_EDGE_CROSSINGS) are triangulated again on both sides of it and
// written back into their own columns, so NT never changes; the
// NeighbourTable is not kept current (the caller rebuilds it with
// TIN_BUILD_NEIGHBOURS before following links). A segment that cannot be
// followed to its end is left out with the TIN unchanged there; where the
// rebuilt region would not cover the old one with as many clockwise
// triangles, the diagonals of the same triangles are swapped instead.
//
// Makes every segment S(i)-S(i+1) (both positive) an edge of T, with the
// crossing lists tris[cap + 1] and pairs[2, cap] as work. status 0; 1 a
// crossing search failed (the segment's start is on no triangle, more than 500
// triangles around it, or more than cap crossings): the later segments are
// not treated.
void TIN_FORCE_EDGE_CORE(i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, const i32* S, i32 n,
                         i32* tris, i32* pairs, i32 cap, f64 tol, i32& status);
// TIN_FORCE_EDGE_CORE with work lists of its own (500 crossings); its status.
i32 TIN_FORCE_EDGE(i32* T, i32 NT, const f64* PT, i32 LD, i32 IX, i32 IY, const i32* S, i32 n,
                   f64 tol);
// Forces, longest first, every segment L(i)-|L(i+1)| (L(i) > 0, L(i+1) not
// 0, length above 0) whose midpoint lies inside the rings A(1..nA)
// (PIP_RING_ALL at tol; on a ring does not count); each segment considered
// is marked by negating L(i), so L comes back with the first entry of every
// such segment negated. status 0; 1 the point-in-ring crossing table
// overflowed (the forcing stops there).
void TIN_FORCE_SEGS_INSIDE(i32* T, i32 NT, const i32* A, i32 nA, const f64* PT, i32 LD, i32 IX,
                           i32 IY, i32* L, i32 nL, f64 tol, i32& status);
// flag 1 when a segment L(j)-|L(j+1)| (L(j) > 0, two different points) is no
// edge of T while its midpoint does not lie outside the rings A(1..nA)
// (PIP_RING at tol); each such segment keeps L(j) negated. Else flag 0.
void TIN_VERTEX_IN_POLY(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* T, i32 NT, const i32* A,
                        i32 nA, i32* L, i32 nL, i32& flag, f64 tol);
// Embeds the polylines L (IndexList, capacity capL) into the TIN: they are
// noded against the boundary rings A (OVL_NODE_TWO, A's heights prevail),
// table points on them become their vertices, their vertices not yet in the
// TIN are inserted (TIN_ADD_LIST_POINTS; with IZ > 0 a vertex inside the
// TIN takes the surface height), the segments inside A are forced
// (TIN_FORCE_SEGS_INSIDE), NB is rebuilt, every entry of L made positive and
// the result checked (TIN_VERTEX_IN_POLY). Returns 0 every segment inside
// or on A is an edge; -1 one is not (its first entry stays negated in L);
// the first failing step's status otherwise, which takes precedence: the
// noding's 1 (A full), 2 (L full), 3 (point table full); 1 L full while
// table points are added; 1 the TriangleTable full (NT is left at the last
// complete insertion); 1 the point-in-ring table overflowed. NB, the
// absolute values and the check are made after a failure too.
i32 TIN_EMBED_BREAKLINES(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i8* FL, i32& N, i32 NMAX, i32* T,
                         i32* NB, i32& NT, i32 NTMAX, i32* A, i32& nA, i32 capA, i32* L, i32& nL,
                         i32 capL, f64 tol);

// ---- cutting and merging a TIN along a polygon --------------------------
// Merge way: the distinct edges of the triangles in B's box are collected
// as pairs in WT (capWT pairs; full: status 3) and noded against B (height
// mode m as OVL_NODE_TWO, m = 4 OVL_NODE_LISTS_B), repeats dropped from B,
// NB rebuilt, B's vertices inserted (TIN_ADD_LIST_POINTS_B with WT as one
// mark per point, mode m), triangles with two equal vertices removed, NB
// rebuilt, the outline written to A (TIN_BOUNDARY_RINGS, capacity the
// smaller of capA and capWT, WT its pair work) and the segments of B inside
// it forced (TIN_FORCE_SEGS_INSIDE; NB is then stale there). B ends all
// positive. With no edge in the box nothing changes. status 0; 1 the point
// table filled while noding; 2 B full; 3 an edge list full (the box, 1,000
// pieces of one edge, the pair capacity), WT has fewer than N entries for
// the marks, or the point-in-ring table overflowed; 4 the TriangleTable
// full (NT left at the last complete insertion); 5 the outline failed.
void TIN_EMBED_BREAKLINES_B(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T,
                            i32* NB, i32& NT, i32 NTMAX, i32* A, i32& nA, i32 capA, i32* WT,
                            i32 capWT, i32* B, i32& nB, i32 capB, i32 m, f64 tol, i32& status);
// Makes the segments of B edges of the TIN: A and B are noded first
// (OVL_NODE_TWO, height mode |mode|; its status returned when not 0). mode
// > 0: TIN_EMBED_BREAKLINES_B (A becomes the outline). mode = 0: nothing
// more. mode < 0: table points on B become its vertices (OVL_NODE_POINTS),
// B's vertices are inserted (WT one mark per point) and the segments of B
// inside A forced; B ends all positive. No triangle is deleted; NB is stale
// where segments were forced (the caller rebuilds it). Returns 0; the
// noding's 1, 2, 3; merge way as TIN_EMBED_BREAKLINES_B; cut way 1 (B full,
// WT below N entries, the TriangleTable full, the point-in-ring table full).
i32 TIN_CUT_BY_POLYGON(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* T, i32* NB,
                       i32& NT, i32 NTMAX, i32* A, i32& nA, i32 capA, i32* B, i32& nB, i32 capB,
                       i32* WT, i32 capWT, f64 tol, i32 mode);

// ---- adding points --------------------------------------------------------
// Appends (x, y[, z]) as point N + 1 and splits the first triangle (or its
// edge) that holds it (TIN_POINT_IN_TRI at tol), without swaps; FL of the
// earlier points become -1, the new point's 1. A point at a vertex (within
// tol) is appended and left in no triangle. 0 done; 1 N >= NMAX; 2 NTMAX <
// NT + 3; 3 no triangle holds the point (tested in this order; nothing
// changed on 1 to 3).
i32 TIN_ADD_POINT(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i8* FL, f64 tol,
                  i32* T, i32* NB, i32& NT, i32 NTMAX, f64 x, f64 y, f64 z);
// Inside or on the outline OL (closed rings, the TIN on the right of each
// edge; PIP_RING at tol not 0): TIN_ADD_POINT with W as i32 flags (N + 1
// entries). Outside: a fan of triangles from the new point to the outline
// edges facing it within dmax (TIN_EXTEND_TO_POINT; W 2 OLMAX entries), NB
// and OL rebuilt. Its status: 0; 1 N >= NMAX; 2 the TriangleTable full (N,
// NT back); -1 nothing to join (nothing changed); 3 OL has too many parts
// or cannot be rebuilt as closed rings (the fan overlapped the TIN).
i32 TIN_ADD_POINT_EXTEND(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, f64 tol, i32* T,
                         i32* NB, i32& NT, i32 NTMAX, i32* OL, i32& OLN, i32 OLMAX, i32* W, f64 x,
                         f64 y, f64 z, f64 dmax);

// ---- structure lines from coordinates -----------------------------------
// Puts the structure lines C (f64[D, |nC|], D = 3 with IZ != 0, else 2; a
// column whose x is below -999990 ends a part, closing it when x lies above
// -999999) into the TIN: the coordinates become points (found within tol or
// appended, flag 0) and the lines L, which are noded against the outline A,
// cut to it, joined with the table points on them, noded against themselves
// and merged where points coincide; with nC > 0 segments longer than
// max(5, min(mean spacing, median squared length)) are halved. Then
// TIN_EMBED_BREAKLINES. C is used as scratch; P (NMAX) is work. Returns 0
// every segment inside the outline is an edge; -1 one is not (its first
// entry stays negated in L); otherwise the first lack of room, in the
// embedding's terms: 1 A full (also the embedding's other 1s), 2 L full, 3
// the point table full. The lines are embedded as far as they were
// prepared.
i32 TED_INSERT_STRUCTURE_LINES(i32* T, i32* NB, i32& NT, i32 NTMAX, f64* PT, i32 LD, i32 IX, i32 IY,
                               i32 IZ, i32& N, i32 NMAX, i32* A, i32& nA, i32 capA, f64 tol, i8* FL,
                               f64* C, i32 nC, i32* L, i32& nL, i32 capL, i32* P);

// ---- draping polylines over a TIN ---------------------------------------
// Box of the points named by list(1..count) (0 entries skipped, negative
// ones by absolute value); an empty list gives xmin = ymin = 1e9 and
// xmax = ymax = -1e9.
void TIN_BBOX(const f64* PT, i32 LD, i32 IX, i32 IY, const i32* list, i32 count, f64& xmin,
              f64& ymin, f64& xmax, f64& ymax);
// The distinct edges (vertex pairs, either direction counting as one) of the
// live triangles of T(1..NT) that do not lie with all three corners strictly
// beyond one side of the box, in table order and slot order (1-2, 2-3, 3-1),
// into edges[2, ecap]. Deleted columns are skipped. 0 done; 1 the list is
// full (ne = ecap edges written).
i32 TIN_TRIS_IN_BBOX(const f64* PT, i32 LD, i32 IX, i32 IY, f64 xmin, f64 ymin, f64 xmax, f64 ymax,
                     const i32* T, i32 NT, i32* edges, i32& ne, i32 ecap);
// Drapes the segment list(i)-list(i + 1) (both at least 1; otherwise i moves
// on by one) over the edges(1..ne): every point where it meets an edge
// (OVL_SEG_RELATION at tol) is found among the points from..N within tol or
// appended (z interpolated along the edge when IZ > 0) and inserted between
// the segment's ends in order of its distance from the start, unless a point
// there lies at that distance within tol. i comes back at the segment's end.
// status 0; 1 the point table is full; 2 the list is full (points appended
// and entries inserted before stay).
void TIN_DRAPE_SEGMENT(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 from, i32& N, i32 NMAX,
                       const i32* T, const i32* NB, i32 NT, const i32* edges, i32 ne, i32* list,
                       i32& count, i32& i, i32 cap, f64 tol, i32& status);
// Drapes every segment of list(1..count) between two positive entries over
// the edges of the triangles in the list's box (TIN_TRIS_IN_BBOX into
// edges[2, ecap]); then, with IZ > 0, every point of the list (at most N)
// whose z is below -999989 or within 0.001 of 0 takes the surface height
// (TIN_WALK_LOCATE, the plane of that triangle, extrapolated outside;
// -999999 when no triangle is found), also after a failure. Points before
// `from` are never reused. status 0; 1 the point table is full; 2 the list
// is full; 3 the edge list is full (nothing changed).
void TIN_DRAPE_POLYLINE(f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 from, i32& N, i32 NMAX,
                        const i32* T, const i32* NB, i32 NT, i32* edges, i32 ecap, i32* list,
                        i32& count, i32 cap, i32& status, f64 tol);

// ---- joining, splitting and bridging ring lists -------------------------
// Rewrites the zero-separated closed rings R(1..n) (capacity cap) so that
// each ring is a simple closed walk: rings are split at repeated points,
// rings sharing a point are joined through it, the parts are split again at
// their other repeated points, and every entry ends positive. Writes no
// triangles. W (cap entries) is scratch. status 0; 1 cap is exceeded; 2 a
// part table of 500 parts overflows (R as far as it got).
void TIN_RING_FILL(i32* R, i32& n, i32 cap, i32* W, i32& status);

// ---- point utilities ----------------------------------------------------
// perm(1..N) = the points ordered by x, runs equal in x within tol by y, and
// with IZ != 0 runs equal in both by z. Nothing written for N <= 0. Returns 0.
i32 UT_SORT_POINTS(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, f64 tol, i32* perm);
// Bisection over the order perm(1..N) of UT_SORT_POINTS for a point equal to
// (x, y) within tolxy (and z within tolz when IZ != 0): its number, or 0
// (also for N < 1, when perm is not read). With several such points the
// one the bisection meets first.
i32 UT_FIND_SORTED_POINT(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32 N, f64 tolxy, f64 tolz,
                         const i32* perm, f64 x, f64 y, f64 z);
// (x, y) against the closed contour list(1..n) (closed by the edge from
// list(n) to list(1); list needs n + 1 entries, list(n + 1) is set to
// list(1)): 0 outside, 1 inside, 2 on the contour within max(tol, 0.0001),
// 3 more than 500 crossings. Edges the contour runs along in both
// directions (a cut to a hole) count neither as crossings nor as contour.
// Entries passed negative come back positive, list(n + 1) too; 0 entries
// end no edge.
i32 UT_POINT_IN_CONTOUR(i32* list, i32 n, const f64* PT, i32 LD, i32 IX, i32 IY, f64 x, f64 y,
                        f64 tol);
// The mean of the points xy[2, n], each coordinate divided by n before it is
// added; (0, 0) for n <= 0. Returns 0.
i32 UT_CENTROID(const f64* xy, i32 n, f64& xc, f64& yc);
// The real whose 64 bits hold hi's 32 bits above lo's (no conversion).
f64 UT_PACK_INTS_AS_REAL(i32 lo, i32 hi);

}  // namespace tarvik
