// Clothoid and arc from a line touching a circle: the record layout and the
// routines of this topic that only the vertex subsystem itself calls. The
// constructions are declared in alignment/vertex/vertex.hpp, which this
// header includes.
#pragma once

#include "alignment/vertex/vertex.hpp"

namespace tarvik {

// Candidates of one pass: up to four arc centres C with their touching
// points T on the given circle, one column (cx, cy, tx, ty) each.
namespace lcc {
inline constexpr i32 kRows = 4;
inline constexpr i32 kMax = 4;
}  // namespace lcc

// The arc centres on the line of centres (through the model clothoid's end
// centre C0, parallel to line 1) at which the arc's circle of radius R > 0
// touches the circle (M, RM), and the touching points, into
// table[lcc::kRows, lcc::kMax]; h is M's distance from the line of centres,
// F the foot of M on it. h equal to RM + R within TOL: F (touching from
// outside); else h equal to |RM - R| within TOL: F (one circle inside the
// other; nothing when the circles would coincide); else, when h <= RM + R,
// the two points at RM + R from M (ahead along line 1's direction first),
// then, when R <= RM and h < RM - R, the two at RM - R. The touching point
// lies on the line M C at RM from M, on the arc's circle.
void LCT_CANDIDATES(f64 XM, f64 YM, f64 RM, f64 C0X, f64 C0Y, f64 R, f64 X1, f64 Y1, f64 X2, f64 Y2,
                    f64 TOL, i32& count, f64* table);
// Appends the placement of the model clothoid E (its end centre C0, the
// pass's signed radius RS) at candidate j of table to LIST[lct::kSize, NMAX]
// (count N): full = 1 and nothing appended when N has reached NMAX.
void LCT_PLACE_RECORD(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 C0X, f64 C0Y, f64 RS,
                      const f64* table, i32 j, f64* LIST, i32& N, i32 NMAX, i32& full);
// LCT_PLACE_RECORD for every candidate in table order, up to the first that
// finds the list full.
void LCT_PLACE_ALL(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 DX, f64 DY, f64 C0X, f64 C0Y, f64 RS,
                   const f64* table, i32 count, f64* LIST, i32& N, i32 NMAX, i32& full);

}  // namespace tarvik
