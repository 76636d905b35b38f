// The local-origin twins of the circle-to-circle transitions (A), the vertex
// curves (B, C) and the circles and transitions from an element (CA): each
// LOC_<item> has the signature of its construction and runs it in the frame
// of one given point (the origin O), with the output points moved back by O
// when the construction returns 0.
//
// Layouts give argument positions (1-based, the x of each point). The origin
// is the first point of the argument list for the A, B and C items; for the
// CA items the line's first point, the circle's centre or the given point,
// never the element's start point. Only points move: radii, lengths, angles,
// direction vectors, counts and flags are the same in both frames.
//
// With any result other than 0 the outputs stay as the construction left
// them, relative to O. That includes the results 1 to 3 with which the B
// routines and the C routines other than C5 report a tangent point outside
// its tangent segment while writing every output.
#pragma once

#include "alignment/kernel/kernel.hpp"
#include "alignment/tangent/local_origin/shift.hpp"
#include "alignment/tangent/tangent.hpp"
#include "alignment/transitions/arc_between.hpp"
#include "alignment/transitions/egg.hpp"
#include "alignment/transitions/radius_ratio.hpp"
#include "alignment/transitions/transitions.hpp"
#include "alignment/transitions/two_clothoids.hpp"
#include "alignment/transitions/via_radius.hpp"
#include "alignment/vertex/vertex.hpp"

namespace tarvik {

namespace loc {

// Circle-to-circle transitions: O the first circle's centre (or first given
// point); the second centre or point moves with it.
inline constexpr ShiftLayout kA1{1, {4}, {12, 19}};           // element starts
inline constexpr ShiftLayout kA2{1, {4}, {10, 15}};           // end circle centre, element start
inline constexpr ShiftLayout kA2F{1, {4}, {9, 14}};           // the same for the shift form
inline constexpr ShiftLayout kTwoElements{1, {4}, {13, 20}};  // A4 to A7: element starts
inline constexpr ShiftLayout kA8{1, {4}, {14, 18, 20, 27}};   // element 1, arc ends, element 2
inline constexpr ShiftLayout kClothoidArc{1, {4}, {13, 17, 19}};  // A80, A81: element, arc ends
// A83: the clothoid-arc solution list over its count (argument 10).
inline constexpr ShiftLayout kA83{1, {4}, {}, {{{9, kClothoidArcRecordShape, 10}}}};
inline constexpr ShiftLayout kA9{2, {5}, {10, 12, 17}};  // two points, element start
inline constexpr ShiftLayout kA10{1, {3, 5}, {10}};      // three points, element start
inline constexpr ShiftLayout kA11{1, {3}, {11}};         // (5-6 is a direction)

// Vertex curves: O the back point; the vertex, the ahead point and a given
// point (P or a tangent point) move with it.
inline constexpr ShiftLayout kB1{1, {3, 5}, {8, 15, 22}};     // apex centre, element starts
inline constexpr ShiftLayout kB2{1, {3, 5, 7}, {9, 16, 23}};  // B2, B3 (given tangent point)
inline constexpr ShiftLayout kB4{1, {3, 5}, {9, 16, 23}};
inline constexpr ShiftLayout kB5{1, {3, 5, 7}, {10, 19, 26}};  // B5, B9 (point P)
inline constexpr ShiftLayout kB7{1, {3, 5}, {9, 18, 25}};
inline constexpr ShiftLayout kB8{1, {3, 5}, {8, 17, 24}};
inline constexpr ShiftLayout kC1{1, {3, 5}, {8, 10, 12}};  // C1, C2: centre, T1, T2
inline constexpr ShiftLayout kC3{1, {3, 5, 10}, {8, 12}};  // C3, C3P: given point at 10-11
inline constexpr ShiftLayout kC4{1, {3, 5, 12}, {8, 10}};  // C4, C4P: given point at 12-13
inline constexpr ShiftLayout kC2P{1, {3, 5}, {9, 11, 13}};
inline constexpr ShiftLayout kC5{1, {3, 5, 7}, {10, 12, 14}};

// Circles tangent to an element: TangentCircleRecord lists over their count.
inline constexpr ShiftLayout kCA1{10, {12, 4, 8}, {}, {{{15, kCircleRecordShape, 16}}}};
inline constexpr ShiftLayout kCA2{10, {4, 8}, {}, {{{14, kCircleRecordShape, 15}}}};
inline constexpr ShiftLayout kCA3{1, {3, 8}, {}, {{{14, kCircleRecordShape, 15}}}};
inline constexpr ShiftLayout kCA4{1, {7}, {}, {{{13, kCircleRecordShape, 14}}}};
// Transitions from an element through a circle: two single records, each
// moved back when its own status is 0.
inline constexpr ShiftLayout kCA5{
    8,
    {10, 4, 13},
    {},
    {{{16, kCircleTransitionShape, 0, 17}, {18, kCircleTransitionShape, 0, 19}}}};
inline constexpr ShiftLayout kCA6{
    8, {4, 12}, {}, {{{15, kEggTransitionShape, 0, 16}, {17, kEggTransitionShape, 0, 18}}}};

}  // namespace loc

inline constexpr auto& LOC_A1 = LocalFrame<CCT_EGG, loc::kA1>::run;
inline constexpr auto& LOC_A2 = LocalFrame<CCT_CLOTHOID_FROM_CIRCLE, loc::kA2>::run;
inline constexpr auto& LOC_A3 = LocalFrame<CCT_CLOTHOID_TO_CIRCLE, loc::kA2>::run;
inline constexpr auto& LOC_A2F = LocalFrame<CCT_CLOTHOID_BY_SHIFT, loc::kA2F>::run;
inline constexpr auto& LOC_A4 = LocalFrame<CCT_TWO_CLOTHOIDS, loc::kTwoElements>::run;
inline constexpr auto& LOC_A5 = LocalFrame<CCT_VIA_RADIUS, loc::kTwoElements>::run;
inline constexpr auto& LOC_A6 = LocalFrame<CCT_VIA_RADIUS_REV, loc::kTwoElements>::run;
inline constexpr auto& LOC_A7 = LocalFrame<CCT_VIA_RADIUS_RATIO, loc::kTwoElements>::run;
inline constexpr auto& LOC_A8 = LocalFrame<CCT_ARC_BETWEEN, loc::kA8>::run;
inline constexpr auto& LOC_A80 = LocalFrame<CCT_CLOTHOID_ARC, loc::kClothoidArc>::run;
inline constexpr auto& LOC_A81 = LocalFrame<CCT_ARC_CLOTHOID, loc::kClothoidArc>::run;
inline constexpr auto& LOC_A83 = LocalFrame<CCT_SOLUTION_LIST, loc::kA83>::run;
inline constexpr auto& LOC_A9 = LocalFrame<CCT_CIRCLE_CLOTHOID_SIDE, loc::kA9>::run;
inline constexpr auto& LOC_A10 = LocalFrame<CLO_FIT_3PT, loc::kA10>::run;
inline constexpr auto& LOC_A11 = LocalFrame<CCT_AUX_SEARCH, loc::kA11>::run;

inline constexpr auto& LOC_B1 = LocalFrame<VTX_SPIRALS_BY_RADIUS, loc::kB1>::run;
inline constexpr auto& LOC_B2 = LocalFrame<VTX_SPIRALS_BY_START, loc::kB2>::run;
inline constexpr auto& LOC_B3 = LocalFrame<VTX_SPIRALS_BY_END, loc::kB2>::run;
inline constexpr auto& LOC_B4 = LocalFrame<VTX_SPIRALS_BY_LENGTH, loc::kB4>::run;
inline constexpr auto& LOC_B5 = LocalFrame<VTX_SPIRALS_RATIO_BY_START, loc::kB5>::run;
inline constexpr auto& LOC_B7 = LocalFrame<VTX_SPIRALS_RATIO, loc::kB7>::run;
inline constexpr auto& LOC_B8 = LocalFrame<VTX_SPIRALS_BY_L1_L2, loc::kB8>::run;
inline constexpr auto& LOC_B9 = LocalFrame<VTX_SPIRALS_RATIO_BY_END, loc::kB5>::run;

inline constexpr auto& LOC_C1 = LocalFrame<VTX_ARC_BY_RADIUS, loc::kC1>::run;
inline constexpr auto& LOC_C2 = LocalFrame<VTX_ARC_BY_LENGTH, loc::kC1>::run;
inline constexpr auto& LOC_C3 = LocalFrame<VTX_ARC_BY_START_POINT, loc::kC3>::run;
inline constexpr auto& LOC_C4 = LocalFrame<VTX_ARC_BY_END_POINT, loc::kC4>::run;
inline constexpr auto& LOC_C2P = LocalFrame<VTX_ARC_BY_SIGNED_LENGTH, loc::kC2P>::run;
inline constexpr auto& LOC_C3P = LocalFrame<VTX_ARC_BY_POINT_EITHER, loc::kC3>::run;
inline constexpr auto& LOC_C4P = LocalFrame<VTX_ARC_BY_POINT_EITHER_B, loc::kC4>::run;
inline constexpr auto& LOC_C5 = LocalFrame<VTX_ARC_THROUGH_POINT, loc::kC5>::run;

inline constexpr auto& LOC_CA1 = LocalFrame<TARC_AT_POINT_LINE, loc::kCA1>::run;
inline constexpr auto& LOC_CA2 = LocalFrame<TARC_AT_POINT_CIRCLE, loc::kCA2>::run;
inline constexpr auto& LOC_CA3 = LocalFrame<TARC_RADIUS_LINE, loc::kCA3>::run;
inline constexpr auto& LOC_CA4 = LocalFrame<TARC_RADIUS_POINT, loc::kCA4>::run;
inline constexpr auto& LOC_CA5 = LocalFrame<TARC_RADIUS_LINE_B, loc::kCA5>::run;
inline constexpr auto& LOC_CA6 = LocalFrame<TARC_EGG_ELEMENT, loc::kCA6>::run;

}  // namespace tarvik
