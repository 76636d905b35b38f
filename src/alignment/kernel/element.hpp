// The element evaluator: places an element on one clothoid in that
// clothoid's own frame and records the end points, the tangent-intersection
// point and the rigid maps between the local and the caller's frame.
//
// Every routine of this topic is called from other subsystems and is declared
// in alignment/kernel/kernel.hpp.
#pragma once

#include "alignment/kernel/kernel.hpp"
#include "base/constants.hpp"
#include "base/table_view.hpp"

namespace tarvik {

// CLO_ELEMENT with the points at fixed turns (slots 9 to 11) computed afresh
// rather than partly read back: its reference.
void CLO_ELEMENT_plain(f64 R1, f64 R2, f64 L, f64 X, f64 Y, f64 XD, f64 YD, f64 D, f64* EV);

}  // namespace tarvik
