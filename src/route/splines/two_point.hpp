// Two-point splines: the record of a curve between two points with given
// tangents and handle lengths (a straight, one bend of two conic arcs, or an
// S-bend of four). The shape test and the frame-to-record conversion, which
// the chain builder shares, are declared in route/route.hpp.
#pragma once

#include "route/route.hpp"

namespace tarvik {

// The builders behind the two exports; they differ only in the argument
// order and the end values (e into values 21 and 22, or e1 and e2).
void SPL_BUILD_TWO_POINT(f64 x1, f64 y1, f64 tx1, f64 ty1, f64 L1, f64 x2, f64 y2, f64 tx2, f64 ty2,
                         f64 L2, f64* record, f64 e);
void SPL_BUILD_TWO_POINT_EV(f64 x1, f64 y1, f64 tx1, f64 ty1, f64 e1, f64 x2, f64 y2, f64 tx2,
                            f64 ty2, f64 e2, f64 L1, f64 L2, f64* record);

// Frame of a one-bend curve: P1, C1, J, C2, P2 and four null points (the
// marker). C1 lies min(0.9 |P1P2|, L1) from P1 along T1, C2 L2 from P2 along
// T2; a handle that would reach the meeting point X of the two tangent lines
// (ahead of its end) stops at 0.9 of the way to X. J divides C1C2 in the
// ratio of the two handles. Returns false (frame not written) when a handle
// is not above 0, P1 = P2 or a tangent is zero.
bool SPL_FRAME_ONE_BEND(f64 x1, f64 y1, f64 tx1, f64 ty1, f64 L1, f64 x2, f64 y2, f64 tx2, f64 ty2,
                        f64 L2, f64* frame, f64 marker);
// Frame of an S-bend: P1, C1, J1, K1, I, K2, J2, C2, P2. C1 and C2 lie along
// the tangents at the handle lengths (the handle pointing towards the
// tangents' meeting point stops at 0.9 of the way to it); I divides the
// chord in the ratio of the handles. K1 and K2 lie on the lines through C1
// and C2 parallel to the chord and on one line through I, the inflection
// tangent, K1 between C1 and I and K2 between I and C2 along the chord (each
// halfway where the room on the two sides allows); J1, J2 are the midpoints
// of C1K1 and K2C2. Handles whose sum, projected on the chord, would reach
// 0.9 of it are scaled down together (I stays). Returns false (frame not
// written) when no such frame exists: a handle not above 0, P1 = P2, a
// zero tangent, or tangent lines on one line.
bool SPL_FRAME_S_BEND(f64 x1, f64 y1, f64 tx1, f64 ty1, f64 L1, f64 x2, f64 y2, f64 tx2, f64 ty2,
                      f64 L2, f64* frame);

namespace detail {
// Sides of the tangent tips A = P1 + T1 and B = P2 + T2 against the chord
// P1 -> P2 (slope form, tolerance 0.001): 0 left, 1 right, 2 on its line.
void tangent_sides(f64 x1, f64 y1, f64 tx1, f64 ty1, f64 x2, f64 y2, f64 tx2, f64 ty2, i32& sA,
                   i32& sB);
}  // namespace detail

}  // namespace tarvik
