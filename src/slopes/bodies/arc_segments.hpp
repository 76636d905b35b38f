// Edge segments as curves: the points of an arc at a fixed angular step,
// the neighbours of a segment along an edge line, a segment's arc and the
// frame of a transition segment between its neighbours. The slope faces of
// arc and transition segments and the slope zones share them.
#pragma once

#include "slopes/slopes.hpp"

namespace tarvik {

// The distance beyond a segment end at which a tangent's second point is
// taken.
inline constexpr f64 kTangentReach = 100.0;
// Tolerance of the meeting of the two end tangents of a transition frame.
inline constexpr f64 kFrameMeetTol = f32(0.001f);
// A transition value within this of 0 has no frame.
inline constexpr f64 kFrameZeroValue = f32(0.0001f);
// The last arc point within this of the arc's end (both axes) becomes the end.
inline constexpr f64 kArcEndTol = f32(0.01f);

// 1 when a segment value describes a straight segment for the arc routines
// (within kStraightBulge of 0, a transition, or the no-value marker).
bool slb_value_is_straight(f64 value);

}  // namespace tarvik
