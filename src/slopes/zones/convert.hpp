// Edge lines of the zone construction turned into points: arcs replaced by
// points along them, transition segments by a curve that joins the
// neighbouring segments tangentially. Point tables are PT[3, *] (x, y, z);
// bulges tan(central angle / 4), positive counter-clockwise; x right, y up.
#pragma once

#include "slopes/slopes.hpp"

namespace tarvik {

// The most curve points of one segment (arcs and half-circle transitions).
inline constexpr i32 kZoneCurvePoints = 500;
// The most points of a quarter or three-quarter transition template.
inline constexpr i32 kZoneFramePoints = 100;
// Nominal arc step in degrees and the least number of steps of an arc.
inline constexpr f64 kZoneArcStep = 5.0;
inline constexpr i32 kZoneArcMinSteps = 10;
// Find-or-add tolerance of converted points (per axis).
inline constexpr f64 kZonePointTol = f32(0.001f);

// 1 when a bulge describes a straight segment: within 0.001 of 0 or the
// no-value marker (below -999990); a transition (above 999990) is not.
bool szn_bulge_is_straight(f64 b);

// One segment i (entry i to entry i + 1) of list(1..count) appended to
// out: its curve's inner points (found or added with kZonePointTol, no
// height), then entry i + 1. status 0; 1 the point table full; 2 out full;
// 4 a transition curve could not be built.
void SZN_SEGMENT_TO_POINTS(f64* P, i32& n, i32 nmax, const i32* list, const f64* bulges, i32 count,
                           i32 i, i32* out, i32& outcount, i32 outcap, i32& status);

// The step in degrees that divides an arc of the given bulge into at least
// m equal steps and steps no wider than s degrees: s, or angle / m.
void SZN_ARC_STEP(f64 bulge, f64 s, i32 m, f64& step);

// Tangent vectors of transition segment i of list(1..count) from its
// neighbours prev and next (SLB_NEIGHBOUR_INDEX): t1 at its start, pointing
// back along the segment before, t2 at its end, pointing on along the
// segment after (100 long for an arc neighbour). kind 0 when the tangent
// lines coincide, 1 when they meet ahead of the start, 2 behind it, 3 when
// they are parallel.
void SZN_ARC_TANGENTS(const f64* P, const i32* list, const f64* bulges, i32 prev, i32 i, i32 next,
                      f64& t1x, f64& t1y, f64& t2x, f64& t2y, i32& kind);

// The kind of the transition from P1 (tangent t1, pointing back) to P2
// (tangent t2, pointing on): 0 no curve (an S shape, a tangent along the
// chord, coincident tangent lines), 1 the tangent lines meet at V ahead of
// P1, 2 behind P1 (the curve goes the long way round), 3 parallel tangents
// (V set to the far marker on T1's side). Coordinates relative to P1.
void SZN_CLASSIFY_TRANSITION(f64 p1x, f64 p1y, f64 p2x, f64 p2y, f64 t1x, f64 t1y, f64 t2x,
                             f64 t2y, i32& kind, f64& vx, f64& vy);
// 1 when T1 = P1 + t1 and T2 = P2 + t2 make triangles (T1, P1, M) and
// (P2, T2, M) over the chord's midpoint M of one sense, neither of area
// within 0.0001 of 0.
i32 SZN_TANGENTS_SAME_SIDE(f64 p1x, f64 p1y, f64 p2x, f64 p2y, f64 t1x, f64 t1y, f64 t2x, f64 t2y);
// The curve of a transition from P1 to P2 (both included) into pts[2, cap]:
// count 0 for kind 0 (the segment stays straight); status 1 when the curve
// does not fit.
void SZN_TRANSITION_CURVE(f64 p1x, f64 p1y, f64 p2x, f64 p2y, f64 t1x, f64 t1y, f64 t2x, f64 t2y,
                          f64* pts, i32& count, i32 cap, i32& status);
// Half circle over the chord P1P2 from P1 to P2 in 5-degree steps, on the
// side away from T1 = P1 + t1, sheared so that it leaves P1 along -t1.
void SZN_HALF_CIRCLE_POINTS(f64 p1x, f64 p1y, f64 p2x, f64 p2y, f64 t1x, f64 t1y, f64* pts,
                            i32& count, i32 cap, i32& status);
// The curve of kind 1 (quarter circle) or 2 (three-quarter circle) of the
// frame (0, 100) -> (100, 0) with tangents meeting at (100, 100), mapped to
// P1, P2 and V.
void SZN_TRANSITION_FRAME(f64 p1x, f64 p1y, f64 p2x, f64 p2y, f64 vx, f64 vy, i32 kind, f64* pts,
                          i32& count, i32 cap, i32& status);
// The frame circle of radius 100 about the origin from (0, 100) to
// (100, 0) in 5-degree steps: clockwise a quarter (kind 1) or
// counter-clockwise three quarters (kind 2); status 1 beyond cap points.
void SZN_FRAME_ARC_POINTS(i32 kind, f64* pts, i32& count, i32 cap, i32& status);

}  // namespace tarvik
