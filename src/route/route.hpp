// Splines, route stationing and profiles: what other subsystems and the
// entry points call.
//
// Conventions: x to the right and y up; offsets along a route are negative
// left of the direction of travel and positive right; a bulge is positive for
// a counter-clockwise arc; a signed radius or curvature is positive for a
// clockwise turn. Null values are tested against the marker each routine is
// given (NJ_IS_NULL); records built here use -999999.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"

namespace tarvik {

// ---- tangent-node splines -----------------------------------------------
// A SplineRecord is f64[22]: N1 x, y, tx, ty (tangent into the curve); N2 x,
// y, tx, ty (tangent pointing back into the curve); the pass-through nodes
// N3, N4, N5 (x, y, tx, ty each; absent when x is null, N3 without tangent
// when its tx is null); the end values at N1 and N2 (values 21, 22). The
// curve runs N1, N3, N4, N5, N2 over the present nodes; only the direction
// of a tangent matters. A SplineSpanRecord chain is f64[16, n]: record k
// holds span k's start node (x, y, forward tangent) and its N3, N4, N5; the
// end of span k is record k + 1's start node. Records built here mark
// absent values with -999999.
//
// Every conic arc (start node P, tangent vertex W, end node Q) is the image
// of the reference quarter circle (radius 100 about C (100, 0), clockwise
// from S (0, 0) to E (100, 100), tangent vertex V (0, 100)) under the affine
// map taking S, V, E to P, W, Q. Signed curvatures are positive where the
// curve turns clockwise (x right, y up).

// 1 when x is null for the marker: x >= marker - 10 for a positive marker,
// x <= marker + 10 for a negative one; never for a marker of 0 (or not a
// number).
i32 NJ_IS_NULL(f64 x, f64 marker);

// The shape class of a record (absence by the marker): 0 straight (N3
// absent); +-1 one conic arc whose tangent vertex is N3 (N3 without
// tangent); +-2 two arcs turning one way (N4 absent); +-3 four arcs, an S
// with its inflection at N4. Negative when N3 lies left of the chord N1 -> N2
// (PLN_TRI_AREA(N1, N2, N3) > 0; the curve turns clockwise).
i32 SPL_CLASSIFY_NODES(const f64* record, f64 marker);

// The control polygon, f64[18]: nine points (x, y), the nodes alternating
// with the tangent vertices of the arcs (the meets of consecutive node
// tangent lines), null points (both coordinates the marker) after the last
// node: class 0 N1, N2; +-1 N1, N3, N2; +-2 N1, V1, N3, V2, N2; +-3 N1, V1,
// N3, V2, N4, V3, N5, V4, N2. Arc k runs from point 2k - 1 over point 2k to
// 2k + 1. code 0 valid (always for classes 0 and +-1); 1 the tangents at
// N1 and N3 do not meet; 2 the first arc does not turn the record's way
// (V1 on the wrong side); 3 the tangents at N2 and N3 (two arcs), or at N3
// and N4, or N4 and N5, do not meet, or N4 is present without N5; 4 V2 (or
// V3) on the wrong side; 5 the tangents at N5 and N2 do not meet; 6 V4 on
// the wrong side (the last two arcs must turn the other way). On a failure
// the points not built are null points. The record is never changed.
void SPL_CONTROL_POLYGON(const f64* record, f64* polygon, f64 marker, i32& code);

// Span k of a chain (records k and k + 1 of spans[16, k + 1]) as values
// 1-20 of a SplineRecord: N1 = record k's start node, N2 = record k + 1's
// with its tangent negated, N3-N5 = record k's values 5-16. Values 21, 22
// are not touched.
void SPL_REC_FETCH(const f64* spans, i32 k, f64* record);
// Writes values 1-20 of the record back as span k: record k values 1-16 and
// record k + 1 values 1-4 (its tangent negated back); fetching and storing
// leaves the chain bit for bit.
void SPL_REC_STORE(const f64* record, f64* spans, i32 k);

// The shape of a curve from P1 (tangent T1 into the curve) to P2 (tangent
// T2 back into the curve), by the sides of the tips P1 + T1 and P2 + T2
// against the chord (slope form, tolerance 0.001): -1 straight (both tips
// on the chord's line), -2 the same with both tangents pointing away from
// each other, 1 one bend (both tips on one side, or exactly one on the
// line), 2 an S (the tips on opposite sides).
i32 SPL_CLASSIFY_TWO_TANGENTS(f64 x1, f64 y1, f64 tx1, f64 ty1, f64 x2, f64 y2, f64 tx2, f64 ty2);

// Values 1-20 of a record from a frame f64[18] of two, three, five or nine
// control points (the first null x, by the marker, ends it): P1, P2 a
// straight; P1, W, P2 one arc with N3 = W without tangent; P1, C1, J, C2, P2
// two arcs with N3 = J; p1 .. p9 four arcs with N3 = p3, N4 = p5, N5 = p7.
// Each node's tangent points to the next control point (N2's back to the
// one before it); absent nodes are four marker values.
void SPL_FRAME_TO_RECORD(const f64* frame, f64* record, f64 marker);

// The circle through P1, P2, P3: centre (cx, cy) as the mean of the three
// pairwise meets of the perpendicular bisectors, R its distance from P1.
// Computed relative to P1 (national-grid coordinates keep their precision).
// Collinear or coincident points (a bisector pair parallel or on one line)
// give the centre (0, 0) and R = collinear_radius.
void SPL_CIRCLE_3PT(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64& cx, f64& cy, f64& R,
                    f64 collinear_radius);

// The reference quarter circle as six points: S, V, E, S, E, C.
void SPL_REF_QUARTER_CIRCLE(f64& sx, f64& sy, f64& vx, f64& vy, f64& ex, f64& ey, f64& s2x,
                            f64& s2y, f64& e2x, f64& e2y, f64& cx, f64& cy);
// The affine map (X = a1 x + a2 y + a3, Y = b1 x + b2 y + b3) taking the
// source triangle (x, y) to the target triangle (X, Y), target first. A
// collinear source triangle gives the zero map.
void SPL_CONIC_FRAME(f64 X1, f64 Y1, f64 X2, f64 Y2, f64 X3, f64 Y3, f64 x1, f64 y1, f64 x2, f64 y2,
                     f64 x3, f64 y3, f64& a1, f64& a2, f64& a3, f64& b1, f64& b2, f64& b3);

// The one-degree curvature family. Arguments: the arc's triangle P, W, Q;
// the reference triangle S, V, E and its centre C (as SPL_REF_QUARTER_CIRCLE
// gives them); a point. The curvature is 1 / R of the circle through the
// point and the two points of the same arc one degree of reference angle
// before and after it (unsigned; collinear points give 1 / 999999).
//
// Curvature at the point X of the arc.
void SPL_CONIC_CURVATURE(f64 px, f64 py, f64 wx, f64 wy, f64 qx, f64 qy, f64 sx, f64 sy, f64 vx,
                         f64 vy, f64 ex, f64 ey, f64 cx, f64 cy, f64 x, f64 y, f64& curvature);
// The same after testing that X lies on the arc (its image within 0.001 of
// the reference arc from s1 to e1 about C): code 0, or 1 with curvature not
// written.
void SPL_SAMPLE_CURVATURE(f64 px, f64 py, f64 wx, f64 wy, f64 qx, f64 qy, f64 sx, f64 sy, f64 vx,
                          f64 vy, f64 ex, f64 ey, f64 s1x, f64 s1y, f64 e1x, f64 e1y, f64 cx,
                          f64 cy, f64 x, f64 y, f64& curvature, i32& code);
// The arc point X that the map (a1 .. b3, from the reference frame to the
// arc) takes the reference point Y to, and the radius (not the curvature)
// of the circle through X and its one-degree neighbours.
void SPL_RADIUS_AT_REF_POINT(f64 yx, f64 yy, f64 a1, f64 a2, f64 a3, f64 b1, f64 b2, f64 b3,
                             f64 cx, f64 cy, f64& x, f64& y, f64& radius);
// The signed curvature where the first arc (P1, W1, J) ends and the second
// (J, W2, Q2) begins: the circle through the first arc's point one degree
// before J, J and the second arc's point one degree after it; negative when
// the first arc turns counter-clockwise.
void SPL_JUNCTION_CURVATURE(f64 p1x, f64 p1y, f64 w1x, f64 w1y, f64 j1x, f64 j1y, f64 j2x, f64 j2y,
                            f64 w2x, f64 w2y, f64 q2x, f64 q2y, f64 sx, f64 sy, f64 vx, f64 vy,
                            f64 ex, f64 ey, f64 cx, f64 cy, f64 jx, f64 jy, f64& curvature);

// ---- spline nodes: reading and moving them (the contracts of QX_NJ_EXV3 to
// QX_NJ_GIRV in tarvik.h; each export calls its routine directly).
// Node k (3, 4 or 5) of a record: its point and its tangent scaled to the
// given length (the stored null values when the node has no tangent).
// Returns 0; 1 when the node is absent (only x written, the null value).
i32 SPL_GET_NODE3(const f64* record, f64& x, f64& y, f64& tx, f64& ty, f64 length, f64 marker);
i32 SPL_GET_NODE4(const f64* record, f64& x, f64& y, f64& tx, f64& ty, f64 length, f64 marker);
i32 SPL_GET_NODE5(const f64* record, f64& x, f64& y, f64& tx, f64& ty, f64 length, f64 marker);
// Replaces node k's point and tangent unless the record's control polygon
// then fails. Returns 0; 1 the node is absent; 2 rejected (values 1-20 of
// the record unchanged; 21, 22 never touched).
i32 SPL_SET_NODE3(f64* record, f64 x, f64 y, f64 tx, f64 ty, f64 marker);
i32 SPL_SET_NODE4(f64* record, f64 x, f64 y, f64 tx, f64 ty, f64 marker);
i32 SPL_SET_NODE5(f64* record, f64 x, f64 y, f64 tx, f64 ty, f64 marker);
// Node k (1 start node, 2 N3, 3 N4, 4 N5) of span j of a chain, read from
// record j only. Returns 0; 1 when k is outside 1..4 (nothing written) or
// the node is absent (only x written).
i32 SPL_GET_NODE_IN_ARRAY(const f64* records, i32 j, i32 k, f64& x, f64& y, f64& tx, f64& ty,
                          f64 length, f64 marker);
// Replaces node k of span j: for k = 1 only the start node's tangent (no
// check); for k = 2..4 the node's point and tangent unless span j's polygon
// then fails (record j + 1 is read). Returns 0; 1 k outside 1..4 or
// rejected; 2 the node is absent (nothing written).
i32 SPL_SET_NODE_IN_ARRAY(f64* records, f64 x, f64 y, f64 tx, f64 ty, i32 j, i32 k, f64 marker);
// The point at the distance from (x0, y0) towards (x1, y1), or along
// (dx, dy) when (x1, y1) equals (x0, y0) within 0.001 per axis. Returns 0.
i32 SPL_POINT_TOWARD(f64 x0, f64 y0, f64 dx, f64 dy, f64 x1, f64 y1, f64 distance, f64& x, f64& y);


// Entry routines of the spline exports (each works relative to a local
// origin and moves its results back; the contracts are those of tarvik.h).
i32 SPL_SPL0_ENTRY(f64 x1, f64 y1, f64 tx1, f64 ty1, f64 L1, f64 x2, f64 y2, f64 tx2, f64 ty2,
                   f64 L2, f64* record, f64 e);
i32 SPL_SP00_ENTRY(f64 x1, f64 y1, f64 tx1, f64 ty1, f64 e1, f64 x2, f64 y2, f64 tx2, f64 ty2,
                   f64 e2, f64 L1, f64 L2, f64* record);
i32 SPL_SPL5_ENTRY(f64* nodes, i32 n, f64* records);
i32 SPL_SPLS_ENTRY(const f64* record, f64 step, f64* rows, i32& count, i32 capacity, f64* table,
                   f64 marker);
i32 SPL_SPLP_ENTRY(const f64* records, i32 n, f64 step, f64* rows, i32& count, i32 capacity);
i32 SPL_SPLM_ENTRY(const f64* record, f64& xmin, f64& ymin, f64& kmin, f64& xmax, f64& ymax,
                   f64& kmax, f64 marker);
i32 SPL_SPNO_ENTRY(const f64* record, f64 x, f64 y, f64* feet, i32& count, f64 tol);
i32 SPL_SPNX_ENTRY(const f64* record, f64 x, f64 y, f64& fx, f64& fy, f64 tol);
i32 SPL_SPWW_ENTRY(const f64* record, f64 x, f64 y, f64 length, f64& tx, f64& ty, f64& nx,
                   f64& ny);
i32 SPL_SPR_ENTRY(const f64* record, f64 ax, f64 ay, f64 bx, f64 by, f64* points, i32& count,
                  f64 tol);
i32 SPL_SPRC_ENTRY(const f64* record, f64 x, f64 y, f64 tol, f64& curvature);

// ---- route elements and stationing ----------------------------------------
// A route is a table V[4, NV] of vertices: x, y, then A3 and A4 describing the
// element from this vertex to the next (A3 null: a straight; A3 a bulge and
// A4 null: an arc; both present: a clothoid whose end tangents meet at
// (A3, A4)). A value is null when NJ_IS_NULL answers 1 for it with the
// caller's marker NULLV. Stations run along the route from its first vertex.

// The kind of a route element from its values A3, A4: 1 straight (A3 null),
// 2 arc (A3 the bulge, A4 null), 3 clothoid (both present).
i32 RTE_ELEMENT_KIND(f64 A3, f64 A4, f64 NULLV);

// One element of a route as it is drawn, with coordinates relative to an
// origin (ox, oy) that the caller picks near the route (a vertex of it), so
// that fits and line forms do not work with national-grid values.
struct RouteElement {
  i32 kind = 1;                       // 1 straight, 2 arc, 3 clothoid, as drawn (below)
  f64 x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // its start P1 and end P2
  f64 bulge = 0;                       // arc: tan(central angle / 4), > 0 counter-clockwise
  f64 vx = 0, vy = 0;                  // clothoid: where its end tangents meet
  f64 cx = 0, cy = 0, r = 0;           // arc: centre and radius (> 0)
  f64 R = 0;                           // arc: signed radius, -r counter-clockwise, r clockwise
  f64 rec[7] = {};                     // clothoid: R1, R2, L, X, Y, DX, DY (offset 0)
  i32 halves = 1;                      // 2 for an arc of more than half a circle
  f64 mx = 0, my = 0;                  // the middle point of such an arc
  f64 L = 0;                           // length
};

// The geometry of element i (1..NV - 1: vertices i and i + 1 of V[4, NV])
// relative to (ox, oy). A straight is its chord (length |P1 P2|). An arc
// takes its centre and radius from the bulge (CIR_ARC_FROM_BULGE) and its
// length from CIR_ARC_LENGTH_CHORD; an arc of more than half a circle
// (|bulge| > 1) is measured as its two halves from P1 to its middle point
// and on to P2, so its length is the arc it draws, not the shorter arc over
// its chord. A clothoid is the element CLO_FIT_3PT fits to P1, P2 and V, of
// length L. An element that has no such shape is drawn as its chord, kind 1:
// an arc of bulge 0 or whose circle is not finite (a bulge too small for a
// radius, equal ends), and a clothoid that CLO_FIT_3PT cannot fit.
void RTE_ELEMENT_GEOMETRY(const f64* V, i32 NV, i32 i, f64 NULLV, f64 ox, f64 oy,
                          RouteElement& e);

// Three-point elements: E[6, N] holds per element its start (x1, y1), end
// (x2, y2) and third point (x3, y3), with a kind per element: 1 straight
// P1 -> P2 (P3 not read), 2 arc from P1 through P3 to P2, 3 clothoid from P1
// to P2 whose end tangents meet at P3 (CLO_FIT_3PT).

// The circle through P1, M, P2 and the length of the arc from P1 through M to
// P2. R is signed: negative when P1, M, P2 run counter-clockwise, positive
// clockwise. Points whose signed area is within 0.001 of 0 (as stored, a
// float) are collinear: R = NULLV, len = |P1 P2| and the centre is written
// as (NULLV, NULLV). The length is that of the arc through M, also when it
// spans more than half a circle. Computed relative to P1.
void RTE_ARC_3PT_LENGTH(f64 x1, f64 y1, f64 xm, f64 ym, f64 x2, f64 y2, f64& cx, f64& cy, f64& R,
                        f64& len, f64 NULLV);

// The bulge of the arc about C from P1 to P2: counter-clockwise for R >= 0,
// clockwise for R < 0 (only the sign of R is read), in the BulgePolyline
// sense (positive counter-clockwise, tan of a quarter of the central angle).
// P1 and P2 equal within 0.001 per axis give 0.
void PCH_ARC_BULGE(f64 cx, f64 cy, f64 R, f64 x1, f64 y1, f64 x2, f64 y2, f64& bulge);

// Where P lies against the arc about C running clockwise from S to E (points
// equal per axis within TOL): 1 at S, 2 at E, 0 when S = E, 3 when P lies in
// the sector swept clockwise from C -> S to C -> E (its distance from C is
// not tested), else 0.
i32 GPR_ARC_INTERIOR_TEST(f64 cx, f64 cy, f64 xs, f64 ys, f64 xe, f64 ye, f64 px, f64 py,
                          f64 TOL);

// The points where the arc about C running clockwise from S to E (radius
// |C S|) crosses the segment A-B strictly inside its span (a crossing at S
// or E is not reported): n = 0, 1 or 2 with (x1, y1) and (x2, y2). The
// circle's points within the segment's box (TOL) come from CIR_X_LINE_IN_SEG,
// which also leaves its markers (-1e9, -1e9), (1e9, 1e9) in the slots it
// does not fill; a tangent touching (the two points equal per axis within
// TOL) counts once.
void GPR_CIRCLE_SEG_CROSS(f64 cx, f64 cy, f64 xs, f64 ys, f64 xe, f64 ye, f64 xa, f64 ya, f64 xb,
                          f64 yb, f64 TOL, i32& n, f64& x1, f64& y1, f64& x2, f64& y2);

// ---- point chains ---------------------------------------------------------

// ---- ground profiles, draping and zoning ------------------------------------
// Area rings here are an index list of closed rings (each repeats its first
// point; parts separated by 0) over the point table; a point counts as
// inside only for a ring running clockwise (x right, y up).

// Where the point (x, y) lies against the rings RINGS(first..NRINGS) by the
// winding of their segments (tolerance the larger of tol and 0.0001):
// 0 outside, 1 inside, 2 on a ring.
i32 DRZ_RING_WINDING_TEST(const i32* RINGS, i32 first, i32 NRINGS, const f64* P, i32 LD, i32 IX,
                          i32 IY, f64 x, f64 y, f64 tol);
// Negates every non-zero entry of LIST(1..NLIST) whose point is neither a
// point of the rings (per axis within 0.0001) nor inside or on them.
void DRZ_MARK_OUTSIDE_VERTICES(const f64* P, i32 LD, i32 IX, i32 IY, const i32* RINGS, i32 NRINGS,
                               i32* LIST, i32 NLIST);
// The ground profile of the TIN T[3, NT] over P[LD, *] (rows IX, IY, IZ; no
// deleted triangle) along the route V[4, NV]: ROWS[4, CAP] (x, y, z,
// station) get every route vertex and every crossing with a triangle edge
// in station order (z NULLV for a vertex on no triangle); where the route
// passes from one side of the rings RING[NRING] to the other, the row there
// is doubled with a separator row (all values NULLV) between the copies.
// FLAG[CAP] per row: 0 separator; 1 route vertex whose next interval lies
// outside the rings, the last row, or the inside copy of a vertex at a side
// change; 2 route vertex whose next interval is inside or on the rings, or
// the outside copy of a vertex at a side change; 3 crossing (the inside copy
// at a side change); 4 the outside copy of a crossing at a side change.
// EW[2, EWCAP] and MID[2, CAP - 1] are work tables. Returns 0; 1 ROWS is
// full; 2 EW is full (the rows so far stay, the flags are not completed).
i32 GPR_ROUTE_PROFILE(const f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* T, i32 NT, i32* EW,
                      i32 EWCAP, const f64* V, i32 NV, f64 NULLV, const i32* RING, i32 NRING,
                      f64* MID, f64* ROWS, i8* FLAG, i32& NPROF, i32 CAP, f64 TOL);
// The ground profile of the TIN T, NB[3, NT] over P[LD, *] (rows IX, IY,
// IZ; no deleted triangle) along the three-point elements E[6, N] with
// KIND[N] (1, 2, 3): ROWS[4, CAP] (x, y, z, station along the list) get the
// points at the stations ST[NS] that fall on the list, the element ends and
// every meeting of an element with a triangle edge, one row per plan
// position (within TOL per axis; the first one found stays), sorted by
// station; FLAGS[2, CAP] per row: the source (4 requested station, 1
// element end, 2 edge crossing, 3 at an edge end) and the place on the
// surface (1 on no triangle, z -999999; 2 inside or on an inner edge; 3 at a
// vertex or on a hull edge). Rows 1..NPROF held at entry stay (they take
// part in the merging and the sort); the stations of rows NPROF + 1..CAP
// are set to -1000 first. TL[TLCAP] and EL[2, ELCAP] are work tables. An
// arc whose three points lie on a line is its chord; an arc's length is
// that of the arc through its third point. Returns 0; 1 ROWS is full; 2 a
// clothoid that cannot be fitted, or TL or EL is full (then the rows are
// not sorted).
i32 GPR_PRFC_ENTRY(const f64* P, i32 LD, i32 IX, i32 IY, i32 IZ, const i32* T, const i32* NB,
                   i32 NT, i32* TL, i32 TLCAP, i32* EL, i32 ELCAP, const f64* E, const i32* KIND,
                   i32 N, const f64* ST, i32 NS, f64* ROWS, i8* FLAGS, i32& NPROF, i32 CAP,
                   f64 NULLV, f64 TOL);
// Drapes the two-row polyline LINE[2, NLINE] over the TIN T, NB (NT
// triangles) against the area rings: the vertices are appended to the point
// table P[LD, NMAX] (count N), noded with the rings (tolerance 0.002), the
// vertices outside the rings marked, a gap entry -(NMAX + 1) put into each
// segment whose midpoint lies outside, and the segments between two inside
// entries draped (TIN_DRAPE_POLYLINE with EDGES[2, CAPE] and TOL); heights
// are written when IZ > 0. LIST[CAPL] gets the point numbers, 0 between
// parts and the gap entries; FLAGS[CAPL] 0 separator, 1 vertex outside the
// rings (height from TIN_Z_AT), 2 draped point up to the last line vertex, 3
// a crossing or a gap. Returns 0; 1 the point table is too small; 2 the list
// is too small; 3 the edge table is too small. On 1 or 2 before the draping
// nothing is draped and FLAGS is not written; on a failure of the draping
// FLAGS is not written and the outside entries stay negative. NMAX must be
// below INT32_MAX.
i32 DRZ_DRAPE_POLYLINES(const i32* T, const i32* NB, i32 NT, f64* P, i32 LD, i32 IX, i32 IY, i32 IZ,
                        i32& N, i32 NMAX, const i32* RINGS, i32 NRINGS, i32* EDGES, i32 CAPE,
                        const f64* LINE, i32 NLINE, i32* LIST, i8* FLAGS, i32& NLIST, i32 CAPL,
                        f64 TOL);

// Zones the design outline OUTLINE[3, NOUTLINE] (x, y, design height; a
// column with x below -999990 ends a part, above -999998.5 among those
// closes it first) against the TIN T, NB (NT triangles) over P[LD, NMAX]
// (rows IX, IY, IZ; N points, grows): the outline's vertices are appended
// (their heights set unknown) and noded with the area rings RINGS[NRINGS],
// the vertices outside the rings marked, the points of the table on its
// segments inserted, the segments inside draped (EDGES[2, CAPE]), every
// point given its design height (linear between the outline's vertices)
// and classed on (within 0.0001), above or below the ground, and a zero
// crossing inserted and appended wherever the design passes from above to
// below. The runs go to SET1[3, CAP1] (above, then on the ground),
// SET2[3, CAP2] (below) and SET3[3, CAP3] (outside the rings), each as its
// points (x, y, design height) and a closing row of three -999999. The
// working list holds 100000 entries. Returns 0; 1 the point table is full (or the
// list while points are split in); 2 the working list is full; 3 EDGES is
// full; 4, 5, 6 SET1, SET2, SET3 is full (6 also: more than 500 runs in one
// pass). On 1 to 3 the sets are not written.
i32 DRZ_ZONE_OUTLINE(const i32* T, const i32* NB, i32 NT, f64* P, i32 LD, i32 IX, i32 IY, i32 IZ,
                     i32& N, i32 NMAX, const i32* RINGS, i32 NRINGS, const f64* OUTLINE,
                     i32 NOUTLINE, i32* EDGES, i32 CAPE, f64* SET1, i32& NSET1, i32 CAP1, f64* SET2,
                     i32& NSET2, i32 CAP2, f64* SET3, i32& NSET3, i32 CAP3);

}  // namespace tarvik
