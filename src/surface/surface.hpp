// Contours, grids, strip surfaces and coordinate transformations: what the
// entry points and other code may call.
//
// Surfaces are TINs as in tin/tin.hpp: a PointTable PT[LD, *] with the rows
// IX, IY, IZ of x, y and z, a TriangleTable TR[3, NT] of clockwise triangles
// and its NeighbourTable NB[3, NT] (NB(k, t) is the triangle across the edge
// of t from slot k+1 to slot k+2, 0 at the border).
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"

namespace tarvik {

// ---- contour tracing of one level ---------------------------------------
// The contour lines of the level L as one stream of (x, y) pairs OUT[2, CAP]:
// each line is a header (-999999997, n) for an open line or (-999999998, n)
// for a closed one, then its n points in the order of travel (a closed line
// repeats its first point); open lines first, the higher ground on the left.
// The end pair (-999999999, -999999999) follows when two positions are free.
// A vertex within EPS of L counts EPS/2 lower (DOWN) or higher (UP).
// TR is as on entry when the call returns (the plain path, taken when work
// storage cannot be had, marks visited triangles in the sign of TR(1, t) and
// restores every live first vertex number); a triangle deleted on entry
// (negative first vertex) is never entered. First vertex numbers must lie
// below 2^30. Returns the number of positions written, or
// its negation when OUT overflowed.
i32 CNT_TRACE_LEVEL_DOWN(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 LEVEL, f64 EPS, i32* TR,
                         const i32* NB, i32 NT, f64* OUT, i32 CAP);
i32 CNT_TRACE_LEVEL_UP(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 LEVEL, f64 EPS, i32* TR,
                       const i32* NB, i32 NT, f64* OUT, i32 CAP);

// The largest vertex number of a live triangle the tracer takes from a
// caller that has not checked its tables (its plain path marks visited
// triangles in the sign of their first vertex, so a live first vertex must
// stay below 2^30), and by its negation the lowest first vertex of a
// deleted triangle.
inline constexpr i32 kContourVertexMax = (1 << 30) - 1;

// CNT_TRACE_LEVEL_DOWN / _UP over tables that nobody has checked yet: one
// pass over TR(1..3, 1..NT) and NB(1..3, 1..NT) checks them while it
// prepares the trace, before anything is written. FIT receives
//   1   the tables can be traced; the result, OUT and TR are those of
//       CNT_TRACE_LEVEL_DOWN / _UP;
//   0   they cannot (a live triangle names a vertex outside
//       1..kContourVertexMax, a deleted one has a first vertex below
//       -kContourVertexMax, or an NB entry lies outside -NT..NT): returns 0
//       and writes nothing;
//   -1  the pass's work storage cannot be had: returns 0 and does nothing,
//       the caller checks the tables itself and calls CNT_TRACE_LEVEL_*.
// NT <= 0 reads nothing and gives FIT 1.
i32 CNT_TRACE_LEVEL_DOWN_CHECKED(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 LEVEL, f64 EPS,
                                 i32* TR, const i32* NB, i32 NT, f64* OUT, i32 CAP, i32& FIT);
i32 CNT_TRACE_LEVEL_UP_CHECKED(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, f64 LEVEL, f64 EPS,
                               i32* TR, const i32* NB, i32 NT, f64* OUT, i32 CAP, i32& FIT);

// ---- contour band polygons of one triangle ---------------------------------
// Codes of CNT_SPLIT_TRIANGLE beyond the band builder's 1 to 7 (1 to 5 its
// work tables full, 6 L full, 7 PARTS full).
inline constexpr i32 kSplitTooManyLevels = 8;  // more levels cross than the work tables hold
inline constexpr i32 kSplitPointsFull = 9;     // PTS has no room for a vertex or level point

// Splits the triangle (any orientation) along the levels LEV(1..NLEV) (any
// order; one takes part when strictly between the lowest and the highest
// height) into band polygons. PTS[3, PMAX] gets the vertices as points 1 to
// 3 and the level points (z = their level) in order of first use, a point
// within 0.001 of an earlier one on both axes being reused; a level whose
// segment ends on the two points of an earlier one (a repeated level) is
// taken once. L[LMAX] gets the polygons separated by single zeros, each band
// a closed clockwise ring of point numbers (a band thinner than the point
// tolerance, collapsed to an edge, is left out); PARTS[2, PARTMAX] the first
// and last position in L of each.
// A triangle no level crosses gives L = 1, 2, 3 (not closed, in the given
// orientation) and PARTS = (1, 3). Returns 0; 1 to 5 a work table full, 6 L
// full, 7 PARTS full (the polygons written so far stay; for a triangle no
// level crosses, L, NL, PARTS and NPARTS stay as passed); 8 more than 21
// levels cross (nothing written) or the noded segments do not fit the work
// tables; 9 PTS full (nothing written when PMAX < 3).
i32 CNT_SPLIT_TRIANGLE(f64 X1, f64 Y1, f64 Z1, f64 X2, f64 Y2, f64 Z2, f64 X3, f64 Y3, f64 Z3,
                       const f64* LEV, i32 NLEV, f64* PTS, i32& NPTS, i32 PMAX, i32* L, i32& NL,
                       i32 LMAX, i32* PARTS, i32& NPARTS, i32 PARTMAX);

// ---- triangle contours by step and fall line -------------------------------
// Codes of CNT_TRI_SEGMENTS_STEP.
inline constexpr i32 kStepSegmentsFull = 1;   // SEG is full (the segments so far stay)
inline constexpr i32 kStepNotPositive = 2;    // H <= 0 or not finite
inline constexpr i32 kStepTooManyLevels = 3;  // the level count is not finite or above the limit
// The most levels the step contours try over one triangle.
inline constexpr i64 kStepMaxLevels = 10000000;

// The level segments of the triangle at every multiple of H from zmin
// rounded towards zero (levels accumulated by repeated addition), one record
// (xA, yA, level, xB, yB, level) per crossing level in SEG[6, CAP], by
// TRI3_LEVEL_CROSS at the stored heights. Returns 0, or a code above; N is
// the number of records (0 on codes 2 and 3).
i32 CNT_TRI_SEGMENTS_STEP(f64 X1, f64 Y1, f64 Z1, f64 X2, f64 Y2, f64 Z2, f64 X3, f64 Y3, f64 Z3,
                          f64 H, i32& N, f64* SEG, i32 CAP);

// The fall line: a segment A -> B along the contour direction at height ZL,
// moved to start at its own midpoint, with the higher ground on its right
// for a clockwise triangle (on its left for a counter-clockwise one); P 100
// units to the right of it at A; ANGLE the bearing of A -> P (radians
// clockwise from the y axis, [0, 2 pi)); SLOPE the inclination (radians,
// [0, pi / 2]). A = B gives P = A and ANGLE 0. Returns 0, or 1 for a
// triangle without plan area or with two vertices at one plan position (the
// centroid, midpoint or vertical-edge answers, ZL the mean vertex height).
i32 CNT_FALL_LINE(f64 X1, f64 Y1, f64 Z1, f64 X2, f64 Y2, f64 Z2, f64 X3, f64 Y3, f64 Z3, f64& ZL,
                  f64& XA, f64& YA, f64& XB, f64& YB, f64& X, f64& Y, f64& ANGLE, f64& SLOPE);

// ---- contour smoothing ---------------------------------------------------
// Codes of CNT_SMOOTH_POLYLINE.
inline constexpr i32 kSmoothOutFull = 1;    // OUT had no room for a point
inline constexpr i32 kSmoothBadMethod = 2;  // METHOD is neither 1 nor 2

// Smooths P(1..N) (rows x, y) with the step SET(9) by METHOD 1 or 2 (K the
// exponent of the corner curves) into OUT[2, CAP]. CLOSED = 1 closes the
// line (its first point not repeated at its end): OUT then does not repeat
// its first point either, and under method 1 P(1..3) are copied to
// P(N + 1..N + 3) and N grows by 3, so P must have room for N + 3 points. A
// closed line of fewer than three points is smoothed as an open one. Returns
// 0, 1 when OUT is full (the points that fitted stay), 2 for another METHOD
// (NOUT = 0).
i32 CNT_SMOOTH_POLYLINE(f64* P, i32& N, const f64* SET, i32 CLOSED, i32 METHOD, f64 K, f64* OUT,
                        i32& NOUT, i32 CAP);

// ---- strip surfaces between two 3-D lines --------------------------------
// The strip builders take two coordinate polylines L1[3, NL1], L2[3, NL2]
// (columns x, y, z; a column whose x is below -999990 ends a group) and
// optional extra points and lines XP[3, NXP] (same layout), rebuild PT from
// N = 0 (rows IX, IY and, when IZ > 0, IZ; capacity NMAX), and write the
// prepared lines IL1[MIL1] and IL2[MIL2] (a closed line ends up as line 1),
// the extra list IXP[MIXP], the strip's clockwise triangles T and links NB
// [3, NTMAX], and its outline IB[MIB]. W is one work array of at least
// max(NMAX, 2 * MIB, MIXP + 2) entries (point marks, polygon buffer, the
// outline's edge pairs, one extra line). Codes shared by all: 1, 2, 3, 7
// from the preparation (point table, line 1's list, line 2's list, more
// than 500 parts); -3 / -4 line 2 / line 1 crosses itself; -1 a closed line
// of zero area; -2 two closed lines that do not nest.
inline constexpr i32 kStripTrianglesFull = 6;  // a ring needs more triangles than NTMAX leaves
inline constexpr i32 kStripMatchFailed = 8;    // the range matching ran out of room: nothing built
inline constexpr i32 kStripSameHeight = -5;    // built; a vertex of each line shares one height

// Strip from facing stretches (one ring per part of the second line, ear
// clipping, Delaunay swaps; lines that meet go through the constrained
// triangulation, which needs NMAX >= 10000). The extra lines come back in
// IXP cut to the outline (lengthened to reach it). 0 done; the shared codes;
// -2 also when a rung from line 2 to line 1 crosses line 2; 5 IB full; 7
// also more than 100 parts or a ring longer than MIB; 4 the extra points do
// not fit; 5 or 7 the extra lines overflow the outline or MIXP;
// kStripTrianglesFull; 1 the final outline does not fit IB (or the codes of
// the constrained variant: 1 to 3, 5, 7).
i32 STP_STRIP_BY_RINGS(const f64* L1, i32 NL1, const f64* L2, i32 NL2, const f64* XP, i32 NXP,
                       f64 TOL, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* IL1,
                       i32& NIL1, i32 MIL1, i32* IL2, i32& NIL2, i32 MIL2, i32* IXP, i32& NIXP,
                       i32 MIXP, i32* T, i32* NB, i32& NT, i32 NTMAX, i32* IB, i32& NIB, i32 MIB,
                       i32* W);
// STP_STRIP_BY_RINGS without extra points; spare is not read.
i32 STP_RINGS_NO_EXTRA(const f64* L1, i32 NL1, const f64* L2, i32 NL2, f64 TOL, f64* PT, i32 LD,
                       i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* IL1, i32& NIL1, i32 MIL1,
                       i32* IL2, i32& NIL2, i32 MIL2, i32* T, i32* NB, i32& NT, i32 NTMAX, i32* IB,
                       i32& NIB, i32 MIB, i32* W, const void* spare);

// Strip as polygons of matched ranges (line 2 cut at the vertices it shares
// with line 1, each range closed with the stretch of line 1 facing it), ear
// clipping, Delaunay swaps, the outline and rungs forced at the bends; the
// extra points and lines are inserted into the triangulation. 0 done;
// kStripSameHeight built, but a vertex of line 2 and another of line 1 share
// a height within 0.001; the shared codes; kStripMatchFailed (nothing
// built, NT untouched); 5 a polygon or the outline does not fit MIB (NIB
// 0); kStripTrianglesFull;
// 4 the extra points do not fit or the extra list filled; 1 the cut of the
// extra lines ran out of room.
i32 STP_STRIP_AS_POLYGON(const f64* L1, i32 NL1, const f64* L2, i32 NL2, const f64* XP, i32 NXP,
                         f64 TOL, f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX,
                         i32* IL1, i32& NIL1, i32 MIL1, i32* IL2, i32& NIL2, i32 MIL2, i32* IXP,
                         i32& NIXP, i32 MIXP, i32* T, i32* NB, i32& NT, i32 NTMAX, i32* IB,
                         i32& NIB, i32 MIB, i32* W);
// STP_STRIP_AS_POLYGON without extra points.
i32 STP_POLYGON_NO_EXTRA(const f64* L1, i32 NL1, const f64* L2, i32 NL2, f64 TOL, f64* PT, i32 LD,
                         i32 IX, i32 IY, i32 IZ, i32& N, i32 NMAX, i32* IL1, i32& NIL1, i32 MIL1,
                         i32* IL2, i32& NIL2, i32 MIL2, i32* T, i32* NB, i32& NT, i32 NTMAX,
                         i32* IB, i32& NIB, i32 MIB, i32* W);

// ---- regular grid from a surface ----------------------------------------
// A grid has its node (1, 1) at (x0, y0), nx nodes a step dx apart along the
// direction a (degrees, counter-clockwise) and ny nodes dy apart across it;
// Z[nx, ny] holds the node heights, packed.
//
// Samples the surface on the grid over the rectangle from (x0, y0) to the
// opposite corner (x1, y1) (both in plan; the extent is measured in the turned
// frame): nodes on no triangle hold NOVALUE. 0 done; 1 the corner lies before
// the origin on an axis (nothing written); 2 nx * ny > CAP (nx, ny written,
// Z untouched); 3 the grid has no size: dx or dy is not a finite positive
// number, or a corner or the angle is not a number (nothing written).
// Deleted triangles and triangles that are flat in plan are skipped.
i32 DEM_GRID_FROM_TIN(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* TR, i32 NT, f64 x0,
                      f64 y0, f64 x1, f64 y1, f64 a, f64 NOVALUE, f64 dx, f64 dy, f64* Z, i32& nx,
                      i32& ny, i32 CAP);
// The same over the box of the surface turned by a (corners written back,
// also on 1 and 3).
i32 DEM_GRID_FROM_TIN_AUTO(const f64* PT, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* TR, i32 NT,
                           f64& x0, f64& y0, f64& x1, f64& y1, f64 a, f64 NOVALUE, f64 dx, f64 dy,
                           f64* Z, i32& nx, i32& ny, i32 CAP);
// Plan position (X, Y) and height ZN of node (i, j) of the grid; -999999 in
// all three when (i, j) lies outside 1..nx, 1..ny. Always 0.
i32 DEM_GRID_NODE_ENTRY(f64 x0, f64 y0, f64 dx, f64 dy, f64 a, const f64* Z, i32 nx, i32 ny, i32 i,
                        i32 j, f64& X, f64& Y, f64& ZN);

// ---- point transformations by control pairs ------------------------------
// A control set CP[4, n] holds one pair (x, y, X, Y) per column: a point of
// the source frame and where it lies in the target frame. Points are the
// columns 1..N of a PointTable PT[LD, N]; only rows IX and IY change.
//
// (X, Y) of (x, y) under the affine map taking (x1, y1), (x2, y2), (x3, y3)
// to (X1, Y1), (X2, Y2), (X3, Y3). 1 when the source points are collinear
// (|2 area| below about 3.2e-4) or a value is not finite (X, Y unwritten),
// else 0.
i32 XFM_AFFINE_3PT(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x, f64 y, f64 X1, f64 Y1,
                   f64 X2, f64 Y2, f64 X3, f64 Y3, f64& X, f64& Y);
// Moves every point by the projective map fitted to the n pairs of CP (one
// pair: a translation, two: a similarity, three: the affine map, four: the
// map through them, more: least squares over all of them); W[4, max(n, 4)]
// receives the completed set. 0 done; 1 the fit is singular (n <= 0,
// collinear or coincident sources, values not finite): no point changed.
// A point on the map's vanishing line gets coordinates that are not finite.
i32 XFM_PROJECTIVE_APPLY_ALL(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, const f64* CP, i32 n, f64* W);
// Moves every point by the map of CP1 taken backwards (fitted with source
// and target exchanged), then by the map of CP2. W1[4, m1] receives CP1
// exchanged, W2[4, max(m1, 4)] W1 completed, W3[4, max(m2, 4)] CP2
// completed. 0 done; 1 the first fit is singular (CP2 and W3 not read or
// written); 2 the second is; on 1 or 2 no point changed.
i32 XFM_PROJECTIVE_CHAIN(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, const f64* CP1, i32 m1, f64* W1,
                         f64* W2, const f64* CP2, i32 m2, f64* W3);
// Rubber sheet: moves every point from the (X, Y) frame of rows 3-4 of CP to
// the (x, y) frame of rows 1-2 by the affine map of the control triangle
// that holds it on rows 3-4 (the triangulation is Delaunay on rows 1-2);
// points in no triangle take the map of the clockwise control triple of
// largest area (counter-clockwise when no triple is clockwise, as for
// controls listed counter-clockwise around their hull). One to three pairs
// give one map. Work tables sized from n:
// PAIRS[4, n + 4] (at least 3 columns), TRI and NB [3, 2n + 2], AFF[6,
// max(2, 2n - 4)], FLAGS[n + 4] (a control point flagged negative on entry
// stays out of the triangulation and keeps its flag; the others end 0, the
// four corner columns -1). 0 done; 1, with no point changed, when n <= 0, a
// control value is not finite, a triangle turns counter-clockwise on rows
// 3-4, or a map cannot be formed (three of its rows-3-4 points collinear,
// or every control point on one line).
i32 XFM_RUBBER_SHEET(f64* PT, i32 LD, i32 IX, i32 IY, i32 N, const f64* CP, i32 n, f64* PAIRS,
                     i32* TRI, i32* NB, f64* AFF, i8* FLAGS);

// ---- intersection lines of two surfaces ------------------------------------
// The lines along which surface 1 (PT1, T1) and surface 2 (PT2, T2) cut each
// other, as chains of new points of PT1 in LINES (an IndexList, chains
// separated by single zeros, a closed chain repeating its first point);
// PAIRS[2, CAP] is work. Every common segment of two triangles (each with
// distinct corners and a plan area not within TOL of 0) gives two points at
// its plan ends with the height of surface 1's plane there; an end equal per
// axis within TOL to a point added earlier in the call takes that point (the
// points PT1 held before are never reused). A segment whose ends are one
// point within TOL (two cut segments that only touch) is left out.
// 0 done (NLINES = 0 when nothing intersects); 1 PT1 is full; 2 PAIRS is
// full or the chains do not fit into LINES. On 1 and 2 the points added so
// far stay (N1 counts them), NLINES counts the pairs stored in PAIRS and
// LINES holds nothing usable.
i32 STP_INTERSECT_TINS_ENTRY(f64* PT1, i32 LD1, i32 IX1, i32 IY1, i32 IZ1, i32& N1, i32 NMAX1,
                             const i32* T1, i32 NT1, const f64* PT2, i32 LD2, i32 IX2, i32 IY2,
                             i32 IZ2, const i32* T2, i32 NT2, i32* LINES, i32& NLINES, i32 CAP,
                             i32* PAIRS, f64 TOL);

}  // namespace tarvik
