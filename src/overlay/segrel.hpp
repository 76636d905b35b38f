// How two segments meet, resolved into pieces: the relation code, the meeting
// point and the stretches into which the two segments fall. Every noding
// routine is driven by this code.
#pragma once

#include "base/constants.hpp"
#include "base/table_view.hpp"
#include "overlay/overlay.hpp"

namespace tarvik {

// Two segments known to lie on one line: 0 (no contact) or one of the
// positive overlap codes 5, 6, 10..12, 15, 16, 20..22, 25, 26, 30..32, 35,
// 36, 40..42, 45, 46. Worked on the dominant axis of segment 1.
void OVL_COLLINEAR_CASES(f64 x1, f64 y1, f64 x2, f64 y2, f64 x3, f64 y3, f64 x4, f64 y4, f64 tol,
                         i32& code);

}  // namespace tarvik
