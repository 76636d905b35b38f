// Circles tangent to an element and a line or a circle (TARC_AT_POINT_LINE,
// TARC_AT_POINT_CIRCLE, TARC_RADIUS_LINE, TARC_RADIUS_POINT, in
// tangent.hpp): the stations of an element, the order of a station's two
// circles, the scans of a given radius with their bisections, and the
// removal of repeats.
//
// At a station s the element has its point Q, its radius of curvature rho
// and centre of curvature K; a circle touching the element at Q touches the
// osculating circle (K, |rho|) there. A straight (|rho| above 999995) has
// no centre of curvature: its stations use the tangent line at Q instead.
// Records are TangentCircleRecords: centre, the required radius R, Q on the
// element, the touching point on the line or circle.
#pragma once

#include "alignment/tangent/tangent.hpp"

namespace tarvik {

// Radii of curvature above this value are a straight's.
inline constexpr f64 kStraightAbove = 999995.0;
// Radii from this value up take part in no bracket test of a scan.
inline constexpr f64 kScanRadiusMax = 700000.0;
// Halvings a bisection between two stations makes at most.
inline constexpr i32 kRadiusHalvingsMax = 200;

// 1 when C lies in the box of the segment K -> Q or K in the box of the
// segment C -> Q (PLN_BBOX_TEST, tolerance 0.001), else 2: for C on the
// normal at Q, 1 means C lies on the side of the centre of curvature.
i32 TARC_CENTRE_SIDE(f64 qx, f64 qy, f64 kx, f64 ky, f64 cx, f64 cy);

// Orders the two circles of a station (centre, radius, touching point):
// count 0 sets both radii to 0, count 1 the second; with two, the one on
// the side of the centre of curvature first, or, on one side, the smaller.
void TARC_ORDER_SOLUTIONS(f64 qx, f64 qy, f64 kx, f64 ky, f64& c1x, f64& c1y, f64& r1, f64& t1x,
                          f64& t1y, f64& c2x, f64& c2y, f64& r2, f64& t2x, f64& t2y, i32 count);

// The circles touching the osculating circle (kx, ky, rho) at Q and
// touching the circle (x, y, r), by CIR_TANGENT_CIRCLE_PT_CIRCLE (or, for a
// straight's rho, by CIR_TANGENT_LINE_PT_CIRCLE on the tangent at Q) into
// store[7, 2]; returned as (centre, radius, touching point on the circle),
// zeros for a circle not found. Returns their number, 0 to 2.
i32 TARC_SCAN_STEP(f64 kx, f64 ky, f64 rho, f64 x, f64 y, f64 r, f64 qx, f64 qy, f64* store,
                   f64 tol, f64& c1x, f64& c1y, f64& r1, f64& t1x, f64& t1y, f64& c2x, f64& c2y,
                   f64& r2, f64& t2x, f64& t2y);

// Drops every record whose centre equals an earlier record's per axis
// within tol with its radius within tol; the rest keep their order. Any n:
// no marks are kept.
void TARC_DROP_REPEATS(f64* records, i32& n, f64 tol);

// Bisections between the stations sa and sb for the station where circle 1
// (or 2) of the line (circle) scan has the radius R: UP for a radius
// growing from sa to sb, DOWN for one falling. They stop when the radius is
// R within tol, when the midpoint station falls below 1e-7, when the
// bracket is as narrow as the stations resolve (1e-13 of the station), or
// after kRadiusHalvingsMax halvings, and append
// (centre, R, Q, touching point) of the last station only when its radius
// is R within max(tol, 0.001) (full = 1 when n is at the capacity).
#define TARVIK_LINE_BISECT(name)                                                                 \
  void name(f64 x1, f64 y1, f64 x2, f64 y2, f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, \
            f64 D, f64 R, f64 sa, f64 sb, f64 tol, f64* records, i32& n, i32 capacity, i32& full)
TARVIK_LINE_BISECT(TARC_LINE_BISECT_1_UP);
TARVIK_LINE_BISECT(TARC_LINE_BISECT_1_DOWN);
TARVIK_LINE_BISECT(TARC_LINE_BISECT_2_UP);
TARVIK_LINE_BISECT(TARC_LINE_BISECT_2_DOWN);
#undef TARVIK_LINE_BISECT
#define TARVIK_CIRCLE_BISECT(name)                                                           \
  void name(f64 x, f64 y, f64 r, f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 D, \
            f64 R, f64 sa, f64 sb, f64 tol, f64* records, i32& n, i32 capacity, i32& full)
TARVIK_CIRCLE_BISECT(TARC_CIRCLE_BISECT_1_UP);
TARVIK_CIRCLE_BISECT(TARC_CIRCLE_BISECT_1_DOWN);
TARVIK_CIRCLE_BISECT(TARC_CIRCLE_BISECT_2_UP);
TARVIK_CIRCLE_BISECT(TARC_CIRCLE_BISECT_2_DOWN);
#undef TARVIK_CIRCLE_BISECT

// The scans of the circles of radius R touching the element (offset D) and
// the line (the circle (x, y, r)), stations s0, s0 + step, ... and send
// last, into records[7, capacity]; repeats dropped at the end. A station
// whose circle has the radius R within tol gives it at once (at the first
// station both may); otherwise a radius passing R between two stations is
// bisected. The line scan moves its reference station on after a match,
// the circle scan keeps the last station without one. n is set to 0 first;
// returns 1 when a record was due with n = capacity (the scan stops), else
// 0.
i32 TARC_RADIUS_LINE_SOLVE(f64 x1, f64 y1, f64 x2, f64 y2, f64 R1, f64 R2, f64 L, f64 X, f64 Y,
                           f64 DX, f64 DY, f64 D, f64 R, f64 s0, f64 send, f64 step, f64 tol,
                           f64* records, i32& n, i32 capacity);
i32 TARC_RADIUS_POINT_SOLVE(f64 x, f64 y, f64 r, f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX,
                            f64 DY, f64 D, f64 R, f64 s0, f64 send, f64 step, f64 tol, f64* records,
                            i32& n, i32 capacity);

}  // namespace tarvik
