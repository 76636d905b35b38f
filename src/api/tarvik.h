/*
 * Tarvik: numerical geometry for surveying and civil engineering.
 *
 * Contents
 *   Conventions, markers and the version
 *   2  Polyline overlay ......................... JJ (noding, ring orientation,
 *                                                     contour Booleans, region
 *                                                     splitting)
 *                                                 JM (line/polyline crossings,
 *                                                     degrees-minutes-seconds)
 *                                                 J  (clipping)
 *   3  Triangulated surface model ............... FM (angle units, packing)
 *                                                 MM (point utilities: rectangle,
 *                                                     sort, contour, centroid)
 *                                                 J  (neighbours, outlines, editing,
 *                                                     boundaries, small triangulations,
 *                                                     active points; breaklines,
 *                                                     adding points, cutting)
 *                                                 IV (structure lines from
 *                                                     coordinates)
 *                                                 JZ (triangulation of point sets,
 *                                                     structural lines, trimming,
 *                                                     nearest border triangle)
 *                                                 JJ (swapping a picked edge,
 *                                                     thinning a polyline,
 *                                                     crossing triangles, point
 *                                                     search)
 *                                                 IX (TIN to edge lists, soups
 *                                                     to tables)
 *                                                 II (duplicate points)
 *                                                 JI (point index, forcing an edge
 *                                                     by swaps)
 *                                                 NN (station bands)
 *                                                 ZH, ZJ (heights on a TIN)
 *   4  Contours, grids, transformations ......... J  (grids from a TIN,
 *                                                     strip surfaces, point
 *                                                     transformations)
 *                                                 ISO (contour lines; bands, step
 *                                                     contours and fall line of a
 *                                                     triangle; smoothing)
 *   5  Surface comparison, trimming ............ JN (trimming a surface to a
 *                                                     region, cutting a region
 *                                                     out, joining a second
 *                                                     surface)
 *                                                 JJ (common area of two
 *                                                     surfaces; regions,
 *                                                     areas and volumes;
 *                                                     section areas)
 *                                                 IN (template insertion)
 *   6  Alignment element kernel ................. JCL (alignment elements,
 *                                                     queries on one element,
 *                                                     transition limits,
 *                                                     arc and segment queries)
 *   7  Circle-to-circle transitions ............. JCL (clothoid leaving or
 *                                                     reaching a circle, egg of
 *                                                     two nested circles,
 *                                                     shifts, U and S
 *                                                     connections, clothoid
 *                                                     pairs, arc routes)
 *   8  Vertex curves ............................ JCL (arcs, clothoid pairs and
 *                                                     clothoid-arc-clothoid
 *                                                     curves at a vertex;
 *                                                     single transitions from
 *                                                     a straight, through a
 *                                                     point, from a circle;
 *                                                     spiral chains on a line)
 *                                                 JC (clothoid and arc
 *                                                     touching a circle)
 *   9  Tangent circles .......................... JCL (circles tangent to two
 *                                                     circles, to a line
 *                                                     and a circle, to an
 *                                                     element; common
 *                                                     tangent lines)
 *                                                 J  (the same by angular
 *                                                     sweeps; stations of
 *                                                     two radii on a
 *                                                     clothoid)
 *                                                 JZ (single clothoids
 *                                                     between two tangents
 *                                                     and between nested
 *                                                     circles, as points)
 *  12  Geological sections ...................... IG (section builds, loops,
 *                                                     chains, profile crossings,
 *                                                     layer logs)
 *
 * Conventions
 *   - Every argument is passed by reference (a pointer), scalars included.
 *   - Indices count from 1: point, triangle and list positions, rows of a
 *     table. Tables are column-major: element (r, c) of a table with leading
 *     dimension ld is at [(c - 1) * ld + (r - 1)].
 *   - The caller owns every array. A routine never reads or writes past a
 *     count or capacity it is given; a full array is reported by its status.
 *   - The status is an int32_t: 0 success, small positive codes per routine
 *     (table full, no solution, ...); some routines return a count. A few
 *     routines return a double.
 *   - Argument errors: where a routine would index one of your arrays with a
 *     count, leading dimension or number you passed that cannot index it, it
 *     returns QX_ARGUMENT_ERROR and changes nothing; the routines that
 *     return a double return NaN instead. A few routines refuse a value
 *     outside its range (a radius that must be positive) the same way. Each
 *     routine lists the arguments it checks.
 *   - The library keeps work storage between calls (fixed static arrays and
 *     one grow-only scratch area): make one call at a time.
 *   - Point tables PT[LD, *] hold one point per column; the rows IX, IY, IZ
 *     hold x (to the right), y (up) and the height. TINs are a triangle
 *     table T[3, NT] of clockwise triangles (vertex point numbers; a deleted
 *     triangle has its first vertex negated) and a neighbour table NB[3, NT]
 *     (the triangle across the edge opposite each vertex, 0 at the hull).
 *     Index lists hold point numbers, parts separated by 0.
 *
 * Argument lists of the longer routines are documented one group a line:
 *   name[dimension]  in | out | in-out  meaning
 */
#ifndef TARVIK_H
#define TARVIK_H

#include <stdint.h>

/* The library version (the project version of the build). */
#define TARVIK_VERSION_MAJOR 0
#define TARVIK_VERSION_MINOR 1
#define TARVIK_VERSION_PATCH 0

/* The status of an argument that cannot index the caller's arrays
 * (INT32_MIN): no count a routine returns, nor its negation, takes it. */
#define QX_ARGUMENT_ERROR (-2147483647 - 1)

/* Markers. */
#define QX_NO_VALUE (-999999.0)            /* no height, no value */
#define QX_BOUNDARY_END_OPEN (-999999.0)   /* x of a boundary column: the part ends open */
#define QX_BOUNDARY_END_CLOSED (-999998.0) /* x of a boundary column: the part is closed */
#define QX_CONTOUR_OPEN (-999999997.0)     /* contour header: a line from border to border */
#define QX_CONTOUR_CLOSED (-999999998.0)   /* contour header: a closed line */
#define QX_CONTOUR_END (-999999999.0)      /* contour stream: the end pair */
#define QX_END_OF_CELL 888888888           /* point index: last point of a cell */
#define QX_FLAG_ACTIVE 0                   /* point flag: an active point */
#define QX_FLAG_AUXILIARY (-1)             /* point flag: corner point / left out */
#define QX_FLAG_DUPLICATE (-9)             /* point flag: a duplicate of an earlier point */
#define QX_FLAG_NOT_INSERTED (-11)         /* point flag: lies on an existing vertex */
#define QX_FLAG_STRUCTURAL 2               /* point flag: a structural-line vertex */
#define QX_FLAG_BOUNDARY 10                /* point flag: a boundary vertex */

#ifdef __cplusplus
extern "C" {
#endif

/* ======================================================================= */
/* 2  Polyline overlay                                                     */
/* ======================================================================= */

/* ---- JJ: noding and ring orientation ---------------------------------- */

/* Orients the zero-separated closed rings of list[count] over the points
 * pt[ld, *] (rows ix, iy) by nesting: rings inside an even number of others
 * end clockwise (x right, y up), the others counter-clockwise. Returns 0;
 * 1 (nothing changed) for more than 500 rings; QX_ARGUMENT_ERROR when
 * ld < 1 or ix or iy is outside 1..ld. */
int32_t QX_JJ_CRI(const double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                  int32_t* list, const int32_t* count);

/* Nodes a list against itself: ends that coincide within tol take the
 * earlier number, crossing points are appended as point n + 1 and inserted
 * into both segments, touching vertices and overlap ends into the segments
 * they lie in.
 *   pt[ld, nmax]   in-out  points; rows ix, iy, and iz for heights (iz <= 0: none)
 *   n              in-out  points in use; grows by the crossing points
 *   list[cap]      in-out  point numbers, 0 separating parts; count entries used
 *   tol            in      coincidence tolerance
 * Returns 0; 1 the list is full; 3 the point table is full (what was done
 * stays); QX_ARGUMENT_ERROR (nothing done) when ld < 1, ix or iy is outside
 * 1..ld, iz > ld, n is outside 0..nmax, count is outside 0..cap or an entry
 * exceeds n. */
int32_t QX_JJ_SLJ(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                  const int32_t* iz, int32_t* n, const int32_t* nmax, int32_t* list, int32_t* count,
                  const int32_t* cap, const double* tol);
/* As QX_JJ_SLJ, after renaming every place by the number of its first
 * occurrence (points within tol) and with repeated entries dropped at the
 * end. Same returns. */
int32_t QX_JJ_CRLI(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                   const int32_t* iz, int32_t* n, const int32_t* nmax, int32_t* list,
                   int32_t* count, const int32_t* cap, const double* tol);
/* Nodes list a against list b: every crossing is appended as point n + 1
 * (height the mean of both lines' heights, or a's) and inserted into both,
 * touching vertices and overlap ends into the segments they lie in;
 * segments shorter than tol are skipped.
 *   pt[ld, nmax]   in-out  points; rows ix, iy, and iz for heights (iz <= 0: none)
 *   n              in-out  points in use; grows by the crossing points
 *   a[capa]        in-out  first list, na entries used
 *   b[capb]        in-out  second list, nb entries used
 *   tol            in      shortest segment
 * Returns 0; 1 a is full; 2 b is full; 3 the point table is full (what was
 * done stays); QX_ARGUMENT_ERROR as for QX_JJ_SLJ, for either list (nothing
 * done). */
int32_t QX_JJ_SLI(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                  const int32_t* iz, int32_t* n, const int32_t* nmax, int32_t* a, int32_t* na,
                  const int32_t* capa, int32_t* b, int32_t* nb, const int32_t* capb,
                  const double* tol);

/* ---- JJ: contour Booleans, simple loops and region splitting ---------- */
/*
 * Contours are index lists of closed rings (a ring repeats its first point at
 * its end; rings separated by single zeros) over the points of pt, outer
 * rings clockwise (x right, y up), holes counter-clockwise. The routines node,
 * mark and cut their input lists in place and append crossing points to pt
 * as points n + 1, n + 2, ...
 * Checked arguments (QX_ARGUMENT_ERROR, nothing written): ld >= 1; ix, iy in
 * 1..ld; iz at most ld; n in 0..nmax; every count in 0..its capacity; every
 * list entry in -n..n (0 separates, a negative entry is a mark); the
 * capacities of r, pairs, parts and segs not negative.
 * Points of one contour closer than 0.0001 to the other contour's boundary
 * are taken as on it by the inside/outside test; a tol below 0.0001 leaves
 * such points unsnapped, which can give short open pieces along the
 * boundary: pass tol = 0.0001 or more for closed results (but for the
 * shared edges of QX_JJ_CR1X below).
 */

/* The common area of the contours a and b, as closed rings, each walked
 * clockwise (holes counter-clockwise); where the contours share boundary
 * edges with no common area beside them (two regions side by side), those
 * edges come as open chains (parts whose last entry is not their first):
 * two adjacent regions give their common boundary. Where such an edge meets
 * a ring of the common area, the ring can come in the edge's open part, in
 * its own direction: for the area, sum the edges of every part but those
 * that a and b run in opposite directions.
 *   pt[ld, nmax]        in-out  points (x in row ix, y in row iy); crossing
 *                               points appended
 *   ld, ix, iy          in      leading dimension, rows of x and y
 *   n                   in-out  points in use; nmax in: the table's capacity
 *   a[capa], na         in-out  contour A and its count (noded and cut)
 *   b[capb], nb         in-out  contour B and its count (noded and cut)
 *   r[capr], nr         out     the result's rings, zero-separated, and their
 *                               count (0 for an empty intersection)
 *   tol                 in      coordinate tolerance of the noding
 *   pairs[2, paircap]   work    the kept edges
 * Returns 0; 1 A crosses itself, holds more than 500 rings or does not fit
 * its capacity when split at touching points, or a filled while noding or
 * cutting; 2 the same for B; 3 the point table is full; 4 r is full while
 * chaining; 5 pairs is full. */
int32_t QX_JJ_CR1X(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                   int32_t* n, const int32_t* nmax, int32_t* a, int32_t* na, const int32_t* capa,
                   int32_t* b, int32_t* nb, const int32_t* capb, int32_t* r, int32_t* nr,
                   const int32_t* capr, const double* tol, int32_t* pairs,
                   const int32_t* paircap);
/* A minus B, with the arguments of QX_JJ_CR1X; a hole of the result is a
 * counter-clockwise ring. The contours are not checked. Returns 0; 1 a filled
 * while noding or cutting; 2 the same for b; 3 the point table is full; 4 r
 * is full while chaining; 5 pairs is full. */
int32_t QX_JJ_CR4X(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                   int32_t* n, const int32_t* nmax, int32_t* a, int32_t* na, const int32_t* capa,
                   int32_t* b, int32_t* nb, const int32_t* capb, int32_t* r, int32_t* nr,
                   const int32_t* capr, const double* tol, int32_t* pairs,
                   const int32_t* paircap);
/* The common area of a and b, noded with tol * 0.01 and cleaned: the result
 * is noded against itself, split at touching points, rid of edges that occur
 * twice, and oriented (outer rings clockwise, holes counter-clockwise). The
 * arguments of QX_JJ_CR1X; the contours are not checked. Returns 0; 1 a
 * filled while noding or cutting; 2 the same for b; 3 the point table is full
 * (also while cleaning), or r filled while the result was noded or split; 4 r
 * is full while chaining, or a result ring is left open; 5 pairs is full
 * (also as the clean-up's part table), or r filled while the clean-up chained
 * anew. Parts that close no area (fewer than four entries: a point, an
 * edge, there and back, what remains where a tolerance as large as the
 * figure snaps a ring together) are left out; a result of only such parts
 * is empty. QX_ARGUMENT_ERROR also when tol is negative or not a number. */
int32_t QX_JJ_CR1S(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                   int32_t* n, const int32_t* nmax, int32_t* a, int32_t* na, const int32_t* capa,
                   int32_t* b, int32_t* nb, const int32_t* capb, int32_t* r, int32_t* nr,
                   const int32_t* capr, const double* tol, int32_t* pairs,
                   const int32_t* paircap);
/* Turns a contour that crosses or touches itself into simple clockwise loops.
 *   pt[ld, nmax]        in-out  points (x, y in rows ix, iy; heights in row
 *                               iz, iz <= 0: none); crossings appended
 *   n                   in-out  points in use; nmax in: the table's capacity
 *   list[cap], count    in-out  the contour; on return its loops, zero-
 *                               separated (doubled zeros can remain where a
 *                               counter-clockwise loop was taken out)
 *   pairs[2, paircap]   work    the edges
 *   tol                 in      coordinate tolerance
 * Returns 0 (also for fewer than 3 entries); 1 the list filled while noding;
 * 2 the list filled while chaining, or more than 50 edges meet at a point;
 * 3 pairs is too small for the edges or the loops; 4 the point table filled
 * while noding. */
int32_t QX_JJ_CR29(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                   const int32_t* iz, int32_t* n, const int32_t* nmax, int32_t* list,
                   int32_t* count, const int32_t* cap, int32_t* pairs, const int32_t* paircap,
                   const double* tol);
/* Splits the closed region c by the cut lines l into the rings the cuts
 * bound (regions clockwise, holes counter-clockwise inside their regions).
 *   pt[ld, nmax]        in-out  points (rows ix, iy, iz as for QX_JJ_CR29)
 *   n                   in-out  points in use; nmax in: the table's capacity
 *   c[capc], nc         in-out  the region; the clipped cuts are appended
 *   l[capl], nl         in-out  the cut lines (0 between lines), noded
 *                               against each other and the region, and
 *                               clipped to it
 *   tol                 in      coordinate tolerance
 *   r[capr], nr         out     the rings, zero-separated, and their count
 *   parts[2, partcap], nparts  out  (first, last) positions of the rings
 * Returns 0; 1 the point table is full; 2 c is full (noding or appending the
 * cuts); 3 l is full; 4 no cut lies inside the region and capr < nc, or r is
 * full; 6 more than 500 entries of region and cuts together, more than 50
 * segments at one point, or parts is full. */
int32_t QX_JJ_CR5R(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                   const int32_t* iz, int32_t* n, const int32_t* nmax, int32_t* c, int32_t* nc,
                   const int32_t* capc, int32_t* l, int32_t* nl, const int32_t* capl,
                   const double* tol, int32_t* r, int32_t* nr, const int32_t* capr,
                   int32_t* parts, int32_t* nparts, const int32_t* partcap);
/* As QX_JJ_CR5R, the rings traced through the caller's segment table (no
 * limit of 500 entries; r must hold the regions and, until the holes are
 * marked, their outlines):
 *   segs[2, segcap]     work    the segments of region and cuts
 * Returns 0; 1, 2, 3 as QX_JJ_CR5R; 4 no cut lies inside the region and
 * capr < nc, or r is full while tracing; 5 parts is full; 6 segcap is below
 * the count of region and cuts together, or more than 50 segments meet at
 * one point. */
int32_t QX_JJ_CR5P(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                   const int32_t* iz, int32_t* n, const int32_t* nmax, int32_t* c, int32_t* nc,
                   const int32_t* capc, int32_t* l, int32_t* nl, const int32_t* capl,
                   const double* tol, int32_t* r, int32_t* nr, const int32_t* capr,
                   int32_t* parts, int32_t* nparts, const int32_t* partcap, int32_t* segs,
                   const int32_t* segcap);

/* ---- JM: line/polyline crossings, degrees-minutes-seconds ------------ */

/* QX_JM_LINP: crossings of the straight line through A and B with the
 * polyline of points 1..np of a point table, sorted along the line from A
 * towards B.
 *   p[n, np]        in   point table; x in row ix, y in row iy, heights in
 *                        row iz (iz = 0: none)
 *   np              in   polyline points; segment i joins points i, i + 1
 *   xa, ya, xb, yb  in   A and B (at least 0.00001 apart)
 *   mode            in   0 the whole line, 1 the ray from A through B,
 *                        2 the segment AB (crossings outside are dropped;
 *                        a polyline vertex on the line counts in every mode)
 *   r[3, capacity]  out  x, y and, with iz > 0, the height of each crossing
 *                        (interpolated along the crossed segment,
 *                        QX_NO_VALUE when an end has none; a vertex keeps
 *                        its own)
 *   count           out  crossings written
 *   tol             in   tolerance of "on the line"; a vertex enters once
 *                        per place along the line
 * Returns 0; 1 more than 1000 crossings; 2 more than capacity; 3 A and B
 * closer than 0.00001 (count 0 on 1 to 3; np < 2 gives 0, count 0);
 * QX_ARGUMENT_ERROR when n < 1, ix or iy is outside 1..n, iz outside 0..n
 * or capacity < 0. */
int32_t QX_JM_LINP(const double* p, const int32_t* n, const int32_t* ix, const int32_t* iy,
                   const int32_t* iz, const int32_t* np, const double* xa, const double* ya,
                   const double* xb, const double* yb, const int32_t* mode, double* r,
                   int32_t* count, const int32_t* capacity, const double* tol);
/* QX_JM_LJNP: crossings of the whole line through A and B with a polyline of
 * straight and arc segments, sorted from A towards B.
 *   p[n, np]        in   point table; x, y in rows ix, iy; row ib the bulge
 *                        of the segment from each vertex (tan(angle / 4),
 *                        > 0 counter-clockwise; |bulge| < 0.00001 or
 *                        QX_NO_VALUE: straight)
 *   xa, ya, xb, yb  in   A and B (at least 0.00001 apart)
 *   r[2, capacity]  out  x, y of each crossing; count out: how many
 * A vertex within 0.0001 of the line counts as lying 0.0001 to its left; an
 * arc touching the line (within 0.001) gives one crossing. Returns as
 * QX_JM_LINP (ib in 1..n). */
int32_t QX_JM_LJNP(const double* p, const int32_t* n, const int32_t* ix, const int32_t* iy,
                   const int32_t* ib, const int32_t* np, const double* xa, const double* ya,
                   const double* xb, const double* yb, double* r, int32_t* count,
                   const int32_t* capacity);
/* Decimal degrees a as whole degrees d, whole minutes m (0..59 in size) and
 * seconds s (0 up to below 60 in size). The degrees carry the sign; for
 * -1 < a < 0 the minutes and seconds do (-0.5 gives 0, -30, 0; -0.75 / 60
 * gives 0, 0, -45), so that (|d| + m / 60 + s / 3600), negated when d < 0,
 * gives a back. Returns 0; 1 (nothing written) when a is not a number or
 * |a| >= 2^31. */
int32_t QX_JM_GRMS(const double* a, int32_t* d, int32_t* m, double* s);

/* ---- J: clipping ------------------------------------------------------ */

/* QX_J_CLP1: the segment P1 -> P2 split by the rectangle [xmin, xmax] x
 * [ymin, ymax] into the part before it, the part inside and the part after;
 * every piece keeps the segment's direction.
 *   xmin .. ymax, x1 .. y2     in   the rectangle, the segment
 *   f1; ax1, ay1, ax2, ay2     out  1 when piece 1 exists (P1 outside):
 *                                   P1 to the entry point; the whole
 *                                   segment when it misses the interior
 *                                   (also touching at a corner only)
 *   f2; bx1, by1, bx2, by2     out  1 when piece 2 (the part inside) exists
 *   f3; cx1, cy1, cx2, cy2     out  1 when piece 3 exists (P2 outside)
 * A piece whose flag is 0 is not written. Returns 0. */
int32_t QX_J_CLP1(const double* xmin, const double* ymin, const double* xmax, const double* ymax,
                  const double* x1, const double* y1, const double* x2, const double* y2,
                  int32_t* f1, double* ax1, double* ay1, double* ax2, double* ay2, int32_t* f2,
                  double* bx1, double* by1, double* bx2, double* by2, int32_t* f3, double* cx1,
                  double* cy1, double* cx2, double* cy2);

/* QX_J_CLP3: cuts the lines b by the closed rings a into the pieces inside
 * the rings and the pieces outside, with every crossing of b with the rings'
 * boundary as a vertex of both.
 *   pt[ld, nmax]   in-out  points; x, y in rows ix, iy, heights in row iz
 *                          (iz <= 0: none); crossing points appended (a
 *                          crossing within 0.001 of a point uses it), with
 *                          the height along b's segment
 *   n              in-out  points in use
 *   a[na]          in      the rings: closed (first point repeated), 0
 *                          between rings; holes work by the count of
 *                          boundary crossings
 *   b[nb]          in      the lines (or rings), 0 between them
 *   r1[capr1], nr1 out     the pieces of b inside a, 0 between pieces
 *   r2[capr2], nr2 out     the pieces of b outside a (or along its
 *                          boundary), 0 between pieces
 * A piece holds two or more points; an edge is inside when its midpoint lies
 * more than 0.0001 inside a. r1 must hold a and the noded b, r2 the noded b
 * and its cuts. Returns 0; 1 the point table is full; 2 r1 is too small
 * (capr1 < na: nothing written; or while noding, or below the count of the
 * noded b, or while separating the inside pieces); 3 r2 is too small (capr2
 * < nb, or while noding or cutting); 4 a crosses the level of some edge's
 * midpoint more than 500 times, so the inside test cannot decide. On 1 to 4
 * r1, r2 and n hold the work as far as it had come. QX_ARGUMENT_ERROR
 * (nothing done) when ld < 1, ix or iy is outside 1..ld, iz > ld, n is
 * outside 0..nmax, na or nb < 0, an entry of a or b is outside 0..n, or
 * capr1 or capr2 < 0. */
int32_t QX_J_CLP3(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                  const int32_t* iz, int32_t* n, const int32_t* nmax, const int32_t* a,
                  const int32_t* na, const int32_t* b, const int32_t* nb, int32_t* r1,
                  int32_t* nr1, const int32_t* capr1, int32_t* r2, int32_t* nr2,
                  const int32_t* capr2);

/* ======================================================================= */
/* 3  Triangulated surface model                                           */
/* ======================================================================= */

/* ---- FM: angle units, two integers in one real ----------------------- */

/* Degrees to radians: a * 0.0174532925199433. */
double QX_FM_GRRD(const double* a);
/* Radians to degrees: a / 0.0174532925199433. */
double QX_FM_RDGR(const double* a);
/* Degrees, minutes and seconds to decimal degrees:
 * ((|deg| + min / 60) + sec / 3600), negated when deg < 0. The sign comes
 * from deg alone; min and sec enter with their own signs, so an angle
 * between -1 and 0 degrees is given with deg = 0 and negative minutes or
 * seconds (0, -30, 0 gives -0.5). */
double QX_FM_GRD(const int32_t* deg, const int32_t* min, const double* sec);
/* The real whose 64 bits hold the 32 bits of hi above those of lo, with no
 * conversion (any pattern, a NaN or a subnormal too, passes through):
 * (0, 1072693248) gives 1.0. */
double QX_FM_KOD(const int32_t* lo, const int32_t* hi);

/* ---- MM: point utilities ----------------------------------------------- */

/* 1 when xmin < x < xmax and ymin < y < ymax (a point on the border is
 * outside), else 0. */
int32_t QX_MM_KA4(const double* x, const double* y, const double* xmin, const double* ymin,
                  const double* xmax, const double* ymax);
/* perm[n] receives the points 1..n of pt[ld, n] ordered by x (row ix);
 * runs of points whose x agree within tol are ordered by y (row iy), and
 * with iz != 0 runs agreeing in both by z (row iz). Nothing is written for
 * n <= 0. The table is not changed. Returns 0; QX_ARGUMENT_ERROR when
 * ld < 1, ix or iy is outside 1..ld or iz outside 0..ld. */
int32_t QX_MM_XSHT(const double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                   const int32_t* iz, const int32_t* n, const double* tol, int32_t* perm);
/* (x, y) against the closed contour list[n + 1] of point numbers (the edge
 * from list(n) back to list(1) closes it; list(n + 1) is set to list(1),
 * so the array needs n + 1 entries): 0 outside, 1 inside, 2 on the contour
 * within max(tol, 0.0001), 3 more than 500 crossings of the horizontal
 * through the point. An edge the contour runs along twice in opposite
 * directions (a cut joining a hole) counts neither as a crossing nor as
 * the contour. Entries passed negative count the same way; every entry,
 * list(n + 1) too, comes back positive. QX_ARGUMENT_ERROR when ld < 1, ix
 * or iy is outside 1..ld, n < 0 or an entry is -2147483648; the point
 * numbers themselves must name columns of pt. */
int32_t QX_MM_KKKA(int32_t* list, const int32_t* n, const double* pt, const int32_t* ld,
                   const int32_t* ix, const int32_t* iy, const double* x, const double* y,
                   const double* tol);
/* The mean (xc, yc) of the n points xy[2, n], each coordinate divided by n
 * before it is added; (0, 0) for n <= 0. Returns 0. */
int32_t QX_MM_CMS(const double* xy, const int32_t* n, double* xc, double* yc);

/* ---- J: neighbours, outlines, editing, boundaries ---------------------- */

/* Builds the neighbour table nb[3, nt] of the triangle table t[3, nt] by
 * edge matching: nb(k, i) is the triangle across the edge opposite slot k,
 * 0 on the hull. Deleted triangles get zero columns. Returns 0. */
int32_t QX_J_TS2(const int32_t* t, const int32_t* nt, int32_t* nb);
/* Turns every triangle of t[3, nt] clockwise over the points pt[ld, *] (rows
 * ix, iy; deleted triangles too, zero-area ones stay) and builds nb[3, nt] as
 * QX_J_TS2 does. Returns 0; QX_ARGUMENT_ERROR (nothing changed) when ld < 1,
 * ix or iy is outside 1..ld, or a vertex of t(1..nt) is 0 or -2147483648. */
int32_t QX_J_TS6(const double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                 int32_t* t, int32_t* nb, const int32_t* nt);
/* The neighbour table of QX_J_TS2 for a consistently oriented t[3, nt] over
 * the points 1..n, through the work table w[wsize] of wsize / n slots per
 * point (the triangles of each point). With wsize < n, n < 1 or a vertex
 * outside 1..n the table is built by edge matching. Returns 0. */
int32_t QX_J_TS1(const int32_t* t, const int32_t* nt, const int32_t* n, int32_t* nb, int32_t* w,
                 const int32_t* wsize);
/* The outline of the TIN t/nb (nt triangles; hull edges are those with
 * nb = 0) as simple closed rings of point numbers in list[cap], separated by
 * single zeros: clockwise around the surface, counter-clockwise around holes;
 * a ring where the outline touches itself is split there. pairs[2, cap] is
 * work space. Returns 0; 1 more than cap hull edges (list and count not
 * written) or list full; 2 more than 500 rings. */
int32_t QX_J_LIMMI(const int32_t* t, const int32_t* nb, const int32_t* nt, int32_t* list,
                   int32_t* count, const int32_t* cap, int32_t* pairs);

/* Appends the triangle of points a, b, c (turned clockwise) to the TIN t/nb
 * of nt triangles and links it; w is scratch, one byte per point number.
 * Returns the new triangle's number (= the new nt); 0 when it is rejected
 * (collinear points, a repeat, an overlap, a vertex on or in it, an edge that
 * already has two triangles; tables unchanged); -1 when nt >= ntmax;
 * QX_ARGUMENT_ERROR when nt < 0, ld < 1, ix or iy is outside 1..ld, a, b or
 * c < 1, or (nt < ntmax) a vertex of t(1..nt) < 1. */
int32_t QX_J_ADDTR(const double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                   int32_t* t, int32_t* nb, int32_t* nt, const int32_t* ntmax, const int32_t* a,
                   const int32_t* b, const int32_t* c, int8_t* w);
/* Deletes triangle tri of the TIN t/nb: the last triangle moves into its
 * column and the links follow. Returns 0, or 1 (nothing done) when tri is
 * outside 1..nt. */
int32_t QX_J_DETR1(int32_t* t, int32_t* nt, int32_t* nb, const int32_t* tri);
/* Moves point v of the TIN t/nb (nt triangles) over pt[ld, *] to (x, y):
 * only rows ix and iy of its column change. The move is refused when a
 * triangle holding v would turn counter-clockwise or lose its area, or one
 * of their edges at v would meet an outline edge (nb = 0) not ending at one
 * of its ends. Returns 0 moved (also when v is in no triangle); 1 refused
 * (the old coordinates are back exactly); QX_ARGUMENT_ERROR (nothing
 * changed) when ld < 1, ix or iy is outside 1..ld, nt < 0, a vertex of
 * t(1..nt) is below 1, or v is outside 1..(the largest vertex number of t). */
int32_t QX_J_MOVTR(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                   const int32_t* t, const int32_t* nb, const int32_t* nt, const int32_t* v,
                   const double* x, const double* y);
/* Deletes point v from the TIN and from the point table: the triangles
 * around it are removed, the hole is filled with a constrained Delaunay
 * triangulation linked into the TIN, and the last point takes the number v.
 *   pt[ld, n]; n       in-out  points (rows ix, iy; all ld rows move); n
 *                              shrinks by one
 *   t, nb[3, nt]; nt   in-out  the TIN, compact (no deleted triangles)
 *   v                  in      the point to delete
 *   old[3, 1000]       out     the removed triangles as they were, in
 *                              table order (the deleted point named by the
 *                              former last point's number, where its data
 *                              now lie); nold of them
 *   new[3, 1000]       out     the filling triangles, appended from nt + 1
 *                              after the removals; nnew of them
 *   moves[2, 1000]     out     per removed triangle, highest number first:
 *                              (slot, the former number of the triangle now
 *                              in it, 0 when none); nmoves = nold
 * A vertex on the outline loses its triangles without a fill where the
 * polygon of its neighbours closed by the chord between its outline
 * neighbours is not clockwise or touches itself (the TIN shrinks there);
 * at an inner corner the fill covers the notch (the TIN grows).
 * Returns 0 deleted; 1 v is in no triangle or the hole could not be filled
 * (more than 100 triangles, more triangles than the star had, which t and nb
 * have no room for, or an inner hole that touches itself); 2 v lies
 * in more than 1000 triangles. On 1 and 2 nothing changes (nold = nnew =
 * nmoves = 0). QX_ARGUMENT_ERROR (nothing changed) when ld < 1, ix or iy is
 * outside 1..ld, n < 1, nt < 0, v is outside 1..n, a vertex of t is outside
 * 1..n, or a link of nb outside -nt..nt. */
int32_t QX_J_DEPTR(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                   int32_t* n, int32_t* t, int32_t* nb, int32_t* nt, const int32_t* v,
                   int32_t* old, int32_t* nold, int32_t* new_t, int32_t* nnew, int32_t* moves,
                   int32_t* nmoves);
/* Repairs a triangle list t[3, nt] over pt[ld, *] (rows ix, iy) in place:
 * a triangle with a repeated vertex number is removed, every other one of
 * non-negative area is turned clockwise (a zero-area triangle is turned and
 * counted, and stays degenerate), and triangles marked on entry (a negative
 * entry) are removed too; the last triangle fills each gap and nt shrinks.
 * nb is not touched: rebuild it with QX_J_TS2. Returns the number of
 * triangles removed for a repeated vertex or turned; QX_ARGUMENT_ERROR
 * (nothing changed) when ld < 1, ix or iy is outside 1..ld, or a vertex of
 * t(1..nt) is 0 or -2147483648. */
int32_t QX_J_RTR1(const double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                  int32_t* t, int32_t* nt);
/* Turns every triangle of t[3, nt] clockwise (zero-area ones stay) and
 * tests every pair whose boxes overlap for an overlap, noding their
 * outlines against each other.
 *   pt[ld, nmax]     in-out  points; rows ix, iy, iz (iz = 0: no heights);
 *                            the crossing points of overlapping triangles
 *                            are appended (heights interpolated)
 *   n                in-out  point count
 *   t[3, nt]         in-out  triangles; a marked one (negative first entry)
 *                            is neither turned nor compared
 *   spare                    not read
 *   tol              in      tolerance of the noding and the centroid tests
 * Two triangles overlap when their outlines cross or one holds or touches
 * the centroid of the other; sharing an edge or a corner is no overlap.
 * Returns -1 when some pair overlaps; otherwise 1 when a noding failed (the
 * point table filled) or 2 when more than 499 triangles touch one triangle
 * (in both cases some pairs went unchecked); else 0. QX_ARGUMENT_ERROR
 * (nothing changed) when ld < 1, ix, iy or iz is outside its range, n is
 * outside 0..nmax, or a vertex of an unmarked triangle is outside 1..n. */
int32_t QX_J_RTR6(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                  const int32_t* iz, int32_t* n, const int32_t* nmax, int32_t* t,
                  const int32_t* nt, const int32_t* spare, const double* tol);
/* Removes the overlaps from a triangle list: each triangle is turned
 * clockwise, the triangles overlapping it are collected and replaced by a
 * clean triangulation of their area (crossing points appended to pt).
 *   pt[ld, nmax]; n    in-out  points; rows ix, iy, iz (iz = 0: no
 *                              heights); with more than 200 triangles the
 *                              columns are sorted by x, ties within tol by y
 *   t[3, ntmax]; nt    in-out  triangles, none marked; with more than 200
 *                              they are renumbered: each starts with its
 *                              smallest vertex, sorted by it
 *   tol                in      tolerance of the noding
 *   w[2, nmax]         in-out  w(1, p) = the new number of the former
 *                              point p (when the points were sorted)
 * nb is neither read nor written: rebuild it with QX_J_TS2. Returns 0 done;
 * else the status at which the work stopped: 1 a noding failed (the point
 * table or a list filled), 2 more than 499 triangles touch one triangle, a
 * face of 1,000 points or more, or the new triangles did not fit (500 per
 * group, or ntmax), 3 a group of more than 166 triangles (its edge list),
 * 4 its segment list filled, 5 its faces could not be traced.
 * QX_ARGUMENT_ERROR (nothing changed) when ld < 1, ix, iy or iz is outside
 * its range, n is outside 0..nmax, nt outside 0..ntmax, or a vertex of t is
 * outside 1..n. */
int32_t QX_J_RTR7(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                  const int32_t* iz, int32_t* n, const int32_t* nmax, int32_t* t, int32_t* nt,
                  const int32_t* ntmax, const double* tol, int32_t* w);
/* Removes the points that nothing uses from pt[ld, n] (whole columns): a
 * point is used when it is a vertex of t(1..nt) in either sign or stands in
 * la or lb with its own number (a negated mark does not count). Each unused
 * point is overwritten by the last point, whose references in t, la and lb
 * (negated ones too) take the freed number; n shrinks.
 *   t[3, nt]                    in-out  triangles
 *   la[nla], pa[2, npa]; npa    in-out  first line list and its part table
 *   lb[nlb], pb[2, npb]; npb    in-out  second line list and its part table
 * When n shrank, a part table with parts on entry is rebuilt from its list
 * (room for its former count). Returns 0; 1 (pa) or 2 (pb) when a part
 * table would need more parts than before (it holds what fitted);
 * QX_ARGUMENT_ERROR (nothing changed) when ld < 1 or a count is negative. */
int32_t QX_J_LMPT(double* pt, const int32_t* ld, int32_t* n, int32_t* t, const int32_t* nt,
                  int32_t* la, const int32_t* nla, int32_t* pa, int32_t* npa, int32_t* lb,
                  const int32_t* nlb, int32_t* pb, int32_t* npb);
/* Removes the loops of the chain list[count] one after the other (a point met
 * twice inside one part: the entries between the two meetings go); a ring
 * that collapses to A B A becomes empty (count 0). Returns 0. */
int32_t QX_J_DLOO(int32_t* list, int32_t* count);
/* Reduces the ring list[count] (capacity cap) over the points pt[ld, *]
 * (rows ix, iy) to its largest simple ring: ends within 0.005 are joined,
 * loops cut, the list split at repeated points; mode 1 drops the
 * counter-clockwise rings, mode 2 the clockwise ones, and rings lying in
 * others go. When no ring (of the wanted sense, or of non-zero area)
 * remains, the list ends empty (count 0) and the result is 0. An open list
 * is left as it is. Returns 0 done, 1 list capacity exceeded, 2 more than
 * 1000 parts; QX_ARGUMENT_ERROR (nothing done) when ld < 1, ix or iy is
 * outside 1..ld, or count is outside 0..cap. */
int32_t QX_J_DLOO5(const double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                   int32_t* list, int32_t* count, const int32_t* cap, const int32_t* mode);

/* Removes the points whose flag fl[n] equals v from pt[ld, n]: the last
 * point (all ld rows and its flag) moves into each freed number, n shrinks.
 * Returns the number removed; QX_ARGUMENT_ERROR (nothing changed) when
 * ld < 1 or n < 0. */
int32_t QX_J_CLNT(double* pt, const int32_t* ld, int32_t* n, const int32_t* v, int8_t* fl);
/* Prepares structural lines against the boundary rings: their points get the
 * flag 0, flagged-out vertices and zero-length segments go, active points
 * within tol of a segment become vertices, the lines are noded against
 * themselves and the boundary (crossing points appended, n grows, flag 0)
 * and clipped to the rings (nb <= 0: every line goes).
 *   pt[ld, nmax]   in-out  points; rows ix, iy, iz (iz = 0: no heights)
 *   n              in-out  points in use
 *   fl[nmax]       in-out  point flags
 *   tol            in      on-segment tolerance
 *   b[bmax]        in-out  boundary rings, nb entries used
 *   sl[slmax]      in-out  structural lines, nsl entries used
 * Returns 0; 2 a list filled during the noding; 3 the lines' list filled
 * (check, noding against b, clipping); 4 the point table filled;
 * QX_ARGUMENT_ERROR (nothing changed) when the rows cannot index pt, n is
 * outside 0..nmax, nsl outside 0..slmax, nb above bmax or a list entry names
 * no point (|entry| > n). */
int32_t QX_J_STRL(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                  const int32_t* iz, int32_t* n, const int32_t* nmax, int8_t* fl, const double* tol,
                  int32_t* b, int32_t* nb, const int32_t* bmax, int32_t* sl, int32_t* nsl,
                  const int32_t* slmax);
/* Makes a boundary list one simple ring: self-crossings become vertices
 * (appended, n grows), repeats and vertices within 0.001 of an earlier one
 * merge, and of the loops at repeated vertices the one of largest area
 * stays. mode 2 cleans the reversed ring and turns it back; the ring keeps
 * its orientation.
 *   pt[ld, nmax]   in-out  points; rows ix, iy, iz (iz = 0: no heights)
 *   n              in-out  points in use
 *   bnd[bndmax]    in-out  the boundary, nbnd entries used
 *   mode           in      1 as given, 2 cleaned in reverse
 * Returns 0; 1 the point table or the list is full; 2 another noding
 * failure; 3 more than 1000 parts; QX_ARGUMENT_ERROR (nothing changed) when
 * the rows cannot index pt, n is outside 0..nmax, nbnd outside 0..bndmax or
 * an entry names no point (|entry| > n). */
int32_t QX_J_DLOO6(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                   const int32_t* iz, int32_t* n, const int32_t* nmax, int32_t* bnd, int32_t* nbnd,
                   const int32_t* bndmax, const int32_t* mode);
/* Delaunay triangulation of the points 1..n that lie inside a closed polygon
 * (point numbers, first repeated at the end; either orientation), or inside
 * their convex hull when nbnd <= 0. Small sets: each point is located by a
 * search over all triangles. A polygon of several parts is cut part by part
 * (its counter-clockwise parts, and parts whose area is zero within tol, are
 * not cut out). Points whose x or y is infinite or NaN are left out (no
 * triangle or outline names them).
 *   pt[ld, *]        in      points; rows ix, iy
 *   n                in      number of points
 *   fl[n]            in-out  with nbnd <= 0 scratch marks (0 or 1 on return)
 *   t, nb[3, ntmax]  out     clockwise triangles and their links; nt of them
 *   bnd[bndmax]      in-out  the polygon, nbnd entries; returns the outline as
 *                            closed rings separated by 0
 *   pw[2, bndmax]    work
 *   tol              in      location tolerance, above 0
 * Returns 0 done (also for a polygon of zero area, one naming a point that
 * is not finite, or a hull or polygon whose area overflows: nt = nbnd = 0);
 * 1 the triangle table is too small (nt = -1 when it overflowed); 2 bnd is
 * full (points on its edges, the hull needing n + 1 entries, or the
 * outline); 3 more than 100 polygon parts or 500 outline parts, or an
 * outline that does not close (triangles of a polygon whose parts cross
 * themselves or each other overlap); QX_ARGUMENT_ERROR (nothing done) when
 * ld < 1, ix or iy is outside 1..ld, n, ntmax, bndmax is negative, nbnd >
 * bndmax, an entry is outside 0..n or tol not above 0. */
int32_t QX_J_TRP2(const double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                  const int32_t* n, int8_t* fl, int32_t* t, int32_t* nb, int32_t* nt,
                  const int32_t* ntmax, int32_t* bnd, int32_t* nbnd, const int32_t* bndmax,
                  int32_t* pw, const double* tol);
/* Triangulation of the active points (flag 0) of a point table, without a
 * boundary (nbnd = 0: the Delaunay triangles inside a frame of four corner
 * points, which may leave parts of the convex hull uncovered), inside the
 * convex hull of the points (nbnd = -1) or inside closed rings whose
 * segments become edges (nbnd > 0: the constrained Delaunay triangulation);
 * nbnd < -1 triangulates nothing. Points equal within tol in x and y to an
 * earlier one get QX_FLAG_AUXILIARY first. Three active points give one
 * clockwise triangle (bnd its closed ring, nbnd = 4), fewer or collinear
 * ones none.
 *   pt[ld, nmax]     in-out  points; rows ix, iy; the corners are written
 *                            after point n (room for n + 4 needed)
 *   n                in      points in use (unchanged)
 *   fl[nmax]         in-out  flags; with 4 or more active points on return
 *                            0 for every vertex, QX_FLAG_AUXILIARY for the
 *                            other points
 *   t, nb[3, ntmax]  out     clockwise triangles and their neighbours; nt
 *   bnd[bndmax]      in-out  nbnd selects the mode; the rings (nbnd > 0),
 *                            0 between them; returns the outline as closed
 *                            rings separated by 0
 *   pw[2, bndmax]    work
 *   tol              in      tolerance of duplicates and point tests
 * Returns 0 done; 1 the triangle table overflowed, no room for the corner
 * points or the ring triangulation failed; 2 an outline, the hull ring or
 * the boundary check did not fit, a hull edge could not be forced or the
 * rings are invalid (they cross); QX_ARGUMENT_ERROR (nothing changed) when
 * the rows cannot index pt, n is outside 0..nmax, ntmax or bndmax is
 * negative, nbnd > bndmax or a ring entry names no point (|entry| > n). */
int32_t QX_J_TRP(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy, int32_t* n,
                 const int32_t* nmax, int8_t* fl, int32_t* t, int32_t* nb, int32_t* nt,
                 const int32_t* ntmax, int32_t* bnd, int32_t* nbnd, const int32_t* bndmax,
                 int32_t* pw, const double* tol);

/* ---- J: breaklines, adding points, cutting along a polygon ------------ */

/* Common to QX_J_STRP, QX_J_ADTR, QX_J_ADTR2 and QX_J_SECR: the TIN is
 * compact (no deleted triangles), its vertices points 1..n, its links
 * triangles of the table; each returns QX_ARGUMENT_ERROR (nothing changed)
 * when ld < 1, ix or iy is outside 1..ld, iz outside 0..ld, n outside
 * 0..nmax, nt outside 0..ntmax, a vertex outside 1..n, a link outside
 * -nt..nt, or a list count outside 0..its capacity or an entry beyond n. */

/* Embeds breaklines into a TIN: the lines are noded against the boundary
 * rings (crossings appended to pt, the boundary's heights prevailing), table
 * points lying on them become their vertices, their vertices are inserted
 * (with iz > 0 a vertex inside the TIN takes the surface height), every
 * segment whose midpoint lies inside the rings is made an edge by
 * retriangulating the triangles it crosses in their own columns (nt does
 * not change by the forcing), nb is rebuilt and the result checked.
 *   pt[ld, nmax]    in-out  points; rows ix, iy, iz (iz = 0: no heights)
 *   fl[nmax]        in-out  point flags; those of the lines' points and of
 *                           the TIN's vertices end 0 (temporary marks)
 *   n               in-out  points in use
 *   t, nb[3, ntmax] in-out  the TIN, nt triangles; nb current on entry,
 *                           rebuilt on return
 *   a[capa]         in-out  boundary rings (usually the TIN's outline), na
 *                           entries; gains the crossings
 *   l[capl]         in-out  the lines, nl entries, 0 between parts
 *   tol             in      tolerance of the noding and the point tests
 * Returns 0 every segment inside or on the rings is an edge; -1 one is not
 * (the first entry of each such segment is left negated in l, every other
 * entry is positive); 1 a is full, l is full while table points are added,
 * the triangle table is full (nt is left at the last complete insertion)
 * or a point-in-ring table overflowed; 2 l is full while noded; 3 the point
 * table is full. After a failure nb, l and the check are still brought up
 * to date. */
int32_t QX_J_STRP(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                  const int32_t* iz, int8_t* fl, int32_t* n, const int32_t* nmax, int32_t* t,
                  int32_t* nb, int32_t* nt, const int32_t* ntmax, int32_t* a, int32_t* na,
                  const int32_t* capa, int32_t* l, int32_t* nl, const int32_t* capl,
                  const double* tol);
/* Appends (x, y, z) as point n + 1 and splits the triangle that holds it
 * (the first one in table order whose test at tol is not "outside") into
 * three, or the edge it lies on (with the triangle across) into four; no
 * edge is swapped and nb stays current. fl[nmax]: on return -1 for every
 * earlier point, 1 for the new one. A point at a vertex (within tol) is
 * appended and left in no triangle. z is written when iz > 0.
 * Returns 0; 1 n >= nmax; 2 ntmax < nt + 3; 3 no triangle holds the point
 * (tested in the order 3, 1, 2; nothing changed on 1 to 3). */
int32_t QX_J_ADTR(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                  const int32_t* iz, int32_t* n, const int32_t* nmax, int8_t* fl, const double* tol,
                  int32_t* t, int32_t* nb, int32_t* nt, const int32_t* ntmax, const double* x,
                  const double* y, const double* z);
/* Adds (x, y, z) to a TIN whose outline is given: inside or on the outline
 * as QX_J_ADTR; outside, the TIN grows by a fan of triangles from the new
 * point to the outline edges that face it, walking both ways from the
 * outline vertex nearest the point while the far vertex lies within dmax,
 * the edge faces the point and the new triangle covers no part of the TIN
 * (each outline edge used once); nb and ol are rebuilt.
 *   ol[olmax]   in-out  the outline: closed rings, 0 between them, the TIN
 *                       on the right of each edge (as QX_J_LIMMI gives it);
 *                       oln entries
 *   w[*]        work    inside: n + 1 flags; outside: 2 olmax entries
 *   dmax        in      the longest join from the new point
 * Returns as QX_J_ADTR inside; outside 0 extended; 1 n >= nmax; 2 the
 * triangle table filled (n, nt back); -1 nothing to join (no outline vertex
 * closer than dmax or no edge facing; nothing changed); 3 ol has more than
 * olmax parts (nothing changed) or cannot be rebuilt as closed rings (the
 * extension stays; an ol that is not the TIN's outline can make the fan
 * overlap the TIN). On 0 an ol of closed rings comes back as closed rings.
 */
int32_t QX_J_ADTR2(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                   const int32_t* iz, int32_t* n, const int32_t* nmax, const double* tol,
                   int32_t* t, int32_t* nb, int32_t* nt, const int32_t* ntmax, int32_t* ol,
                   int32_t* oln, const int32_t* olmax, int32_t* w, const double* x, const double* y,
                   const double* z, const double* dmax);
/* Makes the segments of the polygon or polyline b edges of a TIN, so that
 * the triangles on either side can be selected, deleted or replaced; no
 * triangle is deleted. a and b are noded against each other first (height
 * mode |mode|: 1 a's heights prevail, 2 b's, 3 the mean, others none).
 *   mode > 0  merge: the edges of the triangles in b's box are noded
 *             against b (mode 4: without a height rule), b's vertices
 *             inserted, a replaced by the TIN's outline and b's segments
 *             inside it forced;
 *   mode = 0  only the noding of a and b;
 *   mode < 0  cut: table points on b become its vertices, b's vertices are
 *             inserted and b's segments inside the rings a forced.
 *   wt[2 capwt]  work   edge pairs (merge), then one mark per point: needs
 *                       at least as many entries as there are points
 *   b[capb]      in-out nbb entries; positive on a return of 0 from the
 *                       merge or the cut (mode 0 only nodes: entries
 *                       passed negative, a caller's marks, stay negative)
 * nb is not current where segments were forced: rebuild it (QX_J_TS2)
 * before following links.
 * Returns 0; the noding of a and b: 1 a full, 2 b full, 3 the point table
 * full. Merge: 1 the point table full; 2 b full; 3 an edge list full (the
 * pairs, 1000 pieces of one edge) or wt too small for the marks or a
 * point-in-ring table overflowed; 4 the triangle table full (nt left at the
 * last complete insertion); 5 the outline could not be written to a. Cut:
 * 1 b full, wt too small, the triangle table full, or a point-in-ring table
 * overflowed. QX_ARGUMENT_ERROR also when capwt < 0. */
int32_t QX_J_SECR(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                  const int32_t* iz, int32_t* n, const int32_t* nmax, int32_t* t, int32_t* nb,
                  int32_t* nt, const int32_t* ntmax, int32_t* a, int32_t* na, const int32_t* capa,
                  int32_t* b, int32_t* nbb, const int32_t* capb, int32_t* wt, const int32_t* capwt,
                  const double* tol, const int32_t* mode);

/* ---- IV: structure lines from coordinates ----------------------------- */

/* Puts structure lines given as coordinates into a TIN: the columns of c
 * become points (found within tol or appended, flag 0) and the lines l;
 * the lines are noded against the outline a, cut to it, joined with the
 * table points on them, noded against themselves (a crossing takes the mean
 * of both lines' heights) and merged where points coincide; with nc > 0
 * segments longer than max(5, the smaller of the mean point spacing and
 * the median squared segment length) are halved until they are not. Then
 * the lines are embedded as by QX_J_STRP.
 *   t, nb[3, ntmax]  in-out  the TIN, nt triangles (as for QX_J_STRP)
 *   pt[ld, nmax]     in-out  points, n in use; rows ix, iy, iz
 *   a[capa]          in-out  the TIN's outline, na entries
 *   fl[nmax]         in-out  point flags
 *   c[d, |nc|]       in      d = 3 (x, y, z) with iz != 0, else 2 (x, y); a
 *                            column whose x is below -999990 ends a part,
 *                            closing it when x lies above -999999; used as
 *                            scratch (not kept)
 *   nc               in      the number of columns; negative: no halving
 *   l[capl]          out     the prepared lines, nl entries
 *   p[nmax]          work
 * Returns as QX_J_STRP; a preparation that runs out of room is reported as
 * 1 (a full), 2 (l full) or 3 (the point table full) and the lines are
 * embedded as far as they were prepared. QX_ARGUMENT_ERROR (nothing
 * changed) as for QX_J_STRP, and when capl < 0. */
int32_t QX_IV_STR(int32_t* t, int32_t* nb, int32_t* nt, const int32_t* ntmax, double* pt,
                  const int32_t* ld, const int32_t* ix, const int32_t* iy, const int32_t* iz,
                  int32_t* n, const int32_t* nmax, int32_t* a, int32_t* na, const int32_t* capa,
                  const double* tol, int8_t* fl, double* c, const int32_t* nc, int32_t* l,
                  int32_t* nl, const int32_t* capl, int32_t* p);

/* ---- JZ: triangulation of point sets, structural lines, trimming ------ */

/* Delaunay triangulation of a point table, unbounded (nbxy = 0), inside the
 * convex hull (nbxy = -1) or inside boundary rings given as coordinates
 * (nbxy > 0). Points closer than 0.0001 in x and y are removed (the last
 * point takes each freed number), boundary vertices are appended, four
 * corner points are written after the last point (room for n + 4 needed),
 * missing heights (QX_NO_VALUE) are filled; a point on an existing vertex
 * gets the flag QX_FLAG_NOT_INSERTED.
 *   pt[ld, nmax]     in-out  points; rows ix, iy, iz (iz = 0: no heights)
 *   n                in-out  points in use
 *   fl[nmax]         in-out  flags; negative = not inserted
 *   bxy[d, nbxy]     in      boundary columns (d = 3 with a z row, else 2);
 *                            x = QX_BOUNDARY_END_OPEN ends a part open,
 *                            QX_BOUNDARY_END_CLOSED closes it
 *   bnd[nbmax]       out     nbxy = 0: the outline rings; nbxy = -1: the
 *                            closed hull ring; nbxy > 0: the parts as point
 *                            numbers, those closed by their marker closed
 *                            back to their first point (a part ended open
 *                            stays open); nbnd entries
 *   cell[ncell]      work    bucket cells
 *   next[nmax]       work    bucket links
 *   g[12]            out     the bucket grid record
 *   tol              in      the caller's tolerance
 *   spare            in      not read
 *   t, nb[3, ntmax]  out     clockwise triangles and their neighbours (0 at
 *                            the hull); nt of them
 *   w[2, nbmax]      work
 * Returns 0 done (also with no triangles: two points or fewer, a zero-area
 * ring); 1 the triangle table is full; 2 the point table or bnd is full, the
 * boundary's clean-up or check failed, the point test against the rings
 * failed or the outline did not fit; 3 more than 500 boundary parts; 4 the
 * boundary crosses itself; with fewer than 5 points the small-set
 * triangulation's 0 to 3 (1 table full, 2 outline list full, 3 too many
 * parts or an outline that does not close); QX_ARGUMENT_ERROR (nothing
 * changed) when the rows cannot index pt, n is outside 0..nmax, nbxy is
 * below -1, nbmax or ntmax is negative or ncell is below 1. */
int32_t QX_JZ_TRI(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                  const int32_t* iz, int32_t* n, const int32_t* nmax, int8_t* fl, const double* bxy,
                  const int32_t* nbxy, int32_t* bnd, int32_t* nbnd, const int32_t* nbmax,
                  int32_t* cell, const int32_t* ncell, int32_t* next, double* g, const double* tol,
                  const void* spare, int32_t* t, int32_t* nb, int32_t* nt, const int32_t* ntmax,
                  int32_t* w);
/* Structural triangulation in one call: a TIN of the points in one of four
 * boundary modes, long border edges trimmed, and the structural lines
 * (breaklines) noded against the boundary and made edges of a constrained
 * Delaunay triangulation (or, on request, a segment crossing an earlier
 * line reported instead); missing heights filled.
 *   pt[ld, nmax]      in-out  points; rows ix, iy, iz (iz = 0: no heights);
 *                             corner, guide and strip points may be written
 *                             after the last point (room for n + 4 needed);
 *                             with lines, the count first covers the
 *                             last row bnd or sl names, and the crossings
 *                             of bnd with the lines are appended after it,
 *                             over rows that no vertex uses and no list
 *                             names (work space, as the ring vertices of
 *                             mode 4 numbered after n0); missing heights
 *                             filled
 *   n0                in      the count n takes after the triangulation
 *                             (never below the largest vertex in use)
 *   n                 in-out  points in use; on return with lines never
 *                             below a row that bnd or sl names
 *   fl[nmax]          in-out  flags (negative: not inserted); with lines on
 *                             return QX_FLAG_BOUNDARY, QX_FLAG_STRUCTURAL,
 *                             their sum for a vertex on both, 1 for a line
 *                             vertex that was QX_FLAG_AUXILIARY, and 0 or
 *                             QX_FLAG_AUXILIARY for the other points; rows
 *                             past the returned n (none of them named by a
 *                             returned list) may keep mode 4's marks -2
 *                             (outside the rings) and -3 (a ring vertex
 *                             numbered after n0)
 *   bnd[bndmax]       in-out  mode 3: closed rings (0 between them); mode 4:
 *                             rings bounding the points of the hull; returns
 *                             the hull (modes 2, 4; a hull point that is no
 *                             vertex named by the vertex within 0.00001 of
 *                             it that stands for it), the outline (mode 1
 *                             and after trimming), with the lines' crossings
 *   trim, lmax        in      0 no trimming; 1 every triangle with an edge
 *                             longer than lmax deleted; other values border
 *                             triangles peeled while their border edge is
 *   cell[ncell]       work    bucket cells
 *   next[nmax]        work    bucket links
 *   g[12]             out     the bucket grid record (xy tolerance 0.001)
 *   w[nmax]           work
 *   dens              in      mode 3 up to 10,000 points: > 0 splits ring
 *                             segments longer than the mean point spacing
 *   t, nb[3, ntmax]   in-out  clockwise triangles and neighbours; nt of them
 *                             (read as given when mode is not 1 to 4)
 *   pw[2, bndmax]     work
 *   sl[slmax]         in-out  structural lines, nsl entries (0 between
 *                             lines); their crossings with bnd are inserted;
 *                             a segment through other vertices is forced
 *                             (or recorded) piece by piece between them
 *   mode              in      1 no boundary, 2 convex hull, 3 inside bnd,
 *                             4 hull of the points inside bnd; other values
 *                             work on t, nb, nt as given
 *   xmode             in      1: a segment crossing an earlier structural
 *                             line is recorded, not forced
 *                             (a segment running through other vertices is
 *                             cut there, each piece forced or recorded)
 *   rec[6, rmax]      in-out  records (3, a, b, p, q, k): segment a-b
 *                             crosses edge p-q at point k of xp; nrec used
 *   xp[2, xpmax]      in-out  crossing points (within 0.001 shared); nxp
 * A line point that is no vertex of the TIN (left out as repeating a
 * vertex, or a few rounding steps beside one) is forced at the nearest
 * vertex within 0.00001 of it on both axes, which stands in for it; a
 * segment with an end that has no such vertex (a crossing with bnd, which
 * is not inserted, or a point far from every vertex) cannot be made whole:
 * only its pieces between vertices on it are forced, and it does not count
 * for status 6.
 * Returns 0 done; 1 the triangle table overflowed or the point table has no
 * room; 2 the hull, bnd or an outline did not fit; 3 the boundary could not
 * be forced; 4 a point-in-ring test could not decide; 5 sl filled; 6 done,
 * but a structural segment with both ends inside the boundary (and at
 * vertices) is neither an edge nor reported: more than 500 (or bndmax)
 * crossed edges, a walk that leaves the TIN, a cavity that could not be
 * refilled, or (xmode 1) rec or xp full (that segment's records and points
 * taken back); QX_ARGUMENT_ERROR (nothing changed) when the
 * rows cannot index pt, n or n0 is outside 0..nmax, ncell is below 1,
 * ntmax, bndmax, slmax, rmax or xpmax is negative, |nbnd|, nsl, nrec or nxp exceeds its
 * capacity, an entry of bnd or sl names no point (|entry| > n), or (mode
 * not 1 to 4) nt is outside 0..ntmax, a vertex of t(1..nt) is outside 1..n
 * or a neighbour outside 0..nt. */
int32_t QX_JZ_STRI(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                   const int32_t* iz, const int32_t* n0, int32_t* n, const int32_t* nmax,
                   int8_t* fl, int32_t* bnd, int32_t* nbnd, const int32_t* bndmax,
                   const int32_t* trim, const double* lmax, int32_t* cell, const int32_t* ncell,
                   int32_t* next, double* g, int32_t* w, const double* dens, int32_t* t,
                   int32_t* nb, int32_t* nt, const int32_t* ntmax, int32_t* pw, int32_t* sl,
                   int32_t* nsl, const int32_t* slmax, const int32_t* mode, const int32_t* xmode,
                   int32_t* rec, int32_t* nrec, const int32_t* rmax, double* xp, int32_t* nxp,
                   const int32_t* xpmax);
/* Trims long edges from a TIN: mode 0 nothing; 1 every triangle with an
 * edge longer than l is deleted; other values peel border triangles while
 * their border edge is longer than l. An edge of exactly l stays. The last
 * triangle moves into each freed column, nt and the links follow.
 *   pt[ld, *]        in      points; rows ix, iy
 *   t, nb[3, nt]     in-out  the TIN
 *   bnd[bndmax]      out     the outline of the rest as closed rings
 *                            separated by 0; nbnd entries (unwritten in
 *                            mode 0)
 *   pw[2, bndmax]    work
 * Returns 0; 1 the outline did not fit, 2 it has more than 500 parts (the
 * trimmed tables are valid); QX_ARGUMENT_ERROR (nothing changed) when the
 * rows cannot index pt, nt or bndmax is negative, a vertex is 0 or a
 * neighbour lies outside -nt..nt. */
int32_t QX_JZ_TRIG(const double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                   int32_t* t, int32_t* nb, int32_t* nt, const double* l, int32_t* bnd,
                   int32_t* nbnd, const int32_t* bndmax, int32_t* pw, const int32_t* mode);
/* The first live triangle (first vertex not negative) of t[3, nt] over
 * pt[ld, *] (rows ix, iy) that holds (x, y) within 0.0001; else minus the
 * border triangle (a neighbour 0 in nb) whose centroid lies nearest; 0 when
 * nt <= 0 or there is no border triangle. QX_ARGUMENT_ERROR when the rows
 * cannot index pt or a live triangle names a point below 1. */
int32_t QX_JZ_NTR(const double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                  const int32_t* t, const int32_t* nb, const int32_t* nt, const double* x,
                  const double* y);

/* ---- JJ: swapping a picked edge, thinning, crossings, point search --- */

/* Swaps the edge picked at (x, y) of a TIN when its two triangles form a
 * strictly convex quadrilateral; the triangles keep their numbers.
 *   x, y, tol          in      the pick and its tolerance (a pick at a vertex
 *                              picks nothing)
 *   pt[ld, *]          in      points; rows ix, iy
 *   t, nb[3, nt]       in-out  the TIN
 *   t1, t2             out     the two triangles
 *   a1..a3, c1..c3     out     their vertices after the swap
 *   b1..b3, d1..d3     out     their vertices before it
 *   e1, e2             out     the edge after the swap
 *   p1, p2             out     the picked edge
 * Returns 0 no edge picked, 1 an outline edge (t1, a = b), 2 swapped, -2 not
 * strictly convex (a = b, c = d), -1 the two triangles are not linked across
 * the edge in nb; nothing changes but on 2. QX_ARGUMENT_ERROR (nothing
 * written) when ld < 1, ix or iy is outside 1..ld, a vertex of t(1..nt) is
 * below 1 or a link of nb(1..nt) lies outside -nt..nt. */
int32_t QX_JJ_FLP2(const double* x, const double* y, const double* tol, const double* pt,
                   const int32_t* ld, const int32_t* ix, const int32_t* iy, int32_t* t,
                   const int32_t* nt, int32_t* nb, int32_t* t1, int32_t* a1, int32_t* a2,
                   int32_t* a3, int32_t* b1, int32_t* b2, int32_t* b3, int32_t* t2, int32_t* c1,
                   int32_t* c2, int32_t* c3, int32_t* d1, int32_t* d2, int32_t* d3, int32_t* e1,
                   int32_t* e2, int32_t* p1, int32_t* p2);
/* Thins the polyline xy[2, n] in place (n updated) to a vertex spacing of
 * about tol: a line not longer than tol keeps its ends; vertices within
 * tol / 2 of the ends go; each remaining vertex gathers the following ones
 * whose path length from it stays within tol and moves to their middle. The
 * first and last points stay; with closed != 0 a last point closer than tol
 * to the first is dropped. Returns 0. */
int32_t QX_JJ_GEN0(double* xy, int32_t* n, const int32_t* closed, const double* tol);
/* Marks every triangle of t[3, nt] over pt[ld, *] (rows ix, iy) whose edges
 * meet an edge of another triangle that shares no point number with it, by
 * negating its first entry: a proper crossing, a vertex on another
 * triangle's edge, or two vertices of different numbers at one place count;
 * triangles sharing an edge or a corner, or collinear overlapping edges, do
 * not. Triangles marked on entry are compared but not counted again.
 * Returns the number of triangles marked by this call (0 for nt < 2);
 * QX_ARGUMENT_ERROR (nothing changed) when ld < 1, ix or iy is outside
 * 1..ld, or a vertex of t(1..nt) is 0 or -2147483648. */
int32_t QX_JJ_CRT3(const double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                   int32_t* t, const int32_t* nt);
/* The number of a point of pt[ld, n] equal to (x, y) within tolxy on each
 * axis (and, with iz != 0, to z within tolz), found by bisection over the
 * order perm[n] that QX_MM_XSHT gives with the same rows; 0 when there is
 * none (also for n < 1, when perm is not read). With several such points,
 * the one the bisection meets first. QX_ARGUMENT_ERROR when ld < 1, ix or
 * iy is outside 1..ld, iz outside 0..ld or an entry of perm is outside
 * 1..n. */
int32_t QX_JJ_XSHT(const double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                   const int32_t* iz, const int32_t* n, const double* tolxy, const double* tolz,
                   const int32_t* perm, const double* x, const double* y, const double* z);

/* ---- IX: a TIN as lists of edges, soups to tables --------------------- */

/* Builds nb[3, nt] of the triangle table t over the points 1..n (as
 * QX_J_TS1 would) and chains its hull edges into closed rings of point
 * numbers in list[cap] (single zeros between them); pairs[2, cap] is work
 * space. A chain stops where the outline touches itself. Returns 0; 1 more
 * than cap hull edges (list and count not written) or list full. */
int32_t QX_IX_D2LI(const int32_t* n, const int32_t* t, int32_t* nb, const int32_t* nt,
                   int32_t* list, int32_t* count, const int32_t* cap, int32_t* pairs);

/* Soups. Two soup points are one point when x and y agree within tol (z is
 * not compared); the first of each group in the order of a tolerant sort by
 * x, then y, stands for it. w1, w2 are work of nv entries; on return w2(j)
 * is the soup point that became point j (j = 1..n). */
/* QX_IX_D3TR: a face soup to points and clockwise triangles.
 *   src[d, nv]       in   soup, d = 2 (x, y) or 3 (x, y, z); face k is
 *                         soup points 3k-2, 3k-1, 3k
 *   p[d, nv]; n      out  the distinct points
 *   t[3, nv/3]; nt   out  one triangle per face, clockwise (faces of zero
 *                         area keep their order)
 * Returns 0; 1 nv not a multiple of 3 or d not 2 or 3 (p and n hold the
 * copied soup, nt = 0); QX_ARGUMENT_ERROR when nv < 0. */
int32_t QX_IX_D3TR(const double* src, const int32_t* d, const int32_t* nv, double* p, int32_t* n,
                   int32_t* t, int32_t* nt, int32_t* w1, int32_t* w2, const double* tol);
/* QX_IX_D2TR: a segment soup to points and segments, and the triangles whose
 * three sides are segments.
 *   src[d, nv]        in      soup, segment k is soup points 2k-1, 2k
 *   p[d, nv]; n       out     the distinct points
 *   t[3, ntmax]; nt   in-out  every triangle of three segments (any 3-cycle,
 *                             also one around other points) not yet in
 *                             t(1..nt) is appended as (start, end of the
 *                             first segment that finds it, third point),
 *                             not turned (QX_J_TS6 turns a table clockwise)
 *   e[2, nv/2]        out     the segments in point numbers
 * Returns 0; 1 nv odd or d not 2 or 3 (p, n hold the copied soup, t
 * untouched) or t full (the triangles so far stay); 2 a point with more
 * than 500 segment ends: its triangles were searched among the first 500
 * (in segment order) and some may be missing; QX_ARGUMENT_ERROR when nv < 0
 * or nt is outside 0..ntmax. */
int32_t QX_IX_D2TR(const double* src, const int32_t* d, const int32_t* nv, double* p, int32_t* n,
                   int32_t* t, int32_t* nt, const int32_t* ntmax, int32_t* w1, int32_t* w2,
                   int32_t* e, const double* tol);
/* QX_IX_TRD2: the distinct edges of a triangle table and their coordinates.
 *   t[3, nt]               in   triangles (deleted ones, first entry
 *                               negative, have no edges)
 *   edges[2, maxe]; ne     out  the edges slot 1 -> 2 of every triangle in
 *                               order, then 2 -> 3, then 3 -> 1; an edge met
 *                               before in either direction is left out
 *   pt[ld, *]              in   points, rows ix, iy, iz (iz = 0: none)
 *   xyz[dim, 2 * maxe]     out  for edge k records 2k-1, 2k: x, y (and for
 *                               dim 3 z, QX_NO_VALUE when iz = 0) of its
 *                               ends
 * Returns 0; 1 more than maxe edges (the first maxe written); -1 dim not 2
 * or 3 (nothing written); QX_ARGUMENT_ERROR when nt or maxe is negative,
 * ld < 1, ix or iy is outside 1..ld, iz outside 0..ld, or a live triangle
 * names a point below 1. */
int32_t QX_IX_TRD2(const int32_t* t, const int32_t* nt, int32_t* edges, int32_t* ne,
                   const int32_t* maxe, const double* pt, const int32_t* ld, const int32_t* ix,
                   const int32_t* iy, const int32_t* iz, double* xyz, const int32_t* dim);

/* ---- II: duplicate points ---------------------------------------------- */

/* Sorts the points 1..n of pt[ld, n] by x (row ix) then y (row iy) into the
 * index w[n] and flags with QX_FLAG_DUPLICATE in fl[n] every point that
 * equals, within tol in x and in y, the first point of its sorted run; a
 * point flagged -1 is never flagged. Returns the number of flags written
 * (0 when n <= 0); QX_ARGUMENT_ERROR (nothing changed) when ld < 1 or ix or
 * iy is outside 1..ld. */
int32_t QX_II_DENT(const double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                   const int32_t* n, const double* tol, int8_t* fl, int32_t* w);

/* ---- JI: point index, forcing an edge by swaps ------------------------- */

/* Bucket index of the points 1..n whose flag is 0 or more: a grid of about
 * 10 points per cell over their box widened by a tenth on each side; nx * ny
 * never exceeds ncell.
 *   pt[ld, n]      in   points; rows ix, iy, iz (iz = 0: no z)
 *   fl[n]          in   point flags
 *   cell[ncell]    out  zero on entry; the first point of each cell (cell
 *                       (i, j) at (j - 1) * nx + i)
 *   next[n]        out  the next point of the same cell (QX_END_OF_CELL for
 *                       the last, 0 for a point in no cell)
 *   g[12]          out  box xmin, ymin, xmax, ymax, cell width and height,
 *                       nx, ny, xy tolerance, z tolerance, mean spacing,
 *                       QX_NO_VALUE
 * Returns 0; QX_ARGUMENT_ERROR (nothing written) when ld < 1, ix or iy is
 * outside 1..ld or iz outside 0..ld. */
int32_t QX_JI_NDX(const double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                  const int32_t* iz, const int32_t* n, const int8_t* fl, int32_t* cell,
                  const int32_t* ncell, int32_t* next, double* g);
/* Makes the segment between the vertices a and b an edge of a TIN by
 * swapping the diagonals of the triangles it crosses; vertices within 1e-5
 * of the segment cut it into pieces forced in turn. The triangles keep
 * their numbers.
 *   t, nb[3, nt]      in-out  the TIN (clockwise); nb kept current
 *   pt[ld, *]         in      points; rows ix, iy
 *   tris[500]         out     the changed triangles, n of them
 *   before[3, 500]    out     their vertices before the swaps
 *   after[3, 500]     out     and after
 * Returns 0 done (n = 0 when a-b was an edge); 1 more than 500 points on the
 * segment or changed triangles, or the segment could not be followed (the
 * pieces before stay forced); 2 a or b is no vertex (nothing changed); 3 a
 * piece could not be made an edge (its swaps are reported);
 * QX_ARGUMENT_ERROR (nothing changed) when the rows cannot index pt, nt is
 * negative, a vertex is 0 or a neighbour lies outside -nt..nt. */
int32_t QX_JI_FLPG(int32_t* t, int32_t* nb, const int32_t* nt, const double* pt, const int32_t* ld,
                   const int32_t* ix, const int32_t* iy, const int32_t* a, const int32_t* b,
                   int32_t* tris, int32_t* n, int32_t* before, int32_t* after);

/* ---- NN: station bands ------------------------------------------------ */

/* The station record r[8, n + 1] (per record: base point A, direction at A,
 * second point B, direction at B; segment i runs from record i's A to
 * record i + 1's) whose band holds (x, y): among the records around the
 * segment nearest to the point (a segment not longer than d measured by its
 * start; none farther than 10 d), the first with the point on the normal at
 * A or at B (within tol), or behind A against its direction and ahead of B
 * along its direction. Returns that record's number; 0 when there is none;
 * QX_ARGUMENT_ERROR when n < 0 or n = 2147483647. */
int32_t QX_NN_XYW(const double* r, const int32_t* n, const double* x, const double* y,
                  const double* d, const double* tol);

/* ---- ZH, ZJ: heights on a TIN ------------------------------------------ */

/* Height at (x, y) on the plane of triangle tri of t (points in pt[ld, *],
 * rows ix, iy, iz); outside the triangle the plane is extrapolated.
 * QX_NO_VALUE when tri < 1; NaN when ld < 1, ix, iy or iz is outside 1..ld,
 * or a vertex of tri is < 1. */
double QX_ZH_TR(const int32_t* t, const double* pt, const int32_t* ld, const int32_t* ix,
                const int32_t* iy, const int32_t* iz, const double* x, const double* y,
                const int32_t* tri);
/* Height at (x, y) on the first of the nt triangles that holds the point
 * (tolerance 1e-5); QX_NO_VALUE when none does. Columns with a vertex < 1
 * are skipped. NaN when ld < 1 or ix, iy or iz is outside 1..ld. */
double QX_ZJ_TR(const int32_t* t, const int32_t* nt, const double* pt, const int32_t* ld,
                const int32_t* ix, const int32_t* iy, const int32_t* iz, const double* x,
                const double* y);

/* ======================================================================= */
/* 4  Contours, grids, strip surfaces and point transformations             */
/* ======================================================================= */

/* ---- J: grids from a TIN ----------------------------------------------- */

/* Samples a TIN on a grid turned by a degrees (counter-clockwise): node
 * (1, 1) at (x0, y0), steps dx along the direction a and dy across it, up to
 * the opposite corner (x1, y1) (nx = trunc(extent / dx + 1.5), likewise ny).
 *   pt[ld, *]      in   points; rows ix, iy, iz
 *   t[3, nt]       in   clockwise triangles (deleted ones are skipped)
 *   x0, y0, x1, y1 in   origin and opposite corner
 *   a              in   direction of the grid's first axis, degrees
 *   novalue        in   the height of a node on no triangle
 *   dx, dy         in   steps
 *   z[cap]         out  node heights z[nx, ny]: the plane of the triangle
 *                       under each node (within 0.001; the last such triangle
 *                       in table order)
 *   nx, ny         out  node counts
 * Returns 0; 1 when (x1, y1) lies before the origin on an axis (nothing
 * written); 2 when nx * ny > cap (nx, ny written, z untouched; a count that
 * no int32_t holds is written as 2147483647); 3 when dx or dy is not a
 * finite positive number, or a corner or a is not a number (nothing
 * written); QX_ARGUMENT_ERROR (nothing written) when ld, ix, iy or iz cannot
 * index pt or a live triangle names a point below 1. */
int32_t QX_J_GRTR(const double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                  const int32_t* iz, const int32_t* t, const int32_t* nt, const double* x0,
                  const double* y0, const double* x1, const double* y1, const double* a,
                  const double* novalue, const double* dx, const double* dy, double* z, int32_t* nx,
                  int32_t* ny, const int32_t* cap);
/* QX_J_GRTR over the box of the triangles' vertices turned by a (-90 < a <
 * 90): the origin and opposite corner are written to x0, y0, x1, y1 first
 * (for a > 0 the origin lies W(1 - cos a) before the tightest box). Results
 * as QX_J_GRTR (the corners written also on 1 and 3); 1 also when nt = 0. */
int32_t QX_J_TRGR(const double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                  const int32_t* iz, const int32_t* t, const int32_t* nt, double* x0, double* y0,
                  double* x1, double* y1, const double* a, const double* novalue, const double* dx,
                  const double* dy, double* z, int32_t* nx, int32_t* ny, const int32_t* cap);
/* Plan position (x, y) and height zn of node (i, j) of a grid from
 * QX_J_GRTR or QX_J_TRGR; QX_NO_VALUE three times when the node lies outside
 * 1..nx x 1..ny. Returns 0. */
int32_t QX_J_G1OUT(const double* x0, const double* y0, const double* dx, const double* dy,
                   const double* a, const double* z, const int32_t* nx, const int32_t* ny,
                   const int32_t* i, const int32_t* j, double* x, double* y, double* zn);

/* ---- J: strip surfaces between two 3-D lines -------------------------- */

/* A strip surface is a TIN spanned between two 3-D polylines (the top and
 * toe of a slope, say): the two lines are read into a point table rebuilt
 * from n = 0, thinned (inner vertices within 0.5 of the vertex kept before
 * them, in groups of four or more columns), noded with each other and
 * oriented, and the region between them is triangulated. Two nested closed
 * lines give the ring between them. Common arguments:
 *   l1[3, nl1], l2[3, nl2]  in   the lines: columns x, y, z; a column whose
 *                                x is below -999990 ends a group (a part);
 *                                a group whose ends meet within tol is a ring
 *   xp[3, nxp]              in   extra points and lines, same layout (end it
 *                                with a marker column); nxp = 0: none
 *   tol                     in   point tolerance, per axis
 *   pt[ld, nmax]            out  the points of the strip; rows ix, iy and
 *                                iz (iz = 0: no heights); n points
 *   il1[mil1], il2[mil2]    out  the prepared lines (point numbers, parts
 *                                separated by 0; a closed line ends up as
 *                                line 1); counts nil1, nil2
 *   ixp[mixp]               out  the extra points and lines; count nixp
 *   t, nb[3, ntmax]         out  the strip's clockwise triangles and their
 *                                neighbours; count nt
 *   ib[mib]                 out  the outline rings (while building, the
 *                                strip's rings); count nib
 *   w[max(nmax, 2 mib, mixp + 2)]  work
 * Codes common to all four: 0 done; 1 nl1 + nl2 > nmax or the point table
 * filled; 2 nl1 > mil1 or line 1's list filled (reading a line of k columns
 * needs k + 1 entries, noding more), or line 2 (closed) does not fit il1;
 * 3 the same for line 2; 7 more than 500 parts; -3 line 2
 * crosses itself; -4 line 1 crosses itself; -1 a closed line of zero area;
 * -2 two closed lines of which neither holds the other; 6 the triangle
 * table is too small (ear clipping needs n - 3 triangles for a ring of n
 * entries); QX_ARGUMENT_ERROR (nothing read or written) when nl1, nl2,
 * nxp, nmax, mil1, mil2, mixp, ntmax or mib is negative, ld < 1, ix or iy
 * is outside 1..ld, or iz outside 0..ld. */

/* The strip from facing stretches: one clockwise ring per part of one line
 * with the stretch of the other line facing it, cut into triangles by ear
 * clipping and made Delaunay by edge swaps. Lines that touch or cross are
 * triangulated instead as region rings by the constrained triangulation
 * (this needs nmax >= 10000). The extra lines come back in ixp cut to the
 * outline, an end that does not reach it carried up to it; they are not
 * inserted into the triangles, except for lines that meet.
 * Returns the common codes, and: -2 also when the segment from an inner
 * vertex of line 2 to its nearest vertex of line 1 crosses line 2; 5 ib
 * too small for the rings; 7 also more than 100 parts of the second line or
 * a ring longer than mib; 4 the extra points do not fit (nxp > mixp or the
 * point table); 5 or 7 the extra lines overflow ib or mixp; 1 the outline
 * does not fit ib. For lines that meet: 1 nmax < 10000, the point or
 * triangle table or line 1's list filled; 2 line 2's list or the ring list
 * filled; 3 noding or forcing failed; 5 a ring does not fit ib. */
int32_t QX_J_TRS4S(const double* l1, const int32_t* nl1, const double* l2, const int32_t* nl2,
                   const double* xp, const int32_t* nxp, const double* tol, double* pt,
                   const int32_t* ld, const int32_t* ix, const int32_t* iy, const int32_t* iz,
                   int32_t* n, const int32_t* nmax, int32_t* il1, int32_t* nil1,
                   const int32_t* mil1, int32_t* il2, int32_t* nil2, const int32_t* mil2,
                   int32_t* ixp, int32_t* nixp, const int32_t* mixp, int32_t* t, int32_t* nb,
                   int32_t* nt, const int32_t* ntmax, int32_t* ib, int32_t* nib,
                   const int32_t* mib, int32_t* w);
/* QX_J_TRS4S without extra points (w[max(nmax, 2 mib, 12)]); spare is not
 * read. */
int32_t QX_J_TRS5S(const double* l1, const int32_t* nl1, const double* l2, const int32_t* nl2,
                   const double* tol, double* pt, const int32_t* ld, const int32_t* ix,
                   const int32_t* iy, const int32_t* iz, int32_t* n, const int32_t* nmax,
                   int32_t* il1, int32_t* nil1, const int32_t* mil1, int32_t* il2,
                   int32_t* nil2, const int32_t* mil2, int32_t* t, int32_t* nb, int32_t* nt,
                   const int32_t* ntmax, int32_t* ib, int32_t* nib, const int32_t* mib,
                   int32_t* w, const void* spare);
/* The strip as polygons: the feet of the open lines' ends are inserted into
 * the other line, line 2 is cut into ranges at the vertices it shares with
 * line 1, and each range is closed with the stretch of line 1 facing it
 * into one polygon; the polygons are cut by ear clipping, made Delaunay,
 * and at every bend of either line the segment to the other line's nearest
 * vertex is forced as an edge. Extra points and lines are inserted into
 * the triangles (lines inside the outline forced as edges).
 * Returns the common codes, and: -5 built, but a vertex of line 2 and a
 * different vertex of line 1 have one height within 0.001; 8 the range
 * matching ran out of room (nothing built, nt untouched); 5 a polygon or
 * the outline does not fit mib (nib 0); 4 the extra points do not fit or their list filled; 1 the
 * extra lines filled the outline, the point or the triangle table. */
int32_t QX_J_TRS4T(const double* l1, const int32_t* nl1, const double* l2, const int32_t* nl2,
                   const double* xp, const int32_t* nxp, const double* tol, double* pt,
                   const int32_t* ld, const int32_t* ix, const int32_t* iy, const int32_t* iz,
                   int32_t* n, const int32_t* nmax, int32_t* il1, int32_t* nil1,
                   const int32_t* mil1, int32_t* il2, int32_t* nil2, const int32_t* mil2,
                   int32_t* ixp, int32_t* nixp, const int32_t* mixp, int32_t* t, int32_t* nb,
                   int32_t* nt, const int32_t* ntmax, int32_t* ib, int32_t* nib,
                   const int32_t* mib, int32_t* w);
/* QX_J_TRS4T without extra points (w[max(nmax, 2 mib)]). */
int32_t QX_J_TRS5T(const double* l1, const int32_t* nl1, const double* l2, const int32_t* nl2,
                   const double* tol, double* pt, const int32_t* ld, const int32_t* ix,
                   const int32_t* iy, const int32_t* iz, int32_t* n, const int32_t* nmax,
                   int32_t* il1, int32_t* nil1, const int32_t* mil1, int32_t* il2,
                   int32_t* nil2, const int32_t* mil2, int32_t* t, int32_t* nb, int32_t* nt,
                   const int32_t* ntmax, int32_t* ib, int32_t* nib, const int32_t* mib,
                   int32_t* w);
/* ---- end of the strip surfaces ------------------------------------------ */

/* ---- J: point transformations by control pairs ------------------------ */

/* A control set cp[4, n] holds one pair per column: (x, y), a point of the
 * source frame, and (X, Y), where it lies in the target frame. The points
 * moved are the columns 1..n_pts of pt[ld, *]; only rows ix and iy change.
 * Fits work in offsets from the first pair, so coordinates of a national
 * grid (x ~ 5e5, y ~ 5e6) keep their digits. QX_ARGUMENT_ERROR (nothing read
 * or written) when ld < 1, ix or iy is outside 1..ld, or n_pts < 0. */

/* The affine map taking (x1, y1), (x2, y2), (x3, y3) to (X1, Y1), (X2, Y2),
 * (X3, Y3), applied to (x, y): the result in (X, Y). Returns 0; 1 when the
 * source points are collinear (|2 area| below about 3.2e-4) or a value is
 * not finite (X, Y not written). */
int32_t QX_J_AFFTR(const double* x1, const double* y1, const double* x2, const double* y2,
                   const double* x3, const double* y3, const double* x, const double* y,
                   const double* X1, const double* Y1, const double* X2, const double* Y2,
                   const double* X3, const double* Y3, double* X, double* Y);
/* The projective map X = (a1 x + a2 y + a3) / w, Y = (b1 x + b2 y + b3) / w,
 * w = c1 x + c2 y + 1 fitted to n control pairs, applied to every point: one
 * pair gives a translation, two a similarity, three the affine map, four the
 * map through them, more the least-squares fit of all of them.
 *   pt[ld, n_pts]   in-out  points; rows ix, iy replaced by their images
 *   cp[4, n]        in      control pairs (x, y, X, Y)
 *   n               in      number of control pairs
 *   w[4, max(n, 4)] out     the completed control set (work)
 * Returns 0; 1 the fit is singular (n <= 0, collinear or coincident source
 * points, a value not finite): no point changed; QX_ARGUMENT_ERROR. A point
 * on the map's vanishing line (w = 0) gets coordinates that are not finite. */
int32_t QX_J_VTRP(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                  const int32_t* n_pts, const double* cp, const int32_t* n, double* w);
/* Two projective maps chained: the map of cp1 taken backwards (fitted with
 * source and target exchanged, so it takes cp1's targets to its sources),
 * then the map of cp2; each fitted as by QX_J_VTRP.
 *   pt[ld, n_pts]     in-out  points; rows ix, iy replaced by their images
 *   cp1[4, m1], m1    in      first control set and its pair count
 *   w1[4, m1]         out     cp1 with source and target exchanged (work)
 *   w2[4, max(m1, 4)] out     w1 completed (work)
 *   cp2[4, m2], m2    in      second control set and its pair count
 *   w3[4, max(m2, 4)] out     cp2 completed (work)
 * Returns 0; 1 the first fit is singular (cp2 and w3 not touched); 2 the
 * second fit is singular; on 1 and 2 no point changed; QX_ARGUMENT_ERROR. */
int32_t QX_J_VTRC(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                  const int32_t* n_pts, const double* cp1, const int32_t* m1, double* w1,
                  double* w2, const double* cp2, const int32_t* m2, double* w3);
/* Rubber sheet: moves every point from the (X, Y) frame to the (x, y) frame
 * of the control pairs by the affine map of the control triangle that holds
 * it in the (X, Y) frame (the triangulation is Delaunay on the (x, y)
 * positions); points in no triangle take the map of the clockwise control
 * triple of largest area (of the counter-clockwise ones when no triple is
 * clockwise); one to three pairs give one map. Controls related by one
 * affine map A (X = A(x)) thus move every point by the inverse of A.
 *   pt[ld, n_pts]           in-out  points; rows ix, iy replaced by their images
 *   cp[4, n]                in      control pairs (x, y, X, Y)
 *   n                       in      number of control pairs
 *   pairs[4, max(3, n + 4)] out     the pairs used and four corner points (work)
 *   tri[3, 2n + 2]          out     triangles over the columns of pairs (work)
 *   nb[3, 2n + 2]           out     their neighbour table (work)
 *   aff[6, max(2, 2n - 4)]  out     per triangle (a1, a2, a3, b1, b2, b3),
 *                                   (p, q) -> (a1 p + a2 q + a3, b1 p + b2 q + b3),
 *                                   then the map of the points outside (work)
 *   flags[n + 4]            in-out  per pair (n >= 4): negative leaves it out
 *                                   of the triangulation and stays; the
 *                                   others end QX_FLAG_ACTIVE, the four corner
 *                                   entries QX_FLAG_AUXILIARY
 * Returns 0; 1, with no point changed, when n <= 0, a control value is not
 * finite, a triangle turns counter-clockwise in the (X, Y) frame (the sheet
 * folds) or a map cannot be formed (three (X, Y) positions of a triangle or
 * of the outside triple on one line, every control point on one line);
 * QX_ARGUMENT_ERROR also when n > 1073741821. */
int32_t QX_J_VTRA(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                  const int32_t* n_pts, const double* cp, const int32_t* n, double* pairs,
                  int32_t* tri, int32_t* nb, double* aff, int8_t* flags);

/* ---- J: intersection lines of two surfaces ---------------------------- */

/* The lines along which two TINs cut each other in 3-D. Every pair of
 * triangles (one of each surface, both with distinct corners and a plan area
 * not within tol of 0) whose plan boxes overlap is intersected; each common
 * segment gives two new points of pt1 at its plan ends, with the height of
 * surface 1's triangle there, and the segments are chained into lines. An end
 * equal per axis within tol to a point this call added takes that point's
 * number; the points pt1 held before are never reused (an intersection point
 * on a vertex of surface 1 is a new point at the same place). A segment whose
 * ends are one point within tol (triangles that only touch) gives nothing.
 *   pt1[ld1, nmax1]   in-out  surface 1's points; rows ix1, iy1, iz1 (a z row)
 *   n1                in-out  its point count, raised by the points added
 *   nmax1             in      capacity of pt1
 *   t1[3, nt1]        in      surface 1's triangles (live, vertices 1..n1)
 *   pt2[ld2, *]       in      surface 2's points; rows ix2, iy2, iz2 (a z row)
 *   t2[3, nt2]        in      surface 2's triangles (live)
 *   lines[cap]        out     the lines as point numbers of pt1, separated by
 *                             single zeros; a closed line repeats its first point
 *   nlines            out     entries of lines
 *   cap               in      capacity of lines and of pairs
 *   pairs[2, cap]     out     work: one (point, point) pair per segment
 *   tol               in      tolerance per axis (skips and merging)
 * Returns 0 (nlines = 0 when nothing intersects); 1 pt1 is full; 2 pairs is
 * full or the lines do not fit into lines. On 1 and 2 the points added so far
 * stay in pt1 (n1 counts them), nlines counts the pairs written to pairs and
 * lines holds nothing usable. QX_ARGUMENT_ERROR (nothing written) when ld1 or
 * ld2 is below 1, a row is outside 1..ld, n1 is outside 0..nmax1, a vertex
 * of t1 is outside 1..n1 or a vertex of t2 below 1. */
int32_t QX_J_CRTR4(double* pt1, const int32_t* ld1, const int32_t* ix1, const int32_t* iy1,
                   const int32_t* iz1, int32_t* n1, const int32_t* nmax1, const int32_t* t1,
                   const int32_t* nt1, const double* pt2, const int32_t* ld2, const int32_t* ix2,
                   const int32_t* iy2, const int32_t* iz2, const int32_t* t2, const int32_t* nt2,
                   int32_t* lines, int32_t* nlines, const int32_t* cap, int32_t* pairs,
                   const double* tol);

/* ---- ISO: contour lines ------------------------------------------------ */

/* The contour lines of one level over a TIN as one stream of (x, y) pairs:
 * a header (QX_CONTOUR_OPEN, n) for a line from border to border or
 * (QX_CONTOUR_CLOSED, n) for a closed line, then its n points (a closed line
 * repeats its first point), the higher ground on the left; border lines
 * first. The end pair (QX_CONTOUR_END, QX_CONTOUR_END) follows when two
 * positions are free. A vertex within eps of the level counts eps/2 below it
 * (2SD) or above it (2SU).
 *   pt[ld, *]      in      points; rows ix, iy, iz
 *   level, eps     in      the level and its vertex tolerance
 *   t[3, nt]       in-out  clockwise triangles; marked during the call and
 *                          restored (deleted ones stay deleted)
 *   nb[3, nt]      in      neighbours
 *   out[2, cap]    out     the stream
 * Returns the number of positions written, negated when out overflowed;
 * QX_ARGUMENT_ERROR (nothing done) when ld, ix, iy or iz cannot index pt, a
 * live triangle names a point outside 1 .. 2^30 - 1, a deleted one has a
 * first vertex <= -2^30, or an nb entry lies outside -nt..nt. */
int32_t QX_ISO_2SD(const double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                   const int32_t* iz, const double* level, const double* eps, int32_t* t,
                   const int32_t* nb, const int32_t* nt, double* out, const int32_t* cap);
int32_t QX_ISO_2SU(const double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                   const int32_t* iz, const double* level, const double* eps, int32_t* t,
                   const int32_t* nb, const int32_t* nt, double* out, const int32_t* cap);

/* ---- ISO: contours of one triangle, fall line, smoothing -------------- */

/* Splits one triangle, in either orientation, along a list of levels into
 * band polygons. A level takes part when it lies strictly between the
 * lowest and the highest vertex height; a vertex within 0.001 of a level
 * counts as lying above it.
 *   x1 .. z3           in      the vertices (x, y, z)
 *   lev[nlev]          in      levels, in any order
 *   pts[3, pmax]       out     npts points (x, y, z): the vertices as 1 to 3,
 *                              then the level points (z = their level) in
 *                              order of first use; points within 0.001 on
 *                              both axes are one point
 *   l[lmax]            out     nl entries: the polygons separated by 0, each
 *                              a closed clockwise ring of point numbers
 *   parts[2, partmax]  out     nparts (first, last) positions in l, one per
 *                              polygon
 * A triangle that no level crosses gives l = 1, 2, 3 (not closed, in the
 * given orientation) and parts = (1, 3). A level repeated (its crossing
 * points within 0.001 of an earlier level's) is taken once, and a band
 * thinner than 0.001 that collapses to an edge is left out, so every part
 * is a closed ring. With m crossing levels, room for 3 + 2m points,
 * 4 + 6m entries and 1 + m parts suffices for ordinary triangles. Returns 0;
 * 6 l is full, 7 parts is full (the polygons written so far stay; for a
 * triangle no level crosses, l, nl, parts and nparts stay as passed); 8 more
 * than 21 levels cross the triangle (nothing written), or the level
 * segments could not be noded within the work tables (degenerate or
 * non-finite vertices: pts and npts hold the points entered, l, nl, parts
 * and nparts stay as passed); 9 pts is full (nothing written
 * when pmax < 3); 1 to 5 a work table is full; QX_ARGUMENT_ERROR (nothing
 * written) when nlev, pmax, lmax or partmax is negative. */
int32_t QX_ISO_TR2(const double* x1, const double* y1, const double* z1, const double* x2,
                   const double* y2, const double* z2, const double* x3, const double* y3,
                   const double* z3, const double* lev, const int32_t* nlev, double* pts,
                   int32_t* npts, const int32_t* pmax, int32_t* l, int32_t* nl, const int32_t* lmax,
                   int32_t* parts, int32_t* nparts, const int32_t* partmax);

/* Contour segments of one triangle at every multiple of h, from the lowest
 * height rounded towards zero to a multiple of h, upwards (levels added up
 * step by step); a vertex within 0.001 of a level counts 0.001 above it.
 *   x1 .. z3           in      the vertices (x, y, z)
 *   h                  in      level step, a positive finite number
 *   seg[6, cap]        out     n records (xa, ya, level, xb, yb, level), one
 *                              per level that crosses the triangle
 * Returns 0; 1 seg is full (the records so far stay); 2 h is not a positive
 * finite number (n = 0); 3 more than 10,000,000 levels to try, or a height
 * that is not finite (n = 0); QX_ARGUMENT_ERROR (nothing written) when
 * cap < 0. */
int32_t QX_ISO_TRZ(const double* x1, const double* y1, const double* z1, const double* x2,
                   const double* y2, const double* z2, const double* x3, const double* y3,
                   const double* z3, const double* h, int32_t* n, double* seg, const int32_t* cap);

/* Fall line of one triangle, for slope marks.
 *   x1 .. z3           in      the vertices (x, y, z)
 *   zl                 out     height of the segment: the centroid's, or that
 *                              of an edge at one height
 *   xa, ya, xb, yb     out     segment A -> B along the contour direction,
 *                              starting at its own midpoint, higher ground
 *                              on its right for a clockwise triangle (on its
 *                              left for a counter-clockwise one)
 *   x, y               out     P, 100 units to the right of A -> B at A
 *   angle              out     bearing of A -> P, radians clockwise from the
 *                              y axis, in [0, 2 pi); 0 when A = B
 *   slope              out     inclination atan |grad z|, radians
 * A horizontal triangle gives A = B = P = its centroid and slope 0. Returns
 * 0; 1 for a triangle without plan area (A = B = its centroid, slope 0) or
 * with two vertices at one plan position (a vertical edge: A -> B from there
 * to the third vertex, slope pi / 2; a repeated vertex: A = B = its midpoint
 * with the third vertex, slope 0); zl is then the mean vertex height. */
int32_t QX_ISO_TR4(const double* x1, const double* y1, const double* z1, const double* x2,
                   const double* y2, const double* z2, const double* x3, const double* y3,
                   const double* z3, double* zl, double* xa, double* ya, double* xb, double* yb,
                   double* x, double* y, double* angle, double* slope);

/* Smooths a contour polyline for drawing: method 1 by parabolas through
 * every point, method 2 by corner curves between the segment midpoints.
 *   p[2, n + 3]        in-out  the n points (x, y); a closed line under
 *                              method 1 gets p(1..3) copied to p(n + 1..n + 3)
 *                              and n raised by 3, so p needs room for n + 3
 *   set[9]             in      set[9] (the ninth value) is the step h: a
 *                              span or corner is sampled at max(h, L / 10),
 *                              L the longer neighbouring (half-)segment
 *   closed             in      1 closed (its first point not repeated at its
 *                              end; fewer than 3 points count as open)
 *   method             in      1 parabolas, 2 corner curves
 *   k                  in      exponent of the corner curves; k <= 0 copies
 *                              the points
 *   out[2, cap]        out     nout points of the smooth line (a closed one
 *                              does not repeat its first point)
 * Returns 0; 1 out is full (the points that fitted stay); 2 method is
 * neither 1 nor 2 (nout = 0); QX_ARGUMENT_ERROR (nothing done) when n < 0,
 * cap < 0, or n > 2^31 - 4 for a closed line under method 1. */
int32_t QX_ISO_X3(double* p, int32_t* n, const double* set, const int32_t* closed,
                  const int32_t* method, const double* k, double* out, int32_t* nout,
                  const int32_t* cap);

/* ======================================================================= */
/* 5  Surface comparison, trimming and templates                           */
/* ======================================================================= */

/* ---- JN: trimming a surface to a region, cutting a region out --------- */

/* Trims a TIN to a region (QX_JN_MTR5: keeps the triangles whose centroid
 * lies inside the region or on its contour) or cuts the region out of it
 * (QX_JN_MTV5: keeps those whose centroid lies outside), in place. The
 * region's vertices are found among the table points within tol per axis
 * (their heights stay) or appended; the region is noded with the outline
 * and, by mode, made part of the TIN first.
 *   pt[ld, nmax]      in-out  point table (rows ix, iy, iz; iz = 0: no
 *                             heights); n points, region vertices and
 *                             crossing points appended (also on failure)
 *   t, nb[3, ntmax]   in-out  the TIN (nt triangles, none deleted); nb
 *                             rebuilt for the result
 *   ol[olmax]         in-out  the TIN's outline (closed rings, 0 between
 *                             them, as QX_J_LIMMI writes it); rewritten
 *   w[2 wcap]         work    edge pairs (wcap pairs); also one mark per
 *                             point and the outline's pairs: needs
 *                             wcap >= olmax and, mode != 0, 2 wcap >= nmax
 *   r[dim, ncol]      in      the region polyline, dim 2 (x, y) or 3 (x,
 *                             y, z: the height of a new vertex; dim 2 gives
 *                             new vertices -999999); a column whose x is
 *                             -999999999 ends a part open, -999999998 ends
 *                             it closed (a marker first or after a marker
 *                             is skipped)
 *   c[ccap]           out     the region contour (point numbers, parts
 *                             separated by 0), nc entries
 *   order[n]          out     the points present on entry ordered by x,
 *                             then y, then z (tol)
 *   tol               in      point equality per axis, noding and inside
 *                             tests (the latter at least 0.0001)
 *   mode              in      > 0 the region is embedded as breaklines,
 *                             < 0 its vertices are inserted and its segments
 *                             forced, 0 nothing inserted (whole triangles go
 *                             by their centroids). |mode|: a crossing's
 *                             height 1 along the region, 2 along the TIN,
 *                             3 their mean; 2 also gives region vertices
 *                             the TIN's heights; 4 (mode > 0) the mean
 *                             without a height rule
 * Returns 0 done; -1 dim is not 2 or 3 (nothing written); 1 the point table
 * full (or, mode < 0, c full while table points are entered); 2 c full while
 * it is built or split at table points, or ol full; 3 the edge list (wcap)
 * full, a segment could not be forced, or the final outline does not fit
 * olmax; 4 the triangle table full; 6 c full while noded; 7 the region is
 * invalid (crossing edges, more than 500 parts); 8 w too small (nothing
 * written). On failure the tables are left as the failing step left them.
 * QX_ARGUMENT_ERROR when ld, ix, iy, iz, n, nt, the triangles or nb, nol or
 * ol's entries cannot index the tables, or wcap, ncol or ccap < 0, or mode
 * is INT32_MIN. */
int32_t QX_JN_MTR5(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                   const int32_t* iz, int32_t* n, const int32_t* nmax, int32_t* t, int32_t* nb,
                   int32_t* nt, const int32_t* ntmax, int32_t* ol, int32_t* nol,
                   const int32_t* olmax, int32_t* w, const int32_t* wcap, const double* r,
                   const int32_t* dim, const int32_t* ncol, int32_t* c, int32_t* nc,
                   const int32_t* ccap, int32_t* order, const double* tol, const int32_t* mode);
int32_t QX_JN_MTV5(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                   const int32_t* iz, int32_t* n, const int32_t* nmax, int32_t* t, int32_t* nb,
                   int32_t* nt, const int32_t* ntmax, int32_t* ol, int32_t* nol,
                   const int32_t* olmax, int32_t* w, const int32_t* wcap, const double* r,
                   const int32_t* dim, const int32_t* ncol, int32_t* c, int32_t* nc,
                   const int32_t* ccap, int32_t* order, const double* tol, const int32_t* mode);
/* As QX_JN_MTR5 and QX_JN_MTV5, leaving the source triangles untouched: the
 * triangles of s that meet the box of the region contour are copied to tn,
 * linked in nbn, their outline written to ol, and tn is trimmed (MTR7) or
 * has the region cut out (MTV7).
 *   s[3, ns]          in      the source triangles (none deleted)
 *   tn, nbn[3, capn]  out     the new TIN, ntn triangles
 *   ol[olmax]         out     the new TIN's outline, nol entries
 * Returns as QX_JN_MTR5; 7 also when tn is full (it holds the first capn
 * triangles selected), 2 also when the outline of the copy does not fit
 * olmax. QX_ARGUMENT_ERROR as QX_JN_MTR5 for the point table, the
 * counts and capacities (ns, capn, olmax >= 0) and s's vertices. */
int32_t QX_JN_MTR7(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                   const int32_t* iz, int32_t* n, const int32_t* nmax, const int32_t* s,
                   const int32_t* ns, int32_t* w, const int32_t* wcap, const double* r,
                   const int32_t* dim, const int32_t* ncol, int32_t* c, int32_t* nc,
                   const int32_t* ccap, int32_t* order, const double* tol, const int32_t* mode,
                   int32_t* tn, int32_t* nbn, int32_t* ntn, const int32_t* capn, int32_t* ol,
                   int32_t* nol, const int32_t* olmax);
int32_t QX_JN_MTV7(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                   const int32_t* iz, int32_t* n, const int32_t* nmax, const int32_t* s,
                   const int32_t* ns, int32_t* w, const int32_t* wcap, const double* r,
                   const int32_t* dim, const int32_t* ncol, int32_t* c, int32_t* nc,
                   const int32_t* ccap, int32_t* order, const double* tol, const int32_t* mode,
                   int32_t* tn, int32_t* nbn, int32_t* ntn, const int32_t* capn, int32_t* ol,
                   int32_t* nol, const int32_t* olmax);

/* ---- JJ: common area of two surfaces ------------------------------------ */

/* Reduces surfaces A and B to the area both cover by exchanged outlines:
 * the vertices of each triangle that coincide within tol per axis are
 * merged (collapsed triangles removed), both outlines built, B trimmed to
 * A's outline (inserted as breaklines; new vertices take B's height) and A
 * to B's new outline. When B keeps no triangle, A is emptied too.
 *   pta ... capola           as QX_JJ_BR10
 *   ptb ... nmaxb            as QX_JJ_BR10
 *   unused                   not read
 *   copya[capola]            out     A's outline as first built (its count is
 *                                    nola at that moment)
 *   tb, nbb, ntb, ntmaxb,    in-out  as QX_JJ_BR10
 *   olb, nolb, capolb
 *   tol                      in      point tolerance per axis
 *   contour[capolb]          scratch
 *   work[2, workcap]         scratch edge pairs of the trims, one mark per
 *                                    point, the outlines' pairs
 * Returns 0 (also when A or B has no triangle after welding); 1 a point
 * table is full; 2 a triangle table is full; 3 B's first outline does not
 * fit; 5 A's first outline does not fit, or an outline or contour list
 * overflowed in a trim; 6 the translated outline does not fit contour; 7 a
 * trim failed (edge list full, a segment not forced, the final outline too
 * long); 8 an outline is no valid region (more than 500 parts or crossing
 * edges: that surface is left untrimmed); 9 work is too small for a trim
 * (that surface unchanged). QX_ARGUMENT_ERROR as QX_JJ_BR10. */
int32_t QX_JJ_BR01(double* pta, const int32_t* lda, const int32_t* ixa, const int32_t* iya,
                   const int32_t* iza, int32_t* na, const int32_t* nmaxa, int32_t* ta,
                   int32_t* nba, int32_t* nta, const int32_t* ntmaxa, int32_t* ola, int32_t* nola,
                   const int32_t* capola, double* ptb, const int32_t* ldb, const int32_t* ixb,
                   const int32_t* iyb, const int32_t* izb, int32_t* nb, const int32_t* nmaxb,
                   int32_t* unused, int32_t* copya, int32_t* tb, int32_t* nbb, int32_t* ntb,
                   const int32_t* ntmaxb, int32_t* olb, int32_t* nolb, const int32_t* capolb,
                   const double* tol, int32_t* contour, int32_t* work, const int32_t* workcap);

/* Reduces surfaces A and B to the area both cover: the vertices of each
 * triangle that coincide within tol per axis are merged (collapsed
 * triangles removed), the outlines built, and their intersection inserted
 * into B (new vertices, its segments forced as edges by splitting them where
 * they cross an edge; new points take B's surface height) and B's triangles
 * outside it removed; then the same for A. On success both surfaces cover
 * the common area, each outline (its own point numbers) describes its TIN;
 * outlines that do not overlap leave both with no triangle and an empty
 * outline. Points appended stay also on failure.
 *   pta[lda, nmaxa]              in-out  A's points, rows ixa, iya, iza (0: none);
 *   na, nmaxa                    in-out  count, in capacity
 *   ta, nba[3, ntmaxa], nta      in-out  A's triangles, neighbours and count
 *   ola[capola], nola            out     A's outline and its count
 *   ptb, ldb, ixb, iyb, izb,     in-out  B's points, as for A
 *   nb, nmaxb
 *   marks[max(nmaxa, nmaxb)]     scratch one byte per point
 *   copya[capola], copyb[capolb] scratch
 *   tb, nbb[3, ntmaxb], ntb      in-out  B's triangles, neighbours and count
 *   olb[capolb], nolb            out     B's outline and its count
 *   tol                          in      point tolerance per axis
 *   result[capolb]               scratch
 *   work[2, workcap]             scratch pair table; sized for the outlines
 *                                        (capola and capolb pairs) and the
 *                                        intersection's kept edges
 * Returns 0 (also when A or B has no triangle after welding); 1 a point
 * table full, or more than 500 edges or triangles crossed by one segment; 2
 * a triangle table full, or a segment leaves a surface across a hull edge;
 * 3 B's first outline does not fit, or an outline list overflowed while the
 * common outline was noded or split; 5 A's first outline does not fit, a
 * surface's own outline overflowed in the intersection, or A's common
 * outline does not fit capola; 6 the translated outline does not fit
 * result, or the intersection could not be chained; 7 the intersection's
 * pair table is full; 8 one segment's corridor holds more than 166
 * triangles, or 9 a piece of the common outline could not be made an edge
 * (in both cases that surface is left unclipped, the outline's vertices
 * inserted). QX_ARGUMENT_ERROR (nothing
 * done) when a point table's rows cannot index it, a count lies outside 0
 * .. its capacity, a triangle names a point outside 1 .. its point count, a
 * neighbour lies outside -nt..nt, or a capacity is negative. */
int32_t QX_JJ_BR10(double* pta, const int32_t* lda, const int32_t* ixa, const int32_t* iya,
                   const int32_t* iza, int32_t* na, const int32_t* nmaxa, int32_t* ta,
                   int32_t* nba, int32_t* nta, const int32_t* ntmaxa, int32_t* ola, int32_t* nola,
                   const int32_t* capola, double* ptb, const int32_t* ldb, const int32_t* ixb,
                   const int32_t* iyb, const int32_t* izb, int32_t* nb, const int32_t* nmaxb,
                   int8_t* marks, int32_t* copya, int32_t* copyb, int32_t* tb, int32_t* nbb,
                   int32_t* ntb, const int32_t* ntmaxb, int32_t* olb, int32_t* nolb,
                   const int32_t* capolb, const double* tol, int32_t* result, int32_t* work,
                   const int32_t* workcap);

/* ---- IN: template insertion --------------------------------------------- */

/* Inserts a template TIN into a base TIN. The template is placed first: a
 * template point (x, y) goes to X = tx + (u c + v s'), Y = ty + (v c - u s')
 * with u = (x - x0) scale, v = (y - y0) scale, c = cos a, s' = sin a: (x0,
 * y0) lands on (tx, ty) and a positive angle a (degrees) turns it
 * clockwise; its x and y rows are overwritten. Its outline is mapped into
 * the base (base points within 1e-6 per axis reused, else appended with the
 * template height) and cut to the runs inside or on the base outline
 * (QX_IN_MTR1) or strictly inside it (QX_IN_MTR3); the base is cut along
 * that seam and its triangles whose centroid lies inside or on the template
 * outline are removed; the template's other points are appended, its
 * triangles renumbered to base numbers, given the seam points and
 * appended; the base links and outline are rebuilt. QX_IN_MTR3 then gives
 * every base point on the template outline the outline's height there
 * (where the outline has a height). The result is one TIN in the base
 * tables.
 *   pt[ld, nmax]           in-out  base points, rows ix, iy, iz (0: none)
 *   n, nmax                in-out  base point count, in capacity
 *   t, nb[3, ntmax], nt    in-out  base triangles, links, count (rebuilt)
 *   w[2 * wcap]            scratch edge pairs of the cut (wcap pairs), one
 *                                  mark per base point, the slot table of
 *                                  the link rebuild (wcap entries) and the
 *                                  outline's pairs
 *   ol[olcap], nol         in-out  base outline (must describe the base)
 *   pt2[ld2, m]            in-out  template points, rows ix2, iy2, iz2 (z
 *                                  required); x and y rows overwritten
 *   t2, nb2[3, ntmax2],    in-out  template triangles, links, count:
 *   nt2                            renumbered to base numbers and split
 *   ol2[nol2]              in      template outline (at most 5000 entries)
 *   tx, ty, x0, y0, a,     in      placement
 *   scale
 * Returns 0; 1 the base point table is full; 2 the base outline is full or
 * cannot be rebuilt as closed rings; 3 the seam list is full, nol2 > 5000
 * (nothing done), or w is too small for the edge pairs or the point marks;
 * 4 a triangle table is full; 5 a seam segment could not be made an edge of
 * the base.
 * On failure what was done stays (the template placed, points appended).
 * QX_ARGUMENT_ERROR (nothing done) when a table's rows cannot index it, a
 * count lies outside 0 .. its capacity, a triangle or outline entry names a
 * point outside its table, a link lies outside -nt..nt, or wcap < 0. */
int32_t QX_IN_MTR1(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                   const int32_t* iz, int32_t* n, const int32_t* nmax, int32_t* t, int32_t* nb,
                   int32_t* nt, const int32_t* ntmax, int32_t* w, const int32_t* wcap, int32_t* ol,
                   int32_t* nol, const int32_t* olcap, double* pt2, const int32_t* ld2,
                   const int32_t* ix2, const int32_t* iy2, const int32_t* iz2, const int32_t* m,
                   int32_t* t2, int32_t* nb2, int32_t* nt2, const int32_t* ntmax2,
                   const int32_t* ol2, const int32_t* nol2, const double* tx, const double* ty,
                   const double* x0, const double* y0, const double* a, const double* scale);
int32_t QX_IN_MTR3(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                   const int32_t* iz, int32_t* n, const int32_t* nmax, int32_t* t, int32_t* nb,
                   int32_t* nt, const int32_t* ntmax, int32_t* w, const int32_t* wcap, int32_t* ol,
                   int32_t* nol, const int32_t* olcap, double* pt2, const int32_t* ld2,
                   const int32_t* ix2, const int32_t* iy2, const int32_t* iz2, const int32_t* m,
                   int32_t* t2, int32_t* nb2, int32_t* nt2, const int32_t* ntmax2,
                   const int32_t* ol2, const int32_t* nol2, const double* tx, const double* ty,
                   const double* x0, const double* y0, const double* a, const double* scale);

/* Inserts a template TIN like QX_IN_MTR1, with a transition band of width
 * d >= 0 between it and the base: every template point is appended (the
 * base point count n0 on entry is added to the template's triangles and to
 * the entries of ol2, which names the outline by base numbers afterwards), a
 * line at distance d outside the template outline is built, the base is
 * cut along its part inside the base and the base triangles inside it are
 * removed, and the band between that line and the template outline is
 * filled with triangles whose outer vertices take the base's height. A
 * crossing of the template outline with the base outline takes the base
 * outline's height and becomes a template vertex.
 *   pt ... olcap            as QX_IN_MTR1
 *   d                       in      band width
 *   pt2 ... ntmax2          as QX_IN_MTR1
 *   ol2[nol2]               in-out  template outline (at most 5000 entries),
 *                                   rewritten to base numbers
 *   tx, ty, x0, y0, a,      in      placement, as QX_IN_MTR1
 *   scale
 * Returns 0; 1 the base point table is full; 2 the base outline is full or
 * cannot be rebuilt as closed rings; 3 a work list is full (seam, offset
 * line, 1000 outline parts), nol2 > 5000 (nothing done), or w is too small;
 * 4 a triangle table is full or the band has more than 500 parts; 5 a part
 * of the template outline inside the base found no offset line within 1.5
 * d, so its band is missing (the rest is done); 6 d is negative or not a
 * number (nothing done). On failure what was done stays. QX_ARGUMENT_ERROR
 * as QX_IN_MTR1. */
int32_t QX_IN_MTR2(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                   const int32_t* iz, int32_t* n, const int32_t* nmax, int32_t* t, int32_t* nb,
                   int32_t* nt, const int32_t* ntmax, int32_t* w, const int32_t* wcap, int32_t* ol,
                   int32_t* nol, const int32_t* olcap, const double* d, double* pt2,
                   const int32_t* ld2, const int32_t* ix2, const int32_t* iy2, const int32_t* iz2,
                   const int32_t* m, int32_t* t2, int32_t* nb2, int32_t* nt2,
                   const int32_t* ntmax2, int32_t* ol2, const int32_t* nol2, const double* tx,
                   const double* ty, const double* x0, const double* y0, const double* a,
                   const double* scale);

/* ---- JN: joining a second surface into a base surface ------------------- */

/* Joins a second surface into a base surface. The second surface is placed
 * as in QX_IN_MTR1 (its x and y rows overwritten); each of its points is
 * found in the base table within tol per axis or appended (the second
 * surface's height wins where they coincide; map[i] is the base number of
 * second point i); its triangles and outline are renumbered to base
 * numbers, the outline is inserted into the base as structural lines, the
 * base triangles whose centroid lies strictly inside it are replaced by the
 * second surface's triangles, and the base links and outline are rebuilt.
 *   pt[ld, nmax], n          in-out  base points, rows ix, iy, iz (0: none)
 *   t, nb[3, ntmax], nt      in-out  base triangles, links, count
 *   w[2, wcap]               scratch edge pairs, one mark per base point
 *   ol[olcap], nol           in-out  base outline (rebuilt)
 *   pt2[ld2, m]              in-out  second points, rows ix2, iy2, iz2 (0: none)
 *   map[*]                   scratch max(m, base point count, 2 olcap)
 *                                    entries: the point map, the marks and
 *                                    the outline's pairs
 *   t2, nb2[3, ntmax2], nt2  in-out  second triangles, links, count
 *   ol2[olcap2], nol2        in-out  second outline (renumbered, noded)
 *   tx, ty, x0, y0, a, scale in      placement
 *   tol                      in      point tolerance
 * Returns 0; 1 the base table is full, or the base outline full while the
 * outlines are noded; 2 the insertion could not force its lines, or the base
 * outline does not fit or does not close at the end; 3 the insertion's outline
 * or crossing search failed; 4 the insertion's triangle table is full, or the
 * base triangle table when vertices are inserted or triangles appended; 5 the
 * second triangle table is full; 6 the second outline is full while noding.
 * QX_ARGUMENT_ERROR (nothing done) when a table's rows cannot index it, a count
 * lies outside 0 .. its capacity, a triangle or outline entry names a point
 * outside its table, a link lies outside -nt..nt, wcap < 0, or tol is not
 * positive (with 0 two points at one place would not be one). */
int32_t QX_JN_MTR3(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                   const int32_t* iz, int32_t* n, const int32_t* nmax, int32_t* t, int32_t* nb,
                   int32_t* nt, const int32_t* ntmax, int32_t* w, const int32_t* wcap, int32_t* ol,
                   int32_t* nol, const int32_t* olcap, double* pt2, const int32_t* ld2,
                   const int32_t* ix2, const int32_t* iy2, const int32_t* iz2, const int32_t* m,
                   int32_t* map, int32_t* t2, int32_t* nb2, int32_t* nt2, const int32_t* ntmax2,
                   int32_t* ol2, int32_t* nol2, const int32_t* olcap2, const double* tx,
                   const double* ty, const double* x0, const double* y0, const double* a,
                   const double* scale, const double* tol);
/* Joins a second surface through a narrow band around its outline: a line
 * at distance N' = max(0.0001, tol) outside the placed outline is inserted
 * into the base and the base triangles inside or on it are removed; the
 * second surface's points are mapped as in QX_JN_MTR3, the offset line and
 * the outline are cut to the base outline, and the band between them is
 * triangulated (Delaunay among its own triangles) and joined with the
 * second surface's triangles into the base. The small tolerance is
 * min(0.001, N' / 10, tol2). With N' < 0.1 the work runs in coordinates
 * scaled by 0.1 / N' about the first base point; the placement is applied
 * in the caller's units first, and every point that existed before the call
 * comes back exactly.
 *   pt ... olcap2            as QX_JN_MTR3
 *   off[offcap]              scratch offset line
 *   bt[3, btcap]             scratch band triangles
 *   tx, ty, x0, y0, a, scale in      placement
 *   tol2, tol                in      second tolerance, tolerance
 * Returns 0; 1 the base table is full; 2 the base outline is full while noding,
 * a triangle table full while vertices are inserted, or the base outline does
 * not fit or does not close at the end; 3 the seam or offset list is full, the
 * insertion failed on a list, the band has too many parts, or w cannot hold a
 * band ring or the point marks; 4 the offset line found the table full, the
 * insertion's triangle table is full, the band triangle list is full, or the
 * base triangle table is full at the end; 5 the second triangle capacity cannot
 * take the band; 6 a list is full while noding with the base outline or while
 * parts are joined. QX_ARGUMENT_ERROR as QX_JN_MTR3 for the tables, counts and
 * wcap (any tol: N' is at least 0.0001), and when offcap or btcap < 0. */
int32_t QX_JN_MTR2(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                   const int32_t* iz, int32_t* n, const int32_t* nmax, int32_t* t, int32_t* nb,
                   int32_t* nt, const int32_t* ntmax, int32_t* w, const int32_t* wcap, int32_t* ol,
                   int32_t* nol, const int32_t* olcap, double* pt2, const int32_t* ld2,
                   const int32_t* ix2, const int32_t* iy2, const int32_t* iz2, const int32_t* m,
                   int32_t* map, int32_t* t2, int32_t* nb2, int32_t* nt2, const int32_t* ntmax2,
                   int32_t* ol2, int32_t* nol2, const int32_t* olcap2, int32_t* off,
                   const int32_t* offcap, int32_t* bt, const int32_t* btcap, const double* tx,
                   const double* ty, const double* x0, const double* y0, const double* a,
                   const double* scale, const double* tol2, const double* tol);

/* ---- JJ: regions, areas and volumes between two surfaces -------------- */

/* Compares surface B with surface A: both are clipped to a region polyline
 * (n > 0) or kept whole (n = 0), their intersection line (tolerance 0.0001)
 * is made edges of both TINs, and B's area is cut into regions by that line
 * and B's outline. For each region: its plan area and the volume of B above
 * A (negative where B lies below A). Where B extends beyond A, B's
 * triangles there count against height 0; A's triangles outside B's
 * outline count nowhere. Arguments 8, 15, 30 and 36 are not read.
 *   pta[lda, nmaxa]   in-out  A's points (rows ixa, iya, iza: iza required);
 *                             na points; region vertices and intersection
 *                             points appended (also on failure)
 *   ta, nba[3, ntmaxa] in-out A's TIN (nta triangles, none deleted); points
 *                             inserted, the line forced; nba rebuilt
 *   ola[nola]         in      A's outline (closed rings, 0 between them)
 *   ptb ... nmaxb     in-out  B's points, as for A
 *   c[cap]            work    region contour of the clip
 *   tb, nbb[3, ntmaxb] in-out B's TIN, as for A
 *   olb[nolb]         in      B's outline
 *   tol               in      tolerance of the clip
 *   scratch           work    not read
 *   pa[2, max(cap, ntmaxa)] work  pairs of the clip, A's intersection
 *                             segments, then the regrouped region list
 *   cap               in      capacity of c (entries) and of pa in the clip
 *   pb[2, ntmaxb]     work    B's intersection and outline segments, then
 *                             the regrouped region table
 *   r[2, n]           in      region polyline (x -999999 ends a part open,
 *                             -999998 closes it); n = 0: no clipping
 *   oa[capoa], ob[capob] out  A's and B's outlines after the clip, split at
 *                             the border points of the line (noa, nob)
 *   rl[caprl]         out     the regions: per region one clockwise outer
 *                             ring and its counter-clockwise holes (closed,
 *                             0 between rings; B's point numbers; a ring
 *                             inside two nested regions is listed in each);
 *                             nrl entries
 *   rt[2, caprt]      out     first and last position in rl of each region
 *                             (nr regions, all within rl(1..nrl); the rings
 *                             of regions left out stay in rl between them)
 *   av[2, caprt]      out     area and volume of each region; regions of
 *                             area below 0.01 are left out, volumes within
 *                             0.01 of 0 are 0
 *   il[caprl]         out     the intersection line: B's point numbers in
 *                             chains, 0 between them, a closed chain
 *                             repeating its first point; nil entries
 * Returns 0 done (also when A or B has, or is left with, no triangles: nrl
 * = nr = 0, av and il not written); 1 A's point table full; 2 A's triangle
 * table or pa (ntmaxa pairs) full; 3 B's point table full in the clip; 4
 * B's triangle table full; 5 c or pa too small for the clip, or a region
 * segment could not be forced; 6 the region polyline is invalid; 8 pb
 * (ntmaxb pairs) or ob full; 9 ob too small in the clip; 11 il or rl full,
 * or a region of more than 100 rings; 12 rt full; 13 B's point table full
 * while intersection points are entered, or oa full; 14 a segment of the
 * intersection line could not be made an edge of A or B (both TINs keep
 * valid links; no regions written). QX_ARGUMENT_ERROR (nothing done) when a
 * table's rows, counts, triangles, links or outline entries are out of
 * range, or cap, n, capoa, capob, caprl or caprt is negative. */
int32_t QX_JJ_BR30(double* pta, const int32_t* lda, const int32_t* ixa, const int32_t* iya,
                   const int32_t* iza, int32_t* na, const int32_t* nmaxa, const int32_t* unused8,
                   int32_t* ta, int32_t* nba, int32_t* nta, const int32_t* ntmaxa,
                   const int32_t* ola, const int32_t* nola, const int32_t* unused15, double* ptb,
                   const int32_t* ldb, const int32_t* ixb, const int32_t* iyb, const int32_t* izb,
                   int32_t* nb, const int32_t* nmaxb, int32_t* c, int32_t* tb, int32_t* nbb,
                   int32_t* ntb, const int32_t* ntmaxb, const int32_t* olb, const int32_t* nolb,
                   const int32_t* unused30, const double* tol, int32_t* scratch, int32_t* pa,
                   const int32_t* cap, int32_t* pb, const int32_t* unused36, const double* r,
                   const int32_t* n, int32_t* oa, int32_t* noa, const int32_t* capoa, int32_t* ob,
                   int32_t* nob, const int32_t* capob, int32_t* rl, int32_t* nrl,
                   const int32_t* caprl, int32_t* rt, int32_t* nr, const int32_t* caprt,
                   double* av, int32_t* il, int32_t* nil);

/* ---- JJ: section areas between two surfaces ----------------------------- */

/* Signed areas between two surfaces along a section drawn in plan. The
 * section's vertices are appended to each point table, the section is given
 * a vertex where it meets either outline and cut to the area both surfaces
 * cover (stretches outside either are dropped, so a section that leaves the
 * common area and comes back has a gap there), then draped on each surface
 * (a vertex on every triangle edge it crosses, heights from the surface).
 * Each surface's section becomes a profile of (station, height) columns of
 * pf: stations start at 0 and run on across a gap by the straight distance
 * between the points on either side of it. The two profiles are noded with
 * each other (crossings appended to pf) and cut at the columns they share;
 * part p runs from one crossing, gap or end to the next, and areas[p] is the
 * trapezoid area under profile 2 minus that under profile 1 over it:
 * positive where surface 2 lies above surface 1.
 *   pt1[ld1, nmax1]      in-out  surface 1's points, rows ix1, iy1, iz1 (iz1
 *   n1, nmax1                    required); section vertices, copies of
 *                                surface 2's outline and crossing points
 *                                appended, n1 counting them (also on failure)
 *   tri1, nb1[3, nt1]    in      surface 1's triangles (none deleted) and links
 *   out1[nout1]          in      surface 1's outline: closed rings of its
 *                                points, 0 between them
 *   pt2 ... nout2        as 1    surface 2, likewise
 *   sec[2, n]            in      the section's plan vertices (x, y)
 *   map[2 cmap]          work    an outline's new point numbers (cmap >=
 *                                nout1 and nout2), then the draping's
 *                                triangle edges (cmap pairs)
 *   sl1[csl1], nsl1      out     the section in surface 1's point numbers,
 *                                parts separated by 0 (csl1 >= n)
 *   sl2[csl2], nsl2      out     the same in surface 2's numbers
 *   pf[2, cpf], npf      out     profile columns (station, height), cpf >=
 *                                nsl1 + nsl2 plus the crossings
 *   pl1[cpl1], npl1      out     profile 1 as column numbers of pf, parts
 *                                separated by 0 (cpl1 >= nsl1)
 *   pl2[cpl2], npl2      out     profile 2 likewise (cpl2 >= nsl2)
 *   nparts               out     number of parts, at most 100
 *   ranges[4, 100]       out     per part (first, last) positions in pl1 and
 *                                (first, last) in pl2; at most 100 columns
 *                                written (no capacity argument)
 *   areas[100]           out     per part its signed area; at most 100
 *   tol                  in      noding and draping tolerance
 * Profiles that split into different numbers of parts are paired by their
 * station ranges (parts overlapping by more than tol); a part without a
 * partner is not measured.
 * Returns 0 (also when the section misses the common area, n < 2 or the
 * profiles are empty: nparts = 0); 1 pt1 full; 2 pt2 full; 3 sl1 too small;
 * 4 sl2 too small; 5 map too small (cmap below an outline's length, or the
 * draping's edge list full); 6 pf full; 7 pl1 full; 8 pl2 full; 9 a profile
 * splits into more than 100 parts. On failure nparts = 0, lists keep what
 * was written (counts of lists not reached are 0) and appended points stay;
 * the triangles are never changed. QX_ARGUMENT_ERROR (nothing done) when a
 * point table's rows (iz included) cannot index it, a point count lies
 * outside 0 .. its capacity, nt < 0, a triangle names a point outside 1 ..
 * its point count, a link lies outside -nt..nt, an outline entry is not 0 or
 * a point, or n, cmap, csl1, csl2, cpf, cpl1 or cpl2 is negative. */
int32_t QX_JJ_SECA(double* pt1, const int32_t* ld1, const int32_t* ix1, const int32_t* iy1,
                   const int32_t* iz1, int32_t* n1, const int32_t* nmax1, const int32_t* tri1,
                   const int32_t* nb1, const int32_t* nt1, const int32_t* out1,
                   const int32_t* nout1, double* pt2, const int32_t* ld2, const int32_t* ix2,
                   const int32_t* iy2, const int32_t* iz2, int32_t* n2, const int32_t* nmax2,
                   const int32_t* tri2, const int32_t* nb2, const int32_t* nt2,
                   const int32_t* out2, const int32_t* nout2, const double* sec,
                   const int32_t* n, int32_t* map, const int32_t* cmap, int32_t* sl1,
                   int32_t* nsl1, const int32_t* csl1, int32_t* sl2, int32_t* nsl2,
                   const int32_t* csl2, double* pf, int32_t* npf, const int32_t* cpf,
                   int32_t* pl1, int32_t* npl1, const int32_t* cpl1, int32_t* pl2,
                   int32_t* npl2, const int32_t* cpl2, int32_t* nparts, int32_t* ranges,
                   double* areas, const double* tol);

/* ---- JJ: regions, areas and volumes by the height difference --------- */

/* Compares surface B with surface A by the difference of their heights:
 * both are clipped to a region polyline (n > 0) or kept whole (n = 0);
 * every vertex of A lying in B (within tol) gives its height to the B
 * vertex it meets or becomes a point of B (inserted into B's TIN unless it
 * lies within 0.5 in x and in y of a corner of its B triangle); row idb of
 * every B point then holds B's height minus A's (where A does not reach,
 * against the extended plane of A's triangle whose centroid lies nearest).
 * Differences within 0.01 of 0 are set to 0. B is cut along the line where
 * the difference is 0 and its triangles sorted into regions where B lies
 * below A, above A and on A. Arguments 15 and 37 are not read.
 *   pta[lda, nmaxa]   in-out  A's points (rows ixa, iya, iza: iza required);
 *                             na points; region vertices appended by the clip
 *   fla[nmaxa]        work    one flag per point of A
 *   ta, nba[3, ntmaxa] in-out A's TIN (nta triangles, none deleted); clipped,
 *                             then used as work: they hold B's triangles of
 *                             one sort and one flag per B point on return,
 *                             so ntmaxa must allow B's triangles and 3
 *                             ntmaxa B's points
 *   ola[nola]         in      A's outline (closed rings, 0 between them)
 *   ptb[ldb, nmaxb]   in-out  B's points (rows ixb, iyb, izb: izb required);
 *                             nb points; A's vertices and the zero-line
 *                             points appended (these with the difference 0
 *                             and B's height along their edge); row idb
 *                             (not ixb, iyb or izb) receives the difference
 *   scratch[cap]      work    the clip's region contour, the map of A's
 *                             points (max(na, nb) entries) and one entry per
 *                             triangle of B
 *   tb, nbb[3, ntmaxb] in-out B's TIN (ntb triangles, none deleted): A's
 *                             vertices and the zero line inserted (no edge
 *                             swaps); nbb rebuilt
 *   olb[capolb]       in-out  B's outline, nolb entries; rewritten
 *   tol               in      tolerance of points and locations
 *   outline[cap]      work    class outlines and grouped regions
 *   work[2, cap]      work    pairs of the clip
 *   cap               in      capacity of scratch, outline and work, and of
 *                             the zero-line segments (pairs)
 *   pairs[2, max(2 cap, capolb)] work  merge pairs, zero-line segments,
 *                             outline pairs
 *   r[2, n]           in      region polyline (x -999999 ends a part open,
 *                             -999998 closes it); n = 0: no clipping
 *   oa[capoa], ob[capob] out  A's and B's outlines after the clip (noa, nob)
 *   rl[caprl]         out     the regions: per region one clockwise outer
 *                             ring and its counter-clockwise holes (closed,
 *                             0 between rings; B's point numbers); nrl
 *   rt[2, caprt]      out     first and last position in rl of each region
 *                             (nr regions; rt, not nrl, indexes rl)
 *   rv[3, caprt]      out     per region: plan area; the volume of the mode;
 *                             the prism volume of the difference (sum over
 *                             its triangles of area times mean difference)
 *   zl[caprl]         out     the zero line: B's point numbers in chains, 0
 *                             between them; nzl entries
 *   mode              in      1: row 2 of rv is the prism volume; otherwise
 *                             the mean difference over the region's vertices
 *                             times its area, at most -mode vertices of zero
 *                             difference entering the mean when mode < 0
 *                             (10000 for mode 0 or >= 2)
 * Returns 0 done (also when A or B has, or is left with, no triangles: nrl
 * = nr = 0, nothing else written); 1 A's point table full (clip) or B's
 * point table full; 2 A's triangle table full (clip) or B's triangle table
 * full (ntb stays that of the last complete insertion); 3 B's point table
 * full (clip) or B's rebuilt outline does not fit capolb; 4 B's triangle
 * table full (clip); 5 cap too small for the clip or a region segment not
 * forced; 6 the region polyline is invalid; 7 pairs full (coinciding
 * corners or zero-line segments) or one sort of triangles has an outline
 * of more than 1000 parts; 8, 9 oa, ob too small; 10 the outline of one
 * sort of triangles has more than 500 rings or does not fit min(cap,
 * caprl); 11 a
 * work array too small (scratch for the point map or B's triangles,
 * outline for the regions, ta and nba for B's triangles of one sort or
 * B's points); 12 B's outline, the zero line or the regions do not fit
 * caprl, or a region of more than 100 rings; 13 rt full (caprt, or more
 * than 1000 regions). Points appended stay on failure. QX_ARGUMENT_ERROR
 * (nothing done) when a table's rows, counts, triangles, links or outline
 * entries are out of range, idb is not a row of its own, nolb exceeds
 * capolb, or cap, n, capoa, capob, caprl or caprt is negative. */
int32_t QX_JJ_BR03(double* pta, const int32_t* lda, const int32_t* ixa, const int32_t* iya,
                   const int32_t* iza, int32_t* na, const int32_t* nmaxa, int8_t* fla, int32_t* ta,
                   int32_t* nba, int32_t* nta, const int32_t* ntmaxa, const int32_t* ola,
                   const int32_t* nola, const int32_t* unused15, double* ptb, const int32_t* ldb,
                   const int32_t* ixb, const int32_t* iyb, const int32_t* izb, const int32_t* idb,
                   int32_t* nb, const int32_t* nmaxb, int32_t* scratch, int32_t* tb, int32_t* nbb,
                   int32_t* ntb, const int32_t* ntmaxb, int32_t* olb, int32_t* nolb,
                   const int32_t* capolb, const double* tol, int32_t* outline, int32_t* work,
                   const int32_t* cap, int32_t* pairs, const int32_t* unused37, const double* r,
                   const int32_t* n, int32_t* oa, int32_t* noa, const int32_t* capoa, int32_t* ob,
                   int32_t* nob, const int32_t* capob, int32_t* rl, int32_t* nrl,
                   const int32_t* caprl, int32_t* rt, int32_t* nr, const int32_t* caprt,
                   double* rv, int32_t* zl, int32_t* nzl, const int32_t* mode);

/* ======================================================================= */
/* 6  Alignment element kernel                                             */
/* ======================================================================= */

/* ---- JCL: alignment elements ------------------------------------------- */

/* An element is (r1, r2, l, x, y, dx, dy) with offset d: start radius r1
 * (> 0 turning clockwise, < 0 counter-clockwise; above 999995 straight),
 * end radius r2 (a magnitude), length l, start point, start tangent vector;
 * d > 0 offsets it to the right of travel. */

/* The same element travelled from its end back to its start.
 *   r1, r2, l, x, y, dx, dy, d          in   the element and its offset
 *   r1r, r2r, lr, xr, yr, dxr, dyr, dr  out  the reversed element (the offset
 *                                            passed through unchanged)
 * Returns 0; 1 when the element turns through more than 3.14 rad, 2 when its
 * offset reaches past the centre of curvature; on 1 and 2 the outputs are
 * not written. */
int32_t QX_JCL_F1A(const double* r1, const double* r2, const double* l, const double* x,
                   const double* y, const double* dx, const double* dy, const double* d,
                   double* r1r, double* r2r, double* lr, double* xr, double* yr, double* dxr,
                   double* dyr, double* dr);

/* ---- JCL: queries on one element -------------------------------------- */

/* Every routine here takes the element first: r1, r2, l, x, y, dx, dy and
 * the offset d (in). A station s is the distance along the offset curve
 * from the element's start (along the element itself for d = 0). Codes for
 * an element the routine cannot use: it turns through more than 3.14 rad
 * (an element of some length into or out of radius 0 turns infinitely far),
 * or its offset reaches past its centre of curvature (an inner offset
 * larger than the smaller radius); then nothing is written. Radii of the
 * curve are those of the element itself (1e20 at a straight end), with the
 * sign of r1. Outputs not written keep your values. */

/* Tangent-intersection point (xt, yt) of the element, or of its offset
 * curve for |d| >= 1e-4. Returns 0; 1 turning; 2 offset. */
int32_t QX_JCL_F2A(const double* r1, const double* r2, const double* l, const double* x,
                   const double* y, const double* dx, const double* dy, const double* d, double* xt,
                   double* yt);
/* Point (xo, yo) of the offset curve at station s. Returns 0; 1 when s lies
 * outside the element by 1e-5 or more (for an element shorter than 1e-4:
 * unless s is 0 within 1e-4, which gives the start point); 2 turning; 3
 * offset. Written on 0 only. */
int32_t QX_JCL_F3(const double* r1, const double* r2, const double* l, const double* x,
                  const double* y, const double* dx, const double* dy, const double* d,
                  const double* s, double* xo, double* yo);
/* Point (xo, yo) of the offset curve and radius r at station s. Returns 0;
 * 1 s outside the element (by 1e-5 or more); 2 turning; 3 offset. Written
 * on 0 only. An element shorter than 1e-4 is its start point: s must be 0
 * within 1e-4, r is r1 (1e20 for a straight, with the sign of r1) and the
 * centre of curvature lies |r1| beside the start on the side of the turn;
 * 2 when its tangent vector is zero. */
int32_t QX_JCL_F5(const double* r1, const double* r2, const double* l, const double* x,
                  const double* y, const double* dx, const double* dy, const double* d,
                  const double* s, double* xo, double* yo, double* r);
/* As QX_JCL_F5, with the centre of curvature (cx, cy). */
int32_t QX_JCL_F5A(const double* r1, const double* r2, const double* l, const double* x,
                   const double* y, const double* dx, const double* dy, const double* d,
                   const double* s, double* xo, double* yo, double* r, double* cx, double* cy);
/* At station s, also beyond the element (the continued clothoid):
 *   xo, yo  out  point of the offset curve
 *   xb, yb  out  point of the element itself
 *   tx, ty  out  tangent vector of length 10 along the direction of travel
 * Returns 0; 2 turning; 3 offset; 1 for an element shorter than 1e-4 (its
 * start point, as QX_JCL_F5) and s not 0 within 1e-4. */
int32_t QX_JCL_F6(const double* r1, const double* r2, const double* l, const double* x,
                  const double* y, const double* dx, const double* dy, const double* d,
                  const double* s, double* xo, double* yo, double* xb, double* yb, double* tx,
                  double* ty);
/* Length len of the offset curve. Returns 0; 1 turning; 2 offset. */
int32_t QX_JCL_F12(const double* r1, const double* r2, const double* l, const double* x,
                   const double* y, const double* dx, const double* dy, const double* d,
                   double* len);
/* Station s at which the element has the radius |r|. Returns 0; 1 when |r|
 * lies outside the two end radii (within 1e-5) or is not a number; 2
 * turning; 3 offset. s written on 0 only. */
int32_t QX_JCL_F13(const double* r1, const double* r2, const double* l, const double* x,
                   const double* y, const double* dx, const double* dy, const double* d,
                   const double* r, double* s);
/* Validity of an element. Returns 0 valid; 1 it turns through more than
 * 3.14 rad or its sharper end lies beyond the half turn of its clothoid; 2
 * |r1|, r2 or l below 0.001, dx and dy both below 0.001, or a value that is
 * not a number (or an infinite length, point, tangent or offset); 3 offset. */
int32_t QX_JCL_F15(const double* r1, const double* r2, const double* l, const double* x,
                   const double* y, const double* dx, const double* dy, const double* d);
/* Station s of the foot of the perpendicular from (px, py) on the offset
 * curve. Returns 0; 1 no foot (the point lies beyond the normals at both
 * ends); 2 turning; 3 offset. s written on 0 only. */
int32_t QX_JCL_F4(const double* r1, const double* r2, const double* l, const double* x,
                  const double* y, const double* dx, const double* dy, const double* d,
                  const double* px, const double* py, double* s);
/* Point (xn, yn) of the offset curve nearest to (px, py): an end or a foot
 * of a perpendicular. Returns 0; -1 turning; -2 offset. */
int32_t QX_JCL_F7(const double* r1, const double* r2, const double* l, const double* x,
                  const double* y, const double* dx, const double* dy, const double* d,
                  const double* px, const double* py, double* xn, double* yn);
/* Feet of the perpendiculars from (px, py) on the offset curve.
 *   feet[2, 3]  out  x, y of each foot, at most three
 * Returns their number 0 to 3; -1 turning; -2 offset. */
int32_t QX_JCL_F16(const double* r1, const double* r2, const double* l, const double* x,
                   const double* y, const double* dx, const double* dy, const double* d,
                   const double* px, const double* py, double* feet);
/* Where the offset curve meets the line through A and B.
 *   ax, ay, bx, by  in   the line
 *   x1, y1, in1     out  point 1; in1 = 1 when it lies in the box of A-B
 *   x2, y2, in2     out  point 2, likewise
 * Returns 0 no meeting (nothing written); 1 one point (a touch, also
 * copied to point 2; or an end of the element, A or B lying on it); 2 one
 * crossing, reported as both points, or two points found at the ends and
 * at A or B; 3 two points; -1 turning; -2 offset. */
int32_t QX_JCL_F9(const double* r1, const double* r2, const double* l, const double* x,
                  const double* y, const double* dx, const double* dy, const double* d,
                  const double* ax, const double* ay, const double* bx, const double* by,
                  double* x1, double* y1, int32_t* in1, double* x2, double* y2, int32_t* in2);
/* Points of the offset curve every step along the element, for drawing it
 * as a chain of arcs.
 *   step                 in   step along the element (a step of 0 or less
 *                             repeats the start until the table is full)
 *   rows[3, capacity+1]  out  x, y and w: the radius of the offset curve at
 *                             the middle of the step to the next row (at
 *                             the point itself for the last row), with the
 *                             sign of r1
 *   n                    out  rows written
 *   capacity             in   further rows after the first, 0 to
 *                             2147483646
 * Returns 0 done; 1 the end lies beyond capacity steps (capacity + 1 rows
 * written); -1 turning; -2 offset; QX_ARGUMENT_ERROR (nothing written) when
 * capacity is outside 0 .. 2147483646. */
int32_t QX_JCL_F0A(const double* r1, const double* r2, const double* l, const double* x,
                   const double* y, const double* dx, const double* dy, const double* d,
                   const double* step, double* rows, int32_t* n, const int32_t* capacity);
/* One clothoid element (r1f, r2f, lf, xf, yf, dxf, dyf) in place of the
 * offset curve: it runs from the offset curve's start to its end, in the
 * element's direction of travel, and its end tangents meet near the offset
 * curve's (the shape is the first of a grid of pi/100 in the tangent angle
 * at its larger radius that fits). Returns 0; 1 no clothoid fits (the end
 * tangents equally long: only an arc fits); 2 turning; 3 offset. Written on
 * 0 only. */
int32_t QX_JCL_F0D(const double* r1, const double* r2, const double* l, const double* x,
                   const double* y, const double* dx, const double* dy, const double* d,
                   double* r1f, double* r2f, double* lf, double* xf, double* yf, double* dxf,
                   double* dyf);
/* Contact points of the tangents from (px, py) to the offset curve.
 *   contacts[2, 2]  out  x, y of each contact (a point on the curve is its
 *                        own contact)
 * Returns their number 0 to 2; -1 turning; -2 offset. */
int32_t QX_JCL_F14(const double* r1, const double* r2, const double* l, const double* x,
                   const double* y, const double* dx, const double* dy, const double* d,
                   const double* px, const double* py, double* contacts);
/* Points where the offset curve meets a circle, and whether they lie on an
 * arc of it.
 *   cx, cy, r       in   the circle
 *   xs, ys, xe, ye  in   the arc, counter-clockwise from (xs, ys) to (xe, ye)
 *   points[3, m]    out  x, y and the station of each point
 *   flags[m]        out  1 when the point lies on the arc, else 0
 * There is no capacity: give room for m = (length of the offset curve) /
 * 0.1 + 6 points. Returns the number of points; -1 turning; -2 offset. */
int32_t QX_JCL_F10(const double* r1, const double* r2, const double* l, const double* x,
                   const double* y, const double* dx, const double* dy, const double* d,
                   const double* cx, const double* cy, const double* r, const double* xs,
                   const double* ys, const double* xe, const double* ye, double* points,
                   int32_t* flags);
/* Points where two elements' offset curves meet.
 *   r1 .. d                in   element 1 and its offset
 *   r1b .. db              in   element 2 and its offset
 *   points[3, capacity]    out  x, y and the local station of the point on
 *                               element 2's clothoid (the scale of its
 *                               curve from its larger radius)
 * Element 2's offset curve is searched in steps of 5 (of 1/4000 of its
 * length past 20 km), so two crossings closer than a step can be missed.
 * Points equal within 1e-4 are stored once; beyond the capacity they are
 * dropped. Returns the number stored; -1 element 1 turns through more than
 * 3.14 rad, -2 its offset reaches past the centre; -3, -4 the same for
 * element 2; 0 for two coinciding elements; QX_ARGUMENT_ERROR (nothing
 * written) when capacity < 0. */
int32_t QX_JCL_F11(const double* r1, const double* r2, const double* l, const double* x,
                   const double* y, const double* dx, const double* dy, const double* d,
                   const double* r1b, const double* r2b, const double* lb, const double* xb,
                   const double* yb, const double* dxb, const double* dyb, const double* db,
                   double* points, const int32_t* capacity);

/* The complete spiral of an element (no offset): the clothoid it is a piece
 * of, from its point of infinite radius to 0.99 * 2.5065 A (just before
 * the tangent has turned through pi), as an element running in the
 * element's direction of travel. Its straight end is written as the radius
 * 999999 (negative for a counter-clockwise turn). Each returns 1 (nothing
 * written) when the element turns through more than 3.14 rad. */

/* The complete spiral (r1s, r2s, ls, xs, ys, dxs, dys). Returns 0; 1. */
int32_t QX_JCL_F50(const double* r1, const double* r2, const double* l, const double* x,
                   const double* y, const double* dx, const double* dy, double* r1s, double* r2s,
                   double* ls, double* xs, double* ys, double* dxs, double* dys);
/* How far the complete spiral reaches: a from the element's start along
 * its direction of travel to the spiral's end ahead, -b from the element's
 * end back to the spiral's end behind. Returns 0; 1. */
int32_t QX_JCL_F49(const double* r1, const double* r2, const double* l, const double* x,
                   const double* y, const double* dx, const double* dy, double* a, double* b);
/* A new element cut from the complete spiral.
 *   lnew                        in   its length: > 0 keeps the element's
 *                                    start, < 0 its end; cut at the
 *                                    spiral's ends; 0 gives length 0
 *   r1n, r2n, ln, xn, yn,
 *   dxn, dyn                    out  the new element
 *   reach                       out  the longest length possible that way
 *                                    (negative for lnew < 0)
 * Returns 0; 1. */
int32_t QX_JCL_F48(const double* r1, const double* r2, const double* l, const double* x,
                   const double* y, const double* dx, const double* dy, const double* lnew,
                   double* r1n, double* r2n, double* ln, double* xn, double* yn, double* dxn,
                   double* dyn, double* reach);

/* A line against a circle as two intervals of radii [lo1, hi1], [lo2, hi2]
 * (for circles to place on either side of it).
 *   x1, y1, x2, y2  in   the line
 *   cx, cy, r       in   the circle
 * Returns 1 the line touches the circle (within 0.1): both [0.1 r, 0.9 r];
 * 2 it misses, d the distance of the centre: [0.1 r, 0.9 r] and
 * [1.1 r, d - 0.1 (d - r)]; 3 it cuts the circle into two segments of
 * heights g (right of the line's direction) and 2r - g: [0.05 g, 0.45 g]
 * and [0.05 (2r - g), 0.45 (2r - g)] (g = r when the two points are closer
 * than 1e-5). */
int32_t QX_JCL_F31(const double* x1, const double* y1, const double* x2, const double* y2,
                   const double* cx, const double* cy, const double* r, double* lo1, double* hi1,
                   double* lo2, double* hi2);

/* ---- JCL: transition limits and egg windows ---------------------------- */

/* Whether two clothoids meeting without an arc fit the vertex of two
 * tangents at radius r.
 *   x1, y1  in   back point
 *   xv, yv  in   vertex
 *   x2, y2  in   ahead point
 *   l1, l2  in   the two clothoid lengths
 *   r       in   radius
 *   w       out  2 r (pi - e), e the interior angle at the vertex (radians)
 * Returns 0 when l1 + l2 <= w, 1 when they do not fit. Three points on one
 * line have the angles 0, pi, 0 by position (pi at the point between). */
int32_t QX_JCL_F17(const double* x1, const double* y1, const double* xv, const double* yv,
                   const double* x2, const double* y2, const double* l1, const double* l2,
                   const double* r, double* w);
/* Admissible radii of an intermediate circle joining two circles.
 *   x1, y1, r1    in   circle 1
 *   x2, y2, r2    in   circle 2
 *   ranges[2, 3]  out  up to three (low, high) columns; an open upper end
 *                      is 1e20; margins of (r1 + r2) * 0.0005
 * Returns the number of ranges written: 1 apart or touching from outside, 2
 * cutting or touching from inside, 2 or 3 nested; 0 (nothing written) for
 * identical or concentric circles. */
int32_t QX_JCL_F18(const double* x1, const double* y1, const double* r1, const double* x2,
                   const double* y2, const double* r2, double* ranges);
/* Window of centre distances for which the radii r1 and r2 can be joined by
 * one egg-shaped clothoid, narrowed by a tenth of its width at each end:
 * dhigh its upper end, dlow its lower end (both 0 for equal radii). Returns
 * 0; QX_ARGUMENT_ERROR (nothing written) when a radius is not positive. */
int32_t QX_JCL_F21(const double* r1, const double* r2, double* dhigh, double* dlow);
/* Bounds of a clothoid length between the radii ra and rb (the larger capped
 * at 1e5, so a straight 1e20 counts as 1e5): lmin = min(1, Rmax / 1000),
 * lmax = 6.26 Rmin (1 - Rmin / Rmax), the part between the two radii of the
 * clothoid from a straight that turns 3.13 rad at Rmin. Returns 0;
 * QX_ARGUMENT_ERROR (nothing written) when a radius is not positive. */
int32_t QX_JCL_F22(const double* ra, const double* rb, double* lmin, double* lmax);
/* Bracket of a search on a clothoid length into radius r:
 * lo = max(10 q, 3.466666539510091e-5 r), at least 1; hi = 6.24 r. Returns
 * 0; QX_ARGUMENT_ERROR (nothing written) when r is not positive. */
int32_t QX_JCL_F40(const double* r, const double* q, double* lo, double* hi);

/* ---- JCL: point queries on arcs and segments --------------------------- */

/* Signed distances are positive right of the direction of travel (from the
 * first point to the second), negative left. */

/* Interval of radii from the distance d of (px, py) from the line through
 * (x1, y1) and (x2, y2): lo = 0.1 r, hi = d + r - 0.1 r. Returns 0. */
int32_t QX_JCL_F27(const double* x1, const double* y1, const double* x2, const double* y2,
                   const double* px, const double* py, const double* r, double* lo, double* hi);
/* Nearest point of an arc to a point.
 *   x1, y1, x2, y2, b  in   the arc from P1 to P2 with bulge b = tan(central
 *                           angle / 4), counter-clockwise for b > 0; b = 0
 *                           is the straight segment P1 P2
 *   px, py             in   the point P
 *   xn, yn             out  nearest point
 *   dist               out  signed distance from P
 * Returns 1 with the nearest point on the arc (P at the centre: P1, at the
 * radius); P on the circle off the arc: 0 with P itself and distance 0;
 * otherwise 0 with nothing written when the radial line through P meets the
 * arc nowhere (or P's foot lies off a straight segment). */
int32_t QX_JCL_F46(const double* x1, const double* y1, const double* x2, const double* y2,
                   const double* b, const double* px, const double* py, double* xn, double* yn,
                   double* dist);
/* Foot (fx, fy) of the perpendicular from (px, py) on the line through
 * (x1, y1) and (x2, y2), with the signed distance (0 below 1e-7). Returns 1
 * when the foot lies on the segment (within 1e-7), else 0; always written. */
int32_t QX_JCL_F47(const double* x1, const double* y1, const double* x2, const double* y2,
                   const double* px, const double* py, double* fx, double* fy, double* dist);

/* ======================================================================= */
/* 7  Circle-to-circle transitions                                         */
/* ======================================================================= */

/* Elements are written as (r1, r2, l, x, y, dx, dy): start radius r1 (> 0
 * turning clockwise, < 0 counter-clockwise; 1e20 straight), end radius r2 (a
 * magnitude), length, start point and a start tangent vector whose length
 * means nothing (1 for a clothoid leaving a circle, 10 for an element of
 * length 0). A radius above 999995 is a straight end. The largest length of
 * a clothoid between the radii Rbig > Rsmall is
 * LMAX = 2.5065^2 Rsmall (1 - Rsmall / Rbig), about 6.28 Rsmall for a
 * straight end: the stretch between the two radii of the clothoid that
 * turns through about pi (3.1413 rad) from its straight origin. */

/* ---- JCL: clothoid leaving or reaching a circle ------------------------- */

/* The clothoid of length l that leaves a circle at a point of it towards the
 * end radius r2.
 *   xc, yc, rc         in   the circle (rc > 0)
 *   xs, ys             in   the start point on the circle
 *   t                  in   turn code: 1 or -1 clockwise (the circle's centre
 *                           right of travel, er1 = +rc), 2 or -2
 *                           counter-clockwise (er1 = -rc); t > 0 demands that
 *                           the start lies on the circle within 0.001, t < 0
 *                           takes the tangent perpendicular to the radius
 *                           through the start wherever it lies
 *   r2                 in   end radius (> 0; above 999995 a straight)
 *   l                  in   length; |l| < 0.1 builds the element of length 0
 *                           at the start (tangent vector of length 10,
 *                           (xe, ye) r2 from the start towards the centre,
 *                           lmax not written)
 *   lmax               out  the largest admissible length LMAX of rc and r2
 *   xe, ye             out  centre of curvature at the clothoid's end (the
 *                           circle of radius r2 it reaches)
 *   er1 ... edy        out  the clothoid, unit start tangent
 * Returns 0; -1 the start is off the circle (t > 0; nothing written); 1
 * l > lmax (only lmax written); 2 the element turns through more than 3.14
 * rad (lmax and the element written, not xe, ye); 3 the element evaluator
 * refuses its offset (never here: the offset is 0); 4 (nothing written) t is
 * not 1, -1, 2 or -2, rc or r2 is not positive, l <= -0.1, a value is not
 * finite, or the start lies within 1e-6 of the centre. */
int32_t QX_JCL_A2(const double* xc, const double* yc, const double* rc, const double* xs,
                  const double* ys, const int32_t* t, const double* r2, const double* l,
                  double* lmax, double* xe, double* ye, double* er1, double* er2, double* el,
                  double* ex, double* ey, double* edx, double* edy);
/* The clothoid of length l that ARRIVES on the circle at (xs, ys), with the
 * arguments of QX_JCL_A2 except t: 1 arrives turning clockwise, every other
 * value (also -1) counter-clockwise; the start point is always tested. The
 * element starts at the far end, where its radius is r2 (er1 = +r2 arriving
 * clockwise, -r2 counter-clockwise; er2 = rc), and ends at (xs, ys);
 * (xe, ye) is the centre of curvature at that far end. Codes as QX_JCL_A2
 * (4 never for t); the element is written on 0 only. */
int32_t QX_JCL_A3(const double* xc, const double* yc, const double* rc, const double* xs,
                  const double* ys, const int32_t* t, const double* r2, const double* l,
                  double* lmax, double* xe, double* ye, double* er1, double* er2, double* el,
                  double* ex, double* ey, double* edx, double* edy);
/* The clothoid with one straight end from (x1, y1) to (x2, y2) whose end
 * tangents both pass through (x3, y3) (the straight end at the end whose
 * tangent length is longer), written as r1 ... dy. Returns 0; 1 (nothing
 * written) the end angles are equal within 1e-6 (only an arc fits), the
 * points are collinear, or no shape fits. */
int32_t QX_JCL_A10(const double* x1, const double* y1, const double* x2, const double* y2,
                   const double* x3, const double* y3, double* r1, double* r2, double* l,
                   double* x, double* y, double* dx, double* dy);

/* ---- JCL: egg of two nested circles, shifts ---------------------------- */

/* The egg: one clothoid joining two circles of which one lies inside the
 * other, its radius running from the larger radius to the smaller.
 *   x1, y1, r1          in   circle 1 (r1 > 0)
 *   x2, y2, r2          in   circle 2 (r2 > 0)
 *   dmax, dmin          out  the window of centre distances d with an egg,
 *                            dmin < d < dmax: dmax = Rbig - Rsmall (touching
 *                            inside), dmin = Rbig q(Rbig / Rsmall), q(2) =
 *                            0.40565651 (0 and 0 when the circles touch
 *                            inside)
 *   e1r1 ... e1dy       out  the egg clothoid from circle 1 to circle 2:
 *                            e1r1 = +Rbig, e1r2 = Rsmall when circle 1 is the
 *                            larger, e1r1 = -Rsmall, e1r2 = Rbig otherwise
 *   e2r1 ... e2dy       out  its mirror image across the line of centres,
 *                            also from circle 1 to circle 2 (e2r1 of the
 *                            other sign)
 * Both elements start with their centre of curvature at circle 1's centre
 * and end with it at circle 2's (position, heading and curvature continuous
 * at both joints). Near dmin with Rbig / Rsmall above about 50 the clothoid
 * turns through up to 3.1413 rad, beyond the 3.14 rad the element queries
 * accept. Circles touching inside (within 1e-6): two elements of length 0 at
 * the touching point with opposite tangent vectors of length 10, e1r1 = +r1,
 * e2r1 = -r1, both r2 = r2.
 * Returns 0; 1 no egg (concentric circles, equal radii, cutting, apart,
 * touching outside, d outside the window): dmax and dmin written, the
 * elements not; 2 (nothing written) a radius is not positive or not
 * finite. */
int32_t QX_JCL_A1(const double* x1, const double* y1, const double* r1, const double* x2,
                  const double* y2, const double* r2, double* dmax, double* dmin, double* e1r1,
                  double* e1r2, double* e1l, double* e1x, double* e1y, double* e1dx, double* e1dy,
                  double* e2r1, double* e2r2, double* e2l, double* e2x, double* e2y, double* e2dx,
                  double* e2dy);
/* The clothoid that leaves a circle with the length that leaves the shift p
 * between rc and r2 (QX_JCL_FA2).
 *   xc, yc, rc, xs, ys, t, r2  in      as QX_JCL_A2
 *   p                          in-out  the shift; rewritten with the shift
 *                                      built when rc or r2 is a straight
 *   xe, ye                     out     centre of curvature at the end
 *   er1 ... edy                out     the clothoid
 * Returns 0 with every output written; -1 the start is off the circle
 * (t > 0); 1 any other failure (no clothoid has that shift, or the clothoid
 * of QX_JCL_A2 cannot be built). Nothing is written unless 0. */
int32_t QX_JCL_A2F(const double* xc, const double* yc, const double* rc, const double* xs,
                   const double* ys, const int32_t* t, const double* r2, double* p, double* xe,
                   double* ye, double* er1, double* er2, double* el, double* ex, double* ey,
                   double* edx, double* edy);
/* The length l of the clothoid that leaves the shift p between the radii r1
 * and r2 (either order): p = Rbig - Rsmall - (distance of the centres of the
 * two nested circles it joins); with Rbig above 999990 (a straight) p is the
 * distance of the circle of radius Rsmall from the straight less Rsmall, and
 * p (in-out) is rewritten with the shift of the clothoid built. Returns 0
 * with l written (p within 1e-6 of 0 between circles: l = 0); 1 (l
 * untouched) no such clothoid: the shift needs a tangent angle of 3.13 rad
 * or more from a straight, lies outside the egg window between circles, is
 * negative or exceeds Rbig - Rsmall; 2 (nothing written) a radius is not
 * positive or not a number, or the smaller one is infinite. */
int32_t QX_JCL_FA2(const double* r1, const double* r2, double* l, double* p);

/* ---- JCL: U and S connections through a straight ----------------------- */

/* Circle 1 - clothoid from r1 into a straight - straight of length t -
 * clothoid from the straight into r2 - circle 2. U: both clothoids turn the
 * same way (the centres on one side of the straight); S: the second turns
 * the other way (the route inflects on the straight). One clothoid length
 * is given, the other solved (by halving in [max(1, 3.4667e-5 R), 6.24 R]
 * of the solved clothoid's radius R) until the route's end centre lies
 * within 1e-10 of the centre distance; the route is then turned and scaled
 * about (x1, y1) so that it ends on circle 2 (lengths and radii carry that
 * scale, within 1e-10 / |C1C2| of 1).
 *   x1, y1, r1          in   circle 1 (r1 > 0)
 *   l1 (U1, S1, U4, S4) in   length of the clothoid at circle 1
 *   t (U4, S4, U5, S5)  in   length of the straight (t <= 0: none)
 *   x2, y2, r2          in   circle 2 (r2 > 0)
 *   l2 (U2, S2, U5, S5) in   length of the clothoid at circle 2
 *   side                in   1: the route leaves circle 1 turning clockwise
 *                            (a1 = +r1); any other value: its mirror image
 *                            across the line through the two centres
 *   a1 ... a7           out  element 1, the clothoid at circle 1 (a2 = 1e20)
 *   xe1, ye1 (U4 ...)   out  end of element 1 = start of the straight
 *   xs2, ys2 (U4 ...)   out  start of element 2 = end of the straight
 *   b1 ... b7           out  element 2, the clothoid at circle 2 (b1 =
 *                            +-1e20, + turning clockwise; b2 = r2)
 * Returns 0; 1 (given l1) l1 + t >= 6.28 r1 (a negative t included) or the
 * clothoid cannot be laid; 2 (given l2) the same for l2 and r2; 5 even the
 * shortest clothoid of the search carries the end centre beyond circle 2's
 * centre (one circle inside the other, coincident centres); 6 even the
 * longest leaves it short, the solved clothoid's radius is below 1/6.24
 * (no length of at least 1 fits), or a value is not finite or a radius not
 * positive, or no finite route (coordinates near the end of the double
 * range). Nothing is written unless 0. */
int32_t QX_JCL_U1(const double* x1, const double* y1, const double* r1, const double* l1,
                  const double* x2, const double* y2, const double* r2, const int32_t* side,
                  double* a1, double* a2, double* a3, double* a4, double* a5, double* a6,
                  double* a7, double* b1, double* b2, double* b3, double* b4, double* b5,
                  double* b6, double* b7);
int32_t QX_JCL_S1(const double* x1, const double* y1, const double* r1, const double* l1,
                  const double* x2, const double* y2, const double* r2, const int32_t* side,
                  double* a1, double* a2, double* a3, double* a4, double* a5, double* a6,
                  double* a7, double* b1, double* b2, double* b3, double* b4, double* b5,
                  double* b6, double* b7);
int32_t QX_JCL_U2(const double* x1, const double* y1, const double* r1, const double* x2,
                  const double* y2, const double* r2, const double* l2, const int32_t* side,
                  double* a1, double* a2, double* a3, double* a4, double* a5, double* a6,
                  double* a7, double* b1, double* b2, double* b3, double* b4, double* b5,
                  double* b6, double* b7);
int32_t QX_JCL_S2(const double* x1, const double* y1, const double* r1, const double* x2,
                  const double* y2, const double* r2, const double* l2, const int32_t* side,
                  double* a1, double* a2, double* a3, double* a4, double* a5, double* a6,
                  double* a7, double* b1, double* b2, double* b3, double* b4, double* b5,
                  double* b6, double* b7);
int32_t QX_JCL_U4(const double* x1, const double* y1, const double* r1, const double* l1,
                  const double* t, const double* x2, const double* y2, const double* r2,
                  const int32_t* side, double* a1, double* a2, double* a3, double* a4, double* a5,
                  double* a6, double* a7, double* xe1, double* ye1, double* xs2, double* ys2,
                  double* b1, double* b2, double* b3, double* b4, double* b5, double* b6,
                  double* b7);
int32_t QX_JCL_S4(const double* x1, const double* y1, const double* r1, const double* l1,
                  const double* t, const double* x2, const double* y2, const double* r2,
                  const int32_t* side, double* a1, double* a2, double* a3, double* a4, double* a5,
                  double* a6, double* a7, double* xe1, double* ye1, double* xs2, double* ys2,
                  double* b1, double* b2, double* b3, double* b4, double* b5, double* b6,
                  double* b7);
int32_t QX_JCL_U5(const double* x1, const double* y1, const double* r1, const double* x2,
                  const double* y2, const double* r2, const double* t, const double* l2,
                  const int32_t* side, double* a1, double* a2, double* a3, double* a4, double* a5,
                  double* a6, double* a7, double* xe1, double* ye1, double* xs2, double* ys2,
                  double* b1, double* b2, double* b3, double* b4, double* b5, double* b6,
                  double* b7);
int32_t QX_JCL_S5(const double* x1, const double* y1, const double* r1, const double* x2,
                  const double* y2, const double* r2, const double* t, const double* l2,
                  const int32_t* side, double* a1, double* a2, double* a3, double* a4, double* a5,
                  double* a6, double* a7, double* xe1, double* ye1, double* xs2, double* ys2,
                  double* b1, double* b2, double* b3, double* b4, double* b5, double* b6,
                  double* b7);

/* ---- JCL: clothoid pairs through an intermediate radius ----------------- */

/* In the clothoid pairs and arc routes below, a call whose route would not
 * be finite (coordinates near the end of the double range) answers 1. */

/* Circle 1 - clothoid (r1 to rm) - clothoid (rm to r2) - circle 2, the two
 * clothoids meeting in the intermediate radius rm. A5 and E5: l is the
 * length at circle 1 and the one at circle 2 is solved; A6 and E6: l is
 * the length at circle 2 and the one at circle 1 is solved. A5 and A6 take
 * rm from the outer range of the pair (radii of circles enclosing both), E5
 * and E6 from the inner range (smaller than both, for circles that cross or
 * lie one inside the other).
 *   x1, y1, r1, x2, y2, r2  in   the circles (radii > 0)
 *   l                       in   the given clothoid length
 *   rm                      in   the intermediate radius; A5, A6: rm >=
 *                                999999 is the U connection (QX_JCL_U1:
 *                                a2 = rm, b1 = +-rm); a given length up to
 *                                0.001 at circle 1 (A5) or 2 (A6) is the egg
 *                                (QX_JCL_A1) after a placeholder element of
 *                                length 0 with radii 1e20
 *   side                    in   1 clockwise (a1 > 0), any other value the
 *                                mirror image across the line of centres
 *   a1 ... a7               out  the clothoid at circle 1
 *   b1 ... b7               out  the clothoid at circle 2
 * Returns 0; 1 identical or concentric circles, a radius not positive or
 * 999995 and above (a straight), or (A5, A6) no U connection or egg; 2 rm
 * below its range, or even the longest solved clothoid leaves the chain
 * short of circle 2 (E5, E6: also a second
 * clothoid that cannot be built); 3 rm above its range, or even the
 * shortest carries the chain beyond circle 2 (A5, A6: also a second
 * clothoid that cannot be built); 4 the given length below its lower bound,
 * and (E5, E6) circles that lie apart or touch outside; 5 the given length
 * above its upper bound (for its own circle's radius and rm) or that
 * clothoid cannot be built, and (E5, E6) nested circles with room between
 * them. Nothing is written unless 0. */
int32_t QX_JCL_A5(const double* x1, const double* y1, const double* r1, const double* x2,
                  const double* y2, const double* r2, const double* l, const double* rm,
                  const int32_t* side, double* a1, double* a2, double* a3, double* a4, double* a5,
                  double* a6, double* a7, double* b1, double* b2, double* b3, double* b4,
                  double* b5, double* b6, double* b7);
int32_t QX_JCL_E5(const double* x1, const double* y1, const double* r1, const double* x2,
                  const double* y2, const double* r2, const double* l, const double* rm,
                  const int32_t* side, double* a1, double* a2, double* a3, double* a4, double* a5,
                  double* a6, double* a7, double* b1, double* b2, double* b3, double* b4,
                  double* b5, double* b6, double* b7);
int32_t QX_JCL_A6(const double* x1, const double* y1, const double* r1, const double* x2,
                  const double* y2, const double* r2, const double* l, const double* rm,
                  const int32_t* side, double* a1, double* a2, double* a3, double* a4, double* a5,
                  double* a6, double* a7, double* b1, double* b2, double* b3, double* b4,
                  double* b5, double* b6, double* b7);
int32_t QX_JCL_E6(const double* x1, const double* y1, const double* r1, const double* x2,
                  const double* y2, const double* r2, const double* l, const double* rm,
                  const int32_t* side, double* a1, double* a2, double* a3, double* a4, double* a5,
                  double* a6, double* a7, double* b1, double* b2, double* b3, double* b4,
                  double* b5, double* b6, double* b7);
/* Circle 1 - clothoid of length l1 (r1 to rm) - clothoid of length l2 (rm to
 * r2) - circle 2 with the intermediate radius rm solved: A4 in the outer
 * range (rm larger than both radii, searched up to max(10 lo, 10000) from
 * the range's lower end lo), E4 in the inner range.
 *   x1, y1, r1, x2, y2, r2  in   the circles (radii > 0)
 *   l1, l2                  in   the clothoid lengths at circle 1 and 2
 *   side                    in   1 clockwise (a1 > 0), else mirrored
 *   a1 ... a7, b1 ... b7    out  the clothoids at circle 1 and 2 (a2 = b1 =
 *                                rm up to the final scale)
 * Returns 0; 1 identical or concentric circles, or a radius not positive or
 * 999995 and above; 2 at the largest rm of the search the chain ends short
 * of circle 2 (E4: beyond it); A4 also: no rm in the upper half of the
 * search lets a clothoid of its length be built; 3 at the smallest rm the
 * chain ends beyond circle 2 (E4: short of it); A4 also: no rm in the lower
 * half lets one be built; E4 only: 4 circles apart or touching outside; 5
 * nested with room between them; 6 l1 above its bound for the inner range
 * or the first clothoid cannot be built; 7 the second cannot be built; 8
 * l1 or l2 below its lower bound or l2 above its upper bound. Nothing is
 * written unless 0. */
int32_t QX_JCL_A4(const double* x1, const double* y1, const double* r1, const double* x2,
                  const double* y2, const double* r2, const double* l1, const double* l2,
                  const int32_t* side, double* a1, double* a2, double* a3, double* a4, double* a5,
                  double* a6, double* a7, double* b1, double* b2, double* b3, double* b4,
                  double* b5, double* b6, double* b7);
int32_t QX_JCL_E4(const double* x1, const double* y1, const double* r1, const double* x2,
                  const double* y2, const double* r2, const double* l1, const double* l2,
                  const int32_t* side, double* a1, double* a2, double* a3, double* a4, double* a5,
                  double* a6, double* a7, double* b1, double* b2, double* b3, double* b4,
                  double* b5, double* b6, double* b7);

/* ---- JCL: clothoid - arc - clothoid and clothoid - arc routes ----------- */

/* Routes with an arc of given radius rm whose central angle is solved. A8
 * and E8: circle 1 - clothoid l1 (r1 to rm) - arc rm - clothoid l2 (rm to
 * r2) - circle 2. A80 and E80: circle 1 - clothoid l (r1 to rm) - arc rm -
 * circle 2; r2 < 0 makes the arc touch circle 2 (radius |r2|) from outside,
 * turning the other way. A81 and E81: circle 1 - arc rm - clothoid l (rm to
 * r2) - circle 2; r1 < 0 makes the arc touch circle 1 from outside. The A
 * forms take rm from the outer range of the pair, the E forms are the
 * inner twins (rm not tested against a range).
 *   x1, y1, r1, x2, y2, r2  in   the circles
 *   l1, l2 (A8, E8); l      in   the clothoid lengths
 *   rm                      in   the arc's radius (> 0)
 *   side                    in   1 clockwise (ra > 0), any other value the
 *                                mirror image across the line of centres
 *                                (ra < 0, la unchanged); A81, E81: 1 or 2
 *   a1 ... a7               out  A8, E8: the clothoid at circle 1; A80,
 *                                E80: the clothoid; A81, E81: the clothoid
 *                                from the arc's end to circle 2
 *   xa, ya, xb, yb          out  the arc's start and end (A80: xb, yb on
 *                                circle 2; A81: xa, ya on circle 1)
 *   ra, la                  out  the arc's signed radius and its length (0
 *                                when the clothoids close the route alone:
 *                                within 0.001 for A8, E8, 1e-6 otherwise)
 *   b1 ... b7 (A8, E8)      out  the clothoid at circle 2
 *   tx, ty (A80, E80)       out  tangent at the arc's end (length 10)
 * Returns 0; 1 identical or concentric circles, or a radius (|r2| in A80,
 * E80; |r1| in A81, E81) not positive or 999995 and above; 2, 3 (A forms)
 * rm below or above the outer range; 4 no arc angle brings the route onto circle 2 (the
 * circle its end centre sweeps and the circle of radius |C1C2| about
 * (x1, y1) lie apart or touch outside), and (E forms) circles that lie
 * apart or touch outside; 5 one of those two circles lies inside the
 * other; 6 the clothoid at circle 1 (A81, E81: at circle 2) cannot be
 * built (longer than its limit between the radii); 7 (A8, E8) the clothoid
 * at circle 2 cannot be built; 8 (A81, E81) side is not 1 or 2. Nothing is
 * written unless 0. */
int32_t QX_JCL_A8(const double* x1, const double* y1, const double* r1, const double* x2,
                  const double* y2, const double* r2, const double* l1, const double* l2,
                  const double* rm, const int32_t* side, double* a1, double* a2, double* a3,
                  double* a4, double* a5, double* a6, double* a7, double* xa, double* ya,
                  double* xb, double* yb, double* ra, double* la, double* b1, double* b2,
                  double* b3, double* b4, double* b5, double* b6, double* b7);
int32_t QX_JCL_E8(const double* x1, const double* y1, const double* r1, const double* x2,
                  const double* y2, const double* r2, const double* l1, const double* l2,
                  const double* rm, const int32_t* side, double* a1, double* a2, double* a3,
                  double* a4, double* a5, double* a6, double* a7, double* xa, double* ya,
                  double* xb, double* yb, double* ra, double* la, double* b1, double* b2,
                  double* b3, double* b4, double* b5, double* b6, double* b7);
int32_t QX_JCL_A80(const double* x1, const double* y1, const double* r1, const double* x2,
                   const double* y2, const double* r2, const double* l, const double* rm,
                   const int32_t* side, double* a1, double* a2, double* a3, double* a4,
                   double* a5, double* a6, double* a7, double* xa, double* ya, double* xb,
                   double* yb, double* ra, double* la, double* tx, double* ty);
int32_t QX_JCL_E80(const double* x1, const double* y1, const double* r1, const double* x2,
                   const double* y2, const double* r2, const double* l, const double* rm,
                   const int32_t* side, double* a1, double* a2, double* a3, double* a4,
                   double* a5, double* a6, double* a7, double* xa, double* ya, double* xb,
                   double* yb, double* ra, double* la, double* tx, double* ty);
int32_t QX_JCL_A81(const double* x1, const double* y1, const double* r1, const double* x2,
                   const double* y2, const double* r2, const double* l, const double* rm,
                   const int32_t* side, double* a1, double* a2, double* a3, double* a4,
                   double* a5, double* a6, double* a7, double* xa, double* ya, double* xb,
                   double* yb, double* ra, double* la);
int32_t QX_JCL_E81(const double* x1, const double* y1, const double* r1, const double* x2,
                   const double* y2, const double* r2, const double* l, const double* rm,
                   const int32_t* side, double* a1, double* a2, double* a3, double* a4,
                   double* a5, double* a6, double* a7, double* xa, double* ya, double* xb,
                   double* yb, double* ra, double* la);

/* ---- JCL: length windows, ratios and leaving points of U and S --------- */

/* The U routes (QX_JCL_S*: S routes) of two circles exist for a family of
 * clothoid length pairs (l1, l2), a longer l1 going with a shorter l2. The
 * length of a clothoid from a straight into r lies in [1, 6.26 r (1 -
 * r / 1e5)]. side: 1 the route leaving circle 1 clockwise, 2 its mirror
 * image across the line of centres; any other value computes the status and
 * writes no element or point. */

/* The window of the family for the straight t: its ends (l1min, l2max) and
 * (l1max, l2min), each moved (r1 + r2) / 200 inwards.
 *   x1, y1, r1, x2, y2, r2  in   the circles (radii > 0)
 *   t                       in   the straight's length (<= 0: none)
 *   side                    in   the side of the points
 *   xa, ya, xb, yb          out  where the routes of the l1max and of the
 *                                l1min end leave circle 1
 *   l1min, l1max            out  the lengths at circle 1
 *   xc, yc, xd, yd          out  where the routes of the l2min and of the
 *                                l2max end reach circle 2
 *   l2min, l2max            out  the lengths at circle 2
 *   qmin, qmax              out  l1min / l2max and l1max / l2min
 * Returns 0; 1 the circles lie closer than the route of the shortest
 * clothoids reaches, 2 farther than that of the longest; 4 a radius admits
 * no length (not positive, not finite, near 1e5 or above); 8 an end of the
 * window cannot be found or solved. Nothing is written unless 0. */
int32_t QX_JCL_UF0(const double* x1, const double* y1, const double* r1, const double* x2,
                   const double* y2, const double* r2, const double* t, const int32_t* side,
                   double* xa, double* ya, double* xb, double* yb, double* l1min, double* l1max,
                   double* xc, double* yc, double* xd, double* yd, double* l2min, double* l2max,
                   double* qmin, double* qmax);
int32_t QX_JCL_SF0(const double* x1, const double* y1, const double* r1, const double* x2,
                   const double* y2, const double* r2, const double* t, const int32_t* side,
                   double* xa, double* ya, double* xb, double* yb, double* l1min, double* l1max,
                   double* xc, double* yc, double* xd, double* yd, double* l2min, double* l2max,
                   double* qmin, double* qmax);
/* The route without a straight whose lengths have the ratio q = l1 / l2
 * (within 1e-4).
 *   x1, y1, r1, x2, y2, r2  in   the circles
 *   q                       in   the ratio, in [qmin, qmax] of QX_JCL_UF0
 *                                with t = 0
 *   side                    in   as above
 *   e1r1 ... e1dy           out  clothoid 1, leaving circle 1
 *   e2r1 ... e2dy           out  clothoid 2, reaching circle 2
 * Returns 0; 3 (QX_JCL_S3: 5) q outside the ratio window; the window's 1,
 * 2, 4 and 8; the solver's 1, 5 and 6; 8 the ratio is not met in 200 steps
 * (also for a q next to a window end that no route meets within 1e-4).
 * Nothing is written unless 0. */
int32_t QX_JCL_U3(const double* x1, const double* y1, const double* r1, const double* x2,
                  const double* y2, const double* r2, const double* q, const int32_t* side,
                  double* e1r1, double* e1r2, double* e1l, double* e1x, double* e1y, double* e1dx,
                  double* e1dy, double* e2r1, double* e2r2, double* e2l, double* e2x,
                  double* e2y, double* e2dx, double* e2dy);
int32_t QX_JCL_S3(const double* x1, const double* y1, const double* r1, const double* x2,
                  const double* y2, const double* r2, const double* q, const int32_t* side,
                  double* e1r1, double* e1r2, double* e1l, double* e1x, double* e1y, double* e1dx,
                  double* e1dy, double* e2r1, double* e2r2, double* e2l, double* e2x,
                  double* e2y, double* e2dx, double* e2dy);
/* The route with the straight t that leaves circle 1 on the ray from its
 * centre towards p (side 2: the mirror image, with p on the mirrored side).
 *   x1, y1, r1, x2, y2, r2  in   the circles
 *   px, py                  in   the point giving the direction
 *   t                       in   the straight's length
 *   side                    in   as above
 *   e1r1 ... e1dy           out  clothoid 1, leaving circle 1
 *   xe1, ye1                out  its end, the start of the straight
 *   xs2, ys2                out  the end of the straight, start of clothoid 2
 *   e2r1 ... e2dy           out  clothoid 2, reaching circle 2
 * Returns 0; 6 the ray lies beyond the leaving point of the window's l1max
 * end, 7 beyond that of its l1min end; the window's 1, 2, 4, 8; the
 * solver's 1, 5 and 6; 8 no match in 200 halvings. Nothing is written
 * unless 0. */
int32_t QX_JCL_U7(const double* x1, const double* y1, const double* r1, const double* x2,
                  const double* y2, const double* r2, const double* px, const double* py,
                  const double* t, const int32_t* side, double* e1r1, double* e1r2, double* e1l,
                  double* e1x, double* e1y, double* e1dx, double* e1dy, double* xe1, double* ye1,
                  double* xs2, double* ys2, double* e2r1, double* e2r2, double* e2l, double* e2x,
                  double* e2y, double* e2dx, double* e2dy);
int32_t QX_JCL_S7(const double* x1, const double* y1, const double* r1, const double* x2,
                  const double* y2, const double* r2, const double* px, const double* py,
                  const double* t, const int32_t* side, double* e1r1, double* e1r2, double* e1l,
                  double* e1x, double* e1y, double* e1dx, double* e1dy, double* xe1, double* ye1,
                  double* xs2, double* ys2, double* e2r1, double* e2r2, double* e2l, double* e2x,
                  double* e2y, double* e2dx, double* e2dy);

/* ---- JCL: clothoids fitted between two points -------------------------- */

/* A clothoid shape carried by a similarity onto the chord p1 -> p2: the
 * element starts at p1, ends at p2, its length and finite radii being the
 * shape's scaled by |p1p2| over the shape's own chord.
 *   r1, x1, y1        in   start radius (> 0; above 1e9 a straight) and p1
 *   r2, x2, y2        in   end radius (> 0; above 1e9 a straight) and p2
 *   t                 in   1 the clothoid turns clockwise, 2 counter-clockwise
 *   l                 in   the shape's length before scaling (>= 0)
 *   lmax              out  largest length between r1 and r2 (written when
 *                          both are finite and l >= 0.1, also with status 2)
 *   xc1, yc1          out  centre of the start circle (r1 finite)
 *   xc2, yc2          out  centre of the end circle (r2 finite)
 *   er1 ... edy       out  the element
 * Returns 0; 1 both ends straight; 2 the shape cannot be built (l above lmax,
 * or it turns too far); 3 p1 = p2 or the shape spans no chord (l below 0.1);
 * 4 t not 1 or 2, a radius not positive, l negative, a value not a number
 * or a point not finite. Nothing but
 * lmax is written unless 0. */
int32_t QX_JCL_A9(const double* r1, const double* x1, const double* y1, const double* r2,
                  const double* x2, const double* y2, const int32_t* t, const double* l,
                  double* lmax, double* xc1, double* yc1, double* xc2, double* yc2, double* er1,
                  double* er2, double* el, double* ex, double* ey, double* edx, double* edy);
/* The clothoid from p1 to p2 that leaves p1 along (dx, dy) with the start
 * radius |er1| = v within 0.005 (the intersection point of its end tangents
 * stepped by 1 along the start tangent, at most 100000 steps, then halved;
 * each trial is the three-point fit of QX_JCL_A10, whose shapes come from a
 * grid, so the start tangent follows (dx, dy) to hundredths of a radian).
 *   x1, y1, x2, y2    in   p1 and p2
 *   dx, dy            in   start direction at p1 (any length, not zero)
 *   v                 in   the wanted start radius (> 0)
 *   er1 ... edy       out  the element
 * Where the fitted radius jumps over v (the fit changes its grid shape),
 * |er1| is off v by at most the jump (small fractions of a per cent, a few
 * per cent where the fit changes its kind of shape).
 * Returns 0; 1 a three-point fit failed while stepping, or v was not passed
 * within the steps; 2 p1 = p2, no direction, v not positive or a value not
 * finite. Nothing is written unless 0. */
int32_t QX_JCL_A11(const double* x1, const double* y1, const double* x2, const double* y2,
                   const double* dx, const double* dy, const double* v, double* er1, double* er2,
                   double* el, double* ex, double* ey, double* edx, double* edy);

/* ---- JCL: lists of clothoid-arc solutions ------------------------------- */

/* Every way of joining circle 1 to circle 2 by a clothoid of length l that
 * leaves circle 1 tangent to it and runs into the radius rm, followed by an
 * arc of radius rm that touches circle 2. The clothoid is built clockwise
 * from (x1 - r1, y1) and turned about (x1, y1) until its arc's circle
 * touches circle 2: with rm >= |r2|, the position where the arc's circle
 * encloses circle 2 and, when that exists, the one where it touches circle
 * 2 from outside, each at the turning nearer the clothoid as built;
 * otherwise (and for rm < |r2|) the positions touching circle 2 from
 * outside and from inside it, each the crossing left of the direction
 * (x1, y1) -> (x2, y2). At most two solutions; the mirror image of each in
 * the line through the two centres (turning counter-clockwise) follows them.
 *   x1, y1, r1     in      circle 1 (r1 > 0)
 *   x2, y2, r2     in      circle 2 (its magnitude is used)
 *   l              in      the clothoid's length (below 0.1: a clothoid of
 *                          length 0, the arc leaving circle 1 directly)
 *   rm             in-out  the arc's radius (> 0); written with the arc
 *                          radius of the last solution written (rm up to
 *                          rounding), untouched when none is
 *   list[15, cap]  out     one record per column:
 *                            1-7    the clothoid (r1 = r1 of circle 1,
 *                                   negated in mirror records; r2 = rm; l;
 *                                   start x, y; start tangent dx, dy)
 *                            8-9    its end, the arc's start
 *                            10-11  the point where the arc touches circle 2
 *                            12-13  the tangent of travel there (length 10)
 *                            14     the arc's radius, signed like 1
 *                            15     the arc's length (0 when 8-9 and 10-11
 *                                   coincide within 0.001 per axis)
 *   n              out     the number of records: the solutions, then their
 *                          mirror images (at most 4)
 *   cap            in      the capacity of list in records (>= 0)
 * Returns 0 (n may be 0: no position touches circle 2); 1 (n = 0, list and
 * rm untouched) no solution can be built: identical or concentric circles,
 * r1 or rm not positive or 999995 and above, |r2| 999995 and above, a
 * value not finite, the clothoid cannot be built (l above its limit between
 * r1 and rm, or l <= -0.1), or no finite solution; 2 list is full: the
 * solutions beyond cap are not written (n = cap), and when cap is below
 * twice the number of solutions no mirror image is written (n = the number
 * of solutions); QX_ARGUMENT_ERROR cap < 0 (nothing written). A circle 2
 * of radius below 0.001 (a point) is touched where the line from its centre
 * to the arc's centre meets it. */
int32_t QX_JCL_A83(const double* x1, const double* y1, const double* r1, const double* x2,
                   const double* y2, const double* r2, const double* l, double* rm, double* list,
                   int32_t* n, const int32_t* cap);

/* ---- JCL: U and S connections with both clothoid lengths given -------- */

/* Routes circle 1 - clothoid l1 - straight t - clothoid l2 - circle 2 with
 * both lengths given: U routes (QX_JCL_U*) turn the same way at both
 * circles, S routes (QX_JCL_S*) the other way at circle 2. */

/* The centre distance that the lengths and the straight make.
 *   r1, r2     in   the radii (> 0, below 999995)
 *   l1, l2     in   the clothoid lengths (>= 0)
 *   t          in   the straight's length (<= 0: none)
 *   d          out  the distance of the two centres
 * Returns 0; 1 clothoid 1 cannot be laid (l1 / (2 r1) >= pi); 2 clothoid 2
 * cannot be laid (l2 / (2 r2) above 3.13); 3 a radius not a circle's, a
 * negative length or a value not finite. d is written on 0 only. */
int32_t QX_JCL_UF1(const double* r1, const double* r2, const double* l1, const double* l2,
                   const double* t, double* d);
int32_t QX_JCL_SF1(const double* r1, const double* r2, const double* l1, const double* l2,
                   const double* t, double* d);
/* The connection of two circles with both lengths given; the straight's
 * length follows in closed form.
 *   x1, y1, r1, l1          in   circle 1 and its clothoid's length
 *   x2, y2, r2, l2          in   circle 2 and its clothoid's length
 *   side                    in   1 leaving circle 1 clockwise, any other
 *                                value the mirror image across the line of
 *                                centres
 *   e1r1 ... e1dy           out  clothoid 1, leaving circle 1
 *   xe1, ye1                out  its end, the start of the straight
 *   xs2, ys2                out  the end of the straight, start of clothoid 2
 *   e2r1 ... e2dy           out  clothoid 2, reaching circle 2
 * Returns 0; 1 l1 above 6.24 r1 (or clothoid 1 cannot be laid); 2 the same
 * for l2 and r2; 3 a radius not a circle's, a negative length or a value
 * (or a result) not finite; 5 the circles lie closer than the route without
 * a straight (also concentric circles). Nothing is written unless 0. */
int32_t QX_JCL_U6(const double* x1, const double* y1, const double* r1, const double* l1,
                  const double* x2, const double* y2, const double* r2, const double* l2,
                  const int32_t* side, double* e1r1, double* e1r2, double* e1l, double* e1x,
                  double* e1y, double* e1dx, double* e1dy, double* xe1, double* ye1, double* xs2,
                  double* ys2, double* e2r1, double* e2r2, double* e2l, double* e2x, double* e2y,
                  double* e2dx, double* e2dy);
int32_t QX_JCL_S6(const double* x1, const double* y1, const double* r1, const double* l1,
                  const double* x2, const double* y2, const double* r2, const double* l2,
                  const int32_t* side, double* e1r1, double* e1r2, double* e1l, double* e1x,
                  double* e1y, double* e1dx, double* e1dy, double* xe1, double* ye1, double* xs2,
                  double* ys2, double* e2r1, double* e2r2, double* e2l, double* e2x, double* e2y,
                  double* e2dx, double* e2dy);
/* The straights that second lengths from l2short to l2long need with the
 * first length l1.
 *   x1, y1, r1, l1          in   circle 1 and its clothoid's length
 *   x2, y2, r2              in   circle 2
 *   l2short                 in   the shorter second length
 *   l2long                  in-out  the longer second length; out: the
 *                                second length that the straight tmin needs
 *                                (with tmin = 0, the one that needs none)
 *   tmin, tmax              out  the straights of l2long (0 when it reaches
 *                                circle 2 without one) and of l2short
 * Returns 0; 1 even l2short without a straight carries the route beyond
 * circle 2; 2 a clothoid cannot be laid, or the second length for tmin is
 * not found; 3 a radius not a circle's, a negative length or a value not
 * finite. Nothing is written unless 0. */
int32_t QX_JCL_UF2(const double* x1, const double* y1, const double* r1, const double* l1,
                   const double* x2, const double* y2, const double* r2, const double* l2short,
                   double* l2long, double* tmin, double* tmax);
int32_t QX_JCL_SF2(const double* x1, const double* y1, const double* r1, const double* l1,
                   const double* x2, const double* y2, const double* r2, const double* l2short,
                   double* l2long, double* tmin, double* tmax);
/* The window of centre distances with the straight t: dmin of the route of
 * the shortest clothoids (length 1), dmax of the longest (6.26 r (1 -
 * r / 1e5)); the window of QX_JCL_UF0 / QX_JCL_SF0.
 *   r1, r2       in   the radii
 *   t            in   the straight's length
 *   dmin, dmax   out  the window
 * Returns 0; 4 a radius admits no length (not positive, not finite, near
 * 1e5 or above) or a route cannot be laid. Nothing is written unless 0. */
int32_t QX_JCL_UF3(const double* r1, const double* r2, const double* t, double* dmin,
                   double* dmax);
int32_t QX_JCL_SF3(const double* r1, const double* r2, const double* t, double* dmin,
                   double* dmax);

/* ---- JCL: double U and S connections through an intermediate circle ---- */

/* Circle 1 - clothoids l1, l2 - arc on the intermediate circle of radius
 * rm - clothoids l3, l4 - circle 2, no straights; each clothoid pair runs
 * from a circle down to curvature 0 and at once up to the next radius.
 * QX_JCL_UU1 turns clockwise throughout; QX_JCL_SS1 leaves circle 1
 * clockwise and turns counter-clockwise from clothoid 2 on. The arc is
 * the smallest turn (clockwise for UU1, counter-clockwise for SS1) of the
 * second pair about the intermediate centre that brings the route onto
 * circle 2.
 *   x1, y1, r1, x2, y2, r2  in   the circles (radii > 0, below 999995)
 *   l1, l2, rm, l3, l4      in   the lengths (>= 0) and the intermediate
 *                                radius
 *   side                    in   1 as above, any other value the mirror
 *                                image across the line of centres
 *   e1r1 ... e1dy           out  clothoid 1, leaving circle 1
 *   e2r1 ... e2dy           out  clothoid 2, reaching the intermediate circle
 *                                at a
 *   e3r1 ... e3dy           out  clothoid 3, leaving it at b
 *   e4r1 ... e4dy           out  clothoid 4, reaching circle 2
 *   xa, ya, xb, yb          out  the arc's ends a and b
 *   ra, la                  out  the arc's signed radius (e3r1) and length
 *                                (0 when a = b: no arc needed)
 * Returns 0; 1 no turn brings the route onto circle 2 (the circle the end
 * centre sweeps and the circle of radius |C1C2| about circle 1's centre lie
 * apart or touch outside); 2 one of those two circles lies inside the other,
 * touches it inside, or they are concentric (also concentric given
 * circles); 3 a clothoid cannot be laid (leaving a circle: l / (2 r) >= pi;
 * reaching one: above 3.13 rad); 4 a radius not a circle's, a negative
 * length or a value (or a result) not finite. Nothing is written unless
 * 0. */
int32_t QX_JCL_UU1(const double* x1, const double* y1, const double* r1, const double* x2,
                   const double* y2, const double* r2, const double* l1, const double* l2,
                   const double* rm, const double* l3, const double* l4, const int32_t* side,
                   double* e1r1, double* e1r2, double* e1l, double* e1x, double* e1y,
                   double* e1dx, double* e1dy, double* e2r1, double* e2r2, double* e2l,
                   double* e2x, double* e2y, double* e2dx, double* e2dy, double* e3r1,
                   double* e3r2, double* e3l, double* e3x, double* e3y, double* e3dx,
                   double* e3dy, double* e4r1, double* e4r2, double* e4l, double* e4x,
                   double* e4y, double* e4dx, double* e4dy, double* xa, double* ya, double* xb,
                   double* yb, double* ra, double* la);
int32_t QX_JCL_SS1(const double* x1, const double* y1, const double* r1, const double* x2,
                   const double* y2, const double* r2, const double* l1, const double* l2,
                   const double* rm, const double* l3, const double* l4, const int32_t* side,
                   double* e1r1, double* e1r2, double* e1l, double* e1x, double* e1y,
                   double* e1dx, double* e1dy, double* e2r1, double* e2r2, double* e2l,
                   double* e2x, double* e2y, double* e2dx, double* e2dy, double* e3r1,
                   double* e3r2, double* e3l, double* e3x, double* e3y, double* e3dx,
                   double* e3dy, double* e4r1, double* e4r2, double* e4l, double* e4x,
                   double* e4y, double* e4dx, double* e4dy, double* xa, double* ya, double* xb,
                   double* yb, double* ra, double* la);
/* The length bounds of the four clothoids, 1 and 6.26 r (1 - r / 1e5) of
 * the radius each reaches or leaves (l2 and l3 both of rm), and the centre
 * distance of the chain of the longest clothoids without an arc.
 *   r1, r2, rm               in   the radii
 *   l1min, l1max ... l4max   out  the bounds
 *   dmax                     out  the distance
 * Returns 0; 4 a radius admits no length (not positive, not finite, near
 * 1e5 or above) or the chain cannot be laid. Nothing is written unless 0. */
int32_t QX_JCL_UUF2(const double* r1, const double* r2, const double* rm, double* l1min,
                    double* l1max, double* l2min, double* l2max, double* l3min, double* l3max,
                    double* l4min, double* l4max, double* dmax);
int32_t QX_JCL_SSF2(const double* r1, const double* r2, const double* rm, double* l1min,
                    double* l1max, double* l2min, double* l2max, double* l3min, double* l3max,
                    double* l4min, double* l4max, double* dmax);

/* ---- JCL: admissible ranges of the connections through a radius -------- */

/* Two circles joined by two clothoids through an intermediate radius rm
 * (circle 1 - clothoid r1 to rm - clothoid rm to r2 - circle 2, both turning
 * the same way; QX_JCL_A5 in the outer range of rm, QX_JCL_E5 in the inner
 * range). The longest clothoid between two radii here is
 * 6.26 Rmin (1 - Rmin / Rmax) with Rmax counted at most 1e5, the shortest
 * min(1, Rmax / 1000). */

/* The outer range of rm: rmmax = its upper end (1e20), rmmin = the
 * smallest rm whose longest clothoids bridge the centre distance (found to
 * 0.1 by steps of the range's lower end + 0.1 and a bisection) + 0.1.
 *   x1, y1, r1, x2, y2, r2  in   the circles (radii > 0)
 *   rmmin, rmmax            out  the range
 * Returns 0; 1 identical or concentric circles (no range); 2 no rm
 * bridges the distance within 1e6 steps (answered at once when even
 * r1 + r2 + 6.3 (r1 + r2) falls short, or once the steps pass
 * max(1e5, r1, r2) with a reach that can no longer come within 0.1 of the
 * distance), or a chain cannot be laid. Nothing is written unless 0. */
int32_t QX_JCL_AF01(const double* x1, const double* y1, const double* r1, const double* x2,
                    const double* y2, const double* r2, double* rmmin, double* rmmax);
/* The centre distances that the chains through rm bridge: dmin, dmax the
 * smaller and the larger of the distances of the chain of the shortest and
 * of the chain of the longest clothoids (QX_JCL_EF02: each length bound
 * pulled inwards by rm / 100 first). The chain is laid from the top of
 * circle 1 turning clockwise; where the circles lie does not matter.
 *   r1, r2, rm   in   radii (> 0)
 *   dmin, dmax   out  the distances
 * Returns 0; 1 (nothing written) a chain cannot be laid (a radius not
 * positive or not finite, or radii near or above 1e5). */
int32_t QX_JCL_AF02(const double* r1, const double* r2, const double* rm, double* dmin,
                    double* dmax);
int32_t QX_JCL_EF02(const double* r1, const double* r2, const double* rm, double* dmin,
                    double* dmax);
/* The ratio window of one rm: the two fitting length pairs of the
 * construction, (l1a, l2a) with the shortest and (l1b, l2b) with the longest
 * clothoid 1 (a pair fits when the chain with l1 comes out with its clothoid
 * 1 within 0.1 of l1), found by halving over the length bounds of rm and r1
 * (QX_JCL_EF03: of rm and the lower end of the inner range).
 *   x1, y1, r1, x2, y2, r2  in   the circles
 *   rm                      in   the intermediate radius, strictly inside
 *                                the outer range (QX_JCL_EF03: the inner)
 *   qa, qb                  out  the ratios l1a / l2a and l1b / l2b
 *   l1a, l1b, l2b, l2a      out  the pairs, in the caller's order of the
 *                                circles
 * Returns 0; 1 rm outside the range, or no fitting pair found; QX_JCL_EF03
 * also 4 the circles lie apart or touch outside (no inner range) and 5 one
 * lies inside the other with room between them. Nothing is written unless
 * 0. */
int32_t QX_JCL_AF03(const double* x1, const double* y1, const double* r1, const double* x2,
                    const double* y2, const double* r2, const double* rm, double* qa, double* qb,
                    double* l1a, double* l1b, double* l2b, double* l2a);
int32_t QX_JCL_EF03(const double* x1, const double* y1, const double* r1, const double* x2,
                    const double* y2, const double* r2, const double* rm, double* qa, double* qb,
                    double* l1a, double* l1b, double* l2b, double* l2a);
/* The chain through rm whose clothoid lengths have the ratio q = l1 / l2
 * (QX_JCL_A5's chain, found by halving l1 between the window's pairs;
 * QX_JCL_E7: QX_JCL_E5's chain in the inner range).
 *   x1, y1, r1, x2, y2, r2  in   the circles
 *   q                       in   the ratio asked
 *   rm                      in   the intermediate radius; QX_JCL_A7 with
 *                                rm >= 999999: the U connection through a
 *                                straight with the ratio q (QX_JCL_U3), its
 *                                straight ends written as rm with their
 *                                turning sign
 *   side                    in   1 the chain turning clockwise, other values
 *                                its mirror image across the line of centres
 *                                (rm >= 999999: 2 the mirror image, other
 *                                values write nothing)
 *   e1r1 ... e1dy           out  clothoid 1, leaving circle 1
 *   e2r1 ... e2dy           out  clothoid 2, reaching circle 2
 * The answer does not depend on the order of the circles. Returns 0; 2 the
 * window of rm fails; 4 q below it, 5 above it; 1 a chain of the search
 * fails or the search meets no ratio in 200 steps. With rm >= 999999: 5
 * the circles lie closer than the U routes reach, 4 farther, 1 q outside
 * the ratio window or no route. Nothing is written unless 0. */
int32_t QX_JCL_A7(const double* x1, const double* y1, const double* r1, const double* x2,
                  const double* y2, const double* r2, const double* q, const double* rm,
                  const int32_t* side, double* e1r1, double* e1r2, double* e1l, double* e1x,
                  double* e1y, double* e1dx, double* e1dy, double* e2r1, double* e2r2,
                  double* e2l, double* e2x, double* e2y, double* e2dx, double* e2dy);
int32_t QX_JCL_E7(const double* x1, const double* y1, const double* r1, const double* x2,
                  const double* y2, const double* r2, const double* q, const double* rm,
                  const int32_t* side, double* e1r1, double* e1r2, double* e1l, double* e1x,
                  double* e1y, double* e1dx, double* e1dy, double* e2r1, double* e2r2,
                  double* e2l, double* e2x, double* e2y, double* e2dx, double* e2dy);
/* The inner range of rm: range 2 of the circles shrunk by 0.1 at each end
 * and scanned as QX_JCL_EF04: rmmin = its rmlo, rmmax = its rmhi.
 *   x1, y1, r1, x2, y2, r2  in   the circles
 *   rmmin, rmmax            out  the range
 * Returns 0; 1 (nothing written) the circles have no inner range (apart,
 * touching outside, nested with room between them) or the scan finds
 * none. */
int32_t QX_JCL_EF01(const double* x1, const double* y1, const double* r1, const double* x2,
                    const double* y2, const double* r2, double* rmmin, double* rmmax);
/* Windows of QX_JCL_AF03 over a range of rm: eleven rows from rma in steps
 * of min(rma, (rmb - rma) / 10) (the rows stop short of rmb when rmb - rma
 * exceeds 10 rma).
 *   x1, y1, r1, x2, y2, r2  in   the circles
 *   rma, rmb                in   the range of rm
 *   table[7, 11]            out  one row per rm: rm, l1a, l1b, l2b, l2a, qa,
 *                                qb
 *   l1amin, l1bmax          out  the least l1a and the largest l1b of the
 *                                rows (1e6 and -1e6 without a row)
 *   l2bmin, l2amax          out  the least l2b and the largest l2a
 * Returns 0; the code of the first window that fails, the rows before it
 * written and the extremes over them. */
int32_t QX_JCL_AF04(const double* x1, const double* y1, const double* r1, const double* x2,
                    const double* y2, const double* r2, const double* rma, const double* rmb,
                    double* table, double* l1amin, double* l1bmax, double* l2bmin,
                    double* l2amax);
/* The inner range of rm within [rma, rmb] and its windows (QX_JCL_EF03):
 * the 101 radii rma + k (rmb - rma) / 100 are scanned; rmlo is the first
 * whose window succeeds, rmhi the one before the first above it that fails
 * (the last one when none fails). Eleven rows evenly from rmlo to rmhi.
 *   arguments 1 to 13       as QX_JCL_AF04; a row whose window fails holds
 *                           its rm and -999999 in the other six cells and
 *                           takes no part in the extremes
 *   rmlo, rmhi              out  the range found
 * Returns the code of the last row's window (0 when it succeeds); 1
 * (nothing written) when no radius of the scan succeeds. */
int32_t QX_JCL_EF04(const double* x1, const double* y1, const double* r1, const double* x2,
                    const double* y2, const double* r2, const double* rma, const double* rmb,
                    double* table, double* l1amin, double* l1bmax, double* l2bmin,
                    double* l2amax, double* rmlo, double* rmhi);
/* The range of rm in which the length l of clothoid 1 lies inside the
 * window [l1a, l1b] of QX_JCL_AF03 (QX_JCL_AF06: the circles taken in the
 * other order), by bisections to within 1 of l: the lower end from rma, the
 * upper end below min(rmb, 999999) or towards rmb.
 *   x1, y1, r1, x2, y2, r2  in      the circles
 *   rma                     in-out  start of the search; the lower end
 *   rmb                     in-out  end of the search; the upper end when
 *                                   below 999999, else unchanged
 *   l                       in      the length of clothoid 1
 *   l2bx, l2ax              out     the largest l2b and l2a of the windows
 *                                   that decided the two ends
 * Returns 0; 1 (nothing written) a window on the way fails or a bisection
 * meets no end in 200 halvings. */
int32_t QX_JCL_AF05(const double* x1, const double* y1, const double* r1, const double* x2,
                    const double* y2, const double* r2, double* rma, double* rmb,
                    const double* l, double* l2bx, double* l2ax);
int32_t QX_JCL_AF06(const double* x1, const double* y1, const double* r1, const double* x2,
                    const double* y2, const double* r2, double* rma, double* rmb,
                    const double* l, double* l2bx, double* l2ax);
/* The lengths of clothoid 2 of QX_JCL_E5's chain (side 1) with clothoid 1
 * of length l at rm = rma and at rm = rmb (QX_JCL_EF06: the circles in the
 * other order).
 *   x1, y1, r1, x2, y2, r2  in   the circles
 *   rma, rmb                in   the two radii
 *   l                       in   the length of clothoid 1
 *   l2min, l2max            out  the smaller and the larger length
 * Returns 0; 1 (nothing written) either chain fails. */
int32_t QX_JCL_EF05(const double* x1, const double* y1, const double* r1, const double* x2,
                    const double* y2, const double* r2, const double* rma, const double* rmb,
                    const double* l, double* l2min, double* l2max);
int32_t QX_JCL_EF06(const double* x1, const double* y1, const double* r1, const double* x2,
                    const double* y2, const double* r2, const double* rma, const double* rmb,
                    const double* l, double* l2min, double* l2max);

/* ======================================================================= */
/* 8  Vertex curves                                                        */
/* ======================================================================= */

/* A vertex figure is the back point (x1, y1), the vertex (xv, yv) and the
 * ahead point (x2, y2): the back tangent runs through the back point and the
 * vertex, the ahead tangent through the vertex and the ahead point; e is the
 * interior angle at the vertex (0 < e < pi) and pi - e the route's
 * deflection. Radii are signed like an element's start radius: positive when
 * the route turns clockwise (x right, y up), negative counter-clockwise. The
 * turn is the side of the vertex against the line from the back point to the
 * ahead point; a vertex within 1e-5 of that line counts as counter-clockwise
 * for the arcs (C) and as clockwise for the clothoid pairs (B) and the
 * clothoid-arc-clothoid curves (D) (a pair at such a vertex that turns the
 * other way by a hair has no angle in that sense: 6).
 *
 * Status of the vertex curves (the C, B and D routines):
 *   0..3  built, every output written; +1 when the curve's point on the back
 *         tangent lies outside the back segment, +2 when its point on the
 *         ahead tangent lies outside the ahead segment (beyond both ends in x
 *         or in y by more than 1e-5; 1e-4 for the B routines)
 *   6     the figure makes no angle at the vertex (a point equal to the
 *         vertex within 1e-5 per axis, the three on one line or turning by
 *         less than about 1e-7 rad, a coordinate not finite); nothing
 *         written
 *   7     the defining radius, length or point gives no finite curve (for the
 *         B routines also: not positive); nothing written
 * and the codes 4 and 5 listed with the routines that have them. */

/* ---- JCL: circular arc at a vertex -------------------------------------- */

/* The arc of radius |r| touching the back tangent at (t1x, t1y) and the ahead
 * tangent at (t2x, t2y), both |r| / tan(e/2) from the vertex; its centre
 * (xc, yc); lc its length, |r| (pi - e) for the short arc. In the routines
 * below r is written signed by the turn. */

/* By radius. r in-out: in the radius (a negative one lays the tangent points
 * beyond the vertex), out signed by the turn; t1, t2, the centre and
 * lc = r (pi - e) out. */
int32_t QX_JCL_C1(const double* x1, const double* y1, const double* xv, const double* yv,
                  const double* x2, const double* y2, double* r, double* xc, double* yc,
                  double* t1x, double* t1y, double* t2x, double* t2y, double* lc);
/* By arc length lc (in): r = lc / (pi - e) out, the centre, t1 and t2 out. */
int32_t QX_JCL_C2(const double* x1, const double* y1, const double* xv, const double* yv,
                  const double* x2, const double* y2, double* r, double* xc, double* yc,
                  double* t1x, double* t1y, double* t2x, double* t2y, const double* lc);
/* By the tangent point t1 on the back tangent (in): r, the centre, t2 and lc
 * out. */
int32_t QX_JCL_C3(const double* x1, const double* y1, const double* xv, const double* yv,
                  const double* x2, const double* y2, double* r, double* xc, double* yc,
                  const double* t1x, const double* t1y, double* t2x, double* t2y, double* lc);
/* By the tangent point t2 on the ahead tangent (in): r, the centre, t1 and lc
 * out. */
int32_t QX_JCL_C4(const double* x1, const double* y1, const double* xv, const double* yv,
                  const double* x2, const double* y2, double* r, double* xc, double* yc,
                  double* t1x, double* t1y, const double* t2x, const double* t2y, double* lc);
/* By a signed arc length.
 *   lc                  in   > 0 the short arc, r = lc / (pi - e); < 0 the long
 *                            arc (the rest of the circle), r = |lc| / (pi + e),
 *                            with t1 and t2 exchanged so that the arc run in the
 *                            turn's sense from t1 to t2 is |lc| long (the status
 *                            bits still name the back and ahead tangents);
 *                            0 puts everything at the vertex with r = 0
 *   r, xc, yc           out  signed radius and centre
 *   t1x, t1y, t2x, t2y  out  the arc's ends
 *   lcabs               out  |lc| */
int32_t QX_JCL_C2P(const double* x1, const double* y1, const double* xv, const double* yv,
                   const double* x2, const double* y2, const double* lc, double* r, double* xc,
                   double* yc, double* t1x, double* t1y, double* t2x, double* t2y, double* lcabs);
/* By a tangent point p on either tangent.
 *   r, xc, yc  out  signed radius and centre
 *   px, py     in   the given tangent point
 *   ox, oy     out  the other tangent point
 *   lc         out  arc length
 * p on the back tangent: the short arc starting at p; p on the ahead tangent:
 * the long arc, lc = |r| (pi + e), running in the turn's sense from p round
 * to the other point; p at the vertex: r = 0, the centre and the other point
 * at the vertex, lc = 0, status 0. +1 refers to p, +2 to the other point.
 * 4: p lies on neither tangent line (nothing written). */
int32_t QX_JCL_C3P(const double* x1, const double* y1, const double* xv, const double* yv,
                   const double* x2, const double* y2, double* r, double* xc, double* yc,
                   const double* px, const double* py, double* ox, double* oy, double* lc);
/* The mirror of QX_JCL_C3P, the given point (px, py) last: p on the ahead
 * tangent (tested first) gives the short arc ending at p, p on the back
 * tangent the long arc ending at p; +2 refers to p, +1 to the other point.
 * Codes as QX_JCL_C3P. */
int32_t QX_JCL_C4P(const double* x1, const double* y1, const double* xv, const double* yv,
                   const double* x2, const double* y2, double* r, double* xc, double* yc,
                   double* ox, double* oy, const double* px, const double* py, double* lc);

/* ---- JCL: arcs tangent to two lines through a point --------------------- */

/* The circles that touch both tangent lines and pass through the point
 * (px, py) inside the angle: at most two (radii 40 -/+ 20 sqrt 2 at the
 * right angle (0, 0), (100, 0), (100, -100) with p = (80, -20)). A point on
 * one tangent line gives the one circle touching that line there. C5S and
 * C6 write them as records[7, 2]: centre x, y, radius, T1 x, y, T2 x, y, the
 * radius negated when the arc from T1 through p to T2 runs
 * counter-clockwise (so the smaller circle, on which p lies beyond the
 * tangent points, is negative). No capacity is passed: records must have
 * room for two records (14 doubles) whatever the count. The codes of this
 * group are their own: 2 stands for the section's 6 (no angle at the
 * vertex), and 3 to 5 of QX_JCL_C5 are results. */

/* By a search over the radius.
 *   x1 .. y2     in   the vertex figure
 *   px, py       in   the point
 *   records      out  [7, 2]; T1 on the tangent through (x1, y1) when the
 *                     route turns clockwise, through (x2, y2) otherwise
 *   count        out  0, 1 or 2 (circles with centres equal within tol once;
 *                     the second record then still holds the repeat)
 *   tol          in   every test, the first trial radius, the bisections' stop
 * Returns 0 (count 0 when p lies outside the angle, equals (x2, y2), lies on
 * both tangent lines or is not finite, or tol is not positive and finite);
 * 2 no angle at the vertex (within tol). */
int32_t QX_JCL_C5S(const double* x1, const double* y1, const double* xv, const double* yv,
                   const double* x2, const double* y2, const double* px, const double* py,
                   double* records, int32_t* count, const double* tol);
/* The larger circle as a vertex arc (search tolerance 0.003): r (negated
 * when p lies on the arc running counter-clockwise from t1 to t2 within
 * 1e-7, on code 0 only), the centre, t1 and t2 (the centre's feet on the
 * tangents, t1 on the tangent through (x1, y1) when the route turns
 * clockwise, through (x2, y2) otherwise), lc = |r| (pi - e).
 * Returns 0; 3 t1 outside its tangent's segment, 4 t2 outside, 5 both (all
 * three with every output written); 1 no solution (p outside the angle, on
 * both tangent lines, equal to (x2, y2) or not finite); 2 no angle at the
 * vertex (within 1e-7). Nothing is written on 1 and 2. */
int32_t QX_JCL_C5(const double* x1, const double* y1, const double* xv, const double* yv,
                  const double* x2, const double* y2, const double* px, const double* py,
                  double* r, double* xc, double* yc, double* t1x, double* t1y, double* t2x,
                  double* t2y, double* lc);
/* The same circles without a search, by scaling a reference circle about
 * the vertex; t1 always on the back tangent; the record with the negated
 * radius first. Returns 0 (count 1 or 2); 1 p outside the angle, beyond
 * the vertex on a tangent's extension, equal to (x2, y2) or not finite;
 * 2 no angle at the vertex or p at the vertex; count 0 and nothing written
 * on 1 and 2. */
int32_t QX_JCL_C6(const double* x1, const double* y1, const double* xv, const double* yv,
                  const double* x2, const double* y2, const double* px, const double* py,
                  double* records, int32_t* count);

/* ---- JCL: symmetric clothoid pair at a vertex ---------------------------- */

/* Two equal clothoids, each turning (pi - e) / 2 over 2 tau r, meet at the
 * apex on the bisector of the angle at the vertex with the apex radius r.
 * The outputs of every routine, after its defining arguments:
 *   xc, yc                 out  centre of the apex circle
 *   shift                  out  shift of the apex circle off the tangents
 *   apex                   out  distance from the apex to the vertex
 *   e1r1 .. e1dy           out  element 1 from the back tangent to the apex:
 *                               r1 = 1e20 (-1e20 counter-clockwise), r2 = r,
 *                               length, start, start tangent vector
 *   e2r1 .. e2dy           out  element 2 from the apex to the ahead tangent:
 *                               r1 = r (-r counter-clockwise), r2 = 1e20,
 *                               length, start (the apex), tangent vector
 * The status tests the start of element 1 and the end of element 2. */

/* By the apex radius r (in, > 0). */
int32_t QX_JCL_B1(const double* x1, const double* y1, const double* xv, const double* yv,
                  const double* x2, const double* y2, const double* r, double* xc, double* yc,
                  double* shift, double* apex, double* e1r1, double* e1r2, double* e1l, double* e1x,
                  double* e1y, double* e1dx, double* e1dy, double* e2r1, double* e2r2, double* e2l,
                  double* e2x, double* e2y, double* e2dx, double* e2dy);
/* By the start tangent point (xt, yt) (in), which becomes element 1's start;
 * only its distance from the vertex sizes the pair; never +1. */
int32_t QX_JCL_B2(const double* x1, const double* y1, const double* xv, const double* yv,
                  const double* x2, const double* y2, const double* xt, const double* yt,
                  double* xc, double* yc, double* shift, double* apex, double* e1r1, double* e1r2,
                  double* e1l, double* e1x, double* e1y, double* e1dx, double* e1dy, double* e2r1,
                  double* e2r2, double* e2l, double* e2x, double* e2y, double* e2dx, double* e2dy);
/* By the end tangent point (xt, yt) (in): only its distance from the vertex
 * sizes the pair; never +2. */
int32_t QX_JCL_B3(const double* x1, const double* y1, const double* xv, const double* yv,
                  const double* x2, const double* y2, const double* xt, const double* yt,
                  double* xc, double* yc, double* shift, double* apex, double* e1r1, double* e1r2,
                  double* e1l, double* e1x, double* e1y, double* e1dx, double* e1dy, double* e2r1,
                  double* e2r2, double* e2l, double* e2x, double* e2y, double* e2dx, double* e2dy);
/* By the total length lt (in, > 0) of both clothoids; r out, the apex
 * radius. */
int32_t QX_JCL_B4(const double* x1, const double* y1, const double* xv, const double* yv,
                  const double* x2, const double* y2, const double* lt, double* r, double* xc,
                  double* yc, double* shift, double* apex, double* e1r1, double* e1r2, double* e1l,
                  double* e1x, double* e1y, double* e1dx, double* e1dy, double* e2r1, double* e2r2,
                  double* e2l, double* e2x, double* e2y, double* e2dx, double* e2dy);

/* ---- JCL: asymmetric clothoid pairs at a vertex ------------------------- */

/* Two clothoids without an arc between them: element 1 turns tau1 off the
 * back tangent, element 2 turns tau2 onto the ahead tangent, tau1 : tau2 =
 * k and tau1 + tau2 = pi - e; both reach the apex radius r, where they share
 * position, tangent and curvature. Halves within two arc-minutes of each
 * other give the symmetric pair (QX_JCL_B1). k = 0 or +infinity puts the
 * whole deflection (below a right angle) into one clothoid; the other
 * element is then a point at the apex (length 0, tangent vector r long
 * along the route). The outputs of every routine, after its defining
 * arguments:
 *   xc, yc                  out  centre of the apex circle
 *   shift1, s1, shift2, s2  out  each clothoid's shift, and the apex's
 *                                distance along its normal to where the
 *                                normal crosses that clothoid's tangent
 *                                (symmetric pair: shift and apex distance,
 *                                each twice)
 *   e1r1 .. e1dy            out  element 1 from the back tangent: r1 = 1e20
 *                                (-1e20 counter-clockwise), r2 = r, length,
 *                                start, tangent vector
 *   e2r1 .. e2dy            out  element 2 from the apex: r1 = r (-r), r2 =
 *                                1e20, length, start, tangent vector
 * Returns 0..3 (tolerance 1e-4, the end of element 2 its computed end), 6,
 *   4  (k < 1) or 5 (k >= 1): the larger angle reaches pi/2 less one
 *      arc-minute
 *   7  r not positive and finite, k negative or not a number
 * with nothing written on 4 to 7. */

/* By the apex radius r (in) and k (in). */
int32_t QX_JCL_B7(const double* x1, const double* y1, const double* xv, const double* yv,
                  const double* x2, const double* y2, const double* r, const double* k, double* xc,
                  double* yc, double* shift1, double* s1, double* shift2, double* s2, double* e1r1,
                  double* e1r2, double* e1l, double* e1x, double* e1y, double* e1dx, double* e1dy,
                  double* e2r1, double* e2r2, double* e2l, double* e2x, double* e2y, double* e2dx,
                  double* e2dy);
/* By the two lengths, e1l = l1 and e2l = l2 (in-out): k = l1 / l2 (one of
 * them 0: one clothoid); k within 1e-4 of 1 gives the symmetric pair of
 * length l1 + l2, otherwise r = l1 / (2 tau1) (out) and the pair by k, the
 * lengths coming back unchanged unless the halves are within two
 * arc-minutes of equal. 4 for every split that cannot be built; 7 a length
 * negative or not finite, or both 0. */
int32_t QX_JCL_B8(const double* x1, const double* y1, const double* xv, const double* yv,
                  const double* x2, const double* y2, double* r, double* xc, double* yc,
                  double* shift1, double* s1, double* shift2, double* s2, double* e1r1,
                  double* e1r2, double* e1l, double* e1x, double* e1y, double* e1dx, double* e1dy,
                  double* e2r1, double* e2r2, double* e2l, double* e2x, double* e2y, double* e2dx,
                  double* e2dy);
/* By k and a point (px, py) (in): element 1 starts on the back tangent at
 * the point's distance from the vertex (the point need not lie on a
 * tangent). 7 also for a point at the vertex. */
int32_t QX_JCL_B5(const double* x1, const double* y1, const double* xv, const double* yv,
                  const double* x2, const double* y2, const double* px, const double* py,
                  const double* k, double* xc, double* yc, double* shift1, double* s1,
                  double* shift2, double* s2, double* e1r1, double* e1r2, double* e1l, double* e1x,
                  double* e1y, double* e1dx, double* e1dy, double* e2r1, double* e2r2, double* e2l,
                  double* e2x, double* e2y, double* e2dx, double* e2dy);
/* As QX_JCL_B5 with element 2 ending on the ahead tangent at the point's
 * distance from the vertex. */
int32_t QX_JCL_B9(const double* x1, const double* y1, const double* xv, const double* yv,
                  const double* x2, const double* y2, const double* px, const double* py,
                  const double* k, double* xc, double* yc, double* shift1, double* s1,
                  double* shift2, double* s2, double* e1r1, double* e1r2, double* e1l, double* e1x,
                  double* e1y, double* e1dx, double* e1dy, double* e2r1, double* e2r2, double* e2l,
                  double* e2x, double* e2y, double* e2dx, double* e2dy);

/* Pairs of QX_JCL_B5 between line 1 (p1, p2) and line 2 (p3, p4), which
 * meet at the vertex V: from line 1 a first pair starting at p1 and a
 * second starting at p2 when p2 lies between p1 and V (tolerance 0.01);
 * their ends on line 2 (A of the second, B of the first) are clipped to
 * p3-p4 (A becomes p3, B becomes p4 when that lies between A and B,
 * tolerance 0.001); then the pairs are built again from line 2, starting
 * at B and (when A is a pair's end or p3) at A, with the ratio 1 / k.
 *   x1 .. y4              in   the two lines
 *   k                     in   tau on line 1 : tau on line 2
 *   l1a, l2a, l1b, l2b    out  lengths of the first (a) and second (b)
 *                              pair's clothoid on line 1 and on line 2
 *   ra, rb                out  their apex radii
 *   e1x, e1y, e2x, e2y    out  their ends on line 1
 *   ax, ay, bx, by        out  their starts on line 2
 * A missing second pair reads 0.01 in l1b, l2b and rb, and (e2x, e2y) is
 * then the point of line 1 0.01 from V towards p1.
 * Returns 0; 1 the lines do not meet in one point (slopes within 1e-4), or a
 * pair fails otherwise (its codes 5 to 7); 4 a pair's split cannot be built
 * with k < 1; 2 A and B do not overlap p3-p4. A and B are written once the
 * first pass has built its pairs (also with 2); nothing else on a failure. */
int32_t QX_JCL_FB2(const double* x1, const double* y1, const double* x2, const double* y2,
                   const double* x3, const double* y3, const double* x4, const double* y4,
                   const double* k, double* l1a, double* l2a, double* l1b, double* l2b, double* ra,
                   double* rb, double* e1x, double* e1y, double* e2x, double* e2y, double* ax,
                   double* ay, double* bx, double* by);

/* ---- JCL: clothoid-arc-clothoid at a vertex ------------------------------ */

/* A clothoid of length l1 from the back tangent at T1 into an arc of radius
 * |r| from A1 to A2, and a clothoid of length l2 from the arc onto the ahead
 * tangent at T2. The three routines take the same arguments:
 *   x1, y1, xv, yv, x2, y2   in      the vertex figure
 *   l1, l2                   in      clothoid lengths (within 1e-5 of 0: none)
 *   r                        in-out  in: the radius (its magnitude is used);
 *                                    out: signed by the arc's turn
 *   xc, yc                   out     arc centre
 *   xa1, ya1, xa2, ya2       out     arc start A1 and arc end A2
 *   lc                       out     arc length
 *   c1r1 .. c1dy             out     clothoid 1 from T1: r1 = 1e20 signed by
 *                                    the turn, r2 = |r|, l1, start T1, tangent
 *                                    vector along the back tangent
 *   p1                       out     its shift (not written when l1 is 0)
 *   c2r1 .. c2dy             out     clothoid 2 from A2: r1 = r signed, r2 =
 *                                    1e20, l2, start A2, tangent vector
 *   p2                       out     its shift (not written when l2 is 0)
 * A clothoid shorter than 0.1 is laid with length 0 and r1 = +-1e9 (QX_JCL_D1
 * writes every radius above 999990 in magnitude as +-1e20).
 * Returns 0..3, 6, 7 as above (7: r not finite), and
 *   4  a clothoid cannot be built: l1 / (2 |r|) above 3.13 or l2 / (2 |r|)
 *      reaching pi
 *   5  (QX_JCL_D1 only) l1 + l2 > 2 r (pi - e), so a negative r always
 *      fails, or the clothoids overlap (the arc would run against the turn)
 * with nothing written on 4 to 7. */

/* The curve inside the angle at the vertex; lc = |r| times the arc's central
 * angle, the deflection less both clothoids' tangent angles. */
int32_t QX_JCL_D1(const double* x1, const double* y1, const double* xv, const double* yv,
                  const double* x2, const double* y2, const double* l1, const double* l2, double* r,
                  double* xc, double* yc, double* xa1, double* ya1, double* xa2, double* ya2,
                  double* lc, double* c1r1, double* c1r2, double* c1l, double* c1x, double* c1y,
                  double* c1dx, double* c1dy, double* p1, double* c2r1, double* c2r2, double* c2l,
                  double* c2x, double* c2y, double* c2dx, double* c2dy, double* p2);
/* The loop: clothoid 1 leaves T1 heading away from the vertex, the curve turns
 * against the vertex's turn the long way round the circle and joins the
 * ahead tangent heading towards the vertex; r and c2r1 carry the loop's own
 * turn; lc is the arc swept from A1 to A2 the loop's way, up to 2 pi |r|. */
int32_t QX_JCL_D1S(const double* x1, const double* y1, const double* xv, const double* yv,
                   const double* x2, const double* y2, const double* l1, const double* l2,
                   double* r, double* xc, double* yc, double* xa1, double* ya1, double* xa2,
                   double* ya2, double* lc, double* c1r1, double* c1r2, double* c1l, double* c1x,
                   double* c1y, double* c1dx, double* c1dy, double* p1, double* c2r1, double* c2r2,
                   double* c2l, double* c2x, double* c2y, double* c2dx, double* c2dy, double* p2);
/* QX_JCL_D1 without its code 5 and without writing large radii as 1e20:
 * clothoids longer than the deflection allows overlap, the arc then runs
 * against the turn, and lc is |r| times the angle between A1 and A2 at the
 * centre (at most pi |r|). */
int32_t QX_JCL_D1P(const double* x1, const double* y1, const double* xv, const double* yv,
                   const double* x2, const double* y2, const double* l1, const double* l2,
                   double* r, double* xc, double* yc, double* xa1, double* ya1, double* xa2,
                   double* ya2, double* lc, double* c1r1, double* c1r2, double* c1l, double* c1x,
                   double* c1y, double* c1dx, double* c1dy, double* p1, double* c2r1,
                   double* c2r2, double* c2l, double* c2x, double* c2y, double* c2dx,
                   double* c2dy, double* p2);

/* ---- JCL: clothoid-arc-clothoid through a given circle ------------------- */

/* The arc's circle is given (centre xm, ym and radius |r|) inside the angle
 * at the vertex; a clothoid joins each tangent to it, its shift the
 * circle's clearance from that tangent (distance of the centre less |r|).
 * A tangent the circle touches (within 1e-5) gets a point element at the
 * touching point instead: r1 = r2 = 1e20, length 0, tangent vector 10 long
 * along the route, shift 0. The three routines take the same arguments:
 *   x1, y1, xv, yv, x2, y2   in      the vertex figure
 *   r                        in-out  in: the radius (its magnitude is used);
 *                                    out: signed by the arc's turn
 *   xm, ym                   in      the circle's centre
 *   xa1, ya1, xa2, ya2       out     arc start A1 and arc end A2
 *   lc                       out     arc length
 *   c1r1 .. c1dy             out     clothoid 1 from the back tangent to A1
 *   p1                       out     its shift
 *   c2r1 .. c2dy             out     clothoid 2 from A2 to the ahead tangent,
 *                                    described from the arc end
 *   p2                       out     its shift
 * Returns 0..3 as above (tolerance 1e-5), and
 *   4  a clothoid cannot be built (its tangent angle would reach 3.09 rad)
 *   5  (QX_JCL_D2 only) the clothoids overlap: the arc would run against
 *      the turn
 *   6  also when the circle cuts a tangent line or lies outside the angle
 *   7  r zero or not finite, the centre not finite
 * with nothing written on 4 to 7. */

/* The curve inside the angle; straight ends written as +-1e20. */
int32_t QX_JCL_D2(const double* x1, const double* y1, const double* xv, const double* yv,
                  const double* x2, const double* y2, double* r, const double* xm,
                  const double* ym, double* xa1, double* ya1, double* xa2, double* ya2, double* lc,
                  double* c1r1, double* c1r2, double* c1l, double* c1x, double* c1y, double* c1dx,
                  double* c1dy, double* p1, double* c2r1, double* c2r2, double* c2l, double* c2x,
                  double* c2y, double* c2dx, double* c2dy, double* p2);
/* The loop: clothoid 1 leaves the back tangent heading away from the
 * vertex, the curve turns against the vertex's turn the long way round the
 * circle and joins the ahead tangent heading towards the vertex; r carries
 * the loop's turn; lc is the arc swept from A1 to A2 that way, up to
 * 2 pi |r|. No code 5. */
int32_t QX_JCL_D2S(const double* x1, const double* y1, const double* xv, const double* yv,
                   const double* x2, const double* y2, double* r, const double* xm,
                   const double* ym, double* xa1, double* ya1, double* xa2, double* ya2,
                   double* lc, double* c1r1, double* c1r2, double* c1l, double* c1x, double* c1y,
                   double* c1dx, double* c1dy, double* p1, double* c2r1, double* c2r2, double* c2l,
                   double* c2x, double* c2y, double* c2dx, double* c2dy, double* p2);
/* QX_JCL_D2 without its code 5 and without writing large radii as 1e20:
 * overlapping clothoids are built as they come. */
int32_t QX_JCL_D2P(const double* x1, const double* y1, const double* xv, const double* yv,
                   const double* x2, const double* y2, double* r, const double* xm,
                   const double* ym, double* xa1, double* ya1, double* xa2, double* ya2,
                   double* lc, double* c1r1, double* c1r2, double* c1l, double* c1x, double* c1y,
                   double* c1dx, double* c1dy, double* p1, double* c2r1, double* c2r2, double* c2l,
                   double* c2x, double* c2y, double* c2dx, double* c2dy, double* p2);

/* ---- JCL: scaled clothoid-arc-clothoid from a tangent point ------------- */

/* The clothoid-arc-clothoid of the proportions l1 : r : l2 (only l1 / r and
 * l2 / r count) built at the radius 10 as QX_JCL_D1 (D3, D4), QX_JCL_D1S
 * (D3S, D4S) or QX_JCL_D1P (D3P, D4P) build it, and scaled about the vertex
 * so that its first tangent point is the given point on the back tangent
 * (D3 forms) or its second the given point on the ahead tangent (D4 forms).
 * The given point is expected on its tangent, on the side of the vertex
 * where the curve's tangent point lies (a point off its tangent distorts
 * the curve by the affine map that takes the model's tangent points and the
 * vertex to the new ones). The six routines take the same arguments:
 *   x1, y1, xv, yv, x2, y2   in   the vertex figure
 *   xt, yt                   in   the given tangent point
 *   l1, l2, r                in   the proportions
 *   xc, yc                   out  arc centre
 *   xa1, ya1, xa2, ya2       out  arc start A1 and arc end A2
 *   lc                       out  arc length
 *   rf                       out  the fitted radius, signed by the arc's turn
 *   c1r1 .. c1dy, p1         out  clothoid 1 from the back tangent, its shift
 *   c2r1 .. c2dy, p2         out  clothoid 2 from A2, its shift
 * Returns 0; 2 (D3 forms) the computed second tangent point lies outside
 * the ahead segment, 1 (D4 forms) the computed first one outside the back
 * segment (tolerance 1e-5), all written; the model's failures
 *   4  a clothoid cannot be built
 *   5  (D3, D4) the clothoids do not fit the deflection, or overlap
 *   6  no angle at the vertex
 * and 7 when l1 / r or l2 / r is negative or not finite (r = 0), or the
 * given point lies at the vertex, on its other side or is not finite; with
 * nothing written on 4 to 7. D3, D3S, D4 and D4S write radii above 999990 in
 * magnitude as +-1e20; D3P and D4P keep the scaled values (1e20 times the
 * scale). */
/* The curve inside the angle, from the first tangent point. */
int32_t QX_JCL_D3(const double* x1, const double* y1, const double* xv, const double* yv,
                  const double* x2, const double* y2, const double* xt, const double* yt,
                  const double* l1, const double* l2, const double* r, double* xc, double* yc,
                  double* xa1, double* ya1, double* xa2, double* ya2, double* lc, double* rf,
                  double* c1r1, double* c1r2, double* c1l, double* c1x, double* c1y, double* c1dx,
                  double* c1dy, double* p1, double* c2r1, double* c2r2, double* c2l, double* c2x,
                  double* c2y, double* c2dx, double* c2dy, double* p2);
/* The loop (as QX_JCL_D1S), from the first tangent point. */
int32_t QX_JCL_D3S(const double* x1, const double* y1, const double* xv, const double* yv,
                   const double* x2, const double* y2, const double* xt, const double* yt,
                   const double* l1, const double* l2, const double* r, double* xc, double* yc,
                   double* xa1, double* ya1, double* xa2, double* ya2, double* lc, double* rf,
                   double* c1r1, double* c1r2, double* c1l, double* c1x, double* c1y, double* c1dx,
                   double* c1dy, double* p1, double* c2r1, double* c2r2, double* c2l, double* c2x,
                   double* c2y, double* c2dx, double* c2dy, double* p2);
/* Without the tests, from the first tangent point. */
int32_t QX_JCL_D3P(const double* x1, const double* y1, const double* xv, const double* yv,
                   const double* x2, const double* y2, const double* xt, const double* yt,
                   const double* l1, const double* l2, const double* r, double* xc, double* yc,
                   double* xa1, double* ya1, double* xa2, double* ya2, double* lc, double* rf,
                   double* c1r1, double* c1r2, double* c1l, double* c1x, double* c1y, double* c1dx,
                   double* c1dy, double* p1, double* c2r1, double* c2r2, double* c2l, double* c2x,
                   double* c2y, double* c2dx, double* c2dy, double* p2);
/* The curve inside the angle, to the second tangent point. */
int32_t QX_JCL_D4(const double* x1, const double* y1, const double* xv, const double* yv,
                  const double* x2, const double* y2, const double* xt, const double* yt,
                  const double* l1, const double* l2, const double* r, double* xc, double* yc,
                  double* xa1, double* ya1, double* xa2, double* ya2, double* lc, double* rf,
                  double* c1r1, double* c1r2, double* c1l, double* c1x, double* c1y, double* c1dx,
                  double* c1dy, double* p1, double* c2r1, double* c2r2, double* c2l, double* c2x,
                  double* c2y, double* c2dx, double* c2dy, double* p2);
/* The loop, to the second tangent point. */
int32_t QX_JCL_D4S(const double* x1, const double* y1, const double* xv, const double* yv,
                   const double* x2, const double* y2, const double* xt, const double* yt,
                   const double* l1, const double* l2, const double* r, double* xc, double* yc,
                   double* xa1, double* ya1, double* xa2, double* ya2, double* lc, double* rf,
                   double* c1r1, double* c1r2, double* c1l, double* c1x, double* c1y, double* c1dx,
                   double* c1dy, double* p1, double* c2r1, double* c2r2, double* c2l, double* c2x,
                   double* c2y, double* c2dx, double* c2dy, double* p2);
/* Without the tests, to the second tangent point. */
int32_t QX_JCL_D4P(const double* x1, const double* y1, const double* xv, const double* yv,
                   const double* x2, const double* y2, const double* xt, const double* yt,
                   const double* l1, const double* l2, const double* r, double* xc, double* yc,
                   double* xa1, double* ya1, double* xa2, double* ya2, double* lc, double* rf,
                   double* c1r1, double* c1r2, double* c1l, double* c1x, double* c1y, double* c1dx,
                   double* c1dy, double* p1, double* c2r1, double* c2r2, double* c2l, double* c2x,
                   double* c2y, double* c2dx, double* c2dy, double* p2);

/* ---- JCL: single transitions from a straight into a circle ------------- */

/* One clothoid leaves the straight x1, y1 -> x2, y2 (its direction of travel)
 * and runs into a circle of radius |r|; r > 0 turns clockwise (the circle
 * right of the travel), r < 0 counter-clockwise. tau = l / (2 |r|) is its
 * end tangent angle. The outputs, in this order where a routine has them:
 *   xc, yc              centre of the end circle
 *   xn, yn              where the clothoid's normal at its circle end crosses
 *                       its straight; -1e9, -1e9 (and k = -1e9) when that
 *                       normal runs parallel to the straight (tau = 90 deg)
 *   p                   shift: the end circle's distance from the straight
 *                       less |r|
 *   k                   length of that normal from the circle end to n
 *   e_r1 .. e_dy        the clothoid: r1 = 1e20 signed by the turn, r2 = |r|,
 *                       length, start, tangent vector towards the point where
 *                       the end tangent meets the straight
 * A failure code writes nothing (QX_JCL_R13's p excepted). A line whose two
 * points are equal has no direction: the routine answers its code for a
 * clothoid that cannot be built. */

/* By length l from the start (xs, ys) on the line. Returns 0; 1 when tau
 * exceeds 3.13. l below 0.1 gives a zero-length element (r1 = +-1e9, l = 0,
 * the circle touching the line at the start). */
int32_t QX_JCL_R1(const double* x1, const double* y1, const double* x2, const double* y2,
                  const double* xs, const double* ys, const double* l, const double* r,
                  double* xc, double* yc, double* xn, double* yn, double* p, double* k,
                  double* e_r1, double* e_r2, double* e_l, double* e_x, double* e_y,
                  double* e_dx, double* e_dy);
/* By the shift p (in: wanted, out: the shift built) from (xs, ys). Returns
 * 0; 1 when p is not positive or no clothoid with that shift turns less than
 * 3.13 rad. */
int32_t QX_JCL_R2(const double* x1, const double* y1, const double* x2, const double* y2,
                  const double* xs, const double* ys, const double* r, double* xc, double* yc,
                  double* xn, double* yn, double* p, double* k, double* e_r1, double* e_r2,
                  double* e_l, double* e_x, double* e_y, double* e_dx, double* e_dy);
/* By the end tangent angle ang in degrees from (xs, ys). Returns 0; 1 when
 * ang is not between 0 and 179 (both excluded). */
int32_t QX_JCL_R3(const double* x1, const double* y1, const double* x2, const double* y2,
                  const double* xs, const double* ys, const double* ang, const double* r,
                  double* xc, double* yc, double* xn, double* yn, double* p, double* k,
                  double* e_r1, double* e_r2, double* e_l, double* e_x, double* e_y,
                  double* e_dx, double* e_dy);

/* Onto the given end-circle centre (cx, cy), built forwards: the clothoid is
 * laid from x1, y1 along the line, turning as the sign of r says, and moved
 * as a whole until its end circle's centre is (cx, cy). It starts at
 * (xs, ys) = (e_x, e_y) on the parallel to the line through that point
 * ((xq, yq) = (xs, ys) + (x1 - x2, y1 - y2) is a second point of it), on the
 * line itself only when the centre lies |r| + p off the line on the side of
 * the turn.
 *   ...           in   the line, the size, r, cx, cy
 *   xn .. e_dy    out  as above (no xc, yc: the given centre)
 *   xq, yq        out  second point of the parallel
 *   xs, ys        out  the start
 * Returns 0; 3 when the circle (cx, cy, |r|) cuts the line in two points
 * (touching within 0.001 or apart goes on); the size codes below. */

/* By length l: 2 when l is not positive or tau reaches 3.09. */
int32_t QX_JCL_R4(const double* x1, const double* y1, const double* x2, const double* y2,
                  const double* l, const double* r, const double* cx, const double* cy,
                  double* xn, double* yn, double* p, double* k, double* e_r1, double* e_r2,
                  double* e_l, double* e_x, double* e_y, double* e_dx, double* e_dy, double* xq,
                  double* yq, double* xs, double* ys);
/* By the shift p (in: wanted, out: built): 1 when p is not positive or no
 * clothoid with that shift turns less than 3.09 rad. */
int32_t QX_JCL_R5(const double* x1, const double* y1, const double* x2, const double* y2,
                  const double* r, const double* cx, const double* cy, double* xn, double* yn,
                  double* p, double* k, double* e_r1, double* e_r2, double* e_l, double* e_x,
                  double* e_y, double* e_dx, double* e_dy, double* xq, double* yq, double* xs,
                  double* ys);
/* By the end tangent angle ang in degrees: the circle is tested first (3),
 * then 1 when ang is not between 0 and 179 (both excluded). */
int32_t QX_JCL_R6(const double* x1, const double* y1, const double* x2, const double* y2,
                  const double* ang, const double* r, const double* cx, const double* cy,
                  double* xn, double* yn, double* p, double* k, double* e_r1, double* e_r2,
                  double* e_l, double* e_x, double* e_y, double* e_dx, double* e_dy, double* xq,
                  double* yq, double* xs, double* ys);

/* Onto the given centre (cx, cy), built backwards and described from the
 * circle end: the clothoid is laid from x2, y2 towards x1, y1, turning with r
 * when the centre lies right of that direction or on the line and with -r
 * when it lies left, and moved until its end circle's centre is (cx, cy).
 * The element starts on the circle (e_r1 = the signed radius of its own
 * turn, e_r2 = 1e20) and ends at its straight end (xs, ys), heading from
 * x1, y1 towards x2, y2; (xq, yq) = (xs, ys) + (x1 - x2, y1 - y2). The
 * circle is not tested against the line. */

/* By the shift p (in: wanted, out: built). Returns 0; 1 when p is not
 * positive or no clothoid with that shift turns less than 3.09 rad. */
int32_t QX_JCL_R8(const double* cx, const double* cy, const double* r, const double* x1,
                  const double* y1, const double* x2, const double* y2, double* xn, double* yn,
                  double* p, double* k, double* e_r1, double* e_r2, double* e_l, double* e_x,
                  double* e_y, double* e_dx, double* e_dy, double* xq, double* yq, double* xs,
                  double* ys);
/* By the end tangent angle ang in degrees. Returns 0; 1 when ang is not
 * between 0 and 179 (both excluded). */
int32_t QX_JCL_R9(const double* cx, const double* cy, const double* r, const double* x1,
                  const double* y1, const double* x2, const double* y2, const double* ang,
                  double* xn, double* yn, double* p, double* k, double* e_r1, double* e_r2,
                  double* e_l, double* e_x, double* e_y, double* e_dx, double* e_dy, double* xq,
                  double* yq, double* xs, double* ys);
/* By length l: the same construction, turning towards the centre's side for
 * r > 0 and away from it for r < 0. Returns 0; 21 when tau reaches pi. */
int32_t QX_JCL_R10(const double* cx, const double* cy, const double* l, const double* r,
                   const double* x1, const double* y1, const double* x2, const double* y2,
                   double* xn, double* yn, double* p, double* k, double* e_r1, double* e_r2,
                   double* e_l, double* e_x, double* e_y, double* e_dx, double* e_dy, double* xq,
                   double* yq, double* xs, double* ys);

/* By the clearance of the given centre (cx, cy) from the line: p = its
 * distance d from the line less |r| (out, written first); the clothoid turns
 * towards the centre's side (right of the line or on it: clockwise, e_r1 =
 * +1e20) and is slid along the line, starting on it, until its end circle's
 * centre is (cx, cy). Returns 0; 2 when d equals |r| within 1e-9 or is
 * smaller (the circle touches or cuts the line); 1 when no clothoid with
 * that shift turns less than 3.13 rad (p written, nothing else). */
int32_t QX_JCL_R13(const double* x1, const double* y1, const double* x2, const double* y2,
                   const double* r, const double* cx, const double* cy, double* xn, double* yn,
                   double* p, double* k, double* e_r1, double* e_r2, double* e_l, double* e_x,
                   double* e_y, double* e_dx, double* e_dy);

/* ---- JCL: single transitions through a point or from a circle ----------- */

/* From the start (xs, ys) with the start direction (dxs, dys), by the end
 * tangent angle ang in degrees, scaled so that the chord is as long as the
 * distance to (xe, ye): r (out) = that distance / the chord of the unit
 * clothoid at ang times its radius, negated when (xe, ye) lies left of the
 * start direction; the clothoid is then QX_JCL_R3's from (xs, ys). It ends
 * at (xe, ye) when the direction towards it makes the clothoid's chord angle
 * with the start direction. Outputs as QX_JCL_R3's. Returns 0; 1 (nothing
 * written) when ang is not between 0 and 179 (both excluded) or the
 * direction is zero; 2 when (xe, ye) lies on the start tangent (within
 * 1e-4): r and a straight (e_r1 = e_r2 = 1e20, e_l the distance, start and
 * direction the given ones) written, xc .. k not. */
int32_t QX_JCL_R11(const double* xs, const double* ys, const double* dxs, const double* dys,
                   const double* xe, const double* ye, const double* ang, double* r, double* xc,
                   double* yc, double* xn, double* yn, double* p, double* k, double* e_r1,
                   double* e_r2, double* e_l, double* e_x, double* e_y, double* e_dx,
                   double* e_dy);
/* From (xs, ys) with the start direction (dxs, dys) through (xe, ye), its
 * radius and length solved: the element's start and direction are the given
 * ones, e_r1 = 1e20 (-1e20 when the end lies left of the direction), e_r2
 * its end radius, e_l its length. The end equal to the start (within 1e-5
 * per axis): a straight of length 0; on the start tangent ahead (within
 * 1e-5): a straight to it. Returns 0; 1 when the end is out of reach (behind
 * or abeam of the start, too far off the tangent for a clothoid turning
 * less than pi, or a zero direction): start, direction and e_r1 written,
 * e_r2 and e_l not. */
int32_t QX_JCL_R12(const double* xs, const double* ys, const double* dxs, const double* dys,
                   const double* xe, const double* ye, double* e_r1, double* e_r2, double* e_l,
                   double* e_x, double* e_y, double* e_dx, double* e_dy);
/* From the point (xp, yp) of the circle about (xc, yc) of radius r > 0 into
 * a straight running in the direction x1, y1 -> x2, y2.
 *   xc, yc        in-out  in: the circle's centre; out: the clothoid's centre
 *                         of curvature at its start (the centre itself when
 *                         the point lies on the circle)
 *   r, xp, yp     in      radius and the start point
 *   x1 .. y2      in      the line giving the straight's direction
 *   xn, yn, p, k  out     where the normal at the start crosses the straight
 *                         (-1e9, -1e9 and k = -1e9 when parallel), the shift
 *                         of the circle off the straight, the normal's length
 *   e_r1 .. e_dy  out     the clothoid from the circle: e_r1 = r when the
 *                         centre lies right of the line or on it (clockwise),
 *                         else -r; e_r2 = 1e20; start (xp, yp) along the
 *                         circle's tangent; tangent vector to where it
 *                         crosses the line
 *   xf, yf        out     its end, where the straight starts
 *   xg, yg        out     (xf, yf) + (x2 - x1, y2 - y1)
 * Returns 0; 1 (nothing written) when the start tangent does not cross the
 * line within 100000 of its points, the straight would need a turn against
 * the circle or beyond 3.14 rad, r is not positive, the point is the centre
 * or the line has no direction. */
int32_t QX_JCL_R7(double* xc, double* yc, const double* r, const double* xp, const double* yp,
                  const double* x1, const double* y1, const double* x2, const double* y2,
                  double* xn, double* yn, double* p, double* k, double* e_r1, double* e_r2,
                  double* e_l, double* e_x, double* e_y, double* e_dx, double* e_dy, double* xf,
                  double* yf, double* xg, double* yg);

/* ---- JCL, JC: clothoid and arc from a line touching a circle ------------- */

/* A route leaves line 1 (x1, y1 -> x2, y2) through a clothoid of length l
 * into an arc of radius r > 0 whose circle touches the given circle (xm, ym,
 * rm): the clothoid is laid from (x1, y1) along line 1 and slid along it
 * until the arc's circle touches the given one; the arc ends at the touching
 * point. */

/* One placement. With the given circle apart from line 1 (tolerance 1e-9)
 * the arc turns towards it and the circles touch from inside (the given one
 * inside the arc's circle for r > rm, the arc's inside the given one for
 * r < rm); touching or cut by line 1, the arc turns to the side beyond line
 * 1 from (xm, ym) and the circles touch from outside. Of the two placements,
 * the one whose clothoid starts further back along line 1.
 *   x1 .. r        in   line 1, the given circle, the arc radius
 *   e_r1, e_r2     out  the clothoid's radii (e_r1 = 1e20 signed by the turn)
 *   e_l            in   its length l
 *   e_x .. e_dy    out  its start on line 1 and its tangent vector
 *   xe, ye         out  its end, where the arc starts
 *   xt, yt         out  the touching point, where the arc ends
 *   tx, ty         out  a vector of length 100 along the arc's travel there
 *   rs             out  the signed arc radius
 *   la             out  the arc length in its sense (0 when its ends
 *                       coincide within 1e-9)
 * Returns 0; -1 the start lies outside line 1's segment (beyond both ends in
 * x or y by more than 1e-9), everything written; 1 the clothoid cannot be
 * built (l / (2 r) above 3.13, or line 1 has no direction); 5 no placement.
 * On 1 and 5 only xe, ye (= x1, y1) and rs are written. */
int32_t QX_JCL_R40(const double* x1, const double* y1, const double* x2, const double* y2,
                   const double* xm, const double* ym, const double* rm, const double* r,
                   double* e_r1, double* e_r2, const double* e_l, double* e_x, double* e_y,
                   double* e_dx, double* e_dy, double* xe, double* ye, double* xt, double* yt,
                   double* tx, double* ty, double* rs, double* la);
/* Every placement, 15 doubles each in list[15, nmax]:
 *   1-7    the clothoid (r1 = 1e20 signed by the turn, r2, l, start on line 1,
 *          tangent vector)
 *   8-9    its end, where the arc starts
 *   10-11  the touching point, where the arc ends
 *   12-13  a vector of length 10 along the arc's travel there
 *   14     the signed arc radius (r clockwise, -r counter-clockwise)
 *   15     the arc length in its sense (0 when its ends coincide within
 *          0.001 per axis)
 * With line 1 cutting the circle (tolerance tol) or its centre on line 1,
 * the clockwise placements first, then the counter-clockwise ones; with the
 * centre right of line 1 the clockwise ones only, left the
 * counter-clockwise ones. Each turn lists the circles touching from outside,
 * then (r <= rm) those inside the given circle.
 *   list[15, nmax]  out     the placements
 *   n               out     their number (set to 0 first)
 *   nmax            in      capacity of list in records, >= 0
 *   tol             in      tolerance of the relation tests
 * Returns 0 (n = 0 when nothing fits); 1 when the clothoid cannot be built
 * (l / (2 r) above 3.13, or line 1 has no direction) or the list is full
 * (the records written until then stay, n counts them);
 * QX_ARGUMENT_ERROR when nmax < 0. */
int32_t QX_JC_RA41(const double* x1, const double* y1, const double* x2, const double* y2,
                   const double* xm, const double* ym, const double* rm, const double* r,
                   const double* l, double* list, int32_t* n, const int32_t* nmax,
                   const double* tol);

/* ---- JCL: spiral-arc-spiral chains placed on a line ---------------------- */

/* A chain joins line 1 (x1, y1 -> x2, y2, the direction of travel) to the
 * circle of radius r2 about (px, py): spiral 1 of length l1 from line 1 into
 * radius r, an arc of radius r, spiral 2 of length l2 from r back to a
 * straight, and spiral 3 of length l3 from that straight into r2. It is
 * built at the start of line 1, spirals 2 and 3 are turned about the arc's
 * centre and the chain is slid along line 1 until spiral 3's end circle is
 * centred on (px, py). The chain turns clockwise when (px, py) lies right of
 * line 1 or on it (within 0.001). Radii are taken as magnitudes. Each spiral
 * is seven doubles in the order of an element (r1, r2, l, x, y, dx, dy); its
 * length is an input, the other six are outputs:
 *   x1 .. r        in   line 1, the final centre and radius, the arc radius
 *   a_r1 .. a_dy   out  spiral 1 (r1 = 1e20 signed by the turn, r2 = r,
 *                       start on line 1); a_l in: l1
 *   b_r1 .. b_dy   out  spiral 2 (r1 the signed arc radius, r2 = 1e20,
 *                       start at the arc's end); b_l in: l2
 *   c_r1 .. c_dy   out  spiral 3 (r1 = 1e20 signed, r2 = r2); c_l in: l3
 *   xa, ya         out  the arc's start
 *   xb, yb         out  the arc's end
 *   rs             out  the signed arc radius
 *   la             out  the arc length in the chain's sense (0 when its ends
 *                       coincide within 0.001)
 * Returns 0; -1 the start lies outside line 1's segment (beyond both ends in
 * x or y by more than 0.001), everything written; 1 spiral 1 cannot be built
 * (l1 / (2 r) above 3.13); 2 spiral 2 cannot (l2 / (2 r) reaching pi); 3
 * spiral 3 cannot (l3 / (2 r2) above 3.13); 5 no placement (also when the
 * final circle is centred on the arc's: r2 = |r|, l2 and l3 below 0.1). On
 * 1, 2, 3 and 5 the spirals, xb, yb and la are not written; rs is. */

/* The placement whose start lies further back along line 1. */
int32_t QX_JCL_RA3A(const double* x1, const double* y1, const double* x2, const double* y2,
                    const double* px, const double* py, const double* r2, const double* r,
                    double* a_r1, double* a_r2, const double* a_l, double* a_x, double* a_y,
                    double* a_dx, double* a_dy, double* b_r1, double* b_r2, const double* b_l,
                    double* b_x, double* b_y, double* b_dx, double* b_dy, double* c_r1,
                    double* c_r2, const double* c_l, double* c_x, double* c_y, double* c_dx,
                    double* c_dy, double* xa, double* ya, double* xb, double* yb, double* rs,
                    double* la);
/* The placement whose start lies further ahead. */
int32_t QX_JCL_RA3B(const double* x1, const double* y1, const double* x2, const double* y2,
                    const double* px, const double* py, const double* r2, const double* r,
                    double* a_r1, double* a_r2, const double* a_l, double* a_x, double* a_y,
                    double* a_dx, double* a_dy, double* b_r1, double* b_r2, const double* b_l,
                    double* b_x, double* b_y, double* b_dx, double* b_dy, double* c_r1,
                    double* c_r2, const double* c_l, double* c_x, double* c_y, double* c_dx,
                    double* c_dy, double* xa, double* ya, double* xb, double* yb, double* rs,
                    double* la);
/* QX_JCL_RA3A when flag is 1, QX_JCL_RA3B for any other value. */
int32_t QX_JCL_RA3(const double* x1, const double* y1, const double* x2, const double* y2,
                   const double* px, const double* py, const double* r2, const double* r,
                   const int32_t* flag, double* a_r1, double* a_r2, const double* a_l,
                   double* a_x, double* a_y, double* a_dx, double* a_dy, double* b_r1,
                   double* b_r2, const double* b_l, double* b_x, double* b_y, double* b_dx,
                   double* b_dy, double* c_r1, double* c_r2, const double* c_l, double* c_x,
                   double* c_y, double* c_dx, double* c_dy, double* xa, double* ya, double* xb,
                   double* yb, double* rs, double* la);

/* Lists of chain placements, 27 doubles an entry:
 *   1-7    spiral 1, 8-14 spiral 2, 15-21 spiral 3 (elements, as above)
 *   22-23  the arc's start; 24-25 its end
 *   26     the arc radius, signed like spiral 1's r1
 *   27     the arc length in that sense */

/* Both turning senses, each placement, and the mirror image of every entry
 * in the normal to line 1 through the foot of (px, py) (starting on line 1,
 * running against its direction, ending on the same circle): the sense of
 * +r first (the chain closing a loop as in QX_JCL_RA3A), then that of -r
 * (the arc turning back, spiral 2 leaving it heading against line 1), then
 * the mirror images in the same order; a sense that cannot be built or
 * placed adds nothing. Spiral 3 turns with the arc in QX_JCL_RA3V, against
 * it in QX_JCL_RA3W. The arc length is 0 when its ends coincide within 1e-4.
 *   x1 .. l3      in   as QX_JCL_RA3A (r signed: the sense built first)
 *   list[27, 8]   out  the entries (room for 8 needed)
 *   n             out  their number, 0 to 8
 * Returns 0. */
int32_t QX_JCL_RA3V(const double* x1, const double* y1, const double* x2, const double* y2,
                    const double* px, const double* py, const double* r2, const double* r,
                    const double* l1, const double* l2, const double* l3, double* list,
                    int32_t* n);
int32_t QX_JCL_RA3W(const double* x1, const double* y1, const double* x2, const double* y2,
                    const double* px, const double* py, const double* r2, const double* r,
                    const double* l1, const double* l2, const double* l3, double* list,
                    int32_t* n);
/* One sense, that of r (> 0 clockwise), spiral 3 turning against the arc,
 * optionally after a straight of length t along spiral 2's end tangent
 * (none when t is 0 within 0.001; t < 0 moves spiral 3 back): both
 * placements appended (the same one twice when the circle touches the
 * parallel through (px, py)).
 *   list[27, n + 2]  in-out  entries n + 1 and n + 2 appended
 *   slist[4, n + 2]  in-out  for each, the end of spiral 2 and the start of
 *                            spiral 3 (the straight between them)
 *   n                in-out  advanced by 2; room for n + 2 entries needed
 * Returns 0; 1, 2, 3 or 5 as QX_JCL_RA3A with the lists and n unchanged;
 * QX_ARGUMENT_ERROR when n < 0 or n + 2 has no int32_t. */
int32_t QX_JCL_RA3R(const double* x1, const double* y1, const double* x2, const double* y2,
                    const double* px, const double* py, const double* r2, const double* r,
                    double* list, double* slist, int32_t* n, const double* l1, const double* l2,
                    const double* l3, const double* t);

/* ---- JCL: spiral, arc and compound spiral placed on a line --------------- */

/* A chain joins line 1 (x1, y1 -> x2, y2, the direction of travel) to the
 * circle of radius r2 about (px, py): spiral 1 of length l1 from line 1 into
 * radius r1, an arc of radius r1, and a compound spiral of length l2 from r1
 * to r2. It is built at the start of line 1, the compound spiral is turned
 * about the arc's centre and the chain is slid along line 1 until the
 * compound spiral's end circle is centred on (px, py). The chain turns
 * clockwise when (px, py) lies right of line 1 or on it (within 1e-9), with
 * r1 > 0. Each element is seven doubles (r1, r2, l, x, y, dx, dy); its
 * length is an input, the other six are outputs:
 *   x1 .. r1       in   line 1, the final centre and radius, the arc radius
 *   a_r1 .. a_dy   out  spiral 1 (r1 = 1e20 signed by the turn, r2 = |r1|,
 *                       start on line 1); a_l in: l1
 *   b_r1 .. b_dy   out  the compound spiral (r1 the signed arc radius,
 *                       r2 = r2, start at the arc's end; a point element
 *                       with a tangent vector of length 10 when l2 < 0.1);
 *                       b_l in: l2
 *   xa, ya         out  the arc's start
 *   xb, yb         out  the arc's end
 *   rs             out  the signed arc radius
 *   la             out  the arc length in the chain's sense (0 when its ends
 *                       coincide within 1e-9)
 * Returns 0; -1 the start lies outside line 1's segment (beyond both ends in
 * x or y by more than 1e-9), everything written; 1 spiral 1 cannot be built
 * (l1 / (2 |r1|) above 3.13, or x1, y1 = x2, y2); 2 the compound spiral
 * cannot be built (l2 above 2.5065^2 Rs (1 - Rs / Rb) of the smaller and
 * larger of r1, r2, turning beyond 3.14 rad, or r2 not positive); 5 no
 * placement (also when the compound spiral ends on the arc's own circle:
 * r2 = |r1| and l2 < 0.1). On 1, 2 and 5 the elements, xb, yb and la are
 * not written; rs is, and xa, ya hold x1, y1. */

/* The placement whose start lies further back along line 1. The sign of r1
 * counts: r1 < 0 turns the chain the other way. */
int32_t QX_JCL_RA4A(const double* x1, const double* y1, const double* x2, const double* y2,
                    const double* px, const double* py, const double* r2, const double* r1,
                    double* a_r1, double* a_r2, const double* a_l, double* a_x, double* a_y,
                    double* a_dx, double* a_dy, double* b_r1, double* b_r2, const double* b_l,
                    double* b_x, double* b_y, double* b_dx, double* b_dy, double* xa, double* ya,
                    double* xb, double* yb, double* rs, double* la);
/* The placement whose start lies further ahead; r1 is taken as |r1|. */
int32_t QX_JCL_RA4B(const double* x1, const double* y1, const double* x2, const double* y2,
                    const double* px, const double* py, const double* r2, const double* r1,
                    double* a_r1, double* a_r2, const double* a_l, double* a_x, double* a_y,
                    double* a_dx, double* a_dy, double* b_r1, double* b_r2, const double* b_l,
                    double* b_x, double* b_y, double* b_dx, double* b_dy, double* xa, double* ya,
                    double* xb, double* yb, double* rs, double* la);
/* QX_JCL_RA4A when flag is 1, QX_JCL_RA4B for any other value. */
int32_t QX_JCL_RA4(const double* x1, const double* y1, const double* x2, const double* y2,
                   const double* px, const double* py, const double* r2, const double* r1,
                   const int32_t* flag, double* a_r1, double* a_r2, const double* a_l,
                   double* a_x, double* a_y, double* a_dx, double* a_dy, double* b_r1,
                   double* b_r2, const double* b_l, double* b_x, double* b_y, double* b_dx,
                   double* b_dy, double* xa, double* ya, double* xb, double* yb, double* rs,
                   double* la);

/* ---- JCL: limits of single transitions ---------------------------------- */

/* The shift p that a clothoid of length l leaves between the radii r1 and r2
 * (either order; above 999990 a straight, QX_JCL_FA2 is the inverse):
 * p = Rbig - Rsmall - (distance of the centres of the two nested circles it
 * joins); from a straight, the distance of the circle of radius Rsmall from
 * the straight less Rsmall (about l^2 / (24 Rsmall) for short clothoids).
 * Returns 0 with p written (p = 0 for l below 0.1); 1 no such clothoid
 * (l / (2 Rsmall) above 3.13 from a straight; between two radii l above
 * 2.5065^2 Rsmall (1 - Rsmall / Rbig), so always for equal radii); 2 the
 * clothoid turns through more than 3.14 rad; 4 a radius not positive, l at
 * or below -0.1, or a value not a number. p is written on 0 only. */
int32_t QX_JCL_FA1(const double* r1, const double* r2, const double* l, double* p);
/* The tightest turn made of clothoids at the largest tangent angle (3.13
 * rad, a clothoid from a straight into radius R then 6.26 R long): from a
 * straight a clothoid of length l into radius r (clockwise), a clothoid of
 * the same length from r straight back out, and at once the longest
 * clothoid into ra.
 *   ra          in   the final radius (> 0, below 999995)
 *   r           in (FRA1) / out (FRA2)  radius of the first clothoid
 *   l           out (FRA1) / in (FRA2)  length of the first clothoid: FRA1
 *                    takes l = 6.26 ra (r >= ra), FRA2 takes r = l / 6.26
 *   l1          out  the length of the first and second clothoids, l
 *   l2          out  the length of the last clothoid, 6.26 ra
 *   d           out  the distance of the final circle's centre from the
 *                    starting straight (three maximal clothoids with
 *                    ra = r = 100: 205.74878)
 * Returns 0 with the outputs written; 1 (nothing written) when ra or r is
 * not positive, 999995 or above, or not a number, and for QX_JCL_FRA1 when
 * r < ra (the first clothoid would turn past 3.13 rad). */
int32_t QX_JCL_FRA1(const double* ra, const double* r, double* l, double* l1, double* l2,
                    double* d);
int32_t QX_JCL_FRA2(const double* ra, double* r, const double* l, double* l1, double* l2,
                    double* d);

/* ======================================================================= */
/* 9  Tangent circles                                                      */
/* ======================================================================= */

/* Circles are (cx, cy, r) with r > 0; x to the right, y up. Solutions are
 * records of 7 doubles in a column-major table records[7, *]: centre x, y;
 * radius; touching point on the first circle named (x, y); touching point
 * on the second (x, y). The constructions of the JCL family take a
 * tolerance tol for their point and relation tests. */

/* ---- JCL: circles tangent to two circles ------------------------------ */

/* Every circle of radius r tangent to circle 1 and circle 2, touching each
 * from outside, lying inside it or enclosing it.
 *   cx1, cy1, r1     in   circle 1
 *   cx2, cy2, r2     in   circle 2
 *   r                in   radius of the solutions
 *   records[7, 10]   out  the solutions; when circle 1 lies inside circle 2
 *                         the first touching point lies on circle 2
 *   tol              in   tolerance of the relation test and of the radii at
 *                         which a family of solutions shrinks to one circle
 *                         on the line of centres
 * Returns the number of records, 0 to 8 (0 for identical or concentric
 * circles and when no circle fits); the table must hold 10 records. */
int32_t QX_JCL_OK1(const double* cx1, const double* cy1, const double* r1, const double* cx2,
                   const double* cy2, const double* r2, const double* r, double* records,
                   const double* tol);
/* The circles touching circle 1 where the ray from its centre through
 * (px, py) meets it, and touching circle 2, into records[7, 2] (first
 * touching point on circle 1). Returns their number, 0 to 2 (0 for
 * identical circles); a second record is written only for 2. */
int32_t QX_JCL_OK2(const double* cx1, const double* cy1, const double* r1, const double* cx2,
                   const double* cy2, const double* r2, const double* px, const double* py,
                   double* records, const double* tol);
/* The circles through a point tangent to two circles.
 *   cx1, cy1, r1             in   circle 1
 *   cx2, cy2, r2             in   circle 2
 *   px, py                   in   the point P
 *   records[7, capacity]     out  the solutions, touching points on circle 1
 *                                 then circle 2; the radius is negative when
 *                                 P lies on the arc running counter-clockwise
 *                                 from the first touching point to the second
 *   n                        out  number of records (set to 0 first)
 *   capacity                 in   records the table holds
 *   tol                      in   tolerance of the point and side tests
 * Every solution passes through P within max(tol, 0.001); radii above 10000
 * and repeated centres (within 0.005) are left out. Returns 0 (n may be 0);
 * 1 when the table is full (the records written stay, not mapped back onto
 * the circles' frame); 2 when no circle is possible: identical circles, P
 * inside a circle of two apart or outside-touching circles, P at the
 * touching point, P inside the smaller or outside both of two nested
 * circles. QX_ARGUMENT_ERROR (nothing written) when capacity < 0. */
int32_t QX_JCL_OK4(const double* cx1, const double* cy1, const double* r1, const double* cx2,
                   const double* cy2, const double* r2, const double* px, const double* py,
                   double* records, int32_t* n, const int32_t* capacity, const double* tol);
/* The circles tangent to two circles whose arc running clockwise from the
 * first touching point to the second has the length l.
 *   cx1, cy1, r1             in   circle 1
 *   cx2, cy2, r2             in   circle 2
 *   l                        in   arc length
 *   records[7, capacity]     out  the solutions (within max(tol, 0.001) of
 *                                 l), then the mirror image in the line of
 *                                 centres of each one off that line (its
 *                                 touching points exchanged); a common
 *                                 tangent of length l is a straight record,
 *                                 radius 999999, centre 999999 aside
 *   n                        out  number of records (set to 0 first)
 *   capacity                 in   records the table holds
 *   tol                      in   tolerance of the length and point tests
 * Returns 0 (n may be 0; identical and concentric circles give none); 1
 * when the table is full or cannot take the mirror images (the records
 * written stay, not mapped back). QX_ARGUMENT_ERROR (nothing written) when
 * capacity < 0. */
int32_t QX_JCL_OK5(const double* cx1, const double* cy1, const double* r1, const double* cx2,
                   const double* cy2, const double* r2, const double* l, double* records,
                   int32_t* n, const int32_t* capacity, const double* tol);

/* ---- JCL: circles tangent to a line and a circle ---------------------- */

/* The line runs through (x1, y1) and (x2, y2), directed from the first to
 * the second; left and right are meant along that direction. A line shorter
 * than 1e-6 has no direction and gives no circle. */

/* The circles touching the line at its point (px, py) and touching the
 * circle (cx, cy, cr).
 *   x1, y1, x2, y2              in   the line
 *   px, py                      in   the touching point on the line
 *   cx, cy, cr                  in   the circle
 *   tx1, ty1, xc1, yc1, r1      out  solution 1: touching point on the
 *                                    circle, centre, radius
 *   tx2, ty2, xc2, yc2, r2      out  solution 2, the same
 *   tol                         in   tolerance of the relation tests
 * Returns the number of solutions: 2 for a line missing the circle
 * (solution 1 encloses it, solution 2 touches it from outside) or cutting
 * it (two outside circles for P outside, two inside it for P inside, the
 * point circle at P for P on it); 1 for a touching line. Solutions not
 * counted are not written. */
int32_t QX_JCL_RC1(const double* x1, const double* y1, const double* x2, const double* y2,
                   const double* px, const double* py, const double* cx, const double* cy,
                   const double* cr, double* tx1, double* ty1, double* xc1, double* yc1,
                   double* r1, double* tx2, double* ty2, double* xc2, double* yc2, double* r2,
                   const double* tol);
/* The circles touching the circle (cx, cy, cr) at (px, py) and touching the
 * line; only the direction from (px, py) to the centre is used, so the
 * point need not lie on the circle.
 *   x1, y1, x2, y2              in   the line
 *   cx, cy, cr                  in   the circle
 *   px, py                      in   the touching point on the circle
 *   xc1, yc1, r1, xt1, yt1      out  solution 1: centre, radius (never
 *                                    negative), touching point on the line;
 *                                    it touches the line on its ray from the
 *                                    vertex V (where the circle's tangent at
 *                                    P meets the line) back towards (x1, y1)
 *   xc2, yc2, r2, xt2, yt2      out  solution 2, on the ray towards (x2, y2)
 *   tol                         in   tolerance of every comparison
 * Returns 0 (nothing written) when the line touches the circle at P, when
 * P lies at the centre or the line has no direction; 1 when the tangent at
 * P runs parallel to the line (solution 1 only: the circle on the diameter
 * from P to its foot) or when both solutions are one circle (P on the line:
 * the point circle at P, written twice); 2 for two circles. */
int32_t QX_JCL_RC2(const double* x1, const double* y1, const double* x2, const double* y2,
                   const double* cx, const double* cy, const double* cr, const double* px,
                   const double* py, double* xc1, double* yc1, double* r1, double* xt1,
                   double* yt1, double* xc2, double* yc2, double* r2, double* xt2, double* yt2,
                   const double* tol);
/* The circles of radius r touching the line and touching the circle from
 * outside (centre at cr + r from its centre) or lying inside it (cr - r).
 *   x1, y1, x2, y2              in   the line
 *   cx, cy, cr                  in   the circle
 *   r                           in   radius of the solutions
 *   rows[6, 8]                  out  one row per circle: centre x, y;
 *                                    touching point on the line (the foot
 *                                    of the centre); touching point on the
 *                                    circle. Those on the left parallel of
 *                                    the line before those on the right,
 *                                    outside before inside touching, of
 *                                    each pair the one farther along the
 *                                    line first
 *   tol                         in   tolerance (raised to 1e-7) of the
 *                                    touching tests
 * Returns the number of rows, 0 to 8; the table must hold 8 rows. */
int32_t QX_JCL_RC3(const double* x1, const double* y1, const double* x2, const double* y2,
                   const double* cx, const double* cy, const double* cr, const double* r,
                   double* rows, const double* tol);
/* The circles through a point tangent to the line and the circle.
 *   x1, y1, x2, y2              in   the line
 *   cx, cy, cr                  in   the circle
 *   px, py                      in   the point P
 *   records[7, capacity]        out  the solutions: centre, radius,
 *                                    touching point on the line, touching
 *                                    point on the circle; the radius is
 *                                    negative when P lies on the arc
 *                                    running counter-clockwise from the
 *                                    first touching point to the second
 *   n                           out  number of records (set to 0 first)
 *   capacity                    in   records the table holds (4 hold every
 *                                    solution)
 *   tol                         in   tolerance (raised to 1e-7)
 * P on the circle or on the line gives the circles touching there; every
 * other solution is searched for and delivered only when it passes through
 * P within max(tol, 0.001), once. Returns 0 (n may be 0: P beyond a line
 * that misses the circle, P inside a circle the line misses or touches, P
 * where a touching line meets it); 1 when the table is full (the records
 * written stay; those searched for not mapped back onto the line's frame).
 * QX_ARGUMENT_ERROR (nothing written) when capacity < 0. */
int32_t QX_JCL_RC4(const double* x1, const double* y1, const double* x2, const double* y2,
                   const double* cx, const double* cy, const double* cr, const double* px,
                   const double* py, double* records, int32_t* n, const int32_t* capacity,
                   const double* tol);

/* The circles tangent to the line and the circle whose arc running
 * clockwise from the first touching point to the second has the length l.
 *   x1, y1, x2, y2              in   the line
 *   cx, cy, cr                  in   the circle
 *   l                           in   arc length
 *   records[7, capacity]        out  the solutions (within max(tol, 0.001)
 *                                    of l): centre, radius, then the two
 *                                    touching points, one on the line and
 *                                    one on the circle, in the order in
 *                                    which the arc of length l runs
 *                                    clockwise; those found first, then
 *                                    the mirror image of each one in the
 *                                    perpendicular from the centre to the
 *                                    line (unless it lies on it)
 *   n                           out  number of records (set to 0 first)
 *   capacity                    in   records the table holds
 *   tol                         in   tolerance of the length and relation
 *                                    tests
 * Returns 0 (n may be 0); 1 when the table is full or cannot take the
 * mirror images (the records written stay, in the line's frame: x along it
 * from (x1, y1), y to its left). QX_ARGUMENT_ERROR (nothing written) when
 * capacity < 0. */
int32_t QX_JCL_RC5(const double* x1, const double* y1, const double* x2, const double* y2,
                   const double* cx, const double* cy, const double* cr, const double* l,
                   double* records, int32_t* n, const int32_t* capacity, const double* tol);

/* ---- JCL: circles tangent to an element, common tangent lines --------- */

/* An element is r1, r2, l, x, y, dx, dy: start radius (positive turning
 * clockwise, negative counter-clockwise, above 999995 straight), end radius,
 * length, start point, start tangent vector; it is taken without offset.
 * A station is the distance along it from its start. Common tangents are
 * segments of 4 doubles in segments[4, *]: the touching point on the first
 * object of the segment, then on the second. */

/* The circles touching the element where the perpendicular from (px, py)
 * meets it (its first foot, Q) and touching the line.
 *   r1, r2, l, x, y, dx, dy     in   the element
 *   px, py                      in   the point locating Q
 *   x1, y1, x2, y2              in   the line
 *   tol                         in   tolerance
 *   records[7, 2]               out  centre, radius, touching point on the
 *                                    line, Q
 *   n                           out  number of records, 0 to 2
 * The circles are those touching the element's osculating circle at Q (for
 * a straight: its tangent there): two, or one where the element's tangent
 * at Q runs parallel to the line or Q lies on it (a circle of radius 0),
 * none where the line is the element's tangent at Q. Returns 0; 1 (n not
 * written) when (px, py) has no foot on the element or the element cannot
 * be evaluated. */
int32_t QX_JCL_CA1(const double* r1, const double* r2, const double* l, const double* x,
                   const double* y, const double* dx, const double* dy, const double* px,
                   const double* py, const double* x1, const double* y1, const double* x2,
                   const double* y2, const double* tol, double* records, int32_t* n);
/* The same touching the circle (cx, cy, cr): records[7, 2] of centre,
 * radius, Q, touching point on the circle. Returns 0; 1 (n not written)
 * as QX_JCL_CA1. */
int32_t QX_JCL_CA2(const double* r1, const double* r2, const double* l, const double* x,
                   const double* y, const double* dx, const double* dy, const double* px,
                   const double* py, const double* cx, const double* cy, const double* cr,
                   const double* tol, double* records, int32_t* n);
/* The circles of radius r touching the element and the line, found by a
 * scan of the element's stations 0, 1, 2, ... and l.
 *   x1, y1, x2, y2              in   the line
 *   r1, r2, l, x, y, dx, dy     in   the element
 *   r                           in   radius of the solutions
 *   tol                         in   tolerance of the radius tests
 *   records[7, 4 (floor(l) + 2)]
 *                               out  centre, r, touching point on the
 *                                    element, touching point on the line;
 *                                    each circle once
 *   n                           out  number of records
 * Returns 0 (n = 0: no circle of radius r along the element);
 * QX_ARGUMENT_ERROR (nothing written) when l is not a number from 0 to
 * 100000. */
int32_t QX_JCL_CA3(const double* x1, const double* y1, const double* x2, const double* y2,
                   const double* r1, const double* r2, const double* l, const double* x,
                   const double* y, const double* dx, const double* dy, const double* r,
                   const double* tol, double* records, int32_t* n);
/* The same touching the circle (cx, cy, cr): records[7, 4 (floor(l) + 2)]
 * of centre, r, touching point on the element, on the circle. */
int32_t QX_JCL_CA4(const double* cx, const double* cy, const double* cr, const double* r1,
                   const double* r2, const double* l, const double* x, const double* y,
                   const double* dx, const double* dy, const double* r, const double* tol,
                   double* records, int32_t* n);
/* The common tangents of the circle and the element, found by a scan of
 * the element's stations 0, 1, 2, ... and l.
 *   cx, cy, r                   in   the circle
 *   r1, r2, l, x, y, dx, dy     in   the element
 *   tol                         in   tolerance (> 0) of the touching test
 *                                    and of the stations
 *   segments[4, floor(l) + 2]   out  touching point on the element, on the
 *                                    circle
 *   n                           out  number of segments
 * An element the evaluator refuses (equal finite radii) or without a
 * tangent line (length 0 or close to it) gives n = 0. Returns 0;
 * QX_ARGUMENT_ERROR (nothing written) when tol is not above 0 or l is not
 * a number from 0 to 100000. */
int32_t QX_JCL_RR2(const double* cx, const double* cy, const double* r, const double* r1,
                   const double* r2, const double* l, const double* x, const double* y,
                   const double* dx, const double* dy, const double* tol, double* segments,
                   int32_t* n);
/* The common tangents of element 1 (r1 .. dy) and element 2 (r1b .. dyb),
 * found by a scan of element 1: segments[4, floor(l) + 2] of touching
 * points on element 1, on element 2. Returns 0; QX_ARGUMENT_ERROR (nothing
 * written) as QX_JCL_RR2. */
int32_t QX_JCL_RR3(const double* r1, const double* r2, const double* l, const double* x,
                   const double* y, const double* dx, const double* dy, const double* r1b,
                   const double* r2b, const double* lb, const double* xb, const double* yb,
                   const double* dxb, const double* dyb, const double* tol, double* segments,
                   int32_t* n);
/* The common tangents of circle 1 and circle 2 into segments[4, 4]
 * (touching point on circle 1, on circle 2): four for circles apart (the
 * outer and the inner one, then the mirror image of each in the line of
 * centres, the inner one listed mirrored first), the two outer ones for
 * circles that cut or touch from outside, none for one circle inside the
 * other and for identical or concentric circles. n their number. Returns
 * 0. */
int32_t QX_JCL_RR4(const double* cx1, const double* cy1, const double* r1, const double* cx2,
                   const double* cy2, const double* r2, const double* tol, double* segments,
                   int32_t* n);

/* ---- JCL: transitions from an element through a circle ----------------- */

/* Clothoid 1 leaves the element (taken without offset) at Q, the foot of
 * the perpendicular from (px, py) on it, with the length lc into a circle
 * of radius r (> 0) about M; from that circle a second clothoid reaches a
 * line (QX_JCL_CA5) or an egg clothoid a second circle (QX_JCL_CA6), with
 * an arc of the circle about M between. Two records, one per turn side,
 * each with its own status. A record is doubles, slots from 1 (a point is
 * x then y):
 *   1-7    clothoid 1 (r1, r2, l, x, y, dx, dy): starts at Q; slot 3 is the
 *          length built (0 for |lc| < 0.1, a clothoid of length 0)
 *   8-14   QX_JCL_CA5: clothoid 2, from its end on the circle to the line;
 *          QX_JCL_CA6: the egg clothoid from the circle about M to the
 *          given circle
 *   15-16  M
 *   17-18  end point of clothoid 1 (on the circle about M)
 *   19-20  start point of the element of slots 8-14 (on that circle)
 *   21     the largest length of clothoid 1 between the element's radius at
 *          Q and r (-999999: none, or clothoid 1 leaves a tangent)
 *   22-23  QX_JCL_CA6 only: DMAX and DMIN, the window DMIN < d < DMAX of
 *          centre distances with an egg
 * Statuses: 0 built (every slot written); 1 (px, py) has no foot on the
 * element or the element cannot be evaluated; 2 clothoid 1 cannot be built
 * (lc above slot 21, r not positive, lc <= -0.1); 3 clothoid 2 would turn
 * through 3.13 rad or more; 4 the circle about M touches or cuts the line;
 * 5 the circles admit no egg. Slots a status does not name keep the
 * caller's values. */

/* Element - clothoid 1 - arc - clothoid 2 - line.
 *   r1, r2, l, x, y, dx, dy     in   the element
 *   x1, y1, x2, y2              in   the line (either order)
 *   r                           in   radius of the circle about M
 *   px, py                      in   the point locating Q
 *   lc                          in   length of clothoid 1
 *   record1[21], status1        out  first solution
 *   record2[21], status2        out  second solution
 * With Q on the side of the line where the element turns towards it
 * (after mirroring an element whose r1 is negative), clothoid 1 leaves the
 * element's osculating circle at Q, heading and curvature continuous,
 * record 1 forwards, record 2 backwards. On the other side it leaves the
 * tangent at Q from a straight end (record 1 backwards, record 2
 * forwards; slot 21 = -999999). Written only with status 0. Returns 0 with
 * both statuses; 1 (px, py) lies on the line within 0.001; 2 the line's
 * points coincide or are not numbers (nothing written with 1 and 2). */
int32_t QX_JCL_CA5(const double* r1, const double* r2, const double* l, const double* x,
                   const double* y, const double* dx, const double* dy, const double* x1,
                   const double* y1, const double* x2, const double* y2, const double* r,
                   const double* px, const double* py, const double* lc, double* record1,
                   int32_t* status1, double* record2, int32_t* status2);
/* Element - clothoid 1 - arc - egg clothoid - circle.
 *   r1, r2, l, x, y, dx, dy     in   the element
 *   cx, cy, cr                  in   the circle reached
 *   r                           in   radius of the circle about M
 *   px, py                      in   the point locating Q
 *   lc                          in   length of clothoid 1
 *   record1[23], status1        out  first solution (clothoid 1 forwards)
 *   record2[23], status2        out  second solution (backwards)
 * Clothoid 1 leaves the element's osculating circle at Q, heading and
 * curvature continuous; the egg turns the same way as clothoid 1. Slot 21
 * is written with statuses 0, 2 and 5; slots 15-16 and 22-23 with 0 and 5
 * (22-23 are 0 and 0 for cr not positive); the rest with 0 only. Returns
 * 0. */
int32_t QX_JCL_CA6(const double* r1, const double* r2, const double* l, const double* x,
                   const double* y, const double* dx, const double* dy, const double* cx,
                   const double* cy, const double* cr, const double* r, const double* px,
                   const double* py, const double* lc, double* record1, int32_t* status1,
                   double* record2, int32_t* status2);

/* ---- J: circles tangent to two circles by angular sweep --------------- */

/* Built-in tolerances and steps; no capacity is passed: the table must hold
 * the most records each routine writes (20, 10 and 5). Radii are never
 * signed. */

/* The circles tangent to two circles one of whose arcs between the touching
 * points has the length l, each followed by its mirror image in the line of
 * centres.
 *   l                  in   arc length
 *   x1, y1, r1         in   circle 1
 *   x2, y2, r2         in   circle 2
 *   records[7, 20]     out  the solutions, touching point on circle 1 first
 * Returns the number of records, or -1 (nothing written) when the centres
 * agree within 1e-5. */
int32_t QX_J_OKR3L(const double* l, const double* x1, const double* y1, const double* r1,
                   const double* x2, const double* y2, const double* r2, double* records);
/* The circles of radius r tangent to two circles.
 *   r                  in   radius
 *   x1, y1, r1         in   circle 1
 *   x2, y2, r2         in   circle 2
 *   records[7, 10]     out  the solutions (radius r), touching point on
 *                           circle 2 first: those touching circle 2 from
 *                           outside, then from inside, each group in order
 *                           clockwise from the lowest point of circle 2;
 *                           repeats (both touching points within r/1000)
 *                           once
 * Returns the number of records, or -1 (nothing written) when the centres
 * agree within 1e-5. */
int32_t QX_J_OKR3R(const double* r, const double* x1, const double* y1, const double* r1,
                   const double* x2, const double* y2, const double* r2, double* records);
/* The circles through a point tangent to two circles.
 *   px, py             in   the point
 *   x1, y1, r1         in   circle 1
 *   x2, y2, r2         in   circle 2
 *   records[7, 5]      out  the solutions, touching point on circle 2 first;
 *                           repeats once
 * Returns the number of records; 0 (nothing written) when P lies inside a
 * circle of two apart or touching circles, inside the inner one of nested
 * circles, or on both circles (tolerance 0.001). */
int32_t QX_J_OKR3U(const double* px, const double* py, const double* x1, const double* y1,
                   const double* r1, const double* x2, const double* y2, const double* r2,
                   double* records);

/* ---- J: stations of two radii on a clothoid --------------------------- */

/* The vertex of two tangents and the stations of the radii r1 and r2 on
 * the clothoid of parameter a (distance from its point of infinite radius).
 *   a                  in   clothoid parameter
 *   p1x, p1y           in   end point P1
 *   p2x, p2y           in   end point P2
 *   r1, r2             in   radius at P1 and at P2
 *   t1x, t1y           in   a second point of the tangent at P1
 *   t2x, t2y           in   a second point of the tangent at P2
 *   vx, vy             out  meeting point of the two tangents
 *                           (-1e9, -1e9 when they are parallel)
 *   l1, l2             out  a^2 / r1 and a^2 / r2 (1e9 for a radius within
 *                           0.001 of 0); l1 is negated when the vertex lies
 *                           left of P1 -> P2
 *   dr                 out  |r2 - r1|
 * Returns 0. */
int32_t QX_J_CLPA1(const double* a, const double* p1x, const double* p1y, const double* p2x,
                   const double* p2y, const double* r1, const double* r2, const double* t1x,
                   const double* t1y, const double* t2x, const double* t2y, double* vx,
                   double* vy, double* l1, double* l2, double* dr);

/* ---- JZ: single clothoids as points ----------------------------------- */

/* A single clothoid from its point of infinite radius fitted between two
 * tangents: its shape follows from the angles at P1 and P2 of the triangle
 * P1, P2, V (V where the tangents meet), its size from the chord. It is
 * found on a reference clothoid to 0.01 degree in the angles and written as
 * points from P1 to P2: P1, then a point each time the curve has run step
 * since the last one, then P2 (the last curve point may lie close to P2).
 * Status codes of QX_JZ_CLO3, QX_JZ_CLO3D and QX_JZ_CL3S:
 *   0  done
 *   1  the angles at P1 and P2 agree within 0.01 degree: a symmetric
 *      triangle has no such clothoid (nothing written)
 *   2  done, but the angle at the end with the smaller angle could not be
 *      met: the clothoid starts at its point of infinite radius there
 *      (QX_JZ_CL3S: also the shifted triangle placed by the fallback)
 *   3  side is not 1 or 2 (nothing written; QX_JZ_CLO3D, QX_JZ_CL3S)
 *   4  the point table is full: n = cap, the rows written so far stay,
 *      nothing else written
 *   5  no clothoid of these angles was found (nothing written)
 *   QX_ARGUMENT_ERROR  cap < 0 (nothing written)
 * The stations are distances from the clothoid's point of infinite radius;
 * s2 (of the end with the larger angle) lies one marching step (a / 10000)
 * short of that end. smax = 2.5065 a (tangent angle pi); triangles close to
 * symmetric are found beyond it, up to 9.0378 a. */

/* The clothoid in the triangle P1, P2, V.
 *   x1, y1 / x2, y2    in   end points P1 and P2
 *   x3, y3             in   V, where the tangents at P1 and P2 meet
 *   step               in   spacing of the points along the curve
 *   pts[2, cap]        out  points from P1 to P2
 *   n                  out  number of points
 *   cap                in   points pts holds
 *   a                  out  clothoid parameter
 *   s1, s2             out  stations of P1 and P2
 *   smax               out  2.5065 a
 *   t1x, t1y           out  a point close to P1 on its tangent, towards the
 *                           curve
 *   t2x, t2y           out  the same at P2 */
int32_t QX_JZ_CLO3(const double* x1, const double* y1, const double* x2, const double* y2,
                   const double* x3, const double* y3, const double* step, double* pts,
                   int32_t* n, const int32_t* cap, double* a, double* s1, double* s2,
                   double* smax, double* t1x, double* t1y, double* t2x, double* t2y);
/* The clothoid between the tangent lines P1-Q1 (at the start) and P2-Q2 (at
 * the end), its points offset sideways.
 *   p1x, p1y           in   start point P1
 *   q2x, q2y           in   a second point of the tangent at P2
 *   q1x, q1y           in   a second point of the tangent at P1
 *   p2x, p2y           in   end point P2
 *   off                in   offset of the points
 *   side               in   1: left of the travel from P1 to P2, 2: right
 *   step ... t2y       as QX_JZ_CLO3; pts holds the offset points, t1 and
 *                      t2 lie on the offset curve's end tangents */
int32_t QX_JZ_CLO3D(const double* p1x, const double* p1y, const double* q2x, const double* q2y,
                    const double* q1x, const double* q1y, const double* p2x, const double* p2y,
                    const double* off, const int32_t* side, const double* step, double* pts,
                    int32_t* n, const int32_t* cap, double* a, double* s1, double* s2,
                    double* smax, double* t1x, double* t1y, double* t2x, double* t2y);
/* The clothoid between the tangent lines P1-Q1 and P2-Q2 after both are
 * shifted parallel by off, arguments as QX_JZ_CLO3D. With c = side, turned
 * over (1 <-> 2) when the angle at P1 of the triangle P1, P2, V exceeds the
 * one at P2: c = 1 shifts the start line left of P1 -> Q1 and the end line
 * right of Q2 -> P2, c = 2 the start line right of P1 -> Q1 and the end
 * line left of Q2 -> P2. The points run from the shifted P1 to the shifted
 * P2. When the shifted triangle has no clothoid (5), the shape of the
 * unshifted triangle is placed onto the shifted one: 2, or the code 1, 4 or
 * 5 of that placement when it fails. */
int32_t QX_JZ_CL3S(const double* p1x, const double* p1y, const double* q2x, const double* q2y,
                   const double* q1x, const double* q1y, const double* p2x, const double* p2y,
                   const double* off, const int32_t* side, const double* step, double* pts,
                   int32_t* n, const int32_t* cap, double* a, double* s1, double* s2,
                   double* smax, double* t1x, double* t1y, double* t2x, double* t2y);
/* The egg clothoid joining two nested circles, its radius running from the
 * larger radius to the smaller, as points from circle 1 to circle 2, with
 * its mirror image in the line of the centres.
 *   x1, y1, r1         in   circle 1
 *   x2, y2, r2         in   circle 2
 *   step               in   spacing of the points along the curve
 *   dmax, dmin         out  the window of centre distances: dmax =
 *                           (1 - 1/k) rbig, dmin = q(k) rbig (k the ratio of
 *                           the radii; dmin = dmax when the ratio could not
 *                           be solved, about k > 12); always written
 *   a                  out  clothoid parameter
 *   s1, s2             out  stations of its ends on circle 1 and circle 2
 *   pts[2, cap]        out  points from circle 1 to circle 2
 *   ptsm[2, cap]       out  their mirror images, point for point
 *   n                  out  number of points in each table
 *   cap                in   points each table holds
 *   t1x, t1y           out  a point close to the end on circle 1 on the
 *                           clothoid's tangent there
 *   t2x, t2y           out  the same at the end on circle 2
 *   t1mx ... t2my      out  mirror images of t1 and t2
 * Returns 0; 1 no such clothoid: the centre distance is not strictly inside
 * (dmin, dmax) (equal radii, circles not nested) or the ratio was not solved
 * (only dmax and dmin written); 2 the tables are full (n = cap, the points
 * written so far and their mirror images stay); QX_ARGUMENT_ERROR cap < 0
 * (nothing written). */
int32_t QX_JZ_CLO4(const double* x1, const double* y1, const double* r1, const double* x2,
                   const double* y2, const double* r2, const double* step, double* dmax,
                   double* dmin, double* a, double* s1, double* s2, double* pts, double* ptsm,
                   int32_t* n, const int32_t* cap, double* t1x, double* t1y, double* t2x,
                   double* t2y, double* t1mx, double* t1my, double* t2mx, double* t2my);

/* ---- JCS: local-origin entries ------------------------------------------ */

/* QX_JCS_<item> takes exactly the arguments of QX_JCL_<item> (same order,
 * types and roles) and returns its result, but runs the construction in the
 * frame of one given point O: O and the other given points listed below are
 * translated by -O (on the entry's own copies: the caller's inputs are never
 * changed, not even in the last bit), the construction runs, and only when
 * it returns 0 are the output points listed translated back by +O. Radii,
 * lengths, angles, direction vectors, counts and flags are the same in both
 * frames. A result of 0 therefore equals QX_JCL_<item> on the inputs less O,
 * plus O on the listed outputs, bit for bit.
 *
 * Any other result leaves the outputs as the construction left them,
 * relative to O: also the results 1 to 3 of the B routines and of the C
 * routines other than C5, which report a tangent point outside its tangent
 * segment with every output written. Add O to those outputs to use them.
 *
 * For each entry: O, the other given points moved with it, and the outputs
 * moved back on 0 (record lists over the count written). Argument errors as
 * for the QX_JCL_ twin. */

/* O = (x1, y1); with it (x2, y2); back on 0: (e1x, e1y), (e2x, e2y). */
int32_t QX_JCS_A1(const double* x1, const double* y1, const double* r1, const double* x2,
                  const double* y2, const double* r2, double* dmax, double* dmin, double* e1r1,
                  double* e1r2, double* e1l, double* e1x, double* e1y, double* e1dx, double* e1dy,
                  double* e2r1, double* e2r2, double* e2l, double* e2x, double* e2y, double* e2dx,
                  double* e2dy);

/* O = (xc, yc); with it (xs, ys); back on 0: (xe, ye), (ex, ey). */
int32_t QX_JCS_A2(const double* xc, const double* yc, const double* rc, const double* xs,
                  const double* ys, const int32_t* t, const double* r2, const double* l,
                  double* lmax, double* xe, double* ye, double* er1, double* er2, double* el,
                  double* ex, double* ey, double* edx, double* edy);

/* O = (xc, yc); with it (xs, ys); back on 0: (xe, ye), (ex, ey). */
int32_t QX_JCS_A3(const double* xc, const double* yc, const double* rc, const double* xs,
                  const double* ys, const int32_t* t, const double* r2, const double* l,
                  double* lmax, double* xe, double* ye, double* er1, double* er2, double* el,
                  double* ex, double* ey, double* edx, double* edy);

/* O = (xc, yc); with it (xs, ys); back on 0: (xe, ye), (ex, ey). */
int32_t QX_JCS_A2F(const double* xc, const double* yc, const double* rc, const double* xs,
                   const double* ys, const int32_t* t, const double* r2, double* p, double* xe,
                   double* ye, double* er1, double* er2, double* el, double* ex, double* ey,
                   double* edx, double* edy);

/* O = (x1, y1); with it (x2, y2); back on 0: (a4, a5), (b4, b5). */
int32_t QX_JCS_A4(const double* x1, const double* y1, const double* r1, const double* x2,
                  const double* y2, const double* r2, const double* l1, const double* l2,
                  const int32_t* side, double* a1, double* a2, double* a3, double* a4, double* a5,
                  double* a6, double* a7, double* b1, double* b2, double* b3, double* b4,
                  double* b5, double* b6, double* b7);

/* O = (x1, y1); with it (x2, y2); back on 0: (a4, a5), (b4, b5). */
int32_t QX_JCS_A5(const double* x1, const double* y1, const double* r1, const double* x2,
                  const double* y2, const double* r2, const double* l, const double* rm,
                  const int32_t* side, double* a1, double* a2, double* a3, double* a4, double* a5,
                  double* a6, double* a7, double* b1, double* b2, double* b3, double* b4,
                  double* b5, double* b6, double* b7);

/* O = (x1, y1); with it (x2, y2); back on 0: (a4, a5), (b4, b5). */
int32_t QX_JCS_A6(const double* x1, const double* y1, const double* r1, const double* x2,
                  const double* y2, const double* r2, const double* l, const double* rm,
                  const int32_t* side, double* a1, double* a2, double* a3, double* a4, double* a5,
                  double* a6, double* a7, double* b1, double* b2, double* b3, double* b4,
                  double* b5, double* b6, double* b7);

/* O = (x1, y1); with it (x2, y2); back on 0: (e1x, e1y), (e2x, e2y). */
int32_t QX_JCS_A7(const double* x1, const double* y1, const double* r1, const double* x2,
                  const double* y2, const double* r2, const double* q, const double* rm,
                  const int32_t* side, double* e1r1, double* e1r2, double* e1l, double* e1x,
                  double* e1y, double* e1dx, double* e1dy, double* e2r1, double* e2r2,
                  double* e2l, double* e2x, double* e2y, double* e2dx, double* e2dy);

/* O = (x1, y1); with it (x2, y2); back on 0: (a4, a5), (xa, ya), (xb, yb),
 * (b4, b5). */
int32_t QX_JCS_A8(const double* x1, const double* y1, const double* r1, const double* x2,
                  const double* y2, const double* r2, const double* l1, const double* l2,
                  const double* rm, const int32_t* side, double* a1, double* a2, double* a3,
                  double* a4, double* a5, double* a6, double* a7, double* xa, double* ya,
                  double* xb, double* yb, double* ra, double* la, double* b1, double* b2,
                  double* b3, double* b4, double* b5, double* b6, double* b7);

/* O = (x1, y1); with it (x2, y2); back on 0: (a4, a5), (xa, ya), (xb, yb). */
int32_t QX_JCS_A80(const double* x1, const double* y1, const double* r1, const double* x2,
                   const double* y2, const double* r2, const double* l, const double* rm,
                   const int32_t* side, double* a1, double* a2, double* a3, double* a4,
                   double* a5, double* a6, double* a7, double* xa, double* ya, double* xb,
                   double* yb, double* ra, double* la, double* tx, double* ty);

/* O = (x1, y1); with it (x2, y2); back on 0: (a4, a5), (xa, ya), (xb, yb). */
int32_t QX_JCS_A81(const double* x1, const double* y1, const double* r1, const double* x2,
                   const double* y2, const double* r2, const double* l, const double* rm,
                   const int32_t* side, double* a1, double* a2, double* a3, double* a4,
                   double* a5, double* a6, double* a7, double* xa, double* ya, double* xb,
                   double* yb, double* ra, double* la);

/* O = (x1, y1); with it (x2, y2); back on 0: the clothoid's start, its end
 * and the arc's contact with circle 2 (values 4-5, 8-9, 10-11) of list[1..n]. */
int32_t QX_JCS_A83(const double* x1, const double* y1, const double* r1, const double* x2,
                   const double* y2, const double* r2, const double* l, double* rm, double* list,
                   int32_t* n, const int32_t* cap);

/* O = (x1, y1); with it (x2, y2); back on 0: (xc1, yc1), (xc2, yc2), (ex,
 * ey). */
int32_t QX_JCS_A9(const double* r1, const double* x1, const double* y1, const double* r2,
                  const double* x2, const double* y2, const int32_t* t, const double* l,
                  double* lmax, double* xc1, double* yc1, double* xc2, double* yc2, double* er1,
                  double* er2, double* el, double* ex, double* ey, double* edx, double* edy);

/* O = (x1, y1); with it (x2, y2), (x3, y3); back on 0: (x, y). */
int32_t QX_JCS_A10(const double* x1, const double* y1, const double* x2, const double* y2,
                   const double* x3, const double* y3, double* r1, double* r2, double* l,
                   double* x, double* y, double* dx, double* dy);

/* O = (x1, y1); with it (x2, y2); back on 0: (ex, ey). */
int32_t QX_JCS_A11(const double* x1, const double* y1, const double* x2, const double* y2,
                   const double* dx, const double* dy, const double* v, double* er1, double* er2,
                   double* el, double* ex, double* ey, double* edx, double* edy);

/* O = (x1, y1); with it (xv, yv), (x2, y2); back on 0: (xc, yc), (e1x, e1y),
 * (e2x, e2y). */
int32_t QX_JCS_B1(const double* x1, const double* y1, const double* xv, const double* yv,
                  const double* x2, const double* y2, const double* r, double* xc, double* yc,
                  double* shift, double* apex, double* e1r1, double* e1r2, double* e1l, double* e1x,
                  double* e1y, double* e1dx, double* e1dy, double* e2r1, double* e2r2, double* e2l,
                  double* e2x, double* e2y, double* e2dx, double* e2dy);

/* O = (x1, y1); with it (xv, yv), (x2, y2), (xt, yt); back on 0: (xc, yc),
 * (e1x, e1y), (e2x, e2y). */
int32_t QX_JCS_B2(const double* x1, const double* y1, const double* xv, const double* yv,
                  const double* x2, const double* y2, const double* xt, const double* yt,
                  double* xc, double* yc, double* shift, double* apex, double* e1r1, double* e1r2,
                  double* e1l, double* e1x, double* e1y, double* e1dx, double* e1dy, double* e2r1,
                  double* e2r2, double* e2l, double* e2x, double* e2y, double* e2dx, double* e2dy);

/* O = (x1, y1); with it (xv, yv), (x2, y2), (xt, yt); back on 0: (xc, yc),
 * (e1x, e1y), (e2x, e2y). */
int32_t QX_JCS_B3(const double* x1, const double* y1, const double* xv, const double* yv,
                  const double* x2, const double* y2, const double* xt, const double* yt,
                  double* xc, double* yc, double* shift, double* apex, double* e1r1, double* e1r2,
                  double* e1l, double* e1x, double* e1y, double* e1dx, double* e1dy, double* e2r1,
                  double* e2r2, double* e2l, double* e2x, double* e2y, double* e2dx, double* e2dy);

/* O = (x1, y1); with it (xv, yv), (x2, y2); back on 0: (xc, yc), (e1x, e1y),
 * (e2x, e2y). */
int32_t QX_JCS_B4(const double* x1, const double* y1, const double* xv, const double* yv,
                  const double* x2, const double* y2, const double* lt, double* r, double* xc,
                  double* yc, double* shift, double* apex, double* e1r1, double* e1r2, double* e1l,
                  double* e1x, double* e1y, double* e1dx, double* e1dy, double* e2r1, double* e2r2,
                  double* e2l, double* e2x, double* e2y, double* e2dx, double* e2dy);

/* O = (x1, y1); with it (xv, yv), (x2, y2), (px, py); back on 0: (xc, yc),
 * (e1x, e1y), (e2x, e2y). */
int32_t QX_JCS_B5(const double* x1, const double* y1, const double* xv, const double* yv,
                  const double* x2, const double* y2, const double* px, const double* py,
                  const double* k, double* xc, double* yc, double* shift1, double* s1,
                  double* shift2, double* s2, double* e1r1, double* e1r2, double* e1l, double* e1x,
                  double* e1y, double* e1dx, double* e1dy, double* e2r1, double* e2r2, double* e2l,
                  double* e2x, double* e2y, double* e2dx, double* e2dy);

/* O = (x1, y1); with it (xv, yv), (x2, y2); back on 0: (xc, yc), (e1x, e1y),
 * (e2x, e2y). */
int32_t QX_JCS_B7(const double* x1, const double* y1, const double* xv, const double* yv,
                  const double* x2, const double* y2, const double* r, const double* k, double* xc,
                  double* yc, double* shift1, double* s1, double* shift2, double* s2, double* e1r1,
                  double* e1r2, double* e1l, double* e1x, double* e1y, double* e1dx, double* e1dy,
                  double* e2r1, double* e2r2, double* e2l, double* e2x, double* e2y, double* e2dx,
                  double* e2dy);

/* O = (x1, y1); with it (xv, yv), (x2, y2); back on 0: (xc, yc), (e1x, e1y),
 * (e2x, e2y). */
int32_t QX_JCS_B8(const double* x1, const double* y1, const double* xv, const double* yv,
                  const double* x2, const double* y2, double* r, double* xc, double* yc,
                  double* shift1, double* s1, double* shift2, double* s2, double* e1r1,
                  double* e1r2, double* e1l, double* e1x, double* e1y, double* e1dx, double* e1dy,
                  double* e2r1, double* e2r2, double* e2l, double* e2x, double* e2y, double* e2dx,
                  double* e2dy);

/* O = (x1, y1); with it (xv, yv), (x2, y2), (px, py); back on 0: (xc, yc),
 * (e1x, e1y), (e2x, e2y). */
int32_t QX_JCS_B9(const double* x1, const double* y1, const double* xv, const double* yv,
                  const double* x2, const double* y2, const double* px, const double* py,
                  const double* k, double* xc, double* yc, double* shift1, double* s1,
                  double* shift2, double* s2, double* e1r1, double* e1r2, double* e1l, double* e1x,
                  double* e1y, double* e1dx, double* e1dy, double* e2r1, double* e2r2, double* e2l,
                  double* e2x, double* e2y, double* e2dx, double* e2dy);

/* O = (x1, y1); with it (xv, yv), (x2, y2); back on 0: (xc, yc), (t1x, t1y),
 * (t2x, t2y). */
int32_t QX_JCS_C1(const double* x1, const double* y1, const double* xv, const double* yv,
                  const double* x2, const double* y2, double* r, double* xc, double* yc,
                  double* t1x, double* t1y, double* t2x, double* t2y, double* lc);

/* O = (x1, y1); with it (xv, yv), (x2, y2); back on 0: (xc, yc), (t1x, t1y),
 * (t2x, t2y). */
int32_t QX_JCS_C2(const double* x1, const double* y1, const double* xv, const double* yv,
                  const double* x2, const double* y2, double* r, double* xc, double* yc,
                  double* t1x, double* t1y, double* t2x, double* t2y, const double* lc);

/* O = (x1, y1); with it (xv, yv), (x2, y2), (t1x, t1y); back on 0: (xc, yc),
 * (t2x, t2y). */
int32_t QX_JCS_C3(const double* x1, const double* y1, const double* xv, const double* yv,
                  const double* x2, const double* y2, double* r, double* xc, double* yc,
                  const double* t1x, const double* t1y, double* t2x, double* t2y, double* lc);

/* O = (x1, y1); with it (xv, yv), (x2, y2), (t2x, t2y); back on 0: (xc, yc),
 * (t1x, t1y). */
int32_t QX_JCS_C4(const double* x1, const double* y1, const double* xv, const double* yv,
                  const double* x2, const double* y2, double* r, double* xc, double* yc,
                  double* t1x, double* t1y, const double* t2x, const double* t2y, double* lc);

/* O = (x1, y1); with it (xv, yv), (x2, y2); back on 0: (xc, yc), (t1x, t1y),
 * (t2x, t2y). */
int32_t QX_JCS_C2P(const double* x1, const double* y1, const double* xv, const double* yv,
                   const double* x2, const double* y2, const double* lc, double* r, double* xc,
                   double* yc, double* t1x, double* t1y, double* t2x, double* t2y, double* lcabs);

/* O = (x1, y1); with it (xv, yv), (x2, y2), (px, py); back on 0: (xc, yc),
 * (ox, oy). */
int32_t QX_JCS_C3P(const double* x1, const double* y1, const double* xv, const double* yv,
                   const double* x2, const double* y2, double* r, double* xc, double* yc,
                   const double* px, const double* py, double* ox, double* oy, double* lc);

/* O = (x1, y1); with it (xv, yv), (x2, y2), (px, py); back on 0: (xc, yc),
 * (ox, oy). */
int32_t QX_JCS_C4P(const double* x1, const double* y1, const double* xv, const double* yv,
                   const double* x2, const double* y2, double* r, double* xc, double* yc,
                   double* ox, double* oy, const double* px, const double* py, double* lc);

/* O = (x1, y1); with it (xv, yv), (x2, y2), (px, py); back on 0: (xc, yc),
 * (t1x, t1y), (t2x, t2y). */
int32_t QX_JCS_C5(const double* x1, const double* y1, const double* xv, const double* yv,
                  const double* x2, const double* y2, const double* px, const double* py,
                  double* r, double* xc, double* yc, double* t1x, double* t1y, double* t2x,
                  double* t2y, double* lc);

/* O = (x1, y1); with it (x2, y2), (x, y), (px, py); back on 0: centres and
 * touching points of records[1..n]. */
int32_t QX_JCS_CA1(const double* r1, const double* r2, const double* l, const double* x,
                   const double* y, const double* dx, const double* dy, const double* px,
                   const double* py, const double* x1, const double* y1, const double* x2,
                   const double* y2, const double* tol, double* records, int32_t* n);

/* O = (cx, cy); with it (x, y), (px, py); back on 0: centres and touching
 * points of records[1..n]. */
int32_t QX_JCS_CA2(const double* r1, const double* r2, const double* l, const double* x,
                   const double* y, const double* dx, const double* dy, const double* px,
                   const double* py, const double* cx, const double* cy, const double* cr,
                   const double* tol, double* records, int32_t* n);

/* O = (x1, y1); with it (x2, y2), (x, y); back on 0: centres and touching
 * points of records[1..n]. */
int32_t QX_JCS_CA3(const double* x1, const double* y1, const double* x2, const double* y2,
                   const double* r1, const double* r2, const double* l, const double* x,
                   const double* y, const double* dx, const double* dy, const double* r,
                   const double* tol, double* records, int32_t* n);

/* O = (cx, cy); with it (x, y); back on 0: centres and touching points of
 * records[1..n]. */
int32_t QX_JCS_CA4(const double* cx, const double* cy, const double* cr, const double* r1,
                   const double* r2, const double* l, const double* x, const double* y,
                   const double* dx, const double* dy, const double* r, const double* tol,
                   double* records, int32_t* n);

/* O = (x1, y1); with it (x2, y2), (x, y), (px, py); back on 0: the points
 * of record1 when status1 is 0, of record2 when status2 is 0. */
int32_t QX_JCS_CA5(const double* r1, const double* r2, const double* l, const double* x,
                   const double* y, const double* dx, const double* dy, const double* x1,
                   const double* y1, const double* x2, const double* y2, const double* r,
                   const double* px, const double* py, const double* lc, double* record1,
                   int32_t* status1, double* record2, int32_t* status2);

/* O = (cx, cy); with it (x, y), (px, py); back on 0: the points of record1
 * when status1 is 0, of record2 when status2 is 0. */
int32_t QX_JCS_CA6(const double* r1, const double* r2, const double* l, const double* x,
                   const double* y, const double* dx, const double* dy, const double* cx,
                   const double* cy, const double* cr, const double* r, const double* px,
                   const double* py, const double* lc, double* record1, int32_t* status1,
                   double* record2, int32_t* status2);

/* ======================================================================= */
/* 10  Splines, route stationing and profiles                              */
/* ======================================================================= */

/* ---- NJ: tangent-node splines ------------------------------------------ */

/* A spline record, double[22], describes one curve of conic arcs from N1 to
 * N2 through up to three pass-through nodes:
 *   [1..4]    N1 x, y, tx, ty  start node, tangent into the curve
 *   [5..8]    N2 x, y, tx, ty  end node, tangent pointing back into the curve
 *   [9..12]   N3 x, y, tx, ty  first pass-through node (absent: x null; one
 *                              arc whose tangent vertex is N3: tx null)
 *   [13..16]  N4               second (the inflection of an S), or absent
 *   [17..20]  N5               third, or absent
 *   [21], [22]                 end values at N1 and N2: the signed radius of
 *                              the curve that adjoins there (> 0 turning
 *                              clockwise), or null
 * The curve runs N1, N3, N4, N5, N2 over the present nodes: a straight (N3
 * absent), one arc (N3 without tangent), two arcs turning one way (N4
 * absent), or four arcs forming an S. Only the direction of a tangent
 * matters. A value is null for a marker m when it is >= m - 10 (m > 0) or
 * <= m + 10 (m < 0); with m = 0 nothing is null. Records built here use
 * -999999 (QX_NO_VALUE) for every absent value.
 *
 * A chain, double[16, n], holds one record of 16 values per node: the node
 * (x, y, tangent in the forward direction) and the N3, N4, N5 of the span
 * that starts there; span k runs from node k to node k + 1.
 *
 * Each arc (start node P, tangent vertex W, end node Q) is the rational
 * quadratic Bezier curve P, W, Q of weight sqrt(2)/2: the affine image of a
 * quarter circle. A record is valid when its arcs turn consistently: the
 * arcs of a two-arc record one way, the first two arcs of an S one way and
 * the last two the other. Curvatures are 1/radius, positive where the curve
 * turns clockwise (x to the right, y up). Coordinates far from the origin
 * (national grids) are handled relative to the first node. */

/* The record of a curve from P1 = (x1, y1), leaving along (tx1, ty1), to
 * P2 = (x2, y2), arriving against (tx2, ty2) (the tangent at P2 points back
 * into the curve), with handle lengths l1 and l2 (the distances of the
 * first and last control points from the ends). The shape follows the tips
 * P1 + T1 and P2 + T2 against the chord (tolerance 0.001):
 *   - both on the chord's line: a straight (N1 = P1 with T1, N2 = P2 with
 *     T2, N3 to N5 absent);
 *   - on one side, or exactly one on the line: one bend of two arcs. The
 *     first handle is at most 0.9 times the chord; a handle that would reach
 *     the meeting point of the tangent lines stops at 0.9 of the way to it.
 *     N3 divides the line between the two control points in the ratio of
 *     the handles. With one tip on the chord's line no consistent bend
 *     exists: the record is then not valid;
 *   - on opposite sides: an S of four arcs whose inflection N4 lies on the
 *     chord, dividing it in the ratio of the handles. The handle pointing
 *     towards the tangents' meeting point stops at 0.9 of the way to it, and
 *     handles whose sum, projected on the chord, would reach 0.9 of it are
 *     shortened in proportion. The inflection tangent runs from a vertex on
 *     the chord's parallel through the first control point to one on the
 *     parallel through the last, each before or after N4 along the chord;
 *     N3 and N5 touch those parallels.
 * Equal end points, a zero tangent, a handle not above 0 (or not a number)
 * or S tangents on one line give the straight record.
 *   record[22]  out  the record; values 21 and 22 both = e
 * Returns 0. */
int32_t QX_NJ_SPL0(const double* x1, const double* y1, const double* tx1, const double* ty1,
                   const double* l1, const double* x2, const double* y2, const double* tx2,
                   const double* ty2, const double* l2, double* record, const double* e);
/* As QX_NJ_SPL0 with separate end values: value 21 = e1, value 22 = e2. */
int32_t QX_NJ_SP00(const double* x1, const double* y1, const double* tx1, const double* ty1,
                   const double* e1, const double* x2, const double* y2, const double* tx2,
                   const double* ty2, const double* e2, const double* l1, const double* l2,
                   double* record);

/* A smooth chain of splines through n nodes.
 *   nodes[6, n]     in-out  per node x, y, tx, ty (forward tangent; tx null
 *                           for -999999: none given), e1, e2
 *   n               in      the number of nodes
 *   records[16, n]  out     the chain: records 1 to n - 1 the spans, record
 *                           n values 1-4 the last node (values 5-16 of
 *                           record n are not written)
 * Each span k becomes a straight, one arc, two arcs or an S. e1 of node k
 * is the greatest distance of a single arc's shoulder from span k's chord;
 * a span whose single arc bulges more becomes two arcs touching the chord's
 * parallel at distance e1. An S-shaped span touches the parallel at e1 on
 * its first side and the one at e2 on the other. A node's tangent (and the
 * next node's with it) becomes half the span's chord vector when it is not
 * given (or not finite), when its e1 or e2 is not above 0, or when it lies
 * along the chord; an open chain's last node without tangent takes half the
 * last chord vector. When node n equals node 1 (within 0.001 per axis) the
 * chain is closed and node n takes node 1's tangent. Defaulted tangents are
 * written back into nodes. A span with exactly one tangent along its chord
 * is a straight.
 * Returns 0 (nothing read or written for n < 2); QX_ARGUMENT_ERROR for
 * n < 0. */
int32_t QX_NJ_SPL5(double* nodes, const int32_t* n, double* records);

/* Reading the pass-through nodes of a record: N3 (QX_NJ_EXV3), N4 (EXV4),
 * N5 (EXV5), as (x, y) and the stored tangent scaled to the length given
 * (a zero tangent gives (0, 0); a node without tangent, N3 of a one-arc
 * record, gives the stored null values as they are). Absence by marker.
 * Returns 0; 1 when the node is absent (only x written: its null value). */
int32_t QX_NJ_EXV3(const double* record, double* x, double* y, double* tx, double* ty,
                   const double* length, const double* marker);
int32_t QX_NJ_EXV4(const double* record, double* x, double* y, double* tx, double* ty,
                   const double* length, const double* marker);
int32_t QX_NJ_EXV5(const double* record, double* x, double* y, double* tx, double* ty,
                   const double* length, const double* marker);
/* Moving N3 (QX_NJ_INV3), N4 (INV4) or N5 (INV5) of a record to (x, y)
 * with the tangent (tx, ty) (a null tx makes N3 a tangent vertex: one arc).
 * The move is kept only when the record stays valid (every arc turning its
 * way, every tangent vertex formed). Returns 0; 1 the node is absent; 2
 * rejected. On 1 and 2 the record is unchanged bit for bit; values 21 and
 * 22 are never touched. */
int32_t QX_NJ_INV3(double* record, const double* x, const double* y, const double* tx,
                   const double* ty, const double* marker);
int32_t QX_NJ_INV4(double* record, const double* x, const double* y, const double* tx,
                   const double* ty, const double* marker);
int32_t QX_NJ_INV5(double* record, const double* x, const double* y, const double* tx,
                   const double* ty, const double* marker);
/* Node k of span j of a chain: k = 1 the span's start node, 2 its N3, 3 its
 * N4, 4 its N5; read as QX_NJ_EXV3 does.
 *   records[16, j]  in  the chain (only record j is read)
 * Returns 0; 1 when k lies outside 1..4 (nothing written) or the node is
 * absent (only x written); QX_ARGUMENT_ERROR when j < 1 or j = INT32_MAX. */
int32_t QX_NJ_EXVS(const double* records, const int32_t* j, const int32_t* k, double* x, double* y,
                   double* tx, double* ty, const double* length, const double* marker);
/* Moving node k of span j (numbered as in QX_NJ_EXVS). k = 1 sets only the
 * start node's tangent (x, y not read), which is also the end tangent of
 * span j - 1; no check is made. k = 2..4 move the node as QX_NJ_INV3 does,
 * kept only when span j stays valid.
 *   records[16, j + 1]  in-out  the chain (record j + 1 is read for k >= 2)
 * Returns 0; 1 when k lies outside 1..4 or the move is rejected; 2 when the
 * node is absent; nothing is written unless 0. QX_ARGUMENT_ERROR when
 * j < 1 or j = INT32_MAX. */
int32_t QX_NJ_INVS(double* records, const double* x, const double* y, const double* tx,
                   const double* ty, const int32_t* j, const int32_t* k, const double* marker);
/* The point (x, y) at the distance from (x0, y0) towards (x1, y1); when
 * (x1, y1) equals (x0, y0) within 0.001 in x and in y, along (dx, dy)
 * instead ((x0, y0) itself when that direction is zero too). Returns 0. */
int32_t QX_NJ_GIRV(const double* x0, const double* y0, const double* dx, const double* dy,
                   const double* x1, const double* y1, const double* distance, double* x,
                   double* y);

/* Samples a record into rows (x, y, curvature) at equal steps of the
 * reference angle along each arc: an arc is a quarter circle's affine image,
 * sampled at 0, step, 2 step, ... degrees short of 90 and at its end. Rows
 * between arcs that turn the same way carry the curvature there (from both
 * sides); the inflection of an S carries 0. The first and last rows carry
 * the end curvatures: that of the circle through a point of the adjoining
 * circle (radius: the end value), the node and a point of the spline, one
 * step either side of the node; 0 when the spline's end arc turns against
 * the end value's sign; the spline's own curvature at the node when the end
 * value is absent (null for the marker by its magnitude, 0 or not finite),
 * except on a straight (0). With a negative marker every end value counts.
 * A straight gives its two end rows.
 *   record[22]               in   the record
 *   step                     in   degrees, above 0
 *   rows[3, capacity], count out  the rows
 *   table[2, capacity / 2]   -    work array of the interface (not used)
 * At most capacity / 2 points per arc (capacity / 4 for four arcs): with
 * more, the step becomes 90 / (share - 1). Returns 0; 1 to 6 the record is
 * not valid (the codes of its polygon: 1 the tangents at N1 and N3 do not
 * meet, 2 the first arc turns the wrong way, 3 the tangents at N2 and N3,
 * N3 and N4 or N4 and N5 do not meet, or N4 comes without N5, 4 the second
 * or third arc turns the wrong way, 5 the tangents at N5 and N2 do not meet,
 * 6 the last arc turns the wrong way); 1 also when the rows do not fit
 * (capacity below 2 for a straight, 3 for one or two arcs, 5 for four: with
 * a capacity of 5 or more, 1 always means the record). Nothing is written
 * unless 0. QX_ARGUMENT_ERROR when capacity < 0 or step is not above 0. */
int32_t QX_NJ_SPLS(const double* record, const double* step, double* rows, int32_t* count,
                   const int32_t* capacity, double* table, const double* marker);
/* Samples a chain of n records span after span into one list of rows, as
 * QX_NJ_SPLS samples each span alone (up to 1801 points per arc: a step
 * below 0.05 degrees is widened to 90/1800), the spans sharing their node
 * rows; node rows carry curvature 0.
 *   records[16, n]            in   the chain; spans 1 to n - 1 are sampled
 *   step                      in   degrees, above 0
 *   rows[3, capacity], count  out  the rows (count 0 for n < 2)
 * Returns 0; 1 when the next span's rows do not fit; -k when span k is not
 * valid; the rows of the spans before remain (count says how many).
 * QX_ARGUMENT_ERROR when n < 0, capacity < 0 or step is not above 0. */
int32_t QX_NJ_SPLP(const double* records, const int32_t* n, const double* step, double* rows,
                   int32_t* count, const int32_t* capacity);
/* The smallest (kmin at (xmin, ymin)) and the largest (kmax at (xmax,
 * ymax)) signed curvature of a record, among its nodes, the junctions of
 * arcs turning one way, the point of greatest curvature inside each arc
 * (found by halving the reference angle, 17 times at most) and the end
 * curvatures (as QX_NJ_SPLS gives them for a step of 1 degree); the first
 * of equal values wins. A straight has 0 at N1 besides its end curvatures.
 * Returns 0; 1 to 6 (nothing written) when the record is not valid (the
 * codes of QX_NJ_SPLS). */
int32_t QX_NJ_SPLM(const double* record, double* xmin, double* ymin, double* kmin, double* xmax,
                   double* ymax, double* kmax, const double* marker);

/* Point and segment queries of a record (absent values -999999). A record
 * that is not valid (its arcs do not turn consistently) has no feet, no
 * crossings and no points. Tolerances are strict; the side tests that
 * place a point on a normal measure the distance along y (along x for a
 * vertical normal), so they are stricter on steep normals. The queries
 * take a bounded number of steps whatever the tolerance (0 included) or the
 * point. */

/* The feet of the perpendiculars from (x, y) on the curve: on each arc the
 * point whose normal passes through (x, y) (the nearest point of the arc
 * whenever that lies inside it), an end node when (x, y) lies on its normal
 * within tol, none when (x, y) lies before the arc's start or beyond its
 * end; on a straight the foot on the chord. Feet equal within tol in x and
 * y are listed once (a node shared by two arcs).
 *   feet[2, 10]  out  (x, y) of each foot; the table needs 10 columns
 *   count        out  0 to 4
 * Returns 0. */
int32_t QX_NJ_SPNO(const double* record, const double* x, const double* y, double* feet,
                   int32_t* count, const double* tol);
/* The nearest of those feet (the first of equally near ones), or with none
 * the nearer end node (N1 on a tie, or for a point that is not a number).
 * Returns 0. */
int32_t QX_NJ_SPNX(const double* record, const double* x, const double* y, double* fx,
                   double* fy, const double* tol);
/* At a point (x, y) of the curve (on an arc within 0.001 of the arc scaled
 * to a quarter circle of radius 100; on a straight's chord within 0.001):
 * the tangent (tx, ty) of the given length in the direction of travel and
 * the normal (nx, ny) of that length to its left. At a node shared by two
 * arcs, the earlier arc's vectors. Returns 0; 1 when the point is not on
 * the curve; 1 to 6 when the record is not valid (the codes of
 * QX_NJ_SPLS). The vectors are written on 0 only. */
int32_t QX_NJ_SPWW(const double* record, const double* x, const double* y, const double* length,
                   double* tx, double* ty, double* nx, double* ny);
/* The points where the curve meets the segment from (ax, ay) to (bx, by):
 * on each arc up to two crossings (a tangent touch counts once), and a node
 * where the segment passes through it or ends there; points equal within
 * tol in x and y listed once, and only those within the segment's box
 * widened by tol. On a straight the meet of the two lines within the chord's
 * box (none for parallel lines, also along the chord).
 *   points[2, 8]  out  (x, y) of each crossing; the table needs 8 columns
 *   count         out  0 to 8
 * Returns 0. */
int32_t QX_NJ_SPR(const double* record, const double* ax, const double* ay, const double* bx,
                  const double* by, double* points, int32_t* count, const double* tol);
/* Whether (x, y) lies on the curve, and its signed curvature there. On an
 * arc the tolerance applies after the arc is scaled to a quarter circle of
 * radius 100, so the same tol is a smaller distance on a smaller arc. The
 * curvature is the arc's one-degree curvature at the point; at the node
 * between two arcs that turn the same way, the curvature across the
 * junction; at the S's inflection, the earlier arc's at its end. On a
 * straight: 0 on the chord (within tol, and its box). Returns 0; 1 when the
 * point is not on the curve (curvature not written). */
int32_t QX_NJ_SPRC(const double* record, const double* x, const double* y, const double* tol,
                   double* curvature);

/* ---- NJ, JV, SS: route stationing and element lists -------------------- */

/* A route is a vertex table v[4, nv]: per vertex x, y, then a3 and a4
 * describing the element to the next vertex. A value is null when it lies
 * within 10 of the caller's marker nullv on the marker's side (x >= nullv -
 * 10 for a positive marker, x <= nullv + 10 for a negative one; nothing is
 * null for the marker 0). a3 null: a straight; a3 a bulge (tan of a quarter
 * of the central angle, > 0 counter-clockwise) and a4 null: an arc; both
 * present: a clothoid from the vertex to the next whose end tangents meet at
 * (a3, a4), the element QX_JCL_A10 fits. An arc of bulge 0 or without a
 * finite circle, and a clothoid that cannot be fitted, are taken as the
 * straight between their vertices; an arc of more than half a circle is as
 * long as the arc it draws. Stations run along the route from its first
 * vertex; offsets are negative left of the direction of travel and positive
 * right. The values of the last vertex beyond x, y are not read. Routines
 * work relative to the first vertex, so a route at national-grid coordinates
 * answers as one at the origin. */

/* The station of every vertex: st[1] = 0, st[i + 1] = st[i] + the length of
 * element i. Nothing is written for nv = 0. Returns 0; QX_ARGUMENT_ERROR
 * (nothing written) when nv < 0. */
int32_t QX_NJ_OSJ(const double* v, const int32_t* nv, double* st, const double* nullv);
/* The point (x, y) at station s and signed offset off, with the vertex
 * stations st[nv] as QX_NJ_OSJ gives them. The element is the first i with
 * st[i + 1] >= s: a vertex's station lies at the end of the element before
 * it, s = 0 at the first vertex. An offset within tol of 0 (or exactly 0)
 * gives the point on the route. x = y = nullv when s < 0, beyond the last
 * station, for an offset that is not a number, or where a clothoid cannot
 * be evaluated. Returns 0; QX_ARGUMENT_ERROR (nothing written) when
 * nv < 0. */
int32_t QX_NJ_MC1(const double* v, const int32_t* nv, const double* st, const double* s,
                  const double* off, double* x, double* y, const double* nullv,
                  const double* tol);
/* QX_NJ_MC1 for every row of rows[4, nrows]: station (row 3) and offset
 * (row 4) in, x (row 1) and y (row 2) out. Returns 0; QX_ARGUMENT_ERROR
 * (nothing written) when nv < 0 or nrows < 0. */
int32_t QX_NJ_MC(const double* v, const int32_t* nv, const double* st, double* rows,
                 const int32_t* nrows, const double* nullv, const double* tol);
/* The station (row 3) and offset (row 4) of the point (rows 1, 2) of every
 * row of rows[4, nrows]. An element takes a point that lies between its end
 * normals (on them within tol); of those, the nearest to the point wins,
 * the later one on a tie. The offset is the distance to the foot on the
 * element (to the element's end for a point on an end normal). A point that
 * no element takes (beside a route's corner, on its convex side; before the
 * start or past the end) gets the station nullv and the offset -1000000.
 * nrows = 0 writes nothing. Returns 0; QX_ARGUMENT_ERROR (nothing written)
 * when nv < 0 or nrows < 0. */
int32_t QX_NJ_LC(const double* v, const int32_t* nv, double* rows, const int32_t* nrows,
                 const double* nullv, const double* tol);
/* The running chainage ch[n] along the point numbers list[n] of the point
 * table p[ld, *] (x in row ix, y in row iy): a negative entry is skipped and
 * gets nullv; every other entry gets the sum of the distances between the
 * consecutive points taken, 0 at the first of them. Returns 0;
 * QX_ARGUMENT_ERROR (nothing written) when ld < 1, ix or iy is outside
 * 1..ld, n < 0 or an entry is 0 (the table's length is not given: point
 * numbers must lie within it). */
int32_t QX_JV_SS(const double* p, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                 const int32_t* list, const int32_t* n, double* ch, const double* nullv);
/* The total length of the n elements of e[6, n] (start x, y, end x, y, a
 * third point x, y) with their kinds kind[n]: 1 the straight from start to
 * end; 2 the arc from the start through the third point to the end (its
 * chord when the three points lie on a line, signed area within 0.001); 3
 * the clothoid from start to end whose end tangents meet at the third point
 * (QX_JCL_A10), which adds nothing when it cannot be fitted. Returns 0.0 for
 * n = 0; NaN when n < 0 or a kind is not 1, 2 or 3. */
double QX_SS_PRFC(const double* e, const int32_t* kind, const int32_t* n, const double* nullv);

/* ---- NJ: point chains --------------------------------------------------- */

/* Point chains: surveyed points of a line feature put into chain order,
 * their corners, the recognised straights, arcs and clothoids merged into an
 * element list, clothoids fitted in the gaps between them, fillets, and the
 * offset points of points surveyed beside the feature. Points are columns of
 * a table (x row 1, y row 2 unless rows are given); point numbers count from
 * 1 in chain order. A ChainRange list range[2, n] holds the first and last
 * point number of each stretch; a ChainElement list element[3, n] the first
 * and last point number and the kind (1 straight, 2 arc, 3 clothoid) with
 * its data data[6, n] (start x, y, end x, y, third point x, y: for an arc a
 * point on it, for a clothoid where its end tangents meet). */

/* Puts the columns of table[3, n] into chain order from (x0, y0), moving
 * each companion[n] entry with its column: the remaining points are taken
 * in order of their distance from the reference (the start, then the last
 * point taken before a gap) while consecutive ones lie at most gap apart;
 * where the next one lies farther, the reference moves on to the last point
 * taken, or to the next point (taken across the gap) when no point was
 * taken since the reference. Points at equal distance from the reference
 * may come in either order. Row 3 receives the running chain length, 0 at
 * the first column. Returns 0; QX_ARGUMENT_ERROR (nothing written) when
 * n < 0. */
int32_t QX_NJ_SRTL(double* table, int32_t* companion, const int32_t* n, const double* x0,
                   const double* y0, const double* gap);
/* The corners of the chain of the points in rows 3 and 4 of table[4, n]
 * (columns whose row 3 is -999989 or below are not there and are stepped
 * over): every point between two others at which the chain turns by more
 * than angle degrees (180 minus the interior angle; a point repeating the
 * one before turns by 180) appends its labels[n] entry to corners[capacity]
 * in chain order. count: out, the number of corners. Returns 0; 1 when the
 * list is full (the corners found stay); QX_ARGUMENT_ERROR (nothing
 * written) when n < 0 or capacity < 0. */
int32_t QX_NJ_ANCR(const double* table, const int32_t* labels, const int32_t* n,
                   const double* angle, int32_t* corners, int32_t* count,
                   const int32_t* capacity);
/* Merges the recognised stretches into one element list in the order of
 * their first points (lists starting at one point: straight, clothoid, arc).
 *   points[ld, *]            in   x in row ix, y in row iy
 *   straights[2, ns]         in   ranges of the straights
 *   clothoids[2, nc], cdata[6, nc]   in   ranges of the clothoids and their data
 *   arcs[2, na], adata[6, na]        in   ranges of the arcs and their data
 *   elements[3, capacity], edata[6, capacity]   out  the merged list
 *   count                    out  its length
 *   fill                     in   written into values 5, 6 of a straight's data
 * A straight's data are x, y of its last point in values 1, 2 and fill in
 * values 5, 6 (3, 4 are not written); the others keep their own. An arc
 * over four points or fewer, or lying inside or starting before the arc
 * before it in its list, is left out; one covering the arc before it takes
 * the place of the last arc taken when it covers that one too, else it is
 * added. Returns 0; 1 (count 0, nothing written) when capacity < ns + nc +
 * na; QX_ARGUMENT_ERROR (nothing written) when ld < 1, ix or iy is outside
 * 1..ld, a count or the capacity is negative, or a straight's point number
 * is below 1 (the table's length is not given: they must lie within it). */
int32_t QX_NJ_LTS(const double* points, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                  const int32_t* straights, const int32_t* ns, const int32_t* clothoids,
                  const double* cdata, const int32_t* nc, const int32_t* arcs,
                  const double* adata, const int32_t* na, int32_t* elements, double* edata,
                  int32_t* count, const int32_t* capacity, const double* fill);
/* Clothoids in the gaps between the recognised stretches of a chain.
 *   points[ld, npoints]     in   x in row ix, y in row iy, in chain order
 *   ranges[2, nr]           in   the recognised stretches, in chain order
 *   gaps[2, gapcap]         work the gaps (gapcap at least nr + 2)
 *   circles[3, capacity], labels[capacity]   work  circles through point triples
 *   candidates[2, capacity] out  the fitted clothoids' ranges first
 *   r0                      in   the radius of three points on a line; radii
 *                                within 10 of it (on its side) are no circle
 *   cdata[6, outcap]        out  the fitted clothoids' start, end and tangent point
 *   count                   out  the number of fitted clothoids
 * A gap runs from a stretch's last point to the next one's first (the whole
 * chain without stretches). The circles through each three consecutive
 * points of a gap are signed by the chain's turn (negative counter-
 * clockwise); runs of four or more turning one way with radii steadily
 * growing or shrinking are candidates, and each gets the clothoid between
 * the chain's tangents at its ends (the tangents of the circles through the
 * end and its next two points; along the points where they lie on a line).
 * Returns 0; 1 (nothing fitted) when outcap is below the number of
 * candidates; 2 (nothing fitted) when gapcap < nr + 2, a gap has more points
 * than capacity + 1, or the candidates fill the list; QX_ARGUMENT_ERROR
 * (nothing written) when ld < 1, ix or iy is outside 1..ld, a count or
 * capacity is negative, or a range's point number lies outside
 * 1..npoints. */
int32_t QX_NJ_CLO(const double* points, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                  const int32_t* npoints, const int32_t* ranges, const int32_t* nr, int32_t* gaps,
                  const int32_t* gapcap, double* circles, int32_t* labels, int32_t* candidates,
                  const int32_t* capacity, const double* r0, double* cdata, int32_t* count,
                  const int32_t* outcap);
/* Refits every clothoid of the element list elements[3, n] / data[6, n]
 * between its neighbours: after a straight it starts at the straight's last
 * point and its tangent there runs along the straight; after an arc it
 * starts at the arc's last point on the arc's tangent (the circle through
 * the arc's ends and third point, r0 its radius for points on a line);
 * before them likewise at their first points; its tangent point is where
 * the two tangents meet. A clothoid first or last keeps its own end and
 * tangent there; one that cannot be refitted stays. Returns 0;
 * QX_ARGUMENT_ERROR (nothing written) when ld < 1, ix or iy is outside
 * 1..ld, n < 0 or a point number is below 1 (the table's length is not
 * given: they must lie within it). */
int32_t QX_NJ_CL1(const double* points, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                  int32_t* elements, double* data, const int32_t* n, const double* r0);
/* The fillet at the vertex V = (x2, y2) of the segments (x1, y1) -> V of
 * bulge bulge1 and V -> (x3, y3) of bulge bulge2 (a bulge below 1e-4 in
 * magnitude, or within 10 of |marker| in magnitude, is a straight), of
 * which one at least is an arc: the arc touching the first segment at
 * (t1x, t1y) and the second at (t2x, t2y), found by halving a leg from the
 * middle of one segment towards V (or, on an arc, towards the end the
 * search runs to) until a circle touching both touches the other within its
 * span; its bulge from T1 to T2 (positive counter-clockwise), its signed
 * distance from V and its length. T1 is the touching point nearer
 * (x1, y1). spare is not read; least: the smallest leg (at least 0.1).
 * Returns 0; 1 when the leg fell below half the least leg, or both segments
 * are straights; -1 when the segments continue each other at V or no
 * circle touches the straight at the leg's point and the arc. The outputs
 * are written only for 0. */
int32_t QX_NJ_BI(const double* x1, const double* y1, const double* x2, const double* y2,
                 const double* x3, const double* y3, const double* bulge1, const double* bulge2,
                 const double* spare, const double* least, double* t1x, double* t1y,
                 double* t2x, double* t2y, double* bulge, double* distance, double* length,
                 const double* marker);
/* Offset points of points surveyed beside a line feature, each at the
 * distance radius from it, flags[n] telling on which side of the point the
 * feature passes (above 0: left in the chain's direction, below 0: right).
 *   table[4, n]             in-out  x, y in; reordered; rows 3, 4 the offset points
 *   flags[n]                in-out  when every flag is -1, 0 or 1, each 1 or -1
 *                                   becomes itself times its input position;
 *                                   moved with the columns
 *   x0, y0                  in      the start of the chain ordering (QX_NJ_SRTL,
 *                                   with the largest gap 45)
 *   closeness               in      consecutive points nearer than this are listed
 *   close[capacity]         out     their flags, appended after count
 *   count                   in-out  entries in close
 * Each run of equal points gets its offset point in its first column: at
 * right angles to the chain for neighbours flagged alike, built from the
 * tangents to the neighbour's circle where the feature crosses between
 * them (at the neighbour's point where the circles overlap); a chain of two
 * points flagged apart gets the inner common tangent of their circles, or
 * right angles where the circles overlap. The other columns of a run, and
 * every column of a chain of one run, get -999999 in rows 3 and 4.
 * Returns 0; 1 when the close list is full (the table ordered and the flags
 * numbered, no offset point written); QX_ARGUMENT_ERROR (nothing written)
 * when n < 0 or count is outside 0..capacity. */
int32_t QX_NJ_SORT(double* table, int32_t* flags, const int32_t* n, const double* x0,
                   const double* y0, const double* closeness, const double* radius,
                   int32_t* close, int32_t* count, const int32_t* capacity);

/* ---- NJ, JV: ground profiles, draping and zoning ------------------------ */
/*
 * Area rings are an index list of closed rings over the point table (each
 * ring repeats its first point at its end, rings separated by 0). A point
 * counts as inside only for a ring running clockwise (x right, y up), the
 * orientation of the triangles; a counter-clockwise ring inside a clockwise
 * one cuts a hole. Surfaces are TINs without deleted triangles.
 */

/* The ground profile of a TIN along a route of straights, arcs and
 * clothoids: every route vertex and every crossing of the route with a
 * triangle edge, in station order, with its height on the surface; where
 * the route passes from one side of the rings to the other, the row there
 * is doubled with a separator row between the two copies.
 *   pt[ld, *]          in   points of the TIN and the rings; rows ix, iy, iz
 *   t[3, nt]           in   the TIN (no deleted triangle)
 *   ew[2, ewcap]       work edges near one element
 *   v[4, nv]           in   route vertices: x, y, then a3, a4 of the element
 *                           to the next vertex: a3 null a straight; a3 the
 *                           bulge (tan of a quarter of the central angle,
 *                           positive counter-clockwise) and a4 null an arc;
 *                           both given a clothoid whose end tangents meet at
 *                           (a3, a4)
 *   nullv              in   null marker (a value within 10 of it, on its
 *                           side, is null); also the height of a vertex on no
 *                           triangle and the values of a separator row
 *   ring[nring]        in   area rings
 *   mid[2, cap - 1]    work midpoints of the intervals between rows
 *   rows[4, cap]       out  x, y, z, station; nprof rows
 *   flag[cap]          out  per row: 0 separator; 1 route vertex whose next
 *                           interval lies outside the rings, the last row,
 *                           or the inside copy of a vertex at a side change;
 *                           2 route vertex whose next interval lies inside or
 *                           on the rings, or the outside copy of a vertex at
 *                           a side change; 3 crossing (the inside copy at a
 *                           side change); 4 outside copy of a crossing
 *   tol                in   tolerance of the triangle and side tests, and of
 *                           equal stations (one row is kept)
 * An arc of more than half a circle is followed as drawn; a clothoid that
 * cannot be fitted, or an arc without a circle, is taken as its chord.
 * Returns 0; 1 rows is full; 2 ew is full (the rows so far stay, unsorted
 * for the element in progress, and the flags are not completed).
 * QX_ARGUMENT_ERROR (nothing written) when ld < 1, ix, iy or iz is outside
 * 1..ld, nt < 0, a vertex of t is below 1 (a deleted triangle), or ewcap,
 * nv, nring or cap is negative, or a ring entry is INT32_MIN. The point
 * table's length is not given: vertex and ring numbers must name points. */
int32_t QX_NJ_PRF2(const double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                   const int32_t* iz, const int32_t* t, const int32_t* nt, int32_t* ew,
                   const int32_t* ewcap, const double* v, const int32_t* nv, const double* nullv,
                   const int32_t* ring, const int32_t* nring, double* mid, double* rows,
                   int8_t* flag, int32_t* nprof, const int32_t* cap, const double* tol);

/* Drapes plan polylines over a TIN against area rings. The line's vertices
 * are appended to the point table, the line is noded with the rings
 * (tolerance 0.002), its vertices outside the rings are found, a gap entry
 * -(nmax + 1) goes between the ends of each segment whose midpoint lies
 * outside the rings, and every segment between two inside entries is
 * draped: its crossings with triangle edges (tolerance tol) are inserted
 * with heights interpolated along the edges, and every point gets the
 * height of the surface.
 *   t[3, nt], nb[3, nt]  in      the TIN over points 1..n
 *   pt[ld, nmax]         in-out  points; rows ix, iy, iz (iz = 0: no heights,
 *                                the list is built in plan only); n points in
 *                                use, grows by the appended points
 *   rings[nrings]        in      area rings
 *   edges[2, cape]       work    edges of the triangles in the line's box
 *   line[2, nline]       in      columns (x, y); a column with x below
 *                                -999999990 ends a part: -999999999 leaves it
 *                                open, -999999998 closes it (its first vertex
 *                                is repeated)
 *   list[capl]           out     point numbers, 0 between parts, the gap
 *                                entries -(nmax + 1); nlist entries
 *   flags[capl]          out     per entry: 0 separator; 1 vertex outside the
 *                                rings, not draped (height of the triangle
 *                                holding it, else of the one with the nearest
 *                                centroid); 2 draped point up to the last
 *                                line vertex; 3 a crossing with a ring or an
 *                                edge, or a gap entry
 * Returns 0; 1 the point table is too small (it must take every column of
 * line, markers counted, before anything is done); 2 the list is too small;
 * 3 the edge table is too small. On 1 or 2 before the draping nothing is
 * draped and flags is not written; on a failure of the draping flags is not
 * written and the entries of outside vertices stay negative. Points appended
 * before a failure stay. QX_ARGUMENT_ERROR (nothing done) when ld < 1, ix or
 * iy is outside 1..ld, iz is outside 0..ld, n is outside 0..nmax, nmax is
 * INT32_MAX, nt < 0, a vertex of t is outside 1..n, a link of nb outside
 * -nt..nt, nrings < 0, a ring entry outside -n..n, or cape, nline or capl
 * is negative. */
int32_t QX_JV_PRFM(const int32_t* t, const int32_t* nb, const int32_t* nt, double* pt,
                   const int32_t* ld, const int32_t* ix, const int32_t* iy, const int32_t* iz,
                   int32_t* n, const int32_t* nmax, const int32_t* rings, const int32_t* nrings,
                   int32_t* edges, const int32_t* cape, const double* line, const int32_t* nline,
                   int32_t* list, int8_t* flags, int32_t* nlist, const int32_t* capl,
                   const double* tol);

/* The ground profile of a TIN along a list of three-point elements: the
 * points at requested stations, the element ends and every meeting of an
 * element with a triangle edge, one row per plan position, sorted by
 * station along the list, with two flag bytes per row.
 *   pt[ld, *]            in      points of the TIN; rows ix, iy, iz
 *   t[3, nt], nb[3, nt]  in      the TIN (no deleted triangle) and its
 *                                neighbours
 *   tl[tlcap]            work    triangles near one element
 *   el[2, elcap]         work    their edges
 *   e[6, n]              in      per element its start (x1, y1), end
 *                                (x2, y2) and third point (x3, y3)
 *   kind[n]              in      1 straight (the third point not read), 2 arc
 *                                from the start through the third point to
 *                                the end, 3 clothoid whose end tangents meet
 *                                at the third point
 *   st[ns]               in      requested stations, in any order; one within
 *                                0.001 of an element's start or end is that
 *                                point; one off the list gives nothing
 *   rows[4, cap]         in-out  x, y, z, station; nprof rows (rows held at
 *                                entry stay and take part in the merging and
 *                                the sort); the stations of rows nprof + 1..cap
 *                                are set to -1000 first
 *   flags[2, cap]        out     per row: the source (4 requested station,
 *                                1 element end, 2 edge crossing, 3 crossing
 *                                at an edge's end) and the place (1 on no
 *                                triangle, z -999999; 2 inside or on an inner
 *                                edge; 3 at a vertex or on a hull edge)
 *   nullv                in      null marker, the radius of an arc whose three
 *                                points lie on a line (taken as its chord)
 *   tol                  in      tolerance of the plan merging (per axis; the
 *                                first row found stays) and the triangle tests
 * Stations run along the list: an arc's length is that of the arc through
 * its third point. Returns 0; 1 rows is full; 2 a clothoid cannot be fitted,
 * or tl or el is full. On 1 or 2 the passes after it do not run and the
 * rows are not sorted. QX_ARGUMENT_ERROR (nothing written) when ld < 1, ix,
 * iy or iz is outside 1..ld, nt < 0, a vertex of t is below 1 (a deleted
 * triangle), a link of nb is outside -nt..nt, tlcap, elcap, n or ns is
 * negative, a kind is not 1, 2 or 3, or nprof is outside 0..cap. The point
 * table's length is not given: vertex numbers must name points. */
int32_t QX_JV_PRFC(const double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                   const int32_t* iz, const int32_t* t, const int32_t* nb, const int32_t* nt,
                   int32_t* tl, const int32_t* tlcap, int32_t* el, const int32_t* elcap,
                   const double* e, const int32_t* kind, const int32_t* n, const double* st,
                   const int32_t* ns, double* rows, int8_t* flags, int32_t* nprof,
                   const int32_t* cap, const double* nullv, const double* tol);

/* Zones a design outline against the ground. The outline's vertices are
 * appended to the point table and noded with the area rings (tolerance
 * 0.001), its vertices outside the rings found, the table points lying on
 * its segments inserted and the segments inside the rings draped over the
 * TIN; every point gets its ground height (row iz) and its design height
 * (linear in plan between the outline's vertices) and is classed on the
 * ground (heights within 0.0001), above or below it, or outside the rings.
 * Where the design passes from above to below the ground (or back) the
 * point where it meets the ground is appended and inserted. The runs of one
 * class are written as polylines (x, y, design height), each closed by a
 * row of three -999999: a run above or below starts and ends at the point
 * on the ground before and after it (one point of another class inside it
 * does not break it); a run outside the rings takes the neighbouring inside
 * point on each side.
 *   t[3, nt], nb[3, nt]  in      the TIN over points 1..n
 *   pt[ld, nmax]         in-out  points; rows ix, iy, iz; n points in use,
 *                                grows by the appended points
 *   rings[nrings]        in      area rings
 *   outline[3, noutline] in      columns (x, y, design height); a column with
 *                                x below -999990 ends a part: -999999 leaves
 *                                it open, -999998 closes it
 *   edges[2, cape]       work    edges of the triangles in the outline's box
 *   set1[3, cap1]        out     runs above the ground, then runs on the
 *                                ground (two points or more); nset1 rows
 *   set2[3, cap2]        out     runs below the ground; nset2 rows
 *   set3[3, cap3]        out     runs outside the rings; nset3 rows
 * A point whose ground height is -999999 (none) counts as below any design
 * height above -999999. Each outline vertex keeps its own design height,
 * also where two vertices share a plan position. The working list holds
 * 100000 entries and one pass of the writer 500 runs. Returns 0; 1 the
 * point table is too small (it must take every column of the outline,
 * markers counted, before anything is done; or it fills later) or the list
 * fills while table points are inserted; 2 the working list is full; 3 edges
 * is full; 4 set1 is full; 5 set2 is full; 6 set3 is full or a pass finds
 * more than 500 runs. On 1 to 3 the sets are not written (nset1..3 kept);
 * points appended before the failure stay (a failure while meeting points
 * are inserted leaves them past n). On 4 to 6 the sets hold the rows
 * written before. QX_ARGUMENT_ERROR (nothing done) when ld < 1, ix, iy or iz
 * is outside 1..ld, n is outside 0..nmax, nmax is INT32_MAX, nt < 0, a
 * vertex of t is outside 1..n, a link of nb outside -nt..nt, nrings < 0, a
 * ring entry outside -n..n, or noutline, cape, cap1, cap2 or cap3 is
 * negative. */
int32_t QX_JV_PRZM(const int32_t* t, const int32_t* nb, const int32_t* nt, double* pt,
                   const int32_t* ld, const int32_t* ix, const int32_t* iy, const int32_t* iz,
                   int32_t* n, const int32_t* nmax, const int32_t* rings, const int32_t* nrings,
                   const double* outline, const int32_t* noutline, int32_t* edges,
                   const int32_t* cape, double* set1, int32_t* nset1, const int32_t* cap1,
                   double* set2, int32_t* nset2, const int32_t* cap2, double* set3,
                   int32_t* nset3, const int32_t* cap3);

/* Zones a design outline against the ground as QX_JV_PRZM does, for callers
 * holding a bucket index of the point table (QX_JI_NDX's layout) in place
 * of the edge work table. Two steps differ:
 * - the table points lying on the outline are found through the index: a
 *   registered point within 0.001 of a segment, or within 0.001 of its
 *   length, is inserted into it, also where it lies on several segments or
 *   is in the list already (QX_JV_PRZM: on the segment's line within 0.001
 *   and in its box, any point of the table, each point once), and the
 *   segment up to it is searched again; points that the segments from one
 *   end find in turn (two points at one distance from that end, a few
 *   thousandths apart across the segment) go in again and again until the
 *   list is full (1);
 * - each segment whose start lies inside the rings is walked over the TIN
 *   from triangle to triangle: a surface vertex it passes through is
 *   inserted by its own number, every edge it crosses adds a new point with
 *   the height along that edge, and every point walked from or to gets the
 *   ground height in row iz (table points lying on the outline included).
 *   A segment whose end lies outside the rings is walked as well
 *   (QX_JV_PRZM drapes only segments with both ends inside). A start off
 *   the TIN keeps its place and takes the ground height where the segment
 *   enters the TIN (found in steps of 1/100 of the distance left, at most
 *   2000); a segment that never meets the TIN, or the rest of one that
 *   leaves it, gets no points.
 * The arguments are those of QX_JV_PRZM with cells, links and g in place of
 * edges and cape:
 *   cells[nx, ny]        in      the first point of each cell, 0 when empty
 *   links[n]             in      the next point of the same cell,
 *                                QX_END_OF_CELL (or 0) after the last
 *   g[12]                in      the grid record: xmin, ymin, xmax, ymax,
 *                                cell width and height, nx and ny as reals
 *                                (rounded), the rest unread
 * Each point must be registered in the cell of its place (as QX_JI_NDX
 * does); a point in another cell may be missed. Returns as QX_JV_PRZM, with
 * 3 meaning more than 500 triangles at one surface vertex that a walk
 * starts from (a fixed capacity) in place of a full edge table. On 1 to 3
 * the sets are not written; the points and heights written before stay.
 * QX_ARGUMENT_ERROR (nothing done) as for QX_JV_PRZM (cape aside), and when
 * the extent or the cell sizes are not finite, xmax < xmin, ymax < ymin, a
 * cell size is not above 0, nx or ny is below 1 or nx * ny above INT32_MAX,
 * an entry of cells is outside 0..n, or an entry of links is outside 0..n
 * and not QX_END_OF_CELL. */
int32_t QX_JV_PRZZ(const int32_t* t, const int32_t* nb, const int32_t* nt, double* pt,
                   const int32_t* ld, const int32_t* ix, const int32_t* iy, const int32_t* iz,
                   int32_t* n, const int32_t* nmax, const int32_t* rings, const int32_t* nrings,
                   const double* outline, const int32_t* noutline, const int32_t* cells,
                   const int32_t* links, const double* g, double* set1, int32_t* nset1,
                   const int32_t* cap1, double* set2, int32_t* nset2, const int32_t* cap2,
                   double* set3, int32_t* nset3, const int32_t* cap3);

/* ======================================================================= */
/* 11  Side slopes                                                         */
/* ======================================================================= */

/* ---- JS: slope bodies and daylight lines -------------------------------- */

/* Slope bodies. An edge line of n vertices, edge[6, n], one column a vertex:
 * x, y, z; the slope angle of pass 1 and of pass 2 in degrees from the
 * horizontal; the bulge of the segment to the next vertex (tan(angle / 4),
 * positive counter-clockwise; within 0.001 of 0 or below -999990 a
 * straight, above 999990 a transition curve tangent to both neighbouring
 * segments). Every face lies on the left of the edge's direction (x to the
 * right, y up); a closed edge repeats its first vertex (within 0.01) at the
 * end; a vertex repeating the one before it counts once. Pass 1 (fill)
 * lets each face fall by tan(angle) times the distance from the edge down
 * to the lower level, pass 2 (cut) lets it rise to the upper level. A
 * flag[k] asks for a corner strip where the edge turns right at vertex k:
 * 0 none (the faces meet on the mitred side line), 1 or negative a
 * triangle, 2 and above a conical fan at 5-degree steps (2 also marks the
 * fan's part by a negated last position); a flag that cannot take a strip
 * comes back 0 (an end vertex, a left turn, a straight run). A closed
 * edge's closing vertex gets no strip. Arc faces follow their arc at
 * 5-degree steps.
 *
 * Each pass writes closed polygons (each repeats its first point at its
 * end) separated by one 0, a 0 after the last (the count stops before it),
 * with a (first, last) pair of list positions per polygon and a code byte
 * per list entry for the segment starting there: 1 top edge, 2 end side of
 * an open edge, 3 side line, 4 toe, 6 daylight, 0 a closing entry and a
 * separator (an arc or transition face carries its first entry's code on
 * its closing entry). Points go into pt[3, nmax], x, y, z, reusing a point
 * of the table within 0.01 in x and y and 0.001 in z (the count n is kept:
 * a second call on a filled table adds no point twice).
 *
 * Work limits: n at most 2000 (more returns 4 with all counts 0); an open
 * edge at most 98 inner vertices and a closed one at most 100 vertices (one
 * side line each, 100 in all); 1000 toe points, 2000 work points and 2000
 * list entries, 500 polygons a pass. A slope angle of 0 never reaches the
 * level: its toe lies 500 beyond the segment (50 beyond an open end), with
 * success. */

/* Slope bodies to limit levels.
 *   pt[3, nmax]          in-out  points of both passes; count n (in-out)
 *   edge[6, ne]          in      the edge line, ne <= 2000 (see above)
 *   flags[ne]            in-out  corner flags (cleared where no strip)
 *   values[max(ne, 500)] out     per polygon of the last pass built: the
 *                                bulge of its edge segment, 0 for corner
 *                                polygons and for transition faces whose
 *                                neighbours' tangents do not meet
 *   vlist[ne + 1]        out     the edge vertices taken (1, 2, ...; a closed
 *                                edge ends with 1); count nv
 *   parts1[2, pcap1], list1[lcap1], codes1[lcap1]  out  pass 1; counts
 *                                np1, nl1 (0 when the pass does not run)
 *   parts2, list2, codes2 with np2, pcap2, nl2, lcap2   the same for pass 2
 *   lo, hi               in-out  the lower and upper limit levels L and U;
 *                                they return the levels used, min(L, zmin)
 *                                - 1 and max(U, zmax) + 1 over the edge
 *                                heights
 * Pass 1 runs when L <= max(U, zmax), pass 2 when U >= min(L, zmin).
 * Returns 0 (also when no pass runs); 1 pt is full (the polygons written
 * before the one that found it full stay, counted); 2 (5) pass 1's (2's)
 * part table cannot take its polygons, 3 (6) its list cannot (that pass
 * writes nothing); 4 a work limit was passed (the failing pass writes
 * nothing). A pass that succeeded keeps its outputs when the other fails.
 * QX_ARGUMENT_ERROR (nothing written) when n is outside 0..nmax, or ne,
 * pcap1, lcap1, pcap2 or lcap2 is negative. */
int32_t QX_JS_D03W(double* pt, int32_t* n, const int32_t* nmax, const double* edge,
                   const int32_t* ne, int8_t* flags, double* values, int32_t* vlist, int32_t* nv,
                   int32_t* parts1, int32_t* np1, const int32_t* pcap1, int32_t* list1,
                   int32_t* nl1, const int32_t* lcap1, int8_t* codes1, int32_t* parts2,
                   int32_t* np2, const int32_t* pcap2, int32_t* list2, int32_t* nl2,
                   const int32_t* lcap2, int8_t* codes2, double* lo, double* hi);

/* Slope bodies against a terrain: the passes of QX_JS_D03W built to levels
 * one below the lowest and one above the highest height of the edge and
 * the terrain together (pass 1 runs when the edge reaches down to the
 * terrain's lowest point, pass 2 when it reaches up to its highest; a
 * terrain without a point of three coordinates, or without a z row, runs
 * no pass), then every face cut with the terrain TIN: the part of a face
 * beyond the daylight line (a fill face below the ground, a cut face above
 * it) is removed, the face closed along the daylight line with segments
 * coded 6, a face wholly beyond it becomes one entry 0 (both its positions
 * that entry), a face that does not reach the ground on its own side stays.
 * Outside the terrain's surface there is no ground: a face part there is
 * kept in pass 1 and removed in pass 2. Daylight points lie on the ground
 * and on their face's plane (a face standing vertical in plan takes the
 * ground's height); points of one plan position (within 0.001) are named
 * by one number throughout a pass's list, so that neighbouring faces'
 * daylight segments share their ends. The daylight segments of each pass
 * are chained into day1 and day2: zero-separated lines, a closed one
 * repeating its first point.
 *   pt ... codes1              as QX_JS_D03W (no levels are passed)
 *   day1[dcap1]          out   pass 1 daylight lines; count nd1
 *   parts2 ... codes2          pass 2 as QX_JS_D03W
 *   day2[dcap2]          out   pass 2 daylight lines; count nd2
 *   tp[tld, np]          in    terrain points, rows tix, tiy, tiz (0: none)
 *   tt[3, tnt], tnb[3, tnt] in terrain triangles (none deleted) and links
 * Work limits besides those of QX_JS_D03W: a face of at most 1000 list
 * entries and 1000 points with its daylight points, 2000 face triangles,
 * 1000 cut segments and 500 cut chains a face, 500 faces and 1000 daylight
 * segments a pass.
 * Returns the codes of QX_JS_D03W from the building of the faces; then 1 pt
 * is full while a face is rewritten; 2 pass 1's list cannot take a
 * rewritten face (pass 2 is not cut), pass 2's list cannot, or a pass has
 * more than 1000 daylight segments (its daylight list stays empty, every
 * face is cut; reported when nothing else failed); 3 (pass 1) or 6 (pass
 * 2) a face passes a work limit or cannot be triangulated (the outline
 * crosses itself); 7 (pass 1) or 8 (pass 2) the daylight list is full (it
 * holds what was chained). The faces before the failing one stay
 * rewritten, the points written stay in pt. QX_ARGUMENT_ERROR (nothing
 * written) as for QX_JS_D03W, and when dcap1 or dcap2 is negative, tld < 1,
 * tix or tiy is outside 1..tld, tiz outside 0..tld, np or tnt negative, a
 * vertex of tt outside 1..np, or a link of tnb outside -tnt..tnt. */
int32_t QX_JS_D02W(double* pt, int32_t* n, const int32_t* nmax, const double* edge,
                   const int32_t* ne, int8_t* flags, double* values, int32_t* vlist, int32_t* nv,
                   int32_t* parts1, int32_t* np1, const int32_t* pcap1, int32_t* list1,
                   int32_t* nl1, const int32_t* lcap1, int8_t* codes1, int32_t* day1,
                   int32_t* nd1, const int32_t* dcap1, int32_t* parts2, int32_t* np2,
                   const int32_t* pcap2, int32_t* list2, int32_t* nl2, const int32_t* lcap2,
                   int8_t* codes2, int32_t* day2, int32_t* nd2, const int32_t* dcap2,
                   const double* tp, const int32_t* tld, const int32_t* tix, const int32_t* tiy,
                   const int32_t* tiz, const int32_t* np, const int32_t* tt, const int32_t* tnb,
                   const int32_t* tnt);

/* ---- JS: slope zones and hachures --------------------------------------- */

/* Slope zones: the plan band between a top edge line A (crest) and a bottom
 * edge line B (toe) divided into one zone per segment of A (a strip, or an
 * arc zone along an arc) and, at flagged convex corners of A, corner-fan
 * zones. A and B are tables of x, y and the bulge of the segment starting
 * at the vertex (tan(central angle / 4), positive counter-clockwise; within
 * 0.001 of 0 or QX_NO_VALUE straight; above 999990 a transition segment,
 * replaced by a curve tangent to its neighbours). A line whose last vertex
 * equals its first (per axis within tol) is closed. Every zone is a
 * clockwise ring of point numbers (first repeated at its end). The fixed
 * distances of the construction (vertices of A within 0.5 merged, points
 * pushed 0.003 off the other line, rays of 10000, the 0.001 point
 * tolerance) assume coordinates of about 1 to 10000 units; input whose
 * bottom edge spans less than 1 in both x and y is scaled to about 100
 * first and moved back on return. Work limits of the construction: 10000
 * faces, band edges, polygon records and outline entries, 2000 edges a
 * face, 2000 vertices of B; a corner fan works on zones of fewer than 1000
 * entries. Arcs wider than 270 degrees are clamped to 270 degrees (the
 * bulge returned in sb is the clamped one); arcs wider than 135 degrees are
 * built in two halves and merged back.
 *   a[3, na]        in-out  A: x, y, bulge (restored on return)
 *   na              in      vertices of A
 *   b[3, nb]        in-out  B, likewise; its order may be reversed in the
 *                           outputs (result -1)
 *   nb              in      vertices of B (at most 2000 are read)
 *   av[cap]         out     top-edge vertex list: point numbers of A's
 *                           vertices, zone k stands on segment k; count nav
 *   pt[3, nmax]     out     common point table: x, y, z (z a height used
 *                           inside the construction); n points (B's
 *                           vertices first, then A's, then the points made)
 *   ab[cap]         out     A's vertex numbers as the zones were built on
 *                           them; count nab
 *   cap             in      capacity of av, ab, sb and fl; it must hold
 *                           A's vertices with arc midpoints and the corner
 *                           fans (twice na covers all)
 *   sb[cap]         out     segment bulges: entry k the bulge of segment k
 *                           (as the construction leaves it); 0 at the
 *                           position of every fan zone's number
 *   bb[capb]        out     B turned into points (arcs and transitions
 *                           replaced); count nbb; capb above 2000 acts as
 *                           2000
 *   tol             in      point equality per axis, crossing and inside
 *                           tests
 *   zl[zcap]        out     zone outline list: rings separated by single
 *                           0 entries; count nzl (entry nzl + 1 may be
 *                           written 0)
 *   zt[2, ztcap]    out     zone table (first, last) per zone; count nz; a
 *                           negated last position marks a fan built at a
 *                           vertex of flag 2 (read absolute values)
 *   zf[4, ztcap]    out     zone frames: a strip or arc zone's (x, y) at a
 *                           vertex of its segment and the point 10000 to
 *                           the segment's right (into the zone); a fan's
 *                           midpoint of its ray ends and its apex
 *   w[zcap]         work
 *   wt[2, ztcap]    work
 *   fl[cap]         in-out  per vertex of A: 0 no fan, 1 corner fan, 2 fan
 *                           with a marked zone-table entry; cleared where
 *                           no fan was built
 *   dv[2, dcap]     out     dividing edges between neighbouring zones (end
 *                           links of A and B, dividing lines, fan sides),
 *                           each once; count ndv
 * QX_JS_F9FS reads zl, zt, zf, nz (its arguments 16, 17, 18, 20), av, nav,
 * sb (25 to 27; a straight segment's bulge is 0, a fan's 0 at its zone
 * number) and bb, nbb (23, 24).
 * Returns 0 done; -1 done with B's order reversed; 1 the point table is
 * full; 2 B has more vertices than min(capb, 2000); 3 av, ab or bb is too
 * small (also when a fan's zone number passes cap); 4 the zone outline list
 * is too small; 5 the zone table is too small; 6 an arc produced too many
 * points, the dividing-edge table is too small, or an inside test
 * overflowed; 7 the zone walk failed (a work capacity, or A turning back
 * on itself at a vertex), a merge or a corner fan failed; 8 a link between
 * the ends of A and B crosses one of the lines. After 1 to 8 the outputs
 * hold what was written; a, b and pt are moved back all the same.
 * QX_ARGUMENT_ERROR (nothing read or written) when na, nb, nmax, cap, capb,
 * zcap, ztcap or dcap is negative. */
int32_t QX_JS_F05W(double* a, const int32_t* na, double* b, const int32_t* nb, int32_t* av,
                   int32_t* nav, double* pt, int32_t* n, const int32_t* nmax, int32_t* ab,
                   int32_t* nab, const int32_t* cap, double* sb, int32_t* bb, int32_t* nbb,
                   const int32_t* capb, const double* tol, int32_t* zl, int32_t* nzl,
                   const int32_t* zcap, int32_t* zt, int32_t* nz, const int32_t* ztcap,
                   double* zf, int32_t* w, int32_t* wt, int8_t* fl, int32_t* dv, int32_t* ndv,
                   const int32_t* dcap);

/* QX_JS_F9FS: the slope hachures of ONE zone of a zone set, as two lists of
 * strokes (x1, y1, x2, y2 each: one inside piece of a stroke, from its end
 * nearer the top line). The caller loops over the zones.
 *   pt[ld, *]       in-out  point table (rows ix, iy); moved during the call
 *                           and given back exactly; columns n + 1 onward are
 *                           scratch: nmax must be at least n + the drawn
 *                           zone's entries (else 4)
 *   ld, ix, iy, n, nmax in  leading dimension, rows, count, capacity
 *   step            in      spacing of the strokes along the top line
 *                           (times scale; must come out above 0)
 *   mode            in      0 all full (list 2); 1 odd of length L1 (list 1),
 *                           even full (list 2); 2 odd L1 (list 1), even L2
 *                           (list 2); 3 even full only; 4 none; 20 every
 *                           third stroke long (list 2, length L1), the
 *                           others short (list 1); other values act as 1.
 *                           A negative mode measures lengths from the foot,
 *                           keeps only strokes that reach the bottom line,
 *                           uses end handling 2 and draws no apex fans
 *   L1, kind1       in      first length: above 0 a length (times scale),
 *                           below 0 a percentage of the stroke's own extent
 *                           (|kind1| 0, 1), the widest zone (2, 3) or the
 *                           mean zone width (4 up); a negative kind1 makes
 *                           every stroke hang from its foot. Lengths are
 *                           clamped to 1.5 times the widest zone, and
 *                           percentages to 100
 *   L2, kind2       in      second length likewise (|kind2| 2: L1's
 *                           reference, 3 widest, 4 up mean)
 *   endh            in      end handling in arc and corner zones (0, 1, 2)
 *   scale           in      multiplies the step and positive lengths
 *   endstrokes      in      above 0: the end strokes of corner zones are
 *                           re-aimed in modes 2 and 3
 *   zl, zt[2, nz], zf[4, nz]  the zone set of QX_JS_F05W (its zl, zt, zf);
 *                           a negative last position in zt draws an apex
 *                           fan; zf of the drawn zone is given back exactly
 *   z, nz           in      the zone to draw (1..nz) and the zone count
 *   top[ntop]       in      top-line point list (F05W's av, nav)
 *   bot[nbot]       in-out  bottom-line point list (F05W's bb, nbb); a
 *                           closed one may be rotated in place
 *   v[nv], codes[nv] in     top-line vertex list (F05W's av, nav) and one
 *                           code per vertex for the segment it starts:
 *                           |code| above 999990 straight, within 0.001 of 0
 *                           a corner zone, else an arc's bulge. F05W's sb
 *                           gives 0 for a straight segment: write 1e6 there
 *                           (0 stays at the fans' zone numbers). sb holds
 *                           bulges, where 0 is a straight segment, and the
 *                           codes keep 0 for corner zones as code lists of
 *                           other sources use it: passed unchanged, every
 *                           straight zone would be hatched as a corner
 *                           zone, and no value can mean both. A zone
 *                           whose number is nv or more takes the code at
 *                           its own number (F05W numbers its fans after
 *                           the segments): pass nv = max(nav, nz), with v
 *                           0 and codes 0 past nav
 *   s1[4, |cap1|], n1, cap1  out  list 1 and its count (the sign of cap1 is
 *                           read: see the hanging side below)
 *   s2[4, |cap2|], n2, cap2  out  list 2 likewise
 * Hanging side: a first-length stroke hangs from its foot when cap2 < 0,
 * a second-length or full stroke when cap1 < 0.
 * Returns 0 (also when a list filled: the zone ends there and the count
 * shows it), or 4 when the zone cannot be measured (more than 1000
 * entries, a table too small, the width pass failed: n1 = n2 = 0). L1 = L2
 * = 0 or an empty top or bottom list: 0 with nothing drawn. A straight
 * zone whose list holds a 0 inside its run along the top line or next to
 * it (or whose vertex list holds a 0 next to the run's vertex) draws no
 * strokes (0).
 * QX_ARGUMENT_ERROR (nothing read or written) for rows outside ld, n
 * outside 0..nmax, z outside 1..nz, a zone range that is not 1 <= first,
 * first - 1 <= |last|, zone entries outside 0..n, bottom entries above n,
 * vertex entries outside 0..n, negative list counts, or a step that is not
 * above 0 once scaled. */
int32_t QX_JS_F9FS(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                   const int32_t* n, const int32_t* nmax, const double* step, const int32_t* mode,
                   const double* l1, const int32_t* kind1, const double* l2, const int32_t* kind2,
                   const int32_t* endh, const double* scale, const int32_t* endstrokes,
                   const int32_t* zl, const int32_t* zt, double* zf, const int32_t* z,
                   const int32_t* nz, const int32_t* top, const int32_t* ntop, int32_t* bot,
                   const int32_t* nbot, const int32_t* v, const int32_t* nv, const double* codes,
                   double* s1, int32_t* n1, const int32_t* cap1, double* s2, int32_t* n2,
                   const int32_t* cap2);

/* ======================================================================= */
/* 12  Geological sections                                                 */
/* ======================================================================= */

/* ---- IG: geological sections -------------------------------------------- */

/* A section is drawn with the station along the section line as x and the
 * elevation as y. The tables (1-based, column-major):
 *   layer attributes  int32_t[5, *]  per point: fields 1, 2, 4 and 5 carried
 *                     along; field 3 the layer codes above * 1000 + below
 *                     (codes 0..999; the layer above the boundary, the layer
 *                     beneath it)
 *   borehole points   double[3, *]   per layer boundary: x, y (plan), z; a
 *                     borehole's points are consecutive, top first, and only
 *                     its first point's plan position is read
 *   borehole table    int32_t[3, *]  per borehole: id, first and last point
 *                     (1 <= first <= last)
 *   section points    double[2, *]   per point: station, elevation
 *   section edges     int32_t[2, *]  per edge: its two section points
 * A built section lists the points of the borehole columns first, column
 * after column as its section borehole table gives them, then the points
 * added between boreholes (up to the total point count); its edges join
 * points of neighbouring boreholes (a column has no edges of its own).
 * Stations start at 0 and add up the plan distances between consecutive
 * boreholes. While a section is built its elevations are scaled by a
 * vertical factor (the largest station gap over the mean borehole depth,
 * 1 when that is 0 or not finite) and scaled back before it returns;
 * elevations below -999989 count as missing and are never scaled. */

/* The simple section: the listed boreholes are placed one after the other
 * (ids taken by absolute value; an id not in the table is passed over) with
 * their tops, bottoms and the interior boundaries that separate two layers,
 * and every two neighbours are joined: tops to tops, bottoms to bottoms,
 * then, interval by interval, the boundaries with the same layer above and
 * the least elevation difference. Mode 2 ends the boundaries left without a
 * partner inside the gap (layers thinning out against the edge above or
 * below them, lenses closed at a tip 0.4 of the gap from their borehole,
 * wedges dividing intervals whose sides have no layer in common); the points
 * this adds follow the columns (their attributes are not written).
 *   in_attr[5, *], bpts[3, *]  in   the boreholes' layer attributes and points
 *   btab[3, nb], nb            in   the borehole table
 *   ids[k], k                  in   the boreholes of the section, in order
 *   attr[5, pcap]              out  the section points' attributes (copies)
 *   pts[2, pcap]               out  the section points
 *   npoints                    out  the points of the columns
 *   total                      out  all points the edges name
 *   pcap                       in   room of attr and pts (a borehole of one
 *                                   point takes two)
 *   stab[3, bcap], nsb, bcap   out  the section borehole table (id, first and
 *                                   last point of its column) and its rows
 *   edges[2, ecap], ecount     out  the edges (left point, right point for
 *                                   the joins)
 *   ecap                       in
 *   mode                       in   2: pinch-outs; any other value: none
 *   tops[2, bcap]              out  per section borehole its top point
 *   codes[pcap]                out  field 3 of every column point, 0 for the
 *                                   added points (total entries)
 * Returns 0; 1 the point table or 2 the section borehole table is full
 * during placement (the boreholes placed before stay; total, edges, tops and
 * codes are not written); 3 the edge list is full while joining (the columns
 * and the edges that fitted stay, total = npoints; tops and codes are not
 * written); 4 the section is built (everything written as for 0) but
 * incomplete: two boreholes had more boundaries than a join works through
 * (it stores at most 100 intervals), or in mode 2 an interval table (50
 * intervals per pair, 20 lenses per side) was full or a pinch-out did not fit
 * into pcap or ecap (the pinch-outs end at that pair of boreholes).
 * QX_ARGUMENT_ERROR when nb < 0, a row of btab has first < 1 or last < first,
 * k < 0 or a capacity is negative. */
int32_t QX_IG_H3S(const int32_t* in_attr, const double* bpts, const int32_t* btab,
                  const int32_t* nb, const int32_t* ids, const int32_t* k, int32_t* attr,
                  double* pts, int32_t* npoints, int32_t* total, const int32_t* pcap,
                  int32_t* stab, int32_t* nsb, const int32_t* bcap, int32_t* edges,
                  int32_t* ecount, const int32_t* ecap, const int32_t* mode, double* tops,
                  int32_t* codes);

/* The tops of a section: tops(1..2, i) = the station and elevation of the
 * first point of row i of the section borehole table stab[3, nb]. Returns 0;
 * QX_ARGUMENT_ERROR when nb < 0 or a row has first < 1 or last < first. */
int32_t QX_IG_H8(const double* pts, const int32_t* stab, const int32_t* nb, double* tops);

/* The point codes of a section: codes(p) = field 3 of attr for the points up
 * to the last point L of row nb of stab, 0 for L + 1..total; written = total.
 * Returns 0; QX_ARGUMENT_ERROR when total < 0, nb < 0, a row of stab has
 * first < 1 or last < first, or L > total. */
int32_t QX_IG_H9(const int32_t* attr, const int32_t* total, const int32_t* stab,
                 const int32_t* nb, int32_t* codes, int32_t* written);

/* The correlated section. The id list is read as a chain of groups: a group
 * runs from a position to the next position j >= 2 whose entry is 0 or
 * negative (or the last), and the next group starts there, so the borehole
 * at that position belongs to both. Within a group the two boreholes of the
 * lowest bottoms are joined first; every further borehole is fitted between
 * the two joined boreholes that bracket it, the boundaries that pass at or
 * below its bottom becoming pass-through points of its station, or joined to
 * the nearest end when it lies beside all of them. The columns keep every
 * boundary of a borehole; the added points (pass-through points, pinch-outs)
 * follow them. When no entry is positive the build is QX_IG_H3S (arguments
 * 1..14, edges, ecount, ecap, mode, tops, codes; groups and ecodes are not
 * written). Entries naming no borehole are passed over. Arguments as
 * QX_IG_H3S, and:
 *   groups[4, bcap]       out  per placed borehole: id, first slot, slot of its
 *                              bottom, a running count of the slots left out
 *   ecodes[2, ecap]       out  per edge the code pair (field 3) of its end on
 *                              a borehole column, both entries alike, 0 for
 *                              edges that end on no column
 *   pcap                  in   room for 50 points per listed borehole during
 *                              the build, and the added points after them
 * Returns 0; 1 the point table is full (placement, or the compaction of the
 * slots: the outputs are then incomplete, the elevations unscaled); 2 the
 * group table is full; 3 the correlation failed: the edge list is full or,
 * in mode 2, a pinch-out does not fit (the slots, groups and edges drawn
 * stay, unscaled; npoints counts the slots; stab, tops and codes are not
 * written); 4 built (everything written) but incomplete: a join worked
 * through at most 100 intervals, a pinch-out table was full, a boundary
 * passing below a borehole found its 49 slots full and ends there, or (mode
 * 2, two or more boreholes) a boundary of a column, its last point aside,
 * is left without any edge; 5 a
 * listed borehole has more than 50 points or a group more than 100
 * boreholes (nothing written). QX_ARGUMENT_ERROR as QX_IG_H3S. */
int32_t QX_IG_G3Q(const int32_t* in_attr, const double* bpts, const int32_t* btab,
                  const int32_t* nb, const int32_t* ids, const int32_t* k, int32_t* attr,
                  double* pts, int32_t* npoints, int32_t* total, const int32_t* pcap,
                  int32_t* stab, int32_t* nsb, const int32_t* bcap, int32_t* groups,
                  int32_t* edges, int32_t* ecodes, int32_t* ecount, const int32_t* ecap,
                  const int32_t* mode, double* tops, int32_t* codes);

/* Traced section builds: the correlated section (QX_IG_G3Q) in the frame the
 * mode chooses, then (modes 2 to 4) its network traced into loops coded with
 * their layers. Modes:
 *   1  elevations, no pinch-outs, not traced
 *   2  elevations, pinch-outs, traced
 *   3  depth below each borehole's top (the tops aligned; the points between
 *      two boreholes moved back by the tops interpolated between them), no
 *      pinch-outs, traced by QX_IG_G3G only
 *   4  depth below the tops, pinch-outs, traced
 * Arguments 1..14 as QX_IG_H3S, and:
 *   edges[2, ecap]      out  the edges (15); ecodes[2, ecap] (16) as QX_IG_G3Q,
 *                            in QX_IG_G3G rewritten after the tracing into one
 *                            edge code per edge (the code of the loop along the
 *                            edge + 1000 * the code of the loop against it)
 *   ecount, ecap        out, in (17, 18)
 *   mode                in   1..4 (19)
 *   tops, codes         out  as QX_IG_H3S (20, 21)
 *   list[4 * ecap]      out  the loop list (22): each loop p1 .. pk p1 and a 0
 *   table               out  (23) the group table [4, bcap] of the build and,
 *                            once traced, the loop table [3, ecap + 1]: room for
 *                            max(4 * bcap, 3 * (ecap + 1)) entries; the rows
 *                            (code, first, last), clockwise loops of the
 *                            regions and counter-clockwise holes, end with a
 *                            (0, 0, 0) row when there is room for it
 * A counter-clockwise loop (the outline of an island: layers floating
 * inside another) takes the code of the smallest loop around it; the
 * island's faces take the borehole codes. QX_IG_G3G merges each loop that
 * no borehole interval codes into a neighbour (it loses the run of its
 * boundary edges against one neighbour; edges left ending loose inside the
 * section then go too) and traces again until the network stops shrinking;
 * points no edge names any more are dropped. Returns 0; 1, 2, 3, 5 as QX_IG_G3Q; 1 the tracing
 * could not close the sides or a closing line ends inside the section; 3 its
 * outer walk or the loop list failed; 4 the loop table is full; -1 the
 * network leaves boundary points unconnected (everything written); 6 traced
 * (everything written) but the build was incomplete (QX_IG_G3Q's 4).
 * QX_ARGUMENT_ERROR as QX_IG_H3S and when the mode is not 1..4. */
int32_t QX_IG_G3G(const int32_t* in_attr, const double* bpts, const int32_t* btab,
                  const int32_t* nb, const int32_t* ids, const int32_t* m, int32_t* attr,
                  double* pts, int32_t* npoints, int32_t* total, const int32_t* pcap,
                  int32_t* stab, int32_t* nsb, const int32_t* bcap, int32_t* edges,
                  int32_t* ecodes, int32_t* ecount, const int32_t* ecap, const int32_t* mode,
                  double* tops, int32_t* codes, int32_t* list, int32_t* table);
/* QX_IG_G3G with listed layer codes (listed[k], k = 0: none): a listed layer
 * in the top run of listed layers at one borehole only always ends in a
 * wedge (its side forced), lens tips lie 0.4 of the pinch length (0.75 of
 * the mean borehole gap) from their borehole; after the tracing (modes 2 and
 * 4, no merging) the loops of listed layers that a borehole's top run of
 * listed layers reaches get their codes negated and their edges their first
 * entries negated; a (0, 0) row ends the edge list (not counted in ecount).
 * No listed id: all counts 0; one: that borehole alone (QX_IG_H3S's
 * placement, no edges, no end row). Modes 1 and 3 are not traced. No
 * positive id in mode 1 or 2: the simple section whose pinch-outs follow the
 * listed codes and merge, pair by pair, neighbouring regions of one layer
 * (a pair's merge works on at most 500 edges between the two boreholes, a
 * loop list of 500 entries and 100 loops; a pair beyond them, or whose
 * regions cannot be traced, keeps its edges and is not reported).
 * Returns as QX_IG_G3G, and -2 when mode 2 or 4 built no borehole or no
 * point, 3 when the edge list has no room for the end row. QX_ARGUMENT_ERROR
 * also when k < 0. */
int32_t QX_IG_G3GG(const int32_t* in_attr, const double* bpts, const int32_t* btab,
                   const int32_t* nb, const int32_t* ids, const int32_t* m, int32_t* attr,
                   double* pts, int32_t* npoints, int32_t* total, const int32_t* pcap,
                   int32_t* stab, int32_t* nsb, const int32_t* bcap, int32_t* edges,
                   int32_t* ecodes, int32_t* ecount, const int32_t* ecap, const int32_t* mode,
                   double* tops, int32_t* codes, int32_t* list, int32_t* table,
                   const int32_t* listed, const int32_t* k);

/* The loops of a section strip by strip: the network is cut at the cut
 * stations (sorted first) into vertical strips, each strip's edges (those
 * whose midpoint lies strictly inside it) traced between closing lines along
 * its sides, each loop coded from the codes of its points (codes[p] = code
 * above * 1000 + code below, as field 3 of the attributes), the edges of one
 * code on both sides removed once and the strip traced again, and a loop
 * still uncoded coded from a loop that runs along a collinear piece of its
 * boundary. The loops of all strips go into list and table; the elevations
 * come back as they were.
 *   codes[*], pts[2, *]      in, in-out  per point its codes and station,
 *                                        elevation
 *   cuts[2, ncuts], ncuts    in          the cut stations (row 1)
 *   edges[2, ecount]         in          (points >= 1)
 *   list[lcap], lcount       out         the loops (each p1 .. pk p1 and a 0)
 *   table[3, tcap], nloops   out         (code, first, last) per loop
 *   work[2, wcap]                        one strip's edges and closing lines
 *   wlist[wlcap], wtable[3, wtcap]       one strip's loops
 * Returns 0; 1 a strip's tracing could not close its sides or left a
 * direction unwalked (its loops are kept); 3 the list or 4 the table is
 * full; 5 a strip's edges do not fit into work or its loops into wlist or
 * wtable. On 3, 4, 5 the strips appended before stay. QX_ARGUMENT_ERROR when
 * ncuts < 0, ecount < 0, an edge names a point below 1 or a capacity is
 * negative. */
int32_t QX_IG_L36(const int32_t* codes, double* pts, double* cuts, const int32_t* ncuts,
                  const int32_t* edges, const int32_t* ecount, int32_t* list, int32_t* lcount,
                  const int32_t* lcap, int32_t* table, int32_t* nloops, const int32_t* tcap,
                  int32_t* work, const int32_t* wcap, int32_t* wlist, const int32_t* wlcap,
                  int32_t* wtable, const int32_t* wtcap);
/* QX_IG_L36, then the loops that are rectangles of width w1 + w2 + w3 (within
 * 0.001, the four corners among their points) are removed from the list and
 * the table (when every strip was traced: status 0 or 1). */
int32_t QX_IG_L40(const int32_t* codes, double* pts, double* cuts, const int32_t* ncuts,
                  const int32_t* edges, const int32_t* ecount, const double* w1, const double* w2,
                  const double* w3, int32_t* list, int32_t* lcount, const int32_t* lcap,
                  int32_t* table, int32_t* nloops, const int32_t* tcap, int32_t* work,
                  const int32_t* wcap, int32_t* wlist, const int32_t* wlcap, int32_t* wtable,
                  const int32_t* wtcap);

/* Loops of a section network. A loop list holds each loop as its points
 * p1 .. pk p1 followed by one 0; a loop table int32_t[3, *] row is (code,
 * first, last), the list positions of the two copies of p1. A loop runs with
 * its region on its right (x right, y up). */

/* The edge code of every edge (a, b): the code of the first row whose loop
 * holds a followed by b (the region right of a -> b) + 1000 * the code of
 * the first row whose loop holds b followed by a; 0 for a side no loop runs
 * along.
 *   list[*]            in   the loop list (the rows' positions must lie in it)
 *   table[3, nloops]   in
 *   edges[2, ecount]   in
 *   codes[ecount]      out
 * Returns 0; QX_ARGUMENT_ERROR when nloops < 0, a row's first position is
 * below 1 or its last is INT32_MAX, or ecount < 0. */
int32_t QX_IG_L37(const int32_t* list, const int32_t* table, const int32_t* nloops,
                  const int32_t* edges, const int32_t* ecount, int32_t* codes);

/* The edges (list(j), list(j + 1)) of every two consecutive entries of
 * list[count] that are both not 0 (0 separates polylines), in order. Returns
 * 0; 1 when the edges do not fit into ecap (the edges written stay);
 * QX_ARGUMENT_ERROR when count < 0 or ecap < 0. */
int32_t QX_IG_L21(const int32_t* list, const int32_t* count, int32_t* edges, int32_t* ecount,
                  const int32_t* ecap);

/* Cuts an edge network into chains that run from each edge's first point to
 * its second: each chain starts at the free edge whose first point has the
 * least station (the first in table order on a tie) and goes on along the
 * first edge in table order that starts at its end, until it reaches a point
 * that an edge later in the table also names (or no edge goes on).
 *   pts[2, *]            in   the points (station, elevation)
 *   edges[2, ecount]     in   (points >= 1; marked while the call runs and
 *                             given back as they were)
 *   chains[ccap], ccount out  each chain's points followed by one 0 (ccount
 *                             leaves out the last 0)
 *   work[wcap]                one chain at a time
 *   table[3, tcap], ntab out  per chain: its number, first and last position
 * Returns 0; 1 a chain does not fit into wcap (or wcap <= 1); 2 the chain
 * list or 3 the table is full (the chains written stay). QX_ARGUMENT_ERROR
 * when ecount < 0, an edge names a point below 1, or a capacity is negative. */
int32_t QX_IG_L22(const double* pts, int32_t* edges, const int32_t* ecount, int32_t* chains,
                  int32_t* ccount, const int32_t* ccap, int32_t* work, const int32_t* wcap,
                  int32_t* table, int32_t* ntab, const int32_t* tcap);

/* ---- editing a section network ----------------------------------------
 * The edits work in place on a finished section network: its points
 * pts[2, pcap] (station, elevation) with their count, its borehole table
 * btab[3, nb] and its edges[2, ecap] with their count, as a build returns
 * them. Points 1..L (L the last point of the last borehole row) are the
 * boreholes' points: no edit moves, merges or removes them. Edges run from
 * the smaller station to the larger. Nothing is kept between calls.
 * Unless an export says otherwise, QX_ARGUMENT_ERROR (nothing touched) when
 * count is not in 0..pcap, nb < 0, a row of btab has first < 1, last < first
 * or last > count, ecount is not in 0..ecap, or an edge entry is not in
 * 1..count. */

/* Moves the node N, a point added between two neighbouring boreholes or a
 * new point splitting the edge through N, to N', and carries the boundary
 * lines that lead to it from the reference points A and B along: the points
 * reached from A along the edges towards N are mapped by the affine map
 * that keeps the vertical through A fixed and takes N to N', those reached
 * from B alike. The walks take at most 20 points (both sides together), 10
 * points of a step, 10 edges at a point and 20 edges.
 *   pts[2, pcap], count, pcap      in-out  the points
 *   btab[3, nb], nb                in      the borehole table
 *   edges[2, ecap], ecount, ecap   in-out  the edges
 *   ax, ay, bx, by                 in      A and B (each an existing point
 *                                          within tol per axis)
 *   nx, ny, mx, my                 in      N and N'
 *   tol                            in      the tolerance of the picks
 * Returns 0; -1 no point at A, -2 none at B; -3 fewer than two boreholes,
 * N in no borehole interval (widened by tol), or no edge through N (an end
 * of that edge within 0.001 of N's foot must be an added point); -4 A or B
 * outside N's interval by tol or more, N within tol of a borehole station,
 * two of A, B and N the same point, or N' not finite; 1 the point table or
 * 2 the edge table is full; 3 refused: a walk's table is full, the line
 * from A or B to N' crosses an edge or meets a borehole column, an edge at
 * a moved point would cross, overlap or touch another edge or a column, or
 * N lies on the vertical through A or B. Only 0 changes the tables. */
int32_t QX_IG_R13(double* pts, int32_t* count, const int32_t* pcap, const int32_t* btab,
                  const int32_t* nb, int32_t* edges, int32_t* ecount, const int32_t* ecap,
                  const double* ax, const double* ay, const double* bx, const double* by,
                  const double* nx, const double* ny, const double* mx, const double* my,
                  const double* tol);

/* Moves one end of an edge to (x, y) on the outline of a region: a loop of
 * a loop list (point numbers, the first repeated at the end; 0 entries are
 * passed over, every entry is read by its absolute value). An added point
 * of the loop at (x, y) (within 0.001) takes the edge in place; otherwise
 * the edge under (x, y) on a loop segment is split by a new point there and
 * a new edge joins the kept end to it, in place of the moved edge (the last
 * edge takes its number).
 *   loop[lcount], lcount   in      the loop (entries in -count..count)
 *   edge                   in-out  the edge: negative moves its second end,
 *                                  positive its first; on success the
 *                                  number of the edge that joins the kept
 *                                  end to (x, y)
 *   x, y                   in      the new position
 * Returns 0 (also when (x, y) is the moved end's position: nothing
 * changes); 1 the edge number is 0 or beyond ecount; 2 neither end of the
 * edge is on the loop; 3 refused: the new edge would cross or run along the
 * loop outline, (x, y) is a borehole point or the kept end, is not on the
 * loop outline (within 0.001), or no edge lies under it; 4 the point table
 * or 6 the edge table is full. Only 0 changes the tables.
 * QX_ARGUMENT_ERROR as above, and when lcount < 0 or a loop entry is not in
 * -count..count. */
int32_t QX_IG_R16(double* pts, int32_t* count, const int32_t* pcap, const int32_t* btab,
                  const int32_t* nb, int32_t* edges, int32_t* ecount, const int32_t* ecap,
                  const int32_t* loop, const int32_t* lcount, int32_t* edge, const double* x,
                  const double* y);

/* QX_IG_R16 for every edge of list[n] in order (signed as there), all to
 * (x, y). Each listed edge is known by its ends when the call begins, so
 * the numbers stay right while earlier moves renumber the table; an edge
 * that an earlier move of the list changed counts as beyond ecount (1).
 * Returns 0 when every edge was moved (or n <= 0), else the status of the
 * first that failed (the edges before it stay moved). QX_ARGUMENT_ERROR as
 * QX_IG_R16. */
int32_t QX_IG_R18(double* pts, int32_t* count, const int32_t* pcap, const int32_t* btab,
                  const int32_t* nb, int32_t* edges, int32_t* ecount, const int32_t* ecap,
                  const int32_t* loop, const int32_t* lcount, const int32_t* list,
                  const int32_t* n, const double* x, const double* y);

/* Adds an edge between the positions (x1, y1) and (x2, y2), stored with the
 * end of smaller x first. Each end is the point at its position (within
 * 0.001 per axis) or a new point; a new point that falls within 0.1 of an
 * edge's inside goes to its foot there and splits that edge.
 *   x1, y1, x2, y2   in  the two positions
 * Returns 0 (also when an edge joins the two points already, in either
 * order, when both positions are one point, and when a new end falls on an
 * edge whose line the other end lies on: no edge is added and nothing
 * changes); 1 the edge table is full (for the edge or a split); 2 the new
 * edge would cross an edge, overlap one, pass through an edge's end, or a
 * position is not finite; 4 the new edge meets a borehole column; 6 the
 * point table is full. Only 0 changes the tables. */
int32_t QX_IG_R21(double* pts, int32_t* count, const int32_t* pcap, const int32_t* btab,
                  const int32_t* nb, const double* x1, const double* y1, const double* x2,
                  const double* y2, int32_t* edges, int32_t* ecount, const int32_t* ecap);

/* Deletes the first edge whose inside passes within 0.1 of (x, y) (the last
 * edge takes its number); an added end left with one edge in and one out,
 * on one line with their far ends (within 0.001), is merged away (its two
 * edges become one). Then every added point that no edge names is removed,
 * the last point filling each gap. A position under no edge only removes
 * those points.
 *   pts[2, count], count   in-out  (no capacity: nothing is added)
 * Returns 0. QX_ARGUMENT_ERROR as above, count not below 0 in place of
 * 0..pcap and ecount not below 0 in place of 0..ecap. */
int32_t QX_IG_R22(double* pts, int32_t* count, const int32_t* btab, const int32_t* nb,
                  const double* x, const double* y, int32_t* edges, int32_t* ecount);

/* Removes every added point that no edge names, the last point filling each
 * gap (the edges follow it). Returns 0. QX_ARGUMENT_ERROR as QX_IG_R22. */
int32_t QX_IG_R24(double* pts, int32_t* count, const int32_t* btab, const int32_t* nb,
                  int32_t* edges, const int32_t* ecount);

/* The boundary chain through the added point p1 nearest the first pick, on
 * both sides of the edge joining it to the point p2 nearest the second pick
 * (any point; squared distances below 1e9): from p1 the walk turns right
 * (the sharpest right turn at each point, x right, y up) until it reaches a
 * borehole point or p1 again (a closed chain, first and last entry p1);
 * otherwise the chain is reversed to end at p1 and a walk turning left
 * continues it: at p1 itself where three or more edges meet, beyond p2
 * along the picked edge where p1 has two edges; where p1 has the picked
 * edge alone the first walk turned back along it and holds the chain. At
 * most 50 edges at a point are looked at.
 *   pts[2, count], btab, edges[2, ecount]   in
 *   x1, y1, x2, y2                          in   the picks
 *   chain[ccap], ccount                     out  the chain's points
 *   picked                                  out  the edge p1 - p2, positive
 *                                                when stored as (p1, p2)
 *                                                (written when it exists)
 * Returns 0; 1 no added point, no point, or no edge between them (ccount
 * 0), or the second walk ran out of room; 2 the first walk ran out of room
 * (ccap too small, or a point with more than 50 edges); on 1 and 2 the
 * chain holds the points gathered so far. QX_ARGUMENT_ERROR as QX_IG_R22,
 * and when ccap < 0. */
int32_t QX_IG_R15(const double* pts, const int32_t* count, const int32_t* btab, const int32_t* nb,
                  const int32_t* edges, const int32_t* ecount, const double* x1, const double* y1,
                  const double* x2, const double* y2, int32_t* chain, int32_t* ccount,
                  const int32_t* ccap, int32_t* picked);

/* The boundary chain through the added point at (x, y) (within tol per
 * axis, the first in number order) whose two edges bound one region on the
 * chosen side: the edges are first turned so that the smaller station
 * comes first; of the edges at the point the first pair whose edge codes
 * agree on the side (side 1: code / 1000, the loop against the edge; side 2:
 * code mod 1000, the loop along it) is walked, from the one of larger
 * (side 1) or smaller (side 2) mid-station with right turns, then, unless
 * the chain closed, the chain is reversed, the point entered negative, and
 * the walk continues from the other edge with left turns.
 *   edges[2, ecount]        in-out  turned smaller station first (kept
 *                                   whatever the status)
 *   codes[ecount]           in      the edge codes of a tracing
 *   tol                     in
 *   chain[ccap], ccount     out     the chain (the point negative when both
 *                                   walks were needed)
 *   at[atcap], nat          out     the other edges at the point (nat 0
 *                                   when no point is found)
 *   side                    in      1 or 2
 * Returns 0; 1 no added point at the pick, or a walk ran out of room (or
 * met a point of more than 50 edges); 3 the point has more than atcap
 * edges; -1 no pair of its edges agrees on the side. QX_ARGUMENT_ERROR as
 * QX_IG_R22 (count and ecount without capacities), and when side is not 1
 * or 2 or ccap or atcap is negative. */
int32_t QX_IG_R19(const double* pts, const int32_t* count, const int32_t* btab, const int32_t* nb,
                  int32_t* edges, const int32_t* codes, const int32_t* ecount, const double* x,
                  const double* y, const double* tol, int32_t* chain, int32_t* ccount,
                  const int32_t* ccap, int32_t* at, int32_t* nat, const int32_t* atcap,
                  const int32_t* side);

/* Merges the added point d found within 0.1 of the first pick into the
 * added point c found within 0.1 of the second: every edge of d is
 * re-pointed to c (the edge joining them, and an edge that would repeat
 * one of c's, goes; the last edge fills each gap), and d is removed, the
 * last point taking its number. At most 50 edges may meet at d.
 * Returns 0 done, and also, changing nothing, when either pick finds no
 * added point, both find the same one, or d has no edges; 1 refused
 * (nothing changes): a re-pointed edge would meet a borehole column or any
 * other edge but at a shared end, or d has more than 50 edges.
 * QX_ARGUMENT_ERROR as QX_IG_R22. */
int32_t QX_IG_R23(double* pts, int32_t* count, const int32_t* btab, const int32_t* nb,
                  const double* x1, const double* y1, const double* x2, const double* y2,
                  int32_t* edges, int32_t* ecount);

/* As QX_IG_R23 where the second pick finds an added point (c); otherwise
 * the added point d moves to the second pick's position, which must lie in
 * the extent of the points widened on every side by twice the largest
 * borehole height (bounds inclusive), and where it lands on an edge's
 * inside (within 0.001, the nearest) that edge is split there (an edge of
 * d that then repeats a piece of it goes). A moved or re-pointed edge may
 * end on the split edge or run along it from one of its ends; it may not
 * cross an edge, meet a borehole column, run along another edge or pass
 * through a point; a merge may repeat an edge of c (the repeat goes).
 *   ecap   in   the capacity of edges (a split adds one)
 * Returns 0; 1 refused: the second pick outside the window, no added point
 * at the first pick, the second pick on a borehole point or on d, d without
 * edges or with more than 50, or an edge that would meet as said; 2 the
 * edge table is full. Only 0 changes the tables. QX_ARGUMENT_ERROR as
 * above. */
int32_t QX_IG_R23S(double* pts, int32_t* count, const int32_t* btab, const int32_t* nb,
                   const double* x1, const double* y1, const double* x2, const double* y2,
                   int32_t* edges, int32_t* ecount, const int32_t* ecap);

/* Reworks the intervals between the neighbouring boreholes of rows r .. s,
 * pair by pair (each pair sees what the one before changed):
 * - pairing: field 4 of the attributes is a pairing key (a left and a
 *   right point of one key are partners); of two paired points one above
 *   the other, the first edge of the lower one goes when it crosses the
 *   layering of the upper pair (codes of field 3, above * 1000 + below);
 * - links: within each interval between two consecutive edges, a loose
 *   left boundary is joined to every loose right boundary (below the last
 *   one joined) with the same layer above or below, when the new edge's
 *   slope |d elevation| / |d station| is below 0.1 times the slope factor
 *   (a factor of 0 never links);
 * - pinch-outs: in each interval the layers of one side thin out against
 *   the upper edge; the lower edge is pinched against as well when it ends
 *   at the left borehole's bottom, else its left end moves up to the lowest
 *   left boundary over the right side's bottom layer (or its right end up
 *   to the right boundary over the left side's); lenses (runs of the layer
 *   under an interval's top embedded in it, at most 100 per side) are
 *   closed at a tip at 0.4 (left) or 0.6 (right) of the gap, its elevation
 *   the mean of the boundaries above and below carried along their edges.
 * Points are appended after total (their attributes are not written).
 *   attr[5, pcap]                 in      the points' attributes (added
 *                                         points' read as they stand)
 *   pts[2, pcap], total, pcap     in-out
 *   btab[3, nb], nb               in
 *   r, s                          in      the first and last row (nothing
 *                                         when s <= r)
 *   factor                        in      the slope factor
 *   edges[2, ecap], ecount, ecap  in-out
 * Returns 0; 1 the point table or 2 the edge table is full (the pair ends
 * there, what was changed before stays). QX_ARGUMENT_ERROR as above, and
 * when s > r and r < 1 or s > nb. */
int32_t QX_IG_R32(const int32_t* attr, double* pts, int32_t* total, const int32_t* pcap,
                  const int32_t* btab, const int32_t* nb, const int32_t* r, const int32_t* s,
                  const double* factor, int32_t* edges, int32_t* ecount, const int32_t* ecap);

/* ---- end of editing a section network ---- */

/* Crossings of two profile lines (double[3, *]: x, y, z per vertex): where,
 * in the vertical plane of the first line's chord (distance along the chord
 * from its first vertex against z), the two elevation curves meet, within
 * 0.001. One row per meeting segment pair, in the order of the first line's
 * segments and within one of the second's: (z, x1, y1, x2, y2), the plan
 * points on the first and on the second line (on a segment without a rise,
 * the point at the crossing's distance along the chord; on a collinear
 * overlap, the middle of the overlap). At most 5000 vertices of each line
 * and 5000 meeting pairs are used.
 *   rows[5, cap], count  out
 * Returns 0; 1 the rows are written but a line had more than 5000 vertices or
 * there were more than 5000 meeting pairs (the rest is not looked at); 2 the
 * rows filled cap with crossings left over; 3 the first line's ends meet in
 * plan (no chord: no rows). QX_ARGUMENT_ERROR when n, m or cap is negative. */
int32_t QX_IG_PR1(const double* line1, const int32_t* n, const double* line2, const int32_t* m,
                  double* rows, int32_t* count, const int32_t* cap);

/* Merges two profile lines into one point table with a list per line, nodes
 * the lists against each other (crossings and overlaps become vertices of
 * both) and enters the crossing rows of QX_IG_PR1 into them: each row's two
 * plan points (with its z; an existing point within 0.001 serves) become
 * vertices of the line they lie on.
 *   pt[ld, nmax], ix, iy, iz  out  the points (iz = 0: no z row); n their count
 *   line1[3, n1], line2[3, n2] in
 *   rows[5, nc]                in  the crossing rows
 *   list1[cap1], count1        out the first line's points (1..n1, then as
 *                                  noded); list2[cap2], count2 likewise
 *   pairs[2, pcap], npairs     out per crossing row its point on each line
 * Returns 0; 1 the point table is too small (nmax < n1 + n2, or it filled);
 * 2 list 1 or 3 list 2 is too small (cap < its line's count, or it filled);
 * 4 pcap < nc. The capacity checks write 0 into n, count1 and count2; a
 * failure while noding keeps what was entered before it (a crossing that
 * finds no room for its point is not paired). QX_ARGUMENT_ERROR when ld,
 * ix, iy, iz do not fit (iz 0..ld), a count or capacity is negative. */
int32_t QX_IG_PR2(double* pt, const int32_t* ld, const int32_t* ix, const int32_t* iy,
                  const int32_t* iz, int32_t* n, const int32_t* nmax, const double* line1,
                  const int32_t* n1, const double* line2, const int32_t* n2, const double* rows,
                  const int32_t* nc, int32_t* list1, int32_t* count1, const int32_t* cap1,
                  int32_t* list2, int32_t* count2, const int32_t* cap2, int32_t* pairs,
                  int32_t* npairs, const int32_t* pcap);

/* Borehole points from layer logs. The layer rows (id, code A, code B), one
 * a layer from the top down, consecutive rows with one id forming a
 * borehole, each with its thickness, get a top row (id, 0, 0) of thickness 0
 * before every borehole's first row. Each listed borehole becomes one point
 * per row at its plan position: the top at the given elevation, each further
 * point at the bottom of its layer. The attributes of a point: field 1 the
 * id; field 2 A of its row * 1000 + A of the next row; field 3 (B of its row
 * when the next row has the same A, else 0) * 1000 + B of the next row (the
 * last point of a borehole: A * 1000 and B * 1000); field 4 0; field 5 its
 * own number. The statistics count, for each code c = 1..greatest (the
 * greatest B of the rows), the listed boreholes whose rows hold it, sorted
 * by that count descending (an exchange sort: codes of equal count may
 * change places).
 *   rows[3, n + boreholes]   in-out the layer rows; room for one more row
 *   thick[n + boreholes]     in-out   per borehole of the logs is needed
 *   n                        in-out the row count (grows by the boreholes)
 *   ids[m], tops[3, m], m    in     the boreholes to place, each with the
 *                                   x, y and top elevation
 *   attr[5, cap]             out    the points' attributes
 *   bpts[3, cap]             out    the points (x, y, z)
 *   count, cap               out, in
 *   btab[3, bcap], nb, bcap  out, out, in  the borehole table of the points
 *   stats[2, scap]           out    (code, boreholes holding it) rows
 *   greatest, scap           out, in
 * Returns 0; 3 when btab is full (of the boreholes of the logs or of the
 * points), a borehole does not fit into cap, or greatest > scap. What was
 * written before a failure stays, the top rows inserted included.
 * QX_ARGUMENT_ERROR when n < 0 or n > INT32_MAX / 2, m < 0 or a capacity is
 * negative. */
int32_t QX_IG_H1(int32_t* rows, double* thick, int32_t* n, const int32_t* ids,
                 const double* tops, const int32_t* m, int32_t* attr, double* bpts,
                 int32_t* count, const int32_t* cap, int32_t* btab, int32_t* nb,
                 const int32_t* bcap, int32_t* stats, int32_t* greatest, const int32_t* scap);

/* ---- 12 Geological sections / IG: borehole columns, cover-layer fit ------
 * A section (QX_IG_H3S, QX_IG_G3Q, QX_IG_G3G) drawn with every borehole as a
 * column of width w about its station: the boundary lines between two
 * boreholes end at the column edges, gl beyond the left edge of the column
 * they arrive at and gr beyond the right edge of the column they leave
 * (dL = gl + w / 2 and dR = gr + w / 2 from the stations). P_last, the last
 * point of the last row of the section borehole table, ends the borehole
 * points; the points after it were added between boreholes. The borehole
 * table's rows must follow the stations. Output graphs are point tables
 * double[2, *] (station, elevation) with a parallel code list, ends within
 * 0.001 on both axes sharing one point. An edge end moves so:
 *   a borehole point: its first end (the end it leaves) dR to the right, its
 *     second end dL to the left, elevation kept;
 *   an added point between two boreholes: by the projective map that takes
 *     the left borehole's top and bottom dR to the right and the right
 *     borehole's dL to the left (the gap squeezed between the two column
 *     edges; a point at a borehole's station within 0.001 stays where it is);
 *   an added point before the first borehole dL to the left, after the last
 *     (station above the last one's) dR to the right. */

/* The column graph: every section edge with its ends moved, and the outline
 * of every column: down the right side (station + w/2 + gr at each point's
 * elevation, top to bottom), across the bottom and up the left side
 * (station - w/2 - gl), open over the top. A line end's code is field 3 of
 * the section point's attributes for a borehole point, 0 for an added one
 * (rewritten each time an end is found at a point); an outline point found
 * at no line end has code 0. Output points that no edge names are removed
 * (the last point and its code filling each gap).
 *   attr[5, *], pts[2, *]  in   the section points' attributes and points
 *   btab[3, nb], nb        in   the section borehole table
 *   edges[2, ne], ne       in   the section edges (entries >= 1)
 *   w, gl, gr              in   column width, left and right gaps
 *   plist, pcount          in   a point list, not used: pcount above 0 is
 *                               refused with 1
 *   work[wcap], wcap       work a polygon the outlines are clipped by; it
 *                               stays empty (not read)
 *   out[2, ocap], codes[ocap], ocount  out  the graph's points and codes
 *   oedges[2, oecap], oecount          out  the graph's edges
 * Returns 0; 1 pcount > 0 or out is full; 2 oedges is full (before the
 * outline of a column of c points, room for 2 c edges is asked for its
 * 2 c - 1); 3 a column has 50 or more points (the outline list holds 100
 * entries and a column's 2 c must stay below that); 4 the outline cannot
 * be clipped. What was written before a failure stays. QX_ARGUMENT_ERROR
 * when nb < 0, a row of btab has first < 1 or last < first, ne < 0, an edge
 * entry is below 1, or wcap, ocap or oecap is negative. */
int32_t QX_IG_G5(const int32_t* attr, const double* pts, const int32_t* btab, const int32_t* nb,
                 const int32_t* edges, const int32_t* ne, const double* w, const double* gl,
                 const double* gr, const int32_t* plist, const int32_t* pcount, int32_t* work,
                 const int32_t* wcap, double* out, int32_t* codes, int32_t* ocount,
                 const int32_t* ocap, int32_t* oedges, int32_t* oecount, const int32_t* oecap);

/* The moved ends of a list of edges, one pair per edge, moved as QX_IG_G5
 * moves them (no outlines). The first end's code is field 3 of its
 * attributes for an added point too; the second end's as in QX_IG_G5.
 *   attr ... gr              in   as QX_IG_G5 (edges: the edges to move)
 *   out[2, ocap], codes[ocap], ocount  out
 *   pairs[2, pcap], npairs             out
 * Returns 0 (also for ne = 0: counts 0); 1 out or 2 pairs is full (what
 * was written stays). QX_ARGUMENT_ERROR as QX_IG_G5 for its arguments. */
int32_t QX_IG_H5(const int32_t* attr, const double* pts, const int32_t* btab, const int32_t* nb,
                 const int32_t* edges, const int32_t* ne, const double* w, const double* gl,
                 const double* gr, double* out, int32_t* codes, int32_t* ocount,
                 const int32_t* ocap, int32_t* pairs, int32_t* npairs, const int32_t* pcap);

/* The stubs that carry a section's boundaries out to the outer column
 * sides, rebuilt in place. First the stubs of an earlier run go: every edge
 * that starts left of the first borehole's station or ends right of the last
 * one's by more than 0.001, and the added points (after the last point of
 * row r) no edge names any more (the last point filling each gap). Then:
 *   r = 1: every point of the borehole gets a stub (new point dl to its left,
 *     edge (new, point)) when |dl| >= 0.001, and one dr to its right (edge
 *     (point, new)) when |dr| >= 0.001;
 *   r > 1: each point of row 1 that starts an edge (the first such edge,
 *     with other end j) gets a left stub, each point of row r that ends one
 *     a right stub; a side whose offset is within 0.1 of 0 gets none. Mode 1
 *     puts the new point on the line from j through the point, the offset
 *     beyond it (level where j lies on the point); any other mode level. In
 *     every mode but 2 a stub that meets an earlier stub of its side is
 *     shortened to end 0.1 before the meeting point, along its line; a
 *     meeting within 0.1 of its borehole point, or two stubs on one line,
 *     leave it whole.
 *   pts[2, cap], count, cap      in-out  the section points
 *   btab[3, r], r                in      the section borehole table (r the
 *                                        number of boreholes; 0: nothing)
 *   edges[2, ecap], ecount, ecap in-out  the section edges
 *   dl, dr, mode                 in
 * Returns 0; 1 the point table or 2 the edge list is full (the stubs added
 * before stay; the stub that did not fit is not begun); 3 more than 100
 * stubs on a side in a mode other than 2 (the stubs are linked through a
 * list of 100). QX_ARGUMENT_ERROR when count is not in 0..cap, r < 0, a row
 * of btab has first < 1, last < first or last > count, ecount is not in
 * 0..ecap or an edge entry is not in 1..count. */
int32_t QX_IG_H4(double* pts, int32_t* count, const int32_t* cap, const int32_t* btab,
                 const int32_t* r, int32_t* edges, int32_t* ecount, const int32_t* ecap,
                 const double* dl, const double* dr, const int32_t* mode);

/* Fits a section to the ground line as QX_IG_H7 does, with borehole tops
 * and a ground line in a station frame of their own, an optional ground
 * line, and an optional cover layer (a fill or topsoil lying on the
 * section) that is lifted onto the new ground instead of being cut by it.
 *   - A top elevation below -999998.999 takes the elevation of its
 *     borehole's top point (left so in tops).
 *   - ng = 0: the tops are copied into the ground line (ng becomes nb) and
 *     no edge is a cover layer. A ground point equal to the one before it
 *     within 0.001 on both axes is dropped (ng shrinks).
 *   - Stations: with l the station of top 1 and r = (station of the last
 *     borehole's top point - that of the first) / (station of the last top
 *     - that of the first) (1 when either span is 0), the tops and the
 *     ground line are worked in the section's frame ((station - l) * r) and
 *     every station of the result, the tops and the ground line is given
 *     back as station / r + l: the fitted section lies in the tops' frame.
 *   - Without a cover layer (or with one whose outline has no area or no
 *     vertical side), QX_IG_H7 fits the section (its ground chain work[wcap],
 *     its collected list the routine's own 1000 entries).
 *   - Cover layer: the edges whose first entry is negative. They are taken
 *     out, the boreholes move to their tops and the surface chain runs from
 *     top 1 over the ground points (elevations times s) to the last top; the
 *     layer's edges are split at the chain's stations (new chain vertices
 *     at the layer's added points), and at every chain station the layer's
 *     points rise together by the gap between the chain and the highest of
 *     them; the network's edges are split where they cross the layer's
 *     bottom line and those not below it (the bottom line closed 200 above
 *     its ends) are removed; the layer's edges go back, first entry
 *     negative.
 *   - Then points no edge names are removed (the last point filling each
 *     gap; points the surface chain names are kept and the chain follows
 *     the points that move), and edges with an added end no other edge
 *     names, between two tops; env receives the upper envelope of the
 *     network as chains of points, each part followed by 0.
 *   pts[2, pcap], total, pcap   in-out  the section points
 *   btab[3, nb], nb             in      the section borehole table
 *   edges[2, ecap], ecount      in-out  entries 1..total; a first entry
 *                                       -p marks a cover-layer edge
 *   tops[2, nb]                 in-out  per borehole its new top
 *   ground[2, max(ng, nb)], ng  in-out  the ground line (stations rising)
 *   s                           in      factor of the ground elevations
 *   work[wcap]                          work: the ground chain of an
 *                                       interval, the layer's bottom line
 *   surface[scap]               out     the surface chain (cover layer
 *                                       only; it ends at the last top
 *                                       point)
 *   marked[2, mcap]                     work: the layer's edges, the pairs
 *                                       of the envelope (storage of its own
 *                                       when mcap < ecount)
 *   env[envcap], nenv           out     the envelope chains
 * Returns 0; 1 the point table is full; 2 a list is full (the edges, work,
 * surface, marked), or the copy that restores a failed cover layer cannot
 * be had; 3 the envelope does not fit env (the section is fitted, nenv 0);
 * 4 as QX_IG_H7 (its chain is full while edges are cut or cleared); 5 the
 * cover layer's edges do not close into one outline (loose ends not on the
 * layer's two sides, more than 50 edges at a point, a top or bottom line
 * that does not fit env or work); 6 a cover-layer edge ends beyond the
 * surface chain. Every failure of the cover layer (statuses 1, 2, 5, 6 once
 * it has marked edges) gives back the section, tops and ground line as they
 * were given (their missing elevations filled, repeated ground points
 * dropped); a failure of the fit without a cover layer leaves it as
 * QX_IG_H7 does, in the tops' frame. nb = 0: 0, nothing done; nb = 1: the
 * borehole is moved to its top (elevations times s), ecount 0, env its top
 * point. QX_ARGUMENT_ERROR when total is not in 0..pcap, a row of btab has
 * first < 1, last < first or last > total, ecount is not in 0..ecap, an edge
 * entry is 0 or its magnitude not in 1..total (second entries positive), or
 * ng, wcap, scap, mcap or envcap is negative. */
int32_t QX_IG_H7Q(double* pts, int32_t* total, const int32_t* pcap, const int32_t* btab,
                  const int32_t* nb, int32_t* edges, int32_t* ecount, const int32_t* ecap,
                  double* tops, double* ground, int32_t* ng, const double* s, int32_t* work,
                  const int32_t* wcap, int32_t* surface, const int32_t* scap, int32_t* marked,
                  const int32_t* mcap, int32_t* env, int32_t* nenv, const int32_t* envcap);
/* ---- end of borehole columns and the cover-layer fit ---------------------- */

/* ---- 12 Geological sections / IG: regions of a section ------------------
 * A region is an outer loop of a traced section (signed area at most 0:
 * clockwise) together with its holes (counter-clockwise loops inside it that
 * lie in no other of its holes). A row list names loop table rows, the
 * outer row first, then its holes; it needs room for nloops entries. A ring
 * set copies a region's loops, each followed by a 0, into one list; it needs
 * room for every loop of the table with one more entry each (the sum of
 * last - first + 2 over the rows). The loop list's entries must name points
 * of pts. Region labels are double[4, *] boxes (x min, y min, x max, y max)
 * with a parallel int32_t list of codes; they carry the codes of the
 * regions that touch boreholes only at their tops or bottoms (ends-only
 * loops). L, the number of borehole points, is the last point of the last
 * row of the section borehole table; points 1..L are borehole points. */

/* The outline of a section network: the upper chain (the edges no other
 * edge lies above) and the lower chain (the edges no other edge lies below),
 * each as a list of point numbers with parts separated by 0. Edges must run
 * from the smaller to the larger station; dead-end branches and the steep
 * edges at the first and last station belong to neither chain; an edge of
 * the upper chain is not in the lower one.
 *   pts[2, *]          in      the points (station, elevation)
 *   edges[2, ne]       in-out  marked while the call runs (second entry
 *                              negated); the second entries come back
 *                              positive
 *   pairs[2, ne]               work table: must hold ne pairs
 *   upper[ucap], nupper out    the upper chain
 *   lower[lcap], nlower out    the lower chain
 * Returns 0; 1 the upper or 2 the lower list is full; 3 a chain has more
 * than 500 parts to join (the lists hold what was written).
 * QX_ARGUMENT_ERROR when ne < 0, an edge entry is 0 or INT32_MIN, or a
 * capacity is negative. */
int32_t QX_IG_H6(const double* pts, int32_t* edges, const int32_t* ne, int32_t* pairs,
                 int32_t* upper, int32_t* nupper, const int32_t* ucap, int32_t* lower,
                 int32_t* nlower, const int32_t* lcap);

/* The outer loop holding (x, y), holes not considered: the last row in
 * table order whose loop (signed area in (-1e9, 0]) holds the point.
 *   list[*], table[3, nloops]  in  the loop list and table
 *   code, row                  out that row's code and number (0, 0 when
 *                                  none)
 * Returns 0 found; 1 no loop holds the point, or it lies on an outer loop
 * (within 0.0001; code and row 0). QX_ARGUMENT_ERROR when nloops < 0 or a
 * row's first position is below 1 or its last is INT32_MAX. */
int32_t QX_IG_IG2(const double* pts, const int32_t* list, const int32_t* table,
                  const int32_t* nloops, const double* x, const double* y, int32_t* code,
                  int32_t* row);

/* The region holding (x, y), holes considered: the first outer row in table
 * order whose ring set (the outer loop and its holes) holds the point, so a
 * point in a hole belongs to the island inside it.
 *   rows[nloops], nrows  out  the region's rows, outer first (0 rows when
 *                             none holds the point, or it lies on a ring of
 *                             the first region whose rings it touches,
 *                             within 0.001)
 *   ring[*]                   work: the ring set (room as above)
 *   code                 out  the outer row's code, 0 when none
 * Returns 0; QX_ARGUMENT_ERROR as QX_IG_IG2. */
int32_t QX_IG_IG3(const double* pts, const int32_t* list, const int32_t* table,
                  const int32_t* nloops, const double* x, const double* y, int32_t* rows,
                  int32_t* nrows, int32_t* ring, int32_t* code);

/* Recodes the region at (x, y) (as QX_IG_IG3 finds it): its outer row and
 * its holes take the code passed in code; code receives the old code of the
 * outer row, 0 when no region holds the point (the table unchanged).
 *   table[3, nloops]  in-out
 *   rows[nloops], nrows out  the recoded rows; ring[*] work (room as above)
 * Returns 0; QX_ARGUMENT_ERROR as QX_IG_IG2. */
int32_t QX_IG_R25(const double* pts, const int32_t* list, int32_t* table, const int32_t* nloops,
                  const double* x, const double* y, int32_t* code, int32_t* rows,
                  int32_t* nrows, int32_t* ring);

/* Recodes with the borehole data and labels. Mode 1: the region at (x, y);
 * mode 2: every outer region whose code is the old code of the region at
 * (x, y), each with its holes; other modes recode nothing. For a recoded
 * region whose loop holds no borehole point a label with the loop's box and
 * the new code is appended, and every label matched to that loop (the last
 * outer ends-only loop its box overlaps) takes the new code and the loop's
 * box; in a region that holds borehole points, every borehole layer (the
 * piece between two consecutive points) whose midpoint lies inside the
 * region takes the new code: field 3 of its upper point becomes (code
 * above) * 1000 + new code, that of its lower point new code * 1000 + (code
 * below).
 *   attr[5, *]          in-out  the section points' attributes
 *   btab[3, nb]         in      the section borehole table
 *   code                in-out  the new code in, the old code out (0 when
 *                               no region holds the point: nothing changes)
 *   rows[nloops], nrows out     the rows of the region at (x, y)
 *   rows2[nloops]               work (mode 2)
 *   ring[*]                     work (room as above)
 *   nlabels, labels[4, *], lcodes[*]  in-out  room for nlabels + nloops
 *                               labels
 * Returns 0; QX_ARGUMENT_ERROR as QX_IG_IG2, or when nb < 0, a row of btab
 * has first < 1 or last < first, or nlabels < 0 (or too large to grow by
 * nloops). */
int32_t QX_IG_R25Q(int32_t* attr, const double* pts, const int32_t* btab, const int32_t* nb,
                   const int32_t* list, int32_t* table, const int32_t* nloops, const double* x,
                   const double* y, int32_t* code, int32_t* rows, int32_t* nrows,
                   int32_t* rows2, int32_t* ring, int32_t* nlabels, double* labels,
                   int32_t* lcodes, const int32_t* mode);

/* 1 when (x, y) lies inside (not on, within 0.001) a loop made only of
 * borehole points (every entry at most L), else 0. The last three arguments
 * are not read. QX_ARGUMENT_ERROR as QX_IG_R25Q. */
int32_t QX_IG_R25D(const double* pts, const int32_t* btab, const int32_t* nb,
                   const int32_t* list, const int32_t* table, const int32_t* nloops,
                   const double* x, const double* y, const void* unused1, const void* unused2,
                   const void* unused3);

/* Every row whose code is old takes code; for each such row whose loop is
 * ends-only a label (its box, code) is appended, whatever labels are
 * present. labels[4, *] and lcodes[*] need room for nlabels + nloops labels.
 * Returns 0; QX_ARGUMENT_ERROR as QX_IG_R25Q. */
int32_t QX_IG_R26(const double* pts, const int32_t* btab, const int32_t* nb,
                  const int32_t* list, int32_t* table, const int32_t* nloops,
                  const int32_t* old, const int32_t* code, int32_t* nlabels, double* labels,
                  int32_t* lcodes);

/* The first outer ends-only loop holding (x, y) (within 0.001) takes the code
 * passed in code, and so does its label: with no labels label 1, otherwise
 * the label whose box overlaps the loop's box most (the first on a tie), or
 * a new one when none overlaps; that label's box becomes the loop's box.
 * code receives the row's old code. labels[4, *] and lcodes[*] need room
 * for nlabels + 1 labels. Returns the row, 0 when no such loop holds the
 * point (nothing changes); QX_ARGUMENT_ERROR as QX_IG_R25Q. */
int32_t QX_IG_R27(const double* pts, const int32_t* btab, const int32_t* nb,
                  const int32_t* list, int32_t* table, const int32_t* nloops, const double* x,
                  const double* y, int32_t* code, int32_t* nlabels, double* labels,
                  int32_t* lcodes);

/* Fits a section to the ground line. Every borehole moves to its top (its
 * station, and its elevations shifted so that its first point lies at the
 * top's elevation; a top elevation below -999990 keeps the borehole's own),
 * the added points between two boreholes follow the projective map of the
 * interval's four corners (those beyond the first and last borehole keep
 * their distance to them, stretched as the section is), and in every
 * interval the ground points strictly between the two tops (stations
 * increasing; one per station within 0.001) become section points: the old
 * top edges of the interval go, the edges that reached the old top are cut
 * or extended to the ground, edges crossing the ground are split there,
 * the edges above the ground go, and the ground line, its elevations
 * multiplied by s, becomes the new top; points no edge names any more are
 * dropped (the last point filling each gap). A section of one borehole is
 * only moved (its elevations multiplied by s) and keeps no edges. While it
 * works the elevations of the points, tops and ground are scaled by the
 * section's vertical factor and scaled back before it returns.
 *   pts[2, pcap], total, pcap   in-out  the section points
 *   btab[3, nb], nb             in      the section borehole table
 *   edges[2, ecap], ecount      in-out  (entries 1..total)
 *   tops[2, nb]                 in-out  per borehole its new top (restored)
 *   ground[2, ng], ng           in-out  the ground line (restored)
 *   s                           in      the ground factor
 *   coll[2, ccap]                       work: one interval's ground points
 *                                       with its two tops (ccap >= 2)
 *   chain[gcap]                         work: the interval's ground chain,
 *                                       with the crossings and three more
 * Returns 0 (also when the ground lies beside or wholly below the section);
 * 1 the point table is full; 2 the chain or the collected list cannot take
 * an interval's points, or the edge list is full; 4 the chain is full while
 * edges are cut, split or cleared. The intervals are fitted left to right:
 * a failure stops at its interval, the earlier ones done, the scale undone.
 * QX_ARGUMENT_ERROR when total is not in 0..pcap, a row of btab has
 * first < 1, last < first or last > total, ecount is not in 0..ecap, an
 * edge entry is not in 1..total, or ng, ccap or gcap is negative. */
int32_t QX_IG_H7(double* pts, int32_t* total, const int32_t* pcap, const int32_t* btab,
                 const int32_t* nb, int32_t* edges, int32_t* ecount, const int32_t* ecap,
                 double* tops, double* ground, const int32_t* ng, const double* s, double* coll,
                 const int32_t* ccap, int32_t* chain, const int32_t* gcap);

/* The plain region build: the network is traced into loops (the ends left
 * loose at the first and last borehole's stations are closed by new edges
 * up each side, every face walked once with the sharpest right turn, while
 * the elevations are scaled by 100 and scaled back before return), every
 * loop is coded from the borehole pieces along it, and every loop left with
 * code 0 is probed: from the first step of the loop towards smaller
 * stations (the region lies above it), a midpoint on or above the line of
 * the tops of the boreholes either side gives -1 (above the ground;
 * beside the first or last borehole its own top serves); otherwise the code
 * above the boundary of the nearer of those boreholes that lies nearest to
 * the step's line there.
 *   attr[5, *], btab[3, nb]  in      the section points' attributes and
 *                                    borehole table
 *   pts[2, *]                in-out  the section points (scaled and
 *                                    restored)
 *   edges[2, ecap], ecount   in-out  come back oriented (smaller station
 *                                    first) with the closing edges appended
 *   list[lcap], lcount       out     the loop list (lcount leaves out the
 *                                    0 behind the last loop)
 *   table[3, tcap], nloops   out     the loop table (code, first, last)
 * Returns 0; 1 the sides cannot be closed (more than 500 loose ends on a
 * side, no room for the closing edges), a borehole point or an edge end is
 * left unconnected (returned at once: no loops), a loop does not close or
 * the tracing failed; 2 the list or 3 the table is full. The probe runs on
 * the loops written (none after a failed side closing). QX_ARGUMENT_ERROR
 * when nb < 0, a row of btab has first < 1 or last < first, ecount is not
 * in 0..ecap, an edge entry is 0 or INT32_MIN, or lcap or tcap is
 * negative. */
int32_t QX_IG_L35(const int32_t* attr, double* pts, const int32_t* btab, const int32_t* nb,
                  int32_t* edges, int32_t* ecount, const int32_t* ecap, int32_t* list,
                  int32_t* lcount, const int32_t* lcap, int32_t* table, int32_t* nloops,
                  const int32_t* tcap);

/* The full region build, the one to run after editing a section network.
 * While it works, the stations are scaled so that consecutive boreholes lie
 * at least 1 apart (by a power of ten; boreholes at one station do not
 * count; one borehole: stations unscaled) and the elevations by the
 * section's vertical factor (one borehole: 5); points and labels are scaled
 * back before return (by the reciprocals: the last bits may differ). The
 * edges are snapped (ends within 0.001 of the scaled frame join), the loose
 * ends at the first and last borehole's stations are closed by new edges up
 * each side, the outer face is walked from the lowest right-hand end (the
 * lowest point at the greatest station when no edge starts there) and every
 * other face becomes a loop, clockwise around a region, counter-clockwise
 * around an island. Codes: each borehole piece codes the first uncoded
 * clockwise loop holding both its points (the layer below its upper point);
 * an uncoded hole takes the code of the loop around it; a loop touching
 * boreholes only at their ends that names no borehole point and runs along
 * no step of the top line, or that has a point above the top line, is
 * marked; an uncoded loop is probed as in QX_IG_L35; a label whose box
 * overlaps an outer loop touching boreholes only at their ends (the last
 * such row) codes it and takes its box, other labels are removed (the last
 * label moves into the gap); marked loops end with code 0.
 *   attr[5, *], btab[3, nb]  in      the section points' attributes and
 *                                    borehole table
 *   pts[2, *]                in-out  the section points (scaled, restored)
 *   edges[2, ecap], ecount   in-out  a negative first entry marks a point
 *                                    (listed once more in the lower chain
 *                                    in mode 1); the closing edges are
 *                                    appended; the entries come back
 *                                    positive on success. Edges should run
 *                                    from the smaller to the larger station
 *                                    (the outline chains ask it)
 *   top[topcap]              in-out  the top line (point numbers left to
 *   mode                     in      right): mode 0 the borehole tops are
 *                                    written (nb entries); 1 entry 1 holds
 *                                    a point, the line becomes (first point
 *                                    of the upper chain, that point, last
 *                                    point of the upper chain): topcap >= 3;
 *                                    2 or more the caller's mode points
 *   list[lcap], lcount       out     the loop list (loops separated by 0)
 *   table[3, tcap], nloops   out     the loop table (code, first, last)
 *   out1[cap1], n1           out     the first mode entries of the top
 *                                    line (none in mode 0)
 *   out2[cap2], n2           out     the lower chain of the network
 *   nlabels, labels[4, *],   in-out  the region labels
 *   lcodes[*]
 * Work: two lists of 500 loose ends per side, 50 edges at a point of the
 * outer walk.
 * Returns 0 (also without edges: nothing but the output counts, all 0,
 * changes); 1 the closing edges do not fit (the probe and the outline
 * still run; no loops, the labels kept) or a borehole point or an edge end
 * is left unconnected; 3 the loop list or 4 the loop table is full; 5 a
 * side has more than 500 loose ends; 6 the upper chain of mode 1 or the
 * outer walk failed (a dead end, more than 50 edges at a point, out1 full);
 * 7 out2 is full (marks, or the rest of the outline); 8 mode 0 with nb >
 * topcap. On a failure the outputs hold what was written before it; points
 * and labels are always restored. QX_ARGUMENT_ERROR when nb < 0, a row of
 * btab has first < 1 or last < first, ecount is not in 0..ecap, an edge
 * entry is 0 or INT32_MIN, mode is negative, mode 1 has topcap < 3, cap1 <
 * 1 or top[0] < 1, a mode of 2 or more exceeds topcap or cap1 or names a
 * point below 1, or lcap, tcap, cap1, cap2, topcap or nlabels is
 * negative. */
int32_t QX_IG_L35Q(const int32_t* attr, double* pts, const int32_t* btab, const int32_t* nb,
                   int32_t* edges, int32_t* ecount, const int32_t* ecap, int32_t* top,
                   const int32_t* mode, const int32_t* topcap, int32_t* list, int32_t* lcount,
                   const int32_t* lcap, int32_t* table, int32_t* nloops, const int32_t* tcap,
                   int32_t* out1, int32_t* n1, const int32_t* cap1, int32_t* out2, int32_t* n2,
                   const int32_t* cap2, int32_t* nlabels, double* labels, int32_t* lcodes);

/* Codes the loops of code 0 by the probe of QX_IG_L35 without its test
 * against the tops: the loops' points are lpts, the boreholes' bpts.
 * Returns 0; QX_ARGUMENT_ERROR as QX_IG_R25Q. */
int32_t QX_IG_L38(const int32_t* attr, const double* bpts, const int32_t* btab,
                  const int32_t* nb, const double* lpts, const int32_t* list, int32_t* table,
                  const int32_t* nloops);

#ifdef __cplusplus
}
#endif

#endif /* TARVIK_H */
